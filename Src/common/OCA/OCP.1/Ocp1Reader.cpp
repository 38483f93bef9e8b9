/*
 * Decodes OCP.1 wire values from a cursor made of bytesLeft and a pointer to the source pointer.
 * Each single Read checks that enough bytes remain and converts big-endian bytes to host order. It
 * advances both the pointer and bytesLeft only on success, so a short buffer answers false and
 * changes nothing. Signed integers and floats are read as the unsigned integer of their width, and
 * their bits are copied over; booleans are read as one byte. The numeric ReadArray overloads
 * convert a whole run at once and consume the whole values present, even when the run is short.
 */
#include "common/OCA/OCP.1/Ocp1Reader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "common/HostInterface/OCA/OCP.1/Ocp1ByteOrder.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
    // One byte has no byte order, so this overload, preferred to the template, returns it
    // unchanged.
    inline OcaUint8 ToHost(OcaUint8 value)
    {
        return value;
    }

    template <typename Wire>
    inline Wire ToHost(Wire value)
    {
        return ConvertFromNetworkOrderToHostByteOrder(value);
    }

    // Takes sizeof(Wire) bytes, most significant first, into host order.
    // Too few bytes left changes nothing.
    template <typename Wire>
    bool ReadWire(OcaUint32& bytesLeft, const OcaUint8** source, Wire& value)
    {
        // The length is checked before the asserts, so a short buffer answers false whatever the
        // pointers are.
        if (bytesLeft < sizeof(Wire))
        {
            return false;
        }
        OCA_ASSERT(nullptr != source);
        OCA_ASSERT(nullptr != *source);
        Wire raw;
        // memcpy avoids reading a multi-byte value through a possibly unaligned pointer.
        std::memcpy(&raw, *source, sizeof(Wire));
        value = ToHost(raw);
        *source += sizeof(Wire);
        bytesLeft -= static_cast<OcaUint32>(sizeof(Wire));
        return true;
    }

    // Signed integers and floats travel as the bit pattern of the unsigned
    // integer of their width.
    template <typename Wire, typename T>
    bool ReadAs(OcaUint32& bytesLeft, const OcaUint8** source, T& value)
    {
        static_assert(sizeof(Wire) == sizeof(T), "wire width must match the type");
        Wire raw;
        if (!ReadWire(bytesLeft, source, raw))
        {
            return false;
        }
        // The bits are copied unchanged: an OcaInt16 of -1 arrives as 0xFFFF.
        std::memcpy(&value, &raw, sizeof(T));
        return true;
    }

    // The same for a run of values, converted in one pass: the whole values
    // present are read, and the answer says whether that was all of them.
    template <typename T>
    bool ReadArrayAs(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, T* values)
    {
        // For example, 5 OcaUint16 values with 7 bytes left read 3, consume 6 bytes, leave 1 and
        // answer false.
        const OcaUint32 present(std::min(count, static_cast<OcaUint32>(bytesLeft / sizeof(T))));
        if (present > 0)
        {
            OCA_ASSERT(nullptr != source);
            OCA_ASSERT(nullptr != *source);
            // Only the element width picks the conversion, so signed, unsigned and float runs of
            // one width are converted alike.
            ConvertRunBetweenHostAndNetworkOrder(*source, values, present, sizeof(T));
            *source += static_cast<std::size_t>(present) * sizeof(T);
            // present never exceeds bytesLeft divided by the width, so this product fits in 32
            // bits and bytesLeft cannot wrap.
            bytesLeft -= present * static_cast<OcaUint32>(sizeof(T));
        }
        return present == count;
    }
}

bool Ocp1Reader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaBoolean& value) const
{
    OcaUint8 raw;
    if (!ReadWire(bytesLeft, source, raw))
    {
        return false;
    }
    // Any non-zero byte is true, for example 0x02.
    value = (0 != raw);
    return true;
}

bool Ocp1Reader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt8& value) const
{
    return ReadAs<OcaUint8>(bytesLeft, source, value);
}

bool Ocp1Reader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt16& value) const
{
    return ReadAs<OcaUint16>(bytesLeft, source, value);
}

bool Ocp1Reader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt32& value) const
{
    return ReadAs<OcaUint32>(bytesLeft, source, value);
}

bool Ocp1Reader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt64& value) const
{
    return ReadAs<OcaUint64>(bytesLeft, source, value);
}

bool Ocp1Reader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint8& value) const
{
    // Unsigned integers need only byte-order conversion, with no reinterpretation.
    return ReadWire(bytesLeft, source, value);
}

bool Ocp1Reader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint16& value) const
{
    return ReadWire(bytesLeft, source, value);
}

bool Ocp1Reader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32& value) const
{
    return ReadWire(bytesLeft, source, value);
}

bool Ocp1Reader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint64& value) const
{
    return ReadWire(bytesLeft, source, value);
}

bool Ocp1Reader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat32& value) const
{
    return ReadAs<OcaUint32>(bytesLeft, source, value);
}

bool Ocp1Reader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat64& value) const
{
    return ReadAs<OcaUint64>(bytesLeft, source, value);
}

bool Ocp1Reader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 nrOfBytes, OcaUint8* values) const
{
    // This is checked before the asserts, so asking for more bytes than remain changes nothing.
    if (nrOfBytes > bytesLeft)
    {
        return false;
    }
    OCA_ASSERT(nullptr != source);
    OCA_ASSERT(nullptr != *source);
    // A null values pointer skips the bytes: the cursor still advances by nrOfBytes.
    if ((nullptr != values) && (nrOfBytes > 0))
    {
        std::memcpy(values, *source, nrOfBytes);
    }
    *source += nrOfBytes;
    bytesLeft -= nrOfBytes;
    return true;
}

bool Ocp1Reader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaBoolean* values) const
{
    return ReadBooleanBytes(bytesLeft, source, count, values);
}

bool Ocp1Reader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt8* values) const
{
    return ReadArrayAs(bytesLeft, source, count, values);
}

bool Ocp1Reader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt16* values) const
{
    return ReadArrayAs(bytesLeft, source, count, values);
}

bool Ocp1Reader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt32* values) const
{
    return ReadArrayAs(bytesLeft, source, count, values);
}

bool Ocp1Reader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt64* values) const
{
    return ReadArrayAs(bytesLeft, source, count, values);
}

bool Ocp1Reader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint8* values) const
{
    return ReadArrayAs(bytesLeft, source, count, values);
}

bool Ocp1Reader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint16* values) const
{
    return ReadArrayAs(bytesLeft, source, count, values);
}

bool Ocp1Reader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint32* values) const
{
    return ReadArrayAs(bytesLeft, source, count, values);
}

bool Ocp1Reader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint64* values) const
{
    return ReadArrayAs(bytesLeft, source, count, values);
}

bool Ocp1Reader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaFloat32* values) const
{
    return ReadArrayAs(bytesLeft, source, count, values);
}

bool Ocp1Reader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaFloat64* values) const
{
    return ReadArrayAs(bytesLeft, source, count, values);
}
