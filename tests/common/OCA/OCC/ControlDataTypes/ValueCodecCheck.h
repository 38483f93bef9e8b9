#ifndef TESTS_VALUECODECCHECK_H
#define TESTS_VALUECODECCHECK_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"

// Codec checks shared by the value-type tests: encode with the OCP.1 writer
// (checking that GetSize counts exactly what Marshal writes), decode from hex,
// and decode every truncation of a valid encoding.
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
std::vector<OcaUint8> Marshal(const T& value)
{
    std::vector<OcaUint8> buffer(value.GetSize(Writer()));
    OcaUint8* cursor = buffer.data();
    value.Marshal(&cursor, Writer());
    EXPECT_EQ(static_cast<std::size_t>(cursor - buffer.data()), buffer.size()) << "GetSize differs from Marshal";
    return buffer;
}

template <typename T>
std::string MarshalToHex(const T& value)
{
    return ToHex(Marshal(value));
}

// Decodes the first `length` bytes; reports the number of bytes consumed.
template <typename T>
bool Decode(T& value, const std::vector<OcaUint8>& bytes, std::size_t length, OcaUint32& consumed)
{
    const OcaUint8* cursor = bytes.data();
    OcaUint32 bytesLeft = static_cast<OcaUint32>(length);
    bool result = value.Unmarshal(bytesLeft, &cursor, Reader());
    consumed = static_cast<OcaUint32>(length) - bytesLeft;
    EXPECT_EQ(cursor, bytes.data() + consumed) << "cursor and byte count disagree";
    return result;
}

template <typename T>
bool DecodeHex(T& value, const std::string& hex)
{
    const std::vector<OcaUint8> bytes = HexBytes(hex);
    OcaUint32 consumed = 0;
    return Decode(value, bytes, bytes.size(), consumed);
}

// Encodes `value`, decodes it back into a default object (equal, all bytes
// consumed), then decodes every proper prefix of the encoding into an object
// that held the value before: each must fail and leave the default value.
template <typename T>
void ExpectRoundTripAndTruncationsReset(const T& value)
{
    const std::vector<OcaUint8> bytes = Marshal(value);
    const T defaultValue;
    {
        T decoded;
        OcaUint32 consumed = 0;
        ASSERT_TRUE(Decode(decoded, bytes, bytes.size(), consumed)) << ToHex(bytes);
        EXPECT_EQ(consumed, bytes.size());
        EXPECT_TRUE(decoded == value) << decoded.ToString().GetString();
        EXPECT_EQ(decoded.ToString().GetString(), value.ToString().GetString());
    }
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        T decoded;
        OcaUint32 consumed = 0;
        ASSERT_TRUE(Decode(decoded, bytes, bytes.size(), consumed));
        EXPECT_FALSE(Decode(decoded, bytes, length, consumed)) << "prefix of " << length << " bytes";
        EXPECT_LE(consumed, length);
        EXPECT_TRUE(decoded == defaultValue) << "prefix of " << length << " bytes left "
                                             << decoded.ToString().GetString();
    }
}
} // namespace ValueCodecCheck

#endif // TESTS_VALUECODECCHECK_H
