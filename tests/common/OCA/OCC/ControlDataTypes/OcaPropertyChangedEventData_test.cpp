/*
 * For each value type in PayloadValueTypes, a Sample specialization supplies one value and its
 * expected bytes. The fixture wraps that value in a property-changed payload for emitter 0x1000
 * and property 4.1, so each encoding is the shared gs_head bytes, then the sample bytes, then one
 * change-type byte. Typed tests check encoding and size, round trips and truncation resets,
 * cloning, and the refusal of change types outside 1 to 6. Plain tests then cover printing,
 * decoding of arbitrary events, value-level decode failures, equality rules, access through
 * OcaPropertyChangedEventDataBase, and the constructor and null-pointer assertions.
 */
#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaAgentDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolIdentifier.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagerDescriptor.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkSystemInterfaceID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObjectIdentification.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProperty.h"
#include "common/OCA/OCC/ControlDataTypes/OcaSignalPath.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkNodeID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkStatistics.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyChangedEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaWorkerDataTypes.h"
#include "ValueCodecCheck.h"

using namespace ValueCodecCheck;

namespace
{
// One sample value per instance and its encoding.
template <typename T>
struct Sample;

// Defines Sample<Type>, where Value returns the expression and Hex returns its expected big-endian
// wire bytes. It is undefined once the last fixed sample is declared.
#define OCA_SAMPLE(Type, expression, hexText)                                                                     \
    template <>                                                                                                   \
    struct Sample<Type>                                                                                           \
    {                                                                                                             \
        static Type Value() { return expression; }                                                              \
        static const char* Hex() { return hexText; }                                                             \
    };

// Strings carry a two-byte count before their bytes. Most enumerations here take one byte, while
// OcaDeviceState takes two, holding the OR of its flags.
OCA_SAMPLE(OcaString, OcaString("Gain 1"), "00 06 47 61 69 6E 20 31")
OCA_SAMPLE(OcaUint32, 0x01020304U, "01 02 03 04")
OCA_SAMPLE(OcaObserverState, OCAOBSERVERSTATE_TRIGGERED, "01")
OCA_SAMPLE(OcaFloat64, -0.25, "BF D0 00 00 00 00 00 00")
OCA_SAMPLE(OcaRelationalOperator, OCARELATIONALOPERATOR_LESS_THAN_OR_EQUAL, "06")
OCA_SAMPLE(OcaBoolean, true, "01")
OCA_SAMPLE(OcaFloat32, -6.5f, "C0 D0 00 00")
OCA_SAMPLE(OcaModelDescription, OcaModelDescription(OcaString("M"), OcaString("N"), OcaString("V")),
           "00 01 4D 00 01 4E 00 01 56")
OCA_SAMPLE(OcaDeviceState, static_cast<OcaDeviceState>(OCADEVICESTATE_OPERATIONAL | OCADEVICESTATE_UPDATING),
           "00 11")
OCA_SAMPLE(OcaResetCause, OCARESETCAUSE_EXTERNAL_REQUEST, "03")
OCA_SAMPLE(OcaSubscriptionManagerState, OCASUBSCRIPTIONMANAGERSTATE_EVENTS_DISABLED, "02")
OCA_SAMPLE(OcaUint16, static_cast<OcaUint16>(0xBEEF), "BE EF")
OCA_SAMPLE(OcaInt8, static_cast<OcaInt8>(-2), "FE")
OCA_SAMPLE(OcaMuteState, OCAMUTESTATE_UNMUTED, "02")
OCA_SAMPLE(OcaSensorReadingState, OCASENSORREADINGSTATE_ERROR, "04")
OCA_SAMPLE(OcaLibVolIdentifier, OcaLibVolIdentifier(0x1000, 2), "00 00 10 00 00 00 00 02")
OCA_SAMPLE(OcaNetworkNodeID, OcaNetworkNodeID(OcaBlob(1, reinterpret_cast<const OcaUint8*>("A"))), "00 01 41")
OCA_SAMPLE(OcaNetworkStatistics, OcaNetworkStatistics(1, 2), "00 00 00 01 00 00 00 02")

#undef OCA_SAMPLE

// The list and map instances, one element each.
template <typename T>
OcaList<T> ListOfOne(const T& item)
{
    // Builds a one-element list, which several list samples start from.
    OcaList<T> list;
    list.Add(item);
    return list;
}

// A d of 0 selects a three-field ID, so ClassIDOf(1, 3, 1) encodes as count 3 followed by the
// fields 1, 3, 1. A fourth field of 0 cannot be built this way.
OcaClassID ClassIDOf(OcaUint16 a, OcaUint16 b, OcaUint16 c, OcaUint16 d = 0)
{
    const OcaUint16 fields[] = {a, b, c, d};
    return OcaClassID((0 == d) ? 3 : 4, fields);
}

// The port index is always 1, and only the owner, mode and name vary.
OcaPort PortOf(OcaONo owner, OcaPortMode mode, const char* name)
{
    return OcaPort(owner, OcaPortID(mode, 1), OcaString(name));
}

// Names the one map type under test; both its Sample specialization and the type list use the
// name.
typedef OcaMap<OcaUint16, OcaSignalPath> SignalPathMap;

template <>
struct Sample<OcaList<OcaUint32> >
{
    // Two elements show the two-byte item count 2 followed by each four-byte element in turn.
    static OcaList<OcaUint32> Value()
    {
        OcaList<OcaUint32> list = ListOfOne<OcaUint32>(1);
        list.Add(2);
        return list;
    }
    static const char* Hex() { return "00 02 00 00 00 01 00 00 00 02"; }
};

template <>
struct Sample<OcaList<OcaString> >
{
    static OcaList<OcaString> Value() { return ListOfOne(OcaString("A")); }
    static const char* Hex() { return "00 01 00 01 41"; }
};

template <>
struct Sample<OcaList<OcaManagerDescriptor> >
{
    static OcaList<OcaManagerDescriptor> Value()
    {
        return ListOfOne(OcaManagerDescriptor(1, OcaString("DM"), ClassIDOf(1, 3, 1), 2));
    }
    // Count 1, manager object number 1, two-byte name length 2 and its bytes, the three-field
    // class ID, then version 2.
    static const char* Hex() { return "00 01 00 00 00 01 00 02 44 4D 00 03 00 01 00 03 00 01 00 02"; }
};

template <>
struct Sample<OcaList<OcaPort> >
{
    static OcaList<OcaPort> Value() { return ListOfOne(PortOf(4096, OCAPORTMODE_OUTPUT, "Out1")); }
    // The same 13 port bytes as in the port tests, preceded by the two-byte list count.
    static const char* Hex() { return "00 01 00 00 10 00 02 00 01 00 04 4F 75 74 31"; }
};

template <>
struct Sample<OcaList<OcaProperty> >
{
    static OcaList<OcaProperty> Value()
    {
        // After the owner and property ID, the float base data type takes a single byte, followed
        // by the two method IDs of four bytes each.
        return ListOfOne(OcaProperty(4096, OcaPropertyDescriptor(OcaPropertyID(4, 1), OCABASEDATATYPE_FLOAT32,
                                                                 OcaMethodID(4, 1), OcaMethodID(4, 2))));
    }
    static const char* Hex() { return "00 01 00 00 10 00 00 04 00 01 0A 00 04 00 01 00 04 00 02"; }
};

template <>
struct Sample<OcaList<OcaObjectIdentification> >
{
    static OcaList<OcaObjectIdentification> Value()
    {
        return ListOfOne(OcaObjectIdentification(4096, OcaClassIdentification(ClassIDOf(1, 1, 1, 5), 2)));
    }
    static const char* Hex() { return "00 01 00 00 10 00 00 04 00 01 00 01 00 01 00 05 00 02"; }
};

template <>
struct Sample<OcaList<OcaNetworkSystemInterfaceID> >
{
    static OcaList<OcaNetworkSystemInterfaceID> Value()
    {
        // Both blobs share the array: one byte from its start and two from its second element, so
        // each is encoded as its two-byte length followed by its bytes.
        const OcaUint8 bytes[] = {1, 2, 3};
        return ListOfOne(OcaNetworkSystemInterfaceID(OcaBlob(1, bytes), OcaNetworkAddress(OcaBlob(2, bytes + 1))));
    }
    static const char* Hex() { return "00 01 00 01 01 00 02 02 03"; }
};

template <>
struct Sample<SignalPathMap>
{
    static SignalPathMap Value()
    {
        // One entry: the two-byte count, the two-byte key 1, then a signal path of two ports with
        // one-letter names.
        SignalPathMap map;
        map.Add(OcaMapItem<OcaUint16, OcaSignalPath>(
            1, OcaSignalPath(PortOf(4096, OCAPORTMODE_OUTPUT, "a"), PortOf(4097, OCAPORTMODE_INPUT, "b"))));
        return map;
    }
    static const char* Hex()
    {
        return "00 01 00 01 00 00 10 00 02 00 01 00 01 61 00 00 10 01 01 00 01 00 01 62";
    }
};

// Emitter 4096, property 4.1: the fixed head of every sample payload.
const char* const gs_head = "00 00 10 00 00 01 00 01 00 04 00 01";

// Built always uses emitter 0x1000 and property 4.1, which is exactly what gs_head encodes; only
// the change type varies.
template <typename T>
class OcaPropertyChangedEventDataTest : public ::testing::Test
{
protected:
    typedef OcaPropertyChangedEventData<T> Payload;

    static Payload Built(OcaPropertyChangeType changeType = OCAPROPERTYCHANGETYPE_CURRENT_CHANGED)
    {
        return Payload(0x1000, OcaPropertyID(4, 1), Sample<T>::Value(), changeType);
    }
};

typedef ::testing::Types<OcaString, OcaUint32, OcaObserverState, OcaFloat64, OcaRelationalOperator, OcaBoolean,
                         OcaFloat32, OcaModelDescription, OcaDeviceState, OcaResetCause, OcaSubscriptionManagerState,
                         OcaUint16, OcaInt8, OcaMuteState, OcaSensorReadingState, OcaLibVolIdentifier,
                         OcaNetworkNodeID, OcaNetworkStatistics, OcaList<OcaUint32>, OcaList<OcaString>,
                         OcaList<OcaManagerDescriptor>, OcaList<OcaPort>, OcaList<OcaProperty>,
                         OcaList<OcaObjectIdentification>, OcaList<OcaNetworkSystemInterfaceID>, SignalPathMap>
    PayloadValueTypes;
// Each TYPED_TEST below runs once for every type in PayloadValueTypes.
TYPED_TEST_SUITE(OcaPropertyChangedEventDataTest, PayloadValueTypes);
} // namespace

TYPED_TEST(OcaPropertyChangedEventDataTest, EncodesEventPropertyValueAndChangeType)
{
    // ITEM_DELETED makes the trailing byte 06, which shows the change type is marshalled last.
    const typename TestFixture::Payload payload = TestFixture::Built(OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    // The event pairs the emitter with the fixed property-changed event ID 1.1, whatever the
    // property is.
    EXPECT_EQ(payload.GetEvent(), OcaEvent(0x1000, OcaEventID(1, 1)));
    EXPECT_EQ(EncodeToHex(payload), std::string(gs_head) + " " + Sample<TypeParam>::Hex() + " 06");
    // 13 is the 12 head bytes plus one change-type byte, so the OcaString sample's 8 bytes give
    // 21.
    EXPECT_EQ(payload.GetSize(Writer()), 13u + HexBytes(Sample<TypeParam>::Hex()).size());
}

TYPED_TEST(OcaPropertyChangedEventDataTest, RoundTripsAndResetsOnEveryTruncation)
{
    // Both the default change type and a non-default one are round-tripped, so the trailing byte
    // is checked with two values.
    ExpectRoundTripAndTruncationsReset(TestFixture::Built(OCAPROPERTYCHANGETYPE_CURRENT_CHANGED));
    ExpectRoundTripAndTruncationsReset(TestFixture::Built(OCAPROPERTYCHANGETYPE_ITEM_DELETED));
}

TYPED_TEST(OcaPropertyChangedEventDataTest, CloneKeepsClassAndValue)
{
    const typename TestFixture::Payload payload = TestFixture::Built();
    // Clone returns an owning base pointer, which unique_ptr frees at the end of the test.
    std::unique_ptr<OcaEventData> clone(payload.Clone());
    const OcaEventData& cloned(*clone);
    // typeid on a polymorphic reference yields the dynamic type, so this proves Clone produced the
    // template class and not a bare OcaEventData.
    EXPECT_EQ(typeid(cloned), typeid(payload));
    EXPECT_TRUE(*clone == payload);
    EXPECT_EQ(clone->ToString().GetString(), payload.ToString().GetString());
}

TYPED_TEST(OcaPropertyChangedEventDataTest, ChangeTypeOutsideOneToSixFailsToDecode)
{
    const std::string value(Sample<TypeParam>::Hex());
    for (const char* changeType : {"00", "07", "FF"})
    {
        typename TestFixture::Payload decoded;
        // A successful decode first fills the payload, so the reset after the refused change type
        // is observable.
        ASSERT_TRUE(DecodeFromHex(decoded, std::string(gs_head) + " " + value + " 01").result);
        const DecodeOutcome outcome = DecodeFromHex(decoded, std::string(gs_head) + " " + value + " " + changeType);
        EXPECT_FALSE(outcome.result) << changeType;
        // Everything up to and including the refused byte stays consumed.
        EXPECT_EQ(outcome.consumed, 13u + HexBytes(value).size());
        // The value and event read before the bad byte are discarded too, leaving a default
        // payload.
        EXPECT_TRUE(decoded == typename TestFixture::Payload()) << decoded.ToString().GetString();
    }
    // A default payload marshals its change type 0, which does not decode.
    const std::string defaultBytes = EncodeToHex(typename TestFixture::Payload());
    // The last two hex digits are the change-type byte of the default payload.
    EXPECT_EQ(defaultBytes.substr(defaultBytes.size() - 2), "00");
    typename TestFixture::Payload decoded;
    EXPECT_FALSE(DecodeFromHex(decoded, defaultBytes).result);
}

TEST(OcaPropertyChangedEventData, FloatPayloadText)
{
    const OcaPropertyChangedEventData<OcaFloat32> payload(4096, OcaPropertyID(4, 1), -6.5f,
                                                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    EXPECT_EQ(payload.ToString().GetString(),
              "event: {emitterONo: 4096,eventID: {level: 1,index: 1}},propertyID: {level: 4,index: 1},"
              "value: {-6.500000},change: CurrentChanged");
    // 12 head bytes, 4 float bytes and 1 change-type byte make 17, and the hex text uses three
    // characters per byte minus the final space.
    EXPECT_EQ(EncodeToHex(payload).size(), 17u * 3 - 1);
    // A default payload prints its change type as the raw number 0.
    EXPECT_EQ(OcaPropertyChangedEventData<OcaFloat32>().ToString().GetString(),
              "event: {emitterONo: 0,eventID: {level: 0,index: 0}},propertyID: {level: 0,index: 0},"
              "value: {0.000000},change: 0");
}

TEST(OcaPropertyChangedEventData, DecodesWhateverEventAndEmitterArrive)
{
    // Receivers check the event ID themselves; decoding keeps what was read.
    OcaPropertyChangedEventData<OcaBoolean> payload;
    // The emitter here is 0, which the constructor refuses, yet decoding accepts it, as it does
    // event 3.2 in place of 1.1.
    ASSERT_TRUE(DecodeFromHex(payload, "00 00 00 00 00 03 00 02 00 02 00 05 01 05").result);
    EXPECT_EQ(payload.GetEvent().GetEmitterONo(), OCA_INVALID_ONO);
    EXPECT_TRUE(payload.GetPropertyValue());
    // The second decode overwrites every field read by the first.
    ASSERT_TRUE(DecodeFromHex(payload, "00 00 00 07 00 03 00 02 00 02 00 05 00 05").result);
    EXPECT_EQ(payload.GetEvent().GetEmitterONo(), 7u);
    EXPECT_EQ(payload.GetEvent().GetEventID(), OcaEventID(3, 2));
    EXPECT_EQ(payload.GetPropertyID(), OcaPropertyID(2, 5));
    EXPECT_FALSE(payload.GetPropertyValue());
    EXPECT_EQ(payload.GetChangeType(), OCAPROPERTYCHANGETYPE_ITEM_CHANGED);
}

TEST(OcaPropertyChangedEventData, ValueThatItsOwnDecodingRefusesFailsThePayload)
{
    OcaPropertyChangedEventData<OcaMuteState> mute;
    // The mute byte fails OcaMuteState's own decoding, and that fails the payload even though a
    // change-type byte follows.
    EXPECT_FALSE(DecodeFromHex(mute, std::string(gs_head) + " 03 01").result);
    OcaPropertyChangedEventData<OcaString> text;
    // The one-code-point string holds a byte that is not UTF-8, so the payload fails and resets to
    // its default.
    EXPECT_FALSE(DecodeFromHex(text, std::string(gs_head) + " 00 01 FF 01").result);
    EXPECT_TRUE(text == OcaPropertyChangedEventData<OcaString>());
}

TEST(OcaPropertyChangedEventData, EqualityUsesTheValueToleranceAndTheExactClass)
{
    typedef OcaPropertyChangedEventData<OcaFloat32> FloatPayload;
    const FloatPayload payload(4096, OcaPropertyID(4, 1), 0.0f, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    // The float comparison has a tolerance: 1e-17 counts as equal to 0, but 1e-6 does not.
    EXPECT_TRUE(payload == FloatPayload(4096, OcaPropertyID(4, 1), 1e-17f, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED));
    EXPECT_FALSE(payload == FloatPayload(4096, OcaPropertyID(4, 1), 1e-6f, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED));
    EXPECT_FALSE(payload == FloatPayload(4097, OcaPropertyID(4, 1), 0.0f, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED));
    EXPECT_FALSE(payload == FloatPayload(4096, OcaPropertyID(4, 2), 0.0f, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED));
    EXPECT_FALSE(payload == FloatPayload(4096, OcaPropertyID(4, 1), 0.0f, OCAPROPERTYCHANGETYPE_MIN_CHANGED));

    // Same bytes, different value types: never equal.
    const OcaPropertyChangedEventData<OcaUint32> asUnsigned(4096, OcaPropertyID(4, 1), 0,
                                                            OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    // Both encode four zero value bytes, but equality also requires the same dynamic class, so the
    // comparison fails in both directions.
    EXPECT_EQ(EncodeToHex(asUnsigned), EncodeToHex(payload));
    EXPECT_FALSE(payload == asUnsigned);
    EXPECT_FALSE(asUnsigned == payload);

    // A bare event on the left compares events only; a payload on the left
    // also wants its own class.
    const OcaEventData bare(payload.GetEvent());
    // With a bare event on the left, only events are compared. With the payload on the left its
    // class must also match, and != is the negation of that check.
    EXPECT_TRUE(bare == payload);
    EXPECT_FALSE(payload == bare);
    EXPECT_TRUE(payload != bare);
}

TEST(OcaPropertyChangedEventData, PropertyIDIsReadableWithoutTheValueType)
{
    const OcaPropertyChangedEventData<OcaString> text(4096, OcaPropertyID(2, 3), OcaString("x"),
                                                      OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    const OcaPropertyChangedEventData<OcaNetworkStatistics> statistics(
        9000, OcaPropertyID(3, 8), OcaNetworkStatistics(), OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    const OcaEventData bare(OcaEvent(1, OcaEventID(3, 1)));
    // Base pointers mixing two payload instantiations with a bare event, as a receiver would hold
    // them.
    const OcaEventData* payloads[] = {&text, &statistics, &bare};

    // Casting to the non-template base recovers the property ID without knowing the value type.
    // The bare event yields null.
    const OcaPropertyChangedEventDataBase* head = dynamic_cast<const OcaPropertyChangedEventDataBase*>(payloads[0]);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetPropertyID(), OcaPropertyID(2, 3));
    head = dynamic_cast<const OcaPropertyChangedEventDataBase*>(payloads[1]);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetPropertyID(), OcaPropertyID(3, 8));
    EXPECT_EQ(dynamic_cast<const OcaPropertyChangedEventDataBase*>(payloads[2]), nullptr);
    EXPECT_EQ(OcaPropertyChangedEventDataBase::GetPropertyChangedEventID(), OcaEventID(1, 1));
}

TEST(OcaPropertyChangedEventDataDeathTest, BuildingChecksEmitterAndChangeType)
{
    typedef OcaPropertyChangedEventData<OcaBoolean> Payload;
    // The constructor asserts the emitter is not OCA_INVALID_ONO and that the change type lies
    // strictly between 0 and OCAPROPERTYCHANGETYPE_MAXIMUM.
    EXPECT_DEATH(Payload(0, OcaPropertyID(2, 1), true, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED),
                 "OCA_INVALID_ONO != emitterONo");
    EXPECT_DEATH(Payload(4096, OcaPropertyID(2, 1), true, static_cast<OcaPropertyChangeType>(0)),
                 "m_changeType > 0");
    EXPECT_DEATH(Payload(4096, OcaPropertyID(2, 1), true, OCAPROPERTYCHANGETYPE_MAXIMUM),
                 "m_changeType < OCAPROPERTYCHANGETYPE_MAXIMUM");
    Payload payload;
    OcaUint32 bytesLeft = 0;
    // The regular expression accepts either spelling of the null constant in the assertion text.
    EXPECT_DEATH(payload.Marshal(nullptr, Writer()), "(NULL|nullptr) != destination");
    EXPECT_DEATH(payload.Unmarshal(bytesLeft, nullptr, Reader()), "(NULL|nullptr) != source");
}
