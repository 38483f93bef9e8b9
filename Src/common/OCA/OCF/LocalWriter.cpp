/*
 * Writes values at *destination in host byte order, packed back to back, and moves the pointer
 * past each one. Nothing checks the space left, so the caller must reserve at least the sum of the
 * matching GetSize results before writing. Booleans are written as a single 0 or 1 byte.
 */
#include "common/OCA/OCF/LocalWriter.h"

#include <cstddef>
#include <cstring>

#include "common/Utilities/OcaAssert.h"

namespace
{
    // Host order is simply the in-memory representation; memcpy keeps the
    // store valid at any (unaligned) position in the buffer.
    template <class T>
    void WriteHostOrder(T value, OcaUint8** destination)
    {
        // memcpy lets the store land at any unaligned offset in the buffer.
        OCA_ASSERT(nullptr != destination);
        OCA_ASSERT(nullptr != *destination);
        ::memcpy(*destination, &value, sizeof(T));
        *destination += sizeof(T);
    }

    // A count of 0 returns before *destination and values are asserted, so an empty array may pass
    // null pointers; destination itself must still be non-null.
    template <class T>
    void WriteHostOrderArray(const T* values, OcaUint32 count, OcaUint8** destination)
    {
        OCA_ASSERT(nullptr != destination);
        if (0 == count)
        {
            return;
        }
        OCA_ASSERT(nullptr != *destination);
        OCA_ASSERT(nullptr != values);
        ::memcpy(*destination, values, static_cast<std::size_t>(count) * sizeof(T));
        *destination += static_cast<std::size_t>(count) * sizeof(T);
    }
}

void LocalWriter::WriteArray(const OcaBoolean* values, OcaUint32 count, OcaUint8** destination) const
{
    // Boolean arrays use WriteBooleanBytes instead of a raw copy of bool objects.
    WriteBooleanBytes(values, count, destination);
}

void LocalWriter::WriteArray(const OcaInt8* values, OcaUint32 count, OcaUint8** destination) const { WriteHostOrderArray(values, count, destination); }
void LocalWriter::WriteArray(const OcaInt16* values, OcaUint32 count, OcaUint8** destination) const { WriteHostOrderArray(values, count, destination); }
void LocalWriter::WriteArray(const OcaInt32* values, OcaUint32 count, OcaUint8** destination) const { WriteHostOrderArray(values, count, destination); }
void LocalWriter::WriteArray(const OcaInt64* values, OcaUint32 count, OcaUint8** destination) const { WriteHostOrderArray(values, count, destination); }
void LocalWriter::WriteArray(const OcaUint8* values, OcaUint32 count, OcaUint8** destination) const { WriteHostOrderArray(values, count, destination); }
void LocalWriter::WriteArray(const OcaUint16* values, OcaUint32 count, OcaUint8** destination) const { WriteHostOrderArray(values, count, destination); }
void LocalWriter::WriteArray(const OcaUint32* values, OcaUint32 count, OcaUint8** destination) const { WriteHostOrderArray(values, count, destination); }
void LocalWriter::WriteArray(const OcaUint64* values, OcaUint32 count, OcaUint8** destination) const { WriteHostOrderArray(values, count, destination); }
void LocalWriter::WriteArray(const OcaFloat32* values, OcaUint32 count, OcaUint8** destination) const { WriteHostOrderArray(values, count, destination); }
void LocalWriter::WriteArray(const OcaFloat64* values, OcaUint32 count, OcaUint8** destination) const { WriteHostOrderArray(values, count, destination); }

void LocalWriter::Write(OcaBoolean value, OcaUint8** destination) const
{
    // Writing an explicit 1 or 0 makes the byte independent of how bool is stored. It matches
    // GetSize(OcaBoolean) = 1 and the reader's rule that any non-zero byte means true.
    WriteHostOrder<OcaUint8>(value ? static_cast<OcaUint8>(1) : static_cast<OcaUint8>(0), destination);
}

void LocalWriter::Write(OcaInt8 value, OcaUint8** destination) const { WriteHostOrder(value, destination); }
void LocalWriter::Write(OcaInt16 value, OcaUint8** destination) const { WriteHostOrder(value, destination); }
void LocalWriter::Write(OcaInt32 value, OcaUint8** destination) const { WriteHostOrder(value, destination); }
void LocalWriter::Write(OcaInt64 value, OcaUint8** destination) const { WriteHostOrder(value, destination); }
void LocalWriter::Write(OcaUint8 value, OcaUint8** destination) const { WriteHostOrder(value, destination); }
void LocalWriter::Write(OcaUint16 value, OcaUint8** destination) const { WriteHostOrder(value, destination); }
void LocalWriter::Write(OcaUint32 value, OcaUint8** destination) const { WriteHostOrder(value, destination); }
void LocalWriter::Write(OcaUint64 value, OcaUint8** destination) const { WriteHostOrder(value, destination); }
void LocalWriter::Write(OcaFloat32 value, OcaUint8** destination) const { WriteHostOrder(value, destination); }
void LocalWriter::Write(OcaFloat64 value, OcaUint8** destination) const { WriteHostOrder(value, destination); }

void LocalWriter::Write(const OcaUint8* values, OcaUint32 nrOfBytes, OcaUint8** destination) const
{
    OCA_ASSERT(nullptr != destination);
    OCA_ASSERT(nullptr != *destination);
    OCA_ASSERT((nullptr != values) || (0 == nrOfBytes));
    // With zero bytes (or null values), destination is left where it was.
    if ((nullptr != values) && (nrOfBytes > 0))
    {
        ::memcpy(*destination, values, nrOfBytes);
        *destination += nrOfBytes;
    }
}

// These widths must equal the bytes each Write overload stores. A mismatch would make buffers
// sized from GetSize too small or too large.
OcaUint32 LocalWriter::GetSize(OcaBoolean) const { return 1; }
OcaUint32 LocalWriter::GetSize(OcaInt8) const { return 1; }
OcaUint32 LocalWriter::GetSize(OcaInt16) const { return 2; }
OcaUint32 LocalWriter::GetSize(OcaInt32) const { return 4; }
OcaUint32 LocalWriter::GetSize(OcaInt64) const { return 8; }
OcaUint32 LocalWriter::GetSize(OcaUint8) const { return 1; }
OcaUint32 LocalWriter::GetSize(OcaUint16) const { return 2; }
OcaUint32 LocalWriter::GetSize(OcaUint32) const { return 4; }
OcaUint32 LocalWriter::GetSize(OcaUint64) const { return 8; }
OcaUint32 LocalWriter::GetSize(OcaFloat32) const { return 4; }
OcaUint32 LocalWriter::GetSize(OcaFloat64) const { return 8; }
// A raw byte block has no length prefix; its size is just nrOfBytes.
OcaUint32 LocalWriter::GetSize(const OcaUint8*, OcaUint32 nrOfBytes) const { return nrOfBytes; }
