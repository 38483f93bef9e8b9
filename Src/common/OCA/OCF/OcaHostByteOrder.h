#ifndef OCAHOSTBYTEORDER_H
#define OCAHOSTBYTEORDER_H

#include <cstddef>
#include <cstring>

// The byte order of values that never leave the process: their in-memory
// representation, so nothing is converted.
struct OcaHostByteOrder
{
    template <typename Wire>
    static Wire Convert(Wire value)
    {
        return value;
    }

    static void ConvertRun(const void* source, void* destination, std::size_t count, std::size_t width)
    {
        std::memcpy(destination, source, count * width);
    }
};

#endif // OCAHOSTBYTEORDER_H
