#include <cstring>

#include <gtest/gtest.h>

#include "common/HostInterface/OCA/OCP.1/Ocp1ByteOrder.h"
#include "support/HexBytes.h"

namespace
{
    template <typename T>
    std::string MemoryOf(T value)
    {
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        return ToHex(bytes, sizeof(T));
    }

    template <typename T>
    T FromMemory(const std::string& hex)
    {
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
