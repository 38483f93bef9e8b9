/*
 * Tests the two byte-blob types against the OCP.1 writer and reader: OcaBlob marshals a 16-bit
 * size and then its bytes, while OcaBlobFixedLen<N> marshals exactly N bytes with no count.
 * Decoding goes through ValueCodecCheck::DecodePrefix, which also reports how many bytes were
 * consumed. The tests cover short input, empty blobs, copies, equality and the text form, which
 * shows only the size.
 */
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"
#include "ValueCodecCheck.h"

namespace
{
    const Ocp1Writer gs_writer;
    const Ocp1Reader gs_reader;

    // The byte count is narrowed to 16 bits, the width of the blob's size field.
    OcaBlob BlobOf(const std::string& hex)
    {
        std::vector<OcaUint8> bytes = HexBytes(hex);
        return OcaBlob(static_cast<OcaUint16>(bytes.size()), bytes.data());
    }
}

TEST(OcaBlob, MarshalsSizeThenBytesAndRoundTrips)
{
    EXPECT_EQ(EncodeToHex(BlobOf("0A 0B 0C")), "00 03 0A 0B 0C");
    EXPECT_EQ(EncodeToHex(OcaBlob()), "00 00");
    EXPECT_EQ(OcaBlob().GetSize(gs_writer), 2u);

    // The trailing FF lies beyond the blob, so only the 2-byte size and 3 data bytes, five in all,
    // are consumed.
    const std::vector<OcaUint8> wire = HexBytes("00 03 0A 0B 0C FF");
    OcaBlob value;
    OcaUint32 consumed = 0;
    EXPECT_TRUE(ValueCodecCheck::DecodePrefix(value, wire, wire.size(), consumed));
    EXPECT_EQ(consumed, 5u);
    EXPECT_EQ(value, BlobOf("0A 0B 0C"));

    // An empty blob on the wire gives a blob without an array.
    const std::vector<OcaUint8> empty = HexBytes("00 00");
    // The blob starts with content to show that decoding an empty blob replaces it.
    OcaBlob fromEmpty = BlobOf("01");
    EXPECT_TRUE(ValueCodecCheck::DecodePrefix(fromEmpty, empty, empty.size(), consumed));
    EXPECT_EQ(fromEmpty.GetDataSize(), 0);
    EXPECT_EQ(fromEmpty.GetData(), nullptr);
}

TEST(OcaBlob, SizeBeyondTheInputConsumesOnlyTheSizeAndEmpties)
{
    // The size says 5 but only 3 bytes follow: decoding fails after consuming the 2-byte size and
    // leaves the blob empty.
    const std::vector<OcaUint8> wire = HexBytes("00 05 01 02 03");
    OcaBlob value = BlobOf("99");
    OcaUint32 consumed = 0;
    EXPECT_FALSE(ValueCodecCheck::DecodePrefix(value, wire, wire.size(), consumed));
    EXPECT_EQ(consumed, 2u);
    EXPECT_EQ(value.GetDataSize(), 0);
    EXPECT_EQ(value.GetData(), nullptr);

    // A single byte cannot hold the size, so nothing is consumed and the blob ends equal to a
    // default one.
    const std::vector<OcaUint8> oneByte = HexBytes("00");
    OcaBlob other = BlobOf("99");
    EXPECT_FALSE(ValueCodecCheck::DecodePrefix(other, oneByte, oneByte.size(), consumed));
    EXPECT_EQ(consumed, 0u);
    EXPECT_EQ(other, OcaBlob());
}

TEST(OcaBlob, CopyAssignmentAndEquality)
{
    OcaBlob original = BlobOf("01 02");
    OcaBlob copy(original);
    EXPECT_EQ(copy, original);
    // The copy gets its own array instead of sharing the original's pointer.
    EXPECT_NE(copy.GetData(), original.GetData());
    OcaBlob assigned = BlobOf("05 06 07");
    assigned = original;
    EXPECT_EQ(assigned, original);
    assigned = OcaBlob();
    EXPECT_EQ(assigned.GetData(), nullptr);
    // Self-assignment keeps the contents.
    OcaBlob& self = original;
    original = self;
    EXPECT_EQ(original, BlobOf("01 02"));

    EXPECT_NE(BlobOf("01 02"), BlobOf("01 03"));
    // Equality compares sizes as well, so a trailing zero byte makes the two blobs differ.
    EXPECT_NE(BlobOf("01"), BlobOf("01 00"));
    EXPECT_EQ(OcaBlob(0, nullptr), OcaBlob());
}

TEST(OcaBlob, TextShowsOnlyTheSize)
{
    std::vector<OcaUint8> bytes(12, 0x41);
    EXPECT_EQ(OcaBlob(12, bytes.data()).ToString().GetString(), "size: 12");
    EXPECT_EQ(OcaBlob().ToString().GetString(), "size: 0");
    EXPECT_EQ(ValueToString(OcaBlob(12, bytes.data())).GetString(), "size: 12");
}

TEST(OcaBlobFixedLen, MarshalsExactlyNBytesWithoutCount)
{
    const std::vector<OcaUint8> bytes = HexBytes("00 1A 2B 3C 4D 5E");
    OcaBlobFixedLen<6> mac(bytes.data());
    EXPECT_EQ(EncodeToHex(mac), "00 1A 2B 3C 4D 5E");
    EXPECT_EQ(mac.GetSize(gs_writer), 6u);
    EXPECT_EQ(OcaBlobFixedLen<6>::LENGTH, 6);
    // A default fixed-length blob marshals as N zero bytes.
    EXPECT_EQ(EncodeToHex(OcaBlobFixedLen<3>()), "00 00 00");

    const std::vector<OcaUint8> wire = HexBytes("01 02 03 04 05");
    OcaBlobFixedLen<4> value;
    OcaUint32 consumed = 0;
    EXPECT_TRUE(ValueCodecCheck::DecodePrefix(value, wire, wire.size(), consumed));
    EXPECT_EQ(consumed, 4u);
    EXPECT_EQ(ToHex(value.GetValue(), 4), "01 02 03 04");
}

// A fixed blob with fewer than N bytes left fails, consumes nothing and overwrites the earlier
// bytes with zeros.
TEST(OcaBlobFixedLen, ShortInputConsumesNothingAndLeavesZeros)
{
    const std::vector<OcaUint8> wire = HexBytes("01 02 03");
    const std::vector<OcaUint8> previous = HexBytes("AA BB CC DD");
    OcaBlobFixedLen<4> value(previous.data());
    OcaUint32 consumed = 99;
    EXPECT_FALSE(ValueCodecCheck::DecodePrefix(value, wire, wire.size(), consumed));
    EXPECT_EQ(consumed, 0u);
    EXPECT_EQ(ToHex(value.GetValue(), 4), "00 00 00 00");
}

TEST(OcaBlobFixedLen, EqualityCopyAndText)
{
    const std::vector<OcaUint8> a = HexBytes("01 02 03");
    const std::vector<OcaUint8> b = HexBytes("01 02 04");
    OcaBlobFixedLen<3> first(a.data());
    OcaBlobFixedLen<3> copy(first);
    EXPECT_EQ(copy, first);
    EXPECT_NE(OcaBlobFixedLen<3>(b.data()), first);
    OcaBlobFixedLen<3> assigned;
    assigned = first;
    EXPECT_EQ(assigned, first);
    EXPECT_EQ(OcaBlobFixedLen<3>().ToString().GetString(), "size: 3");
    EXPECT_EQ(first.ToString().GetString(), "size: 3");
    EXPECT_EQ(OcaBlobFixedLen<16>().ToString().GetString(), "size: 16");
}

// Null data pointers, passed to a constructor or given as the destination or source of a marshal
// call, trigger asserts.
TEST(OcaBlobDeathTest, MissingBytesAreProgrammingErrors)
{
    EXPECT_DEATH(OcaBlob(3, nullptr), "(NULL|nullptr) != data");
    EXPECT_DEATH(OcaBlobFixedLen<4>(nullptr), "(NULL|nullptr) != value");
    OcaBlob blob;
    OcaUint32 bytesLeft = 2;
    EXPECT_DEATH(blob.Marshal(nullptr, gs_writer), "(NULL|nullptr) != destination");
    EXPECT_DEATH(blob.Unmarshal(bytesLeft, nullptr, gs_reader), "(NULL|nullptr) != source");
    OcaBlobFixedLen<2> fixed;
    EXPECT_DEATH(fixed.Marshal(nullptr, gs_writer), "(NULL|nullptr) != destination");
    EXPECT_DEATH(fixed.Unmarshal(bytesLeft, nullptr, gs_reader), "(NULL|nullptr) != source");
}
