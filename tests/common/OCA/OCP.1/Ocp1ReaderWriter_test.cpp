/*
 * Checks the OCP.1 writer and reader on fixed-width values and byte runs. Values go on the wire
 * big-endian, in a size that GetSize derives from the type alone. Reads advance a cursor and
 * decrement a count of bytes left. Encode and Decode pass each value through a buffer of exactly
 * its size. The other tests check that a read lacking bytes changes neither target, cursor nor
 * count, and that null cursors end the process through an assertion.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"

namespace
{
    const Ocp1Writer gs_writer;
    const Ocp1Reader gs_reader;

    // Writes one value into a buffer sized by GetSize and checks that the
    // cursor moved by exactly that size.
    template <typename T>
    std::string Encode(T value)
    {
        // The buffer holds exactly GetSize bytes, so a Write that moved the cursor any other
        // distance fails the check below.
        std::vector<OcaUint8> buffer(gs_writer.GetSize(value));
        OcaUint8* cursor = buffer.data();
        gs_writer.Write(value, &cursor);
        EXPECT_EQ(cursor, buffer.data() + buffer.size());
        return ToHex(buffer);
    }

    template <typename T>
    T Decode(const std::string& hex)
    {
        std::vector<OcaUint8> bytes = HexBytes(hex);
        const OcaUint8* cursor = bytes.data();
        OcaUint32 bytesLeft = static_cast<OcaUint32>(bytes.size());
        T value{};
        // A successful read with zero bytes left and the cursor at the end means Read consumed
        // exactly the value's width.
        EXPECT_TRUE(gs_reader.Read(bytesLeft, &cursor, value));
        EXPECT_EQ(bytesLeft, 0u);
        EXPECT_EQ(cursor, bytes.data() + bytes.size());
        return value;
    }

    // With one byte fewer than the width, the read fails and touches nothing.
    template <typename T>
    void ExpectShortReadChangesNothing(T sentinel)
    {
        // Sixteen real bytes lie behind the cursor but only width − 1 are declared, so only the
        // count can make the read fail.
        std::vector<OcaUint8> bytes(16, 0xAB);
        const OcaUint32 width = gs_writer.GetSize(sentinel);
        const OcaUint8* cursor = bytes.data();
        OcaUint32 bytesLeft = width - 1;
        T value = sentinel;
        EXPECT_FALSE(gs_reader.Read(bytesLeft, &cursor, value)) << "width " << width;
        EXPECT_EQ(bytesLeft, width - 1);
        EXPECT_EQ(cursor, bytes.data());
        // memcmp compares raw bytes, so an unchanged float sentinel matches even in cases where ==
        // on floats would not.
        EXPECT_EQ(0, std::memcmp(&value, &sentinel, sizeof(T)));
    }
}

TEST(Ocp1Writer, WritesBigEndianGoldenBytes)
{
    EXPECT_EQ(Encode<OcaBoolean>(true), "01");
    EXPECT_EQ(Encode<OcaBoolean>(false), "00");
    // Two's complement of −2 in each width: all bits set except the lowest.
    EXPECT_EQ(Encode<OcaInt8>(-2), "FE");
    EXPECT_EQ(Encode<OcaInt16>(-2), "FF FE");
    EXPECT_EQ(Encode<OcaInt32>(-2), "FF FF FF FE");
    EXPECT_EQ(Encode<OcaInt64>(-2), "FF FF FF FF FF FF FF FE");
    EXPECT_EQ(Encode<OcaUint8>(0xA5), "A5");
    EXPECT_EQ(Encode<OcaUint16>(0x1234), "12 34");
    EXPECT_EQ(Encode<OcaUint32>(1), "00 00 00 01");
    EXPECT_EQ(Encode<OcaUint64>(0x0102030405060708ULL), "01 02 03 04 05 06 07 08");
    // IEEE 754 single-precision 1.0 has sign 0 and exponent 127, giving 3F 80 00 00 most
    // significant first.
    EXPECT_EQ(Encode<OcaFloat32>(1.0f), "3F 80 00 00");
    EXPECT_EQ(Encode<OcaFloat32>(-std::numeric_limits<float>::infinity()), "FF 80 00 00");
    EXPECT_EQ(Encode<OcaFloat64>(1.0), "3F F0 00 00 00 00 00 00");
    EXPECT_EQ(Encode<OcaFloat64>(-2.5), "C0 04 00 00 00 00 00 00");
}

TEST(Ocp1Reader, ReadsBigEndianGoldenBytes)
{
    EXPECT_EQ(Decode<OcaInt8>("FE"), -2);
    EXPECT_EQ(Decode<OcaInt16>("FF FE"), -2);
    EXPECT_EQ(Decode<OcaInt32>("80 00 00 00"), std::numeric_limits<OcaInt32>::min());
    EXPECT_EQ(Decode<OcaInt64>("FF FF FF FF FF FF FF FE"), -2);
    EXPECT_EQ(Decode<OcaUint8>("A5"), 0xA5);
    EXPECT_EQ(Decode<OcaUint16>("12 34"), 0x1234);
    EXPECT_EQ(Decode<OcaUint32>("00 00 00 01"), 1u);
    EXPECT_EQ(Decode<OcaUint64>("01 02 03 04 05 06 07 08"), 0x0102030405060708ULL);
    EXPECT_EQ(Decode<OcaFloat32>("3F 80 00 00"), 1.0f);
    EXPECT_EQ(Decode<OcaFloat64>("C0 04 00 00 00 00 00 00"), -2.5);
    // A single-precision exponent of all ones with a non-zero fraction is a NaN, which never
    // compares equal, hence isnan.
    EXPECT_TRUE(std::isnan(Decode<OcaFloat32>("7F C0 00 00")));
    EXPECT_TRUE(std::isinf(Decode<OcaFloat64>("FF F0 00 00 00 00 00 00")));
}

TEST(Ocp1Reader, AnyNonZeroByteReadsAsTrue)
{
    // Reading a boolean tests the byte against zero and does not require exactly 01.
    EXPECT_TRUE(Decode<OcaBoolean>("02"));
    EXPECT_TRUE(Decode<OcaBoolean>("FF"));
    EXPECT_TRUE(Decode<OcaBoolean>("01"));
    EXPECT_FALSE(Decode<OcaBoolean>("00"));
}

TEST(Ocp1Reader, ShortReadChangesNeitherValueCursorNorCount)
{
    ExpectShortReadChangesNothing<OcaBoolean>(true);
    ExpectShortReadChangesNothing<OcaInt8>(7);
    ExpectShortReadChangesNothing<OcaInt16>(-7);
    ExpectShortReadChangesNothing<OcaInt32>(-7);
    ExpectShortReadChangesNothing<OcaInt64>(-7);
    ExpectShortReadChangesNothing<OcaUint8>(7);
    ExpectShortReadChangesNothing<OcaUint16>(7);
    ExpectShortReadChangesNothing<OcaUint32>(7);
    ExpectShortReadChangesNothing<OcaUint64>(7);
    ExpectShortReadChangesNothing<OcaFloat32>(7.5f);
    ExpectShortReadChangesNothing<OcaFloat64>(7.5);
}

TEST(Ocp1Reader, ReadsConsecutiveValuesAndStopsAtTheEnd)
{
    std::vector<OcaUint8> bytes = HexBytes("00 07 00 00 00 09 05");
    const OcaUint8* cursor = bytes.data();
    OcaUint32 bytesLeft = static_cast<OcaUint32>(bytes.size());
    OcaUint16 first = 0;
    OcaUint32 second = 0;
    OcaUint16 third = 0x4242;
    EXPECT_TRUE(gs_reader.Read(bytesLeft, &cursor, first));
    EXPECT_TRUE(gs_reader.Read(bytesLeft, &cursor, second));
    // One byte is left but an OcaUint16 needs two, so the third read fails and 0x4242 stays.
    EXPECT_FALSE(gs_reader.Read(bytesLeft, &cursor, third));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 9u);
    EXPECT_EQ(third, 0x4242);
    EXPECT_EQ(bytesLeft, 1u);
    // 2 + 4 of the 7 bytes were consumed by the two successful reads.
    EXPECT_EQ(cursor, bytes.data() + 6);
}

TEST(Ocp1Reader, ByteRunCopiesSkipsOrFailsWhole)
{
    std::vector<OcaUint8> bytes = HexBytes("01 02 03 04 05");
    const OcaUint8* cursor = bytes.data();
    OcaUint32 bytesLeft = 5;

    OcaUint8 copy[2] = {0, 0};
    // A run read with a target copies the bytes and advances both the cursor and the count.
    EXPECT_TRUE(gs_reader.Read(bytesLeft, &cursor, 2, copy));
    EXPECT_EQ(ToHex(copy, 2), "01 02");

    // A null target skips the bytes but still counts them.
    EXPECT_TRUE(gs_reader.Read(bytesLeft, &cursor, 2, nullptr));
    EXPECT_EQ(bytesLeft, 1u);
    EXPECT_EQ(cursor, bytes.data() + 4);

    // More than is left: nothing moves.
    OcaUint8 tooMany[2] = {0xEE, 0xEE};
    // Two bytes are requested with one left: the read fails whole, copying no partial byte.
    EXPECT_FALSE(gs_reader.Read(bytesLeft, &cursor, 2, tooMany));
    EXPECT_EQ(ToHex(tooMany, 2), "EE EE");
    EXPECT_EQ(bytesLeft, 1u);
    EXPECT_EQ(cursor, bytes.data() + 4);

    EXPECT_TRUE(gs_reader.Read(bytesLeft, &cursor, 1, nullptr));
    EXPECT_EQ(bytesLeft, 0u);
    // An empty run at the end succeeds.
    EXPECT_TRUE(gs_reader.Read(bytesLeft, &cursor, 0, nullptr));
    EXPECT_EQ(bytesLeft, 0u);
}

TEST(Ocp1Writer, ByteRunCopiesAndEmptyRunWritesNothing)
{
    std::vector<OcaUint8> buffer = HexBytes("EE EE EE EE");
    OcaUint8* cursor = buffer.data();
    const std::vector<OcaUint8> run = HexBytes("0A 0B 0C");
    // An empty run with null values is accepted; the death test below shows that a null source
    // with count 2 is not.
    gs_writer.Write(nullptr, 0, &cursor);
    EXPECT_EQ(cursor, buffer.data());
    gs_writer.Write(run.data(), 3, &cursor);
    EXPECT_EQ(cursor, buffer.data() + 3);
    EXPECT_EQ(ToHex(buffer), "0A 0B 0C EE");
    EXPECT_EQ(gs_writer.GetSize(run.data(), 3), 3u);
    EXPECT_EQ(gs_writer.GetSize(nullptr, 0), 0u);
}

TEST(Ocp1Writer, SizeDependsOnlyOnTheType)
{
    EXPECT_EQ(gs_writer.GetSize(OcaBoolean(true)), 1u);
    EXPECT_EQ(gs_writer.GetSize(OcaInt8(-1)), 1u);
    EXPECT_EQ(gs_writer.GetSize(OcaInt16(0)), 2u);
    EXPECT_EQ(gs_writer.GetSize(OcaInt32(0)), 4u);
    EXPECT_EQ(gs_writer.GetSize(OcaInt64(-1)), 8u);
    EXPECT_EQ(gs_writer.GetSize(OcaUint8(0)), 1u);
    EXPECT_EQ(gs_writer.GetSize(OcaUint16(0xFFFF)), 2u);
    EXPECT_EQ(gs_writer.GetSize(OcaUint32(0)), 4u);
    EXPECT_EQ(gs_writer.GetSize(OcaUint64(0)), 8u);
    EXPECT_EQ(gs_writer.GetSize(OcaFloat32(0)), 4u);
    EXPECT_EQ(gs_writer.GetSize(OcaFloat64(0)), 8u);
}

TEST(Ocp1ReaderDeathTest, NullCursorsAreProgrammingErrors)
{
    std::vector<OcaUint8> bytes(4, 0);
    OcaUint32 bytesLeft = 4;
    OcaUint16 value = 0;
    // The pattern accepts either spelling of the null constant in the failed assertion's text.
    EXPECT_DEATH(gs_reader.Read(bytesLeft, nullptr, value), "(NULL|nullptr) != source");
    const OcaUint8* nullCursor = nullptr;
    EXPECT_DEATH(gs_reader.Read(bytesLeft, &nullCursor, value), "(NULL|nullptr) != \\*source");
    EXPECT_DEATH(gs_reader.Read(bytesLeft, &nullCursor, 2, nullptr), "(NULL|nullptr) != \\*source");
}

TEST(Ocp1WriterDeathTest, NullCursorsAreProgrammingErrors)
{
    OcaUint8* nullCursor = nullptr;
    EXPECT_DEATH(gs_writer.Write(OcaUint32(1), nullptr), "(NULL|nullptr) != destination");
    EXPECT_DEATH(gs_writer.Write(OcaUint32(1), &nullCursor), "(NULL|nullptr) != \\*destination");
    std::vector<OcaUint8> buffer(4, 0);
    OcaUint8* cursor = buffer.data();
    EXPECT_DEATH(gs_writer.Write(nullptr, 2, &cursor), "(NULL|nullptr) != values");
}
