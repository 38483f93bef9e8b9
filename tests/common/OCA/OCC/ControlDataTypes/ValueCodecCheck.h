#ifndef TESTS_VALUECODECCHECK_H
#define TESTS_VALUECODECCHECK_H

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "support/ValueCodec.h"

// Round trip and truncation check for the value-type tests, on top of the
// shared hex encode and decode helpers.
namespace ValueCodecCheck
{
inline const Ocp1Writer& Writer()
{
    static const Ocp1Writer writer;
    return writer;
}

inline const Ocp1Reader& Reader()
{
    static const Ocp1Reader reader;
    return reader;
}

template <typename T>
OcaList<T> ListOf(std::initializer_list<T> items)
{
    OcaList<T> list;
    for (const T& item : items)
    {
        list.Add(item);
    }
    return list;
}

// Decodes the first `length` bytes; reports the number of bytes consumed.
template <typename T>
bool DecodePrefix(T& value, const std::vector<OcaUint8>& bytes, std::size_t length, OcaUint32& consumed)
{
    const OcaUint8* cursor = bytes.data();
    OcaUint32 bytesLeft = static_cast<OcaUint32>(length);
    bool result = value.Unmarshal(bytesLeft, &cursor, Reader());
    consumed = static_cast<OcaUint32>(length) - bytesLeft;
    EXPECT_EQ(cursor, bytes.data() + consumed) << "cursor and byte count disagree";
    return result;
}

// Encodes `value`, decodes it back into a default object (equal, same text,
// all bytes consumed), then decodes every proper prefix of the encoding into
// an object that held the value before: each must fail and leave the object
// equal to a default one.
template <typename T>
void ExpectRoundTripAndTruncationsReset(const T& value)
{
    const std::vector<OcaUint8> bytes = HexBytes(EncodeToHex(value));
    const T defaultValue;
    {
        T decoded;
        OcaUint32 consumed = 0;
        ASSERT_TRUE(DecodePrefix(decoded, bytes, bytes.size(), consumed)) << ToHex(bytes);
        EXPECT_EQ(consumed, bytes.size());
        EXPECT_TRUE(decoded == value) << ValueToString<T>(decoded).GetString();
        EXPECT_EQ(ValueToString<T>(decoded).GetString(), ValueToString<T>(value).GetString());
    }
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        T decoded;
        OcaUint32 consumed = 0;
        ASSERT_TRUE(DecodePrefix(decoded, bytes, bytes.size(), consumed));
        EXPECT_FALSE(DecodePrefix(decoded, bytes, length, consumed)) << "prefix of " << length << " bytes";
        EXPECT_LE(consumed, length);
        EXPECT_TRUE(decoded == defaultValue) << "prefix of " << length << " bytes left "
                                             << ValueToString<T>(decoded).GetString();
    }
}
} // namespace ValueCodecCheck

#endif // TESTS_VALUECODECCHECK_H
