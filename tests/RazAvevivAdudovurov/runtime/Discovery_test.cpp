/*
 * Scenario tests for a controller's discovery, subscription and stop behaviour, driven against
 * simulated devices and a fake service browser. Each ControllerScenario test starts a
 * RunningController, injects advertisements through FakeDiscovery, and then checks three things:
 * what each SimulatedDevice received, which host callbacks CallbackRecorder captured, and what the
 * controller's exported getters return. Expected subscription parameters are rebuilt as hex text
 * by SubscriptionBytes from ExpectedSubscription rows, so a mismatch shows the exact differing
 * bytes. Each DiscoveryTest case runs one named scenario through RunScenarioProcess and searches
 * that process's output for log lines.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCP.1/Ocp1Network.h"
#include "ControllerTestSupport.h"
#include "FakeDiscovery.h"
#include "RazAvevivAdudovurov/runtime/ControllerRuntime.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "simulator/DeviceSimulator.h"
#include "support/FakeDnsServiceApi.h"
#include "support/HexBytes.h"

namespace
{
// Upper bound used when waiting for subscriptions or commands to reach a simulated device.
const std::chrono::milliseconds gs_bound(10000);

// A controller running on a thread of its own in a fresh working
// directory, every callback recorded; discovery through the fake browser
// unless the private DNS-SD daemon is asked for.
class RunningController
{
public:
    // The order matters: the fakes exist and the recorder is emptied and registered before the
    // controller thread starts, so no callback from this run is missed. The constructor returns
    // only once host calls are accepted and, with fakes, browsing has begun, so later Inject calls
    // are not lost.
    explicit RunningController(bool fakeDiscovery = true) : m_directory(true)
    {
        if (fakeDiscovery)
        {
            m_dns = std::make_unique<FakeDnsServiceApi>();
            m_discovery = std::make_unique<FakeDiscovery>();
        }
        // Clearing first keeps calls recorded by an earlier controller in the same process out of
        // this run's checks.
        CallbackRecorder::Clear();
        CallbackRecorder::Register();
        // The result of startOcaController is discarded; success is judged by the call gate and
        // the browser waits below.
        m_thread = std::thread([]() { static_cast<void>(startOcaController()); });
        EXPECT_TRUE(WaitUntil([]() { return ControllerCallGate::Accepting(); }));
        if (fakeDiscovery)
        {
            // An advertisement injected before the browser runs would have nowhere to go, so tests
            // only inject after this returns.
            EXPECT_TRUE(FakeDiscovery::WaitForBrowsing());
        }
    }

    // Stop is a no-op once the thread has been joined, so tests may call Stop themselves before
    // destruction. The recorder is unregistered only after the thread has ended.
    ~RunningController()
    {
        Stop();
        CallbackRecorder::Unregister();
    }

    // Ends the controller; the seconds the stop took after the request.
    double Stop()
    {
        // A second call, such as the destructor's after an explicit Stop, returns 0 without ending
        // anything again.
        if (!m_thread.joinable())
        {
            return 0.0;
        }
        const auto start(std::chrono::steady_clock::now());
        endOcaController();
        int ended(0);
        // Polls isProgEnded until it reports 1, passing 60 as the wait bound, which is looser than
        // WaitUntil's default.
        EXPECT_TRUE(WaitUntil(
            [&]() {
                isProgEnded(&ended);
                return 1 == ended;
            },
            60));
        // Measured before the join, so the result covers the request up to isProgEnded reporting
        // 1, not the thread's final unwinding.
        const double seconds(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        m_thread.join();
        return seconds;
    }

    // Gives tests the scenario directory so they can read the controller and framework logs it
    // holds.
    const ScenarioDirectory& Directory() const { return m_directory; }

private:
    ScenarioDirectory m_directory;
    std::unique_ptr<FakeDnsServiceApi> m_dns;
    std::unique_ptr<FakeDiscovery> m_discovery;
    std::thread m_thread;
};

// Copies a string returned by the controller and releases it with clearPointer. A null pointer
// reads as "(null)", so a missing answer compares unequal to any expected list, including the
// empty one.
std::string TakeText(char* text)
{
    const std::string value((nullptr == text) ? "(null)" : text);
    clearPointer(text);
    return value;
}

// Reads the controller's "name:session," list of connected devices, for example
// "TestEndpoint1:2,".
std::string DeviceList()
{
    char* text(nullptr);
    getAllDeviceList(&text);
    return TakeText(text);
}

// Connections complete on other threads, so the list is polled until it equals the expectation
// exactly rather than read once.
bool WaitForDeviceList(const std::string& expected)
{
    return WaitUntil([&]() { return expected == DeviceList(); });
}

// Returns the recorded calls of one callback, keeping their order, so tests can check both how
// many there were and their arguments.
std::vector<CallbackRecorder::Call> CallsOf(const std::string& name)
{
    std::vector<CallbackRecorder::Call> found;
    for (const CallbackRecorder::Call& call : CallbackRecorder::Calls())
    {
        if (call.name == name)
        {
            found.push_back(call);
        }
    }
    return found;
}

// Filters a device's received commands by target object number, method level and method index,
// preserving arrival order.
std::vector<SimReceivedCommand> CommandsTo(const SimulatedDevice& device, OcaONo target, OcaUint16 level,
                                           OcaUint16 index)
{
    std::vector<SimReceivedCommand> found;
    for (const SimReceivedCommand& command : device.Commands())
    {
        if ((command.targetONo == target) && (command.methodLevel == level) && (command.methodIndex == index))
        {
            found.push_back(command);
        }
    }
    return found;
}

// Each subscription request is the command (4, 3, 1); every subscription count in these tests
// comes from this filter.
std::vector<SimReceivedCommand> AddSubscriptions(const SimulatedDevice& device)
{
    return CommandsTo(device, 4, 3, 1);
}

// Formats the low 16 bits as two spaced hex bytes, high byte first; 0x26FB gives "26 FB". The
// buffer holds the five characters plus the terminator.
std::string Hex16(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof(text), "%02X %02X", (value >> 8) & 0xFF, value & 0xFF);
    return text;
}

// Splits the value into two halves; 0x21000400 gives "21 00" + " " + "04 00".
std::string Hex32(OcaONo value)
{
    return Hex16(value >> 16) + " " + Hex16(value & 0xFFFF);
}

// One subscription as the controller must send it: the event, the local
// handler's OnEvent, the session as context, fast delivery to this
// controller's notification socket.
struct ExpectedSubscription
{
    OcaONo emitter;
    unsigned eventLevel;
    OcaONo handler;
};

// Builds the full parameter bytes of one subscription as spaced hex text. The layout is: emitter,
// event level and fixed fields; handler; fixed fields; session; then the controller's host and
// notification port. The host comes from GetControllerIPaddress at call time, so the expected
// bytes follow whatever address this machine reports.
std::string SubscriptionBytes(const ExpectedSubscription& row, OcaSessionID session)
{
    const std::string host(GetControllerIPaddress().GetString());
    std::vector<std::uint8_t> hostBytes(host.begin(), host.end());
    // With an empty host no bytes follow, and the leading space is dropped so the text has no
    // doubled separator.
    const std::string hostHex(hostBytes.empty() ? "" : " " + ToHex(hostBytes));
    // The outer length counts the two-byte string length, the host bytes and the two-byte port. A
    // nine-character host gives 2 + 9 + 2 = 13, written "00 0D 00 09".
    return Hex32(row.emitter) + " " + Hex16(row.eventLevel) + " 00 01 " + Hex32(row.handler) + " 00 03 00 01 00 02 " +
           Hex16(session) + " 02 " + Hex16(static_cast<unsigned>(host.size() + 4)) + " " + Hex16(host.size()) +
           hostHex + " " + Hex16(udp_Port_Num.load());
}

// The subscriptions a device got are the rows, in order, each as bytes.
void ExpectSubscriptionRows(const std::vector<ExpectedSubscription>& rows,
                            const std::vector<SimReceivedCommand>& subscriptions, OcaSessionID session)
{
    // A fatal mismatch in count stops the comparison before rows are indexed past the end. Callers
    // wrap this in ASSERT_NO_FATAL_FAILURE so the test stops too.
    ASSERT_EQ(rows.size(), subscriptions.size());
    for (std::size_t i(0); i < subscriptions.size(); ++i)
    {
        // The trailing index on each check names which row failed.
        EXPECT_EQ(5, subscriptions[i].parameterCount) << i;
        EXPECT_EQ(SubscriptionBytes(rows[i], session), ToHex(subscriptions[i].parameters)) << i;
    }
}

// Twenty-three rows, compared position by position against the order the endpoint received them.
// Index 6 is the row the loopback check writes out in full, and index 7 (emitter 0x20002100) is
// the last one sent before the connected callback.
const std::vector<ExpectedSubscription> ENDPOINT_SUBSCRIPTIONS = {
    {0x20002000, 1, 9984}, {0x20002200, 1, 9983}, {0x20002500, 1, 9982}, {0x20003700, 1, 9973},
    {0x20000502, 3, 9981}, {0x20000500, 3, 9980}, {0x21000400, 1, 9979}, {0x20002100, 1, 9978},
    {0x20000504, 3, 9976}, {0x11000800, 1, 9975}, {0x11000100, 1, 9969}, {0x12000100, 1, 9969},
    {0x12010100, 1, 9969}, {0x12020100, 1, 9969}, {0x11000200, 1, 9968}, {0x12000200, 1, 9968},
    {0x12010200, 1, 9968}, {0x12020200, 1, 9968}, {0x11000300, 1, 9967}, {0x12000300, 1, 9967},
    {0x12010300, 1, 9967}, {0x12020300, 1, 9967}, {0x80000000, 1, 9966},
};

// A gateway's 99 rows in order: its routing switches, its two observer
// lists, the gain and delay of its sixteen strips and its metadata.
std::vector<ExpectedSubscription> GatewaySubscriptionRows()
{
    // Puts a channel number into the second byte of an object number; channel 15 adds 0x000F0000,
    // turning 0x18000200 into 0x180F0200.
    const auto channel([](unsigned ch) { return static_cast<OcaONo>(ch << 16); });
    std::vector<ExpectedSubscription> rows;
    for (unsigned ch(0); ch < 8; ++ch)
    {
        // Blocks are 8 + 8 + 16 + 16 + 16 rows, then two single rows at indices 64 and 65, then 16
        // + 16 rows, then one final row: 99 in total. Index 97 is the channel-15 row of the
        // 0x18000200 block, because that block starts at index 82.
        rows.push_back({0x11000700 + channel(ch), 1, 9974});
    }
    for (unsigned ch(0); ch < 8; ++ch)
    {
        rows.push_back({0x19000702 + channel(ch), 1, 9974});
    }
    for (unsigned ch(0); ch < 16; ++ch)
    {
        rows.push_back({0x18000700 + channel(ch), 1, 9974});
    }
    for (unsigned ch(0); ch < 8; ++ch)
    {
        // This block interleaves two rows per channel rather than running two separate loops,
        // because the device must see them in this order.
        rows.push_back({0x19000700 + channel(ch), 1, 9974});
        rows.push_back({0x19000701 + channel(ch), 1, 9974});
    }
    for (unsigned ch(0); ch < 16; ++ch)
    {
        rows.push_back({0x1A000700 + channel(ch), 1, 9974});
    }
    rows.push_back({0x20000500, 3, 9972});
    rows.push_back({0x20000502, 3, 9971});
    for (unsigned ch(0); ch < 16; ++ch)
    {
        rows.push_back({0x18000100 + channel(ch), 1, 9969});
    }
    for (unsigned ch(0); ch < 16; ++ch)
    {
        rows.push_back({0x18000200 + channel(ch), 1, 9968});
    }
    rows.push_back({0x80000000, 1, 9966});
    return rows;
}

// The number of subscriptions the endpoint had when the host heard of it.
std::atomic<SimulatedDevice*> gs_watchedEndpoint(nullptr);
std::mutex gs_connectedMutex;
std::vector<std::size_t> gs_subscriptionsWhenConnected;

// Runs as the endpoint-connected callback. It stores how many subscriptions the watched device had
// received at that moment, or 0 when no device is set. The lock guards the vector, which the test
// thread reads while the controller's thread writes.
void RecordEndpointConnected(const char*)
{
    SimulatedDevice* device(gs_watchedEndpoint.load());
    std::lock_guard<std::mutex> lock(gs_connectedMutex);
    gs_subscriptionsWhenConnected.push_back((nullptr == device) ? 0 : AddSubscriptions(*device).size());
}

bool Contains(const std::string& text, const std::string& part)
{
    return std::string::npos != text.find(part);
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count(0);
    // Restarts the search one character after each match, so overlapping matches are counted too;
    // "aaa" contains "aa" twice.
    for (std::size_t at(text.find(part)); std::string::npos != at; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}
} // namespace

// ---- Scenarios (each in a process of its own) ----

TEST(ControllerScenario, EndpointSubscriptions)
{
    // Scenario tests run only inside the process started by RunScenarioProcess; elsewhere this
    // macro skips them.
    SKIP_UNLESS_SCENARIO_PROCESS();
    DeviceSimulator simulator;
    SimulatedDevice& endpoint(simulator.AddDevice(SimulatedDeviceKind::ENDPOINT, "TestEndpoint1"));
    ASSERT_TRUE(simulator.Start());
    RunningController controller;
    // Set before the advertisement is injected, so the callback below already sees this device
    // when the endpoint connects.
    gs_watchedEndpoint = &endpoint;
    // Replaces the host's endpoint-connected callback with the counting recorder for this run.
    setEpConnectedCB(&RecordEndpointConnected);

    FakeDiscovery::Inject("TestEndpoint1", "127.0.0.1", endpoint.GetTcpPort());
    // 23 subscriptions must arrive, and the device list must show the endpoint on session 2.
    // Session 1 is never a device here, as the later own-advertisement tests show.
    ASSERT_TRUE(endpoint.WaitForSubscriptions(ENDPOINT_SUBSCRIPTIONS.size(), gs_bound));
    ASSERT_TRUE(WaitForDeviceList("TestEndpoint1:2,"));

    const std::vector<SimReceivedCommand> subscriptions(AddSubscriptions(endpoint));
    ASSERT_NO_FATAL_FAILURE(ExpectSubscriptionRows(ENDPOINT_SUBSCRIPTIONS, subscriptions, 2));
    // The clip row as bytes, where the host name resolves to loopback.
    if ("127.0.0.1" == GetControllerIPaddress().GetString())
    {
        // Index 6 holds emitter 0x21000400 with handler 9979, which is 0x26FB. Only on a loopback
        // host does the written-out destination match, hence the guard above.
        EXPECT_EQ("21 00 04 00 00 01 00 01 00 00 26 FB 00 03 00 01 00 02 00 02 02 00 0D 00 09 31 32 37 2E 30 2E 30 2E "
                  "31 " +
                      Hex16(udp_Port_Num.load()),
                  ToHex(subscriptions[6].parameters));
    }

    // The meter list was not triggered: it samples every 0.1 s now.
    const std::vector<SimReceivedCommand> periods(CommandsTo(endpoint, 0x20000502, 3, 14));
    // Exactly one period-setting command (level 3, index 14) reaches each of the three emitters
    // 0x20000502, 0x20000500 and 0x20000504.
    ASSERT_EQ(1u, periods.size());
    EXPECT_EQ("3D CC CC CD", ToHex(periods[0].parameters));
    EXPECT_EQ(1u, CommandsTo(endpoint, 0x20000500, 3, 14).size());
    EXPECT_EQ(1u, CommandsTo(endpoint, 0x20000504, 3, 14).size());

    // Announced once, right after the negative-rail subscription.
    EXPECT_TRUE(WaitUntil([]() {
        std::lock_guard<std::mutex> lock(gs_connectedMutex);
        return !gs_subscriptionsWhenConnected.empty();
    }));
    {
        std::lock_guard<std::mutex> lock(gs_connectedMutex);
        // A single entry of 8 means the callback fired once, after rows 0 to 7 had arrived and
        // before row 8.
        EXPECT_EQ((std::vector<std::size_t>{8}), gs_subscriptionsWhenConnected);
    }
    const std::vector<CallbackRecorder::Call> logs(CallsOf("setLogger"));
    // Checks the logger received the text with emitter 0x20000502 written in decimal (536872194)
    // and level argument "3".
    EXPECT_NE(logs.end(), std::find_if(logs.begin(), logs.end(), [](const CallbackRecorder::Call& call) {
                  return call.arguments ==
                         std::vector<std::string>{"TestEndpoint1: Successfully register for Meter event ONo=536872194",
                                                  "3"};
              }));

    // The device's network agent answers through the vendor proxy.
    int value(-7);
    // The exported calls run on a separate thread, joined at once. The sentinel -7 shows that at
    // least one call wrote its output value.
    std::thread host([&]() {
        EXPECT_EQ(1, getLanStatus("TestEndpoint1", &value));
        EXPECT_EQ(1, getNumOutputChannels("TestEndpoint1", &value));
    });
    host.join();
    EXPECT_NE(-7, value);
    // Each call produces exactly one command to 0x20003200: index 3 for the LAN status, index 7
    // for the channel count.
    EXPECT_EQ(1u, CommandsTo(endpoint, 0x20003200, 3, 3).size());
    EXPECT_EQ(1u, CommandsTo(endpoint, 0x20003200, 3, 7).size());

    // During a normal run the retrieve thread sends nothing: every command
    // the device got is accounted for.
    EXPECT_EQ(ENDPOINT_SUBSCRIPTIONS.size() + 3 + 3 + 2, endpoint.CommandCount());
    // Cleared so the callback, if it runs again after this test, counts nothing from a device
    // about to be destroyed.
    gs_watchedEndpoint = nullptr;
}

TEST(ControllerScenario, TriggeredMeterListKeepsItsPeriod)
{
    SKIP_UNLESS_SCENARIO_PROCESS();
    DeviceSimulator simulator;
    SimulatedDevice& endpoint(simulator.AddDevice(SimulatedDeviceKind::ENDPOINT, "TestEndpoint1"));
    // Scripts answers to the level 3, index 2 method: 0x20000502 answers with the byte 1, and
    // 0x20000504 answers with a device error status.
    endpoint.ScriptAnswer(0x20000502, 3, 2, 1, SimCodec::U8(1));
    endpoint.ScriptStatus(0x20000504, 3, 2, OCASTATUS_DEVICE_ERROR);
    ASSERT_TRUE(simulator.Start());
    RunningController controller;
    FakeDiscovery::Inject("TestEndpoint1", "127.0.0.1", endpoint.GetTcpPort());
    ASSERT_TRUE(endpoint.WaitForSubscriptions(ENDPOINT_SUBSCRIPTIONS.size(), gs_bound));
    // Waiting for the connected callback ensures the whole setup sequence has run before the
    // absence of commands is checked.
    ASSERT_TRUE(WaitUntil([&]() { return !CallsOf("setEpConnectedCB").empty(); }));
    // A list whose query answered 1 gets no period command, and neither does one whose query
    // failed. The unscripted 0x20000500 still gets exactly one.
    EXPECT_TRUE(CommandsTo(endpoint, 0x20000502, 3, 14).empty());
    EXPECT_TRUE(CommandsTo(endpoint, 0x20000504, 3, 14).empty());
    EXPECT_EQ(1u, CommandsTo(endpoint, 0x20000500, 3, 14).size());
}

TEST(ControllerScenario, GatewayPdsAndBrowserTool)
{
    SKIP_UNLESS_SCENARIO_PROCESS();
    DeviceSimulator simulator;
    SimulatedDevice& gateway(simulator.AddDevice(SimulatedDeviceKind::GATEWAY, "Hall Gateway 1"));
    SimulatedDevice& pds(simulator.AddDevice(SimulatedDeviceKind::PDS, "Rack Pds 1"));
    SimulatedDevice& tool(simulator.AddDevice(SimulatedDeviceKind::ENDPOINT, "OCABrowser Endpoint"));
    // The first subscriptions fail: the rest still follow.
    gateway.ScriptStatus(4, 3, 1, OCASTATUS_PROCESSING_FAILED);
    ASSERT_TRUE(simulator.Start());
    RunningController controller;

    // The tool is advertised before and after the gateway. Since it never takes a session, the
    // gateway is session 2 and the PDS session 3.
    FakeDiscovery::Inject("OCABrowser Endpoint", "127.0.0.1", tool.GetTcpPort());
    FakeDiscovery::Inject("Hall Gateway 1", "127.0.0.1", gateway.GetTcpPort());
    // The second request arrives once the first has had its answer.
    ASSERT_TRUE(gateway.WaitForCommand(4, 3, 1, gs_bound));
    // The second wait passes only once a second subscription request has arrived, which shows the
    // sequence went on after the refused first row.
    ASSERT_TRUE(gateway.WaitForCommand(4, 3, 1, gs_bound));
    // From here the remaining rows are accepted.
    gateway.ClearScript(4, 3, 1);
    FakeDiscovery::Inject("Rack Pds 1", "127.0.0.1", pds.GetTcpPort());
    FakeDiscovery::Inject("OCABrowser Endpoint", "127.0.0.1", tool.GetTcpPort());

    ASSERT_TRUE(WaitUntil([&]() { return !CallsOf("setGwyConnectedCB").empty(); }));
    ASSERT_TRUE(WaitUntil([&]() { return !CallsOf("setPdsConnectedCB").empty(); }));
    // Every row as bytes, the two refused first ones included.
    const std::vector<ExpectedSubscription> rows(GatewaySubscriptionRows());
    // The row builder itself is checked before any index is used, so a change to it fails here
    // rather than in the byte comparison.
    ASSERT_EQ(99u, rows.size());
    const std::vector<SimReceivedCommand> subscriptions(AddSubscriptions(gateway));
    ASSERT_NO_FATAL_FAILURE(ExpectSubscriptionRows(rows, subscriptions, 2));
    // The strip-delay row of channel 15 and the meter row, written out.
    if ("127.0.0.1" == GetControllerIPaddress().GetString())
    {
        const std::string destination(" 02 00 0D 00 09 31 32 37 2E 30 2E 30 2E 31 " + Hex16(udp_Port_Num.load()));
        // Handler 9968 is 0x26F0 and handler 9972 is 0x26F4, as the row builder places them at
        // indices 97 and 64.
        EXPECT_EQ("18 0F 02 00 00 01 00 01 00 00 26 F0 00 03 00 01 00 02 00 02" + destination,
                  ToHex(subscriptions[97].parameters));
        EXPECT_EQ("20 00 05 00 00 03 00 01 00 00 26 F4 00 03 00 01 00 02 00 02" + destination,
                  ToHex(subscriptions[64].parameters));
    }
    EXPECT_EQ(1u, CommandsTo(gateway, 0x20000500, 3, 14).size());
    EXPECT_EQ(1u, CommandsTo(gateway, 0x20000502, 3, 14).size());
    const std::vector<SimReceivedCommand> pdsSubscriptions(AddSubscriptions(pds));
    ASSERT_EQ(1u, pdsSubscriptions.size());
    // The PDS receives one subscription, to 0x20000500 with handler 9977, on its session 3.
    EXPECT_EQ(SubscriptionBytes({0x20000500, 3, 9977}, 3), ToHex(pdsSubscriptions[0].parameters));
    EXPECT_EQ(1u, CommandsTo(pds, 0x20000500, 3, 14).size());
    EXPECT_EQ((std::vector<std::string>{"Hall Gateway 1"}), CallsOf("setGwyConnectedCB")[0].arguments);
    EXPECT_EQ(1u, CallsOf("setGwyConnectedCB").size());
    EXPECT_EQ(1u, CallsOf("setPdsConnectedCB").size());
    EXPECT_TRUE(CallsOf("setEpConnectedCB").empty());
    EXPECT_EQ("Hall Gateway 1:2,Rack Pds 1:3,", DeviceList());
    // The browser tool never gets a session or a command, however often it is advertised.
    EXPECT_EQ(0u, tool.SessionCount());
    EXPECT_EQ(0u, tool.CommandCount());
}

TEST(ControllerScenario, LossAndReconnect)
{
    SKIP_UNLESS_SCENARIO_PROCESS();
    // The first simulator is heap-held so that resetting it drops its three devices at once while
    // A on the second stays up.
    std::unique_ptr<DeviceSimulator> first(std::make_unique<DeviceSimulator>());
    SimulatedDevice* b(&first->AddDevice(SimulatedDeviceKind::ENDPOINT, "B-Endpoint"));
    SimulatedDevice& gateway(first->AddDevice(SimulatedDeviceKind::GATEWAY, "C-Gateway"));
    SimulatedDevice& pds(first->AddDevice(SimulatedDeviceKind::PDS, "D-Pds"));
    DeviceSimulator second;
    SimulatedDevice& a(second.AddDevice(SimulatedDeviceKind::ENDPOINT, "A-Endpoint"));
    ASSERT_TRUE(first->Start());
    ASSERT_TRUE(second.Start());
    RunningController controller;

    FakeDiscovery::Inject("B-Endpoint", "127.0.0.1", b->GetTcpPort());
    ASSERT_TRUE(WaitForDeviceList("B-Endpoint:2,"));
    FakeDiscovery::Inject("A-Endpoint", "127.0.0.1", a.GetTcpPort());
    // Session numbers follow connection order: B 2, A 3, gateway 4, PDS 5. The list is sorted by
    // name, not by session.
    ASSERT_TRUE(WaitForDeviceList("A-Endpoint:3,B-Endpoint:2,"));
    FakeDiscovery::Inject("C-Gateway", "127.0.0.1", gateway.GetTcpPort());
    ASSERT_TRUE(WaitForDeviceList("A-Endpoint:3,B-Endpoint:2,C-Gateway:4,"));
    FakeDiscovery::Inject("D-Pds", "127.0.0.1", pds.GetTcpPort());
    ASSERT_TRUE(WaitForDeviceList("A-Endpoint:3,B-Endpoint:2,C-Gateway:4,D-Pds:5,"));
    ASSERT_TRUE(WaitUntil([&]() { return 2u == CallsOf("setEpConnectedCB").size(); }));
    ASSERT_TRUE(WaitUntil([&]() { return 1u == CallsOf("setGwyConnectedCB").size(); }));
    ASSERT_TRUE(WaitUntil([&]() { return 1u == CallsOf("setPdsConnectedCB").size(); }));
    ASSERT_TRUE(b->WaitForSubscriptions(ENDPOINT_SUBSCRIPTIONS.size(), gs_bound));

    // B, the gateway and the PDS go away: their names are gone, the host
    // hears of each once, through the callback of its kind.
    first.reset();
    ASSERT_TRUE(WaitForDeviceList("A-Endpoint:3,"));
    ASSERT_TRUE(WaitUntil([&]() {
        return !CallsOf("setEpDisconnectedCB").empty() && !CallsOf("setGwyDisconnectedCB").empty() &&
               !CallsOf("setPdsDisconnectedCB").empty();
    }));
    for (const char* gone : {"B-Endpoint", "C-Gateway", "D-Pds"})
    {
        char* address(nullptr);
        // A name that has left the list yields 0 from getIPaddress; the string is still released.
        EXPECT_EQ(0, getIPaddress(gone, &address)) << gone;
        clearPointer(address);
    }

    // Advertised again, B connects anew.
    DeviceSimulator third;
    SimulatedDevice& b2(third.AddDevice(SimulatedDeviceKind::ENDPOINT, "B-Endpoint"));
    ASSERT_TRUE(third.Start());
    FakeDiscovery::Inject("B-Endpoint", "127.0.0.1", b2.GetTcpPort());
    // B returns on session 6, not 2, so a freed session number is not handed out again.
    ASSERT_TRUE(WaitForDeviceList("A-Endpoint:3,B-Endpoint:6,"));
    const std::vector<CallbackRecorder::Call> lost(CallsOf("setEpDisconnectedCB"));
    // Each lost device is reported once, through the callback of its own kind. No controller loss
    // is reported.
    ASSERT_EQ(1u, lost.size());
    EXPECT_EQ((std::vector<std::string>{"B-Endpoint"}), lost[0].arguments);
    const std::vector<CallbackRecorder::Call> lostGateways(CallsOf("setGwyDisconnectedCB"));
    ASSERT_EQ(1u, lostGateways.size());
    EXPECT_EQ((std::vector<std::string>{"C-Gateway"}), lostGateways[0].arguments);
    const std::vector<CallbackRecorder::Call> lostPds(CallsOf("setPdsDisconnectedCB"));
    ASSERT_EQ(1u, lostPds.size());
    EXPECT_EQ((std::vector<std::string>{"D-Pds"}), lostPds[0].arguments);
    EXPECT_TRUE(CallsOf("setCtrlrDisconnectedCB").empty());
}

namespace
{
void ExpectNamedByOwnAdvertisement(const std::string& name)
{
    // The own advertisement is reported through the controller-connected callback with that name.
    // It also becomes this controller's name and the only entry in the controller list, while the
    // device list stays empty.
    ASSERT_TRUE(WaitUntil([&]() { return !CallsOf("setCtrlrConnectedCB").empty(); }));
    EXPECT_EQ((std::vector<std::string>{name}), CallsOf("setCtrlrConnectedCB")[0].arguments);
    char* text(nullptr);
    getThisCtrlrName(&text);
    EXPECT_EQ(name, TakeText(text));
    getAllCtrlrList(&text);
    EXPECT_EQ(name + ",", TakeText(text));
    EXPECT_EQ("", DeviceList());
}

// The running controller's browser reports this controller's own
// advertisement; returns once the controller has named itself by it.
void MeetOwnAdvertisement()
{
    const std::string name("Stage OcaController 1");
    // Advertises at this controller's own address and listen port. That combination is what
    // identifies the service as the controller itself.
    FakeDiscovery::Inject(name, GetControllerIPaddress().GetString(), controllerPortID.load());
    ExpectNamedByOwnAdvertisement(name);
}

// The lines of a text that the framework logged at error or warning level,
// as its log file and standard output show them (after the time stamp).
std::vector<std::string> ErrorAndWarningLines(const std::string& text)
{
    std::vector<std::string> found;
    for (const std::string& line : SplitLines(text))
    {
        // The leading space means "Error:" only counts when it follows other text on the line, as
        // it does after a time stamp.
        if (Contains(line, " Error:") || Contains(line, " Warning:"))
        {
            found.push_back(line);
        }
    }
    return found;
}
} // namespace

TEST(ControllerScenario, OwnAdvertisement)
{
    SKIP_UNLESS_SCENARIO_PROCESS();
    RunningController controller;
    MeetOwnAdvertisement();
}

// The own advertisement reported the moment browsing starts, while the
// start has not printed its ports yet: the connection threads take it as
// soon as they run, so the controller's ports must be known by then.
TEST(ControllerScenario, OwnAdvertisementFoundAtOnce)
{
    SKIP_UNLESS_SCENARIO_PROCESS();
    const std::string name("Stage OcaController 1");
    OcaUint16 listenPort(0);
    OcaUint16 notificationPort(0);
    OcaUint16 knownListenPort(0);
    OcaUint16 knownNotificationPort(0);
    FakeDiscovery::OnBrowse([&]() {
        // Runs when browsing starts, inside the RunningController constructor. The ports read from
        // the network object must be nonzero and already equal to controllerPortID and
        // udp_Port_Num, which is how the test proves the ports were known before browsing.
        Ocp1Network* network(dynamic_cast<Ocp1Network*>(OcaBlock::GetRootBlock().GetObject(TCP_NETWORK_ONO)));
        ASSERT_NE(nullptr, network);
        listenPort = network->GetInsecureListenSocketPort();
        notificationPort = network->GetUdpNotificationSocketPort();
        knownListenPort = controllerPortID.load();
        knownNotificationPort = udp_Port_Num.load();
        // Injected from inside the browse hook, so the advertisement is reported before the
        // constructor has even returned.
        FakeDiscovery::Inject(name, GetControllerIPaddress().GetString(), listenPort);
    });
    RunningController controller;
    EXPECT_NE(0, listenPort);
    EXPECT_NE(0, notificationPort);
    EXPECT_EQ(listenPort, knownListenPort);
    EXPECT_EQ(notificationPort, knownNotificationPort);
    ExpectNamedByOwnAdvertisement(name);
}

// Having met its own advertisement, the controller holds two subscriptions
// on its own session 1 when it stops, and objects they name change during
// the stop; the framework log still gets nothing at error or warning level
// from then on.
TEST(ControllerScenario, OwnAdvertisementThenStop)
{
    SKIP_UNLESS_SCENARIO_PROCESS();
    RunningController controller;
    MeetOwnAdvertisement();
    // Only log text written after this offset is examined, so messages from before the stop do not
    // count.
    const std::size_t loggedBeforeStop(controller.Directory().FrameworkLog().size());
    controller.Stop();
    const std::string framework(controller.Directory().FrameworkLog());
    // Guards the substr below, which would throw if the offset passed the log's end.
    ASSERT_LE(loggedBeforeStop, framework.size());
    EXPECT_EQ(std::vector<std::string>(), ErrorAndWarningLines(framework.substr(loggedBeforeStop))) << framework;
}

TEST(ControllerScenario, OtherController)
{
    SKIP_UNLESS_SCENARIO_PROCESS();
    std::unique_ptr<DeviceSimulator> simulator(std::make_unique<DeviceSimulator>());
    SimulatedDevice& other(simulator->AddDevice(SimulatedDeviceKind::CONTROLLER, "Tower OcaController"));
    ASSERT_TRUE(simulator->Start());
    RunningController controller;
    FakeDiscovery::Inject("Tower OcaController", "127.0.0.1", other.GetTcpPort());
    // The other controller receives exactly one subscription, to object 1 level 1 with handler
    // 9500, on session 2.
    ASSERT_TRUE(other.WaitForSubscriptions(1, gs_bound));
    const std::vector<SimReceivedCommand> subscriptions(AddSubscriptions(other));
    ASSERT_EQ(1u, subscriptions.size());
    EXPECT_EQ(SubscriptionBytes({1, 1, 9500}, 2), ToHex(subscriptions[0].parameters));
    ASSERT_EQ(1u, CallsOf("setCtrlrConnectedCB").size());
    EXPECT_EQ((std::vector<std::string>{"Tower OcaController"}), CallsOf("setCtrlrConnectedCB")[0].arguments);
    char* text(nullptr);
    getAllCtrlrList(&text);
    EXPECT_EQ("Tower OcaController,", TakeText(text));
    // getCtrlrIP returns 1 for a known controller and hands back its address for TakeText to
    // release.
    EXPECT_EQ(1, getCtrlrIP("Tower OcaController", &text));
    EXPECT_EQ("127.0.0.1", TakeText(text));
    EXPECT_EQ("", DeviceList());
    // Not this controller: its name stays empty.
    getThisCtrlrName(&text);
    EXPECT_EQ("", TakeText(text));

    // Destroying the simulator makes the controller notice the loss. It must be reported as a
    // controller loss, not as an endpoint loss.
    simulator.reset();
    ASSERT_TRUE(WaitUntil([&]() { return !CallsOf("setCtrlrDisconnectedCB").empty(); }));
    EXPECT_EQ((std::vector<std::string>{"Tower OcaController"}), CallsOf("setCtrlrDisconnectedCB")[0].arguments);
    getAllCtrlrList(&text);
    EXPECT_EQ("", TakeText(text));
    EXPECT_TRUE(CallsOf("setEpDisconnectedCB").empty());
}

TEST(ControllerScenario, StopDuringGatewaySubscriptions)
{
    SKIP_UNLESS_SCENARIO_PROCESS();
    DeviceSimulator simulator;
    SimulatedDevice& gateway(simulator.AddDevice(SimulatedDeviceKind::GATEWAY, "Silent Gateway"));
    // The gateway never answers the add-subscription, so the controller is left waiting on the
    // first row when the stop is requested.
    gateway.ScriptSilence(4, 3, 1);
    ASSERT_TRUE(simulator.Start());
    RunningController controller;
    FakeDiscovery::Inject("Silent Gateway", "127.0.0.1", gateway.GetTcpPort());
    ASSERT_TRUE(gateway.WaitForCommand(4, 3, 1, gs_bound));
    const double seconds(controller.Stop());
    // The stop must not wait out the unanswered request indefinitely; the bound is scaled by
    // SANITIZER_SLOWDOWN for slow builds.
    EXPECT_LT(seconds, 15.0 * SANITIZER_SLOWDOWN);
    // The sequence was abandoned at the next row.
    EXPECT_EQ(1u, AddSubscriptions(gateway).size());
    EXPECT_TRUE(CallsOf("setGwyConnectedCB").empty());
}

// A host call waits on a device that does not answer while the host ends
// the controller: the stop begins, refuses new calls, waits for the one in
// flight and takes nothing down under it; the call ends when its device
// goes away, and only then does the stop go on.
TEST(ControllerScenario, StopWaitsForAHostCallInFlight)
{
    SKIP_UNLESS_SCENARIO_PROCESS();
    std::unique_ptr<DeviceSimulator> simulator(std::make_unique<DeviceSimulator>());
    SimulatedDevice& endpoint(simulator->AddDevice(SimulatedDeviceKind::ENDPOINT, "TestEndpoint1"));
    // The LAN-status method gets no answer, so the host call made below stays in flight.
    endpoint.ScriptSilence(0x20003200, 3, 3);
    ASSERT_TRUE(simulator->Start());
    RunningController controller;
    FakeDiscovery::Inject("TestEndpoint1", "127.0.0.1", endpoint.GetTcpPort());
    ASSERT_TRUE(WaitForDeviceList("TestEndpoint1:2,"));
    ASSERT_TRUE(endpoint.WaitForSubscriptions(ENDPOINT_SUBSCRIPTIONS.size(), gs_bound));

    std::atomic<bool> returned(false);
    std::atomic<int> result(-1);
    std::atomic<int> endedWhenReturned(-1);
    // Records the call's result and whether the program had ended by the time it returned. Atomics
    // carry these to the test thread.
    std::thread host([&]() {
        int value(0);
        result = getLanStatus("TestEndpoint1", &value);
        int ended(-1);
        isProgEnded(&ended);
        endedWhenReturned = ended;
        returned = true;
    });
    // The call waits at most for its own time-out, so the join is bounded.
    struct Join
    {
        std::thread& thread;
        ~Join() { thread.join(); }
    } join{host};
    ASSERT_TRUE(endpoint.WaitForCommand(0x20003200, 3, 3, gs_bound));

    endOcaController();
    // Refusing new calls is the first visible step of the stop.
    ASSERT_TRUE(WaitUntil([]() { return !ControllerCallGate::Accepting(); }));
    // A while with the call in flight: nothing of the stop beyond its first
    // step has run.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(returned.load());
    int ended(-1);
    isProgEnded(&ended);
    EXPECT_EQ(0, ended);
    const std::string during(controller.Directory().ControllerLog());
    EXPECT_TRUE(Contains(during, " *** SetOperationalState to Shutting down ***\n")) << during;
    // Half a second in, the call has not returned, the program has not ended, and the log shows
    // the shutdown state but neither the socket close nor the call's end marker.
    EXPECT_FALSE(Contains(during, "*** Close UDP notification Socket ***")) << during;
    EXPECT_FALSE(Contains(during, "--- getLanStatus ---")) << during;

    // Its device goes away: the call fails, then the stop runs to its end.
    simulator.reset();
    ASSERT_TRUE(WaitUntil([&]() { return returned.load(); }));
    EXPECT_EQ(0, result.load());
    EXPECT_EQ(0, endedWhenReturned.load());
    controller.Stop();
    const std::string log(controller.Directory().ControllerLog());
    const std::size_t stopping(log.find("*** SetOperationalState to Shutting down ***"));
    const std::size_t callEnded(log.find("--- getLanStatus ---"));
    const std::size_t socketClosed(log.find("*** Close UDP notification Socket ***"));
    ASSERT_NE(std::string::npos, stopping) << log;
    ASSERT_NE(std::string::npos, callEnded) << log;
    ASSERT_NE(std::string::npos, socketClosed) << log;
    // Required order in the log: shutdown state, then the call's end marker, then the socket
    // close.
    EXPECT_LT(stopping, callEnded) << log;
    EXPECT_LT(callEnded, socketClosed) << log;
}

TEST(ControllerScenario, DuplicateInstanceName)
{
    SKIP_UNLESS_SCENARIO_PROCESS();
    std::unique_ptr<DeviceSimulator> firstSimulator(std::make_unique<DeviceSimulator>());
    SimulatedDevice& first(firstSimulator->AddDevice(SimulatedDeviceKind::ENDPOINT, "Dup-Endpoint"));
    std::unique_ptr<DeviceSimulator> secondSimulator(std::make_unique<DeviceSimulator>());
    SimulatedDevice& second(secondSimulator->AddDevice(SimulatedDeviceKind::ENDPOINT, "Dup-Endpoint"));
    ASSERT_TRUE(firstSimulator->Start());
    ASSERT_TRUE(secondSimulator->Start());
    RunningController controller;

    // The first device takes session 2 and the name. The second, injected with the extra "other"
    // argument, connects on session 3.
    FakeDiscovery::Inject("Dup-Endpoint", "127.0.0.1", first.GetTcpPort());
    ASSERT_TRUE(WaitForDeviceList("Dup-Endpoint:2,"));
    ASSERT_TRUE(first.WaitForSubscriptions(ENDPOINT_SUBSCRIPTIONS.size(), gs_bound));
    ASSERT_TRUE(WaitUntil([&]() { return 1u == CallsOf("setEpConnectedCB").size(); }));
    FakeDiscovery::Inject("Dup-Endpoint", "127.0.0.1", second.GetTcpPort(), "other");
    // The second stays connected and subscribed, but the name keeps the first.
    ASSERT_TRUE(second.WaitForSubscriptions(ENDPOINT_SUBSCRIPTIONS.size(), gs_bound));
    // The name still maps to session 2 and no second connected callback was made.
    EXPECT_EQ("Dup-Endpoint:2,", DeviceList());
    EXPECT_EQ(1u, CallsOf("setEpConnectedCB").size());

    // Losing the second leaves the first reachable by the name. Its service
    // is forgotten: advertised again (by a third device) it connects anew,
    // again without the name.
    secondSimulator.reset();
    DeviceSimulator thirdSimulator;
    SimulatedDevice& third(thirdSimulator.AddDevice(SimulatedDeviceKind::ENDPOINT, "Dup-Endpoint"));
    ASSERT_TRUE(thirdSimulator.Start());
    // Re-injects on each attempt until the third device sees a subscription within 200 ms, because
    // the forgotten service may not be accepted straight away after the loss.
    ASSERT_TRUE(WaitUntil([&]() {
        FakeDiscovery::Inject("Dup-Endpoint", "127.0.0.1", third.GetTcpPort(), "other");
        return third.WaitForSubscriptions(1, std::chrono::milliseconds(200));
    }));
    ASSERT_TRUE(third.WaitForSubscriptions(ENDPOINT_SUBSCRIPTIONS.size(), gs_bound));
    int value(0);
    std::thread host([&]() {
        // Answered by the first device: the name still resolves to it.
        EXPECT_EQ(1, getNumOutputChannels("Dup-Endpoint", &value));
    });
    host.join();
    // Neither the third connection nor the loss of the second changed the name or reported a
    // disconnection.
    EXPECT_EQ("Dup-Endpoint:2,", DeviceList());
    EXPECT_TRUE(CallsOf("setEpDisconnectedCB").empty());

    // Losing the first removes the name.
    firstSimulator.reset();
    // Only the loss of the first device empties the list and produces one endpoint-disconnected
    // callback.
    ASSERT_TRUE(WaitForDeviceList(""));
    ASSERT_TRUE(WaitUntil([&]() { return 1u == CallsOf("setEpDisconnectedCB").size(); }));
}

TEST(ControllerScenario, PrivateDaemonEndToEnd)
{
    SKIP_UNLESS_SCENARIO_PROCESS();
    SimulatorOptions options;
    options.advertise = true;
    DeviceSimulator simulator(options);
    // The process id in the name keeps this service apart from any other advertised through the
    // same daemon.
    const std::string name("E2E-" + std::to_string(::getpid()) + "-Endpoint");
    SimulatedDevice& endpoint(simulator.AddDevice(SimulatedDeviceKind::ENDPOINT, name));
    ASSERT_TRUE(simulator.Start());
    // false leaves out the fakes, so the controller browses through the DNS-SD daemon.
    RunningController controller(false);
    // This wait passes 60 as its bound, allowing for discovery through the daemon.
    ASSERT_TRUE(WaitUntil([&]() { return Contains(DeviceList(), name + ":"); }, 60));
    EXPECT_TRUE(endpoint.WaitForSubscriptions(ENDPOINT_SUBSCRIPTIONS.size(), gs_bound));
    EXPECT_TRUE(WaitUntil([&]() {
        for (const CallbackRecorder::Call& call : CallsOf("setEpConnectedCB"))
        {
            if (call.arguments == std::vector<std::string>{name})
            {
                return true;
            }
        }
        return false;
    }));
}

// ---- Tests run by ctest ----

TEST(DiscoveryTest, AnEndpointIsSubscribedInOrderAndAnnouncedAfterItsNegativeRail)
{
    // Runs the scenario in its own process and checks the printed output. The meter row must be
    // absent because it is reported to the host's log instead.
    const std::string output(RunScenarioProcess("EndpointSubscriptions"));
    EXPECT_TRUE(Contains(output, "\n* register for Clip event (OK = rc7) *\n")) << output;
    EXPECT_TRUE(Contains(output, "\n*** Meter Timer is in Not Triggered State ***")) << output;
    EXPECT_TRUE(Contains(output, "\n*** Set Period to 0.1 ***")) << output;
    EXPECT_TRUE(Contains(output, "\n*** Set SpInfo Period to 5 ***")) << output;
    EXPECT_TRUE(Contains(output, "\n*** Set Period to 0.25 ***")) << output;
    EXPECT_TRUE(Contains(output, "\n* register for Output Mute event (OK = rc) *\n")) << output;
    EXPECT_TRUE(Contains(output, "Discovered insecure TCP service TestEndpoint1._oca._tcp.local. on 127.0.0.1:"))
        << output;
    EXPECT_TRUE(Contains(output, "\n** Connecting device fullname(TestEndpoint1._oca._tcp.local.) ip(127.0.0.1) "
                                 "name(TestEndpoint1) **\n"))
        << output;
    EXPECT_TRUE(Contains(output, "\n** Connection established for TestEndpoint1 **\n")) << output;
    EXPECT_TRUE(Contains(output, "Connection established for session 2\n")) << output;
    // The meter row reports to the host's log instead.
    EXPECT_FALSE(Contains(output, "register for Meter event")) << output;
}

TEST(DiscoveryTest, ATriggeredObserverListKeepsItsPeriodAndAFailedQueryChangesNothing)
{
    // Checks the output of the scenario where one list answered as triggered and another's query
    // failed: neither gets a new 0.1 period.
    const std::string output(RunScenarioProcess("TriggeredMeterListKeepsItsPeriod"));
    EXPECT_TRUE(Contains(output, "\n*** Meter Timer is in Triggered State ***")) << output;
    EXPECT_TRUE(Contains(output, "\n*** LAN Status Meter Timer GetState() returned error ***")) << output;
    EXPECT_TRUE(Contains(output, "\n*** SpInfo Meter Timer is in Not Triggered State ***")) << output;
    EXPECT_FALSE(Contains(output, "\n*** Set Period to 0.1 ***")) << output;
}

TEST(DiscoveryTest, AGatewayGetsNinetyNineSubscriptionsAPdsOneAndABrowserToolNone)
{
    // The output shows that the first gateway row was refused, a later row was registered, the
    // metadata row was registered, and the PDS meter row was registered. The browser tool is never
    // connected.
    const std::string output(RunScenarioProcess("GatewayPdsAndBrowserTool"));
    EXPECT_TRUE(Contains(output, "\n* Failed to register for Input Analog/Digital Switch event (ch 0) *\n")) << output;
    EXPECT_TRUE(Contains(output, "\n* register for XLR Output-R Select event (ch 7) *\n")) << output;
    EXPECT_TRUE(Contains(output, "\n* register for Metadata event for Gateway (OK = rc) *\n")) << output;
    EXPECT_TRUE(Contains(output, "\n*** Gwy Meter Timer is in Not Triggered State ***")) << output;
    EXPECT_TRUE(Contains(output, "\n* register for PDS Meter event (OK = rc1) *\n")) << output;
    EXPECT_TRUE(Contains(output, "\n*** Set Period to 5 ***")) << output;
    EXPECT_FALSE(Contains(output, "fullname(OCABrowser")) << output;
}

TEST(DiscoveryTest, ALostEndpointLeavesTheListOnceAndComesBackWithANewSession)
{
    const std::string output(RunScenarioProcess("LossAndReconnect"));
    // Sessions 2, 4 and 5 are B, the gateway and the PDS in the scenario's connection order.
    for (const char* line : {"Connection lost for session 2\n", "Connection lost for session 4\n",
                             "Connection lost for session 5\n"})
    {
        EXPECT_TRUE(Contains(output, line)) << line << output;
    }
}

TEST(DiscoveryTest, TheOwnAdvertisementNamesThisControllerWithoutAConnection)
{
    // Both scenarios must show the same lines. SCOPED_TRACE names which one failed.
    for (const char* scenario : {"OwnAdvertisement", "OwnAdvertisementFoundAtOnce"})
    {
        SCOPED_TRACE(scenario);
        const std::string output(RunScenarioProcess(scenario));
        EXPECT_TRUE(Contains(output, "\n* register for  Controller Network  event (OK = rc) *\n")) << output;
        EXPECT_TRUE(Contains(output, "\n* register for Device Manager event (OK = rc2) *\n")) << output;
        // Session 1 is the controller's own; the refused disconnect is printed instead of a
        // connection being made.
        EXPECT_TRUE(Contains(output, "\n*** Unable to disconnect session 1 ***\n")) << output;
        EXPECT_FALSE(Contains(output, "Connection established for")) << output;
    }
}

TEST(DiscoveryTest, AStopAfterMeetingTheOwnAdvertisementReportsOnlyTheRefusedDisconnect)
{
    const std::string output(RunScenarioProcess("OwnAdvertisementThenStop"));
    const std::size_t stop(output.find("*** SetOperationalState to Shutting down ***"));
    ASSERT_NE(std::string::npos, stop) << output;
    // Only output from the shutdown marker onwards is examined. The one expected complaint there
    // is printed without an error or warning level.
    const std::string stopOutput(output.substr(stop));
    EXPECT_EQ(std::vector<std::string>(), ErrorAndWarningLines(stopOutput)) << output;
    EXPECT_TRUE(Contains(stopOutput, "\n*** Unable to disconnect session 1 ***\n")) << output;
    EXPECT_TRUE(Contains(stopOutput, "\n--- OcaController Ended ---")) << output;
}

TEST(DiscoveryTest, AnotherControllerIsAnnouncedAndSubscribedAndItsLossIsAControllerLoss)
{
    const std::string output(RunScenarioProcess("OtherController"));
    EXPECT_TRUE(Contains(output, "\n** Connection established for Tower OcaController **\n")) << output;
    EXPECT_TRUE(Contains(output, "\n* register for Device Manager event (OK = rc2) *\n")) << output;
    // Another controller is connected without the device-connection path.
    EXPECT_FALSE(Contains(output, "** Connecting device")) << output;
}

TEST(DiscoveryTest, AStopDuringAGatewaysSubscriptionsEndsWithinFifteenSeconds)
{
    // Passes or fails by the scenario process alone: these scenarios do all their checking inside
    // themselves.
    RunScenarioProcess("StopDuringGatewaySubscriptions");
}

TEST(DiscoveryTest, TheStopWaitsForAHostCallInFlightAndTakesNothingDownUnderIt)
{
    RunScenarioProcess("StopWaitsForAHostCallInFlight");
}

TEST(DiscoveryTest, ASecondServiceWithTheSameNameNeverTakesTheNameOver)
{
    const std::string output(RunScenarioProcess("DuplicateInstanceName"));
    // Two occurrences, one for the second device and one for the third. Session 3, the second
    // device, is reported lost.
    EXPECT_EQ(2u, Occurrences(output, "duplicate instance name Dup-Endpoint")) << output;
    EXPECT_TRUE(Contains(output, "Connection lost for session 3\n")) << output;
}

TEST(DiscoveryTest, TheControllerFindsASimulatorThroughThePrivateDaemon)
{
    // This test skips itself unless the environment variable is set.
    if (nullptr == std::getenv("OCA_PRIVATE_DNSSD"))
    {
        GTEST_SKIP() << "needs the private DNS-SD daemon (scripts/with-private-dnssd.sh)";
    }
    RunScenarioProcess("PrivateDaemonEndToEnd");
}
