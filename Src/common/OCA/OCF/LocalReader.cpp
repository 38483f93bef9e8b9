/*
 * Reads values stored in host byte order. Each successful call moves *source forward and lowers
 * bytesLeft by exactly the bytes it used. A single value is read whole or not at all. Array reads
 * copy as many whole elements as fit and report whether the full count came. A boolean byte is
 * turned into true or false instead of being copied raw.
 */
#include "common/OCA/OCF/LocalReader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "common/Utilities/OcaAssert.h"

namespace
{
    template <class T>
    bool ReadHostOrder(OcaUint32& bytesLeft, const OcaUint8** source, T& value)
    {
        // This check runs before the asserts, so a short buffer leaves source, bytesLeft and value
        // untouched. For example, bytesLeft 3 with an OcaUint32 returns false and nothing moves.
        if (bytesLeft < sizeof(T))
        {
            return false;
        }
        OCA_ASSERT(nullptr != source);
        OCA_ASSERT(nullptr != *source);
        ::memcpy(&value, *source, sizeof(T));
        *source += sizeof(T);
        // The check above guarantees bytesLeft >= sizeof(T), so this subtraction cannot wrap.
        bytesLeft -= static_cast<OcaUint32>(sizeof(T));
        return true;
    }

    // The whole values present are copied; the answer says whether that was
    // all of them.
    template <class T>
    bool ReadHostOrderArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, T* values)
    {
        // Takes the smaller of the requested count and the number of whole elements left. For
        // example, OcaUint16 with count 5 and bytesLeft 7 gives 7/2 = 3, so 6 bytes are copied,
        // bytesLeft ends at 1, and the call returns false.
        const OcaUint32 present(std::min(count, static_cast<OcaUint32>(bytesLeft / sizeof(T))));
        // When nothing can be copied (count 0, or fewer bytes than one element), the asserts are
        // skipped, so null pointers are accepted in that case.
        if (present > 0)
        {
            OCA_ASSERT(nullptr != source);
            OCA_ASSERT(nullptr != *source);
            OCA_ASSERT(nullptr != values);
            ::memcpy(values, *source, static_cast<std::size_t>(present) * sizeof(T));
            *source += static_cast<std::size_t>(present) * sizeof(T);
            // The product is at most bytesLeft, so it fits in 32 bits and does not underflow.
            bytesLeft -= present * static_cast<OcaUint32>(sizeof(T));
        }
        // A count of 0 returns true even with an empty buffer. A partial copy still consumes the
        // bytes it copied.
        return present == count;
    }
}

bool LocalReader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaBoolean* values) const
{
    // Booleans go through ReadBooleanBytes instead of a raw copy, because each byte must become a
    // valid true or false.
    return ReadBooleanBytes(bytesLeft, source, count, values);
}

// Integer and floating-point arrays are copied byte for byte; on a short buffer only the leading
// elements are filled.
bool LocalReader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt8* values) const { return ReadHostOrderArray(bytesLeft, source, count, values); }
bool LocalReader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt16* values) const { return ReadHostOrderArray(bytesLeft, source, count, values); }
bool LocalReader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt32* values) const { return ReadHostOrderArray(bytesLeft, source, count, values); }
bool LocalReader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt64* values) const { return ReadHostOrderArray(bytesLeft, source, count, values); }
bool LocalReader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint8* values) const { return ReadHostOrderArray(bytesLeft, source, count, values); }
bool LocalReader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint16* values) const { return ReadHostOrderArray(bytesLeft, source, count, values); }
bool LocalReader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint32* values) const { return ReadHostOrderArray(bytesLeft, source, count, values); }
bool LocalReader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint64* values) const { return ReadHostOrderArray(bytesLeft, source, count, values); }
bool LocalReader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaFloat32* values) const { return ReadHostOrderArray(bytesLeft, source, count, values); }
bool LocalReader::ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaFloat64* values) const { return ReadHostOrderArray(bytesLeft, source, count, values); }

bool LocalReader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaBoolean& value) const
{
    // The byte is taken as stored; any non-zero byte is true (a bool object
    // must never be given a bit pattern other than 0 or 1).
    OcaUint8 byte(0);
    // On failure value keeps its old contents.
    if (!ReadHostOrder(bytesLeft, source, byte))
    {
        return false;
    }
    value = (0 != byte);
    return true;
}

// Each fixed-width read uses sizeof of its type.
bool LocalReader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt8& value) const { return ReadHostOrder(bytesLeft, source, value); }
bool LocalReader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt16& value) const { return ReadHostOrder(bytesLeft, source, value); }
bool LocalReader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt32& value) const { return ReadHostOrder(bytesLeft, source, value); }
bool LocalReader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt64& value) const { return ReadHostOrder(bytesLeft, source, value); }
bool LocalReader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint8& value) const { return ReadHostOrder(bytesLeft, source, value); }
bool LocalReader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint16& value) const { return ReadHostOrder(bytesLeft, source, value); }
bool LocalReader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32& value) const { return ReadHostOrder(bytesLeft, source, value); }
bool LocalReader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint64& value) const { return ReadHostOrder(bytesLeft, source, value); }
bool LocalReader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat32& value) const { return ReadHostOrder(bytesLeft, source, value); }
bool LocalReader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat64& value) const { return ReadHostOrder(bytesLeft, source, value); }

// The block is all or nothing: unless all nrOfBytes are present, nothing is consumed.
bool LocalReader::Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 nrOfBytes, OcaUint8* values) const
{
    if (bytesLeft < nrOfBytes)
    {
        return false;
    }
    OCA_ASSERT(nullptr != source);
    OCA_ASSERT(nullptr != *source);
    // A null values pointer skips the copy but still advances source and bytesLeft. For example,
    // nrOfBytes 4 with null values skips 4 bytes of input.
    if ((nullptr != values) && (nrOfBytes > 0))
    {
        ::memcpy(values, *source, nrOfBytes);
    }
    *source += nrOfBytes;
    bytesLeft -= nrOfBytes;
    return true;
}
