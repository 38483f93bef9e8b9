/*
 * Builds LocalEventBench. SetUp starts four simulated devices, the OCP.1 network with its UDP
 * notification socket, the application mutex, the twenty local handlers, the callback recorder and
 * the main loop. It then connects each device over loopback and registers it by name. Deliver
 * injects events and uses a marker reading from the power distribution unit to bound each wait.
 * TearDown undoes this in roughly reverse order: gate closed, callbacks detached, registries
 * cleared under the mutex, sessions disconnected, main loop stopped, handlers removed, simulator
 * stopped and mutex released. Exported texts go into a file-local list guarded by its own mutex.
 */
#include "LocalEventBench.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "ControllerTestSupport.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "SimulatedDeviceBench.h"

namespace
{
// The data-exported callback writes this list and ExportedTexts reads it, possibly from different
// threads, so both hold gs_exportedMutex.
std::mutex gs_exportedMutex;
std::vector<std::string> gs_exported;

// The text is copied before either block is freed. The inner buffer is freed before the holder,
// since only the holder leads to it.
void RecordExported(char** holder)
{
    std::lock_guard<std::mutex> lock(gs_exportedMutex);
    gs_exported.push_back(((nullptr != holder) && (nullptr != *holder)) ? *holder : "(null)");
    if (nullptr != holder)
    {
        clearPointer(*holder);
    }
    clearPointer(reinterpret_cast<char*>(holder));
}

void UnderApplicationMutex(const std::function<void()>& body)
{
    // ASSERT_TRUE returns from this function on failure, so the body is skipped and nothing is
    // released.
    ASSERT_TRUE(bpt_cmd_mutex->Take());
    body();
    bpt_cmd_mutex->Release();
}

// The session in two bytes, high byte first: session 0x0102 gives {0x01, 0x02} and session 5 gives
// {0x00, 0x05}. Bits above 16 are dropped.
SimBytes ContextOf(OcaSessionID session)
{
    return SimBytes{static_cast<std::uint8_t>(session >> 8), static_cast<std::uint8_t>(session & 0xFF)};
}
} // namespace

// Gives "name(a, b)", or "name()" with no arguments.
std::string CallText(const CallbackRecorder::Call& call)
{
    std::string text(call.name + "(");
    for (std::size_t i(0); i < call.arguments.size(); ++i)
    {
        text += ((0 == i) ? "" : ", ") + call.arguments[i];
    }
    return text + ")";
}

std::vector<std::string> CallTexts(const std::vector<CallbackRecorder::Call>& calls)
{
    std::vector<std::string> texts;
    for (const CallbackRecorder::Call& call : calls)
    {
        texts.push_back(CallText(call));
    }
    return texts;
}

void LocalEventBench::SetUp()
{
    Ocp1NetworkTest::SetUp();
    m_endpoint = &m_simulator.AddDevice(SimulatedDeviceKind::ENDPOINT);
    m_gateway = &m_simulator.AddDevice(SimulatedDeviceKind::GATEWAY);
    m_pds = &m_simulator.AddDevice(SimulatedDeviceKind::PDS);
    m_controller = &m_simulator.AddDevice(SimulatedDeviceKind::CONTROLLER);
    ASSERT_TRUE(m_simulator.Start());
    Ocp1Network& network(MakeStartedNetwork());
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
    // Port 0 lets the system choose; the chosen port is read back and must be nonzero because
    // every subscription sends there.
    ASSERT_TRUE(network.OpenUdpNotificationSocket(0));
    m_notificationPort = network.GetUdpNotificationSocketPort();
    ASSERT_NE(0, m_notificationPort);
    bpt_cmd_mutex = OcfHostInterface::GetInstance().RetrieveMutex();
    ASSERT_NE(nullptr, bpt_cmd_mutex);
    m_handlers = std::make_unique<QuentaLocalEventHandlers>();
    m_handlers->AddToRootBlock();
    ASSERT_EQ(20u, m_handlers->AddedCount());
    CallbackRecorder::Register();
    // The recorder is cleared after both callbacks are registered, so setup calls are not seen by
    // tests.
    setDataExportedCB(&RecordExported);
    CallbackRecorder::Clear();

    m_mainLoop.Start();

    for (SimulatedDevice* device : {m_endpoint, m_gateway, m_pds, m_controller})
    {
        const OcaSessionID session(ConnectLoopback(device->GetTcpPort()));
        ASSERT_NE(OCA_INVALID_SESSIONID, session);
        m_sessions.push_back(std::make_pair(device, session));
        // The other controller goes into the controller maps, written under the application mutex.
        // The other three are registered as devices.
        if (device == m_controller)
        {
            UnderApplicationMutex([&]() {
                sessionCtrlrMap2[device->GetName()] = session;
                sessionCtrlrDvcMap[session] = device->GetName();
                sessionCtrlrIpMap[session] = "127.0.0.1";
            });
        }
        else
        {
            RegisterDeviceSession(device->GetName(), session, "127.0.0.1");
        }
    }
    // The marker readings.
    Subscribe(*m_pds, 0x20000500, 3, HANDLER_PDS_METER);
}

void LocalEventBench::TearDown()
{
    // The gate is closed and both callbacks detached before the registries are cleared and
    // sessions disconnected.
    ControllerCallGate::Close([]() {});
    CallbackRecorder::Unregister();
    setDataExportedCB(nullptr);
    // SetUp may have stopped at an ASSERT before retrieving the mutex, so the null check guards
    // both places that use it.
    if (nullptr != bpt_cmd_mutex)
    {
        UnderApplicationMutex([]() {
            sessionCtrlrMap2.clear();
            sessionCtrlrDvcMap.clear();
            sessionCtrlrIpMap.clear();
            assignedDevices.Clear();
        });
    }
    ClearSessionRegistry();
    for (const auto& entry : m_sessions)
    {
        static_cast<void>(OcaCommandHandlerController::GetInstance().Disconnect(entry.second));
    }
    m_mainLoop.Stop();
    if (m_handlers)
    {
        m_handlers->RemoveFromRootBlock();
        m_handlers.reset();
    }
    m_simulator.Stop();
    if (nullptr != bpt_cmd_mutex)
    {
        OcfHostInterface::GetInstance().ReleaseMutex(bpt_cmd_mutex);
        bpt_cmd_mutex = nullptr;
    }
    // Restored to true for the next test.
    sendMetering = true;
    {
        std::lock_guard<std::mutex> lock(gs_exportedMutex);
        gs_exported.clear();
    }
    Ocp1NetworkTest::TearDown();
}

// Linear search; a device without a connected session gives OCA_INVALID_SESSIONID.
OcaSessionID LocalEventBench::SessionOf(const SimulatedDevice& device) const
{
    for (const auto& entry : m_sessions)
    {
        if (entry.first == &device)
        {
            return entry.second;
        }
    }
    return OCA_INVALID_SESSIONID;
}

void LocalEventBench::Subscribe(SimulatedDevice& device, OcaONo emitter, OcaUint16 eventLevel, OcaONo handler,
                                OcaSessionID contextSession)
{
    // The default OCA_INVALID_SESSIONID selects the device's own session for the context bytes.
    SubscribeWithContext(device, emitter, eventLevel, handler,
                         ContextOf((OCA_INVALID_SESSIONID == contextSession) ? SessionOf(device) : contextSession));
}

void LocalEventBench::SubscribeWithContext(SimulatedDevice& device, OcaONo emitter, OcaUint16 eventLevel,
                                           OcaONo handler, const SimBytes& context)
{
    device.AddSubscription(
        SimFastSubscription(emitter, eventLevel, 1, handler, "127.0.0.1", m_notificationPort, context));
}

std::vector<CallbackRecorder::Call> LocalEventBench::Deliver(const std::function<void()>& inject)
{
    // The recorder is cleared first, so the returned calls come only from this inject and marker.
    CallbackRecorder::Clear();
    std::vector<CallbackRecorder::Call> before;
    // Once a marker went missing the path is down: what comes later is
    // neither sent nor waited for, each as long, so that the test fails
    // within one bound.
    if (!m_delivering)
    {
        ADD_FAILURE() << "not delivered: an earlier marker reading did not arrive";
        return before;
    }
    inject();
    // Markers count up from 1000, so the first is 1001 and each is unique. Its text is the int
    // form, "1001" rather than "1001.000000", matching the callback argument.
    m_marker += 1.0;
    const std::string marker(std::to_string(static_cast<int>(m_marker)));
    m_pds->InjectObservation(0x20000500, {m_marker});
    m_delivering = WaitUntil([&]() {
        const std::vector<CallbackRecorder::Call> calls(CallbackRecorder::Calls());
        for (std::size_t i(0); i < calls.size(); ++i)
        {
            if (("setPdsV1CB" == calls[i].name) &&
                (std::vector<std::string>{m_pds->GetName(), marker} == calls[i].arguments))
            {
                // Calls after the marker are left out, and the marker itself is excluded.
                before.assign(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    });
    EXPECT_TRUE(m_delivering) << "the marker reading did not arrive";
    return before;
}

void LocalEventBench::SendDatagram(const SimBytes& datagram)
{
    // A new socket per datagram; if it fails, the ASSERT returns before any send.
    const int fd(::socket(AF_INET, SOCK_DGRAM, 0));
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_notificationPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const ssize_t sent(::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&address),
                                sizeof(address)));
    ::close(fd);
    ASSERT_EQ(static_cast<ssize_t>(datagram.size()), sent);
}

std::vector<std::string> LocalEventBench::ExportedTexts()
{
    std::lock_guard<std::mutex> lock(gs_exportedMutex);
    // Returns a copy taken under the lock, so callers never read the list while the callback
    // appends.
    return gs_exported;
}
