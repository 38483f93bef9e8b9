#ifndef OCP1BYTEORDER_H
#define OCP1BYTEORDER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "common/Utilities/OcaAssert.h"

// Conversion between host byte order and network byte order (big-endian)
// for 16-, 32- and 64-bit values. Host to network and network to host are
// the same operation; building the bytes by shifting keeps them correct on
// either kind of processor.

// Lays the value's bytes out most significant first; applied twice it gives
// the value back, which makes it serve both directions.
template <typename T>
inline T Ocp1SwapToBigEndian(T value)
{
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__)
    // One instruction where the compiler knows the host is little-endian.
    if constexpr (2 == sizeof(T))
    {
        return static_cast<T>(__builtin_bswap16(value));
    }
    else if constexpr (4 == sizeof(T))
    {
        return static_cast<T>(__builtin_bswap32(value));
    }
    else if constexpr (8 == sizeof(T))
    {
        return static_cast<T>(__builtin_bswap64(value));
    }
#endif
    std::uint8_t bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
    {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * (sizeof(T) - 1 - i)));
    }
    T result;
    std::memcpy(&result, bytes, sizeof(T));
    return result;
}

// For 16-, 32- and 64-bit unsigned values.
template <typename T>
inline T ConvertFromHostByteOrderToNetworkOrder(T value)
{
    static_assert(std::is_unsigned<T>::value && ((2 == sizeof(T)) || (4 == sizeof(T)) || (8 == sizeof(T))),
                  "a 16-, 32- or 64-bit unsigned value");
    return Ocp1SwapToBigEndian(value);
}

template <typename T>
inline T ConvertFromNetworkOrderToHostByteOrder(T value)
{
    return ConvertFromHostByteOrderToNetworkOrder(value);
}

// Runs of count 16-, 32- or 64-bit values at source, converted between host
// order and network order into destination, which must not overlap it.
void ConvertRun16BetweenHostAndNetworkOrder(const void* source, void* destination, std::size_t count);
void ConvertRun32BetweenHostAndNetworkOrder(const void* source, void* destination, std::size_t count);
void ConvertRun64BetweenHostAndNetworkOrder(const void* source, void* destination, std::size_t count);

// Converts count values of width bytes (1, 2, 4 or 8) at source between host
// order and network order into destination, which must not overlap it.
// Serves whole lists: much faster than one value at a time. Inline, so that
// a width known where it is called goes straight to its run.
inline void ConvertRunBetweenHostAndNetworkOrder(const void* source, void* destination, std::size_t count,
                                                 std::size_t width)
{
    switch (width)
    {
    case 1:
        if (0 != count)
        {
            std::memcpy(destination, source, count);
        }
        break;
    case 2:
        ConvertRun16BetweenHostAndNetworkOrder(source, destination, count);
        break;
    case 4:
        ConvertRun32BetweenHostAndNetworkOrder(source, destination, count);
        break;
    case 8:
        ConvertRun64BetweenHostAndNetworkOrder(source, destination, count);
        break;
    default:
        OCA_ASSERT(false);
        break;
    }
}

// Network byte order as the order of a typed reader or writer: one byte as
// it is, wider values swapped where the host is little-endian.
struct Ocp1NetworkByteOrder
{
    template <typename Wire>
    static Wire Convert(Wire value)
    {
        if constexpr (1 == sizeof(Wire))
        {
            return value;
        }
        else
        {
            return ConvertFromHostByteOrderToNetworkOrder(value);
        }
    }

    static void ConvertRun(const void* source, void* destination, std::size_t count, std::size_t width)
    {
        ConvertRunBetweenHostAndNetworkOrder(source, destination, count, width);
    }
};

#endif // OCP1BYTEORDER_H
