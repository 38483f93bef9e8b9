/*
 * Drives the OCP.1 control proxies from a controller running on its own loop against one simulated
 * endpoint reached over loopback TCP, and checks each exchange from both sides. Setters are
 * checked by the bytes the endpoint recorded for the target object and method, read back through
 * Received. Getters are checked by how they take scripted answers, scripted error statuses and
 * scripted silence. The notification test subscribes the ClipHandler to the clip sensor with fast
 * delivery to the controller's UDP socket, has the endpoint emit a property change, and waits for
 * the handler to record it. The handler is filled on the controller's pass thread and read on the
 * test thread, so its call list is shared under a mutex.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaNumericObserverListProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaDeviceManagerProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaSubscriptionManagerProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaBooleanActuatorProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaDynamicsProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaGainProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaInt8ActuatorProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaMuteProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBooleanSensorProxy.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "simulator/DeviceSimulator.h"
#include "support/HexBytes.h"

namespace
{

const OcaONo GAIN(0x11000100);
const OcaONo LIMITER(0x12000600);
const OcaONo MUTE(0x11000300);
const OcaONo APF_SWITCH(0x12003C00);
const OcaONo INT8_ACTUATOR(0x30002600);
const OcaONo METERS(0x20000502);
const OcaONo CLIP(0x21000400);
const OcaONo CLIP_HANDLER(9979);
// Upper bound for every wait on the endpoint or on the handler, so a wait that runs out fails a
// check instead of hanging the test.
const std::chrono::milliseconds gs_bound(5000);
const float INF(std::numeric_limits<float>::infinity());

// The controller's clip handler; called on the controller's pass thread.
class ClipHandler : public OcaBooleanSensorProxy::EventHandler
{
public:
    // Registered under CLIP_HANDLER, the same ONo the subscription names as the object of its
    // OnEvent method.
    ClipHandler() : OcaBooleanSensorProxy::EventHandler(CLIP_HANDLER, false, OcaString("Clip")) {}

    // Only OnReadingChanged records anything; the other callbacks are empty, so the call list
    // holds clip readings alone.
    void OnEnabledChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaBoolean, OcaPropertyChangeType) override {}
    void OnPortsChanged(OcaSessionID, const OcaBlob&, OcaONo, const OcaWorkerProxyPortList&,
                        OcaPropertyChangeType) override
    {
    }
    void OnLabelChanged(OcaSessionID, const OcaBlob&, OcaONo, const OcaString&, OcaPropertyChangeType) override {}
    void OnOwnerChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaONo, OcaPropertyChangeType) override {}
    void OnLatencyChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaTimeInterval, OcaPropertyChangeType) override {}
    void OnReadingStateChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaSensorReadingState,
                               OcaPropertyChangeType) override
    {
    }
    void OnReadingChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaBoolean reading,
                          OcaPropertyChangeType changeType) override
    {
        // Needed because this runs on the controller's pass thread while WaitForCalls reads
        // m_calls on the test thread.
        std::lock_guard<std::mutex> lock(m_mutex);
        // Each call becomes one line of session, context bytes in hex, emitter ONo in decimal,
        // reading and change type, so a test compares whole calls as strings.
        m_calls.push_back(std::to_string(sessionID) + " " + ToHex(context.GetData(), context.GetDataSize()) + " " +
                          std::to_string(emitterONo) + " " + (reading ? "true" : "false") + " " +
                          std::to_string(changeType));
        m_changed.notify_all();
    }

    // Waits at most gs_bound for count calls and then returns a copy of whatever has arrived, so a
    // missing notification shows up as an unequal list rather than a hang.
    std::vector<std::string> WaitForCalls(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        (void)m_changed.wait_for(lock, gs_bound, [this, count] { return m_calls.size() >= count; });
        return m_calls;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_calls;
};

// The controller (command handler and OCP.1 network, passes on a thread of
// their own) against one simulated endpoint.
class ProxiesAtSimulatorTest : public Ocp1NetworkTest
{
protected:
    void SetUp() override
    {
        Ocp1NetworkTest::SetUp();
        // The device is added before Start, and the network and handler are in the root block
        // before the controller loop starts and the session connects to the endpoint's port.
        m_endpoint = &m_simulator.AddDevice(SimulatedDeviceKind::ENDPOINT);
        ASSERT_TRUE(m_simulator.Start());
        Ocp1Network& network(MakeStartedNetwork());
        ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
        ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(m_handler));
        StartControllerLoop();
        m_session = ConnectLoopback(m_endpoint->GetTcpPort());
        ASSERT_NE(OCA_INVALID_SESSIONID, m_session);
    }

    void TearDown() override
    {
        // SetUp can stop at a failed assertion before connecting, leaving m_session invalid, so
        // only a real session is disconnected.
        if (OCA_INVALID_SESSIONID != m_session)
        {
            static_cast<void>(Controller().Disconnect(m_session));
        }
        StopControllerLoop();
        m_simulator.Stop();
        // Removes the handler that SetUp added, so the root block no longer lists CLIP_HANDLER
        // once this fixture, which owns m_handler, goes away.
        OcaBlock::GetRootBlock().RemoveObject(CLIP_HANDLER);
        Ocp1NetworkTest::TearDown();
    }

    static OcaCommandHandlerController& Controller() { return OcaCommandHandlerController::GetInstance(); }

    // What the endpoint received for (object, method): "0x... L.I bytes".
    std::string Received(OcaONo target, OcaUint16 level, OcaUint16 index)
    {
        SimReceivedCommand command;
        // Empty when nothing arrived within gs_bound, which then fails the string comparison;
        // otherwise the command as ONo, level.index and parameter bytes.
        return m_endpoint->WaitForCommand(target, level, index, gs_bound, &command) ? command.ToString() : "";
    }

    DeviceSimulator m_simulator;
    SimulatedDevice* m_endpoint = nullptr;
    ClipHandler m_handler;
    OcaSessionID m_session = OCA_INVALID_SESSIONID;
};

TEST_F(ProxiesAtSimulatorTest, OperationsSendTheirBytesToTheirObjects)
{
    // 3.5f goes out as its big-endian float bytes 40 60 00 00 to method 4.2; the boolean and Int8
    // setters follow the same path, true as 01 and -2 as FE.
    EXPECT_EQ(OCASTATUS_OK, OcaGainProxy::SetGain(m_session, GAIN, 3.5f));
    EXPECT_EQ("0x11000100 4.2 40 60 00 00", Received(GAIN, 4, 2));
    EXPECT_EQ(OCASTATUS_OK, OcaBooleanActuatorProxy::SetSetting(m_session, APF_SWITCH, true));
    EXPECT_EQ("0x12003C00 5.2 01", Received(APF_SWITCH, 5, 2));
    EXPECT_EQ(OCASTATUS_OK, OcaInt8ActuatorProxy::SetSetting(m_session, INT8_ACTUATOR, -2));
    EXPECT_EQ("0x30002600 5.2 FE", Received(INT8_ACTUATOR, 5, 2));
    // -1.5f is sent as BF C0 00 00 to method 3.14.
    EXPECT_EQ(OCASTATUS_OK, OcaNumericObserverListProxy::SetPeriod(m_session, METERS, -1.5f));
    EXPECT_EQ("0x20000502 3.14 BF C0 00 00", Received(METERS, 3, 14));

    OcaModelDescription model;
    EXPECT_EQ(OCASTATUS_OK, OcaDeviceManagerProxy::GetModelDescription(m_session, model));
    EXPECT_EQ("Endpoint", model.GetName().GetString());
    // GetModelDescription is addressed to object 1, method 3.6.
    EXPECT_TRUE(m_endpoint->WaitForCommand(1, 3, 6, gs_bound));
}

TEST_F(ProxiesAtSimulatorTest, RangeGettersTakeWhatTheDeviceAnswers)
{
    float gain(0), minimum(0), maximum(0);
    // The scripted answer carries three results, value, minimum and maximum, so all three outputs
    // come from the device.
    m_endpoint->ScriptAnswer(GAIN, 4, 1, 3, HexBytes("40 60 00 00 C2 A0 00 00 41 40 00 00"));
    EXPECT_EQ(OCASTATUS_OK, OcaGainProxy::GetGain(m_session, GAIN, gain, minimum, maximum));
    EXPECT_EQ(3.5f, gain);
    EXPECT_EQ(-80.0f, minimum);
    EXPECT_EQ(12.0f, maximum);

    // With a single result only the value is read, and the range becomes -INF to INF.
    m_endpoint->ScriptAnswer(GAIN, 4, 1, 1, HexBytes("40 60 00 00"));
    EXPECT_EQ(OCASTATUS_OK, OcaGainProxy::GetGain(m_session, GAIN, gain, minimum, maximum));
    EXPECT_EQ(-INF, minimum);
    EXPECT_EQ(INF, maximum);

    // A LOCKED status makes the range getter reset threshold and range to zero, while the plain
    // GetState below keeps its incoming state.
    m_endpoint->ScriptStatus(LIMITER, 4, 7, OCASTATUS_LOCKED);
    OcaDBr threshold(-6.0f, 1.0f);
    EXPECT_EQ(OCASTATUS_LOCKED, OcaDynamicsProxy::GetThreshold(m_session, LIMITER, threshold, minimum, maximum));
    EXPECT_EQ(OcaDBr(0.0f, 0.0f), threshold);
    EXPECT_EQ(0.0f, minimum + maximum);

    m_endpoint->ScriptStatus(MUTE, 4, 1, OCASTATUS_LOCKED);
    OcaMuteState state(OCAMUTESTATE_MUTED);
    EXPECT_EQ(OCASTATUS_LOCKED, OcaMuteProxy::GetState(m_session, MUTE, state));
    EXPECT_EQ(OCAMUTESTATE_MUTED, state);

    // Lowered so that the silenced GetGain gives up with OCASTATUS_TIMEOUT within the test.
    Controller().SetResponseTimeout(300);
    m_endpoint->ScriptSilence(GAIN, 4, 1);
    EXPECT_EQ(OCASTATUS_TIMEOUT, OcaGainProxy::GetGain(m_session, GAIN, gain, minimum, maximum));
}

TEST_F(ProxiesAtSimulatorTest, SubscribedClipReachesTheHandlerAsAFastNotification)
{
    // The socket's bound port is read back because the expected subscription bytes end with it,
    // appended at run time in big-endian order.
    ASSERT_TRUE(m_network->OpenUdpNotificationSocket(0));
    const OcaUint16 port(m_network->GetUdpNotificationSocketPort());
    const std::vector<std::uint8_t> context(HexBytes("00 02"));
    EXPECT_EQ(OCASTATUS_OK,
              OcaSubscriptionManagerProxy::AddSubscription(
                  m_session, OcaEvent(CLIP, OcaRootProxy::EventHandler::GetPropertyChangedEventID()),
                  OcaMethod(CLIP_HANDLER, OcaEventHandler::GetOnEventMethodID()),
                  OcaBlob(static_cast<OcaUint16>(context.size()), context.data()), OCANOTIFICATIONDELIVERYMODE_FAST,
                  Ocp1NetworkAddress(OcaString("127.0.0.1"), port)));
    SimReceivedCommand subscription;
    // AddSubscription must reach object 4 at method 3.1 with five parameters.
    ASSERT_TRUE(m_endpoint->WaitForCommand(4, 3, 1, gs_bound, &subscription));
    EXPECT_EQ(5, subscription.parameterCount);
    EXPECT_EQ("21 00 04 00 00 01 00 01 00 00 26 FB 00 03 00 01 00 02 00 02 02 00 0D 00 09 31 32 37 2E 30 2E 30 2E 31 " +
                  ToHex(std::vector<std::uint8_t>{static_cast<std::uint8_t>(port >> 8),
                                                  static_cast<std::uint8_t>(port & 0xFF)}),
              ToHex(subscription.parameters));

    // The endpoint emits a change of CLIP's 5.1 property to 1; the expected handler line holds
    // session 0, context 00 02, CLIP in decimal as 553649152, reading true and change type 1.
    m_endpoint->InjectPropertyChange(CLIP, 5, 1, SimCodec::U8(1));
    const std::vector<std::string> expected = {"0 00 02 553649152 true 1"};
    EXPECT_EQ(expected, m_handler.WaitForCalls(1));
}

} // namespace
