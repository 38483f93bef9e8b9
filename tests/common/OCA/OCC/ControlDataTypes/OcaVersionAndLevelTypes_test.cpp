/*
 * Tests OcaVersion, OcaManagerDescriptor and OcaDBr: their big-endian encodings byte for byte,
 * their text forms, equality and round trips, and how decoding treats input outside the accepted
 * values. ClassIDOf builds a class ID from a vector, so cases can write the fields inline. Death
 * tests cover the class-version check at construction and the null-cursor assertions.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaDBr.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagerDescriptor.h"
#include "common/OCA/OCC/ControlDataTypes/OcaVersion.h"
#include "ValueCodecCheck.h"

using namespace ValueCodecCheck;

namespace
{
// The field count is the vector's size cast to 16 bits, so {1, 3, 1} gives a three-field class ID.
OcaClassID ClassIDOf(std::vector<OcaUint16> fields)
{
    return OcaClassID(static_cast<OcaUint16>(fields.size()), fields.data());
}
} // namespace

TEST(OcaVersion, TextPrintsTheFullNumbersHoweverLarge)
{
    struct Case
    {
        OcaUint32 major;
        OcaUint32 minor;
        OcaUint32 build;
        OcaUint16 component;
        const char* text;
    };
    // The minor number prints zero-padded to two digits and the build to four, so 1, 2, 3 gives
    // 1.02.0003. Larger numbers simply widen their field.
    const Case cases[] = {
        {1, 2, 3, 0, "version: 1.02.0003,component: 0"},
        {10, 20, 12345, 7, "version: 10.20.12345,component: 7"},
        // Three maximal numbers need 32 characters, far beyond any short buffer.
        {4294967295U, 4294967295U, 4294967295U, 65535,
         "version: 4294967295.4294967295.4294967295,component: 65535"},
    };
    for (const Case& c : cases)
    {
        const OcaVersion version(c.major, c.minor, c.build, static_cast<OcaComponent>(c.component));
        EXPECT_EQ(version.ToString().GetString(), c.text);
    }
}

TEST(OcaVersion, EncodesThreeNumbersAndASixteenBitComponent)
{
    const OcaVersion version(1, 2, 3, static_cast<OcaComponent>(0x0102));
    // Three 32-bit numbers come first, then the component as two bytes, so 0x0102 becomes 01 02.
    EXPECT_EQ(EncodeToHex(version), "00 00 00 01 00 00 00 02 00 00 00 03 01 02");
    ExpectRoundTripAndTruncationsReset(version);

    // Every 16-bit component number is accepted.
    OcaVersion decoded;
    // Component 0xFFFF, the largest 16-bit value, is taken as is.
    ASSERT_TRUE(DecodeFromHex(decoded, "00 00 00 00 00 00 00 00 00 00 00 00 FF FF").result);
    EXPECT_EQ(static_cast<OcaUint16>(decoded.GetComponent()), 0xFFFF);
    // Only the component differs from the default, and that alone makes the two unequal.
    EXPECT_NE(decoded, OcaVersion());
}

TEST(OcaManagerDescriptor, EncodesNumberNameClassIDAndVersion)
{
    const OcaManagerDescriptor descriptor(1, OcaString("DeviceManager"), ClassIDOf({1, 3, 1}), 2);
    // Object number 1 in four bytes, then the name as length 00 0D (13) followed by its 13 bytes.
    // Next comes the class ID as field count 00 03 with fields 1, 3, 1, and finally class version
    // 00 02.
    EXPECT_EQ(EncodeToHex(descriptor),
              "00 00 00 01 00 0D 44 65 76 69 63 65 4D 61 6E 61 67 65 72 00 03 00 01 00 03 00 01 00 02");
    EXPECT_EQ(descriptor.ToString().GetString(),
              "objectNumber: 1,name: DeviceManager,classID: {1.3.1},classVersion: 2");
    ExpectRoundTripAndTruncationsReset(descriptor);

    // Each of these differs from descriptor in just one field: the class ID, the class version,
    // then the object number.
    EXPECT_NE(descriptor, OcaManagerDescriptor(1, OcaString("DeviceManager"), ClassIDOf({1, 3, 2}), 2));
    EXPECT_NE(descriptor, OcaManagerDescriptor(1, OcaString("DeviceManager"), ClassIDOf({1, 3, 1}), 3));
    EXPECT_NE(descriptor, OcaManagerDescriptor(2, OcaString("DeviceManager"), ClassIDOf({1, 3, 1}), 2));

    // A class ID whose first field is not 1 fails the whole descriptor.
    OcaManagerDescriptor decoded = descriptor;
    // Object 1, a one-byte name, a class ID with the single field 2, and class version 2. The
    // field 2 is what fails.
    EXPECT_FALSE(DecodeFromHex(decoded, "00 00 00 01 00 01 41 00 01 00 02 00 02").result);
    EXPECT_EQ(decoded, OcaManagerDescriptor());
}

TEST(OcaDBr, EncodesTwoFloatsAndPrintsThem)
{
    const OcaDBr level(-6.0f, 0.0f);
    // -6.0f has the bits 0xC0C00000, and 0.0f is all zero bytes.
    EXPECT_EQ(EncodeToHex(level), "C0 C0 00 00 00 00 00 00");
    EXPECT_EQ(level.ToString().GetString(), "value: -6.000000,ref: 0.000000");
    ExpectRoundTripAndTruncationsReset(OcaDBr(-6.5f, 20.0f));
}

TEST(OcaVersionAndLevelTypesDeathTest, ConstructionChecks)
{
    // A class version of zero must trip the constructor's assertion.
    EXPECT_DEATH(OcaManagerDescriptor(1, OcaString("X"), ClassIDOf({1, 3, 1}), 0), "m_classVersion > 0");
    OcaVersion version;
    OcaUint32 bytesLeft = 0;
    EXPECT_DEATH(version.Marshal(nullptr, Writer()), "(NULL|nullptr) != destination");
    EXPECT_DEATH(version.Unmarshal(bytesLeft, nullptr, Reader()), "(NULL|nullptr) != source");
}
