// The controller's whole life on the thread that calls startOcaController:
// the start, the main loop and the stop, each step traced on standard
// output and in the controller log.
#include <netdb.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfConfigure.h"
#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSecurityManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "common/OCA/OCF/OcaDirector.h"
#include "common/OCA/OCP.1/Ocp1Network.h"
#include "common/OCA/OCP.1/Ocp1NetworkNodeID.h"
#include "common/OCA/OCP.1/Ocp1NetworkSystemInterfaceID.h"
#include "common/Utilities/MemCheck.h"
#include "common/Utilities/OcaAssert.h"
#include "korvell/ZavEduziveAgents/KorvellCtrlrNetwork.h"
#include "platform/Linux/HostInterface/OCA/OCF/OcfHostInterfaceLinuxFactory.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/Ocp1HostInterfaceLinuxFactory.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ApplicationMutexLock.h"
#include "RazAvevivAdudovurov/runtime/ConsoleInput.h"
#include "RazAvevivAdudovurov/runtime/ControllerLog.h"
#include "RazAvevivAdudovurov/runtime/ControllerRuntime.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaLocalEventHandlers.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "RazAvevivAdudovurov/runtime/InsecureTcpBrowseCallback.h"
#include "RazAvevivAdudovurov/runtime/QuentaConnectionEstablishedDelegate.h"
#include "RazAvevivAdudovurov/runtime/QuentaConnectionLostDelegate.h"
#include "RazAvevivAdudovurov/runtime/QuentaConnectionQueueHandler.h"
#include "RazAvevivAdudovurov/runtime/QuentaControllerBuilder.h"
#include "RazAvevivAdudovurov/runtime/QuentaRetrieveQueueHandler.h"

namespace
{
const char* const VERSION_LINE = "OcaController version: " OCA_CONTROLLER_VERSION_TEXT;
const char* const QUENTA_PSK_IDENTITY = "Quenta";
const char* const TXT_RECORD = "SupportedProtocols=_oca._tcp; not fully ported to Korvell yet: _ocasec._tcp;_oca._udp";
const char* const DASHED_LINE =
    "\n-------------------------------------------------------------------------------";

// The factory of the OCP.1 platform objects; a test may put its own in
// place before the start (null: the Linux one).
const Ocp1HostInterfaceFactory* gs_ocp1Factory(nullptr);

void Print(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

// Start steps 1 and 2.
void AnnounceStart()
{
    sendToJdkLog(VERSION_LINE, 3);
    Print("\n+++ startOcaController +++");
    clearLogFile();
    printToLogFile("+++ startOcaController +++");
}

// Start step 3: the host's name and its first IPv4 address.
void FindOwnAddress()
{
    std::array<char, MYMAXHOSTNAMELEN> hostName{};
    if (0 != ::gethostname(hostName.data(), hostName.size() - 1))
    {
        hostName.fill('\0');
        AnnounceStep("*** Error when getting local host name ***");
    }
    hostName.back() = '\0';
    std::printf("\n*** Host Name is %s. ***\n", hostName.data());
    struct addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    struct addrinfo* found(nullptr);
    if ((0 != ::getaddrinfo(hostName.data(), nullptr, &hints, &found)) || (nullptr == found))
    {
        Print("\n*** Error when doing host data lookup ***");
        return;
    }
    std::array<char, INET_ADDRSTRLEN> dotted{};
    const struct sockaddr_in* address(reinterpret_cast<const struct sockaddr_in*>(found->ai_addr));
    if (nullptr != ::inet_ntop(AF_INET, &address->sin_addr, dotted.data(), dotted.size()))
    {
        std::printf("\n*** address for %d is %s. ***\n", 0, dotted.data());
        SetControllerIPaddress(OcaString(dotted.data()));
    }
    ::freeaddrinfo(found);
}

// Host-interface objects go back to the interface they came from.
template <class Resource, void (OcfHostInterface::*release)(Resource*)>
struct HostReturn
{
    OcfHostInterface* ocf;
    void operator()(Resource* resource) const { (ocf->*release)(resource); }
};
typedef HostReturn<IOcfThread, &OcfHostInterface::ReleaseThread> ThreadReturn;
typedef std::unique_ptr<IOcfThread, ThreadReturn> ThreadLoan;
typedef HostReturn<IOcfMutex, &OcfHostInterface::ReleaseMutex> MutexReturn;
typedef std::unique_ptr<IOcfMutex, MutexReturn> MutexLoan;

// A worker thread with its handler, as the start made them.
template <class Handler>
struct Worker
{
    ThreadLoan thread;
    std::unique_ptr<Handler> handler;
};
typedef Worker<QuentaConnectionQueueHandler> ConnectionWorker;

// Initialises a thread taken from the host interface with its handler and
// starts it; a thread that cannot be initialised or started goes back at
// once, after the line that says so.
template <class Handler>
bool StartWorker(Worker<Handler>& worker, const char* notInitialized, const char* notStarted)
{
    if (!worker.thread->Initialize(*worker.handler))
    {
        Print(notInitialized);
        worker.thread.reset();
        return false;
    }
    if (!worker.thread->Start())
    {
        Print(notStarted);
        worker.thread->Terminate();
        worker.thread.reset();
        return false;
    }
    return true;
}

// Waits for a worker's body to return while the main loop's passes go on,
// so that the blocking command it may be waiting for gets its answer (or
// its time-out) instead of hanging until the handler shuts down.
template <class Handler>
void AwaitWorker(const Handler& worker, const std::function<void()>& pass)
{
    while (!worker.HasEnded())
    {
        pass();
    }
}

// Joins a started worker without limit (pass runs meanwhile), terminates its
// thread and gives it back.
template <class Handler>
void JoinWorker(Worker<Handler>& worker, const std::function<void()>& pass, const std::function<void()>& notJoined)
{
    AwaitWorker(*worker.handler, pass);
    if (!worker.thread->Join(TIMEOUT_BLOCK))
    {
        notJoined();
    }
    worker.thread->Terminate();
    worker.thread.reset();
}

// Stop step 7: every known session is disconnected; this controller's own
// session 1 has no connection and is refused.
void CloseAllConnections(ControllerRun& run, IOcfMutex* applicationMutex, OcaCommandHandlerController& handler)
{
    AnnounceStep("*** Close all open connections ***");
    std::vector<OcaSessionID> sessions;
    {
        ApplicationMutexLock lock(applicationMutex,
                                  "\n*** Mutex could not be taken, devices are not disconnected ***",
                                  "*** Mutex could not be taken, devices are not disconnected ***");
        if (!lock)
        {
            return;
        }
        for (const ServicesMap::value_type& service : run.services)
        {
            if (OCA_INVALID_SESSIONID != service.second)
            {
                sessions.push_back(service.second);
            }
        }
        run.services.clear();
    }
    for (OcaSessionID session : sessions)
    {
        if (!handler.Disconnect(session))
        {
            std::printf("\n*** Unable to disconnect session %u ***\n", static_cast<unsigned>(session));
            printToLogFile("*** Unable to disconnect a session ***");
        }
    }
    handler.Run();
}

// How far the start got: the stop runs only the matching tail.
enum class StartReached
{
    Nothing,      // the object tree could not be built
    ObjectTree,   // network not initialised or not in the root block
    NetworkAdded, // network not started or command handler not initialised
    Running       // the whole start
};

// The controller's life on the thread that calls startOcaController: what
// the start makes, held until the stop takes it down again. The steps are
// the start's and the stop's, in their order; the stop is not the start
// reversed.
class ControllerLife
{
public:
    ControllerLife()
        : m_ocf(OcfHostInterface::GetInstance()),
          m_ocp1(Ocp1HostInterface::GetInstance()),
          m_ocfFactory(""),
          m_frameworkLog(nullptr),
          m_handler(nullptr),
          m_director(m_builder, 0, false, false),
          m_udpOpen(false)
    {
    }

    ControllerLife(const ControllerLife&) = delete;
    ControllerLife& operator=(const ControllerLife&) = delete;

    // Start steps 5 to 9: host interfaces, application mutex, logger, key.
    void StartPlatform()
    {
        const Ocp1HostInterfaceFactory& ocp1Factory((nullptr != gs_ocp1Factory) ? *gs_ocp1Factory : m_linuxOcp1Factory);
        static_cast<void>(m_ocf.Initialize(m_ocfFactory, CTRL_MAX_NR_TIMERS, CTRL_MAX_NR_SEMAPHORES,
                                           CTRL_MAX_NR_MUTEXES, CTRL_MAX_NR_THREADS));
        static_cast<void>(m_ocp1.Initialize(ocp1Factory, CTRL_MAX_NR_SOCKETS, CTRL_MAX_NR_SERVICES,
                                            CTRL_MAX_NR_BROWSERS));
        TakeApplicationMutex();
        AddLogger();
        IOcfConfigure* configuration(m_ocf.GetConfigurationObject());
        OCA_ASSERT(nullptr != configuration);
        RegisterPsk(*configuration);
        m_handler = &OcaCommandHandlerController::GetInstance();
    }

    // Start steps 10 to 19: the local device with its network, and the
    // command handler.
    StartReached StartStack()
    {
        if (!BuildObjectTree())
        {
            return StartReached::Nothing;
        }
        NameDevice();
        AddEventHandlers();
        AddCtrlrNetworkAgent();
        CreateNetwork();
        if (!InitializeNetwork() || !AddNetworkToRootBlock())
        {
            return StartReached::ObjectTree;
        }
        if (!StartNetwork() || !StartHandler())
        {
            return StartReached::NetworkAdded;
        }
        return StartReached::Running;
    }

    // Start steps 20 to 22: discovery and the worker threads.
    void StartWorkers()
    {
        OpenNotificationSocket();
        StartBrowsing();
        StartConnectionThreads();
        StartRetrieveThread();
    }

    // Start steps 23 to 27.
    void ReportStarted()
    {
        AnnounceStep("*** Oca Controller Started ***");
        DeviceManager().SetOperationalState(OcaDeviceManager::OCA_OPSTATE_OPERATIONAL);
        ReportAddresses();
        static_cast<void>(DeviceManager().SetDeviceRole(OcaString(defaultInitCtrlrRole)));
        if (stOcaCalledFromMain)
        {
            Print("\nPress q to quit");
            printToLogFile("Press q to quit\n");
        }
    }

    // The main loop: at least one pass, then while bRunning holds; exported
    // calls are admitted only while it runs.
    void RunMainLoop()
    {
        ControllerCallGate::Open();
        do
        {
            RunPass();
            if (stOcaCalledFromMain && (_kbhit() > 0))
            {
                if ('q' == std::getchar())
                {
                    bRunning = false;
                }
            }
        } while (bRunning);
    }

    // Stop steps 1 to 9: what only a whole start made.
    void StopWorkers()
    {
        ShutDownOperation();
        CloseNotificationSocket();
        AnnounceStep("*** Join connection handlers ***");
        JoinRetrieveThread();
        JoinConnectionThreads();
        TerminateBrowser();
        CloseAllConnections(m_run, m_administrationLock.get(), *m_handler);
        CloseHandler();
    }

    // Stop step 11.
    void RemoveNetworkObject()
    {
        PrintAndLog("*** Remove network object from root block ***", "*** Remove network object from root block ***");
        OcaBlock::GetRootBlock().RemoveObject(TCP_NETWORK_ONO);
    }

    // Stop steps 12 to 14.
    void TearDownLocalDevice()
    {
        RemoveLocalObjects();
        ShutDownNetwork();
        DestroyObjectTree();
    }

    // Stop steps 16 to 21.
    void ReleasePlatform()
    {
        if (!m_frameworkLog->RemoveLogger(m_logger))
        {
            AnnounceStep("*** Unable to remove the logger from the host interface ***");
        }
        AnnounceStep("*** Release Mutex ***");
        bpt_cmd_mutex = nullptr;
        m_administrationLock.reset();
        AnnounceStep("*** Call OcaCommandHandlerController::FreeInstance() ***");
        m_handler = nullptr;
        OcaCommandHandlerController::FreeInstance();
        AnnounceStep("*** Call rOcp1HostInterface.Terminate() ***");
        m_ocp1.Terminate();
        AnnounceStep("*** Call rOcfHostInterface.Terminate() ***");
        m_ocf.Terminate();
        AnnounceStep("*** Call ::Ocp1HostInterface::FreeInstance() ***");
        Ocp1HostInterface::FreeInstance();
        AnnounceStep("*** Call ::OcfHostInterface::FreeInstance() ***");
        OcfHostInterface::FreeInstance();
    }

private:
    // Start step 7.
    void TakeApplicationMutex()
    {
        m_administrationLock = MutexLoan(m_ocf.RetrieveMutex(), MutexReturn{&m_ocf});
        OCA_ASSERT(nullptr != m_administrationLock);
        bpt_cmd_mutex = m_administrationLock.get();
    }

    // Start step 8.
    void AddLogger()
    {
        // The logger the host interface made for this run.
        m_frameworkLog = &OcfHostInterface::GetLogger();
        m_frameworkLog->SetLogLevel(OCA_LOG_LVL_INFO);
        if (!m_frameworkLog->AddLogger(m_logger))
        {
            Print("\n*** Unable to add the logger to the host interface ***");
        }
    }

    // Start step 10.
    bool BuildObjectTree()
    {
        if (!m_director.ConstructObjects())
        {
            AnnounceStep("***Device objects could not be created ***");
            return false;
        }
        return true;
    }

    OcaDeviceManager& DeviceManager() const
    {
        return OcaDeviceManager::GetInstance();
    }

    // Start step 11.
    void NameDevice()
    {
        const OcaStatus nameStatus(DeviceManager().SetDeviceName(OcaString("OcaController")));
        if (OCASTATUS_OK != nameStatus)
        {
            std::printf("\n*** Device name was not set (rc = %s) ***\n", ValueToString(nameStatus).GetString().c_str());
        }
    }

    // Start step 12.
    void AddEventHandlers()
    {
        m_eventHandlers = std::make_unique<QuentaLocalEventHandlers>();
        m_eventHandlers->AddToRootBlock();
    }

    // Start step 13: the agent adds itself to the root block and reports its
    // own failure.
    void AddCtrlrNetworkAgent()
    {
        m_ctrlrNetwork =
            std::make_unique<KorvellCtrlrNetwork>(CTRLR_NETWORK_ONO, true, OcaString("Korvell Controller Network"));
        static_cast<void>(m_ctrlrNetwork->Initialize());
    }

    // Start step 14. No UDP control network is made; the connection threads
    // get null.
    void CreateNetwork()
    {
        const std::vector<std::string> txtRecords(1, TXT_RECORD);
        const Ocp1DeviceServices device{*m_handler, DeviceManager(), OcaSecurityManager::GetInstance()};
        m_tcpNetwork = std::make_unique<Ocp1Network>(
            device, TCP_NETWORK_ONO, true, OcaString("ControlNetwork"), Ocp1NetworkNodeID(OcaString()),
            OcaList<Ocp1NetworkSystemInterfaceID>(), txtRecords, OcaString(Ocp1Network::LOCAL_REGISTRATION_DOMAIN), 0,
            0);
    }

    // Start step 15.
    bool InitializeNetwork()
    {
        if (!m_tcpNetwork->Initialize(CTRL_MAX_NR_CONNECTIONS, CTRL_MAX_NR_MESSAGES, CTRL_MAX_NR_NOTIFICATIONS,
                                      CTRL_MSG_BUFFER_SIZE))
        {
            AnnounceStep("*** Initialize network failed ***");
            return false;
        }
        return true;
    }

    // Start step 16.
    bool AddNetworkToRootBlock()
    {
        if (!OcaBlock::GetRootBlock().AddObject(*m_tcpNetwork))
        {
            AnnounceStep("*** Network could not be added to root block ***");
            return false;
        }
        return true;
    }

    // Start step 17.
    bool StartNetwork()
    {
        const OcaStatus startStatus(m_tcpNetwork->Startup());
        if (OCASTATUS_OK != startStatus)
        {
            std::printf("\n*** Network (insecure TCP) could not be started (rc = %s) ***\n",
                        ValueToString(startStatus).GetString().c_str());
            std::fflush(stdout);
            printToLogFile("*** Network (insecure TCP) could not be started ***");
            return false;
        }
        return true;
    }

    // Start steps 18 and 19.
    bool StartHandler()
    {
        m_establishedDelegate = std::make_unique<QuentaConnectionEstablishedDelegate>(*m_administrationLock,
                                                                                      m_run.losses);
        m_lostDelegate =
            std::make_unique<QuentaConnectionLostDelegate>(m_run.services, *m_administrationLock, m_run.losses);
        return StartCommandHandler(*m_handler, *m_establishedDelegate, *m_lostDelegate);
    }

    // Part of start step 25, done before browsing: a connection thread may
    // take a service the moment it is found, tells this controller's own
    // advertisement apart by the listen port and subscribes devices to the
    // notification port. Reported with the rest of step 25.
    void OpenNotificationSocket()
    {
        udp_Port_Num = 0;
        m_udpOpen = m_tcpNetwork->OpenUdpNotificationSocket(0);
        udp_Port_Num = m_tcpNetwork->GetUdpNotificationSocketPort();
        controllerPortID = m_tcpNetwork->GetInsecureListenSocketPort();
    }

    // Start step 20.
    void StartBrowsing()
    {
        m_browseCallback =
            std::make_unique<InsecureTcpBrowseCallback>(m_run.connectionQueue, *m_administrationLock);
        gs_tcpInsecureBrowser = m_ocp1.RetrieveServiceBrowser();
        if ((nullptr == gs_tcpInsecureBrowser) ||
            (ZC_SC_NO_ERROR != gs_tcpInsecureBrowser->Browse(0, Ocp1Network::INSECURE_REGISTRATION_TYPE,
                                                              Ocp1Network::LOCAL_REGISTRATION_DOMAIN, true,
                                                              *m_browseCallback)))
        {
            Print("\n*** Browsing for insecure devices failed ***");
        }
    }

    ThreadLoan TakeThread()
    {
        ThreadLoan thread(m_ocf.RetrieveThread(), ThreadReturn{&m_ocf});
        OCA_ASSERT(nullptr != thread);
        return thread;
    }

    // Start step 21.
    void StartConnectionThreads()
    {
        m_run.connectionRunning = true;
        for (int i(0); i < NUMBER_OF_PARALLEL_CONNECTION_THREADS; ++i)
        {
            ConnectionWorker worker;
            worker.thread = TakeThread();
            worker.handler = std::make_unique<QuentaConnectionQueueHandler>(
                m_run.services, *m_tcpNetwork, nullptr, m_run.connectionQueue, m_run.retrieveQueue,
                m_run.connectionRunning, *m_administrationLock, *worker.thread, m_run.losses);
            if (StartWorker(worker, "\n*** Thread for connecting to devices could not be initialized ***",
                            "\n*** Thread for connecting to devices could not be started ***"))
            {
                m_connectionQueues.push_back(std::move(worker));
            }
        }
    }

    // Start step 22.
    void StartRetrieveThread()
    {
        m_retrieveWorker.thread = TakeThread();
        m_run.retrieveRunning = true;
        m_retrieveWorker.handler = std::make_unique<QuentaRetrieveQueueHandler>(
            m_run.retrieveQueue, m_run.retrieveRunning, *m_administrationLock);
        static_cast<void>(StartWorker(m_retrieveWorker, "Thread for retrieving device data could not be initialized",
                                      "Thread for retrieving device data could not be started"));
    }

    // The report of start step 25.
    void ReportAddresses() const
    {
        std::printf("\n*** UDP Notification Socket Open result = %d ***\n", m_udpOpen ? 1 : 0);
        std::printf("\n*** UDP Notification Port Number = %d ***\n", static_cast<int>(udp_Port_Num));
        Print(DASHED_LINE);
        std::printf("\nController IP Address = %s\n", GetControllerIPaddress().GetString().c_str());
        std::printf("Controller Port ID = %d", static_cast<int>(controllerPortID));
        Print(DASHED_LINE);
    }

    // One pass of the main loop without the console: everything received is
    // handled here, responses to the worker threads' blocking commands too.
    void RunPass()
    {
        m_ocf.Run();
        m_ocp1.Run();
        m_handler->RunWithTimeout(5);
    }

    // Stop step 1. From here on no exported call reaches the stack; the ones
    // in flight are finished first, their answers still come from these
    // passes.
    void ShutDownOperation()
    {
        AnnounceStep("*** SetOperationalState to Shutting down ***");
        ControllerCallGate::Close([this]() { RunPass(); });
        DeviceManager().SetOperationalState(OcaDeviceManager::OCA_OPSTATE_SHUTTING_DOWN);
    }

    // Stop step 2.
    void CloseNotificationSocket()
    {
        AnnounceStep("*** Close UDP notification Socket ***");
        const bool udpClosed(m_tcpNetwork->CloseUdpNotificationSocket());
        std::printf("\n*** UDP Notification Socket Close Result = %d ***\n", udpClosed ? 1 : 0);
        printToLogFile("*** UDP Notification Socket Close ***");
    }

    // Stop step 4.
    void JoinRetrieveThread()
    {
        m_run.retrieveRunning = false;
        if (nullptr != m_retrieveWorker.thread)
        {
            JoinWorker(m_retrieveWorker, [this]() { RunPass(); },
                       []() { Print("Thread for retrieving device data could not be joined"); });
        }
    }

    // Stop step 5: a connection thread abandons its sequence at the next
    // subscription.
    void JoinConnectionThreads()
    {
        m_run.connectionRunning = false;
        for (ConnectionWorker& worker : m_connectionQueues)
        {
            JoinWorker(worker, [this]() { RunPass(); },
                       []() { AnnounceStep("*** Thread for connecting to devices could not be joined ***"); });
        }
        m_connectionQueues.clear();
    }

    // Stop step 6: ends browsing without reporting the services as lost.
    void TerminateBrowser()
    {
        AnnounceStep("*** Terminate the service browsers ***");
        if (nullptr != gs_tcpInsecureBrowser)
        {
            m_ocp1.ReleaseServiceBrowser(gs_tcpInsecureBrowser);
            gs_tcpInsecureBrowser = nullptr;
        }
    }

    // Stop steps 8 and 9.
    void CloseHandler()
    {
        AnnounceStep("*** Unregister connection established event handler ***");
        static_cast<void>(m_handler->UnregisterConnectionEstablishedEventHandler(m_establishedDelegate.get()));
        AnnounceStep("*** Unregister connection lost event handler ***");
        static_cast<void>(m_handler->UnregisterConnectionLostEventHandler(m_lostDelegate.get()));
        AnnounceStep("*** Close command handler controller ***");
        EndLocalSubscriptions();
        m_handler->Shutdown();
    }

    // Session 1 has no connection to close, but its notifications are
    // delivered through the command handler's local pools: its
    // subscriptions (made when this controller met its own advertisement)
    // end before the pools do, or the objects the rest of the stop changes
    // would each fail to notify it.
    void EndLocalSubscriptions()
    {
        OcaSubscriptionManager& subscriptions(OcaSubscriptionManager::GetInstance());
        if (subscriptions.SessionLost(OCA_LOCAL_SESSIONID))
        {
            subscriptions.ExecuteSessionLost(OCA_LOCAL_SESSIONID);
        }
    }

    // Stop step 12.
    void RemoveLocalObjects()
    {
        AnnounceStep("*** Remove objects from root block ***");
        m_eventHandlers->RemoveFromRootBlock();
        m_eventHandlers.reset();
        m_ctrlrNetwork->Terminate();
        m_ctrlrNetwork.reset();
    }

    // Stop step 13.
    void ShutDownNetwork()
    {
        AnnounceStep("*** Call tcpNetwork->Shutdown() ***");
        if (OCASTATUS_OK != m_tcpNetwork->Shutdown())
        {
            AnnounceStep("*** Network could not be shut down ***");
        }
        m_tcpNetwork->Teardown();
        m_tcpNetwork.reset();
    }

    // Stop step 14.
    void DestroyObjectTree()
    {
        if (!m_director.DestructObjects())
        {
            AnnounceStep("*** Device objects could not be destroyed ***");
        }
    }

    OcfHostInterface& m_ocf;
    Ocp1HostInterface& m_ocp1;
    OcfHostInterfaceLinuxFactory m_ocfFactory;
    Ocp1HostInterfaceLinuxFactory m_linuxOcp1Factory;
    ControllerRun m_run;
    MutexLoan m_administrationLock;
    QuentaControllerLogger m_logger;
    IOcfLog* m_frameworkLog;
    OcaCommandHandlerController* m_handler;
    QuentaControllerBuilder m_builder;
    OcaDirector m_director;
    std::unique_ptr<QuentaLocalEventHandlers> m_eventHandlers;
    std::unique_ptr<KorvellCtrlrNetwork> m_ctrlrNetwork;
    std::unique_ptr<Ocp1Network> m_tcpNetwork;
    std::unique_ptr<QuentaConnectionEstablishedDelegate> m_establishedDelegate;
    std::unique_ptr<QuentaConnectionLostDelegate> m_lostDelegate;
    std::unique_ptr<InsecureTcpBrowseCallback> m_browseCallback;
    bool m_udpOpen;
    std::vector<ConnectionWorker> m_connectionQueues;
    Worker<QuentaRetrieveQueueHandler> m_retrieveWorker;
};
} // namespace

void UseOcp1HostInterfaceFactory(const Ocp1HostInterfaceFactory* factory)
{
    gs_ocp1Factory = factory;
}

void RegisterPsk(IOcfConfigure& configuration)
{
    std::array<UINT8, QUENTA_PSK_LENGTH> psk{};
    if (QUENTA_PSK_LENGTH != configuration.GetPsk(QUENTA_PSK_IDENTITY, psk.data(), QUENTA_PSK_LENGTH))
    {
        std::random_device random;
        for (UINT8& byte : psk)
        {
            byte = static_cast<UINT8>(random());
        }
    }
    if (!configuration.AddPsk(QUENTA_PSK_IDENTITY, psk.data(), QUENTA_PSK_LENGTH))
    {
        Print("The PSK was not added: key with same identity already exists");
    }
    volatile UINT8* wipe(psk.data());
    for (std::size_t i(0); i < psk.size(); ++i)
    {
        wipe[i] = 0;
    }
}

bool StartCommandHandler(OcaCommandHandlerController& handler,
                         OcaCommandHandler::IConnectionEstablishedDelegate& established,
                         OcaCommandHandler::IConnectionLostDelegate& lost)
{
    static_cast<void>(handler.RegisterConnectionEstablishedEventHandler(&established));
    static_cast<void>(handler.RegisterConnectionLostEventHandler(&lost));
    handler.SetHeartbeatTime(CTRL_HEARTBEAT_VALUE);
    if (handler.Initialize(CTRL_LOCAL_BUFFER_SIZE))
    {
        return true;
    }
    AnnounceStep("*** CommandHandlerController could not be initialized ***");
    // The delegates live only as long as the start: the handler must not
    // keep them.
    static_cast<void>(handler.UnregisterConnectionEstablishedEventHandler(&established));
    static_cast<void>(handler.UnregisterConnectionLostEventHandler(&lost));
    return false;
}

extern "C" {

OCA_CONTROLLER_API int startOcaController()
{
    AnnounceStart();
    FindOwnAddress();
    MemCheck::deactivateHeapCorruptionDetection();

    ControllerLife life;
    life.StartPlatform();
    const StartReached reached(life.StartStack());
    if (StartReached::Running == reached)
    {
        life.StartWorkers();
        life.ReportStarted();
        life.RunMainLoop();
        life.StopWorkers();
    }
    // A start that failed continues with the tail of the stop that matches
    // what it had made.
    if ((StartReached::NetworkAdded == reached) || (StartReached::Running == reached))
    {
        life.RemoveNetworkObject();
    }
    if (StartReached::Nothing != reached)
    {
        life.TearDownLocalDevice();
    }
    life.ReleasePlatform();

    progEnded = true;
    AnnounceStep("--- OcaController Ended ---");
    return 0;
}

OCA_CONTROLLER_API void endOcaController()
{
    AnnounceStep("+++ endOcaController +++");
    bRunning = false;
    AnnounceStep("--- endOcaController, set bRunning flag to false ---");
}

OCA_CONTROLLER_API void isProgEnded(int* val)
{
    if (nullptr != val)
    {
        *val = progEnded ? 1 : 0;
    }
}

} // extern "C"
