/*
 * Tests the device simulator end to end. Each test starts simulated devices on loopback ports,
 * talks to them over TCP through SimPeer or listens by UDP through SimUdpReceiver, and compares
 * the answers and notifications byte for byte with what a device gives. The device side is checked
 * through its own records: the commands it took, its stored values, subscriptions, sessions and
 * counts. Scripts, injected changes and a hand-moved clock make answers, notifications and
 * keep-alive timing happen on demand. Every wait ends at gs_bound.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "korvell/KorvellPoint.h"
#include "korvell/KorvellSub.h"
#include "korvell/KorvellYArray.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfLogger.h"
#include "simulator/DeviceSimulator.h"
#include "support/BoundedWait.h"
#include "support/FakeDnsServiceApi.h"
#include "support/HexBytes.h"
#include "support/RecordingLogSink.h"
#include "support/ScopedHostInterface.h"
#include "tools/simulator/SimPeer.h"

namespace
{
// Every wait in this file ends at this bound, so a device that never answers fails a test instead
// of hanging it.
const std::chrono::milliseconds gs_bound(SIM_WAIT_MS);
const OcaONo ENDPOINT_GAIN = 0x11000100;
const OcaONo ENDPOINT_DELAY = 0x11000200;
const OcaONo ENDPOINT_MUTE = 0x11000300;
const OcaONo CLIP = 0x21000400;

// Polls a condition; false after the bound.
bool Eventually(const std::function<bool()>& condition)
{
    return WaitUntil(condition, gs_bound);
}

// Fixture with one endpoint and one gateway running before each test body; m_endpoint and
// m_gateway point at devices that m_simulator owns.
class DeviceSimulatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_endpoint = &m_simulator.AddDevice(SimulatedDeviceKind::ENDPOINT);
        m_gateway = &m_simulator.AddDevice(SimulatedDeviceKind::GATEWAY);
        // Devices are added before Start, which brings them up on their TCP ports; a failed start
        // ends the test before any peer connects.
        ASSERT_TRUE(m_simulator.Start());
    }

    DeviceSimulator m_simulator;
    SimulatedDevice* m_endpoint = nullptr;
    SimulatedDevice* m_gateway = nullptr;
};
} // namespace

TEST_F(DeviceSimulatorTest, AnswersEachCommandWithTheStatusADeviceGives)
{
    // One command and the status it must get: gateway picks the device, target is the object
    // number, level and index name the method, count is the parameter count the header claims, and
    // parameters are the bytes sent after it.
    struct Row
    {
        bool gateway;
        OcaONo target;
        OcaUint16 level;
        OcaUint16 index;
        OcaUint8 count;
        const char* parameters;
        OcaUint8 status;
    };
    // The rows probe unknown objects and methods, a count that does not match the bytes in either
    // direction, too few bytes for a value, and values an enumeration lacks. Object 0x18000100 is
    // unknown to the endpoint yet answers OK on the gateway, so the same command is judged per
    // device kind.
    const Row rows[] = {
        {false, 1, 3, 6, 0, "", OCASTATUS_OK},
        {false, 0x12345678, 4, 1, 0, "", OCASTATUS_BAD_ONO},
        {false, 0x18000100, 4, 2, 1, "3F 80 00 00", OCASTATUS_BAD_ONO},
        {false, 0x12030100, 4, 1, 0, "", OCASTATUS_BAD_ONO},
        {false, ENDPOINT_GAIN, 4, 99, 0, "", OCASTATUS_BAD_METHOD},
        {false, ENDPOINT_GAIN, 4, 2, 1, "3F 80", OCASTATUS_PARAMETER_ERROR},
        {false, ENDPOINT_GAIN, 4, 2, 2, "3F 80 00 00", OCASTATUS_PARAMETER_ERROR},
        {false, ENDPOINT_GAIN, 4, 1, 1, "00", OCASTATUS_PARAMETER_ERROR},
        {false, 4, 3, 1, 5, "00 00", OCASTATUS_PARAMETER_ERROR},
        // An enumeration takes only its own values.
        {false, ENDPOINT_MUTE, 4, 2, 1, "02", OCASTATUS_OK},
        {false, ENDPOINT_MUTE, 4, 2, 1, "03", OCASTATUS_PARAMETER_ERROR},
        // Host actions are recorded and answered, never carried out.
        {false, 3, 3, 10, 0, "", OCASTATUS_OK},
        {false, 3, 3, 12, 0, "", OCASTATUS_OK},
        {false, 3, 3, 7, 3, "00 01 00 04 7F 00 00 01 00 03 61 2E 62", OCASTATUS_OK},
        {false, 0x40000000, 5, 2, 2, "01 00 00 00 05", OCASTATUS_OK},
        {false, 0x80000000, 3, 41, 2, "3F 80 00 00 00 00", OCASTATUS_OK},
        {false, 0x80000000, 3, 153, 0, "", OCASTATUS_BAD_METHOD},
        {false, 0x1200060A, 4, 8, 1, "C1 20 00 00 00 00 00 00", OCASTATUS_OK},
        {true, 0x18000100, 4, 2, 1, "3F 80 00 00", OCASTATUS_OK},
        {true, 0x190F0700, 4, 2, 1, "00 01", OCASTATUS_BAD_ONO},
        {true, 0x19070702, 4, 2, 1, "00 01", OCASTATUS_OK},
        {true, 0x20003200, 3, 1, 0, "", OCASTATUS_OK},
        {true, 0x80000000, 3, 9, 1, "00 09 31 32 37 2E 30 2E 30 2E 31", OCASTATUS_OK},
        {true, 0x80000000, 3, 9, 0, "", OCASTATUS_PARAMETER_ERROR},
    };
    // Both peers stay connected for the whole table, so each row also shows that an earlier error
    // left the session usable.
    SimPeer endpoint(m_endpoint->GetTcpPort());
    SimPeer gateway(m_gateway->GetTcpPort());
    ASSERT_TRUE(endpoint.Connected() && gateway.Connected());
    for (const Row& row : rows)
    {
        SimPeer& peer(row.gateway ? gateway : endpoint);
        // Call sends one command and waits for its response; the handle check ties each answer to
        // this command and not an earlier one.
        const SimPeer::Response response(peer.Call(row.target, row.level, row.index, row.count,
                                                   HexBytes(row.parameters)));
        // Stops at the first row without an answer, printing the target in hex to name the row.
        ASSERT_TRUE(response.received) << std::hex << row.target;
        EXPECT_EQ(peer.LastHandle(), response.handle);
        EXPECT_EQ(row.status, response.status) << std::hex << row.target << std::dec << " " << row.level << "."
                                               << row.index;
    }
    // Host actions from the table were only recorded; WaitForCommand takes the matching record,
    // and ToString shows the object as eight hex digits, then level.index, then any parameter
    // bytes.
    SimReceivedCommand reset;
    ASSERT_TRUE(m_endpoint->WaitForCommand(3, 3, 10, gs_bound, &reset));
    EXPECT_EQ("0x00000003 3.10", reset.ToString());
    SimReceivedCommand identify;
    ASSERT_TRUE(m_endpoint->WaitForCommand(0x40000000, 5, 2, gs_bound, &identify));
    EXPECT_EQ("0x40000000 5.2 01 00 00 00 05", identify.ToString());
}

TEST_F(DeviceSimulatorTest, GetAfterSetReturnsWhatWasSet)
{
    SimPeer peer(m_endpoint->GetTcpPort());
    // The get answers three values, the first being the one just set; GetValue reads the same four
    // bytes from the device's state without a command.
    EXPECT_EQ(OCASTATUS_OK, peer.Call(ENDPOINT_GAIN, 4, 2, 1, SimCodec::F32(-6.5f)).status);
    const SimPeer::Response gain(peer.Call(ENDPOINT_GAIN, 4, 1));
    EXPECT_EQ(3, gain.count);
    EXPECT_EQ("C0 D0 00 00 C2 F0 00 00 41 A0 00 00", ToHex(gain.parameters));
    EXPECT_EQ("C0 D0 00 00", ToHex(m_endpoint->GetValue(ENDPOINT_GAIN, 4, 1)));

    // A value set on 0x12020300 leaves 0x12000300 unchanged, which still answers its own stored
    // value.
    EXPECT_EQ(OCASTATUS_OK, peer.Call(0x12020300, 4, 2, 1, SimCodec::U8(1)).status);
    const SimPeer::Response mute(peer.Call(0x12020300, 4, 1));
    EXPECT_EQ(1, mute.count);
    EXPECT_EQ("01", ToHex(mute.parameters));
    // Other objects of the same class keep their own value.
    EXPECT_EQ("02", ToHex(peer.Call(0x12000300, 4, 1).parameters));

    // The threshold is set as eight bytes through method 4.8 and read through 4.7 as three values,
    // the set bytes first.
    EXPECT_EQ(OCASTATUS_OK, peer.Call(0x12010603, 4, 8, 1, HexBytes("C1 20 00 00 00 00 00 00")).status);
    const SimPeer::Response threshold(peer.Call(0x12010603, 4, 7));
    EXPECT_EQ(3, threshold.count);
    EXPECT_EQ("C1 20 00 00 00 00 00 00 C2 70 00 00 41 A0 00 00", ToHex(threshold.parameters));

    // Object 1 stores a string through 3.8 and answers it through 3.7 as a two-byte length
    // followed by the characters.
    EXPECT_EQ(OCASTATUS_OK, peer.Call(1, 3, 8, 1, SimCodec::String("Left")).status);
    EXPECT_EQ("00 04 4C 65 66 74", ToHex(peer.Call(1, 3, 7).parameters));

    // A curve is one parameter of three lists of equal length.
    const std::string curve("00 01 42 C8 00 00 00 01 3F 80 00 00 00 01 00 00 00 00");
    // An untouched curve answers six zero bytes, the same empty form the last call below sends.
    EXPECT_EQ("00 00 00 00 00 00", ToHex(peer.Call(0x12013A00, 4, 1).parameters));
    EXPECT_EQ(OCASTATUS_OK, peer.Call(0x12013A00, 4, 2, 1, HexBytes(curve)).status);
    const SimPeer::Response apf(peer.Call(0x12013A00, 4, 1));
    EXPECT_EQ(1, apf.count);
    EXPECT_EQ(curve, ToHex(apf.parameters));
    // A curve whose bytes break the equal-length rule is refused, and so is a valid empty curve
    // sent with a parameter count of 3.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR,
              peer.Call(0x12013A00, 4, 2, 1, HexBytes("00 01 42 C8 00 00 00 00 00 01 00 00 00 00")).status);
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, peer.Call(0x12013A00, 4, 2, 3, HexBytes("00 00 00 00 00 00")).status);
}

TEST_F(DeviceSimulatorTest, ACommandWithoutResponseIsCarriedOutButNeverAnswered)
{
    SimPeer peer(m_endpoint->GetTcpPort());
    // The final false sends command 41 as one that wants no response; command 42 then reads the
    // gain back.
    peer.SendBytes(peer.CommandBytes(41, ENDPOINT_GAIN, 4, 2, 1, SimCodec::F32(3.0f), false));
    peer.SendBytes(peer.CommandBytes(42, ENDPOINT_GAIN, 4, 1));
    const SimPeer::Response response(peer.NextResponse());
    // An answer to the first command would come first, empty: nothing of
    // it is read.
    ASSERT_TRUE(response.received);
    ASSERT_EQ(42u, response.handle);
    ASSERT_GE(response.parameters.size(), 4u);
    // The first four parameter bytes must hold the value command 41 carried, so the unanswered
    // command was still carried out before 42 was read.
    EXPECT_EQ("40 40 00 00", ToHex(SimBytes(response.parameters.begin(), response.parameters.begin() + 4)));
    // Both commands are counted, answered or not.
    EXPECT_EQ(2u, m_endpoint->CommandCount());
}

TEST_F(DeviceSimulatorTest, BytesThatDoNotFrameAreSkippedAndTheStreamResynchronises)
{
    SimPeer peer(m_endpoint->GetTcpPort());
    SimBytes junk(HexBytes("00 11 22"
                           // size above any bound
                           " 3B 00 01 FF FF FF FF 01 00 01"
                           // size below the header
                           " 3B 00 01 00 00 00 05 01 00 01"
                           // type 7
                           " 3B 00 01 00 00 00 1A 07 00 01"
                           // a whole command PDU to object 0: framed, not decodable, not answerable
                           " 3B 00 01 00 00 00 1A 01 00 01 00 00 00 11 00 00 00 05 00 00 00 00 00 03 00 01 00"));
    // The real command comes last; its answer with handle 77 shows the device found a frame start
    // again after all the junk.
    const SimBytes command(peer.CommandBytes(77, ENDPOINT_GAIN, 4, 1));
    junk.insert(junk.end(), command.begin(), command.end());
    // One byte per write, so the device sees every split.
    for (std::uint8_t byte : junk)
    {
        peer.SendBytes(SimBytes(1, byte));
    }
    const SimPeer::Response response(peer.NextResponse());
    EXPECT_TRUE(response.received);
    EXPECT_EQ(77u, response.handle);
    EXPECT_EQ(OCASTATUS_OK, response.status);
    // Only the real command is counted; the framed PDU to object 0 is neither answered nor
    // recorded.
    EXPECT_EQ(1u, m_endpoint->CommandCount());
}

TEST_F(DeviceSimulatorTest, ScriptsReplaceStatusAnswerOrSilenceOfOneMethod)
{
    SimPeer peer(m_endpoint->GetTcpPort());
    // A scripted status is returned instead of carrying out the set, so the stored gain keeps its
    // zero bytes.
    m_endpoint->ScriptStatus(ENDPOINT_GAIN, 4, 2, OCASTATUS_LOCKED);
    EXPECT_EQ(OCASTATUS_LOCKED, peer.Call(ENDPOINT_GAIN, 4, 2, 1, SimCodec::F32(1.0f)).status);
    EXPECT_EQ("00 00 00 00", ToHex(m_endpoint->GetValue(ENDPOINT_GAIN, 4, 1)));

    // A scripted answer replaces the getter's three values with the single scripted one.
    m_endpoint->ScriptAnswer(ENDPOINT_GAIN, 4, 1, 1, SimCodec::F32(2.0f));
    SimPeer::Response one(peer.Call(ENDPOINT_GAIN, 4, 1));
    EXPECT_EQ(1, one.count);
    EXPECT_EQ("40 00 00 00", ToHex(one.parameters));

    const std::string text(150, 'x');
    // The scripted answer goes out whatever parameters the command carries; its 152 bytes are the
    // 150 characters plus the two-byte length.
    m_endpoint->ScriptAnswer(0x20003200, 3, 2, 1, SimCodec::String(text));
    SimPeer::Response longText(peer.Call(0x20003200, 3, 2, 1, SimCodec::String("eth0")));
    EXPECT_EQ(152u, longText.parameters.size());

    // A malformed answer goes out as scripted.
    m_endpoint->ScriptAnswer(0x11000800, 4, 1, 3, HexBytes("00"));
    SimPeer::Response malformed(peer.Call(0x11000800, 4, 1));
    EXPECT_EQ(3, malformed.count);
    EXPECT_EQ("00", ToHex(malformed.parameters));

    // Silence still records the command, as WaitForCommand shows, but sends nothing back.
    m_endpoint->ScriptSilence(ENDPOINT_DELAY, 4, 1);
    peer.SendBytes(peer.CommandBytes(500, ENDPOINT_DELAY, 4, 1));
    EXPECT_TRUE(m_endpoint->WaitForCommand(ENDPOINT_DELAY, 4, 1, gs_bound));
    // The next answer is for the next command: the silent one never comes.
    const SimPeer::Response next(peer.Call(1, 3, 6));
    EXPECT_EQ(peer.LastHandle(), next.handle);

    // Clearing both scripts restores the default three-value answers; the scripted status of
    // method 4.2 stays in place.
    m_endpoint->ClearScript(ENDPOINT_DELAY, 4, 1);
    m_endpoint->ClearScript(ENDPOINT_GAIN, 4, 1);
    EXPECT_EQ(3, peer.Call(ENDPOINT_DELAY, 4, 1).count);
    EXPECT_EQ(3, peer.Call(ENDPOINT_GAIN, 4, 1).count);
}

TEST_F(DeviceSimulatorTest, WaitingForACommandThatNeverComesEndsAtTheBound)
{
    const auto start(std::chrono::steady_clock::now());
    // A wait of 50 ms must return false well within gs_bound, so a wait honours its own bound.
    EXPECT_FALSE(m_endpoint->WaitForCommand(ENDPOINT_GAIN, 4, 2, std::chrono::milliseconds(50)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, gs_bound);
    // A command is taken by one wait only.
    SimPeer peer(m_endpoint->GetTcpPort());
    peer.Call(ENDPOINT_GAIN, 4, 1);
    EXPECT_TRUE(m_endpoint->WaitForCommand(ENDPOINT_GAIN, 4, 1, gs_bound));
    EXPECT_FALSE(m_endpoint->WaitForCommand(ENDPOINT_GAIN, 4, 1, std::chrono::milliseconds(20)));
}

TEST_F(DeviceSimulatorTest, SubscriptionsDeliverByUdpOrOnTheSessionUntilTheSessionCloses)
{
    // Clip notifications go by UDP to this receiver; the delay subscription below copies the
    // request but changes emitter, subscriber and delivery mode and leaves the host empty.
    SimUdpReceiver receiver;
    SimPeer peer(m_endpoint->GetTcpPort());
    const SimSubscriptionRequest clip(SimFastSubscription(CLIP, 1, 1, 9979, "127.0.0.1", receiver.Port(), SimBytes{0x00, 0x02}));
    // Method 3.1 of object 4 with five parameters adds the subscription that SimCodec encodes.
    EXPECT_EQ(OCASTATUS_OK, peer.Call(4, 3, 1, 5, SimCodec::EncodeAddSubscription(clip)).status);

    SimSubscriptionRequest delay(clip);
    delay.emitter = ENDPOINT_DELAY;
    delay.subscriber = 9970;
    delay.deliveryMode = 1;
    delay.host = "";
    EXPECT_EQ(OCASTATUS_OK, peer.Call(4, 3, 1, 5, SimCodec::EncodeAddSubscription(delay)).status);
    // Waits until the device holds both subscriptions before reading the stored requests.
    ASSERT_TRUE(m_endpoint->WaitForSubscriptions(2, gs_bound));
    // No name resolution: an empty host means the session's peer.
    EXPECT_EQ("127.0.0.1", m_endpoint->Subscriptions()[1].request.host);

    // A property change injected on the clip object goes out as one UDP datagram to the receiver,
    // compared whole.
    m_endpoint->InjectPropertyChange(CLIP, 5, 1, SimCodec::U8(1));
    EXPECT_EQ("3B 00 01 00 00 00 28 02 00 01 00 00 00 1F 00 00 26 FB 00 03 00 01 02 00 02 00 02 21 00 04 00 00 01 "
              "00 01 00 05 00 01 01 01",
              ToHex(receiver.Next()));

    // Setting the delay answers, then notifies on the session.
    peer.SendBytes(peer.CommandBytes(90, ENDPOINT_DELAY, 4, 2, 1, SimCodec::F32(0.5f)));
    // The set is answered first, and only after that does the delay notification arrive as a
    // message PDU on the same session.
    EXPECT_EQ(90u, peer.NextResponse().handle);
    EXPECT_EQ("3B 00 01 00 00 00 2B 02 00 01 00 00 00 22 00 00 26 F2 00 03 00 01 02 00 02 00 02 11 00 02 00 00 01 "
              "00 01 00 04 00 01 3F 00 00 00 01",
              ToHex(peer.NextMessagePdu()));

    // Removal reuses the add encoding cut to its first 16 bytes, sent to method 3.2 as two
    // parameters; one of the two subscriptions remains.
    SimSubscriptionRequest removal(clip);
    SimBytes removeBytes(SimCodec::EncodeAddSubscription(removal));
    removeBytes.resize(16);
    EXPECT_EQ(OCASTATUS_OK, peer.Call(4, 3, 2, 2, removeBytes).status);
    EXPECT_EQ(1u, m_endpoint->Subscriptions().size());
    EXPECT_EQ(1u, m_endpoint->SubscriptionCount());
    // Closing the session drops the subscription still tied to it and then the session itself;
    // both happen on the device's own time, so Eventually polls for them.
    peer.Close();
    EXPECT_TRUE(Eventually([&]() { return m_endpoint->Subscriptions().empty(); }));
    EXPECT_EQ(0u, m_endpoint->SubscriptionCount());
    EXPECT_TRUE(Eventually([&]() { return 0 == m_endpoint->SessionCount(); }));
}

TEST_F(DeviceSimulatorTest, ASubscriptionToAnotherHostIsDeliveredToThePeerInstead)
{
    SimPeer peer(m_endpoint->GetTcpPort());
    const SimSubscriptionRequest request(SimFastSubscription(CLIP, 1, 1, 9979, "192.0.2.7", 9));
    EXPECT_EQ(OCASTATUS_OK, peer.Call(4, 3, 1, 5, SimCodec::EncodeAddSubscription(request)).status);
    ASSERT_TRUE(m_endpoint->WaitForSubscriptions(1, gs_bound));
    EXPECT_EQ("127.0.0.1", m_endpoint->Subscriptions()[0].request.host);
}

TEST_F(DeviceSimulatorTest, ObservationListsAreSentAtTheRateAndOnDemand)
{
    SimUdpReceiver receiver;
    const SimSubscriptionRequest meters(SimFastSubscription(0x20000502, 3, 1, 9966, "127.0.0.1", receiver.Port()));
    // Added straight on the device, with no session and no add command.
    m_endpoint->AddSubscription(meters);

    // An injected observation of two doubles goes out at once, with no rate set.
    m_endpoint->InjectObservation(0x20000502, {1.0, -2.5});
    EXPECT_EQ("3B 00 01 00 00 00 32 02 00 01 00 00 00 29 00 00 26 EE 00 03 00 01 02 00 00 20 00 05 02 00 03 00 01 "
              "00 02 3F F0 00 00 00 00 00 00 C0 04 00 00 00 00 00 00",
              ToHex(receiver.Next()));

    // At rate 200 the device sends observations by itself; each of the three datagrams read must
    // then be 10 + 13 + 2 + 8 + 2 + 104 = 139 bytes.
    m_simulator.SetObservationRate(200.0);
    for (int i(0); i < 3; ++i)
    {
        const SimBytes datagram(receiver.Next());
        // Header, body head, empty context, event, 13 doubles.
        EXPECT_EQ(10u + 13u + 2u + 8u + 2u + 13u * 8u, datagram.size());
    }
    // Rate 0 stops the periodic sends; at least 4 counted means the injected one plus the three
    // periodic ones read.
    m_simulator.SetObservationRate(0.0);
    // Counted after the send returns, so possibly after the receipt.
    EXPECT_TRUE(Eventually([&]() { return m_endpoint->NotificationsSent() >= 4u; }));
}

TEST(DeviceSimulatorKeepAlive, KeepsAliveAtThePeersIntervalAndClosesASilentPeer)
{
    // The test moves the simulator's clock by hand and calls Wake so the device acts on the new
    // time at once.
    std::atomic<std::uint64_t> now(1000000);
    SimulatorOptions options;
    options.clock = [&]() { return now.load(); };
    DeviceSimulator simulator(options);
    SimulatedDevice& device(simulator.AddDevice(SimulatedDeviceKind::PDS));
    ASSERT_TRUE(simulator.Start());
    SimPeer peer(device.GetTcpPort());
    // A keep-alive of 5 s at once.
    EXPECT_EQ("3B 00 01 00 00 00 0B 04 00 01 00 05", ToHex(peer.NextPdu()));
    SimCodec codec;
    // The peer sends its interval of 1000; the device then uses it both for its own keep-alives
    // and for judging the peer's silence.
    peer.SendBytes(codec.EncodeKeepAlive(1000));
    ASSERT_TRUE(Eventually([&]() { return 1u == device.KeepAlivesReceived(); }));

    // Nothing is sent before the interval.
    now += 500;
    simulator.Wake();
    EXPECT_TRUE(peer.NextPdu(100).empty());
    // Now 1100 past the peer's keep-alive, beyond 1000, so one keep-alive goes out.
    now += 600;
    simulator.Wake();
    EXPECT_EQ("3B 00 01 00 00 00 0B 04 00 01 00 01", ToHex(peer.NextPdu()));

    // Three intervals of silence from the peer (last heard at the start)
    // close the session, not less.
    now += 1800;
    simulator.Wake();
    EXPECT_EQ("3B 00 01 00 00 00 0B 04 00 01 00 01", ToHex(peer.NextPdu()));
    EXPECT_EQ(1u, device.SessionCount());
    // Now 3100, past 3000, so the device closes the session.
    now += 200;
    simulator.Wake();
    EXPECT_TRUE(peer.PeerClosed());
    EXPECT_TRUE(Eventually([&]() { return 0 == device.SessionCount(); }));
}

// A controller in the same process deletes the stack's logger when it stops,
// while the simulator may still be closing its sessions: the simulator's
// lines go to the logger it was given, or nowhere, never to the stack's.
TEST(DeviceSimulatorLog, LinesGoToTheGivenLoggerOnlyAndNowhereWithoutOne)
{
    // The stack's host interface and its logger live for the whole test, so any simulator line
    // routed there would show in stack.Sink() at the end.
    ScopedHostInterface stack;
    LinuxOcfLogger given;
    RecordingLogSink givenSink;
    given.SetLogLevel(OCA_LOG_LVL_TRACE);
    ASSERT_TRUE(given.AddLogger(givenSink));
    // The same run goes once with the given logger and once with none; both runs feed one sink, so
    // a total of one line shows the run without a logger wrote nothing there.
    for (IOcfLog* log : {static_cast<IOcfLog*>(&given), static_cast<IOcfLog*>(nullptr)})
    {
        SCOPED_TRACE((nullptr == log) ? "no logger" : "a logger");
        SimulatorOptions options;
        options.log = log;
        DeviceSimulator simulator(options);
        SimulatedDevice& device(simulator.AddDevice(SimulatedDeviceKind::ENDPOINT, "LogEndpoint"));
        ASSERT_TRUE(simulator.Start());
        {
            // The peer disconnects when this block ends, which makes the device log that the peer
            // closed.
            SimPeer peer(device.GetTcpPort());
            ASSERT_TRUE(Eventually([&]() { return 1u == device.SessionCount(); }));
        }
        ASSERT_TRUE(Eventually([&]() { return 0u == device.SessionCount(); }));
        simulator.Stop();
    }
    ASSERT_TRUE(given.RemoveLogger(givenSink));
    const std::vector<RecordingLogSink::Line> lines(givenSink.Lines());
    // The only line is the close from the run with a logger, at info level, with the source file
    // in its text.
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(OCA_LOG_LVL_INFO, lines[0].level);
    EXPECT_TRUE(givenSink.Contains(" Info:") && givenSink.Contains("simulator/DeviceSimulator.cpp(")) << lines[0].text;
    EXPECT_TRUE(givenSink.HasMessage("Simulated device LogEndpoint closes session 1: peer closed")) << lines[0].text;
    EXPECT_FALSE(stack.Sink().Contains("Simulated device"));
}

TEST(DeviceSimulatorScale, ManyDevicesEachServeOnTheirOwnPortsAndStopCleanly)
{
    // 200 devices; 200 distinct TCP and UDP ports show that each device serves on its own ports.
    const int count(200);
    std::unique_ptr<DeviceSimulator> simulator(std::make_unique<DeviceSimulator>());
    for (int i(0); i < count; ++i)
    {
        simulator->AddDevice(SimulatedDeviceKind::ENDPOINT);
    }
    ASSERT_TRUE(simulator->Start());
    std::set<OcaUint16> tcpPorts;
    std::set<OcaUint16> udpPorts;
    for (int i(0); i < count; ++i)
    {
        tcpPorts.insert(simulator->Device(i).GetTcpPort());
        udpPorts.insert(simulator->Device(i).GetUdpPort());
    }
    // Names number each kind from 1, so the last endpoint is TestEndpoint200.
    EXPECT_EQ("TestEndpoint200", simulator->Device(count - 1).GetName());
    EXPECT_EQ(static_cast<std::size_t>(count), tcpPorts.size());
    EXPECT_EQ(static_cast<std::size_t>(count), udpPorts.size());
    const OcaUint16 last(simulator->Device(count - 1).GetTcpPort());
    {
        SimPeer peer(last);
        EXPECT_EQ(OCASTATUS_OK, peer.Call(1, 3, 6).status);
        // Stopping while a session is open must close it from the device side.
        simulator->Stop();
        EXPECT_TRUE(peer.PeerClosed());
    }
    // After the simulator is destroyed, a connection to the last port is refused.
    simulator.reset();
    SimPeer refused(last);
    EXPECT_FALSE(refused.Connected());
}

TEST(DeviceSimulatorAdvertising, RegistersEachDeviceAsOcaOverTcpAndWithdrawsOnStop)
{
    RegistrationLog log;
    SimulatorOptions options;
    options.advertise = true;
    // The factory swaps in a recording service, so registrations land in log and never reach the
    // platform's DNS-SD layer.
    options.serviceFactory = [&]() { return new RecordingRegistrationService(log); };
    {
        DeviceSimulator simulator(options);
        SimulatedDevice& endpoint(simulator.AddDevice(SimulatedDeviceKind::ENDPOINT));
        simulator.AddDevice(SimulatedDeviceKind::GATEWAY);
        simulator.AddDevice(SimulatedDeviceKind::PDS, "RackPds3");
        ASSERT_TRUE(simulator.Start());
        // All three are registered by the time Start returns, in the order the devices were added,
        // named by kind and number or by the name given.
        ASSERT_EQ(3u, log.Active().size());
        EXPECT_EQ("TestEndpoint1", log.entries[0].name);
        EXPECT_EQ("_oca._tcp", log.entries[0].type);
        EXPECT_EQ(endpoint.GetTcpPort(), log.entries[0].port);
        EXPECT_EQ("TestGateway1", log.entries[1].name);
        EXPECT_EQ("RackPds3", log.entries[2].name);
    }
    // Leaving the block destroys the simulator, which withdraws every registration.
    EXPECT_TRUE(log.Active().empty());

    // Without advertising nothing is registered.
    RegistrationLog none;
    SimulatorOptions quiet;
    // The factory is set but advertise keeps its default, and the log stays empty.
    quiet.serviceFactory = [&]() { return new RecordingRegistrationService(none); };
    DeviceSimulator simulator(quiet);
    simulator.AddDevice(SimulatedDeviceKind::ENDPOINT);
    ASSERT_TRUE(simulator.Start());
    EXPECT_TRUE(none.entries.empty());
}

TEST_F(DeviceSimulatorTest, MetadataSettersKeepTheirValuesPerKeyAndNotifyTheirParametersAsTexts)
{
    SimUdpReceiver receiver;
    SimPeer peer(m_endpoint->GetTcpPort());
    const SimSubscriptionRequest metadata(SimFastSubscription(0x80000000, 1, 1, 9966, "127.0.0.1", receiver.Port()));
    m_endpoint->AddSubscription(metadata);
    // Keeps only the last bytes of the next datagram, or all of it when it is shorter, so a short
    // datagram yields no iterator before its start.
    auto eventTail = [&](std::size_t bytes) {
        const SimBytes datagram(receiver.Next());
        return ToHex(SimBytes(datagram.end() - static_cast<std::ptrdiff_t>(std::min(bytes, datagram.size())),
                              datagram.end()));
    };

    // SetZoneGain("Z1", -3, "pc"): property 3.16, the list ["Z1", "-3", "pc"], change type 1.
    EXPECT_EQ(OCASTATUS_OK,
              peer.Call(0x80000000, 3, 45, 3,
                        SimCodec::Concat({SimCodec::String("Z1"), SimCodec::F32(-3.0f), SimCodec::String("pc")}))
                  .status);
    EXPECT_EQ("00 03 00 10 00 03 00 02 5A 31 00 02 2D 33 00 02 70 63 01", eventTail(19));
    // The gain is kept per zone key: Z1 reads back what was set, an unknown Z2 reads four zero
    // bytes, and the setter with one parameter instead of three is refused.
    const SimPeer::Response zoneGain(peer.Call(0x80000000, 3, 46, 1, SimCodec::String("Z1")));
    EXPECT_EQ(1, zoneGain.count);
    EXPECT_EQ("C0 40 00 00", ToHex(zoneGain.parameters));
    EXPECT_EQ("00 00 00 00", ToHex(peer.Call(0x80000000, 3, 46, 1, SimCodec::String("Z2")).parameters));
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, peer.Call(0x80000000, 3, 45, 1, SimCodec::String("Z1")).status);

    // AddGroup names the zone the device was given first.
    EXPECT_EQ(OCASTATUS_OK,
              peer.Call(0x80000000, 3, 1, 2, SimCodec::Concat({SimCodec::String("Z9"), SimCodec::String("pc")}))
                  .status);
    // Discards the notification that AddGroup sent, so eventTail reads the one from the next call.
    static_cast<void>(receiver.Next());
    // Method 3.2 now answers Z9, the zone of the first AddGroup.
    EXPECT_EQ("00 02 5A 39", ToHex(peer.Call(0x80000000, 3, 2).parameters));
    EXPECT_EQ(OCASTATUS_OK,
              peer.Call(0x80000000, 3, 4, 2, SimCodec::Concat({SimCodec::String("G1"), SimCodec::String("pc")}))
                  .status);
    // The event of method 3.4 carries Z9, the stored zone, ahead of the texts that were sent.
    EXPECT_EQ("00 03 00 01 00 03 00 02 5A 39 00 02 47 31 00 02 70 63 01", eventTail(19));
}

TEST_F(DeviceSimulatorTest, WholeMetadataRecordsAreKeptPerKindAndAnsweredAsSet)
{
    SimPeer peer(m_endpoint->GetTcpPort());
    // Default gives a record type's default encoding, used here both to build values and as the
    // expected answer.
    const SimBytes defaults(SimCodec::Default(OcaTypeOf<KorvellYArray>));
    // The defaults with the name "L" in place of the empty one.
    SimBytes named(HexBytes("00 01 4C"));
    // Drops the default's first two bytes and puts the three bytes of the name text in front.
    named.insert(named.end(), defaults.begin() + 2, defaults.end());
    SimBytes trailing(named);
    trailing.push_back(0);

    EXPECT_EQ(OCASTATUS_OK, peer.Call(0x80000000, 3, 88, 1, named).status);
    // One extra byte after a whole record is refused, as is a bare string.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, peer.Call(0x80000000, 3, 88, 1, trailing).status);
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, peer.Call(0x80000000, 3, 88, 1, SimCodec::String("L")).status);
    const SimPeer::Response yArray(peer.Call(0x80000000, 3, 89));
    EXPECT_EQ(1, yArray.count);
    EXPECT_EQ(ToHex(named), ToHex(yArray.parameters));
    // The getter with a parameter is refused.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, peer.Call(0x80000000, 3, 89, 1, SimCodec::I32(0)).status);

    // The subwoofer array and the point source keep their own.
    EXPECT_EQ(ToHex(SimCodec::Default(OcaTypeOf<KorvellSub>)), ToHex(peer.Call(0x80000000, 3, 122).parameters));
    EXPECT_EQ(ToHex(SimCodec::Default(OcaTypeOf<KorvellPoint>)), ToHex(peer.Call(0x80000000, 3, 128).parameters));
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, peer.Call(0x80000000, 3, 127, 1, named).status);
}

TEST(DeviceSimulatorAdvertising, TheDefaultRegistrationGoesThroughThePlatformDnsSdLayer)
{
    // The fake takes the platform's DNS-SD calls while the simulator uses its default registration
    // service.
    FakeDnsServiceApi api;
    SimulatorOptions options;
    options.advertise = true;
    {
        DeviceSimulator simulator(options);
        SimulatedDevice& gateway(simulator.AddDevice(SimulatedDeviceKind::GATEWAY));
        ASSERT_TRUE(simulator.Start());
        ASSERT_TRUE(api.WaitForCalls("Register", 1));
        const FakeDnsServiceApi::Call registration(api.Calls("Register")[0]);
        EXPECT_EQ("TestGateway1", registration.name);
        EXPECT_EQ("_oca._tcp", registration.regtype);
        // The platform layer takes the port in network byte order, hence htons.
        EXPECT_EQ(htons(gateway.GetTcpPort()), registration.port);
    }
    // Every reference the registration took is released once the simulator is gone.
    EXPECT_EQ(0u, api.LiveReferences());
}
