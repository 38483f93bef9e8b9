/*
 * Tests for the identifier types: the method, property and event IDs share one typed suite,
 * followed by class, object and proto-object identifications, methods, property descriptors and
 * properties. The expected hex strings show each composite encoding its members in
 * constructor-argument order, with no framing of its own, by chaining the member encodings. A
 * failed decode is expected to reset the whole composite to its default, even when earlier members
 * decoded correctly. DeviceManagerClass supplies the class identification 1.3.1, version 2, used
 * by the object tests.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethod.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObjectIdentification.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProperty.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyDescriptor.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProtoObjectIdentification.h"
#include "support/ValueCodec.h"

namespace
{
// The arrays are static, so the pointers handed to OcaClassID stay valid for the whole test run.
const OcaUint16 gs_fields11[] = {1, 1};
const OcaUint16 gs_fields131[] = {1, 3, 1};

OcaClassIdentification DeviceManagerClass()
{
    // Encodes as 00 03 00 01 00 03 00 01 00 02: the count, three fields and the version.
    return OcaClassIdentification(OcaClassID(3, gs_fields131), 2);
}

// Every member ID behaves the same; the type only names the index.
template <typename T>
class OcaMemberIDTest : public ::testing::Test
{
};

// The typed suite runs each test below once per type, so all three must take (level, index) and
// default to (0, 0).
typedef ::testing::Types<OcaMethodID, OcaPropertyID, OcaEventID> MemberIDTypes;
TYPED_TEST_SUITE(OcaMemberIDTest, MemberIDTypes);

TYPED_TEST(OcaMemberIDTest, EncodesLevelThenIndex)
{
    // Each ID is two big-endian 16-bit values, level first.
    const TypeParam id(3, 1);
    EXPECT_EQ(EncodeToHex(id), "00 03 00 01");
    EXPECT_EQ(id.ToString().GetString(), "level: 3,index: 1");
    EXPECT_EQ(id.GetDefLevel(), 3u);
    EXPECT_EQ(TypeParam(), TypeParam(0, 0));
    EXPECT_NE(id, TypeParam(3, 2));
    EXPECT_NE(id, TypeParam(4, 1));
}

TYPED_TEST(OcaMemberIDTest, DecodeFailureResetsToZero)
{
    TypeParam id(7, 7);
    DecodeOutcome outcome(DecodeFromHex(id, "00 02 00 05"));
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(id, TypeParam(2, 5));

    // Three bytes: the level 4 is read but the index is one byte short, so 2 bytes are consumed
    // and both parts are zeroed, not just the index.
    outcome = DecodeFromHex(id, "00 04 00");
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.consumed, 2u);
    EXPECT_EQ(id, TypeParam(0, 0));
}

TEST(OcaMemberIDGettersTest, NamedIndexGetters)
{
    EXPECT_EQ(OcaMethodID(3, 9).GetMethodIndex(), 9u);
    EXPECT_EQ(OcaPropertyID(3, 8).GetPropertyIndex(), 8u);
    EXPECT_EQ(OcaEventID(1, 1).GetEventIndex(), 1u);
}

TEST(OcaClassIdentificationTest, EncodesAndPrints)
{
    const OcaClassIdentification ci(OcaClassID(2, gs_fields11), 2);
    EXPECT_EQ(ci.ToString().GetString(), "classID: {1.1},version: 2");
    // The class ID (count 2, fields 1 and 1) is followed by the two-byte version.
    EXPECT_EQ(EncodeToHex(ci), "00 02 00 01 00 01 00 02");
    // An empty class ID prints as empty braces.
    EXPECT_EQ(OcaClassIdentification().ToString().GetString(), "classID: {},version: 0");

    OcaClassIdentification decoded;
    EXPECT_TRUE(DecodeFromHex(decoded, "00 02 00 01 00 01 00 02").result);
    EXPECT_EQ(decoded, ci);
    EXPECT_NE(decoded, OcaClassIdentification(OcaClassID(2, gs_fields11), 3));

    // A good class ID followed by a missing version leaves nothing behind.
    const DecodeOutcome outcome(DecodeFromHex(decoded, "00 02 00 01 00 01 00"));
    EXPECT_FALSE(outcome.result);
    // The 6 bytes consumed are the class ID's; the lone version byte is not counted.
    EXPECT_EQ(outcome.consumed, 6u);
    EXPECT_EQ(decoded, OcaClassIdentification());
}

TEST(OcaObjectIdentificationTest, EncodesAndPrints)
{
    const OcaObjectIdentification oi(1, DeviceManagerClass());
    // The four-byte object number 1 comes first, then the class identification's 10 bytes: 14
    // bytes in all.
    EXPECT_EQ(EncodeToHex(oi), "00 00 00 01 00 03 00 01 00 03 00 01 00 02");
    EXPECT_EQ(oi.ToString().GetString(), "oNo: 1,classIdentification: {classID: {1.3.1},version: 2}");
    EXPECT_EQ(oi.GetONo(), 1u);
    EXPECT_EQ(oi.GetClassIdentification(), DeviceManagerClass());

    OcaObjectIdentification decoded;
    EXPECT_TRUE(DecodeFromHex(decoded, "00 00 00 01 00 03 00 01 00 03 00 01 00 02").result);
    EXPECT_EQ(decoded, oi);
    // The class path must start at the root.
    EXPECT_FALSE(DecodeFromHex(decoded, "00 00 00 01 00 01 00 02 00 02").result);
    // The object number decoded before the bad class ID is reset as well.
    EXPECT_EQ(decoded, OcaObjectIdentification());

    const OcaProtoObjectIdentification proto(5, DeviceManagerClass());
    EXPECT_EQ(proto.ToString().GetString(), "protoONo: 5,classIdentification: {classID: {1.3.1},version: 2}");
    EXPECT_EQ(proto.GetPONo(), 5u);
    // Same layout as an object identification, with the proto number in the first four bytes.
    EXPECT_EQ(EncodeToHex(proto), "00 00 00 05 00 03 00 01 00 03 00 01 00 02");
}

TEST(OcaMethodTest, EncodesAndPrints)
{
    const OcaMethod method(4096, OcaMethodID(4, 2));
    EXPECT_EQ(EncodeToHex(method), "00 00 10 00 00 04 00 02");
    EXPECT_EQ(method.ToString().GetString(), "ono: 4096,methodID: {level: 4,index: 2}");
    OcaMethod decoded;
    EXPECT_TRUE(DecodeFromHex(decoded, "00 00 10 00 00 04 00 02").result);
    EXPECT_EQ(decoded, method);
}

TEST(OcaPropertyDescriptorTest, EncodesInThirteenBytes)
{
    const OcaPropertyDescriptor descriptor(OcaPropertyID(4, 1), OCABASEDATATYPE_FLOAT32, OcaMethodID(4, 1),
                                           OcaMethodID(4, 2));
    // The property ID takes 4 bytes, the base data type one byte (0A for Float32), then the getter
    // and setter IDs 4 bytes each: 13 bytes.
    EXPECT_EQ(EncodeToHex(descriptor), "00 04 00 01 0A 00 04 00 01 00 04 00 02");
    EXPECT_EQ(descriptor.ToString().GetString(),
              "propertyID: {level: 4,index: 1},baseDataType: Float32,"
              "getterMethodID: {level: 4,index: 1},setterMethodID: {level: 4,index: 2}");

    const OcaProperty property(4097, descriptor);
    // Object number 4097 encodes as 00 00 10 01, followed by the 13-byte descriptor.
    EXPECT_EQ(EncodeToHex(property), "00 00 10 01 00 04 00 01 0A 00 04 00 01 00 04 00 02");
    EXPECT_EQ(property.ToString().GetString(), "ono: 4097,descriptor: {" + descriptor.ToString().GetString() + "}");
    OcaProperty decoded;
    EXPECT_TRUE(DecodeFromHex(decoded, "00 00 10 01 00 04 00 01 0A 00 04 00 01 00 04 00 02").result);
    EXPECT_EQ(decoded, property);
}

TEST(OcaPropertyDescriptorTest, FailedDecodeResetsEveryField)
{
    OcaPropertyDescriptor descriptor(OcaPropertyID(9, 9), OCABASEDATATYPE_STRING, OcaMethodID(9, 9),
                                     OcaMethodID(9, 9));
    // Good property ID, then a base data type out of range.
    DecodeOutcome outcome(DecodeFromHex(descriptor, "00 04 00 01 10 00 04 00 01 00 04 00 02"));
    EXPECT_FALSE(outcome.result);
    // The 5 bytes are the four property ID bytes plus the refused type byte, in line with a range
    // refusal that still reads its byte.
    EXPECT_EQ(outcome.consumed, 5u);
    // Checked on its own, so a failure shows whether the property ID decoded first was cleared.
    EXPECT_EQ(descriptor.GetPropertyID(), OcaPropertyID(0, 0));
    EXPECT_EQ(descriptor, OcaPropertyDescriptor());

    // Truncated at every length: always fails and leaves the default.
    const std::vector<OcaUint8> good(HexBytes("00 04 00 01 0A 00 04 00 01 00 04 00 02"));
    // Every prefix from 0 to 12 bytes is tried; the full 13 is left out, so each length stops
    // inside some field.
    for (std::size_t length(0); length < good.size(); ++length)
    {
        SCOPED_TRACE(length);
        // Rebuilt with non-default values on each pass, so a missed reset cannot be hidden by the
        // pass before it.
        OcaPropertyDescriptor cut(OcaPropertyID(9, 9), OCABASEDATATYPE_STRING, OcaMethodID(9, 9), OcaMethodID(9, 9));
        EXPECT_FALSE(DecodeFromHex(cut, ToHex(good.data(), length)).result);
        EXPECT_EQ(cut, OcaPropertyDescriptor());
    }
}
}
