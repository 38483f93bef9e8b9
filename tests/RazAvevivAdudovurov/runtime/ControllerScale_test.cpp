#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ControllerTestSupport.h"
#include "FakeDiscovery.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "simulator/DeviceSimulator.h"
#include "support/DirectoryEntries.h"

// Many endpoints at once: every meter list reaches its callback once, under
// the right name, and a controller with a hundred endpoints connected stops
// without leaving a thread, a descriptor or (LSan, in the sanitizer build)
// memory behind. The figures at a thousand endpoints are the scale
// benchmark's (bench/ControllerScale_bench.cpp).

namespace
{
const OcaONo METER_LIST = 0x20000502;
const std::size_t SUBSCRIPTIONS_PER_ENDPOINT = 23;

// Endpoints served by one simulator, found through the fake browser by a
// controller running on a thread of its own.
class ManyEndpoints
{
public:
    explicit ManyEndpoints(unsigned count) : m_directory(false)
    {
        for (unsigned i(1); i <= count; ++i)
        {
            m_endpoints.push_back(&m_simulator.AddDevice(
                SimulatedDeviceKind::ENDPOINT, DeviceSimulator::MakeName("Scale", SimulatedDeviceKind::ENDPOINT, i)));
        }
    }

    ~ManyEndpoints() { static_cast<void>(Stop()); }

    // Starts the simulator, then the controller; reports every endpoint.
    bool Start()
    {
        if (!m_simulator.Start())
        {
            return false;
        }
        m_threadsBefore = CountEntries("/proc/self/task");
        m_descriptorsBefore = CountEntries("/proc/self/fd");
        if (!m_controller.Start())
        {
            return false;
        }
        for (SimulatedDevice* endpoint : m_endpoints)
        {
            FakeDiscovery::Inject(endpoint->GetName(), "127.0.0.1", endpoint->GetTcpPort());
        }
        return true;
    }

    bool WaitUntilSubscribed(int seconds)
    {
        for (SimulatedDevice* endpoint : m_endpoints)
        {
            if (!endpoint->WaitForSubscriptions(SUBSCRIPTIONS_PER_ENDPOINT,
                                                std::chrono::seconds(seconds * SANITIZER_SLOWDOWN)))
            {
                return false;
            }
        }
        return true;
    }

    // Ends the controller; true once it has returned.
    bool Stop() { return m_controller.Stop(); }

    // Threads and descriptors that the controller's run left behind (the
    // DNS-SD library's threads end a moment after their references).
    std::pair<long, long> LeftBehind()
    {
        static_cast<void>(WaitUntil([&]() { return CountEntries("/proc/self/task") <= m_threadsBefore; }, 5));
        return std::make_pair(static_cast<long>(CountEntries("/proc/self/task")) - static_cast<long>(m_threadsBefore),
                              static_cast<long>(CountEntries("/proc/self/fd")) -
                                  static_cast<long>(m_descriptorsBefore));
    }

    const std::vector<SimulatedDevice*>& Endpoints() const { return m_endpoints; }

private:
    ScenarioDirectory m_directory;
    DeviceSimulator m_simulator;
    std::vector<SimulatedDevice*> m_endpoints;
    ControllerOnThread m_controller;
    std::size_t m_threadsBefore = 0;
    std::size_t m_descriptorsBefore = 0;
};

// Every input-level reading, by device name and value.
std::mutex gs_readingsMutex;
std::map<std::pair<std::string, float>, unsigned> gs_readings;
std::atomic<unsigned> gs_readingCount(0);

void RecordReading(const char* name, float value)
{
    {
        std::lock_guard<std::mutex> lock(gs_readingsMutex);
        ++gs_readings[std::make_pair(std::string(name), value)];
    }
    ++gs_readingCount;
}
} // namespace

// ---- Scenarios (each in a process of its own) ----

TEST(ControllerScenario, TwentyEndpointsFiftyMeterListsEach)
{
    SKIP_UNLESS_SCENARIO_PROCESS();
    const unsigned endpoints(20);
    const unsigned lists(50);
    ManyEndpoints bench(endpoints);
    ASSERT_TRUE(bench.Start());
    // All twenty take about a second.
    ASSERT_TRUE(bench.WaitUntilSubscribed(10));
    setInputLevelCB(&RecordReading);
    for (SimulatedDevice* endpoint : bench.Endpoints())
    {
        addToAssignedDvcList(endpoint->GetName().c_str());
    }

    // Round k: endpoint i sends a meter list whose first value is 100 i + k,
    // so a reading under another name, a lost one and a second one all show.
    // The rounds are paced by their arrival, so that the kernel's socket
    // buffer never decides what is lost.
    for (unsigned k(0); k < lists; ++k)
    {
        for (unsigned i(0); i < endpoints; ++i)
        {
            std::vector<double> values(13, -20.0);
            values[0] = 100.0 * i + k;
            bench.Endpoints()[i]->InjectObservation(METER_LIST, values);
        }
        ASSERT_TRUE(WaitUntil([&]() { return gs_readingCount.load() >= endpoints * (k + 1); })) << "round " << k;
    }
    ASSERT_TRUE(bench.Stop());
    setInputLevelCB(nullptr);

    std::lock_guard<std::mutex> lock(gs_readingsMutex);
    EXPECT_EQ(endpoints * lists, gs_readingCount.load());
    EXPECT_EQ(endpoints * lists, gs_readings.size());
    for (unsigned i(0); i < endpoints; ++i)
    {
        for (unsigned k(0); k < lists; ++k)
        {
            const auto reading(gs_readings.find(
                std::make_pair(bench.Endpoints()[i]->GetName(), static_cast<float>(100.0 * i + k))));
            ASSERT_NE(gs_readings.end(), reading) << bench.Endpoints()[i]->GetName() << " list " << k;
            EXPECT_EQ(1u, reading->second) << bench.Endpoints()[i]->GetName() << " list " << k;
        }
    }
}

TEST(ControllerScenario, HundredEndpointsConnectedStopCleanly)
{
    SKIP_UNLESS_SCENARIO_PROCESS();
    ManyEndpoints bench(100);
    ASSERT_TRUE(bench.Start());
    // All hundred take a second or two.
    ASSERT_TRUE(bench.WaitUntilSubscribed(20));
    ASSERT_TRUE(bench.Stop());
    // One bound for all: a stop that leaves sessions open fails within it,
    // not within one bound per endpoint.
    static_cast<void>(WaitUntil([&]() {
        return std::all_of(bench.Endpoints().begin(), bench.Endpoints().end(),
                           [](SimulatedDevice* endpoint) { return 0 == endpoint->SessionCount(); });
    }));
    for (SimulatedDevice* endpoint : bench.Endpoints())
    {
        EXPECT_EQ(0u, endpoint->SessionCount()) << endpoint->GetName();
    }
    EXPECT_EQ(std::make_pair(0L, 0L), bench.LeftBehind()) << "threads, descriptors";
}

// ---- Tests run by ctest ----

TEST(ControllerScaleTest, EveryMeterListOfTwentyEndpointsReachesItsCallbackOnce)
{
    RunScenarioProcess("TwentyEndpointsFiftyMeterListsEach");
}

// Memory left behind fails the scenario's process at its exit in the
// sanitizer build (LeakSanitizer).
TEST(ControllerScaleTest, AHundredConnectedEndpointsStopWithoutLeavingAnythingBehind)
{
    RunScenarioProcess("HundredEndpointsConnectedStopCleanly");
}
