#ifndef OCP1SOCKETCONNECTION_H
#define OCP1SOCKETCONNECTION_H

#include <atomic>
#include <mutex>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfHostMutexObjectPool.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1ServiceBrowser.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Socket.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCF/IOcaControlNetwork.h"
#include "common/OCA/OCF/Messages/OcaHeader.h"
#include "common/OCA/OCF/Messages/OcaMessageGeneral.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageHeader.h"
#include "common/OCA/OCP.1/Ocp1PduFramer.h"
#include "common/Utilities/LogRateLimiter.h"

class OcaMessageKeepAlive;

// One OCP.1 session over TCP. Receives into its buffer and lets the PDU
// framer cut the bytes into messages, however many passes they take; sends
// one PDU per call and supervises the session with keep-alives. A PDU larger
// than the receive buffer can never be held and is refused as invalid.
//
// The owning network serialises every call with its own lock. The sending
// side alone has a lock of its own, taken after the network's, so that what
// waits can be sent with the network's lock released: a peer woken by the
// send then does not find the network still locked. Received bytes not yet
// consumed always start at offset 0 of the receive buffer.
class Ocp1SocketConnection : private Ocp1PduFramer::IVisitor
{
public:
    static constexpr OcaUint8 MESSAGESYNCVAL = Ocp1MessageHeader::MESSAGESYNCVAL;
    // Silent intervals after which a supervised session is dropped.
    static constexpr OcaUint32 MAX_KEEPALIVE_MISSED = 3;
    // Largest heartbeat kept, per unit, so that three intervals in
    // milliseconds stay a valid timer period.
    static constexpr OcaUint32 MAX_KEEPALIVE_SECONDS = 0xFFFF;
    static constexpr OcaUint32 MAX_KEEPALIVE_MILLISECONDS = 0xFFFFFFFEu / MAX_KEEPALIVE_MISSED;
    // Buffers' worth of PDUs that may wait for a peer that does not read.
    static constexpr OcaUint32 MAX_QUEUED_PDUS = 4;

    enum OcaSocketRetVal
    {
        NO_MESSAGE_RECEIVED = 0,
        MESSAGE_RECEIVED = 1,
        CONNECTION_LOST = 2,
        CONNECTION_CORRUPT = 3
    };

    enum SocketState
    {
        SOCKET_NOT_CONNECTED = 0,
        SOCKET_CONNECTED = 1,
        SOCKET_CORRUPT = 2
    };

    // Connections of one network; each is made with the pool's network,
    // header pool and buffer size. A connection whose socket cannot be had
    // is not made, so the pool then lends nothing.
    class Pool : public OcfHostMutexObjectPool<Ocp1SocketConnection>
    {
    public:
        Pool(OcaUint16 nrObjects, IOcaControlNetwork& network, Ocp1MessageHeader::Pool& msgHeaderPool,
             OcaUint32 bufferSize);
        ~Pool() override;

        // A connection set up for the session with the heartbeat in seconds
        // (0: not supervised until the peer tells its own), or null.
        Ocp1SocketConnection* RetrieveSocketConnection(OcaSessionID sessionID, OcaUint16 timeout,
                                                       bool explicitConnect);
        // The same with the heartbeat in milliseconds.
        Ocp1SocketConnection* RetrieveSocketConnectionWithKeepAliveInMs(OcaSessionID sessionID, OcaUint32 timeout,
                                                                        bool explicitConnect);

    protected:
        Ocp1SocketConnection* CreateObject() const override;

    private:
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;

        IOcaControlNetwork& m_network;
        Ocp1MessageHeader::Pool& m_msgHeaderPool;
        OcaUint32 m_bufferSize;
    };

    Ocp1SocketConnection(IOcaControlNetwork& parent, Ocp1MessageHeader::Pool& msgHeaderPool, OcaUint32 bufferSize);
    ~Ocp1SocketConnection() override;

    // Makes the connection ready for a new session: connected, nothing held,
    // nothing pending, times not yet set.
    void SetSocketConnectionParameters(OcaSessionID sessionID, OcaUint32 timeout, bool explicitConnect,
                                       bool keepAliveInMilliseconds);
    // The browser that found the peer and the service's name, so that a peer
    // that went away can be reconfirmed.
    void SetBrowsedParameters(IOcp1ServiceBrowser* pServiceBrowser, const OcaString& deviceName);

    IOcp1Socket* GetSocket();
    bool IsConnected() const;
    bool IsApplicationConnectionRequest() const;
    OcaSessionID GetSessionID() const;
    // The heartbeat interval in its unit (0: not supervised).
    OcaUint32 GetKeepAliveTimeOut() const;
    bool IsKeepAliveInMilliseconds() const;

    void Shutdown();

    // One pass: receive when dataAvailable (the socket is readable), frame,
    // and supervise the keep-alives when handleKeepalive. The send buffer
    // arguments are unused: the connection sends from its own buffer.
    OcaSocketRetVal Run(OcaBoolean dataAvailable, OcaBoolean handleKeepalive, OcaUint32 messageSendBufferSize,
                        OcaUint8* pMessageSendBuffer);
    // The same for a pass that read the tick count once for all its
    // connections: now is that tick.
    OcaSocketRetVal RunAt(OcaUint32 now, bool dataAvailable, bool handleKeepalive);
    // The same without supervision, for the one caller that reads the
    // connection while it waits for a response: the receive itself waits
    // up to waitMs for data (only where the socket CanReceiveWithin).
    // received: bytes came or the connection ended.
    OcaSocketRetVal RunWithin(INT32 waitMs, bool& received);

    // The next complete message, or null; the caller gives it back to the
    // network with ReturnMessage.
    OcaMessageGeneral* GetFirstPendingMessage();
    // The type of the next complete message and, for a response, its handle
    // (0 for any other type), leaving it held; false when none is held.
    bool PeekPendingMessage(OcaHeader::OcaMessageType& messageType, OcaUint32& handle) const;
    bool HasPendingMessage();
    // Whether a keep-alive arrived since the last call.
    bool HasReceivedKeepAliveMessage();

    OcaStatus SendOcaMessage(const OcaMessageGeneral* msg, const IOcaWriter& writer, OcaUint32 messageSendBufferSize,
                             OcaUint8* pMessageSendBuffer);
    // One PDU of every non-null message of the list. What the socket cannot
    // take at once waits, in order, and goes out when it can (Run); a peer
    // that lets more than MAX_QUEUED_PDUS buffers' worth wait is not
    // reading, and the session ends (status 10). While corked, PDUs only
    // queue, so that those of one pass leave in one send.
    OcaStatus SendOcaMessages(OcaHeader::OcaMessageType messageType, const std::vector<const OcaMessageGeneral*>& msgs,
                              const IOcaWriter& writer, OcaUint32 messageSendBufferSize,
                              OcaUint8* pMessageSendBuffer);
    // Queues one PDU of the message without sending it (FlushQueued sends).
    OcaStatus QueueOcaMessage(const OcaMessageGeneral* msg, const IOcaWriter& writer);
    // True when not supervised or the keep-alive went out completely.
    bool SendKeepAlive();

    void Cork();
    bool IsCorked() const;
    // Sends what was queued while corked.
    OcaStatus Uncork();
    // The same for a caller without the network's lock, which may find the
    // connection ended or given to another session meanwhile (then nothing
    // is sent). drained: nothing waits any more and the session goes on.
    OcaStatus UncorkSession(OcaSessionID sessionID, bool& drained);
    // Sends what waits, as far as the socket takes it.
    OcaStatus FlushQueued();
    // The same, telling whether nothing waits any more on a session that
    // goes on.
    OcaStatus FlushQueued(bool& drained);
    bool HasQueuedOutput() const;
    // Whether a complete message is held for GetFirstPendingMessage.
    bool HasMessageReady() const { return m_bMessagePending; }
    // Received bytes held and not yet taken.
    OcaUint32 GetHeldByteCount() const { return m_totalLength; }

    // Whether an accepted session that announced no heartbeat has been
    // silent for boundMs at the tick now: no complete PDU since it was set
    // up, or part of a PDU held that long. Sessions with a heartbeat are
    // supervised by it.
    bool IsSilentBeyond(OcaUint32 boundMs, OcaUint32 now) const;

    // Whether the connection holds anything or has anything to finish: bytes
    // or a message, a send, a keep-alive to report, or a lost peer.
    bool NeedsRun() const;
    // Whether the next pass must run the connection even when its socket
    // stays quiet and nothing of it is due: it holds a keep-alive it could
    // not take yet, has a keep-alive to report, or has lost its peer. (A
    // complete message is taken by the delivery of the pass; part of a PDU
    // waits for its bytes; a send that waits, for the socket to become
    // writable.)
    bool NeedsPass() const;
    // Whether a send waits for the socket to take it (and is not held back
    // by a cork): the socket is to be watched for writing.
    bool IsWaitingToSend() const;
    // Milliseconds from the tick now until supervision (keep-alives, the
    // silence bound given) may next act on the connection; 0 when it may at
    // once, NO_TIMER when nothing will.
    static const OcaUint32 NO_TIMER = 0xFFFFFFFFu;
    OcaUint32 GetNextTimerMs(OcaUint32 silentBoundMs, OcaUint32 now) const;
    OcaUint32 GetNextTimerMs(OcaUint32 silentBoundMs) const;

private:
    Ocp1SocketConnection(const Ocp1SocketConnection&) = delete;
    Ocp1SocketConnection& operator=(const Ocp1SocketConnection&) = delete;

    // waitMs < 0: a plain receive of a readable socket. now: the tick of the
    // pass.
    OcaSocketRetVal RunPass(OcaUint32 now, bool dataAvailable, bool handleKeepalive, INT32 waitMs, bool& received);
    void ReceivePass(bool dataAvailable, INT32 waitMs, bool& received);
    // Frames the held bytes; a message the framer finds is left at the front
    // of the buffer until GetFirstPendingMessage takes it.
    void FrameHeldBytes();
    void AdoptKeepAlive(const OcaMessageKeepAlive& keepAlive);

    // What the framer finds.
    bool OnMessage(OcaHeader::OcaMessageType messageType, const OcaUint8* body, OcaUint32 size) override;
    bool OnKeepAlive(OcaUint32 heartBeat, bool inMilliseconds) override;
    void OnInvalid(Ocp1PduFramer::InvalidReason reason) override;

    // A complete message stays at the front of the buffer; notes what it is.
    void LeavePending(OcaHeader::OcaMessageType messageType, const OcaUint8* body, OcaUint32 size);
    // Removes bytes from the front of the receive buffer.
    void Consume(OcaUint32 count);
    void ResetReceiving();

    bool HandleKeepAlive();
    OcaUint32 GetKeepAliveIntervalMs() const;
    OcaStatus SendKeepAliveMessage(OcaUint32 interval);
    OcaUint32 GetMaxQueuedBytes() const;
    // One PDU of the messages after what waits; sent at once when asked and
    // not corked. Takes the send lock.
    OcaStatus QueuePdu(OcaHeader::OcaMessageType messageType, const std::vector<const OcaMessageGeneral*>& msgs,
                       const IOcaWriter& writer, bool sendUnlessCorked);
    // With the send lock held.
    OcaStatus FlushQueuedLocked();
    bool IsDrainedLocked() const;
    void ReconfirmLostService();

    IOcaControlNetwork& m_parent;
    Ocp1MessageHeader::Pool& m_msgHeaderPool;
    OcaSessionID m_sessionID;
    IOcp1Socket* m_pSocket;
    // Read by either side, with or without a lock.
    std::atomic<SocketState> m_socketState;
    bool m_bKeepAliveReceived;
    bool m_isKeepAliveInMilliseconds;
    // Received bytes; a message taken may swap its parameters' storage for
    // it (FrameHeldBytes).
    OcaMessageParameters::ReceivedBytes m_messageReceiveBuffer;
    OcaUint32 m_messageBufferSize;
    OcaUint32 m_lastMessageSentTime;
    // Whether the send and receive times above were set for this session.
    bool m_bMessageSent;
    bool m_bReceiveTimeSet;
    OcaUint32 m_lastMessageReceivedTime;
    // Bytes held in the receive buffer, all unread.
    OcaUint32 m_totalLength;
    OcaUint32 m_keepAliveTimeOut;
    Ocp1PduFramer m_framer;
    LogRateLimiter m_invalidBytesLog;
    // A complete message waits at the front of the receive buffer.
    bool m_bMessagePending;
    // A keep-alive waits at the front of the receive buffer for a message
    // object to take it.
    bool m_bKeepAliveStalled = false;
    // The tick of the last run: what a message or keep-alive taken since
    // counts as its time.
    OcaUint32 m_runTick = 0;
    // While GetFirstPendingMessage frames: whether it took its one message,
    // and the message when it decoded.
    bool m_bTaking;
    bool m_bMessageTaken;
    OcaMessageGeneral* m_pTakenMessage;
    // What the complete message held first is, while one is held.
    OcaHeader::OcaMessageType m_pendingType = OcaHeader::OCA_MSG_CMD;
    OcaUint32 m_pendingHandle = 0;
    IOcp1ServiceBrowser* m_pServiceBrowser;
    OcaString m_deviceName;
    // Guards the sending side: the send buffer and what waits in it, the
    // cork, the time of the last send, and the socket's closing.
    mutable std::mutex m_sendMutex;
    std::vector<OcaUint8> m_messageSendBuffer;
    // What waits to be sent: bytes of the send buffer from the offset.
    OcaUint32 m_pendingSendOffset;
    OcaUint32 m_pendingSendLength;
    bool m_bCorked = false;
    bool m_bIsApplicationConnectionRequest;
    // What IsSilentBeyond judges.
    bool m_bPduReceived = false;
    bool m_bPartialHeld = false;
    OcaUint32 m_setUpTime = 0;
    OcaUint32 m_partialSince = 0;
};

#endif // OCP1SOCKETCONNECTION_H
