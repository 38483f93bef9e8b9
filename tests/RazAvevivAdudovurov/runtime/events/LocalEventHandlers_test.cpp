/*
 * Tests how the controller's local event handlers register in the root block, how a notification's
 * context bytes pick a session and a device name, and how property changes from simulated devices
 * become host callbacks. The fixtures derived from LocalEventBench subscribe handler objects to
 * emitters on a simulated endpoint, gateway and controller. Their helpers inject a property change
 * inside Deliver and turn the recorded callbacks into "name(args)" texts for comparison. The
 * resolution tests take the application mutex in SetUp and change the assigned-device list only
 * while holding it. TearDown clears the session registry before it releases the mutex.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"
#include "LocalEventBench.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaEventResolution.h"
#include "SimulatedDeviceBench.h"
#include "support/ScopedHostInterface.h"

namespace
{
// Object numbers of the emitting objects on the simulated endpoint; SensorEventTest pairs each one
// with its handler through HandlerOf.
constexpr OcaONo CLIP = 0x21000400;
constexpr OcaONo POSITIVE_RAIL = 0x20002000;
constexpr OcaONo NEGATIVE_RAIL = 0x20002100;
constexpr OcaONo ANGLE_X = 0x20002200;
constexpr OcaONo POWER_OK = 0x20002500;
constexpr OcaONo DSP_OK = 0x20003700;
constexpr OcaONo INPUT_SELECTOR = 0x11000800;
// This emitter is subscribed on the gateway rather than the endpoint, and it has its own handler.
constexpr OcaONo GW_NET_OUTPUT_SWITCH = 0x1A030700;
constexpr OcaONo INPUT_GAIN = 0x11000100;
constexpr OcaONo OUTPUT_DELAY = 0x12010200;
constexpr OcaONo INPUT_MUTE = 0x11000300;

// Every local event-handler object answers its role from the root block.
class LocalEventObjectsTest : public LocalEventBench
{
};

// The table holds 9500 plus the nineteen numbers 9984 down to 9966, which makes twenty. Because
// its length is checked against Count(), a handler added without a row fails the test.
TEST_F(LocalEventObjectsTest, TheTwentyObjectsAnswerTheirRolesFromTheRootBlock)
{
    struct Row
    {
        OcaONo objectNumber;
        const char* role;
    };
    const Row rows[] = {
        {9500, "DeviceManagerEventHandler"},
        {9984, "RailVoltageEventHandler (Positive)"},
        {9983, "AngleXEventHandler"},
        {9982, "PowerOKEventHandler"},
        {9981, "NumericObserverListEventHandler"},
        {9980, "NumericObserverListEventHandler"},
        {9979, "ClipEventHandler"},
        {9978, "RailVoltageEventHandler (Negative)"},
        {9977, "NumericObserverListEventHandler"},
        {9976, "NumericObserverListEventHandler"},
        {9975, "InputChSelEventHandler"},
        {9974, "IOPatchChangeListener"},
        {9973, "DspOKEventHandler"},
        {9972, "NumericObserverListEventHandler"},
        {9971, "NumericObserverListEventHandler"},
        {9970, "QuentaCtrlrNetworkEventHandler"},
        {9969, "QuentaGainEventHandler"},
        {9968, "QuentaDelayEventHandler"},
        {9967, "QuentaMuteEventHandler"},
        {9966, "QuentaMetadataEventHandler"},
    };
    // sizeof(rows) / sizeof(rows[0]) evaluates to 20 here.
    EXPECT_EQ(sizeof(rows) / sizeof(rows[0]), m_handlers->Count());
    for (const Row& row : rows)
    {
        OcaString role;
        // The object number is streamed into the failure message so that a failing row can be
        // identified.
        EXPECT_EQ(OCASTATUS_OK, OcaRootProxy::GetRole(OCA_LOCAL_SESSIONID, row.objectNumber, role))
            << row.objectNumber;
        EXPECT_EQ(row.role, role.GetString()) << row.objectNumber;
    }
    // Out of the root block at the stop: nothing answers any more.
    m_handlers->RemoveFromRootBlock();
    // After RemoveFromRootBlock, AddedCount must fall to zero. A lookup of 9979, the clip
    // handler's row, must then fail.
    EXPECT_EQ(0u, m_handlers->AddedCount());
    OcaString role;
    EXPECT_NE(OCASTATUS_OK, OcaRootProxy::GetRole(OCA_LOCAL_SESSIONID, 9979, role));
}

// The session is the first two context bytes read high byte first and without sign. For example,
// 0x01 0x80 gives 1*256 + 128 = 384, and 0xFF 0xFF gives 65535 rather than a negative value. A
// third byte is ignored, and fewer than two bytes give OCA_INVALID_SESSIONID.
TEST(EventResolutionTest, TheSessionIsTheFirstTwoContextBytesUnsigned)
{
    struct Case
    {
        std::vector<OcaUint8> context;
        OcaSessionID session;
    };
    const Case cases[] = {
        {{0x00, 0x02}, 2},       {{0x00, 0x85}, 133},      {{0x01, 0x80}, 384},
        {{0xFF, 0xFF}, 65535},   {{0x00, 0x03, 0x09}, 3},  {{0x07}, OCA_INVALID_SESSIONID},
        {{}, OCA_INVALID_SESSIONID},
    };
    for (const Case& c : cases)
    {
        // The length is cast to OcaUint16. For the empty case the blob has length 0.
        const OcaBlob context(static_cast<OcaUint16>(c.context.size()), c.context.data());
        EXPECT_EQ(c.session, SessionFromContext(context)) << c.context.size();
    }
}

// Which name a notification resolves to, for endpoints (assigned ones only)
// and for any device, as devices are assigned, registered, renamed and
// removed in any order.
class AssignedEndpointResolutionTest : public ::testing::Test
{
protected:
    // ResolveEventDevice and the Assigned helper both rely on the global bpt_cmd_mutex. If none
    // can be retrieved, the fatal assertion stops the test.
    void SetUp() override
    {
        bpt_cmd_mutex = OcfHostInterface::GetInstance().RetrieveMutex();
        ASSERT_NE(nullptr, bpt_cmd_mutex);
    }

    void TearDown() override
    {
        // The registry is cleared while the mutex is still held, so the next test starts with no
        // registered sessions.
        ClearSessionRegistry();
        OcfHostInterface::GetInstance().ReleaseMutex(bpt_cmd_mutex);
        bpt_cmd_mutex = nullptr;
    }

    // The name kept for a notification whose context names the session, or
    // "-" when none is.
    static std::string Resolve(OcaSessionID session, EventSource source)
    {
        // The session is encoded high byte first, to match SessionFromContext; session 2 becomes
        // {0x00, 0x02}. The helper returns "-" when ResolveEventDevice reports false, so a failed
        // resolution never looks like a name.
        const OcaUint8 bytes[] = {static_cast<OcaUint8>(session >> 8), static_cast<OcaUint8>(session & 0xFF)};
        std::string name;
        return ResolveEventDevice(OcaBlob(2, bytes), source, name) ? name : std::string("-");
    }

    static void Assigned(const std::function<void()>& change)
    {
        // ASSERT_TRUE returns from this helper if Take fails, so the change never runs without the
        // mutex.
        ASSERT_TRUE(bpt_cmd_mutex->Take());
        change();
        bpt_cmd_mutex->Release();
    }

    ScopedHostInterface m_host;
};

// The steps run in order, and each one builds on the state left by the steps before it. An
// AssignedEndpoint lookup succeeds only when session 2's current registered name is in
// assignedDevices. An AnyDevice lookup needs only the registration.
TEST_F(AssignedEndpointResolutionTest, OnlyTheSessionsCurrentNameCountsAndOnlyExactly)
{
    struct Step
    {
        const char* what;
        std::function<void()> change;
        // What session 2 resolves to as an assigned endpoint and as any device.
        const char* endpoint;
        const char* anyDevice;
    };
    const Step steps[] = {
        {"assigned before it connects", [] { Assigned([] { assignedDevices.Add("EP-7"); }); }, "-", "-"},
        {"connects", [] { RegisterDeviceSession("EP-7", 2, "127.0.0.1"); }, "EP-7", "EP-7"},
        {"unassigned", [] { Assigned([] { assignedDevices.Remove("EP-7"); }); }, "-", "EP-7"},
        {"names that differ in a byte or a length",
         [] {
             Assigned([] {
                 // These near misses differ from "EP-7" in case, by an extra byte, by a missing
                 // byte, or by a trailing NUL in a length-5 string. None of them resolves, so
                 // names must match in every byte and in length.
                 assignedDevices.Add("ep-7");
                 assignedDevices.Add("EP-70");
                 assignedDevices.Add("EP-");
                 assignedDevices.Add(std::string("EP-7\0", 5));
             });
         },
         "-", "EP-7"},
        {"assigned again", [] { Assigned([] { assignedDevices.Add("EP-7"); }); }, "EP-7", "EP-7"},
        {"renamed to an unassigned name",
         [] {
             // A rename is an unregister followed by a register on the same session 2. The lookup
             // follows the new name, and the assignment of the old name no longer counts.
             UnregisterDeviceSession("EP-7");
             RegisterDeviceSession("EP-8", 2, "127.0.0.1");
         },
         "-", "EP-8"},
        {"its new name assigned", [] { Assigned([] { assignedDevices.Add("EP-8"); }); }, "EP-8", "EP-8"},
        {"renamed back, the old name still assigned",
         [] {
             // "EP-7" is still in the list from the "assigned again" step, so the endpoint lookup
             // resolves again.
             UnregisterDeviceSession("EP-8");
             RegisterDeviceSession("EP-7", 2, "127.0.0.1");
         },
         "EP-7", "EP-7"},
        {"disconnected: the name stays assigned", [] { UnregisterDeviceSession("EP-7"); }, "-", "-"},
        {"reconnected on the same session", [] { RegisterDeviceSession("EP-7", 2, "127.0.0.1"); }, "EP-7", "EP-7"},
        {"the list cleared", [] { Assigned([] { assignedDevices.Clear(); }); }, "-", "EP-7"},
    };
    // After each change, session 2 is resolved in both modes, and step.what labels any failure.
    for (const Step& step : steps)
    {
        step.change();
        EXPECT_EQ(step.endpoint, Resolve(2, EventSource::AssignedEndpoint)) << step.what;
        EXPECT_EQ(step.anyDevice, Resolve(2, EventSource::AnyDevice)) << step.what;
    }
}

// Add returns false for a name already present, and Remove returns false for an absent one. Names
// follows insertion order, so re-adding the removed "A" places it last: B, C, A.
TEST_F(AssignedEndpointResolutionTest, TheListKeepsItsOrderAndEachNameOnce)
{
    // The changes are made under the mutex through Assigned. The reads that follow are made
    // without it.
    Assigned([] {
        EXPECT_TRUE(assignedDevices.Add("B"));
        EXPECT_TRUE(assignedDevices.Add("A"));
        EXPECT_FALSE(assignedDevices.Add("B"));
        EXPECT_TRUE(assignedDevices.Add("C"));
        EXPECT_TRUE(assignedDevices.Remove("A"));
        EXPECT_FALSE(assignedDevices.Remove("A"));
        EXPECT_TRUE(assignedDevices.Add("A"));
    });
    EXPECT_EQ((std::vector<std::string>{"B", "C", "A"}), assignedDevices.Names());
    for (const char* name : {"A", "B", "C"})
    {
        EXPECT_TRUE(assignedDevices.Contains(name)) << name;
    }
    EXPECT_FALSE(assignedDevices.Contains("D"));
}

// Every endpoint sensor and control emitter is subscribed to its own handler object, and the
// gateway's switch is subscribed to the gateway handler.
class SensorEventTest : public LocalEventBench
{
protected:
    void SetUp() override
    {
        LocalEventBench::SetUp();
        for (OcaONo emitter : {CLIP, POSITIVE_RAIL, NEGATIVE_RAIL, ANGLE_X, POWER_OK, DSP_OK, INPUT_SELECTOR,
                               INPUT_GAIN, OUTPUT_DELAY, INPUT_MUTE})
        {
            Subscribe(*m_endpoint, emitter, 1, HandlerOf(emitter));
        }
        Subscribe(*m_gateway, GW_NET_OUTPUT_SWITCH, 1, HANDLER_GWY_SWITCH);
    }

    // The default branch serves INPUT_MUTE. Any emitter missing from this switch would also be
    // given the mute handler.
    static OcaONo HandlerOf(OcaONo emitter)
    {
        switch (emitter)
        {
        case CLIP:
            return HANDLER_CLIP;
        case POSITIVE_RAIL:
            return HANDLER_POSITIVE_RAIL;
        case NEGATIVE_RAIL:
            return HANDLER_NEGATIVE_RAIL;
        case ANGLE_X:
            return HANDLER_ANGLE_X;
        case POWER_OK:
            return HANDLER_POWER_OK;
        case DSP_OK:
            return HANDLER_DSP_OK;
        case INPUT_SELECTOR:
            return HANDLER_INPUT_SELECTOR;
        case INPUT_GAIN:
            return HANDLER_GAIN;
        case OUTPUT_DELAY:
            return HANDLER_DELAY;
        default:
            return HANDLER_MUTE;
        }
    }

    // One property change of the endpoint and what the host receives.
    std::vector<std::string> Endpoint(OcaONo emitter, OcaUint16 level, OcaUint16 index, const SimBytes& value)
    {
        // Only the callbacks recorded during this one Deliver are returned.
        return CallTexts(Deliver([&]() { m_endpoint->InjectPropertyChange(emitter, level, index, value); }));
    }

    std::vector<std::string> Clip()
    {
        // A clip reading of true, at level 5 and index 1.
        return Endpoint(CLIP, 5, 1, SimCodec::U8(1));
    }

    std::string Ep() const { return m_endpoint->GetName(); }
};

// Each case is delivered on its own. DSP OK byte 0xFF arrives as -1, while input selector 65535
// stays unsigned. Power OK, gain, delay and mute are received but produce no callback. A missing
// value, or a float cut to two of its four bytes, produces nothing.
TEST_F(SensorEventTest, EachReadingReachesItsCallbackConverted)
{
    // The endpoint's readings reach the host only while it is assigned, as
    // OnlyAssignedEndpointsReachTheHost shows.
    addToAssignedDvcList(Ep().c_str());
    struct Case
    {
        const char* what;
        OcaONo emitter;
        OcaUint16 level;
        SimBytes value;
        std::vector<std::string> calls;
    };
    const std::string ep(Ep());
    const Case cases[] = {
        {"clip true", CLIP, 5, SimCodec::U8(1), {"setClipCB(" + ep + ", 1)"}},
        {"clip false", CLIP, 5, SimCodec::U8(0), {"setClipCB(" + ep + ", 0)"}},
        {"positive rail", POSITIVE_RAIL, 5, SimCodec::F32(48.25f), {"setPositiveVoltageCB(" + ep + ", 48.25)"}},
        {"negative rail", NEGATIVE_RAIL, 5, SimCodec::F32(-47.5f), {"setNegativeVoltageCB(" + ep + ", -47.5)"}},
        {"angle", ANGLE_X, 5, SimCodec::F32(-3.125f), {"setAngleXCB(" + ep + ", -3.125)"}},
        {"DSP OK 0xFF is -1", DSP_OK, 5, SimCodec::U8(0xFF), {"setDspOKCB(" + ep + ", -1)"}},
        {"DSP OK 1", DSP_OK, 5, SimCodec::U8(1), {"setDspOKCB(" + ep + ", 1)"}},
        {"input selector 65535", INPUT_SELECTOR, 4, SimCodec::U16(65535), {"setInChSelCB(" + ep + ", 65535)"}},
        {"input selector 2", INPUT_SELECTOR, 4, SimCodec::U16(2), {"setInChSelCB(" + ep + ", 2)"}},
        // Received, but handed on by no callback.
        {"power OK", POWER_OK, 5, SimCodec::U8(1), {}},
        {"gain", INPUT_GAIN, 4, SimCodec::F32(-6.0f), {}},
        {"delay", OUTPUT_DELAY, 4, SimCodec::F32(0.5f), {}},
        {"mute", INPUT_MUTE, 4, SimCodec::U8(1), {}},
        // A reading whose value bytes are missing decodes to nothing.
        {"clip without value", CLIP, 5, SimBytes(), {}},
        {"angle cut short", ANGLE_X, 5, SimBytes{0x40, 0x00}, {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.calls, Endpoint(c.emitter, c.level, 1, c.value)) << c.what;
    }
    // The log is checked once for the whole run, so at least one malformed case must have logged
    // this text.
    EXPECT_TRUE(Log().Contains("Invalid event data"));
}

// Assignment gates the endpoint's clip both ways: it is silent before assignment and silent again
// after removal. The gateway's routing change reaches setGwyIOPatchCB with only the gateway's
// name, and the value 3 does not appear in the call.
TEST_F(SensorEventTest, OnlyAssignedEndpointsReachTheHost)
{
    EXPECT_EQ(std::vector<std::string>(), Clip());
    addToAssignedDvcList(Ep().c_str());
    EXPECT_EQ(std::vector<std::string>{"setClipCB(" + Ep() + ", 1)"}, Clip());
    removeFromAssignedDvcList(Ep().c_str());
    EXPECT_EQ(std::vector<std::string>(), Clip());
    // A gateway's routing reaches the host without being assigned.
    EXPECT_EQ(std::vector<std::string>{"setGwyIOPatchCB(" + m_gateway->GetName() + ")"},
              CallTexts(Deliver([&]() { m_gateway->InjectPropertyChange(GW_NET_OUTPUT_SWITCH, 4, 1, SimCodec::U16(3)); })));
}

TEST_F(SensorEventTest, AnEmptySlotDeliversNothing)
{
    addToAssignedDvcList(Ep().c_str());
    // Emptying the clip slot makes an otherwise deliverable reading produce no call.
    setClipCB(nullptr);
    EXPECT_EQ(std::vector<std::string>(), Clip());
}

// Each context subscription names its own session, whatever session the change arrives on. The
// angle handler subscribed in SetUp receives a single value byte, which is too short for its
// float, so it adds nothing.
TEST_F(SensorEventTest, TheDeviceIsTheContextsSessionNotTheArrivalSession)
{
    // Another registered endpoint under session 133, and one under 384.
    RegisterDeviceSession("EP133", 133, "127.0.0.2");
    RegisterDeviceSession("EP384", 384, "127.0.0.3");
    addToAssignedDvcList("EP133");
    addToAssignedDvcList("EP384");
    addToAssignedDvcList(Ep().c_str());
    // 0x00 0x85 is session 133, which is EP133, and 0x01 0x80 is session 384, which is EP384.
    SubscribeWithContext(*m_endpoint, ANGLE_X, 1, HANDLER_CLIP, SimBytes{0x00, 0x85});
    SubscribeWithContext(*m_endpoint, ANGLE_X, 1, HANDLER_CLIP, SimBytes{0x01, 0x80});
    // Too short to name a session; and a session nobody has.
    SubscribeWithContext(*m_endpoint, ANGLE_X, 1, HANDLER_CLIP, SimBytes{0x85});
    // One byte names no session. 0x7F 0x00 is session 32512, which has no registered device.
    SubscribeWithContext(*m_endpoint, ANGLE_X, 1, HANDLER_CLIP, SimBytes{0x7F, 0x00});
    // The angle sensor's reading decoded as a clip reading: 0x01 is true.
    const std::vector<std::string> calls(CallTexts(Deliver([&]() {
        m_endpoint->InjectPropertyChange(ANGLE_X, 5, 1, SimCodec::U8(1));
    })));
    // The expected order is the order in which the two resolvable contexts were subscribed.
    EXPECT_EQ((std::vector<std::string>{"setClipCB(EP133, 1)", "setClipCB(EP384, 1)"}), calls);
}

TEST_F(SensorEventTest, DisabledMeteringStopsTheRailVoltagesOnly)
{
    addToAssignedDvcList(Ep().c_str());
    // Only the two rail readings are dropped while metering is off. Clip, angle and DSP OK still
    // arrive, in the order they were injected.
    disableMetering();
    const std::vector<std::string> calls(CallTexts(Deliver([&]() {
        m_endpoint->InjectPropertyChange(POSITIVE_RAIL, 5, 1, SimCodec::F32(48.0f));
        m_endpoint->InjectPropertyChange(NEGATIVE_RAIL, 5, 1, SimCodec::F32(-48.0f));
        m_endpoint->InjectPropertyChange(CLIP, 5, 1, SimCodec::U8(1));
        m_endpoint->InjectPropertyChange(ANGLE_X, 5, 1, SimCodec::F32(2.0f));
        m_endpoint->InjectPropertyChange(DSP_OK, 5, 1, SimCodec::U8(0xFF));
    })));
    const std::string ep(Ep());
    EXPECT_EQ((std::vector<std::string>{"setClipCB(" + ep + ", 1)", "setAngleXCB(" + ep + ", 2)",
                                        "setDspOKCB(" + ep + ", -1)"}),
              calls);
    // Once metering is enabled again, a rail reading comes through, and 48.0f prints as "48".
    enableMetering();
    EXPECT_EQ(std::vector<std::string>{"setPositiveVoltageCB(" + ep + ", 48)"},
              Endpoint(POSITIVE_RAIL, 5, 1, SimCodec::F32(48.0f)));
}

// The device managers of controllers and the data exported to this one.
class ControllerEventTest : public LocalEventBench
{
protected:
    void SetUp() override
    {
        LocalEventBench::SetUp();
        // Object 1 of both the controller and the endpoint feeds the same device-manager handler,
        // so the tests can show that only a controller's changes count.
        Subscribe(*m_controller, 1, 1, HANDLER_DEVICE_MANAGER);
        // An endpoint's device manager is no controller's.
        Subscribe(*m_endpoint, 1, 1, HANDLER_DEVICE_MANAGER);
        Subscribe(*m_controller, 0x30000B00, 1, HANDLER_CTRLR_NETWORK);
    }

    // Writes the role text to level 3, index 6 of object 1.
    std::vector<std::string> Role(SimulatedDevice& device, const std::string& role)
    {
        return CallTexts(Deliver([&]() { device.InjectPropertyChange(1, 3, 6, SimCodec::String(role)); }));
    }

    std::vector<std::string> Export(const std::vector<std::string>& names)
    {
        // ExportedTexts accumulates across calls. Counting it first lets the slice below return
        // only the texts exported by this change.
        const std::size_t before(ExportedTexts().size());
        static_cast<void>(
            Deliver([&]() { m_controller->InjectPropertyChange(0x30000B00, 3, 1, SimCodec::TextList(names)); }));
        const std::vector<std::string> all(ExportedTexts());
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
};

// "SLAVE" becomes code 2 and "MASTER" becomes code 1. A different case gives nothing, and so does
// the same role coming from the endpoint's device manager.
TEST_F(ControllerEventTest, ARoleChangeOfARegisteredControllerReachesTheHostAsItsCode)
{
    const std::string name(m_controller->GetName());
    EXPECT_EQ(std::vector<std::string>{"setRoleChangeCB(" + name + ", 2)"}, Role(*m_controller, "SLAVE"));
    EXPECT_EQ(std::vector<std::string>{"setRoleChangeCB(" + name + ", 1)"}, Role(*m_controller, "MASTER"));
    EXPECT_EQ(std::vector<std::string>(), Role(*m_controller, "slave"));
    EXPECT_EQ(std::vector<std::string>(), Role(*m_controller, "Master"));
    EXPECT_EQ(std::vector<std::string>(), Role(*m_endpoint, "SLAVE"));
}

TEST_F(ControllerEventTest, AMessageChangeIsPrinted)
{
    // Only the fixed fragments of the printed line are checked; the context and change-type values
    // are not.
    testing::internal::CaptureStdout();
    static_cast<void>(Deliver([&]() { m_controller->InjectPropertyChange(1, 3, 12, SimCodec::String("hello")); }));
    const std::string printed(testing::internal::GetCapturedStdout());
    EXPECT_NE(std::string::npos, printed.find("*** DeviceManager (session "));
    EXPECT_NE(std::string::npos, printed.find("Message changed received: context = "));
    EXPECT_NE(std::string::npos, printed.find(", new message = hello, change type = "));
}

// Names are joined with each one followed by ';', and an empty list gives no call. A 120-byte name
// is cut to 98 bytes before its ';'.
TEST_F(ControllerEventTest, AnExportedEndpointListReachesTheHostAsOneText)
{
    EXPECT_EQ(std::vector<std::string>{"EP1;EP2;"}, Export({"EP1", "EP2"}));
    EXPECT_EQ(std::vector<std::string>(), Export({}));
    // Entries are cut at 98 bytes; the text ends with a whole entry.
    const std::string longName(120, 'n');
    EXPECT_EQ(std::vector<std::string>{std::string(98, 'n') + ";A;"}, Export({longName, "A"}));
    std::vector<std::string> many(25, std::string(98, 'x'));
    const std::vector<std::string> texts(Export(many));
    ASSERT_EQ(1u, texts.size());
    // Each whole entry takes 98 bytes plus ';', which is 99. Only 20 of the 25 entries fit, giving
    // 20 * 99 = 1980.
    EXPECT_EQ(20u * 99u, texts[0].size());
    // With the slot empty, nothing is exported at all.
    setDataExportedCB(nullptr);
    EXPECT_EQ(std::vector<std::string>(), Export({"EP1"}));
}
} // namespace
