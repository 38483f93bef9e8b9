#ifndef OCP1DEVICERESETSOCKET_H
#define OCP1DEVICERESETSOCKET_H

#include <atomic>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCP.1/Ocp1LimitedWarning.h"
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"

class IOcp1Socket;
class OcfSelectableSet;
class Ocp1RetiredSockets;

// The UDP socket on which a device-reset request arrives: a datagram of the
// sentinel and the key that was set, from the peer of the session that set
// it. One matching request is taken per key set; the socket then closes.
class Ocp1DeviceResetSocket
{
public:
    // Marks a datagram as a device-reset request; every sender uses the same value.
    static constexpr OcaUint64 SENTINEL = 0x5AE5F00DC0DE2417ULL;
    static const OcaUint16 KEY_LENGTH = 16;
    static const OcaUint32 MESSAGE_LENGTH = 8 + KEY_LENGTH;

    Ocp1DeviceResetSocket(const IOcaReader& reader, Ocp1RetiredSockets& retired);

    // A new key and the address (an OCP.1 address) to listen on for it: the
    // socket is opened anew on the address's port, joining its host's
    // multicast group when it has a host; peer: the host the request must
    // come from (empty: none can). The status of the reset-key operation:
    // 6 for an address that is no OCP.1 address (nothing changes), 7 for
    // port 0 and 2 when no socket can be had or bound (no socket then).
    OcaStatus SetKey(const OcaBlobFixedLen<16>& key, const OcaNetworkAddress& address, const std::string& peer,
                     OcaSessionID sessionID);
    // Leaves the multicast group and closes the socket, when there is one.
    void Close();
    bool IsOpen() const
    {
        return nullptr != m_pSocket;
    }

    void AddTo(OcfSelectableSet& readSet, Ocp1LimitedWarning& readSetWarning);
    // Takes a datagram when the socket is readable.
    void Receive(const OcfSelectableSet& readSet);
    // Whether a matching request came since the last call (any thread, no
    // lock needed).
    bool TakeRequest()
    {
        return m_requested.exchange(false, std::memory_order_acq_rel);
    }

private:
    Ocp1DeviceResetSocket(const Ocp1DeviceResetSocket&) = delete;
    Ocp1DeviceResetSocket& operator=(const Ocp1DeviceResetSocket&) = delete;

    OcaStatus Open(const OcaString& host, OcaUint16 port, const OcaBlobFixedLen<16>& key, const std::string& peer,
                   OcaSessionID sessionID);
    void Judge(const OcaUint8* datagram);

    const IOcaReader& m_reader;
    Ocp1RetiredSockets& m_retired;
    IOcp1Socket* m_pSocket = nullptr;
    Ocp1NetworkAddress m_listenAddress;
    OcaBlobFixedLen<16> m_key;
    // Host the datagram must come from: the peer of the session that set
    // the key.
    std::string m_peer;
    std::atomic<bool> m_requested{false};
};

#endif // OCP1DEVICERESETSOCKET_H
