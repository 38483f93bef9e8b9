/*
 * Tests OcaString, which stores UTF-8 text with a validity flag and marshals a two-byte code-point
 * count followed by the raw bytes. On construction, the invalid bytes shown here are replaced by
 * 0x07 and the flag is cleared. Unmarshalling reads the announced number of code points while
 * validating them, and each case pins down the return value, the stored bytes, the flag and the
 * bytes consumed. Further tests cover truncation, text beyond the 65535 code-point wire limit
 * being cut and logged, ordering, appending, copying and null-pointer assertions.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"
#include "ValueCodecCheck.h"

namespace
{
    // A shared writer and reader, used for GetSize and for the direct Unmarshal call.
    const Ocp1Writer gs_writer;
    const Ocp1Reader gs_reader;

    std::vector<OcaUint8> MarshalBytes(const OcaString& value)
    {
        return HexBytes(EncodeToHex(value));
    }

    // Returns hex of the stored text bytes, not of the wire encoding.
    std::string BytesOf(const OcaString& value)
    {
        return ToHex(reinterpret_cast<const OcaUint8*>(value.GetString().data()), value.GetString().size());
    }

    // Builds a string from raw bytes so that tests can supply invalid or multi-byte UTF-8.
    OcaString FromHex(const std::string& hex)
    {
        std::vector<OcaUint8> bytes = HexBytes(hex);
        return OcaString(std::string(bytes.begin(), bytes.end()));
    }

    // ok is Unmarshal's result; text and valid give the stored bytes and the flag afterwards;
    // consumed is how many input bytes were taken.
    struct UnmarshalCase
    {
        const char* wire;
        bool ok;
        const char* text; // bytes of the text afterwards
        bool valid;
        OcaUint32 consumed;
    };
}

TEST(OcaString, MarshalsCodePointCountThenBytes)
{
    // One one-byte and one two-byte code point: the length is 2, but the size is the 2-byte count
    // plus 3 bytes, which is 5.
    OcaString text(FromHex("41 C3 A9"));
    EXPECT_TRUE(text.IsValid());
    EXPECT_EQ(text.GetLength(), 2);
    EXPECT_EQ(text.GetSize(gs_writer), 5u);
    EXPECT_EQ(EncodeToHex(text), "00 02 41 C3 A9");

    EXPECT_EQ(EncodeToHex(OcaString()), "00 00");
    EXPECT_EQ(EncodeToHex(OcaString("Ab")), "00 02 41 62");
    EXPECT_EQ(EncodeToHex(FromHex("F0 9F 8E B5")), "00 01 F0 9F 8E B5");
}

TEST(OcaString, InvalidTextIsRepairedAndFlagged)
{
    OcaString text(FromHex("41 FF 42"));
    EXPECT_FALSE(text.IsValid());
    EXPECT_EQ(BytesOf(text), "41 07 42");
    // Each replaced byte counts as one code point, so the length is 3.
    EXPECT_EQ(text.GetLength(), 3);

    OcaString truncated(FromHex("41 C3"));
    EXPECT_FALSE(truncated.IsValid());
    EXPECT_EQ(BytesOf(truncated), "41 07");

    // Embedded NUL bytes of a standard string are kept.
    OcaString withNul(std::string("a\0b", 3));
    EXPECT_TRUE(withNul.IsValid());
    EXPECT_EQ(BytesOf(withNul), "61 00 62");
}

TEST(OcaString, UnmarshalReadsAnnouncedCodePointsAndValidates)
{
    // The count is in code points, not bytes. Failures empty the text but still report the bytes
    // read up to the failure. The flag turns false only for bytes that are not UTF-8, while
    // running out of input leaves it unchanged.
    const UnmarshalCase cases[] = {
        {"00 01 C3 A9", true, "C3 A9", true, 4},
        {"00 02 C3 A9", false, "", true, 4},   // second code point missing
        {"00 01 FF", false, "", false, 3},     // not UTF-8
        {"00 01 E2 41 42", false, "", false, 5}, // lead byte swallows two non-continuation bytes
        {"00 01 80", false, "", false, 3},     // stray continuation byte
        {"00 00", true, "", true, 2},
        {"00 00 41", true, "", true, 2},       // trailing bytes stay for the caller
        {"00 02 41 62 63", true, "41 62", true, 4},
        {"00 01 F0 9F 8E B5", true, "F0 9F 8E B5", true, 6},
        {"00", false, "", true, 0},
        {"", false, "", true, 0},
    };
    for (const UnmarshalCase& c : cases)
    {
        // Starting from non-empty text makes the clearing on failure visible.
        OcaString value("previous");
        DecodeOutcome outcome = DecodeFromHex(value, c.wire);
        EXPECT_EQ(outcome.result, c.ok) << c.wire;
        EXPECT_EQ(BytesOf(value), c.text) << c.wire;
        EXPECT_EQ(value.IsValid(), c.valid) << c.wire;
        EXPECT_EQ(outcome.consumed, c.consumed) << c.wire;
    }
}

TEST(OcaString, RunningOutOfInputKeepsThePreviousFlag)
{
    OcaString value(FromHex("FF"));
    ASSERT_FALSE(value.IsValid());
    // The input runs out after one code point. The text is emptied, and the flag stays false from
    // the earlier construction.
    EXPECT_FALSE(DecodeFromHex(value, "00 02 41").result);
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(value.GetString(), "");
}

TEST(OcaString, EveryTruncationOfAValidEncodingFailsEmpty)
{
    const std::vector<OcaUint8> full = HexBytes("00 03 41 C3 A9 F0 9F 8E B5");
    // Three code points of 1, 2 and 4 bytes; every proper prefix of these nine bytes must fail.
    for (std::size_t length = 0; length < full.size(); ++length)
    {
        OcaString value("x");
        OcaUint32 consumed = 0;
        EXPECT_FALSE(ValueCodecCheck::DecodePrefix(value, full, length, consumed)) << length;
        EXPECT_EQ(value.GetString(), "") << length;
    }
    OcaString value;
    OcaUint32 consumed = 0;
    EXPECT_TRUE(ValueCodecCheck::DecodePrefix(value, full, full.size(), consumed));
    EXPECT_EQ(value.GetLength(), 3);
    EXPECT_EQ(EncodeToHex(value), ToHex(full));
}

TEST(OcaString, TextBeyondTheWireCountIsCutAtACodePointAndLogged)
{
    // 65534 one-byte code points, then three of two bytes each.
    std::string text(65534, 'a');
    text += "\xC3\xA9\xC3\xA9\xC3\xA9";
    OcaString value(text);
    ASSERT_TRUE(value.IsValid());
    // The text holds 65537 code points, but GetLength reports the wire maximum of 65535.
    EXPECT_EQ(value.GetLength(), 65535);
    // 65535 code points: 65534 bytes and one e-acute.
    EXPECT_EQ(value.GetSize(gs_writer), 2u + 65536u);

    ::testing::internal::CaptureStdout();
    // Marshalling prints its error to stdout, so stdout is captured around it.
    std::vector<OcaUint8> wire = MarshalBytes(value);
    std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Error:"), std::string::npos) << log;
    EXPECT_NE(log.find("cut to 65535 code points"), std::string::npos) << log;
    // The count is the maximum FF FF, followed by the first text byte. The tail shows that only
    // one two-byte code point survived the cut.
    EXPECT_EQ(ToHex(wire.data(), 3), "FF FF 61");
    EXPECT_EQ(ToHex(wire.data() + wire.size() - 3, 3), "61 C3 A9");

    // What is written always decodes, consuming exactly the written bytes.
    const OcaUint8* cursor = wire.data();
    OcaUint32 bytesLeft = static_cast<OcaUint32>(wire.size());
    OcaString decoded;
    EXPECT_TRUE(decoded.Unmarshal(bytesLeft, &cursor, gs_reader));
    EXPECT_EQ(bytesLeft, 0u);
    // The decoded text is the first 65536 bytes: the 65534 one-byte code points and one two-byte
    // one.
    EXPECT_EQ(decoded.GetString(), text.substr(0, 65536));
}

TEST(OcaString, ExactlyTheWireLimitIsNotCut)
{
    OcaString value(std::string(65535, 'z'));
    EXPECT_EQ(value.GetLength(), 65535);
    ::testing::internal::CaptureStdout();
    std::vector<OcaUint8> wire = MarshalBytes(value);
    // At exactly 65535 code points nothing is logged, and all the bytes are written after the
    // count.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(wire.size(), 2u + 65535u);
}

TEST(OcaString, EqualityIncludesTheFlagOrderingIgnoresIt)
{
    // Equality compares the flag as well as the bytes, while ordering compares only the bytes.
    OcaString repaired(FromHex("07"));          // valid text that happens to be 0x07
    OcaString invalid(FromHex("FF"));           // repaired to 0x07, flag false
    EXPECT_EQ(repaired.GetString(), invalid.GetString());
    EXPECT_FALSE(repaired == invalid);
    EXPECT_TRUE(repaired != invalid);
    EXPECT_FALSE(repaired < invalid);
    EXPECT_FALSE(invalid < repaired);

    // Ordering is bytewise and unsigned, so upper-case ASCII sorts before lower case, and a lead
    // byte of C3 sorts after z.
    EXPECT_TRUE(OcaString("Z") < OcaString("a"));      // upper case first
    EXPECT_TRUE(OcaString("ab") < OcaString("abc"));   // a proper prefix first
    EXPECT_TRUE(OcaString("z") < FromHex("C3 A9"));    // bytes compare unsigned
    EXPECT_TRUE(FromHex("C3 A9") > OcaString("z"));
    EXPECT_TRUE(OcaString("a") <= OcaString("a"));
    EXPECT_TRUE(OcaString("b") >= OcaString("a"));
}

TEST(OcaString, AppendStopsAtTheFirstNulOfTheRightHandText)
{
    OcaString value("a");
    // The constructor kept the embedded NUL, but appending stops at it, so only b is added.
    value += OcaString(std::string("b\0c", 3));
    EXPECT_EQ(BytesOf(value), "61 62");
    EXPECT_EQ((OcaString("x") + OcaString("yz")).GetString(), "xyz");

    OcaString invalid(FromHex("FF"));
    // Appending valid text does not restore the cleared flag.
    invalid += OcaString("ok");
    EXPECT_FALSE(invalid.IsValid());
}

TEST(OcaString, CopyAndAssignmentKeepTextAndFlag)
{
    OcaString invalid(FromHex("41 FF"));
    OcaString copy(invalid);
    EXPECT_EQ(copy, invalid);
    OcaString assigned("other");
    assigned = invalid;
    EXPECT_EQ(assigned, invalid);
    const OcaString& itself(assigned);
    // Self-assignment through a reference must keep both the text and the flag.
    assigned = itself;
    EXPECT_EQ(assigned, invalid);
    // The pointer from GetValue is read as a C string, so the bytes must end in a terminator right
    // after the text.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(OcaString("ab").GetValue())), "ab");
    EXPECT_EQ(OcaString::EMPTY, OcaString());
    EXPECT_TRUE(OcaString::EMPTY.IsValid());
}

TEST(OcaStringDeathTest, NullPointersAreProgrammingErrors)
{
    const char* nullText = nullptr;
    // A null character pointer triggers the constructor's assertion rather than producing an empty
    // string.
    EXPECT_DEATH(OcaString value(nullText), "(NULL|nullptr) != value");
    OcaString value("a");
    EXPECT_DEATH(value.Marshal(nullptr, gs_writer), "(NULL|nullptr) != destination");
    OcaUint32 bytesLeft = 0;
    EXPECT_DEATH(value.Unmarshal(bytesLeft, nullptr, gs_reader), "(NULL|nullptr) != source");
}
