/*
 * Tests the local writer and reader, which lay values out in the host's byte order with a size
 * fixed by the type alone. Values may sit at unaligned positions, byte runs are copied as they
 * are, and a zero-length run writes nothing. A read with too few bytes fails and leaves the value,
 * the count and the cursor untouched; reading a run into null skips it. Null cursors, and a null
 * run with a nonzero count, end in assertions. The helpers write into a buffer sized by the writer
 * and read back requiring every byte to be consumed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/OCA/OCF/LocalReader.h"
#include "common/OCA/OCF/LocalWriter.h"
#include "support/HexBytes.h"

namespace
{
    // Writes one value through the local writer into a buffer sized by the
    // writer itself and returns the bytes.
    template <class T>
    std::vector<OcaUint8> WriteLocal(T value)
    {
        LocalWriter writer;
        // Filled with 0xEE so any byte the writer skipped would show in the hex.
        std::vector<OcaUint8> buffer(writer.GetSize(value), 0xEE);
        OcaUint8* cursor(buffer.data());
        writer.Write(value, &cursor);
        EXPECT_EQ(buffer.data() + buffer.size(), cursor);
        return buffer;
    }

    template <class T>
    T ReadLocal(const std::vector<OcaUint8>& bytes)
    {
        LocalReader reader;
        // Value-initialized, so a read that did nothing would give zero, not garbage.
        T value{};
        OcaUint32 bytesLeft(static_cast<OcaUint32>(bytes.size()));
        const OcaUint8* cursor(bytes.data());
        EXPECT_TRUE(reader.Read(bytesLeft, &cursor, value));
        EXPECT_EQ(0u, bytesLeft);
        EXPECT_EQ(bytes.data() + bytes.size(), cursor);
        return value;
    }
}

// The local form is the host's little-endian layout on x86-64.
TEST(LocalWriterTest, WritesBaseTypesInHostOrder)
{
    EXPECT_EQ(ToHex(WriteLocal<OcaBoolean>(true)), "01");
    EXPECT_EQ(ToHex(WriteLocal<OcaBoolean>(false)), "00");
    EXPECT_EQ(ToHex(WriteLocal<OcaInt8>(-2)), "FE");
    EXPECT_EQ(ToHex(WriteLocal<OcaUint8>(0x7F)), "7F");
    EXPECT_EQ(ToHex(WriteLocal<OcaInt16>(-2)), "FE FF");
    // 0x0102 gives its low byte first: "02 01". Float 1.0 has the IEEE bits 3F800000, stored low
    // byte first.
    EXPECT_EQ(ToHex(WriteLocal<OcaUint16>(0x0102)), "02 01");
    EXPECT_EQ(ToHex(WriteLocal<OcaInt32>(-2)), "FE FF FF FF");
    EXPECT_EQ(ToHex(WriteLocal<OcaUint32>(0x01020304u)), "04 03 02 01");
    EXPECT_EQ(ToHex(WriteLocal<OcaInt64>(-2)), "FE FF FF FF FF FF FF FF");
    EXPECT_EQ(ToHex(WriteLocal<OcaUint64>(0x0102030405060708ull)), "08 07 06 05 04 03 02 01");
    EXPECT_EQ(ToHex(WriteLocal<OcaFloat32>(1.0f)), "00 00 80 3F");
    EXPECT_EQ(ToHex(WriteLocal<OcaFloat64>(1.0)), "00 00 00 00 00 00 F0 3F");
}

TEST(LocalWriterTest, SizesDependOnTheTypeOnly)
{
    LocalWriter writer;
    EXPECT_EQ(1u, writer.GetSize(OcaBoolean(true)));
    EXPECT_EQ(1u, writer.GetSize(OcaInt8(-1)));
    EXPECT_EQ(1u, writer.GetSize(OcaUint8(200)));
    EXPECT_EQ(2u, writer.GetSize(OcaInt16(0)));
    EXPECT_EQ(2u, writer.GetSize(OcaUint16(65535)));
    EXPECT_EQ(4u, writer.GetSize(OcaInt32(0)));
    EXPECT_EQ(4u, writer.GetSize(OcaUint32(7)));
    EXPECT_EQ(4u, writer.GetSize(OcaFloat32(2.5f)));
    EXPECT_EQ(8u, writer.GetSize(OcaInt64(0)));
    EXPECT_EQ(8u, writer.GetSize(OcaUint64(1)));
    EXPECT_EQ(8u, writer.GetSize(OcaFloat64(0.0)));
    // A byte run sizes to its count whatever the pointer, here 13 with a null pointer.
    EXPECT_EQ(13u, writer.GetSize(static_cast<const OcaUint8*>(nullptr), 13));
}

TEST(LocalWriterTest, ByteRunsAreCopiedAsIsAndEmptyRunsWriteNothing)
{
    LocalWriter writer;
    const OcaUint8 run[] = {0xAA, 0xBB, 0xCC};
    std::vector<OcaUint8> buffer(4, 0);
    // Writing from offset 1 changes only bytes 1 to 3, and the cursor ends one past them.
    OcaUint8* cursor(buffer.data() + 1);
    writer.Write(run, 3, &cursor);
    EXPECT_EQ(buffer.data() + 4, cursor);
    EXPECT_EQ(ToHex(buffer), "00 AA BB CC");

    cursor = buffer.data();
    // Zero-length runs, even with a null pointer, leave both the cursor and the buffer unchanged.
    writer.Write(run, 0, &cursor);
    writer.Write(nullptr, 0, &cursor);
    EXPECT_EQ(buffer.data(), cursor);
    EXPECT_EQ(ToHex(buffer), "00 AA BB CC");
}

TEST(LocalWriterTest, ValuesFollowEachOtherAtUnalignedPositions)
{
    LocalWriter writer;
    // 13 bytes in total: the OcaUint32 starts at offset 1 and the OcaFloat64 at 5, neither
    // aligned, and both are still written whole.
    std::vector<OcaUint8> buffer(1 + 4 + 8, 0);
    OcaUint8* cursor(buffer.data());
    writer.Write(OcaUint8(9), &cursor);
    writer.Write(OcaUint32(0x0A0B0C0Du), &cursor);
    writer.Write(OcaFloat64(-2.0), &cursor);
    EXPECT_EQ(ToHex(buffer), "09 0D 0C 0B 0A 00 00 00 00 00 00 00 C0");
}

TEST(LocalReaderTest, ReadsWhatTheWriterWrote)
{
    EXPECT_TRUE(ReadLocal<OcaBoolean>(WriteLocal<OcaBoolean>(true)));
    EXPECT_EQ(-5, ReadLocal<OcaInt8>(WriteLocal<OcaInt8>(-5)));
    EXPECT_EQ(250, ReadLocal<OcaUint8>(WriteLocal<OcaUint8>(250)));
    EXPECT_EQ(-300, ReadLocal<OcaInt16>(WriteLocal<OcaInt16>(-300)));
    EXPECT_EQ(0xBEEF, ReadLocal<OcaUint16>(WriteLocal<OcaUint16>(0xBEEF)));
    EXPECT_EQ(-70000, ReadLocal<OcaInt32>(WriteLocal<OcaInt32>(-70000)));
    EXPECT_EQ(0xDEADBEEFu, ReadLocal<OcaUint32>(WriteLocal<OcaUint32>(0xDEADBEEFu)));
    EXPECT_EQ(-(1ll << 40), ReadLocal<OcaInt64>(WriteLocal<OcaInt64>(-(1ll << 40))));
    EXPECT_EQ(0xFFFFFFFFFFFFFFFFull, ReadLocal<OcaUint64>(WriteLocal<OcaUint64>(0xFFFFFFFFFFFFFFFFull)));
    EXPECT_EQ(1.0f, ReadLocal<OcaFloat32>(HexBytes("00 00 80 3F")));
    EXPECT_EQ(-2.5, ReadLocal<OcaFloat64>(WriteLocal<OcaFloat64>(-2.5)));
    // A byte of 02 also reads as true, not only 01.
    EXPECT_TRUE(ReadLocal<OcaBoolean>(HexBytes("02")));
    EXPECT_FALSE(ReadLocal<OcaBoolean>(HexBytes("00")));
}

TEST(LocalReaderTest, TooFewBytesChangeNothing)
{
    LocalReader reader;
    const std::vector<OcaUint8> bytes(HexBytes("01 02 03"));
    const OcaUint8* cursor(bytes.data());
    OcaUint32 bytesLeft(3);
    OcaInt32 value(42);
    // Four bytes are needed but only three are left, so the read fails and the value stays 42.
    EXPECT_FALSE(reader.Read(bytesLeft, &cursor, value));
    EXPECT_EQ(42, value);
    EXPECT_EQ(3u, bytesLeft);
    EXPECT_EQ(bytes.data(), cursor);

    OcaUint8 run[4] = {0, 0, 0, 0};
    // A 4-byte run with 3 left fails the same way and leaves the destination zeroed.
    EXPECT_FALSE(reader.Read(bytesLeft, &cursor, 4, run));
    EXPECT_EQ(3u, bytesLeft);
    EXPECT_EQ(bytes.data(), cursor);
    EXPECT_EQ(ToHex(run, 4), "00 00 00 00");

    OcaUint16 exact(0);
    // Limiting the count to 2 lets an OcaUint16 read exactly "01 02" as 0x0201 and end with 0
    // left.
    bytesLeft = 2;
    EXPECT_TRUE(reader.Read(bytesLeft, &cursor, exact));
    EXPECT_EQ(0x0201, exact);
    EXPECT_EQ(0u, bytesLeft);
}

TEST(LocalReaderTest, ByteRunIsCopiedOrSkipped)
{
    LocalReader reader;
    const std::vector<OcaUint8> bytes(HexBytes("01 02 03 04 05"));
    const OcaUint8* cursor(bytes.data());
    OcaUint32 bytesLeft(5);
    OcaUint8 run[2] = {0, 0};
    EXPECT_TRUE(reader.Read(bytesLeft, &cursor, 2, run));
    EXPECT_EQ(ToHex(run, 2), "01 02");
    // A null destination skips the two bytes: one byte is left and the cursor is 4 past the start.
    EXPECT_TRUE(reader.Read(bytesLeft, &cursor, 2, nullptr));
    EXPECT_EQ(1u, bytesLeft);
    EXPECT_EQ(bytes.data() + 4, cursor);
    OcaUint8 last(0);
    EXPECT_TRUE(reader.Read(bytesLeft, &cursor, last));
    EXPECT_EQ(5, last);
}

TEST(LocalWriterDeathTest, NullCursorsAndNullRunsWithACountAreProgrammingErrors)
{
    LocalWriter writer;
    OcaUint8 byte(0);
    OcaUint8* nullCursor(nullptr);
    OcaUint8* cursor(&byte);
    // Each pattern matches the assertion text, with parentheses, the asterisk and the bars escaped
    // for the regex.
    EXPECT_DEATH(writer.Write(OcaUint16(1), nullptr), "(NULL|nullptr) != destination");
    EXPECT_DEATH(writer.Write(OcaUint16(1), &nullCursor), "(NULL|nullptr) != \\*destination");
    EXPECT_DEATH(writer.Write(nullptr, 1, &cursor), "\\((NULL|nullptr) != values\\) \\|\\| \\(0 == nrOfBytes\\)");
}

TEST(LocalReaderDeathTest, NullCursorsAreProgrammingErrors)
{
    LocalReader reader;
    OcaUint32 bytesLeft(4);
    OcaUint32 value(0);
    const OcaUint8* nullCursor(nullptr);
    EXPECT_DEATH(reader.Read(bytesLeft, nullptr, value), "(NULL|nullptr) != source");
    // Both a null pointer to the cursor and a null cursor must assert.
    EXPECT_DEATH(reader.Read(bytesLeft, &nullCursor, value), "(NULL|nullptr) != \\*source");
}
