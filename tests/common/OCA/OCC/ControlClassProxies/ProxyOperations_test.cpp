/*
 * Drives each proxy operation once against a fake control network and checks the command it puts
 * on the wire. Each Row holds a call, the object, method level and index, parameter count and
 * bytes it must send, and the answer the fake network returns. The loop queues that answer, makes
 * the call with the bench session, and compares the last sent message with the row. At the end no
 * warning may have been logged, and the network's parameter pool must hold no dynamic objects.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaNumericObserverListProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaDeviceManagerProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaSubscriptionManagerProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaBooleanActuatorProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaDelayProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaDynamicsProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaFilterArbitraryCurveProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaFilterClassicalProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaFilterFIRProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaFilterParametricProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaGainProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaInt8ActuatorProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaMuteProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaSwitchProxy.h"
#include "support/HexBytes.h"
#include "support/ProxyTestBench.h"

namespace
{

// The target of every object-level operation; the device-manager and subscription-manager rows use
// objects 1 and 4 instead.
const OcaONo T(0x12000100);

// One operation: how to call it, what it must send (object, method,
// parameter count and bytes) and what the device answers (result count and
// bytes), which the operation must accept with status 0.
struct Row
{
    const char* name;
    // Called with the bench session. The lambdas capture the fixture's Results by reference, so
    // the getters have somewhere to write.
    std::function<OcaStatus(OcaSessionID)> call;
    OcaONo target;
    OcaUint16 level;
    OcaUint16 index;
    // The parameter count of the sent command, checked separately from the bytes in parameters.
    OcaUint8 count;
    const char* parameters;
    // The result count and bytes queued as the device's answer before call runs.
    OcaUint8 answerCount;
    const char* answer;
};

// A 16-byte fixed blob; SetResetKey sends it with no length prefix, as its row shows.
OcaBlobFixedLen<16> ResetKey()
{
    const std::vector<std::uint8_t> bytes(HexBytes("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"));
    return OcaBlobFixedLen<16>(bytes.data());
}

// The blob length comes from the parsed bytes and is narrowed to OcaUint16.
OcaBlob Blob(const std::string& hex)
{
    const std::vector<std::uint8_t> bytes(HexBytes(hex));
    return OcaBlob(static_cast<OcaUint16>(bytes.size()), bytes.data());
}

// When sent, the address's bytes follow the blob's own 16-bit length, as 00 03 AA BB CC does in
// the SetResetKey row.
OcaNetworkAddress Address(const std::string& hex)
{
    return OcaNetworkAddress(Blob(hex));
}

OcaList<OcaFloat32> Floats(std::initializer_list<OcaFloat32> values)
{
    OcaList<OcaFloat32> list;
    for (OcaFloat32 value : values)
    {
        list.Add(value);
    }
    return list;
}

// Getters keep their results here; only the wire matters in this table.
struct Results
{
    // Each getter writes into its own field. The values are never checked; only the wire is.
    OcaClassIdentification identification;
    OcaBoolean boolean = false;
    OcaString text;
    OcaUint16 uint16 = 0;
    OcaObserverState observerState = OCAOBSERVERSTATE_NOT_TRIGGERED;
    OcaFloat32 value = 0, minimum = 0, maximum = 0;
    OcaModelGUID guid;
    OcaModelDescription description;
    OcaDeviceState deviceState = OCADEVICESTATE_OPERATIONAL;
    OcaResetCause resetCause = OCARESETCAUSE_POWER_ON;
    OcaList<OcaManagerDescriptor> managers;
    OcaUint16 position = 0, minPosition = 0, maxPosition = 0;
    OcaMuteState muteState = OCAMUTESTATE_UNMUTED;
    OcaDBr threshold;
    OcaParametricEQShape shape = OCAPARAMETRICEQSHAPE_NONE;
    OcaList<OcaFloat32> coefficients;
    OcaTransferFunction transferFunction;
};

class ProxyOperationsTest : public ::testing::Test
{
protected:
    ProxyTestBench m_bench;
    // The fixture member outlives the row lambdas that capture it by reference.
    Results r;
};

TEST_F(ProxyOperationsTest, EveryOperationSendsItsMethodAndParametersToItsObject)
{
    // 1.0f in big-endian IEEE 754, used both as an answer and as the bytes of every setter given
    // 1.0f.
    const char* const F1 = "3F 80 00 00";
    const char* const MANAGERS = "00 01 00 00 00 01 00 02 44 4D 00 03 00 01 00 03 00 01 00 02";
    // Three one-item float lists, each a 16-bit count followed by one float. It is both the answer
    // to GetTransferFunction and what SetTransferFunction must send for curve.
    const char* const CURVE = "00 01 3F 80 00 00 00 01 40 00 00 00 00 01 40 40 00 00";
    const OcaTransferFunction curve(Floats({1.0f}), Floats({2.0f}), Floats({3.0f}));
    // Getters send count 0 and no bytes. Floats are big-endian: 0.5f is 3F 00 00 00, -1.5f is BF
    // C0 00 00, 3.5f is 40 60 00 00. A string takes a 16-bit length first, so "EP" is 00 02 45 50.
    // Method indices are per class, which is why gain, delay, mute and switch all use 4.1 and 4.2.
    // GetRole through OcaGainProxy sends the same method 1.5 as through OcaRootProxy.
    const Row rows[] = {
        // Every object's operations, reached under any proxy name.
        {"GetClassIdentification", [&](OcaSessionID s) { return OcaRootProxy::GetClassIdentification(s, T, r.identification); },
         T, 1, 1, 0, "", 1, "00 01 00 01 00 02"},
        {"GetLockable", [&](OcaSessionID s) { return OcaRootProxy::GetLockable(s, T, r.boolean); }, T, 1, 2, 0, "", 1, "01"},
        {"Lock", [&](OcaSessionID s) { return OcaRootProxy::Lock(s, T); }, T, 1, 3, 0, "", 0, ""},
        {"Unlock", [&](OcaSessionID s) { return OcaRootProxy::Unlock(s, T); }, T, 1, 4, 0, "", 0, ""},
        {"GetRole", [&](OcaSessionID s) { return OcaRootProxy::GetRole(s, T, r.text); }, T, 1, 5, 0, "", 1, "00 01 41"},
        {"GetRole of a gain", [&](OcaSessionID s) { return OcaGainProxy::GetRole(s, T, r.text); }, T, 1, 5, 0, "", 1,
         "00 01 41"},
        // Observer lists.
        {"GetState", [&](OcaSessionID s) { return OcaNumericObserverListProxy::GetState(s, T, r.observerState); }, T, 3,
         2, 0, "", 1, "01"},
        {"GetPeriod", [&](OcaSessionID s) { return OcaNumericObserverListProxy::GetPeriod(s, T, r.value); }, T, 3, 13, 0,
         "", 1, F1},
        {"SetPeriod", [&](OcaSessionID s) { return OcaNumericObserverListProxy::SetPeriod(s, T, 0.5f); }, T, 3, 14, 1,
         "3F 00 00 00", 0, ""},
        {"SetPeriod negative", [&](OcaSessionID s) { return OcaNumericObserverListProxy::SetPeriod(s, T, -1.5f); }, T, 3,
         14, 1, "BF C0 00 00", 0, ""},
        {"SetPeriod zero", [&](OcaSessionID s) { return OcaNumericObserverListProxy::SetPeriod(s, T, 0.0f); }, T, 3, 14,
         1, "00 00 00 00", 0, ""},
        // The device manager, always object 1.
        {"GetOcaVersion", [&](OcaSessionID s) { return OcaDeviceManagerProxy::GetOcaVersion(s, r.uint16); }, 1, 3, 1, 0,
         "", 1, "00 02"},
        {"GetModelGUID", [&](OcaSessionID s) { return OcaDeviceManagerProxy::GetModelGUID(s, r.guid); }, 1, 3, 2, 0, "",
         1, "00 00 00 01 00 00 00 02"},
        {"GetSerialNumber", [&](OcaSessionID s) { return OcaDeviceManagerProxy::GetSerialNumber(s, r.text); }, 1, 3, 3,
         0, "", 1, "00 01 53"},
        {"GetDeviceName", [&](OcaSessionID s) { return OcaDeviceManagerProxy::GetDeviceName(s, r.text); }, 1, 3, 4, 0,
         "", 1, "00 01 4E"},
        {"SetDeviceName", [&](OcaSessionID s) { return OcaDeviceManagerProxy::SetDeviceName(s, OcaString("EP")); }, 1, 3,
         5, 1, "00 02 45 50", 0, ""},
        {"GetModelDescription",
         [&](OcaSessionID s) { return OcaDeviceManagerProxy::GetModelDescription(s, r.description); }, 1, 3, 6, 0, "", 1,
         "00 01 41 00 01 42 00 01 43"},
        {"GetDeviceRole", [&](OcaSessionID s) { return OcaDeviceManagerProxy::GetDeviceRole(s, r.text); }, 1, 3, 7, 0,
         "", 1, "00 01 52"},
        {"SetDeviceRole", [&](OcaSessionID s) { return OcaDeviceManagerProxy::SetDeviceRole(s, OcaString("MASTER")); },
         1, 3, 8, 1, "00 06 4D 41 53 54 45 52", 0, ""},
        {"GetUserInventoryCode",
         [&](OcaSessionID s) { return OcaDeviceManagerProxy::GetUserInventoryCode(s, r.text); }, 1, 3, 9, 0, "", 1,
         "00 01 55"},
        {"SetUserInventoryCode",
         [&](OcaSessionID s) { return OcaDeviceManagerProxy::SetUserInventoryCode(s, OcaString("X")); }, 1, 3, 10, 1,
         "00 01 58", 0, ""},
        {"GetEnabled", [&](OcaSessionID s) { return OcaDeviceManagerProxy::GetEnabled(s, r.boolean); }, 1, 3, 11, 0, "",
         1, "01"},
        {"SetEnabled", [&](OcaSessionID s) { return OcaDeviceManagerProxy::SetEnabled(s, false); }, 1, 3, 12, 1, "00", 0,
         ""},
        {"GetState of the device", [&](OcaSessionID s) { return OcaDeviceManagerProxy::GetState(s, r.deviceState); }, 1,
         3, 13, 0, "", 1, "00 09"},
        {"SetResetKey",
         [&](OcaSessionID s) { return OcaDeviceManagerProxy::SetResetKey(s, ResetKey(), Address("AA BB CC")); }, 1, 3,
         14, 2, "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 00 03 AA BB CC", 0, ""},
        {"GetResetCause", [&](OcaSessionID s) { return OcaDeviceManagerProxy::GetResetCause(s, r.resetCause); }, 1, 3,
         15, 0, "", 1, "03"},
        {"ClearResetCause", [&](OcaSessionID s) { return OcaDeviceManagerProxy::ClearResetCause(s); }, 1, 3, 16, 0, "",
         0, ""},
        {"GetMessage", [&](OcaSessionID s) { return OcaDeviceManagerProxy::GetMessage(s, r.text); }, 1, 3, 17, 0, "", 1,
         "00 01 4D"},
        {"SetMessage", [&](OcaSessionID s) { return OcaDeviceManagerProxy::SetMessage(s, OcaString("Hi")); }, 1, 3, 18, 1,
         "00 02 48 69", 0, ""},
        {"GetManagers", [&](OcaSessionID s) { return OcaDeviceManagerProxy::GetManagers(s, r.managers); }, 1, 3, 19, 0,
         "", 1, MANAGERS},
        // The subscription manager, always object 4.
        {"AddSubscription",
         [&](OcaSessionID s) {
             // Five parameters: the event (ONo 0x21000400, event 1.1), then the method (ONo 9979
             // written as 00 00 26 FB, method 3.1). These are followed by the context blob with
             // its length 00 02, delivery mode FAST as the single byte 02, and the address blob
             // with length 00 0D before its 13 bytes.
             return OcaSubscriptionManagerProxy::AddSubscription(
                 s, OcaEvent(0x21000400, OcaEventID(1, 1)), OcaMethod(9979, OcaMethodID(3, 1)), Blob("00 02"),
                 OCANOTIFICATIONDELIVERYMODE_FAST, Address("00 09 31 32 37 2E 30 2E 30 2E 31 12 34"));
         },
         4, 3, 1, 5,
         "21 00 04 00 00 01 00 01  00 00 26 FB 00 03 00 01  00 02 00 02  02  00 0D 00 09 31 32 37 2E 30 2E 30 2E 31 12 34",
         0, ""},
        // Gain, delay, mute, switch.
        {"GetGain", [&](OcaSessionID s) { return OcaGainProxy::GetGain(s, T, r.value, r.minimum, r.maximum); }, T, 4, 1,
         0, "", 1, F1},
        {"SetGain", [&](OcaSessionID s) { return OcaGainProxy::SetGain(s, T, 3.5f); }, T, 4, 2, 1, "40 60 00 00", 0, ""},
        {"GetDelayTime",
         [&](OcaSessionID s) { return OcaDelayProxy::GetDelayTime(s, T, r.value, r.minimum, r.maximum); }, T, 4, 1, 0,
         "", 1, F1},
        {"SetDelayTime", [&](OcaSessionID s) { return OcaDelayProxy::SetDelayTime(s, T, 0.25f); }, T, 4, 2, 1,
         "3E 80 00 00", 0, ""},
        {"GetState of a mute", [&](OcaSessionID s) { return OcaMuteProxy::GetState(s, T, r.muteState); }, T, 4, 1, 0, "",
         1, "01"},
        {"SetState of a mute", [&](OcaSessionID s) { return OcaMuteProxy::SetState(s, T, OCAMUTESTATE_MUTED); }, T, 4, 2,
         1, "01", 0, ""},
        {"GetPosition",
         [&](OcaSessionID s) { return OcaSwitchProxy::GetPosition(s, T, r.position, r.minPosition, r.maxPosition); }, T,
         4, 1, 0, "", 1, "00 02"},
        {"SetPosition", [&](OcaSessionID s) { return OcaSwitchProxy::SetPosition(s, T, 3); }, T, 4, 2, 1, "00 03", 0, ""},
        // Dynamics.
        {"GetThreshold",
         [&](OcaSessionID s) { return OcaDynamicsProxy::GetThreshold(s, T, r.threshold, r.minimum, r.maximum); }, T, 4,
         7, 0, "", 1, "C0 C0 00 00 00 00 00 00"},
        {"SetThreshold", [&](OcaSessionID s) { return OcaDynamicsProxy::SetThreshold(s, T, OcaDBr(-6.0f, 0.0f)); }, T, 4,
         8, 1, "C0 C0 00 00 00 00 00 00", 0, ""},
        {"GetAttackTime",
         [&](OcaSessionID s) { return OcaDynamicsProxy::GetAttackTime(s, T, r.value, r.minimum, r.maximum); }, T, 4, 13,
         0, "", 1, F1},
        {"SetAttackTime", [&](OcaSessionID s) { return OcaDynamicsProxy::SetAttackTime(s, T, 1.0f); }, T, 4, 14, 1, F1, 0,
         ""},
        {"GetReleaseTime",
         [&](OcaSessionID s) { return OcaDynamicsProxy::GetReleaseTime(s, T, r.value, r.minimum, r.maximum); }, T, 4, 15,
         0, "", 1, F1},
        {"SetReleaseTime", [&](OcaSessionID s) { return OcaDynamicsProxy::SetReleaseTime(s, T, 1.0f); }, T, 4, 16, 1, F1,
         0, ""},
        {"GetKneeParameter",
         [&](OcaSessionID s) { return OcaDynamicsProxy::GetKneeParameter(s, T, r.value, r.minimum, r.maximum); }, T, 4,
         23, 0, "", 1, F1},
        {"SetKneeParameter", [&](OcaSessionID s) { return OcaDynamicsProxy::SetKneeParameter(s, T, 1.0f); }, T, 4, 24, 1,
         F1, 0, ""},
        // Classical filters.
        {"GetFrequency of a classical filter",
         [&](OcaSessionID s) { return OcaFilterClassicalProxy::GetFrequency(s, T, r.value, r.minimum, r.maximum); }, T,
         4, 1, 0, "", 1, F1},
        {"SetFrequency of a classical filter",
         [&](OcaSessionID s) { return OcaFilterClassicalProxy::SetFrequency(s, T, 1.0f); }, T, 4, 2, 1, F1, 0, ""},
        {"SetPassband",
         [&](OcaSessionID s) { return OcaFilterClassicalProxy::SetPassband(s, T, OCAFILTERPASSBAND_LOWPASS); }, T, 4, 4,
         1, "02", 0, ""},
        {"SetShape of a classical filter",
         [&](OcaSessionID s) {
             // LINKWITZ_RILEY goes out as the single byte 04, just as LOWPASS goes out as 02 in
             // the row before.
             return OcaFilterClassicalProxy::SetShape(s, T, OCACLASSICALFILTERSHAPE_LINKWITZ_RILEY);
         },
         T, 4, 6, 1, "04", 0, ""},
        {"SetOrder", [&](OcaSessionID s) { return OcaFilterClassicalProxy::SetOrder(s, T, 4); }, T, 4, 8, 1, "00 04", 0,
         ""},
        {"GetParameter",
         [&](OcaSessionID s) { return OcaFilterClassicalProxy::GetParameter(s, T, r.value, r.minimum, r.maximum); }, T,
         4, 9, 0, "", 1, F1},
        {"SetParameter", [&](OcaSessionID s) { return OcaFilterClassicalProxy::SetParameter(s, T, 1.0f); }, T, 4, 10, 1,
         F1, 0, ""},
        // Parametric filters.
        {"GetFrequency of a parametric filter",
         [&](OcaSessionID s) { return OcaFilterParametricProxy::GetFrequency(s, T, r.value, r.minimum, r.maximum); }, T,
         4, 1, 0, "", 1, F1},
        {"SetFrequency of a parametric filter",
         [&](OcaSessionID s) { return OcaFilterParametricProxy::SetFrequency(s, T, 1.0f); }, T, 4, 2, 1, F1, 0, ""},
        {"GetShape", [&](OcaSessionID s) { return OcaFilterParametricProxy::GetShape(s, T, r.shape); }, T, 4, 3, 0, "", 1,
         "01"},
        {"SetShape of a parametric filter",
         [&](OcaSessionID s) { return OcaFilterParametricProxy::SetShape(s, T, OCAPARAMETRICEQSHAPE_NOTCH); }, T, 4, 4,
         1, "08", 0, ""},
        {"GetWidthParameter",
         [&](OcaSessionID s) {
             // The table answers range getters with the single float F1 and a result count of 1.
             // The row checks only the command sent and the returned status.
             return OcaFilterParametricProxy::GetWidthParameter(s, T, r.value, r.minimum, r.maximum);
         },
         T, 4, 5, 0, "", 1, F1},
        {"SetWidthParameter", [&](OcaSessionID s) { return OcaFilterParametricProxy::SetWidthParameter(s, T, 1.0f); }, T,
         4, 6, 1, F1, 0, ""},
        {"GetInbandGain",
         [&](OcaSessionID s) { return OcaFilterParametricProxy::GetInbandGain(s, T, r.value, r.minimum, r.maximum); },
         T, 4, 7, 0, "", 1, F1},
        {"SetInbandGain", [&](OcaSessionID s) { return OcaFilterParametricProxy::SetInbandGain(s, T, 1.0f); }, T, 4, 8, 1,
         F1, 0, ""},
        // FIR and arbitrary-curve filters.
        {"GetCoefficients", [&](OcaSessionID s) { return OcaFilterFIRProxy::GetCoefficients(s, T, r.coefficients); }, T,
         4, 2, 0, "", 1, "00 02 3F 80 00 00 BF 80 00 00"},
        {"SetCoefficients",
         [&](OcaSessionID s) { return OcaFilterFIRProxy::SetCoefficients(s, T, Floats({1.0f, -1.0f})); }, T, 4, 3, 1,
         "00 02 3F 80 00 00 BF 80 00 00", 0, ""},
        {"GetTransferFunction",
         [&](OcaSessionID s) { return OcaFilterArbitraryCurveProxy::GetTransferFunction(s, T, r.transferFunction); }, T,
         4, 1, 0, "", 1, CURVE},
        {"SetTransferFunction",
         [&](OcaSessionID s) { return OcaFilterArbitraryCurveProxy::SetTransferFunction(s, T, curve); }, T, 4, 2, 1,
         CURVE, 0, ""},
        // Basic actuators.
        {"SetSetting of a boolean actuator",
         [&](OcaSessionID s) { return OcaBooleanActuatorProxy::SetSetting(s, T, true); }, T, 5, 2, 1, "01", 0, ""},
        {"SetSetting of an int8 actuator", [&](OcaSessionID s) { return OcaInt8ActuatorProxy::SetSetting(s, T, -2); }, T,
         5, 2, 1, "FE", 0, ""},
    };
    // Each row queues one answer, makes one call and inspects the one message it sent.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Sent() returns all messages so far, so the count taken before the call identifies the
        // new one.
        const std::size_t before(m_bench.Sent().size());
        m_bench.Network().AnswerNextRaw(OCASTATUS_OK, row.answerCount, row.answer);
        EXPECT_EQ(OCASTATUS_OK, row.call(m_bench.Session()));
        const std::vector<FakeControlNetwork::SentMessage> sent(m_bench.Sent());
        // ASSERT ends the test if the call sent no message or more than one, because sent.back()
        // would then not be this row's command.
        ASSERT_EQ(before + 1, sent.size());
        const FakeControlNetwork::SentMessage& command(sent.back());
        // Every operation, setters included, must go out as a command that expects a response.
        EXPECT_EQ(OcaHeader::OCA_MSG_CMD_RRQ, command.type);
        EXPECT_EQ(row.target, command.targetONo);
        EXPECT_EQ(row.level, command.methodID.GetDefLevel());
        EXPECT_EQ(row.index, command.methodID.GetMethodIndex());
        EXPECT_EQ(row.count, command.parameterCount);
        // The expected string is parsed and reprinted with ToHex, so it is compared in the same
        // format as the sent bytes.
        EXPECT_EQ(ToHex(HexBytes(row.parameters)), ToHex(command.parameters));
    }
    // Checked once after all rows: no warning may appear in the log, and the pool must report no
    // dynamic objects still held.
    EXPECT_FALSE(m_bench.Log().Contains("Warning:"));
    EXPECT_EQ(0u, m_bench.Network().ParameterPool().GetCurrentDynamicObjectCount());
}

} // namespace
