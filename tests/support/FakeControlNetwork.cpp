/*
 * An in-memory control network for tests. The test feeds it through the Queue and Report methods,
 * and the handler under test drains that input through HasPendingMessage, GetFirstPendingMessage
 * and the Get report methods. Whatever the handler sends is decoded by Describe into records that
 * the test reads back through copying getters. Message objects that are lent by RetrieveMessage or
 * LendResponse, or handed over by GetFirstPendingMessage, stay in m_outstanding until
 * ReturnMessage deletes them. Each queued message writes a byte into a nonblocking pipe that
 * AddSelectables watches and HandleSelectables drains. One mutex guards all shared state, and
 * Record relies on the caller holding it.
 */
#include "support/FakeControlNetwork.h"

#include <fcntl.h>
#include <unistd.h>

#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCF/Messages/OcaMessageCommand.h"
#include "common/OCA/OCF/Messages/OcaMessageKeepAlive.h"
#include "common/OCA/OCF/Messages/OcaMessageNotification.h"
#include "common/OCA/OCF/Messages/OcaMessageResponse.h"
#include "common/OCA/OCF/OcaCommandHandler.h"
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"

namespace
{

// Message objects of the fake: nothing travels on a wire, so the encodings
// are empty.
class FakeCommand : public OcaMessageCommand
{
public:
    FakeCommand(OcaHeader::OcaMessageType type, OcaMessageParameters::Pool& pool) : OcaMessageCommand(type, pool) {}
    void Marshal(OcaUint8**, const IOcaWriter&) const override {}
    // Always fails, so any attempt to decode one of these objects from bytes reports an error
    // rather than producing a filled-in message.
    bool Unmarshal(OcaUint32&, const OcaUint8**, const IOcaReader&) override { return false; }
    OcaUint32 GetSize(const IOcaWriter&) const override { return 0; }
};

class FakeResponse : public OcaMessageResponse
{
public:
    explicit FakeResponse(OcaMessageParameters::Pool& pool) : OcaMessageResponse(pool) {}
    void Marshal(OcaUint8**, const IOcaWriter&) const override {}
    bool Unmarshal(OcaUint32&, const OcaUint8**, const IOcaReader&) override { return false; }
    OcaUint32 GetSize(const IOcaWriter&) const override { return 0; }
};

class FakeNotification : public OcaMessageNotification
{
public:
    explicit FakeNotification(OcaMessageParameters::Pool& pool) : OcaMessageNotification(pool) {}
    void Marshal(OcaUint8**, const IOcaWriter&) const override {}
    bool Unmarshal(OcaUint32&, const OcaUint8**, const IOcaReader&) override { return false; }
    OcaUint32 GetSize(const IOcaWriter&) const override { return 0; }
};

// Unlike the other three, a keep-alive takes no parameter pool and is default-constructed.
class FakeKeepAlive : public OcaMessageKeepAlive
{
public:
    void Marshal(OcaUint8**, const IOcaWriter&) const override {}
    bool Unmarshal(OcaUint32&, const OcaUint8**, const IOcaReader&) override { return false; }
    OcaUint32 GetSize(const IOcaWriter&) const override { return 0; }
};

// Copies GetParameterSize bytes starting at GetParameters. The count is read separately through
// GetParameterCount, which is why NewResponse puts it back in front of these bytes itself.
std::vector<OcaUint8> BytesOf(const OcaMessageParameters& parameters)
{
    return std::vector<OcaUint8>(parameters.GetParameters(),
                                 parameters.GetParameters() + parameters.GetParameterSize());
}

} // namespace

// bufferSize sizes both the shared parameter pool and the blocks that QueueCommandWith builds. The
// selectable holds descriptor -1 until the pipe exists.
FakeControlNetwork::FakeControlNetwork(OcaONo objectNumber, OcaUint32 bufferSize)
    : OcaRoot(objectNumber, static_cast<OcaBoolean>(false), OcaString("FakeControlNetwork")),
      m_bufferSize(bufferSize),
      m_writer(),
      m_reader(),
      m_parameterPool(0, bufferSize),
      m_pipe{-1, -1},
      m_pipeSelectable(-1),
      m_deviceResetRequested(false),
      m_sendStatus(OCASTATUS_OK),
      m_connectStatus(OCASTATUS_OK),
      m_pipeWasReady(false),
      m_registered(false)
{
    // Must run before any message is made, since every fake message except the keep-alive draws
    // its parameters from this pool.
    m_parameterPool.Initialize();
    // Nonblocking ends mean Enqueue's write never stalls on a full pipe, and the drain loop in
    // HandleSelectables stops once the pipe is empty instead of blocking.
    if (0 == ::pipe2(m_pipe, O_NONBLOCK | O_CLOEXEC))
    {
        m_pipeSelectable = PipeSelectable(m_pipe[0]);
    }
}

FakeControlNetwork::~FakeControlNetwork()
{
    // Removing the network from the manager first means the manager no longer reaches this object
    // while its state is being freed.
    Unregister();
    // Messages still queued were never handed to the handler. Erasing each one from m_outstanding
    // before deleting it means no pointer can be deleted by both loops.
    for (std::deque<Received>::iterator iter(m_received.begin()); iter != m_received.end(); ++iter)
    {
        m_outstanding.erase(iter->message);
        delete iter->message;
    }
    // Objects the code under test did not give back are a leak the test
    // reports through OutstandingMessages; free them anyway.
    for (std::set<OcaMessageGeneral*>::iterator iter(m_outstanding.begin()); iter != m_outstanding.end(); ++iter)
    {
        delete *iter;
    }
    // Shut down only after every message object is deleted, because those objects draw their
    // parameters from the pool.
    m_parameterPool.Shutdown();
    // Both ends exist only if pipe2 succeeded in the constructor.
    if (m_pipe[0] >= 0)
    {
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
    }
}

bool FakeControlNetwork::Register()
{
    // The result is kept so that Unregister and the destructor remove only a registration that
    // actually succeeded.
    m_registered = OcaNetworkManager::GetInstance().AddControlNetwork(GetObjectNumber(), *this);
    return m_registered;
}

void FakeControlNetwork::Unregister()
{
    if (m_registered)
    {
        OcaNetworkManager::GetInstance().RemoveControlNetwork(GetObjectNumber());
        m_registered = false;
    }
}

// ---- Queued by the test ----

OcaMessageGeneral* FakeControlNetwork::MakeMessage(OcaHeader::OcaMessageType messageType)
{
    // Both command kinds share FakeCommand and keep the requested type. Unknown kinds give
    // nullptr, which RetrieveMessage returns without tracking.
    switch (messageType)
    {
    case OcaHeader::OCA_MSG_CMD:
    case OcaHeader::OCA_MSG_CMD_RRQ:
        return new FakeCommand(messageType, m_parameterPool);
    case OcaHeader::OCA_MSG_NTF:
        return new FakeNotification(m_parameterPool);
    case OcaHeader::OCA_MSG_RSP:
        return new FakeResponse(m_parameterPool);
    case OcaHeader::OCA_MSG_KEEP_ALIVE:
        return new FakeKeepAlive();
    default:
        return nullptr;
    }
}

// Takes ownership of the message until GetFirstPendingMessage hands it out. The write is made
// under the lock and its result is ignored: if the nonblocking pipe is full, it is already
// readable, so the wake still happens.
void FakeControlNetwork::Enqueue(OcaSessionID sessionID, OcaMessageGeneral* message, const std::string& sender)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Received received = {sessionID, message, sender};
    m_received.push_back(received);
    const char wake('m');
    (void)::write(m_pipe[1], &wake, 1);
}

void FakeControlNetwork::QueueCommand(OcaSessionID sessionID, bool responseRequired, OcaUint32 handle,
                                      OcaONo targetONo, const OcaMethodID& methodID,
                                      const OcaMessageParameters* parameters)
{
    // responseRequired selects the RRQ type, which is the kind a handler answers with a response.
    FakeCommand* command(new FakeCommand(responseRequired ? OcaHeader::OCA_MSG_CMD_RRQ : OcaHeader::OCA_MSG_CMD,
                                         m_parameterPool));
    if (nullptr != parameters)
    {
        command->WriteParameters(handle, targetONo, methodID, *parameters);
    }
    else
    {
        // Without a parameter block, the overload that writes only handle, target and method is
        // used.
        command->WriteParameters(handle, targetONo, methodID);
    }
    Enqueue(sessionID, command);
}

void FakeControlNetwork::QueueResponse(OcaSessionID sessionID, OcaUint32 handle, OcaStatus status,
                                       const OcaMessageParameters* parameters)
{
    // Unlike LendResponse, the response is queued, so it reaches the handler through
    // GetFirstPendingMessage.
    Enqueue(sessionID, NewResponse(handle, status, parameters));
}

OcaMessageResponse* FakeControlNetwork::LendResponse(OcaUint32 handle, OcaStatus status,
                                                     const OcaMessageParameters* parameters)
{
    // Built outside the lock and then tracked under it, so ReturnMessage accepts it back and
    // OutstandingMessages counts it until then.
    OcaMessageResponse* response(NewResponse(handle, status, parameters));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outstanding.insert(response);
    return response;
}

OcaMessageResponse* FakeControlNetwork::NewResponse(OcaUint32 handle, OcaStatus status,
                                                    const OcaMessageParameters* parameters)
{
    // Handle and status are always written. The parameter block is added only when one is given.
    FakeResponse* response(new FakeResponse(m_parameterPool));
    response->WriteParameters(handle, status);
    if (nullptr != parameters)
    {
        // The block is rebuilt as count byte plus encoded bytes, the form UnmarshalParameters
        // reads. For example, two parameters taking three bytes give the block [2, b0, b1, b2] and
        // bytesLeft 4. This vector constructor makes one element holding the count.
        std::vector<OcaUint8> block(1, parameters->GetParameterCount());
        const std::vector<OcaUint8> bytes(BytesOf(*parameters));
        block.insert(block.end(), bytes.begin(), bytes.end());
        OcaUint32 bytesLeft(static_cast<OcaUint32>(block.size()));
        const OcaUint8* source(block.data());
        (void)response->UnmarshalParameters(bytesLeft, &source, m_reader);
    }
    return response;
}

void FakeControlNetwork::QueueNotification(OcaSessionID sessionID, OcaONo targetONo, const OcaMethodID& methodID,
                                           const OcaBlob& context, const OcaEventData& eventData,
                                           const std::string& sender)
{
    FakeNotification* notification(new FakeNotification(m_parameterPool));
    (void)notification->WriteParameters(targetONo, methodID, context, eventData, m_writer);
    Enqueue(sessionID, notification, sender);
}

void FakeControlNetwork::QueueKeepAlive(OcaSessionID sessionID)
{
    FakeKeepAlive* keepAlive(new FakeKeepAlive());
    keepAlive->WriteParameters(static_cast<OcaUint16>(5));
    Enqueue(sessionID, keepAlive);
}

void FakeControlNetwork::ReportNewConnection(OcaSessionID sessionID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openSessions.insert(sessionID);
    m_newConnections.push_back(sessionID);
}

void FakeControlNetwork::ReportConnectionLost(OcaSessionID sessionID)
{
    // Only reported. The session stays in m_openSessions until Disconnect removes it.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connectionsLost.push_back(sessionID);
}

void FakeControlNetwork::ReportKeepAliveReceived(OcaSessionID sessionID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_keepAlives.push_back(sessionID);
}

void FakeControlNetwork::ReportDeviceResetRequest()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_deviceResetRequested = true;
}

// ---- Faults ----

void FakeControlNetwork::SetMessagesAvailable(OcaHeader::OcaMessageType messageType, bool available)
{
    // A kind that is never set reads as available, because the map's operator[] defaults to false.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_unavailable[messageType] = !available;
}

// Read by SendOcaMessage, SendOcaMessages, SendCommand and SendNotifications on each later call.
void FakeControlNetwork::SetSendStatus(OcaStatus status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sendStatus = status;
}

void FakeControlNetwork::SetConnectStatus(OcaStatus status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connectStatus = status;
}

void FakeControlNetwork::SetSessionPeer(OcaSessionID sessionID, const std::string& host)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_peers[sessionID] = host;
}

// ---- Observed by the test ----

std::vector<FakeControlNetwork::SentMessage> FakeControlNetwork::SentResponses() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sentResponses;
}

std::vector<FakeControlNetwork::SentMessage> FakeControlNetwork::SentCommands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sentCommands;
}

std::vector<FakeControlNetwork::SentNotifications> FakeControlNetwork::SentNotificationCalls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sentNotifications;
}

std::vector<OcaSessionID> FakeControlNetwork::DisconnectCalls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_disconnectCalls;
}

int FakeControlNetwork::OutstandingMessages() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_outstanding.size());
}

std::vector<std::string> FakeControlNetwork::Calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void FakeControlNetwork::ClearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

std::set<OcaSessionID> FakeControlNetwork::OpenSessions() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_openSessions;
}

bool FakeControlNetwork::PipeWasReady() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pipeWasReady;
}

// Does no locking of its own. Every caller holds m_mutex, and must, since m_calls is shared.
void FakeControlNetwork::Record(const std::string& call)
{
    m_calls.push_back(call);
}

// Fields that do not apply keep these defaults: handle 0, status OK, invalid ONo, empty method ID.
// A keep-alive matches none of the casts and so keeps count 0 and no bytes.
FakeControlNetwork::SentMessage FakeControlNetwork::Describe(OcaSessionID sessionID, const OcaMessageGeneral& message)
{
    SentMessage sent = {message.GetMessageType(), sessionID, 0, OCASTATUS_OK, OCA_INVALID_ONO, OcaMethodID(), 0,
                        std::vector<OcaUint8>()};
    const OcaMessageParameters* parameters(nullptr);
    if (const OcaMessageCommand* command = dynamic_cast<const OcaMessageCommand*>(&message))
    {
        sent.handle = command->GetHandle();
        sent.targetONo = command->GetTargetONo();
        sent.methodID = command->GetMethodID();
        parameters = &command->GetParameters();
    }
    else if (const OcaMessageResponse* response = dynamic_cast<const OcaMessageResponse*>(&message))
    {
        sent.handle = response->GetHandle();
        sent.status = response->GetStatus();
        parameters = &response->GetParameters();
    }
    else if (const OcaMessageNotification* notification = dynamic_cast<const OcaMessageNotification*>(&message))
    {
        sent.targetONo = notification->GetTargetONo();
        sent.methodID = notification->GetMethodID();
        parameters = &notification->GetParameters();
    }
    if (nullptr != parameters)
    {
        sent.parameterCount = parameters->GetParameterCount();
        sent.parameters = BytesOf(*parameters);
    }
    return sent;
}

// Hands over and empties the report, so each reported session is delivered exactly once. A second
// call returns an empty list.
void FakeControlNetwork::TakeReport(std::vector<OcaSessionID>& report, OcaSessionList& sessions)
{
    sessions.assign(report.begin(), report.end());
    report.clear();
}

// ---- IOcaControlNetwork ----

void FakeControlNetwork::AddSelectables(OcfSelectableSet& readSet, OcfSelectableSet&, OcfSelectableSet&)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("AddSelectables");
    if (m_pipe[0] >= 0)
    {
        (void)readSet.Add(m_pipeSelectable);
    }
}

void FakeControlNetwork::HandleSelectables(const OcfSelectableSet& readSet, const OcfSelectableSet&,
                                           const OcfSelectableSet&)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("HandleSelectables");
    // The pipe counts as ready only if the wait returned it in this pass's read set.
    m_pipeWasReady = readSet.Contains(m_pipeSelectable);
    if (m_pipeWasReady)
    {
        char drain[64];
        // Reads until read stops returning bytes, which for this nonblocking pipe means it is
        // empty. The pipe then stays unreadable until the next Enqueue, even if messages remain
        // queued.
        while (::read(m_pipe[0], drain, sizeof(drain)) > 0)
        {
        }
    }
}

// Only responses are described. They are recorded even when m_sendStatus reports a failure.
OcaStatus FakeControlNetwork::SendOcaMessage(OcaSessionID sessionID, const OcaMessageGeneral& message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("SendOcaMessage");
    if (OcaHeader::OCA_MSG_RSP == message.GetMessageType())
    {
        m_sentResponses.push_back(Describe(sessionID, message));
    }
    return m_sendStatus;
}

// Records only the call name. The messages themselves are not described.
OcaStatus FakeControlNetwork::SendOcaMessages(OcaSessionID, OcaHeader::OcaMessageType,
                                              const std::vector<const OcaMessageGeneral*>&)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("SendOcaMessages");
    return m_sendStatus;
}

OcaBoolean FakeControlNetwork::HasPendingMessage()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("HasPendingMessage");
    return static_cast<OcaBoolean>(!m_received.empty());
}

// On an empty queue, messageSession stays default-constructed and moreComing is false.
void FakeControlNetwork::GetFirstPendingMessage(OcaMessageSessionID& messageSession, OcaBoolean& moreComing)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("GetFirstPendingMessage");
    messageSession = OcaMessageSessionID();
    if (!m_received.empty())
    {
        messageSession.sessionID = m_received.front().sessionID;
        messageSession.message = m_received.front().message;
        messageSession.sender = m_received.front().sender;
        // Ownership passes to the caller. Tracking the message lets ReturnMessage delete it and
        // lets OutstandingMessages show whether it was returned.
        m_outstanding.insert(messageSession.message);
        m_received.pop_front();
    }
    // Reflects the queue after the pop. With one message queued, it is false on the call that
    // takes that message.
    moreComing = static_cast<OcaBoolean>(!m_received.empty());
}

void FakeControlNetwork::GetNewConnections(OcaSessionList& sessions)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("GetNewConnections");
    TakeReport(m_newConnections, sessions);
}

void FakeControlNetwork::GetConnectionsLost(OcaSessionList& sessions)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("GetConnectionsLost");
    TakeReport(m_connectionsLost, sessions);
}

void FakeControlNetwork::GetSessionsWithKeepAliveReceived(OcaSessionList& sessions)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("GetSessionsWithKeepAliveReceived");
    TakeReport(m_keepAlives, sessions);
}

OcaStatus FakeControlNetwork::ConnectInternal(OcaSessionID& sessionID)
{
    // Stays invalid on every failure path, whether that is a configured connect status or no ID
    // from the handler.
    sessionID = OCA_INVALID_SESSIONID;
    OcaStatus status(OCASTATUS_OK);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Record("Connect");
        status = m_connectStatus;
    }
    if (OCASTATUS_OK != status)
    {
        return status;
    }
    // As a real network does: the ID is asked for without the network's lock.
    const OcaSessionID newSession(OcaCommandHandler::GetInstance().CreateSessionID());
    if (OCA_INVALID_SESSIONID == newSession)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    // Takes m_mutex again, so the new session is both open and waiting in the GetNewConnections
    // report.
    ReportNewConnection(newSession);
    sessionID = newSession;
    return OCASTATUS_OK;
}

OcaStatus FakeControlNetwork::Connect(OcaUint16, const OcaConnectParameters&, OcaSessionID& sessionID)
{
    // The heartbeat and connect parameters are ignored by both overloads.
    return ConnectInternal(sessionID);
}

OcaStatus FakeControlNetwork::Connect(OcaUint32, const OcaConnectParameters&, OcaSessionID& sessionID)
{
    return ConnectInternal(sessionID);
}

OcaBoolean FakeControlNetwork::Disconnect(OcaSessionID sessionID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("Disconnect");
    // Every call is recorded, even for sessions that were never open. The result is true only when
    // the session was open, so a second Disconnect of the same session returns false.
    m_disconnectCalls.push_back(sessionID);
    return static_cast<OcaBoolean>(m_openSessions.erase(sessionID) > 0);
}

const IOcaWriter& FakeControlNetwork::GetWriter() const
{
    return m_writer;
}

const IOcaReader& FakeControlNetwork::GetReader() const
{
    return m_reader;
}

OcaStatus FakeControlNetwork::SendCommand(OcaBoolean bResponseRequired, OcaSessionID sessionID, OcaUint32 handle,
                                          OcaONo targetONo, const OcaMethodID& methodID,
                                          const OcaMessageParameters& parameters)
{
    // Built on the stack before the lock is taken. Describe copies its bytes, since the command is
    // gone once this returns.
    FakeCommand command(bResponseRequired ? OcaHeader::OCA_MSG_CMD_RRQ : OcaHeader::OCA_MSG_CMD, m_parameterPool);
    command.WriteParameters(handle, targetONo, methodID, parameters);
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("SendCommand");
    // Unlike SendOcaMessage, a failing send status leaves the command unrecorded.
    if (OCASTATUS_OK == m_sendStatus)
    {
        m_sentCommands.push_back(Describe(sessionID, command));
    }
    return m_sendStatus;
}

OcaStatus FakeControlNetwork::SendNotifications(OcaNotificationDeliveryMode deliveryMode, OcaSessionID sessionID,
                                                const OcaNetworkAddress&,
                                                const std::vector<const OcaMessageNotification*>& notifications)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("SendNotifications");
    // Every call is recorded whatever the send status. The destination is ignored, and each
    // notification is described with the call's session ID.
    SentNotifications call = {deliveryMode, sessionID, std::vector<SentMessage>()};
    for (std::vector<const OcaMessageNotification*>::const_iterator iter(notifications.begin());
         iter != notifications.end(); ++iter)
    {
        call.notifications.push_back(Describe(sessionID, **iter));
    }
    m_sentNotifications.push_back(call);
    return m_sendStatus;
}

bool FakeControlNetwork::IsFastDestinationOfSession(OcaSessionID sessionID, const OcaNetworkAddress& destination)
{
    OcaString host;
    OcaUint16 port(0);
    // Decoded outside the lock. An address that is not in Ocp1 form is refused.
    if (!Ocp1NetworkAddress::GetValuesFromBase(destination, host, port))
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::map<OcaSessionID, std::string>::const_iterator peer(m_peers.find(sessionID));
    // Only the host is compared. The port plays no part, and a session with no peer set is always
    // refused.
    return (m_peers.end() != peer) && (peer->second == host.GetString());
}

OcaMessageParameters::Pool& FakeControlNetwork::GetMessageParameterPool()
{
    return m_parameterPool;
}

OcaMessageGeneral* FakeControlNetwork::RetrieveMessage(OcaHeader::OcaMessageType messageType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("RetrieveMessage");
    // operator[] inserts false for a kind never set, so such kinds are lent.
    if (m_unavailable[messageType])
    {
        return nullptr;
    }
    OcaMessageGeneral* message(MakeMessage(messageType));
    if (nullptr != message)
    {
        m_outstanding.insert(message);
    }
    return message;
}

void FakeControlNetwork::ReturnMessage(OcaMessageGeneral* message)
{
    // A null pointer returns without being recorded in Calls.
    if (nullptr == message)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("ReturnMessage");
    // Only objects this network is tracking are deleted. An unknown pointer, or a second return of
    // the same one, is recorded but left alone.
    if (m_outstanding.erase(message) > 0)
    {
        delete message;
    }
}

OcaBoolean FakeControlNetwork::HasReceivedDeviceResetRequest()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Record("HasReceivedDeviceResetRequest");
    // Read and cleared in one step, so each batch of reports yields true once.
    const bool requested(m_deviceResetRequested);
    m_deviceResetRequested = false;
    return static_cast<OcaBoolean>(requested);
}
