/*
 * Reads base-type values that OcaByteOrderWriter with the same Order stored back to back, turning
 * each from Order's layout into the host value. Every read advances *source and lowers bytesLeft
 * by the bytes it consumed. A single value is read only when all of its bytes are present;
 * otherwise nothing changes and the read answers false. List reads take as many whole values as
 * fit and report whether that was all of them. Signed integers and floats travel as the bit
 * pattern of the unsigned integer of their width. A boolean is one byte.
 */
#ifndef OCABYTEORDERREADER_H
#define OCABYTEORDERREADER_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "common/OCA/OCF/IOcaReader.h"
#include "common/Utilities/OcaAssert.h"

// Counterpart of OcaByteOrderWriter with the same Order: reads values stored
// back to back in that byte order. A read with too few bytes left changes
// nothing. Stateless: one instance may be shared by every thread.
template <class Order>
class OcaByteOrderReader : public IOcaReader
{
public:
    // Any non-zero byte is true (a bool object must never be given a bit
    // pattern other than 0 or 1).
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaBoolean& value) const override
    {
        // On failure, value keeps whatever the caller put in it.
        OcaUint8 byte(0);
        if (!ReadWire(bytesLeft, source, byte))
        {
            return false;
        }
        // Example: a stored byte 0x02 reads as true, the same as 0x01.
        value = (0 != byte);
        return true;
    }

    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt8& value) const override { return ReadAs<OcaUint8>(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt16& value) const override { return ReadAs<OcaUint16>(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt32& value) const override { return ReadAs<OcaUint32>(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt64& value) const override { return ReadAs<OcaUint64>(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint8& value) const override { return ReadWire(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint16& value) const override { return ReadWire(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32& value) const override { return ReadWire(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint64& value) const override { return ReadWire(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat32& value) const override { return ReadAs<OcaUint32>(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat64& value) const override { return ReadAs<OcaUint64>(bytesLeft, source, value); }

    // Copies raw bytes with no byte-order change. A null values still consumes the bytes, so this
    // also skips a field: nrOfBytes 4 with values null moves *source on by 4 and lowers bytesLeft
    // by 4.
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 nrOfBytes, OcaUint8* values) const override
    {
        // The bound is checked before anything is touched, so a failed read leaves source and
        // bytesLeft as they were. A request for zero bytes always succeeds.
        if (nrOfBytes > bytesLeft)
        {
            return false;
        }
        OCA_ASSERT(nullptr != source);
        OCA_ASSERT(nullptr != *source);
        if ((nullptr != values) && (nrOfBytes > 0))
        {
            std::memcpy(values, *source, nrOfBytes);
        }
        *source += nrOfBytes;
        bytesLeft -= nrOfBytes;
        return true;
    }

    // Whole lists of a base type, in one pass over the values.
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaBoolean* values) const override { return ReadRun(bytesLeft, source, count, values); }
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt8* values) const override { return ReadRun(bytesLeft, source, count, values); }
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt16* values) const override { return ReadRun(bytesLeft, source, count, values); }
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt32* values) const override { return ReadRun(bytesLeft, source, count, values); }
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaInt64* values) const override { return ReadRun(bytesLeft, source, count, values); }
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint8* values) const override { return ReadRun(bytesLeft, source, count, values); }
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint16* values) const override { return ReadRun(bytesLeft, source, count, values); }
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint32* values) const override { return ReadRun(bytesLeft, source, count, values); }
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaUint64* values) const override { return ReadRun(bytesLeft, source, count, values); }
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaFloat32* values) const override { return ReadRun(bytesLeft, source, count, values); }
    bool ReadArray(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, OcaFloat64* values) const override { return ReadRun(bytesLeft, source, count, values); }

    // One unsigned integer in Order, for fixed fields that need no call
    // through the interface.
    template <typename Wire>
    static bool ReadWire(OcaUint32& bytesLeft, const OcaUint8** source, Wire& value)
    {
        // Example: reading an OcaUint32 with bytesLeft 3 fails, and bytesLeft, *source and value
        // stay unchanged.
        if (bytesLeft < sizeof(Wire))
        {
            return false;
        }
        OCA_ASSERT(nullptr != source);
        OCA_ASSERT(nullptr != *source);
        Wire raw;
        // The bytes are copied into raw, not read through a cast pointer, because *source may sit
        // at any byte offset.
        std::memcpy(&raw, *source, sizeof(Wire));
        // Convert turns Order's layout into the host value; for a byte the order plays no part.
        value = Order::Convert(raw);
        *source += sizeof(Wire);
        // The cast cannot lose anything, since Wire is at most eight bytes wide.
        bytesLeft -= static_cast<OcaUint32>(sizeof(Wire));
        return true;
    }

protected:
    // Only a subclass that fixes Order can make an instance.
    OcaByteOrderReader() {}
    ~OcaByteOrderReader() override {}

private:
    // Signed integers and floats are stored as the bit pattern of the
    // unsigned integer of their width.
    template <typename Wire, typename T>
    static bool ReadAs(OcaUint32& bytesLeft, const OcaUint8** source, T& value)
    {
        // Keeps the bit-pattern copy below exact, with nothing cut off and nothing left over.
        static_assert(sizeof(Wire) == sizeof(T), "wire width must match the type");
        Wire raw;
        if (!ReadWire(bytesLeft, source, raw))
        {
            return false;
        }
        // value is written only after the wire read has succeeded.
        std::memcpy(&value, &raw, sizeof(T));
        return true;
    }

    // The whole values present are read; the answer says whether that was
    // all of them. A boolean is one byte, any non-zero byte being true.
    template <typename T>
    static bool ReadRun(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 count, T* values)
    {
        constexpr bool isBoolean(std::is_same<T, OcaBoolean>::value);
        // A boolean counts one byte whatever sizeof(bool) is on the host.
        constexpr OcaUint32 width(isBoolean ? 1 : static_cast<OcaUint32>(sizeof(T)));
        // Example: count 5 of OcaUint16 with bytesLeft 7 gives present = min(5, 7 / 2) = 3. Six
        // bytes are read, one byte is left, and the answer is false.
        const OcaUint32 present(std::min(count, static_cast<OcaUint32>(bytesLeft / width)));
        // When nothing fits, and always when count is 0, the pointers are not looked at. Count 0
        // answers true.
        if (present > 0)
        {
            OCA_ASSERT(nullptr != source);
            OCA_ASSERT(nullptr != *source);
            OCA_ASSERT(nullptr != values);
            if constexpr (isBoolean)
            {
                const OcaUint8* in(*source);
                for (OcaUint32 i = 0; i < present; ++i)
                {
                    values[i] = (0 != in[i]);
                }
            }
            else
            {
                // ConvertRun changes present values of sizeof(T) bytes each from Order's layout
                // straight into the caller's array.
                Order::ConvertRun(*source, values, present, sizeof(T));
            }
            *source += static_cast<std::size_t>(present) * width;
            bytesLeft -= present * width;
        }
        // A partial read leaves the first present entries filled and source past them, so the
        // caller cannot start the list again from the same position.
        return present == count;
    }
};

#endif // OCABYTEORDERREADER_H
