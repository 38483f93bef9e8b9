/*
 * Checks the OCP.1 byte-order helpers against bytes as they lie in memory rather than against
 * numeric values, so the expectations hold on a host of either byte order. MemoryOf and FromMemory
 * move values to and from hexadecimal byte strings with memcpy. Single values must come out most
 * significant byte first. ConvertRunBetweenHostAndNetworkOrder must reverse each value of a run on
 * its own, write only the run's bytes, and undo itself when applied twice.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "common/HostInterface/OCA/OCP.1/Ocp1ByteOrder.h"
#include "support/HexBytes.h"

namespace
{
    template <typename T>
    std::string MemoryOf(T value)
    {
        // Copying through memcpy shows the bytes in the order they sit in memory, which is the
        // order they go on the wire.
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        return ToHex(bytes, sizeof(T));
    }

    template <typename T>
    T FromMemory(const std::string& hex)
    {
        // HexBytes must yield at least sizeof(T) bytes; every call here passes exactly that many.
        std::vector<std::uint8_t> bytes = HexBytes(hex);
        T value;
        std::memcpy(&value, bytes.data(), sizeof(T));
        return value;
    }
}

TEST(Ocp1ByteOrder, HostToNetworkLaysOutMostSignificantByteFirst)
{
    EXPECT_EQ(MemoryOf(ConvertFromHostByteOrderToNetworkOrder(std::uint16_t(0x1234))), "12 34");
    EXPECT_EQ(MemoryOf(ConvertFromHostByteOrderToNetworkOrder(std::uint32_t(0x12345678))), "12 34 56 78");
    EXPECT_EQ(MemoryOf(ConvertFromHostByteOrderToNetworkOrder(std::uint64_t(0x0102030405060708ULL))),
              "01 02 03 04 05 06 07 08");
}

TEST(Ocp1ByteOrder, NetworkToHostReadsMostSignificantByteFirst)
{
    EXPECT_EQ(ConvertFromNetworkOrderToHostByteOrder(FromMemory<std::uint16_t>("AB CD")), 0xABCD);
    EXPECT_EQ(ConvertFromNetworkOrderToHostByteOrder(FromMemory<std::uint32_t>("DE AD BE EF")), 0xDEADBEEFu);
    EXPECT_EQ(ConvertFromNetworkOrderToHostByteOrder(FromMemory<std::uint64_t>("80 00 00 00 00 00 00 01")),
              0x8000000000000001ULL);
}

TEST(Ocp1ByteOrder, RunReversesEachValueInPlaceOfTheBytes)
{
    const std::vector<std::uint8_t> source(HexBytes("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"));
    // Each case reads width times count bytes from source: width 1 leaves bytes as they are, and
    // width 2 with count 3 turns 00 01, 02 03, 04 05 into 01 00 03 02 05 04.
    const struct
    {
        std::size_t width;
        std::size_t count;
        const char* expected;
    } cases[] = {
        {1, 3, "00 01 02"},
        {2, 3, "01 00 03 02 05 04"},
        {4, 3, "03 02 01 00 07 06 05 04 0B 0A 09 08"},
        {8, 2, "07 06 05 04 03 02 01 00 0F 0E 0D 0C 0B 0A 09 08"},
    };
    for (const auto& c : cases)
    {
        // The buffer is filled with 0xEE, and only the first width times count bytes are compared
        // after the resize.
        std::vector<std::uint8_t> destination(source.size(), 0xEE);
        ConvertRunBetweenHostAndNetworkOrder(source.data(), destination.data(), c.count, c.width);
        destination.resize(c.width * c.count);
        EXPECT_EQ(ToHex(destination.data(), destination.size()), c.expected) << "width " << c.width;
    }
}

// Runs are converted in vector steps with the tail done one value at a time:
// every count around the step sizes must give each value reversed, write
// nothing past the run, and come back whole when converted again.
TEST(Ocp1ByteOrder, RunOfEveryLengthAroundTheVectorStepsConvertsEachValueOnly)
{
    // Zero, plus counts one below, at and one above 4, 8, 16, 32, 64 and 256, so every split
    // between whole vector steps and the tail is reached.
    const std::size_t counts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 255, 256, 257};
    for (std::size_t width : {std::size_t(1), std::size_t(2), std::size_t(4), std::size_t(8)})
    {
        for (std::size_t count : counts)
        {
            const std::size_t size(width * count);
            std::vector<std::uint8_t> source(size);
            for (std::size_t i = 0; i < size; ++i)
            {
                // i*7+1 wraps in eight bits and gives each of any 256 consecutive bytes a
                // different value, so a swap within a value always shows; for example, bytes 0 and
                // 1 are 1 and 8.
                source[i] = static_cast<std::uint8_t>(i * 7 + 1);
            }
            std::vector<std::uint8_t> network(size + 16, 0xEE);
            ConvertRunBetweenHostAndNetworkOrder(source.data(), network.data(), count, width);
            bool reversed(true);
            for (std::size_t i = 0; i < size; ++i)
            {
                const std::size_t value(i / width);
                const std::size_t byte(i % width);
                // Byte b of value v in the output must equal byte width-1-b of the same value in
                // the source; for width 4, i=5 is value 1, byte 1, which must equal source[6].
                reversed = reversed && (network[i] == source[value * width + (width - 1 - byte)]);
            }
            EXPECT_TRUE(reversed) << "width " << width << ", count " << count;
            // The 16 bytes after the run must still be 0xEE, which shows no vector step wrote past
            // the end.
            EXPECT_EQ(ToHex(network.data() + size, 16), ToHex(std::vector<std::uint8_t>(16, 0xEE).data(), 16))
                << "width " << width << ", count " << count;
            std::vector<std::uint8_t> back(size + 1);
            // Converting the output again must give back the source, since reversing each value
            // twice restores it.
            ConvertRunBetweenHostAndNetworkOrder(network.data(), back.data(), count, width);
            back.resize(size);
            EXPECT_EQ(back, source) << "width " << width << ", count " << count;
        }
    }
}
