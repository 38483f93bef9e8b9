#ifndef OCP1NOTIFICATIONSOCKET_H
#define OCP1NOTIFICATIONSOCKET_H

#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCF/IOcaControlNetwork.h"
#include "common/OCA/OCF/OcaMessageSessionID.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageHeader.h"
#include "common/OCA/OCP.1/Ocp1LimitedWarning.h"

class IOcp1Socket;
class OcaMessageNotification;
class OcfSelectableSet;
class Ocp1RetiredSockets;

// Fast notifications as UDP datagrams, one notification PDU each: the
// socket they are sent from (with the buffer they are encoded in), and the
// socket on which those of the devices arrive, which only takes datagrams
// from a host the process has a session with and queues the notifications
// for the pass to deliver.
class Ocp1NotificationSocket
{
public:
    // Whether datagrams from the host are to be taken.
    typedef std::function<bool(const std::string& host)> PeerCheck;

    Ocp1NotificationSocket(IOcaControlNetwork& network, const IOcaReader& reader, const IOcaWriter& writer,
                           Ocp1RetiredSockets& retired);
    ~Ocp1NotificationSocket();

    // ---- Sending ----
    // The buffer notifications are encoded in, of the network's buffer size.
    void MakeDataBuffer(OcaUint32 bufferSize);
    void FreeDataBuffer();
    // Opens the send socket unless it is open; false when that fails.
    bool OpenSendSocket();
    void CloseSendSocket();
    // Sends each notification as a datagram to the address (an OCP.1
    // address); stops at the first send that fails. A notification too
    // large for the buffer is not sent.
    OcaStatus Send(const OcaNetworkAddress& networkAddress,
                   const std::vector<const OcaMessageNotification*>& messages, Ocp1MessageHeader::Pool& headers);

    // ---- Receiving ----
    // A socket bound to the port (0: of the system's choice) and its buffer
    // of bufferSize bytes; false when there is one already or it cannot be
    // had.
    bool OpenReceiveSocket(OcaUint16 port, OcaUint32 bufferSize);
    // Closes it; false (and both kept) when the close fails.
    bool CloseReceiveSocket();
    // Closes it whatever the close answers.
    void ShutdownReceiveSocket();
    OcaUint16 GetReceivePort() const;
    // No socket open and no buffer held.
    bool IsClosed() const
    {
        return (nullptr == m_pSendSocket) && (nullptr == m_pReceiveSocket) && m_dataBuffer.empty() &&
               m_receiveBuffer.empty();
    }

    // ---- The pass ----
    void AddTo(OcfSelectableSet& readSet, Ocp1LimitedWarning& readSetWarning);
    // Takes up to the budget of datagrams when the socket is readable.
    void Receive(const OcfSelectableSet& readSet, OcaUint8 budget, const PeerCheck& isPeer);
    bool HasQueued() const
    {
        return !m_received.empty();
    }
    // The same read without the lock.
    bool MayHaveQueued() const
    {
        return m_anyQueued.load(std::memory_order_acquire);
    }
    // The oldest queued notification; false when none is.
    bool TakeQueued(OcaMessageSessionID& messageSession);
    // Gives every queued notification back to the network.
    void ReturnQueued();

private:
    Ocp1NotificationSocket(const Ocp1NotificationSocket&) = delete;
    Ocp1NotificationSocket& operator=(const Ocp1NotificationSocket&) = delete;

    // Queues the notifications of a datagram from the sender.
    void ParseDatagram(OcaUint32 length, const std::string& sender);
    void ReleaseReceiveSocket();

    IOcaControlNetwork& m_network;
    const IOcaReader& m_reader;
    const IOcaWriter& m_writer;
    Ocp1RetiredSockets& m_retired;
    IOcp1Socket* m_pSendSocket = nullptr;
    std::vector<OcaUint8> m_dataBuffer;
    IOcp1Socket* m_pReceiveSocket = nullptr;
    std::vector<OcaUint8> m_receiveBuffer;
    // Received and not yet fetched, oldest first.
    std::deque<OcaMessageSessionID> m_received;
    std::atomic<bool> m_anyQueued{false};
    Ocp1LimitedWarning m_droppedWarning;
};

#endif // OCP1NOTIFICATIONSOCKET_H
