/*
 * Carries one OCP.1 session over a pooled TCP socket. Received bytes collect in a fixed receive
 * buffer, and a PDU framer splits them and calls back OnMessage, OnKeepAlive and OnInvalid; a
 * message is decoded only when GetFirstPendingMessage asks for it, and until then it waits as raw
 * bytes. Outgoing PDUs are marshalled under a send mutex into a send queue that can grow, are sent
 * at once unless corked, and resume from the right byte after a partial send. RunPass drives the
 * connection from one tick read per pass: it flushes the queue, receives and frames, tracks how
 * long part of a PDU has been held, and supervises keep-alive timing. Pooled objects are reused,
 * so SetSocketConnectionParameters must reset all per-session state before each session.
 */
#include "common/OCA/OCP.1/Ocp1SocketConnection.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "common/OCA/OCF/Messages/OcaMessageKeepAlive.h"
#include "common/Utilities/ObjectPool.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
// What a secure socket answers when it holds only part of a record.
const INT32 gs_incompleteSecureRecord = -2;

// Gives a message object back to the network on every path.
class LentMessage
{
public:
    // Borrows a message of the given type from the network; Get gives null when none can be lent,
    // and every user here checks for that before use.
    LentMessage(IOcaControlNetwork& network, OcaHeader::OcaMessageType messageType)
        : m_network(network), m_pMessage(network.RetrieveMessage(messageType))
    {
    }
    // Runs on every exit path, so early returns in the callers give the borrowed message back;
    // after Release it passes null instead.
    ~LentMessage()
    {
        m_network.ReturnMessage(m_pMessage);
    }
    OcaMessageGeneral* Get() const
    {
        return m_pMessage;
    }
    // The caller takes the message over.
    OcaMessageGeneral* Release()
    {
        OcaMessageGeneral* message(m_pMessage);
        m_pMessage = nullptr;
        return message;
    }

private:
    // A copy would give the same message back twice.
    LentMessage(const LentMessage&) = delete;
    LentMessage& operator=(const LentMessage&) = delete;

    IOcaControlNetwork& m_network;
    OcaMessageGeneral* m_pMessage;
};

// The message as a list of one, in a list made once per thread: a send of
// one message allocates nothing. Valid until the thread's next call.
const std::vector<const OcaMessageGeneral*>& ListOfOne(const OcaMessageGeneral* message)
{
    // Has one slot from the start, so later calls only overwrite it; a reference kept past another
    // call on the same thread sees the newer message.
    static thread_local std::vector<const OcaMessageGeneral*> list(1);
    list[0] = message;
    return list;
}
} // namespace

// ---------------------------------------------------------------------------
// Pool

Ocp1SocketConnection::Pool::Pool(OcaUint16 nrObjects, IOcaControlNetwork& network,
                                 Ocp1MessageHeader::Pool& msgHeaderPool, OcaUint32 bufferSize)
    : OcfHostMutexObjectPool<Ocp1SocketConnection>(nrObjects),
      m_network(network),
      m_msgHeaderPool(msgHeaderPool),
      m_bufferSize(bufferSize)
{
}

Ocp1SocketConnection::Pool::~Pool()
{
}

Ocp1SocketConnection* Ocp1SocketConnection::Pool::RetrieveSocketConnection(OcaSessionID sessionID, OcaUint16 timeout,
                                                                           bool explicitConnect)
{
    // RetrieveObject can give null (CreateObject below returns null without a socket), so
    // parameters are set only on a real connection.
    Ocp1SocketConnection* connection(RetrieveObject());
    if (nullptr != connection)
    {
        // false: the timeout is in seconds and is clamped to MAX_KEEPALIVE_SECONDS.
        connection->SetSocketConnectionParameters(sessionID, timeout, explicitConnect, false);
    }
    return connection;
}

Ocp1SocketConnection* Ocp1SocketConnection::Pool::RetrieveSocketConnectionWithKeepAliveInMs(OcaSessionID sessionID,
                                                                                            OcaUint32 timeout,
                                                                                            bool explicitConnect)
{
    Ocp1SocketConnection* connection(RetrieveObject());
    if (nullptr != connection)
    {
        // true: the timeout is read as milliseconds and clamped to MAX_KEEPALIVE_MILLISECONDS.
        connection->SetSocketConnectionParameters(sessionID, timeout, explicitConnect, true);
    }
    return connection;
}

Ocp1SocketConnection* Ocp1SocketConnection::Pool::CreateObject() const
{
    // Each pooled object gets its own socket from the host interface here, and the destructor
    // gives it back.
    Ocp1SocketConnection* connection(new Ocp1SocketConnection(m_network, m_msgHeaderPool, m_bufferSize));
    if (nullptr == connection->m_pSocket)
    {
        // Without a socket the connection could never carry a session.
        delete connection;
        connection = nullptr;
    }
    return connection;
}

// ---------------------------------------------------------------------------
// Life cycle

Ocp1SocketConnection::Ocp1SocketConnection(IOcaControlNetwork& parent, Ocp1MessageHeader::Pool& msgHeaderPool,
                                           OcaUint32 bufferSize)
    : m_parent(parent),
      m_msgHeaderPool(msgHeaderPool),
      m_sessionID(0),
      m_pSocket(Ocp1HostInterface::GetInstance().RetrieveSocket(IPV4, PROTOCOL_TCP)),
      m_socketState(SOCKET_NOT_CONNECTED),
      m_bKeepAliveReceived(false),
      m_isKeepAliveInMilliseconds(false),
      m_messageReceiveBuffer(bufferSize),
      m_messageBufferSize(bufferSize),
      m_lastMessageSentTime(0),
      m_bMessageSent(false),
      m_bReceiveTimeSet(false),
      m_lastMessageReceivedTime(0),
      m_totalLength(0),
      m_keepAliveTimeOut(0),
      m_framer(bufferSize),
      m_bMessagePending(false),
      m_bTaking(false),
      m_bMessageTaken(false),
      m_pTakenMessage(nullptr),
      m_pServiceBrowser(nullptr),
      m_deviceName(),
      m_messageSendBuffer(bufferSize),
      m_pendingSendOffset(0),
      m_pendingSendLength(0),
      m_bIsApplicationConnectionRequest(false)
{
}

Ocp1SocketConnection::~Ocp1SocketConnection()
{
    if (nullptr != m_pSocket)
    {
        // Gives back the socket obtained in the constructor.
        Ocp1HostInterface::GetInstance().ReleaseSocket(m_pSocket);
        m_pSocket = nullptr;
    }
}

void Ocp1SocketConnection::SetSocketConnectionParameters(OcaSessionID sessionID, OcaUint32 timeout,
                                                         bool explicitConnect, bool keepAliveInMilliseconds)
{
    // A sender without the network's lock may still look at the connection
    // of the session it had.
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    m_sessionID = sessionID;
    m_isKeepAliveInMilliseconds = keepAliveInMilliseconds;
    // For example, a timeout in seconds above MAX_KEEPALIVE_SECONDS is cut to that limit. A zero
    // timeout stays zero, which leaves keep-alive unsupervised until AdoptKeepAlive takes the
    // peer's heartbeat.
    m_keepAliveTimeOut = std::min(timeout, keepAliveInMilliseconds ? MAX_KEEPALIVE_MILLISECONDS
                                                                   : MAX_KEEPALIVE_SECONDS);
    m_bIsApplicationConnectionRequest = explicitConnect;
    // From here the object counts as connected; every field a previous session touched is reset
    // below.
    m_socketState = SOCKET_CONNECTED;
    m_bKeepAliveReceived = false;
    m_lastMessageSentTime = 0;
    m_lastMessageReceivedTime = 0;
    m_bMessageSent = false;
    m_bReceiveTimeSet = false;
    ResetReceiving();
    m_pendingSendOffset = 0;
    m_pendingSendLength = 0;
    m_bCorked = false;
    m_pServiceBrowser = nullptr;
    m_deviceName = OcaString();
    m_bPduReceived = false;
    m_bPartialHeld = false;
    // All three ticks start at set-up, so the silence bound counts from now and partial-PDU
    // tracking has a defined start.
    m_setUpTime = IOcfTimer::GetTimerTickCount();
    m_partialSince = m_setUpTime;
    m_runTick = m_setUpTime;
}

void Ocp1SocketConnection::SetBrowsedParameters(IOcp1ServiceBrowser* pServiceBrowser, const OcaString& deviceName)
{
    // Used only by ReconfirmLostService when this session is lost.
    m_pServiceBrowser = pServiceBrowser;
    m_deviceName = deviceName;
}

IOcp1Socket* Ocp1SocketConnection::GetSocket()
{
    OCA_ASSERT(nullptr != m_pSocket);
    return m_pSocket;
}

bool Ocp1SocketConnection::IsConnected() const
{
    return SOCKET_CONNECTED == m_socketState;
}

bool Ocp1SocketConnection::IsApplicationConnectionRequest() const
{
    return m_bIsApplicationConnectionRequest;
}

OcaSessionID Ocp1SocketConnection::GetSessionID() const
{
    return m_sessionID;
}

OcaUint32 Ocp1SocketConnection::GetKeepAliveTimeOut() const
{
    return m_keepAliveTimeOut;
}

bool Ocp1SocketConnection::IsKeepAliveInMilliseconds() const
{
    return m_isKeepAliveInMilliseconds;
}

void Ocp1SocketConnection::Shutdown()
{
    // Not while a send is under way: its descriptor could be reused.
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    OCA_ASSERT(nullptr != m_pSocket);
    // The results are ignored: the state becomes not connected either way, and the next RunPass
    // reports CONNECTION_LOST and clears the held bytes.
    static_cast<void>(m_pSocket->Shutdown());
    static_cast<void>(m_pSocket->Close());
    m_socketState = SOCKET_NOT_CONNECTED;
}

// ---------------------------------------------------------------------------
// Receiving

Ocp1SocketConnection::OcaSocketRetVal Ocp1SocketConnection::Run(OcaBoolean dataAvailable,
                                                                 OcaBoolean handleKeepalive,
                                                                 OcaUint32 /*messageSendBufferSize*/,
                                                                 OcaUint8* /*pMessageSendBuffer*/)
{
    bool received(false);
    // -1 makes ReceivePass use the plain Receive rather than a bounded wait; the buffer arguments
    // go unused because sends go through the queue.
    return RunPass(IOcfTimer::GetTimerTickCount(), dataAvailable, handleKeepalive, -1, received);
}

Ocp1SocketConnection::OcaSocketRetVal Ocp1SocketConnection::RunAt(OcaUint32 now, bool dataAvailable,
                                                                   bool handleKeepalive)
{
    bool received(false);
    return RunPass(now, dataAvailable, handleKeepalive, -1, received);
}

Ocp1SocketConnection::OcaSocketRetVal Ocp1SocketConnection::RunWithin(INT32 waitMs, bool& received)
{
    received = false;
    const OcaSocketRetVal result(
        RunPass(IOcfTimer::GetTimerTickCount(), true, false, std::max<INT32>(waitMs, 0), received));
    // A message already held, or an end, is as much to look at as bytes.
    received = received || m_bMessagePending || !IsConnected();
    return result;
}

Ocp1SocketConnection::OcaSocketRetVal Ocp1SocketConnection::RunPass(OcaUint32 now, bool dataAvailable,
                                                                     bool handleKeepalive, INT32 waitMs,
                                                                     bool& received)
{
    OcaSocketRetVal result(CONNECTION_LOST);
    // Callbacks fired during framing stamp receive times with this tick, so one pass uses one
    // notion of now.
    m_runTick = now;
    if (IsConnected())
    {
        result = NO_MESSAGE_RECEIVED;
        // Queued output goes first; a failed flush marks the socket not connected, and the second
        // check catches that before any receive.
        static_cast<void>(FlushQueued());
        if (IsConnected())
        {
            ReceivePass(dataAvailable, waitMs, received);
        }
        // Bytes held with no complete message among them: part of a PDU.
        const bool partial((0 != m_totalLength) && !m_bMessagePending);
        // For example, a pass at tick 5000 that first finds 10 bytes and no complete message sets
        // m_partialSince to 5000. It keeps that value across passes until a message completes or
        // the bytes are gone.
        if (partial && !m_bPartialHeld)
        {
            m_partialSince = now;
        }
        m_bPartialHeld = partial;
        if (!IsConnected())
        {
            result = CONNECTION_LOST;
        }
        if (m_bMessagePending)
        {
            // Set after the loss check, so a held message gives MESSAGE_RECEIVED even when the
            // socket dropped in this pass; the condition before ReconfirmLostService covers that
            // case.
            result = MESSAGE_RECEIVED;
        }
        // Runs only on request; a silence timeout or a failed keep-alive send ends the connection.
        if (handleKeepalive && !HandleKeepAlive())
        {
            result = CONNECTION_LOST;
        }
    }
    if (SOCKET_CORRUPT == m_socketState)
    {
        // A corrupt socket state overrides every other result.
        result = CONNECTION_CORRUPT;
    }
    if (!IsConnected())
    {
        // Held bytes and framer state belong to the ended session and must not be framed in the
        // next one.
        ResetReceiving();
    }
    if ((CONNECTION_LOST == result) || ((MESSAGE_RECEIVED == result) && (SOCKET_NOT_CONNECTED == m_socketState)))
    {
        // Tells the service browser that the browsed device may be gone.
        ReconfirmLostService();
    }
    return result;
}

void Ocp1SocketConnection::ReceivePass(bool dataAvailable, INT32 waitMs, bool& received)
{
    // A full buffer holds a complete message still to be taken: receive
    // only once there is room again.
    if (dataAvailable && (m_totalLength < m_messageBufferSize))
    {
        // Receive takes an INT32 length, so room is capped at its maximum; for example, a
        // 4096-byte buffer holding 1000 bytes offers 3096.
        const OcaUint32 room(std::min<OcaUint32>(m_messageBufferSize - m_totalLength,
                                                 static_cast<OcaUint32>(std::numeric_limits<INT32>::max())));
        OcaUint8* destination(m_messageReceiveBuffer.Data() + m_totalLength);
        const INT32 count((waitMs < 0) ? m_pSocket->Receive(destination, static_cast<INT32>(room))
                                       : m_pSocket->ReceiveWithin(destination, static_cast<INT32>(room), waitMs));
        // Everything except a timeout, errors and an orderly close included, counts as something
        // for RunWithin's caller to look at.
        received = (IOcp1Socket::RECEIVE_TIMED_OUT != count);
        if (count > 0)
        {
            OCA_LOG_TRACE_PARAMS("Received %d bytes", static_cast<int>(count));
            m_totalLength += static_cast<OcaUint32>(count);
            OCA_LOG_TRACE_PARAMS("Total length = %u", static_cast<unsigned int>(m_totalLength));
        }
        else if (gs_incompleteSecureRecord == count)
        {
            OCA_LOG_INFO_PARAMS("Incomplete TLS message on session %u", static_cast<unsigned int>(m_sessionID));
        }
        else if (IOcp1Socket::RECEIVE_TIMED_OUT == count)
        {
            // Nothing came within the wait.
        }
        else
        {
            // Zero or any other negative value ends the connection.
            m_socketState = SOCKET_NOT_CONNECTED;
            OCA_LOG_INFO_PARAMS("Lost connection to session %u", static_cast<unsigned int>(m_sessionID));
        }
    }

    if (IsConnected() && (0 != m_totalLength))
    {
        // Frames only while connected, so bytes left after a loss are never dispatched; RunPass
        // clears them.
        FrameHeldBytes();
    }
}

void Ocp1SocketConnection::FrameHeldBytes()
{
    // The framer's callbacks set both flags again during this call as needed.
    m_bMessagePending = false;
    m_bKeepAliveStalled = false;
    const OcaUint8* const framed(m_messageReceiveBuffer.Data());
    // The framer reports how many bytes it has finished with; the rest is kept for the next pass.
    const OcaUint32 count(m_framer.Frame(framed, m_totalLength, *this));
    if (m_messageReceiveBuffer.Data() == framed)
    {
        // The storage is unchanged, so no decoded message took it, and the leftover bytes just
        // shift to the front.
        Consume(count);
        return;
    }
    // The message taken now owns the storage the bytes were framed in (it
    // lives until our caller gives it back); what follows it moves to the
    // front of the storage the receive buffer got in exchange.
    OCA_ASSERT(nullptr != m_pTakenMessage);
    // For example, with 100 bytes held and 60 framed, the last 40 are copied from the old storage
    // into the new one and the length becomes 40.
    const OcaUint32 rest(m_totalLength - count);
    if (0 != rest)
    {
        std::memcpy(m_messageReceiveBuffer.Data(), framed + count, rest);
    }
    m_totalLength = rest;
}

// The framer calls this for each complete message. It decodes only the first message of a
// GetFirstPendingMessage call and returns true once it has taken it; otherwise it records the
// message as pending and returns false.
bool Ocp1SocketConnection::OnMessage(OcaHeader::OcaMessageType messageType, const OcaUint8* body, OcaUint32 size)
{
    // One message per GetFirstPendingMessage; between calls every message
    // waits in the buffer.
    if (!m_bTaking || m_bMessageTaken)
    {
        LeavePending(messageType, body, size);
        return false;
    }
    // Borrowed only on the taking path, so messages that only wait use no pooled object.
    LentMessage message(m_parent, messageType);
    if (nullptr == message.Get())
    {
        // Taken in a later call; the bytes stay.
        LeavePending(messageType, body, size);
        return false;
    }
    // The decoder sees exactly this message, so nothing it reads can come
    // from the next one; the whole message goes, decoded or not.
    OcaUint32 bytesLeft(size);
    const OcaUint8* source(body);
    // The parameters may take the receive buffer's storage where they lie
    // rather than be copied; a message decodes in full once they are taken,
    // so the bytes framed after it stay alive with it.
    OcaMessageParameters* parameters(message.Get()->GetParameterBuffer());
    // Kept to check afterwards whether the decoder took the storage.
    const OcaUint8* const held(m_messageReceiveBuffer.Data());
    if (nullptr != parameters)
    {
        parameters->OfferReceivedBytes(&m_messageReceiveBuffer);
    }
    // Reads at most this message's size bytes through the network's reader.
    const bool decoded(message.Get()->Unmarshal(bytesLeft, &source, m_parent.GetReader()));
    if (nullptr != parameters)
    {
        // The offer covers this decode only.
        parameters->OfferReceivedBytes(nullptr);
    }
    // A message given back would take the framed bytes with it.
    OCA_ASSERT(decoded || (held == m_messageReceiveBuffer.Data()));
    // On failure the LentMessage destructor returns the message to the network, yet it still
    // counts as taken and its bytes are consumed.
    if (decoded)
    {
        m_pTakenMessage = message.Release();
    }
    m_bMessageTaken = true;
    // Uses the pass tick, not a fresh clock read, so keep-alive silence is measured from the same
    // now as RunPass.
    m_lastMessageReceivedTime = m_runTick;
    m_bReceiveTimeSet = true;
    m_bPduReceived = true;
    return true;
}

void Ocp1SocketConnection::LeavePending(OcaHeader::OcaMessageType messageType, const OcaUint8* body, OcaUint32 size)
{
    // Only the type and, for responses, the handle are recorded, so PeekPendingMessage can answer
    // without decoding.
    m_bMessagePending = true;
    m_pendingType = messageType;
    m_pendingHandle = 0;
    if (OcaHeader::OCA_MSG_RSP == messageType)
    {
        // A response body starts with its size, then its handle.
        OcaUint32 bytesLeft(size);
        const OcaUint8* source(body);
        OcaUint32 bodySize(0);
        if (!m_parent.GetReader().Read(bytesLeft, &source, bodySize) ||
            !m_parent.GetReader().Read(bytesLeft, &source, m_pendingHandle))
        {
            // A body too short for both fields reports handle 0 rather than a partial value.
            m_pendingHandle = 0;
        }
    }
}

bool Ocp1SocketConnection::OnKeepAlive(OcaUint32 heartBeat, bool inMilliseconds)
{
    // The message only serves to read the heartbeat through OcaMessageKeepAlive's getters, and it
    // goes back to the network when this returns.
    LentMessage message(m_parent, OcaHeader::OCA_MSG_KEEP_ALIVE);
    if (nullptr == message.Get())
    {
        // Tried again in a later pass; the bytes stay.
        m_bKeepAliveStalled = true;
        return false;
    }
    OcaMessageKeepAlive* keepAlive(static_cast<OcaMessageKeepAlive*>(message.Get()));
    if (inMilliseconds)
    {
        keepAlive->WriteParameters(static_cast<OcaUint32>(heartBeat));
    }
    else
    {
        keepAlive->WriteParameters(static_cast<OcaUint16>(heartBeat));
    }
    AdoptKeepAlive(*keepAlive);
    // HasReceivedKeepAliveMessage reads and clears this, and NeedsRun and NeedsPass report it.
    m_bKeepAliveReceived = true;
    m_lastMessageReceivedTime = m_runTick;
    m_bReceiveTimeSet = true;
    m_bPduReceived = true;
    return true;
}

void Ocp1SocketConnection::OnInvalid(Ocp1PduFramer::InvalidReason reason)
{
    // A peer can send refused bytes without end: the first refusal is logged,
    // then at most one per interval with the count of those left out.
    OcaUint32 leftOut(0);
    // Admit decides from the pass tick whether this line may be logged, and gives how many lines
    // were held back since the last one logged.
    if (!m_invalidBytesLog.Admit(m_runTick, leftOut))
    {
        return;
    }
    if (0 != leftOut)
    {
        OCA_LOG_ERROR_PARAMS("%u lines about refused bytes on session %u were not logged",
                             static_cast<unsigned int>(leftOut), static_cast<unsigned int>(m_sessionID));
    }
    switch (reason)
    {
    case Ocp1PduFramer::INVALID_NO_SYNC:
        OCA_LOG_ERROR_PARAMS("Invalid stream detected on session %u", static_cast<unsigned int>(m_sessionID));
        break;
    case Ocp1PduFramer::INVALID_TRAILING_BYTES:
        // The PDU's messages are still taken.
        OCA_LOG_WARNING_PARAMS("Skipped bytes after the last message of a PDU on session %u",
                               static_cast<unsigned int>(m_sessionID));
        break;
    default:
        // The header's size, count, type or version does not hold.
        OCA_LOG_ERROR_PARAMS("Invalid header detected on session %u", static_cast<unsigned int>(m_sessionID));
        OCA_LOG_TRACE_PARAMS("%s", Ocp1PduFramer::GetReasonText(reason));
        break;
    }
}

void Ocp1SocketConnection::AdoptKeepAlive(const OcaMessageKeepAlive& keepAlive)
{
    // A timeout from the session parameters or from an earlier keep-alive wins; only an
    // unsupervised session adopts the peer's heartbeat.
    if (0 != m_keepAliveTimeOut)
    {
        return;
    }
    if (0 != keepAlive.GetHeartBeatTimeInMilliseconds())
    {
        // Bounded so that three intervals remain a valid timer period.
        m_keepAliveTimeOut = std::min(keepAlive.GetHeartBeatTimeInMilliseconds(), MAX_KEEPALIVE_MILLISECONDS);
        m_isKeepAliveInMilliseconds = true;
    }
    else if (0 != keepAlive.GetHeartBeatTime())
    {
        m_keepAliveTimeOut = keepAlive.GetHeartBeatTime();
        m_isKeepAliveInMilliseconds = false;
    }
    OCA_LOG_TRACE_PARAMS("Timeout set to %u", static_cast<unsigned int>(m_keepAliveTimeOut));
}

OcaMessageGeneral* Ocp1SocketConnection::GetFirstPendingMessage()
{
    if (!m_bMessagePending)
    {
        return nullptr;
    }
    // With m_bTaking set, the framer's first message is decoded and taken, and any after it stay
    // pending in the buffer.
    m_bTaking = true;
    m_bMessageTaken = false;
    // Stays null if the message fails to decode, so a null return can also mean that a message was
    // consumed without being returned.
    m_pTakenMessage = nullptr;
    // Frames again from the front of the buffer, where earlier passes left the pending message.
    FrameHeldBytes();
    m_bTaking = false;
    OcaMessageGeneral* message(m_pTakenMessage);
    m_pTakenMessage = nullptr;
    return message;
}

bool Ocp1SocketConnection::PeekPendingMessage(OcaHeader::OcaMessageType& messageType, OcaUint32& handle) const
{
    if (!m_bMessagePending)
    {
        return false;
    }
    messageType = m_pendingType;
    // The handle is 0 unless the pending message is a response whose handle could be read.
    handle = m_pendingHandle;
    return true;
}

bool Ocp1SocketConnection::HasPendingMessage()
{
    if (m_bMessagePending)
    {
        return true;
    }
    if (0 != m_totalLength)
    {
        // Frames the held bytes without reading the socket or handling keep-alive; the pass also
        // flushes queued output.
        return MESSAGE_RECEIVED == Run(false, false, 0, nullptr);
    }
    return false;
}

bool Ocp1SocketConnection::HasReceivedKeepAliveMessage()
{
    // Several keep-alives before this call are reported as one.
    const bool received(m_bKeepAliveReceived);
    m_bKeepAliveReceived = false;
    return received;
}

void Ocp1SocketConnection::Consume(OcaUint32 count)
{
    // memmove because the two ranges overlap whenever count is less than rest.
    OCA_ASSERT(count <= m_totalLength);
    const OcaUint32 rest(m_totalLength - count);
    // There is nothing to move when all or none of the bytes were consumed.
    if ((0 != rest) && (0 != count))
    {
        std::memmove(m_messageReceiveBuffer.Data(), m_messageReceiveBuffer.Data() + count, rest);
    }
    m_totalLength = rest;
}

void Ocp1SocketConnection::ResetReceiving()
{
    m_totalLength = 0;
    m_bMessagePending = false;
    m_bKeepAliveStalled = false;
    // The framer is reset too, so a PDU cut short by the loss is not continued with the next
    // session's bytes.
    m_framer.Reset();
}

void Ocp1SocketConnection::ReconfirmLostService()
{
    // Only connections given a browser through SetBrowsedParameters have one to tell.
    if ((nullptr != m_pServiceBrowser) && m_deviceName.IsValid())
    {
        if (!m_pServiceBrowser->ReconfirmService(m_deviceName.GetString()))
        {
            OCA_LOG_WARNING_PARAMS("Failed to reconfirm service for hostname %s", m_deviceName.GetString().c_str());
        }
    }
}

// ---------------------------------------------------------------------------
// Keep-alive supervision

namespace
{
// A pass reads the tick once; times taken later (a send on another thread,
// a session set up during the pass) lie ahead of it by a little, and up to
// this much ahead they count as that tick.
const OcaUint32 gs_aheadToleranceMs = 60000;

// What is left of a period that started at the given tick.
OcaUint32 Remaining(OcaUint32 now, OcaUint32 start, OcaUint32 period)
{
    // Unsigned subtraction wraps, so elapsed stays right across a tick rollover: now 100 and start
    // 0xFFFFFF00 give 356.
    OcaUint32 elapsed(now - start);
    // A start up to gs_aheadToleranceMs after now wraps to a huge value. For example, now 1000 and
    // start 1500 give 2^32-500, which counts as 0, so the full period remains.
    if (elapsed > (0xFFFFFFFFu - gs_aheadToleranceMs))
    {
        elapsed = 0;
    }
    // Zero means the period has run out; a zero period always gives 0.
    return (elapsed >= period) ? 0 : (period - elapsed);
}
} // namespace

bool Ocp1SocketConnection::IsSilentBeyond(OcaUint32 boundMs, OcaUint32 now) const
{
    // Only unsupervised sessions are bounded here: those with a keep-alive timeout rely on it, and
    // application-requested ones are exempt.
    if (!IsConnected() || m_bIsApplicationConnectionRequest || (0 != m_keepAliveTimeOut))
    {
        return false;
    }
    // A peer that has sent no PDU for boundMs since set-up is silent beyond the bound.
    if (!m_bPduReceived && (0 == Remaining(now, m_setUpTime, boundMs)))
    {
        return true;
    }
    // So is one that has held part of a PDU for boundMs without completing it.
    return m_bPartialHeld && (0 == Remaining(now, m_partialSince, boundMs));
}

bool Ocp1SocketConnection::NeedsRun() const
{
    // True when a pass has work to do without waiting for the socket: held bytes, queued output, a
    // lost connection or a keep-alive not yet reported.
    return !IsConnected() || (0 != m_totalLength) || m_bMessagePending || HasQueuedOutput() || m_bKeepAliveReceived;
}

bool Ocp1SocketConnection::NeedsPass() const
{
    // A stalled keep-alive waits for a pooled message, so only a fresh pass can frame it again.
    return !IsConnected() || m_bKeepAliveStalled || m_bKeepAliveReceived;
}

bool Ocp1SocketConnection::IsWaitingToSend() const
{
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    // Corked output waits for Uncork or a pass's flush, so it does not count here.
    return (0 != m_pendingSendLength) && IsConnected() && !m_bCorked;
}

OcaUint32 Ocp1SocketConnection::GetNextTimerMs(OcaUint32 silentBoundMs) const
{
    return GetNextTimerMs(silentBoundMs, IOcfTimer::GetTimerTickCount());
}

OcaUint32 Ocp1SocketConnection::GetNextTimerMs(OcaUint32 silentBoundMs, OcaUint32 now) const
{
    // NO_TIMER remains when nothing is supervised.
    OcaUint32 next(NO_TIMER);
    if (!IsConnected())
    {
        // 0 asks for a pass at once, and that pass reports the loss.
        return 0;
    }
    if (0 != m_keepAliveTimeOut)
    {
        bool sent(false);
        OcaUint32 sentAt(0);
        {
            // Copied under the send mutex because sends on other threads update them.
            std::lock_guard<std::mutex> sendLock(m_sendMutex);
            sent = m_bMessageSent;
            sentAt = m_lastMessageSentTime;
        }
        if (!m_bReceiveTimeSet || !sent)
        {
            // Timing has not started yet: the next supervised pass sets the receive time or sends
            // the first keep-alive.
            return 0;
        }
        const OcaUint32 interval(GetKeepAliveIntervalMs());
        // The sooner of the silence deadline and the next keep-alive send. For example, with a
        // 5000 ms interval, the last send at 12000 and now at 14000, the send is due in 3000 ms,
        // so 3000 unless the silence deadline is nearer.
        next = std::min(Remaining(now, m_lastMessageReceivedTime, MAX_KEEPALIVE_MISSED * interval),
                        Remaining(now, sentAt, interval));
    }
    else if (!m_bIsApplicationConnectionRequest)
    {
        if (!m_bPduReceived)
        {
            // Uses the same bounds as IsSilentBeyond, so a timer set here fires when that check
            // can first become true.
            next = std::min(next, Remaining(now, m_setUpTime, silentBoundMs));
        }
        if (m_bPartialHeld)
        {
            next = std::min(next, Remaining(now, m_partialSince, silentBoundMs));
        }
    }
    return next;
}

bool Ocp1SocketConnection::HandleKeepAlive()
{
    if (0 == m_keepAliveTimeOut)
    {
        return true;
    }
    if (!m_bReceiveTimeSet)
    {
        // Silence counts from the first supervised pass.
        m_lastMessageReceivedTime = m_runTick;
        m_bReceiveTimeSet = true;
    }
    const OcaUint32 interval(GetKeepAliveIntervalMs());
    const OcaUint32 silence(MAX_KEEPALIVE_MISSED * interval);
    // For example, with a 5000 ms interval and the last receipt at tick 20000, the session ends at
    // the first pass at or after 20000 plus MAX_KEEPALIVE_MISSED times 5000.
    if (0 == Remaining(m_runTick, m_lastMessageReceivedTime, silence))
    {
        OCA_LOG_WARNING_PARAMS("Not received any message for %u millisecs on session %u",
                               static_cast<unsigned int>(silence), static_cast<unsigned int>(m_sessionID));
        m_socketState = SOCKET_NOT_CONNECTED;
        return false;
    }
    bool due(false);
    {
        std::lock_guard<std::mutex> sendLock(m_sendMutex);
        // A keep-alive is due if nothing was ever sent or nothing for a full interval; any sent
        // PDU restarts the interval.
        due = !m_bMessageSent || (0 == Remaining(m_runTick, m_lastMessageSentTime, interval));
    }
    if (due)
    {
        // Only OCASTATUS_PROCESSING_FAILED ends the session; after other failures nothing was
        // sent, so the keep-alive is still due at the next pass.
        if (OCASTATUS_PROCESSING_FAILED == SendKeepAliveMessage(m_keepAliveTimeOut))
        {
            m_socketState = SOCKET_NOT_CONNECTED;
            return false;
        }
    }
    return true;
}

OcaUint32 Ocp1SocketConnection::GetKeepAliveIntervalMs() const
{
    // For example, 5 seconds gives 5000, and a timeout in milliseconds is used as it is.
    return m_isKeepAliveInMilliseconds ? m_keepAliveTimeOut : (m_keepAliveTimeOut * 1000);
}

bool Ocp1SocketConnection::SendKeepAlive()
{
    // Without supervision there is nothing to send, and that counts as success.
    return (0 == m_keepAliveTimeOut) || (OCASTATUS_OK == SendKeepAliveMessage(m_keepAliveTimeOut));
}

OcaStatus Ocp1SocketConnection::SendKeepAliveMessage(OcaUint32 interval)
{
    if (!IsConnected())
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    LentMessage message(m_parent, OcaHeader::OCA_MSG_KEEP_ALIVE);
    if (nullptr == message.Get())
    {
        OCA_LOG_WARNING("Unable to send keep alive, no messages in the pool");
        return OCASTATUS_PROCESSING_FAILED;
    }
    OcaMessageKeepAlive* keepAlive(static_cast<OcaMessageKeepAlive*>(message.Get()));
    if (m_isKeepAliveInMilliseconds)
    {
        // Written in the unit this session uses for its timeout.
        keepAlive->WriteParameters(static_cast<OcaUint32>(interval));
    }
    else
    {
        keepAlive->WriteParameters(static_cast<OcaUint16>(interval));
    }
    // Goes through the same queue as other PDUs, so it cannot split one that is partly sent.
    return SendOcaMessage(keepAlive, m_parent.GetWriter(), 0, nullptr);
}

// ---------------------------------------------------------------------------
// Sending

OcaStatus Ocp1SocketConnection::SendOcaMessage(const OcaMessageGeneral* msg, const IOcaWriter& writer,
                                               OcaUint32 messageSendBufferSize, OcaUint8* pMessageSendBuffer)
{
    OCA_ASSERT(nullptr != msg);
    // Puts the one message in the thread's reusable list, so single sends take the multi-message
    // path.
    return SendOcaMessages(msg->GetMessageType(), ListOfOne(msg), writer, messageSendBufferSize, pMessageSendBuffer);
}

OcaStatus Ocp1SocketConnection::SendOcaMessages(OcaHeader::OcaMessageType messageType,
                                                const std::vector<const OcaMessageGeneral*>& msgs,
                                                const IOcaWriter& writer, OcaUint32 /*messageSendBufferSize*/,
                                                OcaUint8* /*pMessageSendBuffer*/)
{
    // true: sent at once unless the connection is corked.
    return QueuePdu(messageType, msgs, writer, true);
}

OcaStatus Ocp1SocketConnection::QueueOcaMessage(const OcaMessageGeneral* msg, const IOcaWriter& writer)
{
    OCA_ASSERT(nullptr != msg);
    // false: only queued; it goes out at the next flush, Uncork or pass.
    return QueuePdu(msg->GetMessageType(), ListOfOne(msg), writer, false);
}

OcaStatus Ocp1SocketConnection::QueuePdu(OcaHeader::OcaMessageType messageType,
                                         const std::vector<const OcaMessageGeneral*>& msgs, const IOcaWriter& writer,
                                         bool sendUnlessCorked)
{
    // The header is borrowed from a pool and goes back when the loan ends; preparing it happens
    // before the send mutex is taken.
    PoolLoan<Ocp1MessageHeader> header(&m_msgHeaderPool);
    Ocp1MessageHeader* pHeader(header.Get());
    OCA_ASSERT(nullptr != pHeader);
    pHeader->PreparePdu(messageType, msgs, writer);
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    if (!IsConnected())
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    // Kept in 64 bits, so the sums below are compared without wrapping.
    const OcaUint64 pduSize(static_cast<OcaUint64>(pHeader->GetMessageSize()) + 1);
    if (pduSize > m_messageBufferSize)
    {
        // A PDU larger than the receive buffer size is refused, and the session goes on.
        return OCASTATUS_BUFFER_OVERFLOW;
    }
    OCA_ASSERT(nullptr != m_pSocket);
    // The waiting bytes plus this PDU must stay within GetMaxQueuedBytes; past it, the session
    // ends and everything queued is dropped.
    if ((m_pendingSendLength + pduSize) > GetMaxQueuedBytes())
    {
        // The peer takes nothing while we keep sending: it cannot hold this
        // process's memory, so the session ends.
        OCA_LOG_WARNING_PARAMS("Closing session %u: the peer does not read (%u bytes waiting)",
                               static_cast<unsigned int>(m_sessionID), static_cast<unsigned int>(m_pendingSendLength));
        m_pendingSendOffset = 0;
        m_pendingSendLength = 0;
        m_socketState = SOCKET_NOT_CONNECTED;
        return OCASTATUS_PROCESSING_FAILED;
    }
    // The PDU goes after what still waits; the peer must see that first, or
    // it would misframe everything that follows.
    const OcaUint32 end(m_pendingSendOffset + m_pendingSendLength);
    // For example, with a 1024-byte buffer, offset 300, 200 bytes waiting and a 600-byte PDU, the
    // end of 500 plus 600 passes 1024. The 200 bytes move to the front, and 800 then fits without
    // growing.
    if ((end + pduSize) > m_messageSendBuffer.size())
    {
        if (0 != m_pendingSendOffset)
        {
            std::memmove(m_messageSendBuffer.data(), m_messageSendBuffer.data() + m_pendingSendOffset,
                         m_pendingSendLength);
            m_pendingSendOffset = 0;
        }
        if ((m_pendingSendLength + pduSize) > m_messageSendBuffer.size())
        {
            // Grows only to the waiting bytes plus this PDU; FlushQueuedLocked shrinks it back
            // after a full send.
            m_messageSendBuffer.resize(static_cast<std::size_t>(m_pendingSendLength + pduSize));
        }
    }
    OcaUint8* destination(m_messageSendBuffer.data() + m_pendingSendOffset + m_pendingSendLength);
    // Marshalled under the lock, so no other thread's PDU can be written into the same space.
    pHeader->MarshalPdu(msgs, &destination, writer);
    m_pendingSendLength += static_cast<OcaUint32>(pduSize);
    return (sendUnlessCorked && !m_bCorked) ? FlushQueuedLocked() : OCASTATUS_OK;
}

void Ocp1SocketConnection::Cork()
{
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    // While corked, sends only append to the queue; a flush from a pass still sends what waits.
    m_bCorked = true;
}

bool Ocp1SocketConnection::IsCorked() const
{
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    return m_bCorked;
}

OcaStatus Ocp1SocketConnection::Uncork()
{
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    m_bCorked = false;
    // Sends what was queued while corked, as far as the socket takes it.
    return FlushQueuedLocked();
}

OcaStatus Ocp1SocketConnection::UncorkSession(OcaSessionID sessionID, bool& drained)
{
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    // The session check covers a pooled object that has been set up for another session in the
    // meantime.
    if ((sessionID != m_sessionID) || !m_bCorked)
    {
        // Ended, or another sender took the cork off and sent already.
        drained = true;
        return OCASTATUS_OK;
    }
    m_bCorked = false;
    const OcaStatus status(FlushQueuedLocked());
    // Drained only if every byte went out and the connection stayed up.
    drained = IsDrainedLocked();
    return status;
}

bool Ocp1SocketConnection::HasQueuedOutput() const
{
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    return 0 != m_pendingSendLength;
}

bool Ocp1SocketConnection::IsDrainedLocked() const
{
    return (0 == m_pendingSendLength) && IsConnected();
}

OcaUint32 Ocp1SocketConnection::GetMaxQueuedBytes() const
{
    // Each accepted PDU fits in one buffer, so the limit holds at least MAX_QUEUED_PDUS full-size
    // PDUs.
    return MAX_QUEUED_PDUS * m_messageBufferSize;
}

OcaStatus Ocp1SocketConnection::FlushQueued()
{
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    return FlushQueuedLocked();
}

OcaStatus Ocp1SocketConnection::FlushQueued(bool& drained)
{
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    const OcaStatus status(FlushQueuedLocked());
    drained = IsDrainedLocked();
    return status;
}

// The caller must hold m_sendMutex; every caller in this file takes it first.
OcaStatus Ocp1SocketConnection::FlushQueuedLocked()
{
    if (0 == m_pendingSendLength)
    {
        // An empty queue reports whether the connection is still up.
        return IsConnected() ? OCASTATUS_OK : OCASTATUS_PROCESSING_FAILED;
    }
    if (!IsConnected())
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    const INT32 sent(m_pSocket->Send(m_messageSendBuffer.data() + m_pendingSendOffset,
                                     static_cast<INT32>(m_pendingSendLength)));
    // On a full send the queue is empty again, and the send time feeds keep-alive timing.
    if (sent == static_cast<INT32>(m_pendingSendLength))
    {
        m_pendingSendOffset = 0;
        m_pendingSendLength = 0;
        // A fresh tick can lie a little ahead of the pass tick; Remaining counts that as the pass
        // tick.
        m_lastMessageSentTime = IOcfTimer::GetTimerTickCount();
        m_bMessageSent = true;
        // A send buffer grown for a burst goes back to its size.
        if (m_messageSendBuffer.size() > m_messageBufferSize)
        {
            m_messageSendBuffer.resize(m_messageBufferSize);
            m_messageSendBuffer.shrink_to_fit();
        }
        return OCASTATUS_OK;
    }
    if (sent > 0)
    {
        OCA_LOG_TRACE("Failed to send complete message");
        // For example, with 500 bytes waiting and 200 sent, the offset moves 200 further and 300
        // bytes wait for the next flush.
        m_pendingSendOffset += static_cast<OcaUint32>(sent);
        m_pendingSendLength -= static_cast<OcaUint32>(sent);
        return OCASTATUS_OK;
    }
    if (0 == sent)
    {
        // Kept, and sent when the socket can take it.
        OCA_LOG_TRACE("Failed to send message due to overflow of socket");
        return OCASTATUS_OK;
    }
    OCA_LOG_TRACE("Send returned negative value");
    // The stream is broken, maybe in the middle of a PDU: the session cannot go on.
    m_pendingSendOffset = 0;
    m_pendingSendLength = 0;
    m_socketState = SOCKET_NOT_CONNECTED;
    return OCASTATUS_PROCESSING_FAILED;
}
