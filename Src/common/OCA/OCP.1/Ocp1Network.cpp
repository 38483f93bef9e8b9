#include "common/OCA/OCP.1/Ocp1Network.h"

#include <algorithm>
#include <thread>
#include <cstddef>
#include <cstdio>
#include <limits>

#include "common/HostInterface/OCA/OCF/IOcfThread.h"
#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Socket.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSecurityManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCF/OcaCommandHandler.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1PduFramer.h"
#include "common/Utilities/ObjectPool.h"
#include "common/Utilities/OcaAssert.h"

const char* const Ocp1Network::INSECURE_REGISTRATION_TYPE(OCA_INSECURE_REGISTRATION_TYPE);
const char* const Ocp1Network::SECURE_REGISTRATION_TYPE(OCA_SECURE_REGISTRATION_TYPE);
const char* const Ocp1Network::LOCAL_REGISTRATION_DOMAIN(OCA_LOCAL_REGISTRATION_DOMAIN);
const UINT8 Ocp1Network::SOCKETBACKLOG;
const OcaUint32 Ocp1Network::MAX_NUMBER_OF_INTERFACES;
const OcaUint16 Ocp1Network::RESET_KEY_LENGTH;
const OcaUint32 Ocp1Network::DEVICE_RESET_MESSAGE_LENGTH;

namespace
{
// Receive queue asked for the UDP notification socket (the system may cap
// it): several thousand notification datagrams.
const INT32 UDP_NOTIFICATION_RECEIVE_QUEUE_BYTES = 4 * 1024 * 1024;

template <class T>
bool ContainsSession(const std::vector<T>& list, T value)
{
    return list.end() != std::find(list.begin(), list.end(), value);
}

void RemoveSession(OcaSessionList& list, OcaSessionID sessionID)
{
    list.erase(std::remove(list.begin(), list.end(), sessionID), list.end());
}

INT32 ToSocketLength(OcaUint32 length)
{
    return static_cast<INT32>(std::min<OcaUint32>(length, static_cast<OcaUint32>(std::numeric_limits<INT32>::max())));
}

// A warning that may repeat on every pass: the first one as it is, then at
// most one per interval with the number held back before it.
void LimitedWarning(LogRateLimiter& limiter, const std::string& text)
{
    UINT32 suppressed(0);
    if (limiter.Admit(IOcfTimer::GetTimerTickCount(), suppressed))
    {
        OCA_LOG_WARNING_ADMITTED(suppressed, "%s", text.c_str());
    }
}

// The wait of one thread's blocking callers: one set per thread keeps the
// socket registered from one command to the next. A command that has just
// gone out leaves its session and connection here.
struct ResponseWait
{
    OcfSelectableSet set;
    OcaSessionID preparedFor = OCA_INVALID_SESSIONID;
    Ocp1SocketConnection* connection = nullptr;
    // How soon the connection's supervision is due, as it was when the
    // command went out.
    OcaUint32 dueMs = 0;
};

ResponseWait& ThisThreadsResponseWait()
{
    static thread_local ResponseWait wait;
    return wait;
}

// Milliseconds left of a wait of timeout ms (negative: no bound) that began
// at the tick count start; 0 once it has passed.
INT32 RemainingMs(OcaUint32 start, INT32 timeout)
{
    if (timeout <= 0)
    {
        return (timeout < 0) ? -1 : 0;
    }
    const OcaUint32 elapsed(IOcfTimer::GetTimerTickCount() - start);
    return (elapsed >= static_cast<OcaUint32>(timeout)) ? 0
                                                        : static_cast<INT32>(static_cast<OcaUint32>(timeout) - elapsed);
}

void AddToReadSet(OcfSelectableSet& readSet, IOcp1Socket* socket, const char* failure, LogRateLimiter& limiter)
{
    if ((nullptr != socket) && !readSet.Add(*socket))
    {
        LimitedWarning(limiter, failure);
    }
}
} // namespace

// ---------------------------------------------------------------------------
// Construction

Ocp1Network::Ocp1Network(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role,
                         const Ocp1NetworkNodeID& idAdvertised,
                         const OcaList<Ocp1NetworkSystemInterfaceID>& systemInterfaces,
                         const std::vector<std::string>& txtRecords, const OcaString& domainName,
                         OcaUint16 insecureListenPort, OcaUint16 secureListenPort)
    : OcaNetwork(objectNumber, lockable, role, OCANETWORKLINKTYPE_ETHERNET_WIRED, idAdvertised,
                 OCANETWORKCONTROLPROTOCOL_OCP01, OCANETWORKMEDIAPROTOCOL_NONE, OcaList<OcaNetworkSystemInterfaceID>()),
      m_messageBufferSize(0),
      m_ocp1Writer(),
      m_ocp1Reader(),
      m_pTcpListenSocket(nullptr),
      m_pSecureTcpListenSocket(nullptr),
      m_pUdpNotificationReceiveSocket(nullptr),
      m_pUdpNotificationReceiveBuffer(nullptr),
      m_ocaSocketList(),
      m_ocaSecureSocketList(),
      m_receivedNotificationMessages(),
      m_newConnections(),
      m_lostConnections(),
      m_messageAvailableConnections(),
      m_notifiedLostConnections(),
      m_sessionsWithReceivedKeepAlive(),
      m_status(OCANETWORKSTATUS_UNKNOWN),
      m_insecureRegistrationServiceList(),
      m_secureRegistrationServiceList(),
      m_requestedInsecurePort(insecureListenPort),
      m_actualInsecurePort(0),
      m_requestedSecurePort(secureListenPort),
      m_actualSecurePort(0),
      m_maximumReceivedUdpEventMessagesProcessed(1),
      m_txtRecordList(txtRecords),
      m_pDataBuffer(nullptr),
      m_pUdpNotificationSendSocket(nullptr),
      m_pUdpDeviceResetReceiveSocket(nullptr),
      m_deviceResetListenAddress(OcaString(), 0),
      m_deviceResetKey(),
      m_deviceResetPeer(),
      m_hasReceivedDeviceResetRequest(false),
      m_messageHeaderPool(nullptr),
      m_messageCommandPool(nullptr),
      m_messageKeepAlivePool(nullptr),
      m_messageNotificationPool(nullptr),
      m_messageResponsePool(nullptr),
      m_socketConnectionPool(nullptr),
      m_nodeID(),
      m_domainName(domainName),
      m_ocp1Interfaces(systemInterfaces),
      m_initialEmptyOcp1Interfaces(0 == systemInterfaces.GetCount()),
      m_enableControlSecurityRequested(false),
      m_numberOfPendingConnections(0),
      m_acceptPaused(false),
      m_acceptPausedAt(0),
      m_rejectedLog(),
      m_unwatchableLog(),
      m_acceptFailedLog(),
      m_notificationDroppedLog(),
      m_readSetLog()
{
    const OcaString nodeID(idAdvertised.GetNodeID());
    if (!nodeID.GetString().empty())
    {
        m_nodeID = nodeID;
    }
    else
    {
        OcaString deviceName;
        const OcaStatus rc(OcaDeviceManager::GetInstance().GetDeviceName(deviceName));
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
    ReleaseRetiredSockets();
    OCA_ASSERT(nullptr == m_pTcpListenSocket);
    OCA_ASSERT(nullptr == m_pSecureTcpListenSocket);
    OCA_ASSERT(nullptr == m_pUdpNotificationReceiveSocket);
    OCA_ASSERT(nullptr == m_pUdpNotificationReceiveBuffer);
    OCA_ASSERT(nullptr == m_pUdpNotificationSendSocket);
    OCA_ASSERT(nullptr == m_pUdpDeviceResetReceiveSocket);
    OCA_ASSERT(nullptr == m_pDataBuffer);
    OCA_ASSERT(nullptr == m_messageHeaderPool);
    OCA_ASSERT(nullptr == m_messageCommandPool);
    OCA_ASSERT(nullptr == m_messageKeepAlivePool);
    OCA_ASSERT(nullptr == m_messageNotificationPool);
    OCA_ASSERT(nullptr == m_messageResponsePool);
    OCA_ASSERT(nullptr == m_socketConnectionPool);
}

// ---------------------------------------------------------------------------
// Life cycle

OcaBoolean Ocp1Network::Initialize(OcaUint16 maxNrConnections, OcaUint16 maxNrMessages, OcaUint16 maxNrNotifications,
                                   OcaUint32 bufferSize)
{
    OcaBoolean result(OcaNetwork::Initialize(maxNrConnections, maxNrMessages, maxNrNotifications, bufferSize));
    ScopedMutex lock(*this);
    if (!result || (OCANETWORKSTATUS_UNKNOWN != m_status))
    {
        return result;
    }
    m_receivedNotificationMessages.reserve(maxNrNotifications);
    m_newConnections.reserve(maxNrConnections);
    m_lostConnections.reserve(maxNrConnections);
    m_messageAvailableConnections.reserve(maxNrConnections);
    m_notifiedLostConnections.reserve(maxNrConnections);
    m_sessionsWithReceivedKeepAlive.reserve(maxNrConnections);

    OcaMessageParameters::Pool& parameterPool(InternalGetMessageParameterPool());
    m_messageHeaderPool = new Ocp1MessageHeader::Pool(GetNrGeneralMessages());
    m_messageHeaderPool->Initialize();
    m_messageCommandPool = new Ocp1MessageCommand::Pool(maxNrMessages, parameterPool);
    m_messageCommandPool->Initialize();
    m_messageKeepAlivePool = new Ocp1MessageKeepAlive::Pool(maxNrConnections);
    m_messageKeepAlivePool->Initialize();
    m_messageNotificationPool = new Ocp1MessageNotification::Pool(maxNrNotifications, parameterPool);
    m_messageNotificationPool->Initialize();
    m_messageResponsePool = new Ocp1MessageResponse::Pool(maxNrMessages, parameterPool);
    m_messageResponsePool->Initialize();
    m_socketConnectionPool = new Ocp1SocketConnection::Pool(maxNrConnections, *this, *m_messageHeaderPool, bufferSize);
    m_socketConnectionPool->Initialize();

    m_messageBufferSize = bufferSize;
    m_pDataBuffer = new OcaUint8[bufferSize];

    IOcp1Network* pNetwork(Ocp1HostInterface::GetInstance().GetNetworkObject());
    if (nullptr == pNetwork)
    {
        result = false;
    }
    else
    {
        result = Ocp1NetworkHelper::RegisterEventHandler(*this);
        if (result)
        {
            OcaList<Ocp1NetworkSystemInterfaceID> resolved;
            if (0 != m_ocp1Interfaces.GetCount())
            {
                for (OcaUint16 position(0); result && (position < m_ocp1Interfaces.GetCount()); ++position)
                {
                    const UINT32 interfaceIndex(m_ocp1Interfaces.GetItem(position).GetInterfaceIndex());
                    Ocp1NetworkSystemInterfaceID item;
                    if (ResolveInterface(*pNetwork, interfaceIndex, item))
                    {
                        resolved.Add(item);
                    }
                    else
                    {
                        OCA_LOG_ERROR_PARAMS("Failed to retrieve interface information for index %u",
                                             static_cast<unsigned>(interfaceIndex));
                        result = false;
                    }
                }
            }
            else
            {
                UINT32 indexes[MAX_NUMBER_OF_INTERFACES] = {};
                const UINT32 count(std::min(pNetwork->GetAvailableInterfaceIndexes(indexes, MAX_NUMBER_OF_INTERFACES),
                                            MAX_NUMBER_OF_INTERFACES));
                for (UINT32 position(0); position < count; ++position)
                {
                    Ocp1NetworkSystemInterfaceID item;
                    if (!ResolveInterface(*pNetwork, indexes[position], item))
                    {
                        OCA_LOG_WARNING_PARAMS("Failed to retrieve interface information for index %u",
                                               static_cast<unsigned>(indexes[position]));
                        break;
                    }
                    resolved.Add(item);
                }
            }
            if (result)
            {
                m_ocp1Interfaces = resolved;
            }
        }
    }
    if (result)
    {
        m_status = OCANETWORKSTATUS_STOPPED;
        OcaSubscriptionManager::SetFastDestinationCheck(&Ocp1Network::IsFastDestinationOfSession);
    }
    return result;
}

bool Ocp1Network::ResolveInterface(IOcp1Network& network, UINT32 interfaceIndex, Ocp1NetworkSystemInterfaceID& resolved)
{
    UINT8 macAddress[MAC_ADDRESS_LENGTH] = {};
    IPParametersType ipParametersType(NETWORK_CONFIGURATION_UNKNOWN);
    std::string ipAddress;
    UINT8 subnetMaskLength(0);
    std::string defaultGateway;
    std::string dnsServer;
    std::string domainName;
    UINT64 networkSpeed(0);
    bool isUp(false);
    if (!network.GetMACAddress(interfaceIndex, macAddress, static_cast<UINT8>(MAC_ADDRESS_LENGTH)) ||
        !network.GetNetworkConfiguration(interfaceIndex, ipParametersType, ipAddress, subnetMaskLength, defaultGateway,
                                         dnsServer, domainName, networkSpeed, isUp))
    {
        return false;
    }
    resolved = Ocp1NetworkSystemInterfaceID(interfaceIndex, ipAddress, subnetMaskLength, defaultGateway, dnsServer,
                                            domainName, isUp, networkSpeed, ConvertIPParametersType(ipParametersType),
                                            OcaBlobFixedLen<MAC_ADDRESS_LENGTH>(macAddress));
    return true;
}

bool Ocp1Network::SetUpListenSocket(IOcp1Socket*& socket, OcaUint16 requestedPort, OcaUint16& actualPort,
                                    const char* retrieveFailure)
{
    IOcp1Socket* pSocket(Ocp1HostInterface::GetInstance().RetrieveSocket(IPV4, PROTOCOL_TCP));
    if (nullptr == pSocket)
    {
        OCA_LOG_ERROR_PARAMS("%s", retrieveFailure);
        return false;
    }
    if (pSocket->Open() && pSocket->Bind(requestedPort) && pSocket->Listen(SOCKETBACKLOG))
    {
        actualPort = pSocket->GetPort();
        socket = pSocket;
        return true;
    }
    static_cast<void>(pSocket->Close());
    Ocp1HostInterface::GetInstance().ReleaseSocket(pSocket);
    return false;
}

void Ocp1Network::CloseAndReleaseSocket(IOcp1Socket*& socket)
{
    if (nullptr != socket)
    {
        static_cast<void>(socket->Close());
        RetireSocket(socket);
    }
}

void Ocp1Network::RetireSocket(IOcp1Socket*& socket)
{
    m_retiredSockets.push_back(socket);
    socket = nullptr;
}

void Ocp1Network::ReleaseRetiredSockets()
{
    for (IOcp1Socket* socket : m_retiredSockets)
    {
        Ocp1HostInterface::GetInstance().ReleaseSocket(socket);
    }
    m_retiredSockets.clear();
}

OcaStatus Ocp1Network::Startup()
{
    ScopedMutex lock(*this);
    if (OCANETWORKSTATUS_STOPPED != m_status)
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    m_status = OCANETWORKSTATUS_STARTING_UP;
    const OcaSecurityManager& securityManager(OcaSecurityManager::GetInstance());
    bool success(true);
    if (!securityManager.IsSecureControlData() && (nullptr == m_pTcpListenSocket))
    {
        success = SetUpListenSocket(m_pTcpListenSocket, m_requestedInsecurePort, m_actualInsecurePort,
                                    "Unable to retrieve TCP listen socket for insecure connections");
    }
    if (success && securityManager.AllowSecureControlData() && (nullptr == m_pSecureTcpListenSocket))
    {
        success = SetUpListenSocket(m_pSecureTcpListenSocket, m_requestedSecurePort, m_actualSecurePort,
                                    "Unable to retrieve TCP listen socket for secure connections");
    }
    if (success && (nullptr == m_pUdpNotificationSendSocket))
    {
        IOcp1Socket* pSocket(Ocp1HostInterface::GetInstance().RetrieveSocket(IPV4, PROTOCOL_UDP));
        if (nullptr == pSocket)
        {
            OCA_LOG_ERROR_PARAMS("%s", "Unable to retrieve UDP notification send socket");
            success = false;
        }
        else if (!pSocket->Open())
        {
            CloseAndReleaseSocket(pSocket);
            success = false;
        }
        else
        {
            m_pUdpNotificationSendSocket = pSocket;
        }
    }
    // A network that could not set up its sockets did not start: say so.
    OcaStatus result(OCASTATUS_PROCESSING_FAILED);
    if (success)
    {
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
    return result;
}

void Ocp1Network::ReleaseUdpNotificationReceiveSocket()
{
    RetireSocket(m_pUdpNotificationReceiveSocket);
    delete[] m_pUdpNotificationReceiveBuffer;
    m_pUdpNotificationReceiveBuffer = nullptr;
}

OcaStatus Ocp1Network::Shutdown()
{
    ScopedMutex lock(*this);
    if (OCANETWORKSTATUS_READY != m_status)
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    UnregisterFromAllRegistrationServices(false);
    CloseDeviceResetSocket();
    if (nullptr != m_pUdpNotificationReceiveSocket)
    {
        static_cast<void>(m_pUdpNotificationReceiveSocket->Close());
        ReleaseUdpNotificationReceiveSocket();
    }
    CloseAndReleaseSocket(m_pUdpNotificationSendSocket);
    CloseAndReleaseSocket(m_pTcpListenSocket);
    CloseAndReleaseSocket(m_pSecureTcpListenSocket);
    // The connections stay listed: the next pass runs them and reports them
    // lost.
    for (OcaSocketList* list : {&m_ocaSocketList, &m_ocaSecureSocketList})
    {
        for (OcaSocketList::iterator it(list->begin()); it != list->end(); ++it)
        {
            m_activeSessions.insert(it->first);
            ReservationList::iterator reserved(m_reservations.find(it->first));
            if (m_reservations.end() != reserved)
            {
                // Its caller is waiting on the socket: it closes it.
                reserved->second.closing = true;
                continue;
            }
            m_sessionGroup.Leave(*it->second->GetSocket());
            it->second->Shutdown();
        }
    }
    m_status = OCANETWORKSTATUS_STOPPED;
    return OCASTATUS_OK;
}

void Ocp1Network::ShutdownConnections(OcaSocketList& list, bool reportLost)
{
    for (OcaSocketList::iterator it(list.begin()); it != list.end(); ++it)
    {
        if (reportLost && !ContainsSession(m_notifiedLostConnections, it->first) &&
            !ContainsSession(m_lostConnections, it->first))
        {
            m_lostConnections.push_back(it->first);
        }
        ForgetConnection(it->first, it->second);
        it->second->Shutdown();
        m_socketConnectionPool->ReturnObject(it->second);
    }
    list.clear();
}

void Ocp1Network::Teardown()
{
    // Callers still reading their responses stop within a slice of their
    // wait; their connections must be back before the pools go. A network
    // in a state that refuses the teardown below keeps them.
    for (int round(0); round < 100; ++round)
    {
        {
            ScopedMutex lock(*this);
            if (m_reservations.empty() ||
                ((OCANETWORKSTATUS_STOPPED != m_status) && (OCANETWORKSTATUS_UNKNOWN != m_status)))
            {
                break;
            }
            for (ReservationList::iterator it(m_reservations.begin()); it != m_reservations.end(); ++it)
            {
                it->second.closing = true;
            }
        }
        IOcfThread::ThreadSleep(AWAIT_SLICE_MS);
    }
    {
        ScopedMutex lock(*this);
        OCA_ASSERT(static_cast< ::OcaUint32>(0) == m_numberOfPendingConnections);
        if ((OCANETWORKSTATUS_STOPPED != m_status) && (OCANETWORKSTATUS_UNKNOWN != m_status))
        {
            OCA_LOG_WARNING_PARAMS("Invalid network state %d, expected state %d", static_cast<int>(m_status),
                                   static_cast<int>(OCANETWORKSTATUS_STOPPED));
            return;
        }
        Ocp1NetworkHelper::UnregisterEventHandler(*this);
        // A reset key can reach a network that never started.
        CloseDeviceResetSocket();
        if (nullptr != m_socketConnectionPool)
        {
            ShutdownConnections(m_ocaSocketList, false);
            ShutdownConnections(m_ocaSecureSocketList, false);
        }
        for (OcaMessageList::iterator it(m_receivedNotificationMessages.begin());
             it != m_receivedNotificationMessages.end(); ++it)
        {
            ReturnMessage(it->message);
        }
        m_receivedNotificationMessages.clear();
        // The sessions went with their connections.
        m_newConnections.clear();
        m_lostConnections.clear();
        m_messageAvailableConnections.clear();
        m_notifiedLostConnections.clear();
        m_sessionsWithReceivedKeepAlive.clear();
        ShutdownAndDeletePool(m_socketConnectionPool);
        ShutdownAndDeletePool(m_messageResponsePool);
        ShutdownAndDeletePool(m_messageNotificationPool);
        ShutdownAndDeletePool(m_messageKeepAlivePool);
        ShutdownAndDeletePool(m_messageCommandPool);
        ShutdownAndDeletePool(m_messageHeaderPool);
        delete[] m_pDataBuffer;
        m_pDataBuffer = nullptr;
        m_ocp1Interfaces.Clear();
        ReleaseRetiredSockets();
        m_status = OCANETWORKSTATUS_UNKNOWN;
    }
    OcaNetwork::Teardown();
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

void Ocp1Network::NumberOfConnectionsChanged(OcaUint16)
{
}

OcaUint16 Ocp1Network::TotalConnections() const
{
    return static_cast<OcaUint16>(m_ocaSocketList.size() + m_ocaSecureSocketList.size());
}

// ---------------------------------------------------------------------------
// The pass

void Ocp1Network::AddSelectables(OcfSelectableSet& readSet, OcfSelectableSet&, OcfSelectableSet&)
{
    ScopedMutex lock(*this);
    // The sets of the last pass are cleared by now.
    ReleaseRetiredSockets();
    if (!IsAcceptingPaused())
    {
        AddToReadSet(readSet, m_pTcpListenSocket, "Failed to add insecure TCP listen socket to read SelectableSet",
                     m_readSetLog);
        AddToReadSet(readSet, m_pSecureTcpListenSocket, "Failed to add secure TCP listen socket to read SelectableSet",
                     m_readSetLog);
    }
    AddToReadSet(readSet, m_pUdpNotificationReceiveSocket,
                 "Failed to add UDP notification receive socket to read SelectableSet", m_readSetLog);
    AddToReadSet(readSet, m_pUdpDeviceResetReceiveSocket,
                 "Failed to add UDP device reset receive socket to read SelectableSet", m_readSetLog);
    // Every connected session is watched through one descriptor.
    if ((0 != m_sessionGroup.GetCount()) && !readSet.Add(m_sessionGroup))
    {
        LimitedWarning(m_readSetLog, "Failed to add insecure controller socket to read SelectableSet");
    }
}

void Ocp1Network::HandleSelectables(const OcfSelectableSet& readSet, const OcfSelectableSet&,
                                    const OcfSelectableSet&)
{
    ScopedMutex lock(*this);
    // Answers of a delivery that was not taken to its end.
    UncorkAll();
    if (m_enableControlSecurityRequested)
    {
        if (!CarryOutControlSecurity())
        {
            OCA_LOG_WARNING_PARAMS("%s", "Unable to enable control security");
        }
        m_enableControlSecurityRequested = false;
    }
    if ((nullptr != m_pTcpListenSocket) && readSet.Contains(*m_pTcpListenSocket))
    {
        Accept(*m_pTcpListenSocket, false);
    }
    if ((nullptr != m_pSecureTcpListenSocket) && readSet.Contains(*m_pSecureTcpListenSocket))
    {
        Accept(*m_pSecureTcpListenSocket, true);
    }
    ReceiveNotifications(readSet);
    if ((nullptr != m_pUdpDeviceResetReceiveSocket) && readSet.Contains(*m_pUdpDeviceResetReceiveSocket))
    {
        ReceiveDeviceReset();
    }
    m_readySockets.clear();
    m_writableSockets.clear();
    if (readSet.Contains(m_sessionGroup))
    {
        m_sessionGroup.Collect(m_readySockets, m_writableSockets);
        std::sort(m_readySockets.begin(), m_readySockets.end());
    }
    // Supervision looks at every connection only when one of them may be
    // due; otherwise a pass runs what is ready or asked for a run.
    const OcaUint32 now(IOcfTimer::GetTimerTickCount());
    const bool sweep(static_cast<INT32>(now - m_sweepAt) >= 0);
    m_nextTimerMs = SWEEP_INTERVAL_MS;
    HandleControllers(m_ocaSocketList, readSet, sweep);
    HandleControllers(m_ocaSecureSocketList, readSet, sweep);
    if (sweep || (static_cast<INT32>((now + m_nextTimerMs) - m_sweepAt) < 0))
    {
        m_sweepAt = now + m_nextTimerMs;
    }
}

void Ocp1Network::Accept(IOcp1Socket& listenSocket, bool secure)
{
    const OcaSessionID sessionID(OcaCommandHandler::GetInstance().CreateSessionID());
    Ocp1SocketConnection* connection(nullptr);
    if (OCA_INVALID_SESSIONID != sessionID)
    {
        connection = m_socketConnectionPool->RetrieveSocketConnection(sessionID, 0, false);
    }
    if (nullptr == connection)
    {
        if (listenSocket.Reject())
        {
            LimitedWarning(m_rejectedLog,
                           "New connection is rejected, since there are no more socket connections available");
        }
        else
        {
            PauseAccepting("Rejecting new connection failed");
        }
        return;
    }
    IOcp1Socket& socket(*connection->GetSocket());
    const bool accepted(secure ? listenSocket.AcceptSecure(socket) : listenSocket.Accept(socket));
    if (!accepted)
    {
        m_socketConnectionPool->ReturnObject(connection);
        PauseAccepting(secure ? "Accepting secure connection failed" : "Accepting connection failed");
        return;
    }
    if (!EnterConnection(secure ? m_ocaSecureSocketList : m_ocaSocketList, sessionID, connection))
    {
        // Kept, it would never be read nor closed: refused at once instead.
        char text[160];
        static_cast<void>(std::snprintf(text, sizeof(text),
                                        "Refused connection from %s:%u: the event loop cannot watch its descriptor %d",
                                        socket.GetRemoteAddress().c_str(), static_cast<unsigned>(socket.GetRemotePort()),
                                        static_cast<int>(socket.GetDescriptor())));
        connection->Shutdown();
        m_socketConnectionPool->ReturnObject(connection);
        LimitedWarning(m_unwatchableLog, text);
        return;
    }
    m_newConnections.push_back(sessionID);
    NumberOfConnectionsChanged(TotalConnections());
    if (secure)
    {
        OCA_LOG_TRACE_PARAMS("Established secure connection session id = %u", static_cast<unsigned>(sessionID));
    }
    else
    {
        OCA_LOG_TRACE_PARAMS("Established connection session id = %u, Remote Address %s:%u",
                             static_cast<unsigned>(sessionID), connection->GetSocket()->GetRemoteAddress().c_str(),
                             static_cast<unsigned>(connection->GetSocket()->GetRemotePort()));
    }
}

void Ocp1Network::PauseAccepting(const char* failure)
{
    m_acceptPaused = true;
    m_acceptPausedAt = IOcfTimer::GetTimerTickCount();
    char text[160];
    static_cast<void>(std::snprintf(text, sizeof(text), "%s; new connections wait %u ms", failure,
                                    static_cast<unsigned>(ACCEPT_PAUSE_MS)));
    LimitedWarning(m_acceptFailedLog, text);
}

bool Ocp1Network::IsAcceptingPaused()
{
    if (m_acceptPaused && IOcfTimer::IsTimerElapsed(m_acceptPausedAt, ACCEPT_PAUSE_MS))
    {
        m_acceptPaused = false;
    }
    return m_acceptPaused;
}

void Ocp1Network::FinishSend(OcaSessionID sessionID, Ocp1SocketConnection& connection)
{
    // Only the thread that handles the pass's messages waits for their end;
    // a message from any other thread leaves at once.
    if (!m_corkedSessions.empty() && (std::this_thread::get_id() != m_deliveryThread))
    {
        static_cast<void>(connection.FlushQueued());
    }
    WatchOutput(sessionID, connection);
}

void Ocp1Network::UncorkAll()
{
    std::vector<CorkedOutput> output;
    TakeCorkedOutput(output);
    for (const CorkedOutput& corked : output)
    {
        static_cast<void>(corked.connection->Uncork());
        WatchOutput(corked.sessionID, *corked.connection);
    }
}

void Ocp1Network::TakeCorkedOutput(std::vector<CorkedOutput>& output)
{
    for (OcaSessionID sessionID : m_corkedSessions)
    {
        Ocp1SocketConnection* connection(FindSocketConnection(sessionID));
        if (nullptr == connection)
        {
            continue;
        }
        if (connection->HasQueuedOutput())
        {
            // Stays corked until sent: other senders meanwhile only queue.
            output.push_back(CorkedOutput{sessionID, connection});
        }
        else
        {
            static_cast<void>(connection->Uncork());
            WatchOutput(sessionID, *connection);
        }
    }
    m_corkedSessions.clear();
}

void Ocp1Network::SendCorkedOutput(const std::vector<CorkedOutput>& output, ScopedMutex& lock)
{
    if (output.empty())
    {
        return;
    }
    // The connections are not given back to the pool before their send
    // lock is free, and a connection that ended or went to another session
    // meanwhile sends nothing.
    lock.Release();
    std::vector<CorkedOutput> waiting;
    for (const CorkedOutput& corked : output)
    {
        bool drained(false);
        static_cast<void>(corked.connection->UncorkSession(corked.sessionID, drained));
        if (!drained)
        {
            waiting.push_back(corked);
        }
    }
    lock.Take();
    for (const CorkedOutput& corked : waiting)
    {
        if (corked.connection == FindSocketConnection(corked.sessionID))
        {
            WatchOutput(corked.sessionID, *corked.connection);
        }
    }
}

void Ocp1Network::WatchOutput(OcaSessionID sessionID, Ocp1SocketConnection& connection)
{
    if (IsReserved(sessionID))
    {
        // Its caller watches it; the pass takes it back afterwards.
        return;
    }
    // What waits for the socket goes out when it becomes writable; what a
    // cork holds goes out when the pass's messages are handled, so watching
    // for it would only cost two changes of the watch per message.
    const bool waiting(connection.HasQueuedOutput() && connection.IsConnected() && !connection.IsCorked());
    static_cast<void>(m_sessionGroup.Join(*connection.GetSocket(), waiting));
    m_parkedSessions.erase(sessionID);
    if (connection.NeedsRun())
    {
        m_activeSessions.insert(sessionID);
    }
}

bool Ocp1Network::EnterConnection(OcaSocketList& list, OcaSessionID sessionID, Ocp1SocketConnection* connection)
{
    if (!m_sessionGroup.Join(*connection->GetSocket(), false))
    {
        return false;
    }
    list[sessionID] = connection;
    m_socketSessions[connection->GetSocket()] = sessionID;
    // Its first pass starts its supervision.
    m_activeSessions.insert(sessionID);
    return true;
}

void Ocp1Network::ForgetConnection(OcaSessionID sessionID, Ocp1SocketConnection* connection)
{
    m_sessionGroup.Leave(*connection->GetSocket());
    m_socketSessions.erase(connection->GetSocket());
    m_activeSessions.erase(sessionID);
    m_parkedSessions.erase(sessionID);
}

void Ocp1Network::HandleControllers(OcaSocketList& list, const OcfSelectableSet& /*readSet*/, bool sweep)
{
    if (list.empty())
    {
        return;
    }
    // The sessions to run, in ascending order: every one on a sweep, else
    // those whose socket is ready and those that asked for a run.
    std::vector<OcaSessionID> sessions;
    if (!sweep)
    {
        for (const std::vector<IOcfSelectable*>* ready : {&m_readySockets, &m_writableSockets})
        {
            for (IOcfSelectable* socket : *ready)
            {
                const auto found(m_socketSessions.find(socket));
                if ((m_socketSessions.end() != found) && (list.end() != list.find(found->second)))
                {
                    sessions.push_back(found->second);
                }
            }
        }
        for (OcaSessionID sessionID : m_activeSessions)
        {
            if (list.end() != list.find(sessionID))
            {
                sessions.push_back(sessionID);
            }
        }
        std::sort(sessions.begin(), sessions.end());
        sessions.erase(std::unique(sessions.begin(), sessions.end()), sessions.end());
    }
    OcaSocketList::iterator it(sweep ? list.begin() : list.end());
    std::size_t next(0);
    for (;;)
    {
        if (!sweep)
        {
            if (next >= sessions.size())
            {
                break;
            }
            it = list.find(sessions[next++]);
        }
        else if (list.end() == it)
        {
            break;
        }
        const OcaSessionID sessionID(it->first);
        Ocp1SocketConnection* connection(it->second);
        if (IsReserved(sessionID))
        {
            // Its caller reads it now; the pass runs it afterwards.
            ++it;
            continue;
        }
        bool lost(!connection->IsConnected());
        bool countChanged(false);
        if (!lost)
        {
            IOcp1Socket* controllerSocket(connection->GetSocket());
            const bool dataAvailable(
                std::binary_search(m_readySockets.begin(), m_readySockets.end(), static_cast<IOcfSelectable*>(controllerSocket)) ||
                controllerSocket->ReceiveDataPending());
            const Ocp1SocketConnection::OcaSocketRetVal rc(connection->Run(dataAvailable, true, 0, nullptr));
            switch (rc)
            {
            case Ocp1SocketConnection::NO_MESSAGE_RECEIVED:
                if (connection->HasReceivedKeepAliveMessage())
                {
                    m_sessionsWithReceivedKeepAlive.push_back(sessionID);
                }
                break;
            case Ocp1SocketConnection::MESSAGE_RECEIVED:
                m_messageAvailableConnections.push_back(sessionID);
                break;
            case Ocp1SocketConnection::CONNECTION_LOST:
            case Ocp1SocketConnection::CONNECTION_CORRUPT:
                lost = true;
                countChanged = true;
                break;
            default:
                OCA_LOG_ERROR_PARAMS("Unknown return from Ocp1SocketConnection::Run for controller %u",
                                     static_cast<unsigned>(sessionID));
                OCA_ASSERT(false);
                break;
            }
        }
        if (!lost && connection->IsSilentBeyond(m_silentConnectionTimeoutMs))
        {
            // A peer that holds a slot without speaking would starve real
            // controllers of connections.
            char text[128];
            static_cast<void>(std::snprintf(text, sizeof(text),
                                            "Closing session %u: no complete PDU for %u ms",
                                            static_cast<unsigned>(sessionID),
                                            static_cast<unsigned>(m_silentConnectionTimeoutMs)));
            LimitedWarning(m_silentLog, text);
            lost = true;
            countChanged = true;
        }
        if (!lost)
        {
            static_cast<void>(m_sessionGroup.Join(*connection->GetSocket(), connection->HasQueuedOutput()));
            m_parkedSessions.erase(sessionID);
            if (connection->NeedsRun() || connection->GetSocket()->IsOptimizedForReceiveSelect())
            {
                m_activeSessions.insert(sessionID);
            }
            else
            {
                m_activeSessions.erase(sessionID);
            }
            m_nextTimerMs = std::min(m_nextTimerMs, connection->GetNextTimerMs(m_silentConnectionTimeoutMs));
            ++it;
            continue;
        }
        if (!ContainsSession(m_notifiedLostConnections, sessionID))
        {
            OCA_ASSERT(!ContainsSession(m_lostConnections, sessionID));
            m_lostConnections.push_back(sessionID);
        }
        if (!connection->IsApplicationConnectionRequest())
        {
            ForgetConnection(sessionID, connection);
            connection->Shutdown();
            m_socketConnectionPool->ReturnObject(connection);
            it = list.erase(it);
        }
        else
        {
            // An outgoing session is reported once and kept until Disconnect.
            if (!ContainsSession(m_notifiedLostConnections, sessionID))
            {
                m_notifiedLostConnections.push_back(sessionID);
            }
            // Reported; nothing to run or watch until Disconnect.
            m_activeSessions.erase(sessionID);
            m_parkedSessions.erase(sessionID);
            m_sessionGroup.Leave(*connection->GetSocket());
            ++it;
        }
        if (countChanged)
        {
            NumberOfConnectionsChanged(TotalConnections());
        }
    }
}

OcaBoolean Ocp1Network::HasPendingMessage()
{
    ScopedMutex lock(*this);
    if (!m_receivedNotificationMessages.empty())
    {
        return true;
    }
    // A session its caller gave back waits, unwatched, for a pass to take
    // it back into the wait: the next pass must not sleep first.
    for (OcaSessionID sessionID : m_parkedSessions)
    {
        if (!IsReserved(sessionID))
        {
            return true;
        }
    }
    // Only a connection that asked for a run can hold anything.
    for (OcaSessionID sessionID : m_activeSessions)
    {
        Ocp1SocketConnection* connection(FindSocketConnection(sessionID));
        if ((nullptr != connection) && !IsReserved(sessionID) && connection->HasPendingMessage())
        {
            return true;
        }
    }
    return false;
}

void Ocp1Network::GetFirstPendingMessage(OcaMessageSessionID& messageSession, OcaBoolean& moreComing)
{
    messageSession.sessionID = OCA_INVALID_SESSIONID;
    messageSession.message = nullptr;
    messageSession.sender.clear();
    moreComing = true;
    ScopedMutex lock(*this);
    while ((nullptr == messageSession.message) && moreComing)
    {
        if (!m_messageAvailableConnections.empty())
        {
            const OcaSessionID sessionID(m_messageAvailableConnections.front());
            // A reserved connection's messages are its caller's to take.
            Ocp1SocketConnection* connection(IsReserved(sessionID) ? nullptr : FindSocketConnection(sessionID));
            OcaMessageGeneral* message((nullptr != connection) ? connection->GetFirstPendingMessage() : nullptr);
            // A connection gives every complete message it holds in this
            // pass; its answers queue until the last is handled and then
            // leave in one send.
            if ((nullptr == message) || !connection->HasMessageReady())
            {
                m_messageAvailableConnections.erase(m_messageAvailableConnections.begin());
            }
            if (nullptr != message)
            {
                messageSession.sessionID = sessionID;
                messageSession.message = message;
                if (m_corkedSessions.empty() || (m_corkedSessions.back() != sessionID))
                {
                    connection->Cork();
                    m_corkedSessions.push_back(sessionID);
                    m_deliveryThread = std::this_thread::get_id();
                }
            }
        }
        else
        {
            std::vector<CorkedOutput> output;
            TakeCorkedOutput(output);
            if (!m_receivedNotificationMessages.empty())
            {
                messageSession = m_receivedNotificationMessages.front();
                m_receivedNotificationMessages.erase(m_receivedNotificationMessages.begin());
            }
            moreComing = false;
            SendCorkedOutput(output, lock);
        }
    }
}

void Ocp1Network::GetNewConnections(OcaSessionList& sessions)
{
    ScopedMutex lock(*this);
    sessions = m_newConnections;
    m_newConnections.clear();
}

void Ocp1Network::GetConnectionsLost(OcaSessionList& sessions)
{
    ScopedMutex lock(*this);
    sessions = m_lostConnections;
    m_lostConnections.clear();
}

void Ocp1Network::GetSessionsWithKeepAliveReceived(OcaSessionList& sessions)
{
    ScopedMutex lock(*this);
    sessions = m_sessionsWithReceivedKeepAlive;
    m_sessionsWithReceivedKeepAlive.clear();
}

OcaBoolean Ocp1Network::HasReceivedDeviceResetRequest()
{
    ScopedMutex lock(*this);
    const OcaBoolean result(m_hasReceivedDeviceResetRequest);
    m_hasReceivedDeviceResetRequest = false;
    return result;
}

// ---------------------------------------------------------------------------
// Message objects. The connections call these while the pass holds the
// mutex, so they rely on the pools' own locks only.

OcaMessageGeneral* Ocp1Network::RetrieveMessage(OcaHeader::OcaMessageType messageType)
{
    switch (messageType)
    {
    case OcaHeader::OCA_MSG_CMD:
    case OcaHeader::OCA_MSG_CMD_RRQ:
        OCA_ASSERT(nullptr != m_messageCommandPool);
        return m_messageCommandPool->RetrieveCommand(messageType);
    case OcaHeader::OCA_MSG_NTF:
        OCA_ASSERT(nullptr != m_messageNotificationPool);
        return m_messageNotificationPool->RetrieveObject();
    case OcaHeader::OCA_MSG_RSP:
        OCA_ASSERT(nullptr != m_messageResponsePool);
        return m_messageResponsePool->RetrieveObject();
    case OcaHeader::OCA_MSG_KEEP_ALIVE:
        OCA_ASSERT(nullptr != m_messageKeepAlivePool);
        return m_messageKeepAlivePool->RetrieveObject();
    default:
        OCA_LOG_ERROR_PARAMS("Unknown message type %d requested", static_cast<int>(messageType));
        return nullptr;
    }
}

void Ocp1Network::ReturnMessage(OcaMessageGeneral* message)
{
    if (nullptr == message)
    {
        return;
    }
    switch (message->GetMessageType())
    {
    case OcaHeader::OCA_MSG_CMD:
    case OcaHeader::OCA_MSG_CMD_RRQ:
        OCA_ASSERT(nullptr != m_messageCommandPool);
        m_messageCommandPool->ReturnObject(static_cast<Ocp1MessageCommand*>(message));
        break;
    case OcaHeader::OCA_MSG_NTF:
        OCA_ASSERT(nullptr != m_messageNotificationPool);
        m_messageNotificationPool->ReturnObject(static_cast<Ocp1MessageNotification*>(message));
        break;
    case OcaHeader::OCA_MSG_RSP:
        OCA_ASSERT(nullptr != m_messageResponsePool);
        m_messageResponsePool->ReturnObject(static_cast<Ocp1MessageResponse*>(message));
        break;
    case OcaHeader::OCA_MSG_KEEP_ALIVE:
        OCA_ASSERT(nullptr != m_messageKeepAlivePool);
        m_messageKeepAlivePool->ReturnObject(static_cast<Ocp1MessageKeepAlive*>(message));
        break;
    default:
        OCA_ASSERT(false);
        break;
    }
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
    sessionID = OCA_INVALID_SESSIONID;
    OcaStatus result(OCASTATUS_OK);
    {
        ScopedMutex lock(*this);
        ++m_numberOfPendingConnections;
    }
    // The blocking connect runs without the mutex so that the main loop goes on.
    const Ocp1ConnectParameters* parameters(dynamic_cast<const Ocp1ConnectParameters*>(&connectParameters));
    if (nullptr == parameters)
    {
        result = OCASTATUS_PARAMETER_ERROR;
    }
    else
    {
        const OcaSessionID newSessionID(OcaCommandHandler::GetInstance().CreateSessionID());
        Ocp1SocketConnection* connection(nullptr);
        if (OCA_INVALID_SESSIONID == newSessionID)
        {
            // Every session ID is in use: a state of the moment, not a fault.
            OCA_LOG_WARNING_PARAMS("%s", "New connection cannot be opened, since there is no free session ID");
            result = OCASTATUS_INVALID_REQUEST;
        }
        else
        {
            connection = heartBeatInSeconds
                             ? m_socketConnectionPool->RetrieveSocketConnection(newSessionID,
                                                                                static_cast<OcaUint16>(timeout), true)
                             : m_socketConnectionPool->RetrieveSocketConnectionWithKeepAliveInMs(newSessionID, timeout,
                                                                                                 true);
            if (nullptr == connection)
            {
                OCA_LOG_WARNING_PARAMS(
                    "%s", "New connection cannot be opened, since there are no more socket connections available");
                result = OCASTATUS_INVALID_REQUEST;
            }
            else
            {
                result = PrepareOutgoingSocket(*connection, *parameters);
            }
        }
        if ((nullptr != connection) && (OCASTATUS_OK != result))
        {
            IOcp1ServiceBrowser* browser(parameters->GetServiceBrowser());
            // A device that cannot be reached may be a stale advertisement.
            if ((OCASTATUS_DEVICE_ERROR == result) && (nullptr != browser) &&
                !browser->ReconfirmService(parameters->GetDeviceName().GetString()))
            {
                OCA_LOG_ERROR_PARAMS("Failed to reconfirm service for host %s",
                                     parameters->GetDeviceName().GetString().c_str());
            }
            connection->Shutdown();
            m_socketConnectionPool->ReturnObject(connection);
        }
        else if (nullptr != connection)
        {
            OCA_ASSERT(OCA_LOCAL_SESSIONID < newSessionID);
            ScopedMutex lock(*this);
            if (EnterConnection(parameters->GetSecure() ? m_ocaSecureSocketList : m_ocaSocketList, newSessionID,
                                connection))
            {
                m_newConnections.push_back(newSessionID);
                NumberOfConnectionsChanged(TotalConnections());
                sessionID = newSessionID;
            }
            else
            {
                OCA_LOG_ERROR_PARAMS("The event loop cannot watch the connection of session %u",
                                     static_cast<unsigned>(newSessionID));
                connection->Shutdown();
                m_socketConnectionPool->ReturnObject(connection);
                result = OCASTATUS_PROCESSING_FAILED;
            }
        }
    }
    ScopedMutex lock(*this);
    --m_numberOfPendingConnections;
    return result;
}

OcaStatus Ocp1Network::PrepareOutgoingSocket(Ocp1SocketConnection& connection, const Ocp1ConnectParameters& parameters)
{
    IOcp1Socket* pSocket(connection.GetSocket());
    if (!pSocket->SetNetworkProtocolType(parameters.GetSocketNetworkType()))
    {
        OCA_LOG_ERROR_PARAMS("%s", "Socket network protocol type could not be set");
        return OCASTATUS_DEVICE_ERROR;
    }
    if (!pSocket->Open())
    {
        OCA_LOG_ERROR_PARAMS("%s", "Socket could not be opened");
        return OCASTATUS_DEVICE_ERROR;
    }
    const std::string& host(parameters.GetDestHostOrIPAddress().GetString());
    bool connected(false);
    if (!parameters.GetSecure())
    {
        connected = pSocket->Connect(host, parameters.GetPort());
    }
    else if (0 != parameters.GetPskLength())
    {
        connected = pSocket->ConnectSecure(host, parameters.GetPort(), parameters.GetPskIdentity().GetString(),
                                           parameters.GetPskLength(), parameters.GetpPsk());
    }
    else
    {
        connected = pSocket->ConnectSecure(host, parameters.GetPort(), parameters.GetPskIdentity().GetString());
    }
    if (!connected)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    pSocket->OptimizeForReceiveSelect();
    if (!connection.SendKeepAlive())
    {
        OCA_LOG_ERROR_PARAMS("%s", "Keep alive message could not be sent to device");
        return OCASTATUS_DEVICE_ERROR;
    }
    if (nullptr != parameters.GetServiceBrowser())
    {
        connection.SetBrowsedParameters(parameters.GetServiceBrowser(), parameters.GetDeviceName());
    }
    return OCASTATUS_OK;
}

OcaBoolean Ocp1Network::Disconnect(OcaSessionID sessionID)
{
    ScopedMutex lock(*this);
    bool result(false);
    OcaSocketList* lists[] = {&m_ocaSecureSocketList, &m_ocaSocketList};
    for (OcaSocketList* list : lists)
    {
        OcaSocketList::iterator it(list->find(sessionID));
        if (list->end() != it)
        {
            ForgetConnection(it->first, it->second);
            ReservationList::iterator reserved(m_reservations.find(sessionID));
            if (m_reservations.end() != reserved)
            {
                // Its caller is waiting on the socket: it closes it and
                // gives the connection back.
                reserved->second.closing = true;
                reserved->second.detached = true;
            }
            else
            {
                it->second->Shutdown();
                m_socketConnectionPool->ReturnObject(it->second);
            }
            list->erase(it);
            NumberOfConnectionsChanged(TotalConnections());
            result = true;
            break;
        }
    }
    RemoveSession(m_notifiedLostConnections, sessionID);
    return result;
}

Ocp1SocketConnection* Ocp1Network::FindSocketConnection(OcaSessionID sessionID)
{
    OcaSocketList::iterator it(m_ocaSocketList.find(sessionID));
    if (m_ocaSocketList.end() != it)
    {
        return it->second;
    }
    it = m_ocaSecureSocketList.find(sessionID);
    if (m_ocaSecureSocketList.end() != it)
    {
        return it->second;
    }
    return nullptr;
}

OcaStatus Ocp1Network::SendCommand(OcaBoolean bResponseRequired, OcaSessionID sessionID, OcaUint32 handle,
                                   OcaONo targetONo, const OcaMethodID& methodID, const OcaMessageParameters& parmsIn)
{
    OcaMessageGeneral* message(RetrieveMessage(bResponseRequired ? OcaHeader::OCA_MSG_CMD_RRQ : OcaHeader::OCA_MSG_CMD));
    if (nullptr == message)
    {
        OCA_LOG_WARNING_PARAMS("%s", "No message could be retrieved from the command pool, no command is sent");
        return OCASTATUS_DEVICE_ERROR;
    }
    // The caller's block is written straight into the send buffer, with no
    // copy in between.
    OcaMessageCommand* command(static_cast<OcaMessageCommand*>(message));
    command->CarryParameters(handle, targetONo, methodID, parmsIn);
    const OcaStatus status(SendOcaMessage(sessionID, *command));
    command->DropCarriedParameters();
    ReturnMessage(message);
    return status;
}

OcaStatus Ocp1Network::SendOcaMessage(OcaSessionID sessionID, const OcaMessageGeneral& message)
{
    ScopedMutex lock(*this);
    Ocp1SocketConnection* connection(FindSocketConnection(sessionID));
    if (nullptr == connection)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    const OcaStatus status(connection->SendOcaMessage(&message, m_ocp1Writer, 0, nullptr));
    FinishSend(sessionID, *connection);
    return status;
}

OcaStatus Ocp1Network::SendOcaMessages(OcaSessionID sessionID, OcaHeader::OcaMessageType messageType,
                                       const std::vector<const OcaMessageGeneral*>& messages)
{
    ScopedMutex lock(*this);
    Ocp1SocketConnection* connection(FindSocketConnection(sessionID));
    if (nullptr == connection)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    const OcaStatus status(connection->SendOcaMessages(messageType, messages, m_ocp1Writer, 0, nullptr));
    FinishSend(sessionID, *connection);
    return status;
}

// ---------------------------------------------------------------------------
// Blocking callers that read their own response

bool Ocp1Network::IsReserved(OcaSessionID sessionID) const
{
    return !m_reservations.empty() && (m_reservations.end() != m_reservations.find(sessionID));
}

OcaStatus Ocp1Network::SendCommandForResponse(OcaSessionID sessionID, OcaUint32 handle, OcaONo targetONo,
                                              const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                                              bool& reserved)
{
    reserved = false;
    OcaMessageGeneral* message(RetrieveMessage(OcaHeader::OCA_MSG_CMD_RRQ));
    if (nullptr == message)
    {
        OCA_LOG_WARNING_PARAMS("%s", "No message could be retrieved from the command pool, no command is sent");
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaMessageCommand* command(static_cast<OcaMessageCommand*>(message));
    command->CarryParameters(handle, targetONo, methodID, parameters);
    OcaStatus status(OCASTATUS_DEVICE_ERROR);
    Ocp1SocketConnection* reservedConnection(nullptr);
    OcaUint32 dueMs(0);
    {
        ScopedMutex lock(*this);
        Ocp1SocketConnection* connection(FindSocketConnection(sessionID));
        if (nullptr != connection)
        {
            // Only a plain connection with nothing held or waiting, and whose
            // supervision is not due, can be handed over: the pass has
            // nothing of it to deliver or do first, and the caller's wait
            // sees every byte the socket brings.
            IOcp1Socket& socket(*connection->GetSocket());
            bool handOver((m_ocaSocketList.end() != m_ocaSocketList.find(sessionID)) && !IsReserved(sessionID) &&
                          !connection->NeedsRun() && !socket.IsOptimizedForReceiveSelect());
            if (handOver)
            {
                dueMs = connection->GetNextTimerMs(m_silentConnectionTimeoutMs);
                handOver = (0 != dueMs);
            }
            if (!handOver)
            {
                status = connection->SendOcaMessage(command, m_ocp1Writer, 0, nullptr);
                FinishSend(sessionID, *connection);
            }
            else
            {
                // Out of the pass's wait before the command leaves, so that
                // its response wakes only the caller. A session its last
                // caller gave back is out of it still, unless a pass took it
                // back meanwhile: back-to-back commands change no watch.
                m_sessionGroup.Leave(socket);
                m_reservations[sessionID] = Reservation{connection, false, false};
                status = connection->QueueOcaMessage(command, m_ocp1Writer);
                if (OCASTATUS_OK == status)
                {
                    // Sent with the lock released, so that the peer it wakes
                    // (in this process, the pass) does not find the network
                    // locked; the reservation keeps the connection meanwhile.
                    lock.Release();
                    bool drained(false);
                    status = connection->FlushQueued(drained);
                    reserved = (OCASTATUS_OK == status) && drained;
                    if (!reserved)
                    {
                        lock.Take();
                    }
                }
                if (reserved)
                {
                    // The lock stays released: the caller waits next.
                    reservedConnection = connection;
                }
                else
                {
                    // The pass takes it back, with what waits to be sent, or
                    // closes it if a disconnect came meanwhile.
                    EndReservation(m_reservations.find(sessionID));
                }
            }
        }
    }
    if (nullptr != reservedConnection)
    {
        ResponseWait& wait(ThisThreadsResponseWait());
        wait.preparedFor = sessionID;
        wait.connection = reservedConnection;
        wait.dueMs = dueMs;
    }
    command->DropCarriedParameters();
    ReturnMessage(message);
    return status;
}

IOcaDirectResponseNetwork::AwaitOutcome Ocp1Network::AwaitResponse(OcaSessionID sessionID, OcaUint32 handle,
                                                                   INT32 timeoutMs, const std::atomic<bool>& wake,
                                                                   OcaMessageResponse*& response)
{
    response = nullptr;
    ResponseWait& wait(ThisThreadsResponseWait());
    const OcaUint32 start(IOcfTimer::GetTimerTickCount());
    // Whether the socket brought something, and whether the wait read it
    // already (else the socket is readable and Run reads it).
    bool readable(false);
    bool read(false);
    if ((sessionID == wait.preparedFor) && !wake.load(std::memory_order_acquire))
    {
        // The command has just gone out: its response is awaited first,
        // without the network's lock, which the pass needs now.
        WaitForResponseSlice(*wait.connection, wait.set, start, timeoutMs, wait.dueMs, readable, read);
    }
    wait.preparedFor = OCA_INVALID_SESSIONID;
    for (;;)
    {
        Ocp1SocketConnection* waited(nullptr);
        OcaUint32 dueMs(0);
        {
            ScopedMutex lock(*this);
            ReservationList::iterator found(m_reservations.find(sessionID));
            OCA_ASSERT(m_reservations.end() != found);
            Ocp1SocketConnection& connection(*found->second.connection);
            AwaitOutcome outcome(AWAIT_TIMEOUT);
            bool done(found->second.closing);
            if (done)
            {
                outcome = AWAIT_LOST;
            }
            else if (readable)
            {
                if (!read)
                {
                    static_cast<void>(connection.Run(true, false, 0, nullptr));
                }
                bool forThePass(false);
                response = TakeResponse(connection, handle, forThePass);
                if (nullptr != response)
                {
                    outcome = AWAIT_RESPONSE;
                    done = true;
                }
                else if (!connection.IsConnected())
                {
                    outcome = AWAIT_LOST;
                    done = true;
                }
                else if (forThePass)
                {
                    outcome = AWAIT_PASS;
                    done = true;
                }
            }
            if (!done && wake.load(std::memory_order_acquire))
            {
                outcome = AWAIT_WOKEN;
                done = true;
            }
            if (!done && (0 == RemainingMs(start, timeoutMs)))
            {
                done = true;
            }
            if (!done)
            {
                // Keep-alives to send or a silence to judge: the pass
                // supervises the connection from here on, as any other.
                dueMs = connection.GetNextTimerMs(m_silentConnectionTimeoutMs);
                if (0 == dueMs)
                {
                    outcome = AWAIT_PASS;
                    done = true;
                }
            }
            if (done)
            {
                EndReservation(found);
                return outcome;
            }
            waited = &connection;
        }
        // Waits without the network's lock; the socket stays open while
        // the reservation lasts (a disconnect leaves closing it to here).
        WaitForResponseSlice(*waited, wait.set, start, timeoutMs, dueMs, readable, read);
    }
}

void Ocp1Network::WaitForResponseSlice(Ocp1SocketConnection& connection, OcfSelectableSet& readSet, OcaUint32 start,
                                       INT32 timeoutMs, OcaUint32 dueMs, bool& readable, bool& read)
{
    const INT32 left(RemainingMs(start, timeoutMs));
    INT32 slice(((left < 0) || (left > AWAIT_SLICE_MS)) ? AWAIT_SLICE_MS : left);
    if (dueMs < static_cast<OcaUint32>(slice))
    {
        slice = static_cast<INT32>(dueMs);
    }
    IOcp1Socket& socket(*connection.GetSocket());
    if (socket.CanReceiveWithin())
    {
        // The receive waits itself: one system call instead of a select
        // and a receive. Only this caller reads the reserved connection.
        static_cast<void>(connection.RunWithin(slice, readable));
        read = true;
        return;
    }
    readSet.Clear();
    static_cast<void>(readSet.Add(socket));
    readable = OcfSelectableSet::Select(&readSet, nullptr, nullptr, slice, false) > 0;
    read = false;
}

OcaMessageResponse* Ocp1Network::TakeResponse(Ocp1SocketConnection& connection, OcaUint32 handle, bool& forThePass)
{
    forThePass = false;
    OcaHeader::OcaMessageType messageType(OcaHeader::OCA_MSG_RSP);
    OcaUint32 heldHandle(0);
    while (connection.PeekPendingMessage(messageType, heldHandle))
    {
        if ((OcaHeader::OCA_MSG_RSP != messageType) || (heldHandle != handle))
        {
            // Not the caller's: it stays held, with what follows it, for
            // the pass to deliver in order.
            forThePass = true;
            return nullptr;
        }
        const OcaUint32 held(connection.GetHeldByteCount());
        OcaMessageGeneral* message(connection.GetFirstPendingMessage());
        if (nullptr != message)
        {
            return static_cast<OcaMessageResponse*>(message);
        }
        if (held == connection.GetHeldByteCount())
        {
            // No free message object: the pass takes it later.
            forThePass = true;
            return nullptr;
        }
        // Undecodable: gone, as the pass would drop it.
    }
    return nullptr;
}

void Ocp1Network::EndReservation(ReservationList::iterator reservation)
{
    const OcaSessionID sessionID(reservation->first);
    Ocp1SocketConnection* connection(reservation->second.connection);
    const bool closing(reservation->second.closing);
    const bool detached(reservation->second.detached);
    m_reservations.erase(reservation);
    if (closing)
    {
        connection->Shutdown();
    }
    if (detached)
    {
        m_socketConnectionPool->ReturnObject(connection);
        return;
    }
    // The next pass takes it back into its wait (this caller's next command
    // mostly comes first and finds it out already, so that neither changes
    // the watch), runs its supervision, reports what it read besides the
    // response (keep-alives, a loss) and delivers what waits. Until then its
    // socket is not watched: a pass asleep already takes it when its period
    // ends, and no later pass sleeps first.
    m_parkedSessions.insert(sessionID);
    m_activeSessions.insert(sessionID);
}

// ---------------------------------------------------------------------------
// UDP notification socket

OcaBoolean Ocp1Network::OpenUdpNotificationSocket(OcaUint16 port)
{
    ScopedMutex lock(*this);
    if (nullptr != m_pUdpNotificationReceiveSocket)
    {
        return false;
    }
    IOcp1Socket* pSocket(Ocp1HostInterface::GetInstance().RetrieveSocket(IPV4, PROTOCOL_UDP));
    if (nullptr == pSocket)
    {
        OCA_LOG_ERROR_PARAMS("%s", "Unable to retrieve socket");
        return false;
    }
    if (!pSocket->Open() || !pSocket->Bind(port))
    {
        OCA_LOG_ERROR_PARAMS("Unable to bind socket to port %u", static_cast<unsigned>(port));
        CloseAndReleaseSocket(pSocket);
        return false;
    }
    // Devices send their observations in bursts (a thousand meter lists at
    // once are common), and a pass takes one datagram: the system's default
    // queue of about 200 datagrams would drop the rest of a burst.
    static_cast<void>(pSocket->SetReceiveBufferSize(UDP_NOTIFICATION_RECEIVE_QUEUE_BYTES));
    m_pUdpNotificationReceiveSocket = pSocket;
    m_pUdpNotificationReceiveBuffer = new OcaUint8[m_messageBufferSize];
    OCA_LOG_INFO_PARAMS("UDP notification socket bound to port %u", static_cast<unsigned>(pSocket->GetPort()));
    return true;
}

OcaBoolean Ocp1Network::CloseUdpNotificationSocket()
{
    ScopedMutex lock(*this);
    if (nullptr == m_pUdpNotificationReceiveSocket)
    {
        return true;
    }
    if (!m_pUdpNotificationReceiveSocket->Close())
    {
        OCA_LOG_ERROR_PARAMS("%s", "Unable to close socket");
        return false;
    }
    ReleaseUdpNotificationReceiveSocket();
    return true;
}

OcaUint16 Ocp1Network::GetUdpNotificationSocketPort() const
{
    ScopedMutex lock(*this);
    return (nullptr == m_pUdpNotificationReceiveSocket) ? 0 : m_pUdpNotificationReceiveSocket->GetPort();
}

OcaUint16 Ocp1Network::GetInsecureListenSocketPort() const
{
    ScopedMutex lock(*this);
    return (nullptr == m_pTcpListenSocket) ? 0 : m_pTcpListenSocket->GetPort();
}

// ---------------------------------------------------------------------------
// Notifications

OcaStatus Ocp1Network::SendNotifications(OcaNotificationDeliveryMode deliveryMode, OcaSessionID sessionID,
                                         const OcaNetworkAddress& networkAddress,
                                         const std::vector<const OcaMessageNotification*>& messages)
{
    if (OCANOTIFICATIONDELIVERYMODE_RELIABLE == deliveryMode)
    {
        const std::vector<const OcaMessageGeneral*> general(messages.begin(), messages.end());
        return SendOcaMessages(sessionID, OcaHeader::OCA_MSG_NTF, general);
    }
    if (OCANOTIFICATIONDELIVERYMODE_FAST != deliveryMode)
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    ScopedMutex lock(*this);
    if ((nullptr == m_pUdpNotificationSendSocket) || (nullptr == m_pDataBuffer))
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
    for (std::vector<const OcaMessageNotification*>::const_iterator it(messages.begin());
         (it != messages.end()) && (OCASTATUS_OK == result); ++it)
    {
        Ocp1MessageHeader* header(m_messageHeaderPool->RetrieveObject());
        if (nullptr == header)
        {
            OCA_LOG_WARNING_PARAMS("%s", "No message header available in the pool");
            result = OCASTATUS_DEVICE_ERROR;
            break;
        }
        const std::vector<const OcaMessageGeneral*> one(1, *it);
        header->PreparePdu(OcaHeader::OCA_MSG_NTF, one, m_ocp1Writer);
        const OcaUint32 pduSize(header->GetPduSize());
        if (pduSize <= m_messageBufferSize)
        {
            OcaUint8* destination(m_pDataBuffer);
            header->MarshalPdu(one, &destination, m_ocp1Writer);
            if (m_pUdpNotificationSendSocket->SendTo(m_pDataBuffer, ToSocketLength(pduSize),
                                                     host.GetString(), port) < 0)
            {
                result = OCASTATUS_DEVICE_ERROR;
            }
        }
        else
        {
            OCA_LOG_WARNING_PARAMS("Fast notification of %u bytes does not fit the %u-byte buffer, not sent",
                                   static_cast<unsigned>(pduSize), static_cast<unsigned>(m_messageBufferSize));
        }
        m_messageHeaderPool->ReturnObject(header);
    }
    return result;
}

bool Ocp1Network::IsPeer(Ocp1SocketConnection* connection, const std::string& host)
{
    return !host.empty() && (nullptr != connection) && connection->IsConnected() &&
           (host == connection->GetSocket()->GetRemoteAddress());
}

bool Ocp1Network::IsPeerOfOutgoingSession(const std::string& host) const
{
    const OcaSocketList* lists[] = {&m_ocaSocketList, &m_ocaSecureSocketList};
    for (const OcaSocketList* list : lists)
    {
        for (OcaSocketList::const_iterator it(list->begin()); it != list->end(); ++it)
        {
            if (it->second->IsApplicationConnectionRequest() && IsPeer(it->second, host))
            {
                return true;
            }
        }
    }
    return false;
}

void Ocp1Network::ReceiveNotifications(const OcfSelectableSet& readSet)
{
    OcaUint8 budget(m_maximumReceivedUdpEventMessagesProcessed);
    bool readable((nullptr != m_pUdpNotificationReceiveSocket) && readSet.Contains(*m_pUdpNotificationReceiveSocket));
    while ((budget > 0) && (nullptr != m_pUdpNotificationReceiveSocket) && readable)
    {
        std::string sender;
        UINT16 senderPort(0);
        const INT32 length(m_pUdpNotificationReceiveSocket->ReceiveFrom(
            m_pUdpNotificationReceiveBuffer, ToSocketLength(m_messageBufferSize), sender, senderPort));
        if (length > 0)
        {
            // Only the devices this process connected to may raise events
            // here: any host can open a session to this process.
            if (IsPeerOfOutgoingSession(sender))
            {
                ParseNotificationDatagram(static_cast<OcaUint32>(length), sender);
            }
            else
            {
                LimitedWarning(m_notificationDroppedLog,
                               "Notification datagram from " + sender + " dropped: no session with that peer");
            }
        }
        --budget;
        if (budget > 0)
        {
            OcfSelectableSet single;
            readable = single.Add(*m_pUdpNotificationReceiveSocket) &&
                       (OcfSelectableSet::Select(&single, nullptr, nullptr, 0, false) > 0);
            if (!readable)
            {
                budget = 0;
            }
        }
    }
}

namespace
{
// Takes the notifications of one datagram, which must be exactly one valid
// notification PDU; anything else is dropped with one line.
class NotificationDatagramVisitor : public Ocp1PduFramer::IVisitor
{
public:
    NotificationDatagramVisitor(IOcaControlNetwork& network, const IOcaReader& reader, const std::string& sender,
                                std::vector<OcaMessageSessionID>& queue)
        : m_network(network), m_reader(reader), m_sender(sender), m_queue(queue)
    {
    }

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
            OCA_LOG_WARNING_PARAMS("%s", "No notification message available in the pool");
            return true;
        }
        OcaUint32 bytesLeft(size);
        const OcaUint8* source(body);
        if (!notification->Unmarshal(bytesLeft, &source, m_reader))
        {
            m_network.ReturnMessage(notification);
            OCA_LOG_WARNING_PARAMS("%s", "Received datagram is not a valid notification message");
            return false;
        }
        OcaMessageSessionID entry;
        entry.sessionID = OCA_INVALID_SESSIONID;
        entry.message = notification;
        entry.sender = m_sender;
        m_queue.push_back(entry);
        return true;
    }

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
    std::vector<OcaMessageSessionID>& m_queue;
};
} // namespace

void Ocp1Network::ParseNotificationDatagram(OcaUint32 length, const std::string& sender)
{
    // The header's size, the version and every body are checked against the
    // datagram before anything of it is queued.
    NotificationDatagramVisitor visitor(*this, m_ocp1Reader, sender, m_receivedNotificationMessages);
    static_cast<void>(Ocp1PduFramer::FrameSingle(m_pUdpNotificationReceiveBuffer, length, visitor));
}

// ---------------------------------------------------------------------------
// Device reset

OcaStatus Ocp1Network::SetResetKey(const OcaBlobFixedLen<16>& key, const OcaNetworkAddress& address,
                                   OcaSessionID sessionID)
{
    OcaString host;
    OcaUint16 port(0);
    if (!Ocp1NetworkAddress::GetValuesFromBase(address, host, port))
    {
        // Nothing changes, and the caller must learn that.
        return OCASTATUS_PARAMETER_ERROR;
    }
    ScopedMutex lock(*this);
    CloseDeviceResetSocket();
    if (0 == port)
    {
        OCA_LOG_ERROR_PARAMS("%s", "Specific port should be given");
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    IOcp1Socket* pSocket(Ocp1HostInterface::GetInstance().RetrieveSocket(IPV4, PROTOCOL_UDP));
    if (nullptr == pSocket)
    {
        OCA_LOG_ERROR_PARAMS("%s", "Unable to retrieve socket from pool");
        return OCASTATUS_DEVICE_ERROR;
    }
    if (!pSocket->Open() || !pSocket->Bind(port))
    {
        OCA_LOG_ERROR_PARAMS("Unable to bind socket to port %u", static_cast<unsigned>(port));
        CloseAndReleaseSocket(pSocket);
        return OCASTATUS_DEVICE_ERROR;
    }
    m_pUdpDeviceResetReceiveSocket = pSocket;
    m_deviceResetListenAddress = Ocp1NetworkAddress(host, port);
    m_deviceResetKey = key;
    Ocp1SocketConnection* connection(FindSocketConnection(sessionID));
    m_deviceResetPeer = (nullptr != connection) ? connection->GetSocket()->GetRemoteAddress() : std::string();
    if (m_deviceResetPeer.empty())
    {
        OCA_LOG_WARNING_PARAMS("Session %u has no peer on this network: device-reset datagrams will be ignored",
                               static_cast<unsigned>(sessionID));
    }
    if (!host.GetString().empty() && !pSocket->JoinMulticastGroup(host.GetString()))
    {
        OCA_LOG_WARNING_PARAMS("Unable to join multicast group %s, will accept unicast message on port %u",
                               host.GetString().c_str(), static_cast<unsigned>(port));
        m_deviceResetListenAddress = Ocp1NetworkAddress(OcaString(), port);
    }
    return OCASTATUS_OK;
}

void Ocp1Network::CloseDeviceResetSocket()
{
    if (nullptr == m_pUdpDeviceResetReceiveSocket)
    {
        return;
    }
    const std::string group(m_deviceResetListenAddress.GetDestHostOrIPAddress().GetString());
    if (!group.empty() && !m_pUdpDeviceResetReceiveSocket->LeaveMulticastGroup(group))
    {
        OCA_LOG_ERROR_PARAMS("%s", "Unable to leave multicast group for receiving DeviceReset messages");
    }
    if (!m_pUdpDeviceResetReceiveSocket->Close())
    {
        OCA_LOG_ERROR_PARAMS("%s", "Unable to close socket for receiving DeviceReset messages");
    }
    RetireSocket(m_pUdpDeviceResetReceiveSocket);
    m_deviceResetPeer.clear();
}

void Ocp1Network::ReceiveDeviceReset()
{
    // One byte more than a valid datagram, so that a longer one shows.
    OcaUint8 buffer[DEVICE_RESET_MESSAGE_LENGTH + 1] = {};
    std::string sender;
    UINT16 senderPort(0);
    const INT32 length(m_pUdpDeviceResetReceiveSocket->ReceiveFrom(buffer, static_cast<INT32>(sizeof(buffer)), sender,
                                                                   senderPort));
    if (static_cast<INT32>(DEVICE_RESET_MESSAGE_LENGTH) != length)
    {
        OCA_LOG_ERROR_PARAMS("Invalid length (%d) message received on DeviceReset socket", static_cast<int>(length));
        return;
    }
    if (m_deviceResetPeer.empty() || (sender != m_deviceResetPeer))
    {
        OCA_LOG_WARNING_PARAMS("DeviceReset message from %s ignored: it is not the peer that set the reset key",
                               sender.c_str());
        return;
    }
    OCA_LOG_INFO_PARAMS("%s", "Received DeviceReset message");
    OcaUint32 bytesLeft(DEVICE_RESET_MESSAGE_LENGTH);
    const OcaUint8* source(buffer);
    OcaUint64 sentinel(0);
    OcaBlobFixedLen<16> key;
    if (!m_ocp1Reader.Read(bytesLeft, &source, sentinel) || !key.Unmarshal(bytesLeft, &source, m_ocp1Reader))
    {
        OCA_LOG_ERROR_PARAMS("%s", "Incorrectly formatted DeviceReset message received");
    }
    else if (DEVICE_RESET_SENTINEL != sentinel)
    {
        OCA_LOG_ERROR_PARAMS("%s", "Incorrect sentinel received");
    }
    else if (!(key == m_deviceResetKey))
    {
        OCA_LOG_INFO_PARAMS("%s", "Reset key did not match set key");
    }
    else
    {
        m_hasReceivedDeviceResetRequest = true;
        // One request per key set.
        CloseDeviceResetSocket();
    }
}

// ---------------------------------------------------------------------------
// Control security

OcaBoolean Ocp1Network::EnableControlSecurity()
{
    ScopedMutex lock(*this);
    m_enableControlSecurityRequested = true;
    return true;
}

bool Ocp1Network::CarryOutControlSecurity()
{
    if ((nullptr == m_pTcpListenSocket) || m_secureRegistrationServiceList.empty())
    {
        return false;
    }
    UnregisterFromAllRegistrationServices(true);
    CloseAndReleaseSocket(m_pTcpListenSocket);
    const bool hadConnections(!m_ocaSocketList.empty());
    // The dropped sessions are lost for the command handler too.
    ShutdownConnections(m_ocaSocketList, true);
    if (hadConnections)
    {
        NumberOfConnectionsChanged(TotalConnections());
    }
    return true;
}

OcaBoolean Ocp1Network::DisableControlSecurity()
{
    ScopedMutex lock(*this);
    bool success(false);
    if ((nullptr == m_pTcpListenSocket) && m_insecureRegistrationServiceList.empty())
    {
        success = SetUpListenSocket(m_pTcpListenSocket, m_requestedInsecurePort, m_actualInsecurePort,
                                    "Unable to retrieve TCP listen socket for insecure connections") &&
                  (OCASTATUS_OK == RegisterRegistrationServices(false));
    }
    if (!success)
    {
        UnregisterFromAllRegistrationServices(true);
        CloseAndReleaseSocket(m_pTcpListenSocket);
    }
    return success;
}

// ---------------------------------------------------------------------------
// Advertising

OcaStatus Ocp1Network::FillTxtRecords(std::vector<std::string>& txtRecords)
{
    txtRecords.clear();
    txtRecords.reserve(m_txtRecordList.size() + 2);
    OcaUint16 version(0);
    const OcaStatus rc(OcaDeviceManager::GetInstance().GetOcaVersion(version));
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    txtRecords.push_back("txtvers=1");
    char protocolVersion[32];
    static_cast<void>(std::snprintf(protocolVersion, sizeof(protocolVersion), "protovers=%u",
                                    static_cast<unsigned>(version)));
    txtRecords.push_back(protocolVersion);
    txtRecords.insert(txtRecords.end(), m_txtRecordList.begin(), m_txtRecordList.end());
    return OCASTATUS_OK;
}

OcaStatus Ocp1Network::RegisterOnInterface(bool bSecure, UINT32 interfaceIndex, const std::string& domain,
                                           const std::vector<std::string>& txtRecords, bool perInterface)
{
    IOcp1Service* service(Ocp1HostInterface::GetInstance().RetrieveRegistrationService(true));
    if (nullptr == service)
    {
        OCA_LOG_ERROR_PARAMS("%s", "No registration service available");
        return OCASTATUS_PROCESSING_FAILED;
    }
    const ZeroConfStatusCode code(service->Register(
        interfaceIndex, m_nodeID.GetString(), bSecure ? SECURE_REGISTRATION_TYPE : INSECURE_REGISTRATION_TYPE,
        bSecure ? m_actualSecurePort : m_actualInsecurePort, txtRecords, domain, nullptr));
    if (ZC_SC_NO_ERROR != code)
    {
        if (perInterface)
        {
            OCA_LOG_ERROR_PARAMS("Failed to register service on interface %u", static_cast<unsigned>(interfaceIndex));
        }
        else
        {
            OCA_LOG_ERROR_PARAMS("%s", "Failed to register service");
        }
        UnregisterFromRegistrationService(service);
        return OCASTATUS_OK;
    }
    (bSecure ? m_secureRegistrationServiceList : m_insecureRegistrationServiceList).push_back(service);
    return OCASTATUS_OK;
}

OcaStatus Ocp1Network::RegisterRegistrationServices(bool bSecure)
{
    const OcaSecurityManager& securityManager(OcaSecurityManager::GetInstance());
    if ((bSecure && !securityManager.AllowSecureControlData()) ||
        (!bSecure && securityManager.IsSecureControlData()))
    {
        OCA_LOG_TRACE_PARAMS("Trying to register incorrect services (bSecure = %s)", bSecure ? "true" : "false");
        return OCASTATUS_OK;
    }
    std::vector<std::string> txtRecords;
    OcaStatus result(FillTxtRecords(txtRecords));
    if (OCASTATUS_OK != result)
    {
        return result;
    }
    if (m_initialEmptyOcp1Interfaces)
    {
        const std::string domain(m_domainName.GetString().empty() ? std::string(LOCAL_REGISTRATION_DOMAIN)
                                                                  : m_domainName.GetString());
        return RegisterOnInterface(bSecure, 0, domain, txtRecords, false);
    }
    for (OcaUint16 position(0); (position < m_ocp1Interfaces.GetCount()) && (OCASTATUS_OK == result); ++position)
    {
        const Ocp1NetworkSystemInterfaceID& item(m_ocp1Interfaces.GetItem(position));
        const std::string domain(m_domainName.GetString().empty() ? item.GetDnsDomainName().GetString()
                                                                  : m_domainName.GetString());
        result = RegisterOnInterface(bSecure, item.GetInterfaceIndex(), domain, txtRecords, true);
    }
    return result;
}

void Ocp1Network::UnregisterFromRegistrationService(IOcp1Service* service)
{
    service->Dispose();
    Ocp1HostInterface::GetInstance().ReleaseRegistrationService(service);
}

void Ocp1Network::UnregisterFromAllRegistrationServices(bool bInsecureOnly)
{
    for (ServiceList::iterator it(m_insecureRegistrationServiceList.begin());
         it != m_insecureRegistrationServiceList.end(); ++it)
    {
        UnregisterFromRegistrationService(*it);
    }
    m_insecureRegistrationServiceList.clear();
    if (!bInsecureOnly)
    {
        for (ServiceList::iterator it(m_secureRegistrationServiceList.begin());
             it != m_secureRegistrationServiceList.end(); ++it)
        {
            UnregisterFromRegistrationService(*it);
        }
        m_secureRegistrationServiceList.clear();
    }
}

OcaStatus Ocp1Network::Reregister(const char* secureFailure, const char* insecureFailure)
{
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
            UnregisterFromAllRegistrationServices(false);
        }
    }
    return OCASTATUS_OK;
}

OcaStatus Ocp1Network::GetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID>& interfaces) const
{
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
    for (OcaUint16 position(0); position < interfaces.GetCount(); ++position)
    {
        OcaUint32 interfaceIndex(0);
        OcaString ipAddress;
        OcaUint8 subnetMaskLength(0);
        OcaString defaultGateway;
        OcaString dnsServer;
        OcaString dnsDomainName;
        OcaBoolean linkUp(false);
        OcaUint64 adapterSpeed(0);
        Ocp1IPParametersType ipParametersType(OCP1IPPARAMETERS_TYPE_UNKNOWN);
        OcaBlobFixedLen<MAC_ADDRESS_LENGTH> macAddress;
        if (!Ocp1NetworkSystemInterfaceID::GetValuesFromBase(interfaces.GetItem(position), interfaceIndex, ipAddress,
                                                             subnetMaskLength, defaultGateway, dnsServer,
                                                             dnsDomainName, linkUp, adapterSpeed, ipParametersType,
                                                             macAddress))
        {
            return OCASTATUS_INVALID_REQUEST;
        }
        if (!pNetwork->SetNetworkConfiguration(interfaceIndex, ConvertIPParametersType(ipParametersType),
                                               ipAddress.GetString(), subnetMaskLength, defaultGateway.GetString(),
                                               dnsServer.GetString(), dnsDomainName.GetString()))
        {
            OCA_LOG_ERROR_PARAMS("Failed to set IP Parameters for index %u", static_cast<unsigned>(interfaceIndex));
            return OCASTATUS_PROCESSING_FAILED;
        }
    }
    return OCASTATUS_OK;
}

void Ocp1Network::OnInterfaceStatusChanged(UINT32 interfaceIndex, IPParametersType ipParametersType,
                                           const std::string& ipAddress, UINT8 subnetMaskLength,
                                           const std::string& defaultGateway, const std::string& dnsServer,
                                           const std::string& domainName, UINT64 networkSpeed, bool isInterfaceUp)
{
    ScopedMutex lock(*this);
    for (OcaUint16 position(0); position < m_ocp1Interfaces.GetCount(); ++position)
    {
        const Ocp1NetworkSystemInterfaceID& current(m_ocp1Interfaces.GetItem(position));
        if (current.GetInterfaceIndex() != interfaceIndex)
        {
            continue;
        }
        const bool domainChanged(domainName != current.GetDnsDomainName().GetString());
        const Ocp1NetworkSystemInterfaceID changed(interfaceIndex, ipAddress, subnetMaskLength, defaultGateway,
                                                   dnsServer, domainName, isInterfaceUp, networkSpeed,
                                                   ConvertIPParametersType(ipParametersType),
                                                   current.GetMacAddress());
        m_ocp1Interfaces.RemovePosition(position);
        m_ocp1Interfaces.Add(changed);
        const OcaList<OcaNetworkSystemInterfaceID> announced(m_ocp1Interfaces);
        lock.Release();
        SystemInterfaceIDsChanged(announced);
        lock.Take();
        if (domainChanged && (OCANETWORKSTATUS_READY == m_status))
        {
            static_cast<void>(
                Reregister("Failed to perform new secure service registration on changed network information.",
                           "Failed to perform new insecure service registration on changed network information."));
        }
        return;
    }
}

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
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    ScopedMutex lock(*this);
    bool answered(false);
    OcaUint32 txErrors(0);
    OcaUint32 rxErrors(0);
    for (OcaUint16 position(0); position < m_ocp1Interfaces.GetCount(); ++position)
    {
        const UINT32 interfaceIndex(m_ocp1Interfaces.GetItem(position).GetInterfaceIndex());
        UINT32 tx(0);
        UINT32 rx(0);
        if (pNetwork->GetNetworkStatistics(interfaceIndex, tx, rx))
        {
            txErrors += tx;
            rxErrors += rx;
            answered = true;
        }
        else
        {
            OCA_LOG_WARNING_PARAMS("Unable to retrieve statistics for interface %u",
                                   static_cast<unsigned>(interfaceIndex));
        }
    }
    if (!answered)
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    statistics = OcaNetworkStatistics(txErrors, rxErrors);
    return OCASTATUS_OK;
}

OcaStatus Ocp1Network::ResetStatistics()
{
    IOcp1Network* pNetwork(Ocp1HostInterface::GetInstance().GetNetworkObject());
    if (nullptr == pNetwork)
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    bool cleared(false);
    {
        ScopedMutex lock(*this);
        for (OcaUint16 position(0); position < m_ocp1Interfaces.GetCount(); ++position)
        {
            const UINT32 interfaceIndex(m_ocp1Interfaces.GetItem(position).GetInterfaceIndex());
            if (pNetwork->ClearNetworkStatistics(interfaceIndex))
            {
                cleared = true;
            }
            else
            {
                OCA_LOG_WARNING_PARAMS("Unable to clear statistics for interface %u",
                                       static_cast<unsigned>(interfaceIndex));
            }
        }
    }
    if (!cleared)
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    StatisticsChanged(OcaNetworkStatistics(0, 0));
    return OCASTATUS_OK;
}

// ---------------------------------------------------------------------------
// Peers

bool Ocp1Network::IsSessionPeer(OcaSessionID sessionID, const std::string& host)
{
    ScopedMutex lock(*this);
    return IsPeer(FindSocketConnection(sessionID), host);
}

bool Ocp1Network::IsFastDestinationOfSession(OcaSessionID sessionID, const OcaNetworkAddress& destination)
{
    OcaString host;
    OcaUint16 port(0);
    if (!Ocp1NetworkAddress::GetValuesFromBase(destination, host, port))
    {
        return false;
    }
    Ocp1Network* network(dynamic_cast<Ocp1Network*>(OcaCommandHandler::GetInstance().FindNetwork(sessionID)));
    return (nullptr != network) && network->IsSessionPeer(sessionID, host.GetString());
}

// ---------------------------------------------------------------------------
// IP parameters types

Ocp1IPParametersType Ocp1Network::ConvertIPParametersType(IPParametersType type)
{
    switch (type)
    {
    case NETWORK_CONFIGURATION_UNKNOWN:
        return OCP1IPPARAMETERS_TYPE_UNKNOWN;
    case NETWORK_CONFIGURATION_LINK_LOCAL:
        return OCP1IPPARAMETERS_TYPE_LINK_LOCAL;
    case NETWORK_CONFIGURATION_DHCP:
        return OCP1IPPARAMETERS_TYPE_DHCP;
    case NETWORK_CONFIGURATION_STATIC:
        return OCP1IPPARAMETERS_TYPE_STATIC;
    default:
        OCA_LOG_ERROR_PARAMS("Received unknown IP parameters type %d from HostInterface", static_cast<int>(type));
        return OCP1IPPARAMETERS_TYPE_UNKNOWN;
    }
}

IPParametersType Ocp1Network::ConvertIPParametersType(Ocp1IPParametersType type)
{
    switch (type)
    {
    case OCP1IPPARAMETERS_TYPE_UNKNOWN:
        return NETWORK_CONFIGURATION_UNKNOWN;
    case OCP1IPPARAMETERS_TYPE_LINK_LOCAL:
        return NETWORK_CONFIGURATION_LINK_LOCAL;
    case OCP1IPPARAMETERS_TYPE_DHCP:
        return NETWORK_CONFIGURATION_DHCP;
    case OCP1IPPARAMETERS_TYPE_STATIC:
        return NETWORK_CONFIGURATION_STATIC;
    default:
        OCA_LOG_ERROR_PARAMS("Sending unknown IP parameters type %d to HostInterface", static_cast<int>(type));
        return NETWORK_CONFIGURATION_UNKNOWN;
    }
}
