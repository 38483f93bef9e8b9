/*
 * Encodes OCP.1 values into a caller's byte buffer in network byte order and advances the caller's
 * write pointer past each value. Single values go through one width-checked copy. Runs of values
 * are converted in one call, and GetSize reports the matching byte count for each type. Callers
 * are expected to size the buffer from GetSize beforehand, since no write checks the space left.
 */
#include "common/OCA/OCP.1/Ocp1Writer.h"

#include <cstddef>
#include <cstring>

#include "common/HostInterface/OCA/OCP.1/Ocp1ByteOrder.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
    // For an OcaUint8, the non-template overload is preferred over the template, so single bytes
    // skip any byte-order conversion.
    inline OcaUint8 ToNetwork(OcaUint8 value)
    {
        return value;
    }

    template <typename Wire>
    inline Wire ToNetwork(Wire value)
    {
        return ConvertFromHostByteOrderToNetworkOrder(value);
    }

    template <typename Wire>
    void WriteWire(Wire value, OcaUint8** destination)
    {
        OCA_ASSERT(nullptr != destination);
        OCA_ASSERT(nullptr != *destination);
        // memcpy writes at any byte position whatever the alignment of *destination. After an
        // OcaUint32 the pointer is 4 bytes further on.
        Wire raw = ToNetwork(value);
        std::memcpy(*destination, &raw, sizeof(Wire));
        *destination += sizeof(Wire);
    }

    // Signed integers and floats travel as the bit pattern of the unsigned
    // integer of their width.
    template <typename Wire, typename T>
    void WriteAs(T value, OcaUint8** destination)
    {
        static_assert(sizeof(Wire) == sizeof(T), "wire width must match the type");
        Wire raw;
        // Copying bytes keeps the exact bit pattern. An OcaInt16 of -1 goes on the wire as the
        // OcaUint16 0xFFFF.
        std::memcpy(&raw, &value, sizeof(T));
        WriteWire(raw, destination);
    }

    // The same for a run of values, converted in one pass.
    template <typename T>
    void WriteArrayAs(const T* values, OcaUint32 count, OcaUint8** destination)
    {
        OCA_ASSERT(nullptr != destination);
        // An empty run returns before the pointer it refers to is checked, so a null buffer is
        // accepted for zero values.
        if (0 == count)
        {
            return;
        }
        OCA_ASSERT(nullptr != *destination);
        // The pointer then advances by count times the element width, computed in std::size_t.
        // Three OcaInt16 values move it 6 bytes.
        ConvertRunBetweenHostAndNetworkOrder(values, *destination, count, sizeof(T));
        *destination += static_cast<std::size_t>(count) * sizeof(T);
    }
}

void Ocp1Writer::Write(OcaBoolean value, OcaUint8** destination) const
{
    // True becomes the byte 1 and false the byte 0, written through the OcaUint8 overload.
    Write(static_cast<OcaUint8>(value ? 1 : 0), destination);
}

void Ocp1Writer::Write(OcaInt8 value, OcaUint8** destination) const
{
    WriteAs<OcaUint8>(value, destination);
}

void Ocp1Writer::Write(OcaInt16 value, OcaUint8** destination) const
{
    WriteAs<OcaUint16>(value, destination);
}

void Ocp1Writer::Write(OcaInt32 value, OcaUint8** destination) const
{
    WriteAs<OcaUint32>(value, destination);
}

void Ocp1Writer::Write(OcaInt64 value, OcaUint8** destination) const
{
    WriteAs<OcaUint64>(value, destination);
}

void Ocp1Writer::Write(OcaUint8 value, OcaUint8** destination) const
{
    WriteWire(value, destination);
}

void Ocp1Writer::Write(OcaUint16 value, OcaUint8** destination) const
{
    WriteWire(value, destination);
}

void Ocp1Writer::Write(OcaUint32 value, OcaUint8** destination) const
{
    WriteWire(value, destination);
}

void Ocp1Writer::Write(OcaUint64 value, OcaUint8** destination) const
{
    WriteWire(value, destination);
}

void Ocp1Writer::Write(OcaFloat32 value, OcaUint8** destination) const
{
    WriteAs<OcaUint32>(value, destination);
}

void Ocp1Writer::Write(OcaFloat64 value, OcaUint8** destination) const
{
    WriteAs<OcaUint64>(value, destination);
}

void Ocp1Writer::Write(const OcaUint8* values, OcaUint32 nrOfBytes, OcaUint8** destination) const
{
    OCA_ASSERT(nullptr != destination);
    // Unlike an empty array write, the buffer pointer must be non-null even for zero bytes. values
    // is checked only when something is copied.
    OCA_ASSERT(nullptr != *destination);
    if (nrOfBytes > 0)
    {
        OCA_ASSERT(nullptr != values);
        std::memcpy(*destination, values, nrOfBytes);
        *destination += nrOfBytes;
    }
}

OcaUint32 Ocp1Writer::GetSize(OcaBoolean) const
{
    // Each size matches the width its Write overload puts on the wire. The boolean is one byte
    // because it is written as an OcaUint8.
    return 1;
}

OcaUint32 Ocp1Writer::GetSize(OcaInt8) const
{
    return 1;
}

OcaUint32 Ocp1Writer::GetSize(OcaInt16) const
{
    return 2;
}

OcaUint32 Ocp1Writer::GetSize(OcaInt32) const
{
    return 4;
}

OcaUint32 Ocp1Writer::GetSize(OcaInt64) const
{
    return 8;
}

OcaUint32 Ocp1Writer::GetSize(OcaUint8) const
{
    return 1;
}

OcaUint32 Ocp1Writer::GetSize(OcaUint16) const
{
    return 2;
}

OcaUint32 Ocp1Writer::GetSize(OcaUint32) const
{
    return 4;
}

OcaUint32 Ocp1Writer::GetSize(OcaUint64) const
{
    return 8;
}

OcaUint32 Ocp1Writer::GetSize(OcaFloat32) const
{
    return 4;
}

OcaUint32 Ocp1Writer::GetSize(OcaFloat64) const
{
    return 8;
}

OcaUint32 Ocp1Writer::GetSize(const OcaUint8*, OcaUint32 nrOfBytes) const
{
    // A byte run takes exactly as many bytes as it has, with no length prefix added here.
    return nrOfBytes;
}

void Ocp1Writer::WriteArray(const OcaBoolean* values, OcaUint32 count, OcaUint8** destination) const
{
    // Booleans are not passed through WriteArrayAs but through WriteBooleanBytes.
    WriteBooleanBytes(values, count, destination);
}

void Ocp1Writer::WriteArray(const OcaInt8* values, OcaUint32 count, OcaUint8** destination) const
{
    WriteArrayAs(values, count, destination);
}

void Ocp1Writer::WriteArray(const OcaInt16* values, OcaUint32 count, OcaUint8** destination) const
{
    WriteArrayAs(values, count, destination);
}

void Ocp1Writer::WriteArray(const OcaInt32* values, OcaUint32 count, OcaUint8** destination) const
{
    WriteArrayAs(values, count, destination);
}

void Ocp1Writer::WriteArray(const OcaInt64* values, OcaUint32 count, OcaUint8** destination) const
{
    WriteArrayAs(values, count, destination);
}

void Ocp1Writer::WriteArray(const OcaUint8* values, OcaUint32 count, OcaUint8** destination) const
{
    // Bytes go through the same run conversion as wider types, with an element width of 1.
    WriteArrayAs(values, count, destination);
}

void Ocp1Writer::WriteArray(const OcaUint16* values, OcaUint32 count, OcaUint8** destination) const
{
    WriteArrayAs(values, count, destination);
}

void Ocp1Writer::WriteArray(const OcaUint32* values, OcaUint32 count, OcaUint8** destination) const
{
    WriteArrayAs(values, count, destination);
}

void Ocp1Writer::WriteArray(const OcaUint64* values, OcaUint32 count, OcaUint8** destination) const
{
    WriteArrayAs(values, count, destination);
}

void Ocp1Writer::WriteArray(const OcaFloat32* values, OcaUint32 count, OcaUint8** destination) const
{
    WriteArrayAs(values, count, destination);
}

void Ocp1Writer::WriteArray(const OcaFloat64* values, OcaUint32 count, OcaUint8** destination) const
{
    WriteArrayAs(values, count, destination);
}
