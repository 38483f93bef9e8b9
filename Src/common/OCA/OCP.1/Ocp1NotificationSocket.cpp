/*
 * Sends notifications as single UDP datagrams and receives them on one bound UDP socket, queuing
 * the received messages for a caller to take. Sending needs OpenSendSocket and MakeDataBuffer
 * first; Send then marshals each message into m_dataBuffer and sends it to the host and port
 * decoded from an Ocp1NetworkAddress. Receiving needs OpenReceiveSocket, then AddTo before each
 * select and Receive after it. Receive reads datagrams within a budget, filters them by sender,
 * and passes each one to a DatagramVisitor, which unmarshals it into a pooled message in
 * m_received. TakeQueued removes entries one at a time, ReturnQueued gives the rest back to the
 * pool, and m_anyQueued mirrors whether the queue is non-empty.
 */
#include "common/OCA/OCP.1/Ocp1NotificationSocket.h"

#include <algorithm>
#include <limits>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Socket.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "common/OCA/OCF/Messages/OcaMessageNotification.h"
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"
#include "common/OCA/OCP.1/Ocp1PduFramer.h"
#include "common/OCA/OCP.1/Ocp1RetiredSockets.h"

namespace
{
// Receive queue asked for the socket (the system may cap it): several
// thousand notification datagrams.
const INT32 gs_receiveQueueBytes = 4 * 1024 * 1024;

// Clamps the size so that a buffer larger than the INT32 maximum is passed as that maximum rather
// than as a negative length.
INT32 ToSocketLength(std::size_t length)
{
    return static_cast<INT32>(std::min<std::size_t>(length, static_cast<std::size_t>(std::numeric_limits<INT32>::max())));
}

// Takes the notifications of one datagram, which must be exactly one valid
// notification PDU; anything else is dropped with one line.
class DatagramVisitor : public Ocp1PduFramer::IVisitor
{
public:
    // The visitor holds references only, so the sender text and the queue must outlive it;
    // ParseDatagram keeps it for one framing call.
    DatagramVisitor(IOcaControlNetwork& network, const IOcaReader& reader, const std::string& sender,
                    std::deque<OcaMessageSessionID>& queue)
        : m_network(network), m_reader(reader), m_sender(sender), m_queue(queue)
    {
    }

    // Returns false when the datagram is rejected, and true when it is handled, including when the
    // pool is empty and the notification is dropped.
    bool OnMessage(OcaHeader::OcaMessageType messageType, const OcaUint8* body, OcaUint32 size) override
    {
        if (OcaHeader::OCA_MSG_NTF != messageType)
        {
            NotANotification(messageType);
            return false;
        }
        OcaMessageGeneral* notification(m_network.RetrieveMessage(OcaHeader::OCA_MSG_NTF));
        if (nullptr == notification)
        {
            // The notification is lost, but the datagram still counts as handled.
            OCA_LOG_WARNING_PARAMS("%s", "No notification message available in the pool");
            return true;
        }
        OcaUint32 bytesLeft(size);
        const OcaUint8* source(body);
        if (!notification->Unmarshal(bytesLeft, &source, m_reader))
        {
            // The pooled message goes back before returning, so a bad datagram holds no message.
            m_network.ReturnMessage(notification);
            OCA_LOG_WARNING_PARAMS("%s", "Received datagram is not a valid notification message");
            return false;
        }
        OcaMessageSessionID entry;
        // A datagram belongs to no session, so the entry carries the invalid session ID and
        // identifies the peer by the sender text instead.
        entry.sessionID = OCA_INVALID_SESSIONID;
        entry.message = notification;
        entry.sender = m_sender;
        m_queue.push_back(entry);
        return true;
    }

    // Keep-alives are refused on this socket, as any other non-notification type is.
    bool OnKeepAlive(OcaUint32 /*heartBeat*/, bool /*inMilliseconds*/) override
    {
        NotANotification(OcaHeader::OCA_MSG_KEEP_ALIVE);
        return false;
    }

    void OnInvalid(Ocp1PduFramer::InvalidReason reason) override
    {
        if (Ocp1PduFramer::INVALID_NO_SYNC == reason)
        {
            OCA_LOG_ERROR_PARAMS("%s", "Received data on notification socket does not start with sync value.");
        }
        else
        {
            OCA_LOG_ERROR_PARAMS("%s", "Received datagram is not a valid OCP.1 message");
            OCA_LOG_TRACE_PARAMS("%s", Ocp1PduFramer::GetReasonText(reason));
        }
    }

private:
    void NotANotification(OcaHeader::OcaMessageType messageType)
    {
        OCA_LOG_WARNING_PARAMS("Received datagram is not a notification message (type = %s)",
                               ValueToString(messageType).GetString().c_str());
    }

    IOcaControlNetwork& m_network;
    const IOcaReader& m_reader;
    const std::string& m_sender;
    std::deque<OcaMessageSessionID>& m_queue;
};
} // namespace

Ocp1NotificationSocket::Ocp1NotificationSocket(IOcaControlNetwork& network, const IOcaReader& reader,
                                               const IOcaWriter& writer, Ocp1RetiredSockets& retired)
    : m_network(network), m_reader(reader), m_writer(writer), m_retired(retired)
{
}

Ocp1NotificationSocket::~Ocp1NotificationSocket()
{
}

// ---------------------------------------------------------------------------
// Sending

void Ocp1NotificationSocket::MakeDataBuffer(OcaUint32 bufferSize)
{
    // The size bounds the largest PDU that Send transmits; a size of 0 leaves the buffer empty,
    // and Send then refuses every call.
    m_dataBuffer.assign(bufferSize, 0);
}

void Ocp1NotificationSocket::FreeDataBuffer()
{
    // Swapping with an empty vector releases the memory, which clear would keep.
    std::vector<OcaUint8>().swap(m_dataBuffer);
}

bool Ocp1NotificationSocket::OpenSendSocket()
{
    // An already open send socket is kept, so calling this again is harmless.
    if (nullptr != m_pSendSocket)
    {
        return true;
    }
    m_pSendSocket = m_retired.OpenUdp(false, 0, "Unable to retrieve UDP notification send socket");
    return nullptr != m_pSendSocket;
}

void Ocp1NotificationSocket::CloseSendSocket()
{
    m_retired.CloseAndRetire(m_pSendSocket);
}

OcaStatus Ocp1NotificationSocket::Send(const OcaNetworkAddress& networkAddress,
                                       const std::vector<const OcaMessageNotification*>& messages,
                                       Ocp1MessageHeader::Pool& headers)
{
    if ((nullptr == m_pSendSocket) || m_dataBuffer.empty())
    {
        OCA_LOG_WARNING_PARAMS("%s", "Unable to deliver fast notification");
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaString host;
    OcaUint16 port(0);
    if (!Ocp1NetworkAddress::GetValuesFromBase(networkAddress, host, port))
    {
        OCA_LOG_WARNING_PARAMS("%s", "Incorrect network address for fast notification delivery");
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaStatus result(OCASTATUS_OK);
    // The loop stops at the first error, and the messages after it are not sent.
    for (std::vector<const OcaMessageNotification*>::const_iterator it(messages.begin());
         (it != messages.end()) && (OCASTATUS_OK == result); ++it)
    {
        Ocp1MessageHeader* header(headers.RetrieveObject());
        if (nullptr == header)
        {
            OCA_LOG_WARNING_PARAMS("%s", "No message header available in the pool");
            result = OCASTATUS_DEVICE_ERROR;
            break;
        }
        // Each notification gets its own PDU, so that a datagram carries exactly one message,
        // which is the form the receiving side accepts.
        const std::vector<const OcaMessageGeneral*> one(1, *it);
        header->PreparePdu(OcaHeader::OCA_MSG_NTF, one, m_writer);
        const OcaUint32 pduSize(header->GetPduSize());
        // An oversized PDU is skipped with a warning but leaves result unchanged, so later
        // messages are still sent. For example, a 2000-byte PDU with a 1500-byte buffer is dropped
        // while the call can still return OK.
        if (pduSize <= m_dataBuffer.size())
        {
            OcaUint8* destination(m_dataBuffer.data());
            header->MarshalPdu(one, &destination, m_writer);
            if (m_pSendSocket->SendTo(m_dataBuffer.data(), ToSocketLength(pduSize), host.GetString(), port) < 0)
            {
                result = OCASTATUS_DEVICE_ERROR;
            }
        }
        else
        {
            OCA_LOG_WARNING_PARAMS("Fast notification of %u bytes does not fit the %u-byte buffer, not sent",
                                   static_cast<unsigned>(pduSize), static_cast<unsigned>(m_dataBuffer.size()));
        }
        // The header goes back to the pool after every attempt, whether or not it was sent.
        headers.ReturnObject(header);
    }
    return result;
}

// ---------------------------------------------------------------------------
// Receiving

bool Ocp1NotificationSocket::OpenReceiveSocket(OcaUint16 port, OcaUint32 bufferSize)
{
    // Unlike OpenSendSocket, a second open fails here rather than reporting success.
    if (nullptr != m_pReceiveSocket)
    {
        return false;
    }
    IOcp1Socket* pSocket(m_retired.OpenUdp(true, port, "Unable to retrieve socket"));
    if (nullptr == pSocket)
    {
        return false;
    }
    // Devices send their observations in bursts (a thousand meter lists at
    // once are common), and a pass takes one datagram: the system's default
    // queue of about 200 datagrams would drop the rest of a burst.
    static_cast<void>(pSocket->SetReceiveBufferSize(gs_receiveQueueBytes));
    m_pReceiveSocket = pSocket;
    // The buffer's size caps the datagram length passed to ReceiveFrom.
    m_receiveBuffer.assign(bufferSize, 0);
    OCA_LOG_INFO_PARAMS("UDP notification socket bound to port %u", static_cast<unsigned>(pSocket->GetPort()));
    return true;
}

bool Ocp1NotificationSocket::CloseReceiveSocket()
{
    if (nullptr == m_pReceiveSocket)
    {
        return true;
    }
    // If closing fails, the socket stays held, so a later call can try again.
    if (!m_pReceiveSocket->Close())
    {
        OCA_LOG_ERROR_PARAMS("%s", "Unable to close socket");
        return false;
    }
    ReleaseReceiveSocket();
    return true;
}

void Ocp1NotificationSocket::ShutdownReceiveSocket()
{
    if (nullptr != m_pReceiveSocket)
    {
        // Close errors are ignored here, and the socket is released either way.
        static_cast<void>(m_pReceiveSocket->Close());
        ReleaseReceiveSocket();
    }
}

void Ocp1NotificationSocket::ReleaseReceiveSocket()
{
    m_retired.Retire(m_pReceiveSocket);
    // The receive buffer's memory is released along with the socket.
    std::vector<OcaUint8>().swap(m_receiveBuffer);
}

OcaUint16 Ocp1NotificationSocket::GetReceivePort() const
{
    // 0 means that no receive socket is open.
    return (nullptr == m_pReceiveSocket) ? 0 : m_pReceiveSocket->GetPort();
}

void Ocp1NotificationSocket::AddTo(OcfSelectableSet& readSet, Ocp1LimitedWarning& readSetWarning)
{
    readSetWarning.AddToReadSet(readSet, m_pReceiveSocket,
                                "Failed to add UDP notification receive socket to read SelectableSet");
}

void Ocp1NotificationSocket::Receive(const OcfSelectableSet& readSet, OcaUint8 budget, const PeerCheck& isPeer)
{
    // The first read relies on the caller's select result; later reads rely on this loop's own
    // poll.
    bool readable((nullptr != m_pReceiveSocket) && readSet.Contains(*m_pReceiveSocket));
    while ((budget > 0) && (nullptr != m_pReceiveSocket) && readable)
    {
        std::string sender;
        UINT16 senderPort(0);
        const INT32 length(m_pReceiveSocket->ReceiveFrom(m_receiveBuffer.data(), ToSocketLength(m_receiveBuffer.size()),
                                                         sender, senderPort));
        if (length > 0)
        {
            // Only the devices this process connected to may raise events
            // here: any host can open a session to this process.
            if (isPeer(sender))
            {
                ParseDatagram(static_cast<OcaUint32>(length), sender);
            }
            else
            {
                m_droppedWarning.Write("Notification datagram from " + sender + " dropped: no session with that peer");
            }
        }
        // The budget counts receive attempts, not accepted datagrams: an empty read, a refused
        // sender or a bad datagram each use one. A budget of 3 therefore reads at most three
        // datagrams per call.
        --budget;
        if (budget > 0)
        {
            OcfSelectableSet single;
            // Polls this socket alone, with 0 as the timeout argument, so that a further read
            // happens only when another datagram is already waiting.
            readable = single.Add(*m_pReceiveSocket) && (OcfSelectableSet::Select(&single, nullptr, nullptr, 0, false) > 0);
            if (!readable)
            {
                budget = 0;
            }
        }
    }
}

void Ocp1NotificationSocket::ParseDatagram(OcaUint32 length, const std::string& sender)
{
    // The header's size, the version and every body are checked against the
    // datagram before anything of it is queued.
    DatagramVisitor visitor(m_network, m_reader, sender, m_received);
    // The framer's result is ignored; rejections are reported through the visitor's log lines.
    static_cast<void>(Ocp1PduFramer::FrameSingle(m_receiveBuffer.data(), length, visitor));
    // The flag is set after the queue changes, and with release ordering.
    m_anyQueued.store(!m_received.empty(), std::memory_order_release);
}

bool Ocp1NotificationSocket::TakeQueued(OcaMessageSessionID& messageSession)
{
    if (m_received.empty())
    {
        return false;
    }
    messageSession = m_received.front();
    // The message now rests with the caller, since ReturnQueued only returns the entries still in
    // the queue.
    m_received.pop_front();
    m_anyQueued.store(!m_received.empty(), std::memory_order_release);
    return true;
}

void Ocp1NotificationSocket::ReturnQueued()
{
    for (const OcaMessageSessionID& entry : m_received)
    {
        // Each queued message goes back to the network's pool before the queue is cleared.
        m_network.ReturnMessage(entry.message);
    }
    m_received.clear();
    m_anyQueued.store(false, std::memory_order_release);
}
