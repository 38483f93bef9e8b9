/*
 * Checks the generic helpers shared by every OCA base type and enumeration: marshalling through an
 * Ocp1Writer, unmarshalling through an Ocp1Reader with a running count of bytes left, size, text
 * conversion, default values and comparison. Most cases go through EncodeToHex and DecodeFromHex,
 * which report whether decoding succeeded and how many bytes it consumed. That lets each case
 * check both the decoded value and that a failed decode leaves its target unchanged. Two local
 * enumerations, registered with OCA_ENUM_VALUE_HELPERS, cover a valid range that starts at one and
 * a range without display names. The death tests expect null cursors to stop on an assertion.
 */
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"
#include "support/ValueCodec.h"

namespace
{
    // An enumeration whose valid values start at 1, as several AES70 ones do.
    enum TestStartsAtOne
    {
        // The valid range ends at SECOND, so MAXIMUM lies one past it; the tests expect 3 to be
        // refused, and 0 as well.
        TESTSTARTSATONE_FIRST = 1,
        TESTSTARTSATONE_SECOND = 2,
        TESTSTARTSATONE_MAXIMUM = 3
    };

    // An enumeration without display names.
    enum TestUnnamed
    {
        // These values have no names, so the tests expect their text to be the plain number.
        TESTUNNAMED_A = 0,
        TESTUNNAMED_B = 1,
        TESTUNNAMED_MAXIMUM = 2
    };
}

// The valid range runs from FIRST to SECOND. The names follow those values in order, so
// TESTSTARTSATONE_SECOND prints as "Second".
OCA_ENUM_VALUE_HELPERS(TestStartsAtOne, TESTSTARTSATONE_FIRST, TESTSTARTSATONE_SECOND, nullptr, "First", "Second")
OCA_ENUM_VALUE_HELPERS(TestUnnamed, TESTUNNAMED_A, TESTUNNAMED_B, nullptr)

namespace
{
    // These are const codec instances for the calls made directly to GetSizeValue, MarshalValue
    // and UnmarshalValue rather than through the hex helpers.
    const Ocp1Writer gs_writer;
    const Ocp1Reader gs_reader;

}

TEST(OcaTemplateHelpers, BaseTypesMarshalThroughTheWriter)
{
    EXPECT_EQ(EncodeToHex(OcaBoolean(true)), "01");
    // In 16-bit two's complement, -2 is 0xFFFE, and it goes out high byte first.
    EXPECT_EQ(EncodeToHex(OcaInt16(-2)), "FF FE");
    EXPECT_EQ(EncodeToHex(OcaUint32(1)), "00 00 00 01");
    // The IEEE 754 bits of 1.0f are 0x3F800000, written most significant byte first.
    EXPECT_EQ(EncodeToHex(OcaFloat32(1.0f)), "3F 80 00 00");
    EXPECT_EQ(EncodeToHex(OcaUint64(0xFFFFFFFFFFFFFFFFULL)), "FF FF FF FF FF FF FF FF");
    // Only the size is asked here and no buffer is needed: a 64-bit float takes 8 bytes.
    EXPECT_EQ(GetSizeValue(OcaFloat64(0), gs_writer), 8u);
}

TEST(OcaTemplateHelpers, Uint16WithOneByteLeftChangesNothing)
{
    OcaUint16 value = 0x4242;
    // One byte is too few for a 16-bit value, so decoding fails, consumes nothing and leaves
    // 0x4242 in place.
    DecodeOutcome outcome = DecodeFromHex(value, "12");
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.consumed, 0u);
    EXPECT_EQ(value, 0x4242);
    // With both bytes present, 0x12 then 0x34 decode big-endian to 0x1234, and two bytes are
    // consumed.
    outcome = DecodeFromHex(value, "12 34");
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.consumed, 2u);
    EXPECT_EQ(value, 0x1234);
}

TEST(OcaTemplateHelpers, BaseTypeTextsFitTheLargestValues)
{
    EXPECT_EQ(ValueToString(OcaBoolean(true)).GetString(), "true");
    EXPECT_EQ(ValueToString(OcaBoolean(false)).GetString(), "false");
    // The signed minimums are the longest integer texts because of the extra sign character, so
    // any fixed text buffer must hold them.
    EXPECT_EQ(ValueToString(std::numeric_limits<OcaInt8>::min()).GetString(), "-128");
    EXPECT_EQ(ValueToString(std::numeric_limits<OcaInt16>::min()).GetString(), "-32768");
    EXPECT_EQ(ValueToString(std::numeric_limits<OcaInt32>::min()).GetString(), "-2147483648");
    EXPECT_EQ(ValueToString(std::numeric_limits<OcaInt64>::min()).GetString(), "-9223372036854775808");
    EXPECT_EQ(ValueToString(std::numeric_limits<OcaUint8>::max()).GetString(), "255");
    EXPECT_EQ(ValueToString(std::numeric_limits<OcaUint16>::max()).GetString(), "65535");
    EXPECT_EQ(ValueToString(std::numeric_limits<OcaUint32>::max()).GetString(), "4294967295");
    EXPECT_EQ(ValueToString(std::numeric_limits<OcaUint64>::max()).GetString(), "18446744073709551615");
    // Floats print with six decimals, as printf's %f does.
    EXPECT_EQ(ValueToString(OcaFloat32(1.5f)).GetString(), "1.500000");
    EXPECT_EQ(ValueToString(OcaFloat64(-0.25)).GetString(), "-0.250000");

    // "%f" of the largest doubles has over 300 digits.
    std::string largest = ValueToString(-DBL_MAX).GetString();
    // DBL_MAX is about 1.8e308 and has 309 integer digits. The sign, the point and six decimals
    // bring the length to 1 + 309 + 1 + 6 = 317.
    EXPECT_EQ(largest.size(), 317u);
    EXPECT_EQ(largest.substr(0, 17), "-1797693134862315");
    EXPECT_EQ(largest.substr(largest.size() - 7), ".000000");
    std::string largestFloat = ValueToString(-FLT_MAX).GetString();
    EXPECT_EQ(largestFloat.substr(0, 9), "-34028234");
    // FLT_MAX is about 3.4e38 and has 39 integer digits, so the text is 1 + 39 + 7 = 47
    // characters.
    EXPECT_EQ(largestFloat.size(), 47u);

    EXPECT_EQ(ValueToString(OcaString("text")), OcaString("text"));
}

TEST(OcaTemplateHelpers, FloatCompareUsesToleranceAndTreatsNanAndInfinityAsEqual)
{
    const float nanF = std::numeric_limits<float>::quiet_NaN();
    const float infF = std::numeric_limits<float>::infinity();
    // Unlike operator==, NaN equals NaN here, and two infinities compare equal whatever their
    // signs.
    EXPECT_TRUE(CompareValue(nanF, nanF));
    EXPECT_TRUE(CompareValue(infF, -infF));
    EXPECT_FALSE(CompareValue(nanF, 1.0f));
    // The float step next to 1.0 is about 1.19e-7 and counts as different, while 1e-17 against
    // zero counts as equal. The float tolerance therefore lies between those two values and is
    // absolute, not relative.
    EXPECT_FALSE(CompareValue(1.0f, std::nextafter(1.0f, 2.0f)));
    EXPECT_TRUE(CompareValue(0.0f, 1e-17f));
    // For doubles, 1e-33 is within the tolerance and 1e-31 is not.
    EXPECT_TRUE(CompareValue(0.0, 1e-33));
    EXPECT_FALSE(CompareValue(0.0, 1e-31));
    // Integers compare exactly.
    EXPECT_TRUE(CompareValue(OcaUint32(5), OcaUint32(5)));
    EXPECT_FALSE(CompareValue(OcaInt64(-5), OcaInt64(5)));
}

TEST(OcaTemplateHelpers, DefaultsAreZero)
{
    EXPECT_FALSE(GetDefaultValue<OcaBoolean>());
    EXPECT_EQ(GetDefaultValue<OcaInt64>(), 0);
    EXPECT_EQ(GetDefaultValue<OcaUint16>(), 0);
    EXPECT_EQ(GetDefaultValue<OcaFloat64>(), 0.0);
    // An enumeration defaults to its zero value.
    EXPECT_EQ(GetDefaultValue<OcaBaseDataType>(), OCABASEDATATYPE_NONE);
    // The default is zero even where zero is not a valid value of the enumeration.
    EXPECT_EQ(GetDefaultValue<TestStartsAtOne>(), static_cast<TestStartsAtOne>(0));
    EXPECT_EQ(GetDefaultValue<OcaString>(), OcaString());
}

TEST(OcaTemplateHelpers, BaseDataTypeDecodesOnlyItsValidRange)
{
    // Each case gives the input bytes, whether decoding should succeed, the value expected
    // afterwards and the number of bytes consumed.
    struct Case
    {
        const char* hex;
        bool ok;
        OcaBaseDataType expected;
        OcaUint32 consumed;
    };
    // Codes 0x00 to 0x0F decode. Codes 0x10 and above fail but still use up their byte, while
    // empty input fails with nothing consumed.
    const Case cases[] = {
        {"0F", true, OCABASEDATATYPE_BLOB_FIXED_LEN, 1},
        {"00", true, OCABASEDATATYPE_NONE, 1},
        {"0C", true, OCABASEDATATYPE_STRING, 1},
        {"10", false, OCABASEDATATYPE_INT8, 1}, // rejected, but the byte is used up
        {"FF", false, OCABASEDATATYPE_INT8, 1},
        {"", false, OCABASEDATATYPE_INT8, 0},
    };
    for (const Case& c : cases)
    {
        // Every failing case expects INT8 afterwards, so this starting value shows that the target
        // was not written.
        OcaBaseDataType value = OCABASEDATATYPE_INT8;
        DecodeOutcome outcome = DecodeFromHex(value, c.hex);
        EXPECT_EQ(outcome.result, c.ok) << c.hex;
        EXPECT_EQ(value, c.expected) << c.hex;
        EXPECT_EQ(outcome.consumed, c.consumed) << c.hex;
    }
    EXPECT_EQ(EncodeToHex(OCABASEDATATYPE_FLOAT64), "0B");
    // A base data type always takes one byte, whatever its value.
    EXPECT_EQ(GetSizeValue(OCABASEDATATYPE_BLOB, gs_writer), 1u);
}

TEST(OcaTemplateHelpers, EnumerationStartingAtOneRejectsZero)
{
    TestStartsAtOne value = TESTSTARTSATONE_SECOND;
    // Zero is below FIRST, so decoding fails. The byte is still consumed and the value stays
    // SECOND.
    DecodeOutcome outcome = DecodeFromHex(value, "00");
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(value, TESTSTARTSATONE_SECOND);
    EXPECT_EQ(outcome.consumed, 1u);
    // 3 is MAXIMUM, one past the last valid value.
    EXPECT_FALSE(DecodeFromHex(value, "03").result);
    EXPECT_EQ(value, TESTSTARTSATONE_SECOND);
    EXPECT_TRUE(DecodeFromHex(value, "01").result);
    EXPECT_EQ(value, TESTSTARTSATONE_FIRST);
    EXPECT_EQ(EncodeToHex(TESTSTARTSATONE_SECOND), "02");
}

TEST(OcaTemplateHelpers, EnumerationStartingAtZeroTakesZeroUpToItsLastValue)
{
    // Here zero is both the default and a valid value.
    EXPECT_EQ(GetDefaultValue<TestUnnamed>(), TESTUNNAMED_A);
    TestUnnamed value = TESTUNNAMED_B;
    EXPECT_TRUE(DecodeFromHex(value, "00").result);
    EXPECT_EQ(value, TESTUNNAMED_A);
    EXPECT_TRUE(DecodeFromHex(value, "01").result);
    EXPECT_EQ(value, TESTUNNAMED_B);
    // 2 is MAXIMUM and is refused, leaving B in place.
    EXPECT_FALSE(DecodeFromHex(value, "02").result);
    EXPECT_EQ(value, TESTUNNAMED_B);
}

TEST(OcaTemplateHelpers, EnumerationTextIsItsNameOrTheNumberOfItsLowByte)
{
    EXPECT_EQ(ValueToString(OCABASEDATATYPE_NONE).GetString(), "None");
    EXPECT_EQ(ValueToString(OCABASEDATATYPE_BIT_STRING).GetString(), "BitString");
    EXPECT_EQ(ValueToString(OCABASEDATATYPE_BLOB_FIXED_LEN).GetString(), "BlobFixedLen");
    // MAXIMUM has no name and prints as its number, 16. Any value outside the named ones, such as
    // 20, prints the same way.
    EXPECT_EQ(ValueToString(OCABASEDATATYPE_MAXIMUM).GetString(), "16");
    EXPECT_EQ(ValueToString(static_cast<OcaBaseDataType>(20)).GetString(), "20");
    EXPECT_EQ(ValueToString(TESTSTARTSATONE_SECOND).GetString(), "Second");
    // Zero lies below the named range of this enumeration, so it prints as a number.
    EXPECT_EQ(ValueToString(static_cast<TestStartsAtOne>(0)).GetString(), "0");
    EXPECT_EQ(ValueToString(TESTUNNAMED_B).GetString(), "1");
    // Values outside the valid range still go out unchecked.
    EXPECT_EQ(EncodeToHex(static_cast<TestUnnamed>(3)), "03");
}

TEST(OcaTemplateHelpersDeathTest, NullCursorsAreProgrammingErrors)
{
    // One byte is left, so the only thing wrong with the call is its null source.
    OcaUint32 bytesLeft = 1;
    OcaUint16 value = 0;
    OcaBaseDataType type = OCABASEDATATYPE_NONE;
    // The pattern accepts either spelling, NULL or nullptr, in the assertion text.
    EXPECT_DEATH(MarshalValue(value, nullptr, gs_writer), "(NULL|nullptr) != destination");
    EXPECT_DEATH(UnmarshalValue(value, bytesLeft, nullptr, gs_reader), "(NULL|nullptr) != source");
    EXPECT_DEATH(MarshalValue(type, nullptr, gs_writer), "(NULL|nullptr) != destination");
    EXPECT_DEATH(UnmarshalValue(type, bytesLeft, nullptr, gs_reader), "(NULL|nullptr) != source");
}
