/*
 * Ocp1Network joins the listener, session table, message delivery, blocking calls, connector,
 * notification socket, device reset and advertisement helpers, and guards them with the network
 * mutex, taken through ScopedMutex or, where a send must release it, through Lock and
 * Ocp1ScopedLock. The life cycle runs Initialize (pools, event handler and resolved interfaces,
 * then STOPPED), Startup (sockets and registrations, then READY), Shutdown (back to STOPPED) and
 * Teardown (UNKNOWN). Each pass runs AddSelectables, then HandleSelectables, and then messages and
 * session reports are taken through GetFirstPendingMessage and the Get...Connections methods.
 * Several of those methods first read lock-free hints so that an idle pass takes no mutex.
 * Commands and reliable notifications travel over the session's TCP connection, and fast
 * notifications over UDP.
 */
#include "common/OCA/OCP.1/Ocp1Network.h"

#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Socket.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSecurityManager.h"
#include "common/OCA/OCF/OcaCommandHandler.h"
#include "common/OCA/OCP.1/Ocp1NetworkStatistics.h"
#include "common/Utilities/OcaAssert.h"

// Definitions of the registration names, taken from the macros.
const char* const Ocp1Network::INSECURE_REGISTRATION_TYPE(OCA_INSECURE_REGISTRATION_TYPE);
const char* const Ocp1Network::SECURE_REGISTRATION_TYPE(OCA_SECURE_REGISTRATION_TYPE);
const char* const Ocp1Network::LOCAL_REGISTRATION_DOMAIN(OCA_LOCAL_REGISTRATION_DOMAIN);
// Out-of-class definitions that give the in-class initialised integral constants storage.
const UINT8 Ocp1Network::SOCKETBACKLOG;
const OcaUint32 Ocp1Network::MAX_NUMBER_OF_INTERFACES;
const OcaUint16 Ocp1Network::RESET_KEY_LENGTH;
const OcaUint32 Ocp1Network::DEVICE_RESET_MESSAGE_LENGTH;
const OcaUint32 Ocp1Network::ACCEPT_PAUSE_MS;
const OcaUint32 Ocp1Network::DEFAULT_SILENT_CONNECTION_TIMEOUT_MS;
const INT32 Ocp1Network::AWAIT_SLICE_MS;

// ---------------------------------------------------------------------------
// Construction

Ocp1Network::Ocp1Network(const Ocp1DeviceServices& device, OcaONo objectNumber, OcaBoolean lockable,
                         const OcaString& role,
                         const Ocp1NetworkNodeID& idAdvertised,
                         const OcaList<Ocp1NetworkSystemInterfaceID>& systemInterfaces,
                         const std::vector<std::string>& txtRecords, const OcaString& domainName,
                         OcaUint16 insecureListenPort, OcaUint16 secureListenPort)
    : OcaNetwork(objectNumber, lockable, role, OCANETWORKLINKTYPE_ETHERNET_WIRED, idAdvertised,
                 OCANETWORKCONTROLPROTOCOL_OCP01, OCANETWORKMEDIAPROTOCOL_NONE, OcaList<OcaNetworkSystemInterfaceID>()),
      m_device(device),
      m_requestedInsecurePort(insecureListenPort),
      m_requestedSecurePort(secureListenPort),
      m_txtRecordList(txtRecords),
      m_domainName(domainName),
      m_ocp1Interfaces(systemInterfaces),
      m_initialEmptyOcp1Interfaces(0 == systemInterfaces.GetCount()),
      m_lock(*this),
      m_sessions([this]() { return m_device.commandHandler.CreateSessionID(); },
                 [this](OcaUint16 total) { NumberOfConnectionsChanged(total); }),
      m_listener(m_retiredSockets),
      m_delivery(m_sessions),
      m_blockingCalls(m_lock, *this, m_sessions, m_delivery),
      m_connector(m_lock, m_sessions, m_numberOfPendingConnections),
      m_notifications(*this, m_ocp1Reader, m_ocp1Writer, m_retiredSockets),
      m_deviceReset(m_ocp1Reader, m_retiredSockets)
{
    // A node ID with text wins. Otherwise the device name is used, and when that cannot be read,
    // m_nodeID stays default-constructed and only a warning is logged.
    const OcaString nodeID(idAdvertised.GetNodeID());
    if (!nodeID.GetString().empty())
    {
        m_nodeID = nodeID;
    }
    else
    {
        OcaString deviceName;
        const OcaStatus rc(m_device.deviceManager.GetDeviceName(deviceName));
        if (OCASTATUS_OK == rc)
        {
            m_nodeID = deviceName;
        }
        else
        {
            OCA_LOG_WARNING_PARAMS("Failed to get DeviceName (rc = %d)", static_cast<int>(rc));
        }
    }
}

Ocp1Network::~Ocp1Network()
{
    // Retired sockets are released even when Teardown never ran. The asserts then expect Shutdown
    // and Teardown to have closed every socket and destroyed the pools.
    m_retiredSockets.ReleaseAll();
    OCA_ASSERT(nullptr == m_listener.GetSocket(false));
    OCA_ASSERT(nullptr == m_listener.GetSocket(true));
    OCA_ASSERT(m_notifications.IsClosed());
    OCA_ASSERT(!m_deviceReset.IsOpen());
    OCA_ASSERT(!m_pools.Exist());
}

// ---------------------------------------------------------------------------
// Life cycle

OcaBoolean Ocp1Network::Initialize(OcaUint16 maxNrConnections, OcaUint16 maxNrMessages, OcaUint16 maxNrNotifications,
                                   OcaUint32 bufferSize)
{
    // The base is initialised first, outside the mutex. A failure there, or a status past UNKNOWN,
    // returns the base's result unchanged, so a second Initialize on an initialised network
    // creates no new pools.
    OcaBoolean result(OcaNetwork::Initialize(maxNrConnections, maxNrMessages, maxNrNotifications, bufferSize));
    ScopedMutex lock(*this);
    if (!result || (OCANETWORKSTATUS_UNKNOWN != m_status))
    {
        return result;
    }
    m_pools.Create(Ocp1MessagePools::Capacities{GetNrGeneralMessages(), maxNrConnections, maxNrMessages,
                                                maxNrNotifications, bufferSize},
                   InternalGetMessageParameterPool(), *this);
    // The session table uses the connection pool from here until TearDownUnderLock sets it back to
    // null, just before the pools are destroyed.
    m_sessions.SetPool(&m_pools.Connections());
    m_messageBufferSize = bufferSize;
    // The notification data buffer and m_messageBufferSize both take bufferSize, the limit that
    // FitsSendBuffer checks parameters against.
    m_notifications.MakeDataBuffer(bufferSize);

    IOcp1Network* pNetwork(Ocp1HostInterface::GetInstance().GetNetworkObject());
    if (nullptr == pNetwork)
    {
        result = false;
    }
    else
    {
        // A failed event handler registration skips Resolve and fails Initialize, yet the pools
        // stay. The status stays UNKNOWN, which Teardown accepts, so they are still freed there.
        result = Ocp1NetworkHelper::RegisterEventHandler(*this);
        OcaList<Ocp1NetworkSystemInterfaceID> resolved;
        if (result && Ocp1SystemInterfaces::Resolve(*pNetwork, m_ocp1Interfaces, resolved))
        {
            // Only a successful Resolve replaces the configured list, so the given interfaces are
            // kept when it fails.
            m_ocp1Interfaces = resolved;
        }
        else
        {
            result = false;
        }
    }
    if (result)
    {
        // STOPPED is the only state Startup accepts, so only a fully successful Initialize makes
        // the network startable.
        m_status = OCANETWORKSTATUS_STOPPED;
    }
    return result;
}

bool Ocp1Network::SetUpSockets()
{
    const OcaSecurityManager& securityManager(m_device.securityManager);
    bool success(true);
    // The insecure socket opens only while secure control data is not required, and the secure one
    // only while it is allowed. A slot that already holds a socket is not opened again.
    if (!securityManager.IsSecureControlData() && (nullptr == m_listener.GetSocket(false)))
    {
        success = m_listener.Open(false, m_requestedInsecurePort, SOCKETBACKLOG,
                                  "Unable to retrieve TCP listen socket for insecure connections");
    }
    // A failed insecure open skips the secure one, and either failure skips the notification send
    // socket, through the && at the return.
    if (success && securityManager.AllowSecureControlData() && (nullptr == m_listener.GetSocket(true)))
    {
        success = m_listener.Open(true, m_requestedSecurePort, SOCKETBACKLOG,
                                  "Unable to retrieve TCP listen socket for secure connections");
    }
    return success && m_notifications.OpenSendSocket();
}

OcaStatus Ocp1Network::Startup()
{
    ScopedMutex lock(*this);
    // Only a STOPPED network starts. READY, STARTING_UP and UNKNOWN are all refused without a
    // change.
    if (OCANETWORKSTATUS_STOPPED != m_status)
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    m_status = OCANETWORKSTATUS_STARTING_UP;
    // A network that could not set up its sockets did not start: say so.
    OcaStatus result(OCASTATUS_PROCESSING_FAILED);
    if (SetUpSockets())
    {
        // Insecure services register first, then secure ones. If either fails, all registrations
        // are removed and the network goes back to STOPPED, while the listen sockets opened by
        // SetUpSockets stay open.
        result = RegisterRegistrationServices(false);
        if (OCASTATUS_OK == result)
        {
            result = RegisterRegistrationServices(true);
        }
        if (OCASTATUS_OK != result)
        {
            UnregisterFromAllRegistrationServices(false);
        }
    }
    m_status = (OCASTATUS_OK == result) ? OCANETWORKSTATUS_READY : OCANETWORKSTATUS_STOPPED;
    // Only a successful start clears m_shutDown. A failed start keeps it as it was, so after a
    // Shutdown, IsShutDown stays true until a Startup succeeds.
    m_shutDown = m_shutDown && (OCASTATUS_OK != result);
    return result;
}

OcaStatus Ocp1Network::Shutdown()
{
    ScopedMutex lock(*this);
    // Only a READY network shuts down. Any other state returns PROCESSING_FAILED and leaves
    // everything open.
    if (OCANETWORKSTATUS_READY != m_status)
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    // Advertising ends before any socket closes. The sessions end last, after both listeners are
    // closed, so no new connection can enter the table meanwhile.
    UnregisterFromAllRegistrationServices(false);
    m_deviceReset.Close();
    m_notifications.ShutdownReceiveSocket();
    m_notifications.CloseSendSocket();
    m_listener.Close(false);
    m_listener.Close(true);
    m_sessions.ShutdownAll();
    m_status = OCANETWORKSTATUS_STOPPED;
    m_shutDown = true;
    return OCASTATUS_OK;
}

void Ocp1Network::Teardown()
{
    // Callers still reading their responses must give their connections
    // back before the pools go; a network in a state that refuses the
    // teardown below keeps them.
    m_blockingCalls.EndAll([this]() {
        // The same two states as the check below, so EndAll and the teardown agree on whether the
        // network is torn down.
        return (OCANETWORKSTATUS_STOPPED == m_status) || (OCANETWORKSTATUS_UNKNOWN == m_status);
    });
    {
        ScopedMutex lock(*this);
        // The connector counts pending connects in this shared counter, and none may be in
        // progress when the network is torn down.
        OCA_ASSERT(static_cast< ::OcaUint32>(0) == m_numberOfPendingConnections);
        // A READY or STARTING_UP network logs and returns with everything kept, and the base
        // Teardown is skipped as well.
        if ((OCANETWORKSTATUS_STOPPED != m_status) && (OCANETWORKSTATUS_UNKNOWN != m_status))
        {
            OCA_LOG_WARNING_PARAMS("Invalid network state %d, expected state %d", static_cast<int>(m_status),
                                   static_cast<int>(OCANETWORKSTATUS_STOPPED));
            return;
        }
        TearDownUnderLock();
    }
    // The base teardown runs only after the network mutex has been released.
    OcaNetwork::Teardown();
}

void Ocp1Network::TearDownUnderLock()
{
    Ocp1NetworkHelper::UnregisterEventHandler(*this);
    // A reset key can reach a network that never started.
    m_deviceReset.Close();
    if (m_pools.Exist())
    {
        // Dropping needs the connections' pool. The second false, unlike the true in
        // CarryOutControlSecurity, does not report these sessions as lost.
        m_sessions.Drop(false, false);
        m_sessions.Drop(true, false);
    }
    // Tables and queues are emptied, and the session table is detached from the connection pool,
    // before the pools are destroyed, so nothing still refers to a pooled object.
    m_sessions.Clear();
    m_delivery.Clear();
    m_notifications.ReturnQueued();
    m_sessions.SetPool(nullptr);
    m_pools.Destroy();
    m_notifications.FreeDataBuffer();
    m_ocp1Interfaces.Clear();
    // Released last, after every close above. UNKNOWN then lets Initialize build the network
    // again.
    m_retiredSockets.ReleaseAll();
    m_status = OCANETWORKSTATUS_UNKNOWN;
}

OcaStatus Ocp1Network::GetStatus(OcaNetworkStatus& status) const
{
    ScopedMutex lock(*this);
    status = m_status;
    return OCASTATUS_OK;
}

OcaUint32 Ocp1Network::GetNumberOfPendingConnections() const
{
    ScopedMutex lock(*this);
    return m_numberOfPendingConnections;
}

// Does nothing here. The session table calls it with the new total, and CarryOutControlSecurity
// calls it after dropping sessions.
void Ocp1Network::NumberOfConnectionsChanged(OcaUint16)
{
}

// ---------------------------------------------------------------------------
// The pass

void Ocp1Network::AddSelectables(OcfSelectableSet& readSet, OcfSelectableSet&, OcfSelectableSet&)
{
    ScopedMutex lock(*this);
    // The sets of the last pass are cleared by now.
    m_retiredSockets.ReleaseAll();
    // Every helper shares m_readSetWarning, so a read set that is full produces one rate-limited
    // warning stream across all of them.
    m_listener.AddTo(readSet, m_readSetWarning);
    m_notifications.AddTo(readSet, m_readSetWarning);
    m_deviceReset.AddTo(readSet, m_readSetWarning);
    m_sessions.AddTo(readSet, m_readSetWarning);
}

void Ocp1Network::HandleSelectables(const OcfSelectableSet& readSet, const OcfSelectableSet&, const OcfSelectableSet&)
{
    ScopedMutex lock(*this);
    // The one reading of the clock of this pass.
    const OcaUint32 now(IOcfTimer::GetTimerTickCount());
    // Answers of a delivery that was not taken to its end.
    m_delivery.UncorkAll();
    // The request recorded by EnableControlSecurity is carried out here, inside the pass under the
    // mutex, and cleared whether it succeeded or not.
    if (m_enableControlSecurityRequested)
    {
        if (!CarryOutControlSecurity())
        {
            OCA_LOG_WARNING_PARAMS("%s", "Unable to enable control security");
        }
        m_enableControlSecurityRequested = false;
    }
    // Accepting needs the connection pool, which does not exist before Initialize or after
    // Teardown.
    if (m_pools.Exist())
    {
        m_listener.Accept(readSet, now, m_pools.Connections(), m_sessions);
    }
    // The callback runs under the mutex already held and answers whether a UDP sender is the peer
    // of one of the outgoing sessions.
    m_notifications.Receive(readSet, m_maximumReceivedUdpEventMessagesProcessed,
                            [this](const std::string& host) { return m_sessions.IsPeerOfOutgoingSession(host); });
    m_deviceReset.Receive(readSet);
    // The sessions run last, with the same now that the listener used for its pause.
    m_sessions.Run(readSet, now);
}

// Lock adapts the network mutex to lock and unlock, so Ocp1ScopedLock can release it while corked
// answers are sent.
void Ocp1Network::Lock::lock() const
{
    m_network.TakeMutex();
}

void Ocp1Network::Lock::unlock() const
{
    m_network.ReleaseMutex();
}

OcaBoolean Ocp1Network::HasPendingMessage()
{
    // Most passes have nothing of the kind: they take no lock to learn it.
    if (!m_notifications.MayHaveQueued() && !m_sessions.MayHavePendingMessage())
    {
        return false;
    }
    ScopedMutex lock(*this);
    // The hints can be stale, so the answer is worked out again under the mutex.
    return m_notifications.HasQueued() || m_sessions.HasPendingMessage();
}

void Ocp1Network::GetFirstPendingMessage(OcaMessageSessionID& messageSession, OcaBoolean& moreComing)
{
    // The outputs are reset first, so the early return hands back no message and moreComing false.
    messageSession.sessionID = OCA_INVALID_SESSIONID;
    messageSession.message = nullptr;
    messageSession.sender.clear();
    moreComing = true;
    // All three hints false means no session messages, no corked answers left to send and no
    // queued notification, so there is nothing to do and no mutex is taken.
    if (!m_sessions.MayHaveMessages() && !m_delivery.MayHaveCorked() && !m_notifications.MayHaveQueued())
    {
        moreComing = false;
        return;
    }
    // Ocp1ScopedLock is used rather than ScopedMutex because Next unlocks and relocks it around
    // the sending of corked answers.
    Ocp1ScopedLock lock(m_lock);
    m_delivery.Next(messageSession, moreComing, lock, m_notifications);
}

void Ocp1Network::GetNewConnections(OcaSessionList& sessions)
{
    // Each report follows the same path: a lock-free hint first, then the take under the mutex.
    TakeReport(sessions, &Ocp1SessionTable::MayHaveNew, &Ocp1SessionTable::TakeNew);
}

void Ocp1Network::GetConnectionsLost(OcaSessionList& sessions)
{
    TakeReport(sessions, &Ocp1SessionTable::MayHaveLost, &Ocp1SessionTable::TakeLost);
}

void Ocp1Network::GetSessionsWithKeepAliveReceived(OcaSessionList& sessions)
{
    TakeReport(sessions, &Ocp1SessionTable::MayHaveKeptAlive, &Ocp1SessionTable::TakeKeptAlive);
}

void Ocp1Network::TakeReport(OcaSessionList& sessions, bool (Ocp1SessionTable::*mayHave)() const,
                             void (Ocp1SessionTable::*take)(OcaSessionList&))
{
    // A pass with nothing to report takes no lock for it.
    if (!(m_sessions.*mayHave)())
    {
        // The list is cleared, so the caller gets an empty report rather than the contents it
        // passed in.
        sessions.clear();
        return;
    }
    ScopedMutex lock(*this);
    (m_sessions.*take)(sessions);
}

OcaBoolean Ocp1Network::HasReceivedDeviceResetRequest()
{
    return m_deviceReset.TakeRequest();
}

// ---------------------------------------------------------------------------
// Message objects. The connections call these while the pass holds the
// mutex, so they rely on the pools' own locks only.

OcaMessageGeneral* Ocp1Network::RetrieveMessage(OcaHeader::OcaMessageType messageType)
{
    return m_pools.Retrieve(messageType);
}

void Ocp1Network::ReturnMessage(OcaMessageGeneral* message)
{
    m_pools.Return(message);
}

const IOcaWriter& Ocp1Network::GetWriter() const
{
    return m_ocp1Writer;
}

const IOcaReader& Ocp1Network::GetReader() const
{
    return m_ocp1Reader;
}

// ---------------------------------------------------------------------------
// Sessions and sending

OcaStatus Ocp1Network::Connect(OcaUint16 timeout, const OcaConnectParameters& connectParameters,
                               OcaSessionID& sessionID)
{
    // The 16-bit overload passes heartBeatInSeconds true and the 32-bit overload false. Both
    // timeouts reach the connector as OcaUint32.
    return InternalConnect(timeout, connectParameters, true, sessionID);
}

OcaStatus Ocp1Network::Connect(OcaUint32 timeout, const OcaConnectParameters& connectParameters,
                               OcaSessionID& sessionID)
{
    return InternalConnect(timeout, connectParameters, false, sessionID);
}

OcaStatus Ocp1Network::InternalConnect(OcaUint32 timeout, const OcaConnectParameters& connectParameters,
                                       bool heartBeatInSeconds, OcaSessionID& sessionID)
{
    // Connections() dereferences the connection pool, so Connect needs an initialised network.
    return m_connector.Connect(m_pools.Connections(), timeout, heartBeatInSeconds, connectParameters, sessionID);
}

OcaBoolean Ocp1Network::Disconnect(OcaSessionID sessionID)
{
    ScopedMutex lock(*this);
    return m_sessions.Disconnect(sessionID);
}

OcaStatus Ocp1Network::SendCommand(OcaBoolean bResponseRequired, OcaSessionID sessionID, OcaUint32 handle,
                                   OcaONo targetONo, const OcaMethodID& methodID, const OcaMessageParameters& parmsIn)
{
    return SendCommand(bResponseRequired, sessionID, handle, targetONo, methodID, OcaParameterSource(parmsIn));
}

OcaStatus Ocp1Network::SendCommand(OcaBoolean bResponseRequired, OcaSessionID sessionID, OcaUint32 handle,
                                   OcaONo targetONo, const OcaMethodID& methodID, const OcaParameterSource& parmsIn)
{
    // Oversized parameters are refused before any message object is taken from the pool.
    if (!FitsSendBuffer(parmsIn))
    {
        return OCASTATUS_BUFFER_OVERFLOW;
    }
    // bResponseRequired picks CMD_RRQ or CMD, and both come from the command pool.
    OcaMessageGeneral* message(RetrieveMessage(bResponseRequired ? OcaHeader::OCA_MSG_CMD_RRQ : OcaHeader::OCA_MSG_CMD));
    if (nullptr == message)
    {
        OCA_LOG_WARNING_PARAMS("%s", "No message could be retrieved from the command pool, no command is sent");
        return OCASTATUS_DEVICE_ERROR;
    }
    // The caller's parameters are written straight into the send buffer,
    // with no copy in between.
    OcaMessageCommand* command(static_cast<OcaMessageCommand*>(message));
    command->CarryParameters(handle, targetONo, methodID, parmsIn);
    const OcaStatus status(SendOcaMessage(sessionID, *command));
    // The parameters are dropped before the command goes back, so the pooled object keeps no
    // reference to the caller's source.
    command->DropCarriedParameters();
    ReturnMessage(message);
    return status;
}

// For example, with a 4096-byte buffer, 4096 bytes of parameters pass, and 4097 make SendCommand
// return OCASTATUS_BUFFER_OVERFLOW.
bool Ocp1Network::FitsSendBuffer(const OcaParameterSource& parameters) const
{
    // A PDU never holds more than the buffer, so a larger size can be
    // refused before it is summed into a PDU's 32-bit size.
    return parameters.GetParameterSize() <= m_messageBufferSize;
}

OcaStatus Ocp1Network::SendOcaMessage(OcaSessionID sessionID, const OcaMessageGeneral& message)
{
    ScopedMutex lock(*this);
    // An unknown or ended session gives DEVICE_ERROR, and nothing is sent.
    Ocp1SocketConnection* connection(m_sessions.Find(sessionID));
    if (nullptr == connection)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    const OcaStatus status(connection->SendOcaMessage(&message, m_ocp1Writer, 0, nullptr));
    // FinishSend follows every send, a failed one too, while the mutex is still held.
    m_delivery.FinishSend(sessionID, *connection);
    return status;
}

OcaStatus Ocp1Network::SendOcaMessages(OcaSessionID sessionID, OcaHeader::OcaMessageType messageType,
                                       const std::vector<const OcaMessageGeneral*>& messages)
{
    ScopedMutex lock(*this);
    Ocp1SocketConnection* connection(m_sessions.Find(sessionID));
    if (nullptr == connection)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    const OcaStatus status(connection->SendOcaMessages(messageType, messages, m_ocp1Writer, 0, nullptr));
    m_delivery.FinishSend(sessionID, *connection);
    return status;
}

// ---------------------------------------------------------------------------
// Blocking callers that read their own response

OcaStatus Ocp1Network::SendCommandForResponse(OcaSessionID sessionID, OcaUint32 handle, OcaONo targetONo,
                                              const OcaMethodID& methodID, const OcaParameterSource& parameters,
                                              bool& reserved)
{
    if (!FitsSendBuffer(parameters))
    {
        // reserved is set false on this early refusal, so the caller never takes a connection as
        // reserved.
        reserved = false;
        return OCASTATUS_BUFFER_OVERFLOW;
    }
    return m_blockingCalls.SendCommandForResponse(sessionID, handle, targetONo, methodID, parameters, reserved);
}

IOcaDirectResponseNetwork::AwaitOutcome Ocp1Network::AwaitResponse(OcaSessionID sessionID, OcaUint32 handle,
                                                                   INT32 timeoutMs, const std::atomic<bool>& wake,
                                                                   OcaMessageResponse*& response)
{
    // No mutex is taken here. m_blockingCalls was constructed with m_lock and manages it itself.
    return m_blockingCalls.AwaitResponse(sessionID, handle, timeoutMs, wake, response);
}

bool Ocp1Network::IsShutDown() const
{
    ScopedMutex lock(*this);
    return m_shutDown;
}

// ---------------------------------------------------------------------------
// UDP notification socket

OcaBoolean Ocp1Network::OpenUdpNotificationSocket(OcaUint16 port)
{
    ScopedMutex lock(*this);
    return m_notifications.OpenReceiveSocket(port, m_messageBufferSize);
}

OcaBoolean Ocp1Network::CloseUdpNotificationSocket()
{
    ScopedMutex lock(*this);
    return m_notifications.CloseReceiveSocket();
}

OcaUint16 Ocp1Network::GetUdpNotificationSocketPort() const
{
    ScopedMutex lock(*this);
    return m_notifications.GetReceivePort();
}

OcaUint16 Ocp1Network::GetInsecureListenSocketPort() const
{
    ScopedMutex lock(*this);
    IOcp1Socket* socket(m_listener.GetSocket(false));
    // Returns 0 without an insecure listen socket. Otherwise the port is asked of the live socket
    // rather than of the port recorded at Open.
    return (nullptr == socket) ? 0 : socket->GetPort();
}

OcaStatus Ocp1Network::SendNotifications(OcaNotificationDeliveryMode deliveryMode, OcaSessionID sessionID,
                                         const OcaNetworkAddress& networkAddress,
                                         const std::vector<const OcaMessageNotification*>& messages)
{
    // Reliable notifications go as NTF messages over the session's TCP connection, after the
    // vector is copied to the base pointer type.
    if (OCANOTIFICATIONDELIVERYMODE_RELIABLE == deliveryMode)
    {
        const std::vector<const OcaMessageGeneral*> general(messages.begin(), messages.end());
        return SendOcaMessages(sessionID, OcaHeader::OCA_MSG_NTF, general);
    }
    // Any mode other than reliable or fast is a parameter error.
    if (OCANOTIFICATIONDELIVERYMODE_FAST != deliveryMode)
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    ScopedMutex lock(*this);
    // Fast sending takes its headers from the header pool, so without pools no notification can be
    // sent.
    if (!m_pools.Exist())
    {
        OCA_LOG_WARNING_PARAMS("%s", "Unable to deliver fast notification");
        return OCASTATUS_PARAMETER_ERROR;
    }
    return m_notifications.Send(networkAddress, messages, m_pools.Headers());
}

// ---------------------------------------------------------------------------
// Device reset

OcaStatus Ocp1Network::SetResetKey(const OcaBlobFixedLen<16>& key, const OcaNetworkAddress& address,
                                   OcaSessionID sessionID)
{
    ScopedMutex lock(*this);
    // The session's peer is looked up under the same mutex and passed along with the key.
    return m_deviceReset.SetKey(key, address, m_sessions.PeerOf(sessionID), sessionID);
}

void Ocp1Network::CloseDeviceResetSocket()
{
    // Unlike the other device reset calls here, this one takes no network mutex.
    m_deviceReset.Close();
}

// ---------------------------------------------------------------------------
// Control security

OcaBoolean Ocp1Network::EnableControlSecurity()
{
    ScopedMutex lock(*this);
    // Only records the request. HandleSelectables carries it out in the next pass, so true means
    // only that the request was recorded.
    m_enableControlSecurityRequested = true;
    return true;
}

bool Ocp1Network::CarryOutControlSecurity()
{
    // Needs an open insecure listener and a secure advertisement. Otherwise nothing changes, and
    // the pass logs a warning.
    if ((nullptr == m_listener.GetSocket(false)) || !m_advertisement.HasSecure())
    {
        return false;
    }
    // With true, only the insecure registrations go, and the secure side stays advertised.
    UnregisterFromAllRegistrationServices(true);
    m_listener.Close(false);
    const bool hadConnections(!m_sessions.IsEmpty(false));
    // The dropped sessions are lost for the command handler too.
    m_sessions.Drop(false, true);
    if (hadConnections)
    {
        // Reported only when insecure sessions were dropped, with the total that is left.
        NumberOfConnectionsChanged(m_sessions.Total());
    }
    return true;
}

OcaBoolean Ocp1Network::DisableControlSecurity()
{
    ScopedMutex lock(*this);
    bool success(false);
    // The insecure side reopens only when it is fully gone, with no listen socket and no insecure
    // advertisement. In any other state, or after a failed open or registration, the insecure
    // registrations and listener are removed and false is returned.
    if ((nullptr == m_listener.GetSocket(false)) && !m_advertisement.HasInsecure())
    {
        success = m_listener.Open(false, m_requestedInsecurePort, SOCKETBACKLOG,
                                  "Unable to retrieve TCP listen socket for insecure connections") &&
                  (OCASTATUS_OK == RegisterRegistrationServices(false));
    }
    if (!success)
    {
        UnregisterFromAllRegistrationServices(true);
        m_listener.Close(false);
    }
    return success;
}

// ---------------------------------------------------------------------------
// Advertising

OcaStatus Ocp1Network::FillTxtRecords(std::vector<std::string>& txtRecords)
{
    return Ocp1Advertisement::FillTxtRecords(m_device.deviceManager, m_txtRecordList, txtRecords);
}

OcaStatus Ocp1Network::RegisterRegistrationServices(bool bSecure)
{
    const OcaSecurityManager& securityManager(m_device.securityManager);
    // Registering a side that the security settings rule out counts as success and registers
    // nothing.
    if ((bSecure && !securityManager.AllowSecureControlData()) || (!bSecure && securityManager.IsSecureControlData()))
    {
        OCA_LOG_TRACE_PARAMS("Trying to register incorrect services (bSecure = %s)", bSecure ? "true" : "false");
        return OCASTATUS_OK;
    }
    // Without configured interfaces one registration on all of them, in the
    // domain given or "local"; else one per interface, in its own domain
    // unless one is given.
    const std::string& domain(m_domainName.GetString());
    // The port comes from GetActualPort, so a requested 0 advertises the port the system chose.
    // With no domain and no configured interfaces the domain is LOCAL_REGISTRATION_DOMAIN. With
    // interfaces configured, an empty domain is passed on empty.
    Ocp1Advertisement::Registration registration{
        bSecure, bSecure ? SECURE_REGISTRATION_TYPE : INSECURE_REGISTRATION_TYPE, m_nodeID.GetString(),
        m_listener.GetActualPort(bSecure), std::vector<std::string>(),
        (domain.empty() && m_initialEmptyOcp1Interfaces) ? std::string(LOCAL_REGISTRATION_DOMAIN) : domain};
    // A failure to fill the TXT records aborts before any registration is made.
    const OcaStatus result(FillTxtRecords(registration.txtRecords));
    if (OCASTATUS_OK != result)
    {
        return result;
    }
    // m_initialEmptyOcp1Interfaces reflects the list given to the constructor, not the one
    // resolved at Initialize.
    return m_initialEmptyOcp1Interfaces ? m_advertisement.RegisterOnAll(registration)
                                        : m_advertisement.RegisterPerInterface(registration, m_ocp1Interfaces);
}

void Ocp1Network::UnregisterFromRegistrationService(IOcp1Service* service)
{
    Ocp1Advertisement::Unregister(service);
}

void Ocp1Network::UnregisterFromAllRegistrationServices(bool bInsecureOnly)
{
    m_advertisement.UnregisterAll(bInsecureOnly);
}

OcaStatus Ocp1Network::Reregister(const char* secureFailure, const char* insecureFailure)
{
    // Secure services register first here, unlike in Startup. A secure failure skips the insecure
    // registration, so nothing is left registered.
    UnregisterFromAllRegistrationServices(false);
    OcaStatus rc(RegisterRegistrationServices(true));
    if (OCASTATUS_OK != rc)
    {
        if (nullptr != secureFailure)
        {
            OCA_LOG_ERROR_PARAMS("%s", secureFailure);
        }
        return rc;
    }
    rc = RegisterRegistrationServices(false);
    // A null failure text means the failure is returned without being logged.
    if ((OCASTATUS_OK != rc) && (nullptr != insecureFailure))
    {
        OCA_LOG_ERROR_PARAMS("%s", insecureFailure);
    }
    return rc;
}

// ---------------------------------------------------------------------------
// Platform values

OcaStatus Ocp1Network::GetIDAdvertisedValue(OcaNetworkNodeID& nodeID) const
{
    nodeID = Ocp1NetworkNodeID(m_nodeID);
    return OCASTATUS_OK;
}

OcaStatus Ocp1Network::SetIDAdvertisedValue(const OcaNetworkNodeID& nodeID)
{
    OcaString text;
    // A node ID that cannot be read returns PARAMETER_ERROR and leaves the name unchanged.
    if (!Ocp1NetworkNodeID::GetValuesFromBase(nodeID, text))
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    m_nodeID = text;
    IOcp1Network* pNetwork(Ocp1HostInterface::GetInstance().GetNetworkObject());
    // A stopped network advertises nothing: it registers again at Startup.
    if ((OCANETWORKSTATUS_READY == m_status) && ((nullptr == pNetwork) || pNetwork->ReregisterOnNameChanged()))
    {
        // Also covers a protocol version that cannot be read for the records.
        const OcaStatus rc(Reregister(nullptr, nullptr));
        if (OCASTATUS_OK != rc)
        {
            OCA_LOG_ERROR_PARAMS("Failed to register the services again after the advertised name changed "
                                 "(rc = %d); the network is not advertised",
                                 static_cast<int>(rc));
            // Reregister may have registered the secure side before the insecure side failed, so
            // everything is removed and no partial set stays advertised.
            UnregisterFromAllRegistrationServices(false);
        }
    }
    return OCASTATUS_OK;
}

OcaStatus Ocp1Network::GetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID>& interfaces) const
{
    // The stored list is converted to the base list type for the caller.
    interfaces = OcaList<OcaNetworkSystemInterfaceID>(m_ocp1Interfaces);
    return OCASTATUS_OK;
}

OcaStatus Ocp1Network::SetSystemInterfacesValue(const OcaList<OcaNetworkSystemInterfaceID>& interfaces)
{
    IOcp1Network* pNetwork(Ocp1HostInterface::GetInstance().GetNetworkObject());
    if (nullptr == pNetwork)
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    // Only the platform is configured here, and m_ocp1Interfaces is not changed by this call.
    return Ocp1SystemInterfaces::Configure(*pNetwork, interfaces);
}

void Ocp1Network::OnInterfaceStatusChanged(UINT32 interfaceIndex, IPParametersType ipParametersType,
                                           const std::string& ipAddress, UINT8 subnetMaskLength,
                                           const std::string& defaultGateway, const std::string& dnsServer,
                                           const std::string& domainName, UINT64 networkSpeed, bool isInterfaceUp)
{
    ScopedMutex lock(*this);
    bool domainChanged(false);
    // A false from ApplyStatus means there is nothing to announce, and the mutex is released on
    // return.
    if (!Ocp1SystemInterfaces::ApplyStatus(m_ocp1Interfaces, interfaceIndex, ipParametersType, ipAddress,
                                           subnetMaskLength, defaultGateway, dnsServer, domainName, networkSpeed,
                                           isInterfaceUp, domainChanged))
    {
        return;
    }
    // The list is copied under the mutex and announced with the mutex released, from the copy, so
    // the announcement does not read the live list.
    const OcaList<OcaNetworkSystemInterfaceID> announced(m_ocp1Interfaces);
    lock.Release();
    SystemInterfaceIDsChanged(announced);
    lock.Take();
    // m_status is read again after the mutex is retaken, since it can change while the mutex is
    // released.
    if (domainChanged && (OCANETWORKSTATUS_READY == m_status))
    {
        static_cast<void>(
            Reregister("Failed to perform new secure service registration on changed network information.",
                       "Failed to perform new insecure service registration on changed network information."));
    }
}

// Parameter changes are ignored, and only status changes update the interfaces.
void Ocp1Network::OnInterfaceParametersChanged(UINT32, const std::string&, UINT8, const std::string&,
                                               const std::vector<std::string>&, const std::string&, bool, UINT64,
                                               IPParametersType, IPNetworkLinkType, const std::string&, UINT16)
{
}

OcaStatus Ocp1Network::GetStatistics(OcaNetworkStatistics& statistics) const
{
    IOcp1Network* pNetwork(Ocp1HostInterface::GetInstance().GetNetworkObject());
    if (nullptr == pNetwork)
    {
        // Without a platform network object statistics are NOT_IMPLEMENTED, while ResetStatistics
        // returns PROCESSING_FAILED for the same case.
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    ScopedMutex lock(*this);
    return Ocp1NetworkStatistics::Get(*pNetwork, m_ocp1Interfaces, statistics);
}

OcaStatus Ocp1Network::ResetStatistics()
{
    IOcp1Network* pNetwork(Ocp1HostInterface::GetInstance().GetNetworkObject());
    if (nullptr == pNetwork)
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    OcaStatus result(OCASTATUS_PROCESSING_FAILED);
    {
        ScopedMutex lock(*this);
        result = Ocp1NetworkStatistics::Reset(*pNetwork, m_ocp1Interfaces);
    }
    if (OCASTATUS_OK == result)
    {
        // The change is announced after the mutex is released, with zero statistics.
        StatisticsChanged(OcaNetworkStatistics(0, 0));
    }
    return result;
}

// ---------------------------------------------------------------------------
// Peers

bool Ocp1Network::IsSessionPeer(OcaSessionID sessionID, const std::string& host)
{
    ScopedMutex lock(*this);
    return m_sessions.IsSessionPeer(sessionID, host);
}

Ocp1SessionTable::Counters Ocp1Network::GetPassCounters() const
{
    ScopedMutex lock(*this);
    return m_sessions.GetCounters();
}

bool Ocp1Network::IsFastDestinationOfSession(OcaSessionID sessionID, const OcaNetworkAddress& destination)
{
    OcaString host;
    OcaUint16 port(0);
    // The port is parsed but not used, and only the host is compared with the session's peer.
    return Ocp1NetworkAddress::GetValuesFromBase(destination, host, port) &&
           IsSessionPeer(sessionID, host.GetString());
}

// ---------------------------------------------------------------------------
// IP parameters types

Ocp1IPParametersType Ocp1Network::ConvertIPParametersType(IPParametersType type)
{
    // Both directions of the conversion are handled by Ocp1SystemInterfaces.
    return Ocp1SystemInterfaces::Convert(type);
}

IPParametersType Ocp1Network::ConvertIPParametersType(Ocp1IPParametersType type)
{
    return Ocp1SystemInterfaces::Convert(type);
}
