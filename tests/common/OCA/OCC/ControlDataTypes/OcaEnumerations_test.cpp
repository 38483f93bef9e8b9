/*
 * Tests for the one-byte and two-byte enumeration types: decoding accepts only values within each
 * type's range, encoding uses the type's wire width, and default values, printed names and encoded
 * sizes are checked. Decode cases are closures built by Decode, Accepts and Rejects and run by a
 * parameterized suite that names each test after its case, so a failure points at a single value.
 * Text cases are computed when their suite is instantiated and compared afterwards. Range failures
 * and short input are told apart by how many bytes each reports consumed.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaAgentDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlockMatrixDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventSubscriptionDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibraryDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagementDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPortID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaWorkerDataTypes.h"
#include "support/ValueCodec.h"

namespace
{
// One decode of wire bytes into an enumeration that starts from a known
// sentinel value, so that "unchanged" can be seen.
struct DecodeCase
{
    // Becomes the generated test name, so it must be unique and a valid identifier.
    const char* name;
    // Holds the whole check, so that cases for different enumeration types fit one parameter type.
    std::function<void()> run;
};

// Decodes hex into E starting from `start`; checks the result, the bytes
// consumed and the value afterwards (start again when the decode fails).
template <typename E>
DecodeCase Decode(const char* name, const std::string& hex, bool expected, E start, E expectedValue)
{
    // The lambda captures name, hex and both values by copy, because it runs after Decode has
    // returned.
    return DecodeCase{name, [=]() {
                          E value(start);
                          const DecodeOutcome outcome(DecodeFromHex(value, hex));
                          EXPECT_EQ(outcome.result, expected);
                          // The expected count is the whole input even when the value is refused:
                          // an out-of-range status still reports its 1 byte as read.
                          EXPECT_EQ(outcome.consumed, HexBytes(hex).size()) << "the value stays consumed";
                          // Compares raw numbers, so that a value with no enumerator, such as
                          // 0xFFFF for OcaComponent, still compares and prints as a number.
                          EXPECT_EQ(static_cast<long>(value), static_cast<long>(expected ? expectedValue : start));
                      }};
}

template <typename E>
DecodeCase Accepts(const char* name, const std::string& hex, E start, E expectedValue)
{
    // Accepts passes the expected value through unchanged.
    return Decode<E>(name, hex, true, start, expectedValue);
}

template <typename E>
DecodeCase Rejects(const char* name, const std::string& hex, E start)
{
    // Rejects uses start as both values, so only an unchanged value can pass.
    return Decode<E>(name, hex, false, start, start);
}

class OcaEnumerationDecodeTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(OcaEnumerationDecodeTest, DecodesWithinRangeOnly)
{
    // Runs the closure built when the suite was instantiated.
    GetParam().run();
}

// In the Accepts cases below, the start value differs from the expected result, so a decode that
// changed nothing fails. The cases probe range edges: Status takes 0F but refuses 10 and FF,
// PortMode takes 02 but refuses 00 and 03, ParametricShape takes 0C but refuses 0D, and the 16-bit
// set, mask, component, flag and state types take FF FF whole.
INSTANTIATE_TEST_SUITE_P(
    Ranges, OcaEnumerationDecodeTest,
    ::testing::Values(
        Accepts("Status15", "0F", OCASTATUS_OK, OCASTATUS_PERMISSION_DENIED),
        Rejects("Status16", "10", OCASTATUS_LOCKED),
        Rejects("StatusFF", "FF", OCASTATUS_LOCKED),
        Rejects("PortMode0", "00", OCAPORTMODE_OUTPUT),
        Accepts("PortMode2", "02", OCAPORTMODE_INPUT, OCAPORTMODE_OUTPUT),
        Rejects("PortMode3", "03", OCAPORTMODE_OUTPUT),
        Rejects("DeliveryMode0", "00", OCANOTIFICATIONDELIVERYMODE_FAST),
        Rejects("DeliveryMode3", "03", OCANOTIFICATIONDELIVERYMODE_FAST),
        Rejects("PropertyChangeType0", "00", OCAPROPERTYCHANGETYPE_ITEM_ADDED),
        Accepts("PropertyChangeType6", "06", OCAPROPERTYCHANGETYPE_ITEM_ADDED, OCAPROPERTYCHANGETYPE_ITEM_DELETED),
        Rejects("PropertyChangeType7", "07", OCAPROPERTYCHANGETYPE_ITEM_ADDED),
        Rejects("MuteState0", "00", OCAMUTESTATE_UNMUTED),
        Accepts("MuteState1", "01", OCAMUTESTATE_UNMUTED, OCAMUTESTATE_MUTED),
        Rejects("LibAccess0", "00", OCALIBACCESS_FULL),
        Accepts("LibAccess3", "03", OCALIBACCESS_READ_ONLY, OCALIBACCESS_FULL),
        Rejects("LibAccess4", "04", OCALIBACCESS_FULL),
        Rejects("ObserverState2", "02", OCAOBSERVERSTATE_TRIGGERED),
        Rejects("RelationalOperator7", "07", OCARELATIONALOPERATOR_EQUALITY),
        Accepts("StringComparison2", "02", OCASTRINGCOMPARISONTYPE_EXACT, OCASTRINGCOMPARISONTYPE_CONTAINS),
        Rejects("NetworkMediaProtocolExtension", "41", OCANETWORKMEDIAPROTOCOL_DANTE),
        Accepts("BitSet16All", "FF FF", OCABITSET16_NONE, OCABITSET16_ALL),
        Accepts("ParameterMaskAll", "FF FF", OCAPARAMETERMASK_NONE, OCAPARAMETERMASK_ALL),
        Accepts("ComponentFFFF", "FF FF", OCACOMPONENT_BOOT_LOADER, static_cast<OcaComponent>(0xFFFF)),
        Accepts("SearchFlagsFFFF", "FF FF", OCAOBJECTSEARCHRESULTFLAGS_NONE,
                static_cast<OcaObjectSearchResultFlags>(0xFFFF)),
        Accepts("DeviceStateFFFF", "FF FF", OCADEVICESTATE_ERROR, static_cast<OcaDeviceState>(0xFFFF)),
        Accepts("ResetCause3", "03", OCARESETCAUSE_POWER_ON, OCARESETCAUSE_EXTERNAL_REQUEST),
        Rejects("ResetCause4", "04", OCARESETCAUSE_UPGRADE),
        Rejects("SubscriptionState0", "00", OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED),
        Accepts("SubscriptionState2", "02", OCASUBSCRIPTIONMANAGERSTATE_NORMAL,
                OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED),
        Rejects("SubscriptionState3", "03", OCASUBSCRIPTIONMANAGERSTATE_NORMAL),
        Accepts("SensorReadingState4", "04", OCASENSORREADINGSTATE_VALID, OCASENSORREADINGSTATE_ERROR),
        Rejects("SensorReadingState5", "05", OCASENSORREADINGSTATE_VALID),
        Accepts("ParametricShape0", "00", OCAPARAMETRICEQSHAPE_PEQ, OCAPARAMETRICEQSHAPE_NONE),
        Accepts("ParametricShape12", "0C", OCAPARAMETRICEQSHAPE_PEQ, OCAPARAMETRICEQSHAPE_TONECONTROL_HIGHSLIDING),
        Rejects("ParametricShape13", "0D", OCAPARAMETRICEQSHAPE_PEQ)),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(OcaEnumerationTest, ShortInputConsumesNothing)
{
    // The empty input cannot supply even one byte.
    OcaStatus status(OCASTATUS_LOCKED);
    DecodeOutcome outcome(DecodeFromHex(status, ""));
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.consumed, 0u);
    // Short input consumes nothing and leaves the value untouched, unlike a range refusal, which
    // reads its bytes.
    EXPECT_EQ(status, OCASTATUS_LOCKED);

    OcaBitSet16 bits(OCABITSET16_VALUE_3);
    // One byte is short for a two-byte type, so nothing is read.
    outcome = DecodeFromHex(bits, "FF");
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.consumed, 0u);
    EXPECT_EQ(bits, OCABITSET16_VALUE_3);
}

TEST(OcaEnumerationTest, EncodesInItsWireWidth)
{
    EXPECT_EQ(EncodeToHex(OCASTATUS_PERMISSION_DENIED), "0F");
    EXPECT_EQ(EncodeToHex(OCAPORTMODE_OUTPUT), "02");
    EXPECT_EQ(EncodeToHex(OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED), "02");
    EXPECT_EQ(EncodeToHex(OCAPARAMETRICEQSHAPE_NOTCH), "08");
    EXPECT_EQ(EncodeToHex(OCACLASSICALFILTERSHAPE_LINKWITZ_RILEY), "04");
    EXPECT_EQ(EncodeToHex(OCAFILTERPASSBAND_ALLPASS), "05");
    // Two-byte types go out big-endian, so OCABITSET16_VALUE_16 gives 80 00.
    EXPECT_EQ(EncodeToHex(OCABITSET16_VALUE_16), "80 00");
    EXPECT_EQ(EncodeToHex(OCAPARAMETERMASK_PARAMETER_9), "01 00");
    EXPECT_EQ(EncodeToHex(static_cast<OcaComponent>(0x1234)), "12 34");
    EXPECT_EQ(EncodeToHex(OCAOBJECTSEARCHRESULTFLAGS_ALL), "00 1F");
    // Flag values combine by OR; OPERATIONAL | UPDATING encodes as 00 11.
    EXPECT_EQ(EncodeToHex(static_cast<OcaDeviceState>(OCADEVICESTATE_OPERATIONAL | OCADEVICESTATE_UPDATING)),
              "00 11");
    // An out-of-range value held in memory goes out as its low byte.
    EXPECT_EQ(EncodeToHex(static_cast<OcaStatus>(0x110)), "10");
}

// The decode cases refuse 00 as a subscription state, so its default is NORMAL rather than zero.
TEST(OcaEnumerationTest, DefaultsAreZeroExceptSubscriptionState)
{
    EXPECT_EQ(GetDefaultValue<OcaStatus>(), OCASTATUS_OK);
    // Compared as int, so the check holds whether or not any enumerator has the value 0.
    EXPECT_EQ(static_cast<int>(GetDefaultValue<OcaPortMode>()), 0);
    EXPECT_EQ(static_cast<int>(GetDefaultValue<OcaMuteState>()), 0);
    EXPECT_EQ(static_cast<int>(GetDefaultValue<OcaDeviceState>()), 0);
    EXPECT_EQ(GetDefaultValue<OcaResetCause>(), OCARESETCAUSE_POWER_ON);
    EXPECT_EQ(GetDefaultValue<OcaSensorReadingState>(), OCASENSORREADINGSTATE_UNKNOWN);
    EXPECT_EQ(GetDefaultValue<OcaSubscriptionManagerState>(), OCASUBSCRIPTIONMANAGERSTATE_NORMAL);
}

// actual is computed when the suite is instantiated, before any test body runs, so an error inside
// ValueToString shows up there and not under a named test.
struct TextCase
{
    const char* name;
    std::string actual;
    const char* expected;
};

class OcaEnumerationTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(OcaEnumerationTextTest, PrintsNameOrNumber)
{
    EXPECT_EQ(GetParam().actual, GetParam().expected);
}

template <typename E>
TextCase Text(const char* name, E value, const char* expected)
{
    return TextCase{name, ValueToString<E>(value).GetString(), expected};
}

// In these cases a named value prints its name and an unnamed plain value prints in decimal.
// Bit-set and mask types print four hex digits. Flag types list the names of their set bits joined
// by ", ", with any unnamed bit, such as 0x0100, printed in hex.
INSTANTIATE_TEST_SUITE_P(
    Texts, OcaEnumerationTextTest,
    ::testing::Values(
        Text("Status15", OCASTATUS_PERMISSION_DENIED, "PermissionDenied"),
        Text("Status0", OCASTATUS_OK, "OK"),
        Text("Status16", OCASTATUS_MAXIMUM, "16"),
        Text("PresentationUnit1", OCAPRESENTATIONUNIT_DBV, "dBV"),
        Text("LevelDetectionLaw1", OCALEVELDETECTIONLAW_RMS, "RMS"),
        Text("RelationalOperator0", OCARELATIONALOPERATOR_NONE, "None"),
        Text("PortMode0", static_cast<OcaPortMode>(0), "0"),
        Text("PortModeOutput", OCAPORTMODE_OUTPUT, "Output"),
        Text("LibAccessNone", OCALIBACCESS_NONE, "None"),
        Text("PositionNav", OCAPOSITIONCOORDINATESYSTEM_NAV, "NAV"),
        Text("BitSet16", static_cast<OcaBitSet16>(0x00A5), "0x00A5"),
        Text("ParameterMaskAll", OCAPARAMETERMASK_ALL, "0xFFFF"),
        // 16-bit values are named from the whole value, never the low byte.
        Text("Component0", OCACOMPONENT_BOOT_LOADER, "BootLoader"),
        Text("Component256", static_cast<OcaComponent>(256), "256"),
        Text("Component65535", static_cast<OcaComponent>(65535), "65535"),
        Text("SearchFlagsNone", OCAOBJECTSEARCHRESULTFLAGS_NONE, "None"),
        Text("SearchFlagsRoleLabel",
             static_cast<OcaObjectSearchResultFlags>(OCAOBJECTSEARCHRESULTFLAGS_ROLE | OCAOBJECTSEARCHRESULTFLAGS_LABEL),
             "Role, Label"),
        Text("SearchFlagsUnnamedHighBit", static_cast<OcaObjectSearchResultFlags>(0x0101), "ONo, 0x0100"),
        Text("MediaConnectorElement", static_cast<OcaMediaConnectorElement>(0x0003), "PinMap, Connection"),
        Text("DeviceStateNone", static_cast<OcaDeviceState>(0), "None"),
        Text("DeviceStateOperationalError",
             static_cast<OcaDeviceState>(OCADEVICESTATE_OPERATIONAL | OCADEVICESTATE_ERROR), "Operational, Error"),
        Text("DeviceStateAll", static_cast<OcaDeviceState>(0x001F),
             "Operational, Disabled, Error, Initializing, Updating"),
        Text("ResetCause3", OCARESETCAUSE_EXTERNAL_REQUEST, "ExternalRequest"),
        Text("ResetCause9", static_cast<OcaResetCause>(9), "9"),
        Text("SubscriptionState1", OCASUBSCRIPTIONMANAGERSTATE_NORMAL, "Normal"),
        Text("SubscriptionState2", OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED, "EventsDisabled"),
        Text("SubscriptionState0", static_cast<OcaSubscriptionManagerState>(0), "0"),
        Text("SensorReadingState2", OCASENSORREADINGSTATE_UNDERRANGE, "Underrange"),
        Text("SensorReadingState7", static_cast<OcaSensorReadingState>(7), "7")),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Two-byte sizes hold even for a zero value, so the size depends only on the type and never on the
// value.
TEST(OcaEnumerationTest, SizesFollowTheWireWidth)
{
    const Ocp1Writer writer;
    EXPECT_EQ(GetSizeValue(OCASTATUS_OK, writer), 1u);
    EXPECT_EQ(GetSizeValue(OCASUBSCRIPTIONMANAGERSTATE_NORMAL, writer), 1u);
    EXPECT_EQ(GetSizeValue(OCABITSET16_NONE, writer), 2u);
    EXPECT_EQ(GetSizeValue(OCACOMPONENT_BOOT_LOADER, writer), 2u);
    EXPECT_EQ(GetSizeValue(static_cast<OcaDeviceState>(0), writer), 2u);
}
}
