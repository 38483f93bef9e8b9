/*
 * Checks that lists of the eleven base value types encode and decode to exactly the same result as
 * the element-by-element path, for both the OCP.1 and the local codecs. The wrapper writer and
 * reader forward only the per-value and raw-byte calls to a real codec, so any list operation they
 * do not override falls back to the interface's default. Encode marshals with a guard byte to
 * catch size mismatches, and Decode unmarshals into a prefilled list and re-encodes the result for
 * comparison. ExpectSameDecoding runs both paths on the same bytes and compares their outcome, the
 * bytes consumed and the list. The typed tests feed it well-formed, truncated and random input.
 */
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCF/LocalReader.h"
#include "common/OCA/OCF/LocalWriter.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"

// Lists of base types go to the writer and come from the reader in one call.
// The bytes, the failures and the bytes consumed must be exactly those of
// encoding and decoding the elements one by one, as lists of every other
// type still do.
namespace
{
// Passes on the per-value operations only, so that a list goes through the
// interface's element-by-element defaults.
class ElementWiseWriter : public IOcaWriter
{
public:
    // Keeps only a reference, so the wrapped writer must outlive this object; callers pass it as a
    // temporary that lasts for the full expression.
    explicit ElementWiseWriter(const IOcaWriter& inner) : m_inner(inner) {}

    void Write(OcaBoolean value, OcaUint8** destination) const override { m_inner.Write(value, destination); }
    void Write(OcaInt8 value, OcaUint8** destination) const override { m_inner.Write(value, destination); }
    void Write(OcaInt16 value, OcaUint8** destination) const override { m_inner.Write(value, destination); }
    void Write(OcaInt32 value, OcaUint8** destination) const override { m_inner.Write(value, destination); }
    void Write(OcaInt64 value, OcaUint8** destination) const override { m_inner.Write(value, destination); }
    void Write(OcaUint8 value, OcaUint8** destination) const override { m_inner.Write(value, destination); }
    void Write(OcaUint16 value, OcaUint8** destination) const override { m_inner.Write(value, destination); }
    void Write(OcaUint32 value, OcaUint8** destination) const override { m_inner.Write(value, destination); }
    void Write(OcaUint64 value, OcaUint8** destination) const override { m_inner.Write(value, destination); }
    void Write(OcaFloat32 value, OcaUint8** destination) const override { m_inner.Write(value, destination); }
    void Write(OcaFloat64 value, OcaUint8** destination) const override { m_inner.Write(value, destination); }
    // The raw byte-run call is forwarded too, so only operations not overridden here take the
    // interface's default path.
    void Write(const OcaUint8* values, OcaUint32 nrOfBytes, OcaUint8** destination) const override
    {
        m_inner.Write(values, nrOfBytes, destination);
    }

    OcaUint32 GetSize(OcaBoolean value) const override { return m_inner.GetSize(value); }
    OcaUint32 GetSize(OcaInt8 value) const override { return m_inner.GetSize(value); }
    OcaUint32 GetSize(OcaInt16 value) const override { return m_inner.GetSize(value); }
    OcaUint32 GetSize(OcaInt32 value) const override { return m_inner.GetSize(value); }
    OcaUint32 GetSize(OcaInt64 value) const override { return m_inner.GetSize(value); }
    OcaUint32 GetSize(OcaUint8 value) const override { return m_inner.GetSize(value); }
    OcaUint32 GetSize(OcaUint16 value) const override { return m_inner.GetSize(value); }
    OcaUint32 GetSize(OcaUint32 value) const override { return m_inner.GetSize(value); }
    OcaUint32 GetSize(OcaUint64 value) const override { return m_inner.GetSize(value); }
    OcaUint32 GetSize(OcaFloat32 value) const override { return m_inner.GetSize(value); }
    OcaUint32 GetSize(OcaFloat64 value) const override { return m_inner.GetSize(value); }
    OcaUint32 GetSize(const OcaUint8* values, OcaUint32 nrOfBytes) const override
    {
        return m_inner.GetSize(values, nrOfBytes);
    }

private:
    const IOcaWriter& m_inner;
};

class ElementWiseReader : public IOcaReader
{
public:
    // Like the writer wrapper, it holds a reference only, and every Read overload returns the
    // inner codec's success flag unchanged.
    explicit ElementWiseReader(const IOcaReader& inner) : m_inner(inner) {}

    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaBoolean& value) const override { return m_inner.Read(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt8& value) const override { return m_inner.Read(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt16& value) const override { return m_inner.Read(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt32& value) const override { return m_inner.Read(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaInt64& value) const override { return m_inner.Read(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint8& value) const override { return m_inner.Read(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint16& value) const override { return m_inner.Read(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32& value) const override { return m_inner.Read(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint64& value) const override { return m_inner.Read(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat32& value) const override { return m_inner.Read(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaFloat64& value) const override { return m_inner.Read(bytesLeft, source, value); }
    bool Read(OcaUint32& bytesLeft, const OcaUint8** source, OcaUint32 nrOfBytes, OcaUint8* values) const override
    {
        return m_inner.Read(bytesLeft, source, nrOfBytes, values);
    }

private:
    const IOcaReader& m_inner;
};

// Values that show byte order, sign and special patterns.
template <typename T>
std::vector<T> Samples()
{
    // Zero, one, both extremes and two small patterns. For unsigned types min() is 0, so zero
    // appears twice, which is harmless.
    return {T(0), T(1), std::numeric_limits<T>::max(), std::numeric_limits<T>::min(), T(0x5A), T(0x12)};
}

template <>
std::vector<OcaBoolean> Samples<OcaBoolean>()
{
    // Four values, with true repeated, so a cycled list is not a plain alternation: seven elements
    // give true, false, true, true, true, false, true.
    return {true, false, true, true};
}

template <typename T>
std::vector<T> FloatSamples()
{
    // Signed zero, infinities, a NaN, the smallest denormal and the maximum all have bit patterns
    // that a value-converting path could alter. NaN is also why decoded lists are compared through
    // their bytes.
    return {T(0), T(-0.0), T(1.5), T(-1e-3), std::numeric_limits<T>::infinity(),
            -std::numeric_limits<T>::infinity(), std::numeric_limits<T>::quiet_NaN(),
            std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::max()};
}

template <>
std::vector<OcaFloat32> Samples<OcaFloat32>()
{
    return FloatSamples<OcaFloat32>();
}

template <>
std::vector<OcaFloat64> Samples<OcaFloat64>()
{
    return FloatSamples<OcaFloat64>();
}

template <typename T>
OcaList<T> ListOfLength(std::size_t length)
{
    const std::vector<T> samples(Samples<T>());
    OcaList<T> list;
    for (std::size_t i = 0; i < length; ++i)
    {
        // The samples repeat by index modulo their count; for example, with the six integer
        // samples, element 6 is sample 0 again.
        list.Add(samples[i % samples.size()]);
    }
    return list;
}

template <typename T>
std::vector<OcaUint8> Encode(const OcaList<T>& list, const IOcaWriter& writer)
{
    // One guard byte past GetSize. The guard byte catches Marshal writing too much, and the cursor
    // check on the next line catches it writing too little.
    std::vector<OcaUint8> bytes(list.GetSize(writer) + 1, 0xEE);
    OcaUint8* cursor(bytes.data());
    list.Marshal(&cursor, writer);
    EXPECT_EQ(cursor, bytes.data() + bytes.size() - 1) << "GetSize and Marshal disagree";
    EXPECT_EQ(bytes.back(), 0xEE) << "Marshal wrote past GetSize";
    // Drops the guard byte, so the returned vector is exactly the encoding.
    bytes.pop_back();
    return bytes;
}

struct Decoded
{
    bool result;
    OcaUint32 consumed;
    // The list as the element-wise writer encodes it (bytes compare NaNs too).
    std::string hex;
};

template <typename T>
Decoded Decode(const std::vector<OcaUint8>& bytes, std::size_t length, const IOcaReader& reader,
               const IOcaWriter& writer)
{
    // Starts with three elements, so a failed decode must visibly clear the list and a successful
    // one must replace the contents rather than append to them.
    OcaList<T> list(ListOfLength<T>(3));
    const OcaUint8* cursor(bytes.data());
    // Only the first length bytes are offered, even when the vector holds more; this is how cuts
    // and trailing bytes are modelled.
    OcaUint32 bytesLeft(static_cast<OcaUint32>(length));
    Decoded decoded;
    decoded.result = list.Unmarshal(bytesLeft, &cursor, reader);
    // Consumed bytes are those offered minus those left; the next check then ties this count to
    // how far the cursor moved.
    decoded.consumed = static_cast<OcaUint32>(length) - bytesLeft;
    EXPECT_EQ(cursor, bytes.data() + decoded.consumed) << "cursor and byte count disagree";
    // Re-encodes through the element-wise writer, so both decode paths are compared by the same
    // encoder and NaNs compare by their bytes.
    decoded.hex = ToHex(Encode(list, ElementWiseWriter(writer)));
    return decoded;
}

// Both codecs a list can meet: the OCP.1 wire and the in-process blocks.
struct Codec
{
    const char* name;
    const IOcaWriter& writer;
    const IOcaReader& reader;
};

// Codec instances live at namespace scope so that the references held in gs_codecs stay valid for
// every test.
const Ocp1Writer gs_ocp1Writer;
const Ocp1Reader gs_ocp1Reader;
const LocalWriter gs_localWriter;
const LocalReader gs_localReader;
const Codec gs_codecs[] = {{"OCP.1", gs_ocp1Writer, gs_ocp1Reader}, {"local", gs_localWriter, gs_localReader}};

// Decodes with the list's own path and element by element; both must agree
// on the outcome, the bytes consumed and the list.
template <typename T>
void ExpectSameDecoding(const Codec& codec, const std::vector<OcaUint8>& bytes, std::size_t length,
                        const std::string& what)
{
    const Decoded whole(Decode<T>(bytes, length, codec.reader, codec.writer));
    // Same bytes and length, but the wrapper forces the reader's default element-by-element path.
    const Decoded elementWise(Decode<T>(bytes, length, ElementWiseReader(codec.reader), codec.writer));
    EXPECT_EQ(whole.result, elementWise.result) << codec.name << ", " << what;
    EXPECT_EQ(whole.consumed, elementWise.consumed) << codec.name << ", " << what;
    EXPECT_EQ(whole.hex, elementWise.hex) << codec.name << ", " << what;
    if (!whole.result)
    {
        // A refused list must end empty, so its re-encoding is just a zero count.
        EXPECT_EQ(whole.hex, "00 00") << codec.name << ", " << what << ": a refused list is empty";
    }
}
} // namespace

template <typename T>
class OcaListBaseValues : public testing::Test
{
};

typedef testing::Types<OcaBoolean, OcaInt8, OcaInt16, OcaInt32, OcaInt64, OcaUint8, OcaUint16, OcaUint32, OcaUint64,
                       OcaFloat32, OcaFloat64>
    BaseTypes;
TYPED_TEST_SUITE(OcaListBaseValues, BaseTypes);

TYPED_TEST(OcaListBaseValues, EncodeAsElementByElement)
{
    // 300 crosses the chunks in which a bit-packed list is handed over.
    for (const Codec& codec : gs_codecs)
    {
        // Covers the empty list, a single element, seven elements (not a multiple of the six
        // integer samples), and 300.
        for (std::size_t length : {0, 1, 7, 300})
        {
            const OcaList<TypeParam> list(ListOfLength<TypeParam>(length));
            EXPECT_EQ(ToHex(Encode(list, codec.writer)), ToHex(Encode(list, ElementWiseWriter(codec.writer))))
                << codec.name << ", " << length << " elements";
        }
    }
}

TYPED_TEST(OcaListBaseValues, DecodeAsElementByElementAtEveryLength)
{
    for (const Codec& codec : gs_codecs)
    {
        for (std::size_t length : {0, 7})
        {
            std::vector<OcaUint8> bytes(Encode(ListOfLength<TypeParam>(length), codec.writer));
            // A trailing marker byte that a full decode must leave unconsumed. With OCP.1 and
            // OcaUint32, seven elements take 2 + 7 × 4 = 30 bytes, so the cuts run from 0 to 31.
            bytes.push_back(0x77);
            // Every cut refuses the list; the whole encoding leaves the
            // trailing byte.
            for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
            {
                ExpectSameDecoding<TypeParam>(codec, bytes, cut,
                                              std::to_string(length) + " elements cut at " + std::to_string(cut));
            }
        }
    }
}

TYPED_TEST(OcaListBaseValues, DecodeArbitraryBytesAndCorruptCounts)
{
    // A fixed seed makes the random bytes the same on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (const Codec& codec : gs_codecs)
    {
        // Any byte patterns (booleans other than 0 and 1, NaN payloads), a
        // list longer than a chunk, and counts far beyond the bytes present.
        for (OcaUint16 count : {5, 300, 0xFFFF, 0x8000})
        {
            // The count is written big-endian in two bytes, the way the OCP.1 golden bytes show
            // it; 300 becomes 01 2C.
            std::vector<OcaUint8> bytes{static_cast<OcaUint8>(count >> 8), static_cast<OcaUint8>(count & 0xFF)};
            // At most 300 elements' worth of bytes by sizeof; for example, OcaUint16 with count
            // 0xFFFF gets 600 bytes, far short of what the count claims.
            for (std::size_t i = 0; i < std::min<std::size_t>(count, 300) * sizeof(TypeParam); ++i)
            {
                bytes.push_back(static_cast<OcaUint8>(random()));
            }
            ExpectSameDecoding<TypeParam>(codec, bytes, bytes.size(), "count " + std::to_string(count));
        }
    }
}

TEST(OcaListBaseValues, GoldenBytes)
{
    const Ocp1Writer writer;
    OcaList<OcaFloat32> floats;
    floats.Add(1.0f);
    floats.Add(-2.5f);
    // IEEE 754 single precision, big-endian: 1.0f is 3F 80 00 00 and -2.5f is C0 20 00 00.
    EXPECT_EQ(ToHex(Encode(floats, writer)), "00 02 3F 80 00 00 C0 20 00 00");
    OcaList<OcaInt64> integers;
    integers.Add(-2);
    // -2 as eight big-endian two's-complement bytes.
    EXPECT_EQ(ToHex(Encode(integers, writer)), "00 01 FF FF FF FF FF FF FF FE");
    OcaList<OcaBoolean> flags;
    flags.Add(true);
    flags.Add(false);
    // Each boolean takes one byte, 01 or 00.
    EXPECT_EQ(ToHex(Encode(flags, writer)), "00 02 01 00");
}
