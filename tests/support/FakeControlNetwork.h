#ifndef TESTS_SUPPORT_FAKECONTROLNETWORK_H
#define TESTS_SUPPORT_FAKECONTROLNETWORK_H

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfSelectable.h"
#include "common/OCA/OCC/ControlClasses/OcaRoot.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCF/IOcaControlNetwork.h"
#include "common/OCA/OCF/Messages/OcaHeader.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"

class OcaEventData;
class OcaMessageResponse;

// An in-memory control network for tests of the command handler and of
// everything built on it. Received messages, session reports and
// device-reset requests are queued by the test; what the handler sends is
// recorded. Parameters are encoded big-endian, as on the wire. A pipe takes
// part in the handler's wait: it is readable while a received message is
// queued, so a pass wakes up when another thread queues one.
//
// The network is also an object (an OcaRoot with its own number), as every
// control network is, and registers itself with the network manager as a
// control network. Every method is safe to call from any thread.
class FakeControlNetwork : public OcaRoot, public IOcaControlNetwork
{
public:
    // One message the network was asked to send, decoded to its fields.
    struct SentMessage
    {
        OcaHeader::OcaMessageType type;
        OcaSessionID sessionID;
        OcaUint32 handle;
        OcaStatus status;
        OcaONo targetONo;
        OcaMethodID methodID;
        OcaUint8 parameterCount;
        // The encoded parameters (after the count).
        std::vector<OcaUint8> parameters;
    };

    // One SendNotifications call.
    struct SentNotifications
    {
        OcaNotificationDeliveryMode deliveryMode;
        OcaSessionID sessionID;
        std::vector<SentMessage> notifications;
    };

    explicit FakeControlNetwork(OcaONo objectNumber = 9000, OcaUint32 bufferSize = 1024);
    virtual ~FakeControlNetwork();

    // Adds the network to (removes it from) the network manager.
    bool Register();
    void Unregister();

    // ---- What the test queues ----
    void QueueCommand(OcaSessionID sessionID, bool responseRequired, OcaUint32 handle, OcaONo targetONo,
                      const OcaMethodID& methodID, const OcaMessageParameters* parameters = nullptr);
    template <class Tuple>
    void QueueCommandWith(OcaSessionID sessionID, bool responseRequired, OcaUint32 handle, OcaONo targetONo,
                          const OcaMethodID& methodID, const Tuple& inputs)
    {
        OcaMessageParameters parameters(m_bufferSize);
        (void)parameters.WriteParameters(inputs, m_writer);
        QueueCommand(sessionID, responseRequired, handle, targetONo, methodID, &parameters);
    }
    // A response with the given status and, optionally, an encoded block.
    void QueueResponse(OcaSessionID sessionID, OcaUint32 handle, OcaStatus status,
                       const OcaMessageParameters* parameters = nullptr);
    // sender: the address of a datagram's sender, for session 0.
    void QueueNotification(OcaSessionID sessionID, OcaONo targetONo, const OcaMethodID& methodID,
                           const OcaBlob& context, const OcaEventData& eventData,
                           const std::string& sender = std::string());
    void QueueKeepAlive(OcaSessionID sessionID);

    void ReportNewConnection(OcaSessionID sessionID);
    void ReportConnectionLost(OcaSessionID sessionID);
    void ReportKeepAliveReceived(OcaSessionID sessionID);
    void ReportDeviceResetRequest();

    // ---- Faults ----
    // Whether RetrieveMessage lends objects of that kind (true by default).
    void SetMessagesAvailable(OcaHeader::OcaMessageType messageType, bool available);
    // Result of SendOcaMessage, SendCommand and SendNotifications (0 by default).
    void SetSendStatus(OcaStatus status);
    // Result of Connect; on 0 (the default) a session ID is taken from the
    // command handler, recorded as open and reported as a new connection.
    void SetConnectStatus(OcaStatus status);
    // The peer host of the session's connection, which a fast destination
    // must name (Ocp1 address form); none by default, so every one is refused.
    void SetSessionPeer(OcaSessionID sessionID, const std::string& host);

    // A response as QueueResponse makes it, lent as RetrieveMessage lends
    // (ReturnMessage takes it back) instead of queued for the pass.
    OcaMessageResponse* LendResponse(OcaUint32 handle, OcaStatus status,
                                     const OcaMessageParameters* parameters = nullptr);

    // ---- What the test observes ----
    std::vector<SentMessage> SentResponses() const;
    std::vector<SentMessage> SentCommands() const;
    std::vector<SentNotifications> SentNotificationCalls() const;
    std::vector<OcaSessionID> DisconnectCalls() const;
    // Message objects lent or handed over and not yet given back.
    int OutstandingMessages() const;
    // Names of the calls the handler made, in order ("AddSelectables",
    // "HasPendingMessage", ...); ClearCalls forgets them.
    std::vector<std::string> Calls() const;
    void ClearCalls();
    // Sessions the network holds a connection for.
    std::set<OcaSessionID> OpenSessions() const;
    // Whether the pipe was ready in the sets of the last HandleSelectables.
    bool PipeWasReady() const;

    const IOcaWriter& Writer() const { return m_writer; }
    const IOcaReader& Reader() const { return m_reader; }

    // ---- IOcaControlNetwork ----
    void AddSelectables(OcfSelectableSet& readSet, OcfSelectableSet& writeSet, OcfSelectableSet& exceptSet) override;
    void HandleSelectables(const OcfSelectableSet& readSet, const OcfSelectableSet& writeSet,
                           const OcfSelectableSet& exceptSet) override;
    OcaStatus SendOcaMessage(OcaSessionID sessionID, const OcaMessageGeneral& message) override;
    OcaStatus SendOcaMessages(OcaSessionID sessionID, OcaHeader::OcaMessageType messageType,
                              const std::vector<const OcaMessageGeneral*>& messages) override;
    OcaBoolean HasPendingMessage() override;
    void GetFirstPendingMessage(OcaMessageSessionID& messageSession, OcaBoolean& moreComing) override;
    void GetNewConnections(OcaSessionList& sessions) override;
    void GetConnectionsLost(OcaSessionList& sessions) override;
    void GetSessionsWithKeepAliveReceived(OcaSessionList& sessions) override;
    OcaStatus Connect(OcaUint16 heartBeatTime, const OcaConnectParameters& parameters,
                      OcaSessionID& sessionID) override;
    OcaStatus Connect(OcaUint32 heartBeatTimeInMilliseconds, const OcaConnectParameters& parameters,
                      OcaSessionID& sessionID) override;
    OcaBoolean Disconnect(OcaSessionID sessionID) override;
    const IOcaWriter& GetWriter() const override;
    const IOcaReader& GetReader() const override;
    OcaStatus SendCommand(OcaBoolean bResponseRequired, OcaSessionID sessionID, OcaUint32 handle, OcaONo targetONo,
                          const OcaMethodID& methodID, const OcaMessageParameters& parameters) override;
    OcaStatus SendNotifications(OcaNotificationDeliveryMode deliveryMode, OcaSessionID sessionID,
                                const OcaNetworkAddress& destination,
                                const std::vector<const OcaMessageNotification*>& notifications) override;
    bool IsFastDestinationOfSession(OcaSessionID sessionID, const OcaNetworkAddress& destination) override;
    OcaMessageParameters::Pool& GetMessageParameterPool() override;
    OcaMessageGeneral* RetrieveMessage(OcaHeader::OcaMessageType messageType) override;
    void ReturnMessage(OcaMessageGeneral* message) override;
    OcaBoolean HasReceivedDeviceResetRequest() override;

private:
    // The read end of the pipe, as the select wait sees it.
    class PipeSelectable : public IOcfSelectable
    {
    public:
        explicit PipeSelectable(int descriptor) : m_descriptor(descriptor) {}
        INT32 GetDescriptor() const override { return m_descriptor; }
        bool ReceiveDataPending() const override { return false; }

    private:
        int m_descriptor;
    };

    struct Received
    {
        OcaSessionID sessionID;
        OcaMessageGeneral* message;
        std::string sender;
    };

    void Record(const std::string& call);
    void Enqueue(OcaSessionID sessionID, OcaMessageGeneral* message, const std::string& sender = std::string());
    OcaMessageGeneral* MakeMessage(OcaHeader::OcaMessageType messageType);
    OcaMessageResponse* NewResponse(OcaUint32 handle, OcaStatus status, const OcaMessageParameters* parameters);
    OcaStatus ConnectInternal(OcaSessionID& sessionID);
    static SentMessage Describe(OcaSessionID sessionID, const OcaMessageGeneral& message);
    static void TakeReport(std::vector<OcaSessionID>& report, OcaSessionList& sessions);

    const OcaUint32 m_bufferSize;
    Ocp1Writer m_writer;
    Ocp1Reader m_reader;
    OcaMessageParameters::Pool m_parameterPool;
    int m_pipe[2];
    PipeSelectable m_pipeSelectable;

    mutable std::mutex m_mutex;
    std::deque<Received> m_received;
    std::vector<OcaSessionID> m_newConnections;
    std::vector<OcaSessionID> m_connectionsLost;
    std::vector<OcaSessionID> m_keepAlives;
    bool m_deviceResetRequested;
    std::set<OcaSessionID> m_openSessions;
    std::map<OcaHeader::OcaMessageType, bool> m_unavailable;
    OcaStatus m_sendStatus;
    OcaStatus m_connectStatus;
    std::map<OcaSessionID, std::string> m_peers;
    std::vector<SentMessage> m_sentResponses;
    std::vector<SentMessage> m_sentCommands;
    std::vector<SentNotifications> m_sentNotifications;
    std::vector<OcaSessionID> m_disconnectCalls;
    std::set<OcaMessageGeneral*> m_outstanding;
    std::vector<std::string> m_calls;
    bool m_pipeWasReady;
    bool m_registered;
};

#endif
