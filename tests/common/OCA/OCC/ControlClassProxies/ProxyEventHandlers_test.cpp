/*
 * Feeds encoded event notifications to test handlers of several proxy classes and checks, case by
 * case, which callback each one fires and what warning it logs when it refuses the data. Every
 * handler derives from a proxy's EventHandler through Noting, and its NOTE_CALLBACK overrides
 * write one line per call into the fixture's shared CallbackNotes. Each case builds the
 * notification bytes with Property, Observations or Raw. Check clears the notes and the log sink,
 * runs the bytes through the CommandRunner for session 5, and compares the callback lines and
 * warning-level messages with the case. Every case expects the runner itself to return
 * OCASTATUS_OK, even when the data is refused.
 */
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaNumericObserverListProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaDeviceManagerProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaDelayProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaGainProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaMuteProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaSwitchProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBooleanSensorProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaFloat32SensorProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaInt8SensorProxy.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObservationListEventData.h"
#include "support/ControlObjectHarness.h"
#include "support/ScopedHostInterface.h"

#include "ProxyEventNotes.h"

namespace
{

// Expands to the five worker-level property callbacks, each a NOTE_CALLBACK override. A class that
// uses it needs an accessible m_notes, and its base must declare all five virtuals with these
// value types, or the override specifiers fail to compile.
#define NOTE_WORKER_CALLBACKS                                                                                          \
    NOTE_CALLBACK(OnEnabledChanged, OcaBoolean)                                                                        \
    NOTE_CALLBACK(OnPortsChanged, const OcaWorkerProxyPortList&)                                                       \
    NOTE_CALLBACK(OnLabelChanged, const OcaString&)                                                                    \
    NOTE_CALLBACK(OnOwnerChanged, OcaONo)                                                                              \
    NOTE_CALLBACK(OnLatencyChanged, OcaTimeInterval)

// Each handler class of the tree, with every callback noted.
template <class Base>
class Noting : public Base
{
public:
    // Every handler passes the same three arguments to its proxy base; only the notes reference
    // differs per instance. The reference is stored, so the CallbackNotes must outlive the
    // handler, which holds here because the notes are a fixture member and the handlers are locals
    // of the test bodies.
    explicit Noting(CallbackNotes& notes) : Base(9970, false, OcaString("Noting handler")), m_notes(notes) {}

protected:
    // One object is shared by all handlers of a test, so lines from different handlers land in one
    // list in call order.
    CallbackNotes& m_notes;
};

// Takes the worker-level callbacks plus the gain value, which the cases below send as property
// 4.1.
class GainHandler : public Noting<OcaGainProxy::EventHandler>
{
public:
    using Noting::Noting;
    NOTE_WORKER_CALLBACKS
    NOTE_CALLBACK(OnGainChanged, OcaDB)
};

// The delay time arrives as property 4.1, the same index the gain uses, because property IDs are
// per class.
class DelayHandler : public Noting<OcaDelayProxy::EventHandler>
{
public:
    using Noting::Noting;
    NOTE_WORKER_CALLBACKS
    NOTE_CALLBACK(OnDelayTimeChanged, OcaTimeInterval)
};

// Only OnStateChanged is overridden at level 4; the cases expect mute property 4.2 to be refused.
class MuteHandler : public Noting<OcaMuteProxy::EventHandler>
{
public:
    using Noting::Noting;
    NOTE_WORKER_CALLBACKS
    NOTE_CALLBACK(OnStateChanged, OcaMuteState)
};

// Position, position names and position enables are properties 4.1, 4.2 and 4.3 in the cases
// below.
class SwitchHandler : public Noting<OcaSwitchProxy::EventHandler>
{
public:
    using Noting::Noting;
    NOTE_WORKER_CALLBACKS
    NOTE_CALLBACK(OnPositionChanged, OcaUint16)
    NOTE_CALLBACK(OnPositionNamesChanged, const OcaSwitchProxyStringList&)
    NOTE_CALLBACK(OnPositionEnableChanged, const OcaSwitchProxyBooleanList&)
};

// The sensor handlers differ only in the type of their reading, so one template covers all three.
// Reading becomes the value argument of OnReadingChanged and must match what the base declares.
template <class Base, class Reading>
class SensorHandler : public Noting<Base>
{
public:
    // Forwards the notes to Noting. The using declaration that follows brings m_notes into scope:
    // a name from the dependent base Noting<Base> is not found unqualified inside the
    // NOTE_CALLBACK bodies without it.
    explicit SensorHandler(CallbackNotes& notes) : Noting<Base>(notes) {}
    using Noting<Base>::m_notes;
    NOTE_WORKER_CALLBACKS
    NOTE_CALLBACK(OnReadingStateChanged, OcaSensorReadingState)
    NOTE_CALLBACK(OnReadingChanged, Reading)
};

// Each typedef pairs a sensor proxy's EventHandler with the value type of its reading.
typedef SensorHandler<OcaFloat32SensorProxy::EventHandler, OcaFloat32> Float32SensorHandler;
typedef SensorHandler<OcaBooleanSensorProxy::EventHandler, OcaBoolean> BooleanSensorHandler;
typedef SensorHandler<OcaInt8SensorProxy::EventHandler, OcaInt8> Int8SensorHandler;

// Does not use NOTE_WORKER_CALLBACKS. From that set only label and owner are overridden, next to
// the observer's own properties and the observations event.
class ObserverHandler : public Noting<OcaNumericObserverListProxy::EventHandler>
{
public:
    using Noting::Noting;
    NOTE_CALLBACK(OnLabelChanged, const OcaString&)
    NOTE_CALLBACK(OnOwnerChanged, OcaONo)
    NOTE_CALLBACK(OnStateChanged, OcaObserverState)
    NOTE_CALLBACK(OnObservedPropertiesChanged, const OcaList<OcaProperty>&)
    NOTE_CALLBACK(OnThresholdChanged, OcaFloat64)
    NOTE_CALLBACK(OnOperatorChanged, OcaRelationalOperator)
    NOTE_CALLBACK(OnTwoWayChanged, OcaBoolean)
    NOTE_CALLBACK(OnHysteresisChanged, OcaFloat64)
    NOTE_CALLBACK(OnPeriodChanged, OcaTimeInterval)

    void OnObservations(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                        const OcaList<OcaFloat64>& readings) override
    {
        // Observations carry no change type, so Note is called without one. The line ends with the
        // readings text and has no trailing " 1", as the expected "OnObservations 5 00 07
        // 536872194 ..." lines show.
        m_notes.Note("OnObservations", sessionID, context, emitterONo, ValueToString(readings).GetString());
    }
};

// Overrides only device-manager properties and no worker-level ones; the cases expect a level 2
// notification to be refused with a warning.
class DeviceManagerHandler : public Noting<OcaDeviceManagerProxy::EventHandler>
{
public:
    using Noting::Noting;
    NOTE_CALLBACK(OnDeviceNameChanged, const OcaString&)
    NOTE_CALLBACK(OnModelDescriptionChanged, const OcaModelDescription&)
    NOTE_CALLBACK(OnDeviceRoleChanged, const OcaString&)
    NOTE_CALLBACK(OnUserInventoryCodeChanged, const OcaString&)
    NOTE_CALLBACK(OnEnabledChanged, OcaBoolean)
    NOTE_CALLBACK(OnStateChanged, OcaDeviceState)
    NOTE_CALLBACK(OnResetCauseChanged, OcaResetCause)
    NOTE_CALLBACK(OnMessageChanged, const OcaString&)
    NOTE_CALLBACK(OnManagersChanged, const OcaDeviceManagerProxyManagerDescriptorList&)
    NOTE_CALLBACK(OnDeviceRevisionIDChanged, const OcaString&)
};

// Each Case owns its notification parameters on the heap, which makes Case move-only. The case
// arrays are built from temporaries and read by const reference.
typedef std::unique_ptr<OcaMessageParameters> Parameters;

// Observations as a device sends them: context, event 3.1, readings.
Parameters Observations(OcaONo emitterONo, std::initializer_list<OcaFloat64> values, OcaUint16 eventIndex = 1,
                        const std::string& extraHex = "")
{
    // Copies the readings, in order, into the list type that the event data takes.
    OcaList<OcaFloat64> readings;
    for (OcaFloat64 value : values)
    {
        readings.Add(value);
    }
    // Uses the same two-byte context as Property, so every callback line from either builder
    // starts "5 00 07" after the name.
    const OcaBlob context(ContextBlob("00 07"));
    const OcaObservationListEventData payload(OcaEvent(emitterONo, OcaEventID(3, eventIndex)), readings);
    // Encodes the context and then the payload into a scratch object, ignoring the write status.
    // Its bytes are copied out so that extra bytes can be appended before the result is loaded.
    Ocp1Writer writer;
    OcaMessageParameters encoded(1024);
    (void)encoded.WriteParameters(std::tie(context, payload), writer);
    std::vector<std::uint8_t> bytes(encoded.GetParameters(), encoded.GetParameters() + encoded.GetParameterSize());
    const std::vector<std::uint8_t> extra(HexBytes(extraHex));
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    // A fresh object receives the bytes with count 2, matching the two encoded values. With
    // extraHex empty, its content equals the encoded parameters.
    Parameters parameters(new OcaMessageParameters(1024));
    (void)parameters->SetParameters(2, bytes.data(), static_cast<OcaUint32>(bytes.size()));
    return parameters;
}

// A notification given as its parameter bytes (count 2).
Parameters Raw(const std::string& hex)
{
    // Used for byte patterns the encoders do not produce, such as a payload cut short. The count
    // is fixed at 2, whatever the bytes hold.
    const std::vector<std::uint8_t> bytes(HexBytes(hex));
    Parameters parameters(new OcaMessageParameters(1024));
    (void)parameters->SetParameters(2, bytes.data(), static_cast<OcaUint32>(bytes.size()));
    return parameters;
}

// Built afresh for the payload and again for the expected text, so both describe the same two
// strings.
OcaSwitchProxyStringList Names()
{
    OcaSwitchProxyStringList names;
    names.Add(OcaString("Analog"));
    names.Add(OcaString("AES"));
    return names;
}

class ProxyEventHandlersTest : public ::testing::Test
{
protected:
    // One notification sent to one handler, with the single callback line or single warning it
    // must cause.
    struct Case
    {
        const char* what;
        // Points at a handler local to the test body; Case does not own it.
        OcaRoot* handler;
        Parameters parameters;
        // The one callback line, or the one warning when empty.
        std::string callback;
        std::string warning;
    };

    // Frees the OcaBlock root block and the OcaDeviceManager instance after each test, so neither
    // carries state into the next test.
    void TearDown() override
    {
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    // The cases run in a loop on one fixture, so the notes and the log sink are cleared first.
    // Otherwise lines from earlier cases would break the exact-list comparisons below.
    void Check(const Case& c)
    {
        SCOPED_TRACE(c.what);
        m_notes.m_lines.clear();
        m_host.Sink().Clear();
        // The session 5 passed here is the one every expected callback line and every Invalid()
        // warning carries.
        EXPECT_EQ(OCASTATUS_OK, m_runner.RunEncoded(*c.handler, 5, 3, 1, *c.parameters));
        // An empty expectation means no callback at all; otherwise exactly one line must have been
        // noted.
        EXPECT_EQ(c.callback.empty() ? std::vector<std::string>() : std::vector<std::string>{c.callback},
                  m_notes.m_lines);
        std::vector<std::string> warnings;
        for (const RecordingLogSink::Line& line : m_host.Sink().Lines())
        {
            // Keeps messages whose level compares at or below OCA_LOG_LVL_WARNING and reduces each
            // one with MessageOf, so that exactly one warning or none must remain.
            if (line.level <= OCA_LOG_LVL_WARNING)
            {
                warnings.push_back(RecordingLogSink::MessageOf(line.text));
            }
        }
        EXPECT_EQ(c.warning.empty() ? std::vector<std::string>() : std::vector<std::string>{c.warning}, warnings);
    }

    // Every property notification in these tests uses the context blob 00 07; extraHex adds bytes
    // after the payload.
    template <class Value>
    static Parameters Property(OcaONo emitterONo, OcaUint16 level, OcaUint16 index, const Value& value,
                               const std::string& extraHex = "")
    {
        return PropertyNotification(ContextBlob("00 07"), emitterONo, level, index, value, extraHex);
    }

    // Builds the expected warning for refused data. For example, Invalid(6, 0x12000100) gives
    // "Invalid event data (status = 6, remote ONo = 301990144, session = 5)". The session is fixed
    // to match the one Check passes.
    static std::string Invalid(int status, OcaONo emitterONo)
    {
        return "Invalid event data (status = " + std::to_string(status) + ", remote ONo = " +
               std::to_string(emitterONo) + ", session = 5)";
    }

    // Members are initialised in this order and destroyed in reverse, so the host interface
    // outlives the runner and the notes.
    ScopedHostInterface m_host;
    CommandRunner m_runner;
    CallbackNotes m_notes;
};

TEST_F(ProxyEventHandlersTest, ActuatorHandlersDecodeTheirLevelAndTheWorkerLevel)
{
    // All four handlers share m_notes, and Check clears it before each case.
    GainHandler gain(m_notes);
    DelayHandler delay(m_notes);
    MuteHandler mute(m_notes);
    SwitchHandler selector(m_notes);
    // 0x12000100 appears as 301990144 in the expected lines, and each successful line ends in
    // change type 1.
    const OcaONo E(0x12000100);
    // Worker properties 2.1 to 2.5 reach the shared callbacks. Indices the handler lacks (2.6,
    // 1.5, 3.1, gain 4.2, mute 4.2) are refused with status 6. So are a payload with one byte left
    // over, a 16-bit value in place of the gain, and a mute state of 3.
    Case cases[] = {
        {"gain 4.1", &gain, Property(E, 4, 1, 4.5f), "OnGainChanged 5 00 07 301990144 4.500000 1", ""},
        {"gain 4.1 with a byte left over", &gain, Property(E, 4, 1, 4.5f, "00"), "", Invalid(6, E)},
        {"gain 4.1 cut short", &gain, Property(E, 4, 1, static_cast<OcaUint16>(1)), "", Invalid(6, E)},
        {"gain 4.2", &gain, Property(E, 4, 2, 4.5f), "", Invalid(6, E)},
        {"gain 3.1", &gain, Property(E, 3, 1, 4.5f), "", Invalid(6, E)},
        {"gain 2.1", &gain, Property(E, 2, 1, true), "OnEnabledChanged 5 00 07 301990144 true 1", ""},
        {"gain 2.2", &gain, Property(E, 2, 2, OcaWorkerProxyPortList()), "OnPortsChanged 5 00 07 301990144 count: 0 1", ""},
        {"gain 2.3", &gain, Property(E, 2, 3, OcaString("Out 1")), "OnLabelChanged 5 00 07 301990144 Out 1 1", ""},
        {"gain 2.4", &gain, Property(E, 2, 4, static_cast<OcaONo>(100)), "OnOwnerChanged 5 00 07 301990144 100 1", ""},
        {"gain 2.5", &gain, Property(E, 2, 5, 0.5f), "OnLatencyChanged 5 00 07 301990144 0.500000 1", ""},
        {"gain 2.6", &gain, Property(E, 2, 6, 0.5f), "", Invalid(6, E)},
        {"gain 1.5", &gain, Property(E, 1, 5, OcaString("Gain")), "", Invalid(6, E)},
        {"delay 4.1", &delay, Property(E, 4, 1, 0.25f), "OnDelayTimeChanged 5 00 07 301990144 0.250000 1", ""},
        {"mute 4.1", &mute, Property(E, 4, 1, OCAMUTESTATE_MUTED), "OnStateChanged 5 00 07 301990144 Muted 1", ""},
        {"mute 4.1 out of range", &mute, Property(E, 4, 1, static_cast<OcaUint8>(3)), "", Invalid(6, E)},
        {"mute 4.2, the temporary state", &mute, Property(E, 4, 2, OCAMUTESTATE_MUTED), "", Invalid(6, E)},
        {"switch 4.1", &selector, Property(E, 4, 1, static_cast<OcaUint16>(2)),
         "OnPositionChanged 5 00 07 301990144 2 1", ""},
        {"switch 4.2", &selector, Property(E, 4, 2, Names()),
         "OnPositionNamesChanged 5 00 07 301990144 " + ValueToString(Names()).GetString() + " 1", ""},
        {"switch 4.3", &selector, Property(E, 4, 3, OcaSwitchProxyBooleanList()),
         "OnPositionEnableChanged 5 00 07 301990144 count: 0 1", ""},
    };
    // Each case runs in turn, and the SCOPED_TRACE in Check names the failing one.
    for (const Case& c : cases)
    {
        Check(c);
    }
}

TEST_F(ProxyEventHandlersTest, SensorHandlersDecodeReadingStateAndReading)
{
    Float32SensorHandler float32(m_notes);
    BooleanSensorHandler clip(m_notes);
    Int8SensorHandler flag(m_notes);
    // 0x20002000 appears as 536879104 in the expected lines.
    const OcaONo E(0x20002000);
    // The reading state is property 3.1 and the reading is 5.1; property 4.1 is refused. The
    // boolean sensor refuses a float reading with status 6 and notes no callback.
    Case cases[] = {
        {"float32 3.1", &float32, Property(E, 3, 1, OCASENSORREADINGSTATE_VALID),
         "OnReadingStateChanged 5 00 07 536879104 " + ValueToString(OCASENSORREADINGSTATE_VALID).GetString() + " 1",
         ""},
        {"float32 5.1", &float32, Property(E, 5, 1, 48.5f), "OnReadingChanged 5 00 07 536879104 48.500000 1", ""},
        {"float32 4.1", &float32, Property(E, 4, 1, 48.5f), "", Invalid(6, E)},
        {"float32 2.3", &float32, Property(E, 2, 3, OcaString("Rail")), "OnLabelChanged 5 00 07 536879104 Rail 1", ""},
        {"boolean 5.1", &clip, Property(E, 5, 1, true), "OnReadingChanged 5 00 07 536879104 true 1", ""},
        {"boolean 5.1 as a float", &clip, Property(E, 5, 1, 1.0f), "", Invalid(6, E)},
        {"int8 5.1", &flag, Property(E, 5, 1, static_cast<OcaInt8>(-3)),
         "OnReadingChanged 5 00 07 536879104 " + ValueToString(static_cast<OcaInt8>(-3)).GetString() + " 1", ""},
    };
    for (const Case& c : cases)
    {
        Check(c);
    }
}

TEST_F(ProxyEventHandlersTest, ObserverHandlerTakesObservationsAndItsProperties)
{
    ObserverHandler observer(m_notes);
    GainHandler gain(m_notes);
    // 0x20000502 appears as 536872194 in the expected lines.
    const OcaONo E(0x20000502);
    // The readings text is built from the same values the event carries, so the expected line
    // follows ValueToString's format for a list of two.
    const std::string readings(ValueToString([] {
                                   OcaList<OcaFloat64> list;
                                   list.Add(1.5);
                                   list.Add(-2.0);
                                   return list;
                               }())
                                   .GetString());
    // Bytes left after the observation list are accepted, unlike a byte left after a property
    // payload in the gain cases. Observations cut short, or sent with event index 2, log a warning
    // that has no ONo or session. Observations sent to a gain handler fail with status 2 rather
    // than 6. Observer state 2 and property 3.8 are refused.
    Case cases[] = {
        {"observations", &observer, Observations(E, {1.5, -2.0}), "OnObservations 5 00 07 536872194 " + readings, ""},
        {"observations with bytes after the list", &observer, Observations(E, {1.5, -2.0}, 1, "01 02 03"),
         "OnObservations 5 00 07 536872194 " + readings, ""},
        {"observations cut short", &observer, Raw("00 02 00 07  20 00 05 02 00 03 00 01  00 02 3F F8 00 00 00 00 00 00"),
         "", "Invalid event data (status = 6)"},
        {"event 3.2", &observer, Observations(E, {1.5}, 2), "", "Invalid event data (status = 6)"},
        {"property 3.7", &observer, Property(E, 3, 7, 0.5f), "OnPeriodChanged 5 00 07 536872194 0.500000 1", ""},
        {"property 3.1", &observer, Property(E, 3, 1, OCAOBSERVERSTATE_TRIGGERED),
         "OnStateChanged 5 00 07 536872194 Triggered 1", ""},
        {"property 3.1 out of range", &observer, Property(E, 3, 1, static_cast<OcaUint8>(2)), "", Invalid(6, E)},
        {"property 3.3", &observer, Property(E, 3, 3, 0.25), "OnThresholdChanged 5 00 07 536872194 0.250000 1", ""},
        {"property 2.1", &observer, Property(E, 2, 1, OcaString("Meters")),
         "OnLabelChanged 5 00 07 536872194 Meters 1", ""},
        {"property 3.8", &observer, Property(E, 3, 8, 0.5f), "", Invalid(6, E)},
        {"observations at a gain handler", &gain, Observations(E, {1.5}), "", Invalid(2, E)},
        {"event 1.2", &gain, Raw("00 02 00 07  20 00 05 02 00 01 00 02  00 04 00 01 3F 80 00 00 01"), "",
         Invalid(6, E)},
    };
    for (const Case& c : cases)
    {
        Check(c);
    }
}

TEST_F(ProxyEventHandlersTest, DeviceManagerHandlerTakesOnlyObjectOne)
{
    DeviceManagerHandler manager(m_notes);
    // The device manager is object 1; the cases compare other emitters against it.
    const OcaONo DM(1);
    // Emitter 1 is the only one accepted. The same property from object 2, or from object 4096
    // with a float in place of a string, is refused with status 6 and that ONo. Property 3.5 and
    // level 2 are refused even from object 1, and reset cause 4 is out of range.
    Case cases[] = {
        {"3.4", &manager, Property(DM, 3, 4, OcaString("EP 1")), "OnDeviceNameChanged 5 00 07 1 EP 1 1", ""},
        {"3.4 from object 2", &manager, Property(2, 3, 4, OcaString("EP 1")), "", Invalid(6, 2)},
        {"3.4 from another object, undecodable", &manager, Property(4096, 3, 4, 1.0f), "", Invalid(6, 4096)},
        {"3.5, not decoded", &manager, Property(DM, 3, 5, static_cast<OcaUint16>(1)), "", Invalid(6, DM)},
        {"3.6", &manager, Property(DM, 3, 6, OcaString("MASTER")), "OnDeviceRoleChanged 5 00 07 1 MASTER 1", ""},
        {"3.9", &manager, Property(DM, 3, 9, OCADEVICESTATE_OPERATIONAL),
         "OnStateChanged 5 00 07 1 " + ValueToString(OCADEVICESTATE_OPERATIONAL).GetString() + " 1", ""},
        {"3.11", &manager, Property(DM, 3, 11, OCARESETCAUSE_EXTERNAL_REQUEST),
         "OnResetCauseChanged 5 00 07 1 " + ValueToString(OCARESETCAUSE_EXTERNAL_REQUEST).GetString() + " 1", ""},
        {"3.11 out of range", &manager, Property(DM, 3, 11, static_cast<OcaUint8>(4)), "", Invalid(6, DM)},
        {"3.12", &manager, Property(DM, 3, 12, OcaString("Hello")), "OnMessageChanged 5 00 07 1 Hello 1", ""},
        {"3.13", &manager, Property(DM, 3, 13, OcaDeviceManagerProxyManagerDescriptorList()),
         "OnManagersChanged 5 00 07 1 count: 0 1", ""},
        {"3.14", &manager, Property(DM, 3, 14, OcaString("B")), "OnDeviceRevisionIDChanged 5 00 07 1 B 1", ""},
        {"2.1", &manager, Property(DM, 2, 1, OcaString("L")), "", Invalid(6, DM)},
    };
    for (const Case& c : cases)
    {
        Check(c);
    }
}

TEST_F(ProxyEventHandlersTest, ObservationsEventIDIsOneObjectOfLevelThreeIndexOne)
{
    // The call returns a reference, so comparing addresses checks that every call yields the same
    // object and not a fresh one.
    const OcaEventID& first(OcaNumericObserverListProxy::EventHandler::GetObservationsEventID());
    EXPECT_EQ(&first, &OcaNumericObserverListProxy::EventHandler::GetObservationsEventID());
    EXPECT_EQ(OcaEventID(3, 1), first);
}

} // namespace
