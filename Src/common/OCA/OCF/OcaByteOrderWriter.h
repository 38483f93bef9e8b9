#ifndef OCABYTEORDERWRITER_H
#define OCABYTEORDERWRITER_H

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "common/OCA/OCF/IOcaWriter.h"
#include "common/Utilities/OcaAssert.h"

// A writer that stores every value back to back, without padding, in the
// byte order of Order, which gives
//   template <typename Wire> static Wire Convert(Wire value)
//     the value of an unsigned integer laid out in that order (applied twice
//     it gives the value back), and
//   static void ConvertRun(const void* source, void* destination,
//                          std::size_t count, std::size_t width)
//     the same for count values of width bytes, into a buffer apart.
// A boolean is one byte, 1 or 0. Stateless: one instance may be shared by
// every thread. No bound is checked; callers size with GetSize.
template <class Order>
class OcaByteOrderWriter : public IOcaWriter
{
public:
    void Write(OcaBoolean value, OcaUint8** destination) const override { WriteWire(static_cast<OcaUint8>(value ? 1 : 0), destination); }
    void Write(OcaInt8 value, OcaUint8** destination) const override { WriteAs<OcaUint8>(value, destination); }
    void Write(OcaInt16 value, OcaUint8** destination) const override { WriteAs<OcaUint16>(value, destination); }
    void Write(OcaInt32 value, OcaUint8** destination) const override { WriteAs<OcaUint32>(value, destination); }
    void Write(OcaInt64 value, OcaUint8** destination) const override { WriteAs<OcaUint64>(value, destination); }
    void Write(OcaUint8 value, OcaUint8** destination) const override { WriteWire(value, destination); }
    void Write(OcaUint16 value, OcaUint8** destination) const override { WriteWire(value, destination); }
    void Write(OcaUint32 value, OcaUint8** destination) const override { WriteWire(value, destination); }
    void Write(OcaUint64 value, OcaUint8** destination) const override { WriteWire(value, destination); }
    void Write(OcaFloat32 value, OcaUint8** destination) const override { WriteAs<OcaUint32>(value, destination); }
    void Write(OcaFloat64 value, OcaUint8** destination) const override { WriteAs<OcaUint64>(value, destination); }

    void Write(const OcaUint8* values, OcaUint32 nrOfBytes, OcaUint8** destination) const override
    {
        OCA_ASSERT(nullptr != destination);
        OCA_ASSERT(nullptr != *destination);
        OCA_ASSERT((nullptr != values) || (0 == nrOfBytes));
        if (nrOfBytes > 0)
        {
            std::memcpy(*destination, values, nrOfBytes);
            *destination += nrOfBytes;
        }
    }

    // A boolean takes one byte; every other base type its own width.
    OcaUint32 GetSize(OcaBoolean) const override { return 1; }
    OcaUint32 GetSize(OcaInt8) const override { return sizeof(OcaInt8); }
    OcaUint32 GetSize(OcaInt16) const override { return sizeof(OcaInt16); }
    OcaUint32 GetSize(OcaInt32) const override { return sizeof(OcaInt32); }
    OcaUint32 GetSize(OcaInt64) const override { return sizeof(OcaInt64); }
    OcaUint32 GetSize(OcaUint8) const override { return sizeof(OcaUint8); }
    OcaUint32 GetSize(OcaUint16) const override { return sizeof(OcaUint16); }
    OcaUint32 GetSize(OcaUint32) const override { return sizeof(OcaUint32); }
    OcaUint32 GetSize(OcaUint64) const override { return sizeof(OcaUint64); }
    OcaUint32 GetSize(OcaFloat32) const override { return sizeof(OcaFloat32); }
    OcaUint32 GetSize(OcaFloat64) const override { return sizeof(OcaFloat64); }
    OcaUint32 GetSize(const OcaUint8*, OcaUint32 nrOfBytes) const override { return nrOfBytes; }

    // Whole lists of a base type, in one pass over the values.
    void WriteArray(const OcaBoolean* values, OcaUint32 count, OcaUint8** destination) const override { WriteRun(values, count, destination); }
    void WriteArray(const OcaInt8* values, OcaUint32 count, OcaUint8** destination) const override { WriteRun(values, count, destination); }
    void WriteArray(const OcaInt16* values, OcaUint32 count, OcaUint8** destination) const override { WriteRun(values, count, destination); }
    void WriteArray(const OcaInt32* values, OcaUint32 count, OcaUint8** destination) const override { WriteRun(values, count, destination); }
    void WriteArray(const OcaInt64* values, OcaUint32 count, OcaUint8** destination) const override { WriteRun(values, count, destination); }
    void WriteArray(const OcaUint8* values, OcaUint32 count, OcaUint8** destination) const override { WriteRun(values, count, destination); }
    void WriteArray(const OcaUint16* values, OcaUint32 count, OcaUint8** destination) const override { WriteRun(values, count, destination); }
    void WriteArray(const OcaUint32* values, OcaUint32 count, OcaUint8** destination) const override { WriteRun(values, count, destination); }
    void WriteArray(const OcaUint64* values, OcaUint32 count, OcaUint8** destination) const override { WriteRun(values, count, destination); }
    void WriteArray(const OcaFloat32* values, OcaUint32 count, OcaUint8** destination) const override { WriteRun(values, count, destination); }
    void WriteArray(const OcaFloat64* values, OcaUint32 count, OcaUint8** destination) const override { WriteRun(values, count, destination); }

    // One unsigned integer in Order, for fixed fields that need no call
    // through the interface.
    template <typename Wire>
    static void WriteWire(Wire value, OcaUint8** destination)
    {
        OCA_ASSERT(nullptr != destination);
        OCA_ASSERT(nullptr != *destination);
        const Wire raw(Order::Convert(value));
        std::memcpy(*destination, &raw, sizeof(Wire));
        *destination += sizeof(Wire);
    }

protected:
    OcaByteOrderWriter() {}
    ~OcaByteOrderWriter() override {}

private:
    // Signed integers and floats are stored as the bit pattern of the
    // unsigned integer of their width.
    template <typename Wire, typename T>
    static void WriteAs(T value, OcaUint8** destination)
    {
        static_assert(sizeof(Wire) == sizeof(T), "wire width must match the type");
        Wire raw;
        std::memcpy(&raw, &value, sizeof(T));
        WriteWire(raw, destination);
    }

    template <typename T>
    static void WriteRun(const T* values, OcaUint32 count, OcaUint8** destination)
    {
        OCA_ASSERT(nullptr != destination);
        if (0 == count)
        {
            return;
        }
        OCA_ASSERT(nullptr != *destination);
        OCA_ASSERT(nullptr != values);
        if constexpr (std::is_same<T, OcaBoolean>::value)
        {
            OcaUint8* out(*destination);
            for (OcaUint32 i = 0; i < count; ++i)
            {
                out[i] = values[i] ? static_cast<OcaUint8>(1) : static_cast<OcaUint8>(0);
            }
            *destination = out + count;
        }
        else
        {
            Order::ConvertRun(values, *destination, count, sizeof(T));
            *destination += static_cast<std::size_t>(count) * sizeof(T);
        }
    }
};

#endif // OCABYTEORDERWRITER_H
