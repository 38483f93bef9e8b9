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

// What the start got through, so the stop runs only the matching tail.
enum class StartReached
{
    Nothing,      // the object tree could not be built
    ObjectTree,   // network not initialised or not in the root block
    NetworkAdded, // network not started or command handler not initialised
    Running       // the whole start
};

// The factory of the OCP.1 platform objects; a test may put its own in
// place before the start (null: the Linux one).
const Ocp1HostInterfaceFactory* gs_ocp1Factory(nullptr);

void Print(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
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

// One pass of the main loop without the console: everything received is
// handled here, responses to the worker threads' blocking commands too.
void RunPass(OcfHostInterface& ocf, Ocp1HostInterface& ocp1, OcaCommandHandlerController& handler)
{
    ocf.Run();
    ocp1.Run();
    handler.RunWithTimeout(5);
}

// The main loop: at least one pass, then while bRunning holds.
void RunMainLoop(OcfHostInterface& ocf, Ocp1HostInterface& ocp1, OcaCommandHandlerController& handler)
{
    do
    {
        RunPass(ocf, ocp1, handler);
        if (stOcaCalledFromMain && (_kbhit() > 0))
        {
            if ('q' == std::getchar())
            {
                bRunning = false;
            }
        }
    } while (bRunning);
}

// A connection thread with its handler, as the start made them.
struct ConnectionWorker
{
    IOcfThread* thread;
    std::unique_ptr<QuentaConnectionQueueHandler> handler;
};

// Start step 21: the five connection threads.
std::vector<ConnectionWorker> StartConnectionThreads(ControllerRun& run, OcfHostInterface& ocf, Ocp1Network& network)
{
    std::vector<ConnectionWorker> workers;
    run.connectionRunning = true;
    for (int i(0); i < NUMBER_OF_PARALLEL_CONNECTION_THREADS; ++i)
    {
        IOcfThread* thread(ocf.RetrieveThread());
        OCA_ASSERT(nullptr != thread);
        std::unique_ptr<QuentaConnectionQueueHandler> handler(new QuentaConnectionQueueHandler(
            run.services, network, nullptr, run.connectionQueue, run.retrieveQueue, run.connectionRunning,
            *run.administrationLock, *thread, run.losses));
        if (!thread->Initialize(*handler))
        {
            Print("\n*** Thread for connecting to devices could not be initialized ***");
            ocf.ReleaseThread(thread);
        }
        else if (!thread->Start())
        {
            Print("\n*** Thread for connecting to devices could not be started ***");
            thread->Terminate();
            ocf.ReleaseThread(thread);
        }
        else
        {
            workers.push_back(ConnectionWorker{thread, std::move(handler)});
        }
    }
    return workers;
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

// Stop step 7: every known session is disconnected; this controller's own
// session 1 has no connection and is refused.
void CloseAllConnections(ControllerRun& run, OcaCommandHandlerController& handler)
{
    AnnounceStep("*** Close all open connections ***");
    std::vector<OcaSessionID> sessions;
    if ((nullptr == run.administrationLock) || !run.administrationLock->Take())
    {
        AnnounceStep("*** Mutex could not be taken, devices are not disconnected ***");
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
    run.administrationLock->Release();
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
    sendToJdkLog(VERSION_LINE, 3);
    Print("\n+++ startOcaController +++");
    clearLogFile();
    printToLogFile("+++ startOcaController +++");
    FindOwnAddress();
    MemCheck::deactivateHeapCorruptionDetection();

    OcfHostInterface& rOcfHostInterface(OcfHostInterface::GetInstance());
    Ocp1HostInterface& rOcp1HostInterface(Ocp1HostInterface::GetInstance());
    OcfHostInterfaceLinuxFactory ocfFactory("");
    Ocp1HostInterfaceLinuxFactory linuxOcp1Factory;
    const Ocp1HostInterfaceFactory& ocp1Factory((nullptr != gs_ocp1Factory) ? *gs_ocp1Factory : linuxOcp1Factory);
    static_cast<void>(rOcfHostInterface.Initialize(ocfFactory, CTRL_MAX_NR_TIMERS, CTRL_MAX_NR_SEMAPHORES,
                                                   CTRL_MAX_NR_MUTEXES, CTRL_MAX_NR_THREADS));
    static_cast<void>(rOcp1HostInterface.Initialize(ocp1Factory, CTRL_MAX_NR_SOCKETS, CTRL_MAX_NR_SERVICES,
                                                    CTRL_MAX_NR_BROWSERS));

    ControllerRun run;
    run.administrationLock = rOcfHostInterface.RetrieveMutex();
    OCA_ASSERT(nullptr != run.administrationLock);
    bpt_cmd_mutex = run.administrationLock;

    QuentaControllerLogger logger;
    IOcfLog& frameworkLog(OcfHostInterface::GetLogger());
    frameworkLog.SetLogLevel(OCA_LOG_LVL_INFO);
    if (!frameworkLog.AddLogger(logger))
    {
        Print("\n*** Unable to add the logger to the host interface ***");
    }
    IOcfConfigure* configuration(rOcfHostInterface.GetConfigurationObject());
    OCA_ASSERT(nullptr != configuration);
    RegisterPsk(*configuration);

    OcaCommandHandlerController& handler(OcaCommandHandlerController::GetInstance());
    OcaDeviceManager* deviceManager(nullptr);
    QuentaControllerBuilder builder;
    OcaDirector director(builder, 0, false, false);
    std::unique_ptr<QuentaLocalEventHandlers> eventHandlers;
    std::unique_ptr<KorvellCtrlrNetwork> ctrlrNetwork;
    std::unique_ptr<Ocp1Network> tcpNetwork;
    // No UDP control network is made; the connection threads get null.
    Ocp1Network* udpNetwork(nullptr);
    static_cast<void>(udpNetwork);
    StartReached reached(StartReached::Nothing);
    QuentaConnectionEstablishedDelegate establishedDelegate(*run.administrationLock, run.losses);
    QuentaConnectionLostDelegate lostDelegate(run.services, *run.administrationLock, run.losses);
    InsecureTcpBrowseCallback browseCallback(run.connectionQueue, *run.administrationLock);
    std::vector<ConnectionWorker> connectionQueues;
    IOcfThread* retrieveThread(nullptr);
    std::unique_ptr<QuentaRetrieveQueueHandler> retrieveHandler;
    const std::function<void()> pass([&]() { RunPass(rOcfHostInterface, rOcp1HostInterface, handler); });

    if (!director.ConstructObjects())
    {
        AnnounceStep("***Device objects could not be created ***");
    }
    else
    {
        reached = StartReached::ObjectTree;
        deviceManager = &OcaDeviceManager::GetInstance();
        const OcaStatus nameStatus(deviceManager->SetDeviceName(OcaString("OcaController")));
        if (OCASTATUS_OK != nameStatus)
        {
            std::printf("\n*** Device name was not set (rc = %s) ***\n",
                        ValueToString(nameStatus).GetString().c_str());
        }
        eventHandlers.reset(new QuentaLocalEventHandlers());
        eventHandlers->AddToRootBlock();

        // The agent adds itself to the root block and reports its own failure.
        ctrlrNetwork.reset(new KorvellCtrlrNetwork(CTRLR_NETWORK_ONO, true, OcaString("Korvell Controller Network")));
        static_cast<void>(ctrlrNetwork->Initialize());

        std::vector<std::string> txtRecords(1, TXT_RECORD);
        tcpNetwork.reset(new Ocp1Network(TCP_NETWORK_ONO, true, OcaString("ControlNetwork"),
                                         Ocp1NetworkNodeID(OcaString()), OcaList<Ocp1NetworkSystemInterfaceID>(),
                                         txtRecords, OcaString(Ocp1Network::LOCAL_REGISTRATION_DOMAIN), 0, 0));
        if (!tcpNetwork->Initialize(CTRL_MAX_NR_CONNECTIONS, CTRL_MAX_NR_MESSAGES, CTRL_MAX_NR_NOTIFICATIONS,
                                    CTRL_MSG_BUFFER_SIZE))
        {
            AnnounceStep("*** Initialize network failed ***");
        }
        else if (!OcaBlock::GetRootBlock().AddObject(*tcpNetwork))
        {
            AnnounceStep("*** Network could not be added to root block ***");
        }
        else
        {
            reached = StartReached::NetworkAdded;
            const OcaStatus startStatus(tcpNetwork->Startup());
            if (OCASTATUS_OK != startStatus)
            {
                std::printf("\n*** Network (insecure TCP) could not be started (rc = %s) ***\n",
                            ValueToString(startStatus).GetString().c_str());
                std::fflush(stdout);
                printToLogFile("*** Network (insecure TCP) could not be started ***");
            }
            else if (StartCommandHandler(handler, establishedDelegate, lostDelegate))
            {
                reached = StartReached::Running;
            }
        }
    }

    if (StartReached::Running == reached)
    {
        // Both ports are known before browsing starts: a connection thread
        // may take a service the moment it is found, and tells this
        // controller's own advertisement apart by the listen port and
        // subscribes devices to the notification port. Reported below.
        udp_Port_Num = 0;
        const bool udpOpen(tcpNetwork->OpenUdpNotificationSocket(0));
        udp_Port_Num = tcpNetwork->GetUdpNotificationSocketPort();
        controllerPortID = tcpNetwork->GetInsecureListenSocketPort();

        gs_tcpInsecureBrowser = rOcp1HostInterface.RetrieveServiceBrowser();
        if ((nullptr == gs_tcpInsecureBrowser) ||
            (ZC_SC_NO_ERROR != gs_tcpInsecureBrowser->Browse(0, Ocp1Network::INSECURE_REGISTRATION_TYPE,
                                                              Ocp1Network::LOCAL_REGISTRATION_DOMAIN, true,
                                                              browseCallback)))
        {
            Print("\n*** Browsing for insecure devices failed ***");
        }

        connectionQueues = StartConnectionThreads(run, rOcfHostInterface, *tcpNetwork);

        retrieveThread = rOcfHostInterface.RetrieveThread();
        OCA_ASSERT(nullptr != retrieveThread);
        run.retrieveRunning = true;
        retrieveHandler.reset(
            new QuentaRetrieveQueueHandler(run.retrieveQueue, run.retrieveRunning, *run.administrationLock));
        if (!retrieveThread->Initialize(*retrieveHandler))
        {
            Print("Thread for retrieving device data could not be initialized");
            rOcfHostInterface.ReleaseThread(retrieveThread);
            retrieveThread = nullptr;
        }
        else if (!retrieveThread->Start())
        {
            Print("Thread for retrieving device data could not be started");
            retrieveThread->Terminate();
            rOcfHostInterface.ReleaseThread(retrieveThread);
            retrieveThread = nullptr;
        }
        AnnounceStep("*** Oca Controller Started ***");
        deviceManager->SetOperationalState(OcaDeviceManager::OCA_OPSTATE_OPERATIONAL);

        std::printf("\n*** UDP Notification Socket Open result = %d ***\n", udpOpen ? 1 : 0);
        std::printf("\n*** UDP Notification Port Number = %d ***\n", static_cast<int>(udp_Port_Num));
        Print(DASHED_LINE);
        std::printf("\nController IP Address = %s\n", GetControllerIPaddress().GetString().c_str());
        std::printf("Controller Port ID = %d", static_cast<int>(controllerPortID));
        Print(DASHED_LINE);
        static_cast<void>(deviceManager->SetDeviceRole(OcaString(defaultInitCtrlrRole)));
        if (stOcaCalledFromMain)
        {
            Print("\nPress q to quit");
            printToLogFile("Press q to quit\n");
        }

        ControllerCallGate::Open();
        RunMainLoop(rOcfHostInterface, rOcp1HostInterface, handler);

        AnnounceStep("*** SetOperationalState to Shutting down ***");
        // From here on no exported call reaches the stack; the ones in flight
        // are finished first, their answers still come from these passes.
        ControllerCallGate::Close([&]() {
            rOcfHostInterface.Run();
            rOcp1HostInterface.Run();
            handler.RunWithTimeout(5);
        });
        deviceManager->SetOperationalState(OcaDeviceManager::OCA_OPSTATE_SHUTTING_DOWN);

        AnnounceStep("*** Close UDP notification Socket ***");
        const bool udpClosed(tcpNetwork->CloseUdpNotificationSocket());
        std::printf("\n*** UDP Notification Socket Close Result = %d ***\n", udpClosed ? 1 : 0);
        printToLogFile("*** UDP Notification Socket Close ***");

        AnnounceStep("*** Join connection handlers ***");
        run.retrieveRunning = false;
        if (nullptr != retrieveThread)
        {
            AwaitWorker(*retrieveHandler, pass);
            if (!retrieveThread->Join(TIMEOUT_BLOCK))
            {
                Print("Thread for retrieving device data could not be joined");
            }
            retrieveThread->Terminate();
            rOcfHostInterface.ReleaseThread(retrieveThread);
            retrieveThread = nullptr;
        }
        // A connection thread abandons its sequence at the next subscription.
        run.connectionRunning = false;
        for (ConnectionWorker& worker : connectionQueues)
        {
            AwaitWorker(*worker.handler, pass);
            if (!worker.thread->Join(TIMEOUT_BLOCK))
            {
                AnnounceStep("*** Thread for connecting to devices could not be joined ***");
            }
            worker.thread->Terminate();
            rOcfHostInterface.ReleaseThread(worker.thread);
            worker.handler.reset();
        }
        connectionQueues.clear();

        AnnounceStep("*** Terminate the service browsers ***");
        if (nullptr != gs_tcpInsecureBrowser)
        {
            // Ends browsing without reporting the services as lost.
            rOcp1HostInterface.ReleaseServiceBrowser(gs_tcpInsecureBrowser);
            gs_tcpInsecureBrowser = nullptr;
        }

        CloseAllConnections(run, handler);

        AnnounceStep("*** Unregister connection established event handler ***");
        static_cast<void>(handler.UnregisterConnectionEstablishedEventHandler(&establishedDelegate));
        AnnounceStep("*** Unregister connection lost event handler ***");
        static_cast<void>(handler.UnregisterConnectionLostEventHandler(&lostDelegate));
        AnnounceStep("*** Close command handler controller ***");
        handler.Shutdown();
    }
    if ((StartReached::NetworkAdded == reached) || (StartReached::Running == reached))
    {
        PrintAndLog("*** Remove network object from root block ***", "*** Remove network object from root block ***");
        OcaBlock::GetRootBlock().RemoveObject(TCP_NETWORK_ONO);
    }
    if (StartReached::Nothing != reached)
    {
        AnnounceStep("*** Remove objects from root block ***");
        eventHandlers->RemoveFromRootBlock();
        eventHandlers.reset();
        ctrlrNetwork->Terminate();
        ctrlrNetwork.reset();

        AnnounceStep("*** Call tcpNetwork->Shutdown() ***");
        if (OCASTATUS_OK != tcpNetwork->Shutdown())
        {
            AnnounceStep("*** Network could not be shut down ***");
        }
        tcpNetwork->Teardown();
        tcpNetwork.reset();

        if (!director.DestructObjects())
        {
            AnnounceStep("*** Device objects could not be destroyed ***");
        }
    }

    if (!frameworkLog.RemoveLogger(logger))
    {
        AnnounceStep("*** Unable to remove the logger from the host interface ***");
    }
    AnnounceStep("*** Release Mutex ***");
    bpt_cmd_mutex = nullptr;
    rOcfHostInterface.ReleaseMutex(run.administrationLock);
    run.administrationLock = nullptr;
    AnnounceStep("*** Call OcaCommandHandlerController::FreeInstance() ***");
    OcaCommandHandlerController::FreeInstance();
    AnnounceStep("*** Call rOcp1HostInterface.Terminate() ***");
    rOcp1HostInterface.Terminate();
    AnnounceStep("*** Call rOcfHostInterface.Terminate() ***");
    rOcfHostInterface.Terminate();
    AnnounceStep("*** Call ::Ocp1HostInterface::FreeInstance() ***");
    Ocp1HostInterface::FreeInstance();
    AnnounceStep("*** Call ::OcfHostInterface::FreeInstance() ***");
    OcfHostInterface::FreeInstance();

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
