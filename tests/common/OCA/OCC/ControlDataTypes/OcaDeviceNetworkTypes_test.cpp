/*
 * Tests for the small device and network value types: OcaModelGUID, the blob-wrapping network
 * address and node ID, the system interface ID, network statistics and the model description. Each
 * type is checked for its byte layout through EncodeToHex, its ToString text, equality and
 * setters. ExpectRoundTripAndTruncationsReset from ValueCodecCheck checks that decoding the
 * encoding gives the value back and that truncated input resets it. BlobOf turns a hex string into
 * an OcaBlob, so blob contents are written the same way as the expected wire bytes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelGUID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkNodeID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkStatistics.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkSystemInterfaceID.h"
#include "ValueCodecCheck.h"

using namespace ValueCodecCheck;

namespace
{
// The byte count is narrowed to OcaUint16, in line with the two-byte length prefix that blobs
// carry in the encodings below.
OcaBlob BlobOf(const std::string& hex)
{
    const std::vector<OcaUint8> bytes = HexBytes(hex);
    return OcaBlob(static_cast<OcaUint16>(bytes.size()), bytes.data());
}
} // namespace

TEST(OcaModelGUID, SplitsTheValueIntoManufacturerAndModelCode)
{
    // The eight bytes split into one reserved byte, three manufacturer-code bytes and four
    // model-code bytes.
    const OcaModelGUID guid(0x00FA2EE912345678ULL);
    EXPECT_EQ(ToHex(guid.GetMfrCode().GetValue(), 3), "FA 2E E9");
    EXPECT_EQ(ToHex(guid.GetModelCode().GetValue(), 4), "12 34 56 78");
    EXPECT_EQ(EncodeToHex(guid), "00 FA 2E E9 12 34 56 78");
    // The top byte is not part of the identifier.
    EXPECT_EQ(OcaModelGUID(0xABFA2EE912345678ULL), guid);
    // Whatever its bytes, only the sizes of the codes are printed.
    EXPECT_EQ(guid.ToString().GetString(), "mfrCode: {size: 3},modelCode: {size: 4}");

    OcaModelGUID reinitialised(0x0011223344556677ULL);
    // Initialize replaces the whole value, so nothing of the earlier 0011223344556677 remains.
    reinitialised.Initialize(0x00FA2EE912345678ULL);
    EXPECT_EQ(reinitialised, guid);
}

TEST(OcaModelGUID, DecodesEightRawBytesAndZeroesOnShortInput)
{
    OcaModelGUID guid;
    // Unlike construction, decoding keeps the reserved byte: 07 is read and then re-encoded.
    ASSERT_TRUE(DecodeFromHex(guid, "07 FA 2E E9 12 34 56 78").result);
    EXPECT_EQ(ToHex(guid.GetReserved().GetValue(), 1), "07");
    EXPECT_EQ(EncodeToHex(guid), "07 FA 2E E9 12 34 56 78");

    // Seven bytes are one short of eight; the failed decode zeroes all eight bytes, the reserved
    // byte included.
    EXPECT_FALSE(DecodeFromHex(guid, "00 FA 2E E9 12 34 56").result);
    EXPECT_EQ(EncodeToHex(guid), "00 00 00 00 00 00 00 00");
    ExpectRoundTripAndTruncationsReset(OcaModelGUID(0x00FA2EE912345678ULL));
}

TEST(OcaNetworkBlobTypes, EncodeTheirBlobAndPrintOnlyItsSize)
{
    const OcaNetworkAddress address(BlobOf("C0 A8 01 02 1F 90"));
    // A blob encodes as a two-byte big-endian length (here 00 06) followed by its bytes.
    EXPECT_EQ(EncodeToHex(address), "00 06 C0 A8 01 02 1F 90");
    EXPECT_EQ(address.ToString().GetString(), "value: {size: 6}");
    ExpectRoundTripAndTruncationsReset(address);

    const OcaNetworkNodeID nodeID(BlobOf("00 02 41 42"));
    EXPECT_EQ(EncodeToHex(nodeID), "00 04 00 02 41 42");
    EXPECT_EQ(nodeID.ToString().GetString(), "value: {size: 4}");
    // A default node ID holds an empty blob, so any content makes it unequal.
    EXPECT_NE(nodeID, OcaNetworkNodeID());
    ExpectRoundTripAndTruncationsReset(nodeID);

    OcaNetworkAddress changed;
    changed.SetValue(BlobOf("01"));
    EXPECT_EQ(changed.GetValue(), BlobOf("01"));
    // An empty blob encodes as its zero length alone.
    EXPECT_EQ(EncodeToHex(OcaNetworkAddress()), "00 00");
}

TEST(OcaNetworkSystemInterfaceID, EncodesHandleThenAddress)
{
    const OcaNetworkSystemInterfaceID id(BlobOf("00 00 00 02"), OcaNetworkAddress(BlobOf("0A 00 00 01")));
    // The handle blob comes first, then the address, each with its own length prefix: 2 + 4 + 2 +
    // 4 = 12 bytes.
    EXPECT_EQ(EncodeToHex(id), "00 04 00 00 00 02 00 04 0A 00 00 01");
    // The nested address prints inside its own braces, while the handle blob prints only its size.
    EXPECT_EQ(id.ToString().GetString(), "systemInterfaceHandle: {size: 4},myNetworkAddress: {value: {size: 4}}");
    ExpectRoundTripAndTruncationsReset(id);

    OcaNetworkSystemInterfaceID changed;
    changed.SetSystemInterfaceHandle(BlobOf("00 00 00 02"));
    changed.SetNetworkAddress(OcaNetworkAddress(BlobOf("0A 00 00 01")));
    // The setters must produce a value equal to the one the constructor builds.
    EXPECT_EQ(changed, id);
}

TEST(OcaNetworkStatistics, EncodesTransmitThenReceiveErrors)
{
    const OcaNetworkStatistics statistics(1, 0x01020304);
    // Both counters are four bytes big-endian, transmit first; 0x01020304 prints in decimal as
    // 16909060.
    EXPECT_EQ(EncodeToHex(statistics), "00 00 00 01 01 02 03 04");
    EXPECT_EQ(statistics.ToString().GetString(), "txErrors: 1,rxErrors: 16909060");
    ExpectRoundTripAndTruncationsReset(statistics);
}

TEST(OcaModelDescription, EncodesThreeStrings)
{
    const OcaModelDescription description(OcaString("Mk"), OcaString("Amp"), OcaString("1.0"));
    // Each string is a two-byte length followed by its bytes, in the order manufacturer, name,
    // version.
    EXPECT_EQ(EncodeToHex(description), "00 02 4D 6B 00 03 41 6D 70 00 03 31 2E 30");
    EXPECT_EQ(description.ToString().GetString(), "manufacturer: Mk,name: Amp,version: 1.0");
    ExpectRoundTripAndTruncationsReset(description);

    // Invalid text in the last string fails the whole description.
    OcaModelDescription decoded = description;
    // The first two strings are well formed; the third carries a byte the decoder refuses, and the
    // whole description falls back to its default instead of keeping the first two.
    EXPECT_FALSE(DecodeFromHex(decoded, "00 01 41 00 01 42 00 01 FF").result);
    EXPECT_EQ(decoded, OcaModelDescription());
}

TEST(OcaDeviceNetworkTypesDeathTest, NullCursorsAreProgrammingErrors)
{
    OcaModelGUID guid;
    OcaNetworkSystemInterfaceID id;
    OcaUint32 bytesLeft = 0;
    // Each type asserts on a null cursor in its own Marshal and Unmarshal, even when bytesLeft is
    // 0.
    EXPECT_DEATH(guid.Marshal(nullptr, Writer()), "(NULL|nullptr) != destination");
    EXPECT_DEATH(guid.Unmarshal(bytesLeft, nullptr, Reader()), "(NULL|nullptr) != source");
    EXPECT_DEATH(id.Marshal(nullptr, Writer()), "(NULL|nullptr) != destination");
    EXPECT_DEATH(id.Unmarshal(bytesLeft, nullptr, Reader()), "(NULL|nullptr) != source");
}
