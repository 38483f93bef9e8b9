#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "simulator/DeviceSimulator.h"
#include "support/BoundedWait.h"
#include "support/FakeClockSource.h"

namespace
{
const OcaONo GAIN = 0x11000100;
const std::chrono::milliseconds gs_bound(5000);

class LostRecorder : public OcaCommandHandler::IConnectionLostDelegate
{
public:
    void OnConnectionLost(OcaSessionID) override { m_lost = true; }
    std::atomic<bool> m_lost{false};
};

// The project's controller role (command handler and OCP.1 network, its pass
// on a thread of its own) against one simulated endpoint.
class SimulatorWithControllerTest : public Ocp1NetworkTest
{
protected:
    void StartController(const SimulatorOptions& options = SimulatorOptions())
    {
        m_simulator = std::make_unique<DeviceSimulator>(options);
        m_endpoint = &m_simulator->AddDevice(SimulatedDeviceKind::ENDPOINT);
        ASSERT_TRUE(m_simulator->Start());
        Ocp1Network& network(MakeStartedNetwork());
        ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
        ASSERT_TRUE(Controller().RegisterConnectionLostEventHandler(&m_lost));
        StartControllerLoop();
        m_session = ConnectLoopback(m_endpoint->GetTcpPort());
        ASSERT_NE(OCA_INVALID_SESSIONID, m_session);
    }

    void TearDown() override
    {
        if (OCA_INVALID_SESSIONID != m_session)
        {
            static_cast<void>(Controller().Disconnect(m_session));
        }
        StopControllerLoop();
        static_cast<void>(Controller().UnregisterConnectionLostEventHandler(&m_lost));
        m_simulator.reset();
        Ocp1NetworkTest::TearDown();
    }

    OcaCommandHandlerController& Controller() { return OcaCommandHandlerController::GetInstance(); }

    template <class In, class Out>
    OcaStatus Call(OcaONo target, OcaUint16 level, OcaUint16 index, const In& in, Out& out)
    {
        OcaMessageParameters parmsIn(BUFFER_SIZE);
        OcaMessageParameters parmsOut(BUFFER_SIZE);
        EXPECT_TRUE(parmsIn.WriteParameters(in, m_network->GetWriter()));
        const OcaStatus status(
            Controller().SendCommandWithResponse(m_session, target, OcaMethodID(level, index), parmsIn, parmsOut));
        if (OCASTATUS_OK == status)
        {
            EXPECT_TRUE(parmsOut.ReadParameters(out, m_network->GetReader(), false, false));
        }
        return status;
    }

    // A member, so that it outlives TearDown, which stops the threads that
    // read it.
    std::unique_ptr<FakeClockSource> m_clock;
    std::unique_ptr<DeviceSimulator> m_simulator;
    SimulatedDevice* m_endpoint = nullptr;
    OcaSessionID m_session = OCA_INVALID_SESSIONID;
    LostRecorder m_lost;
};
} // namespace

TEST_F(SimulatorWithControllerTest, ControllerReadsTheModelAndGetsBackTheGainItSet)
{
    StartController();
    std::tuple<OcaModelDescription> model;
    ASSERT_EQ(OCASTATUS_OK, Call(1, 3, OcaDeviceManager::GET_MODEL_DESCRIPTION, NullTuple(), model));
    EXPECT_EQ(OcaModelDescription(OcaString("Simulated devices"), OcaString("Endpoint"), OcaString("1.0")),
              std::get<0>(model));

    NullTuple none;
    ASSERT_EQ(OCASTATUS_OK, Call(GAIN, 4, 2, std::make_tuple(OcaFloat32(-12.25f)), none));
    std::tuple<OcaFloat32, OcaFloat32, OcaFloat32> gain;
    ASSERT_EQ(OCASTATUS_OK, Call(GAIN, 4, 1, NullTuple(), gain));
    EXPECT_EQ(-12.25f, std::get<0>(gain));

    SimReceivedCommand set;
    ASSERT_TRUE(m_endpoint->WaitForCommand(GAIN, 4, 2, gs_bound, &set));
    EXPECT_EQ("0x11000100 4.2 C1 44 00 00", set.ToString());
}

TEST_F(SimulatorWithControllerTest, AScriptedSilenceEndsTheBlockingCallWithTimeout)
{
    StartController();
    Controller().SetResponseTimeout(300);
    m_endpoint->ScriptSilence(GAIN, 4, 1);
    std::tuple<OcaFloat32, OcaFloat32, OcaFloat32> gain;
    EXPECT_EQ(OCASTATUS_TIMEOUT, Call(GAIN, 4, 1, NullTuple(), gain));
    EXPECT_TRUE(m_endpoint->WaitForCommand(GAIN, 4, 1, gs_bound));
    // The session serves on.
    m_endpoint->ClearScript(GAIN, 4, 1);
    EXPECT_EQ(OCASTATUS_OK, Call(GAIN, 4, 1, NullTuple(), gain));
}

TEST_F(SimulatorWithControllerTest, AnIdleSessionOfThirtySecondsIsKeptByBothSides)
{
    // The fixture owns the clock: both sides' threads read it until TearDown
    // has stopped them.
    m_clock = std::make_unique<FakeClockSource>();
    FakeClockSource& clock(*m_clock);
    clock.SetMonotonicMilliseconds(1000000);
    SimulatorOptions options;
    // Both sides read the same fake clock.
    options.clock = []() { return static_cast<std::uint64_t>(IOcfTimer::GetTimerTickCount()); };
    StartController(options);
    auto waitKeepAlives = [&](std::size_t count) {
        return WaitUntil([&]() { return m_endpoint->KeepAlivesReceived() >= count; }, gs_bound);
    };
    ASSERT_TRUE(waitKeepAlives(1));
    // 40 s in steps of one heartbeat (5 s); each step the controller sends a
    // keep-alive, and the simulator its own.
    // The controller stamps a send after it has written it, so its stamp may
    // already read the next step's time: then one more beat brings its
    // keep-alive (the silence either side sees stays below three beats).
    std::uint64_t now(1000000);
    for (int step(1); step <= 8; ++step)
    {
        const std::size_t before(m_endpoint->KeepAlivesReceived());
        now += 5000;
        clock.SetMonotonicMilliseconds(now);
        m_simulator->Wake();
        if (!m_endpoint->WaitForKeepAlives(before + 1, std::chrono::milliseconds(1000)))
        {
            now += 5000;
            clock.SetMonotonicMilliseconds(now);
            m_simulator->Wake();
        }
        ASSERT_TRUE(waitKeepAlives(before + 1)) << step;
    }
    EXPECT_GE(now, 1040000u);
    EXPECT_FALSE(m_lost.m_lost);
    EXPECT_EQ(1u, m_endpoint->SessionCount());
    std::tuple<OcaModelDescription> model;
    EXPECT_EQ(OCASTATUS_OK, Call(1, 3, OcaDeviceManager::GET_MODEL_DESCRIPTION, NullTuple(), model));
}
