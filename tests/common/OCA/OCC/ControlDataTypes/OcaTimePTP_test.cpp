/*
 * Tests OcaTimePTP, a signed time made of a sign flag, an OcaPTPSeconds count and a nanosecond
 * count, together with OcaPTPSeconds on its own. Construction carries whole seconds out of the
 * nanoseconds, while decoding keeps whatever bytes a peer sends. The tests pin down both
 * behaviours and also check the 13-byte encoding, the text form and equality. Death tests check
 * the 48-bit seconds bound on locally built values and the null-cursor assertions in Marshal and
 * Unmarshal.
 */
#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaPTPSeconds.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTimePTP.h"
#include "ValueCodecCheck.h"

using namespace ValueCodecCheck;

TEST(OcaTimePTP, ConstructionCarriesWholeSecondsOutOfTheNanoseconds)
{
    // Each case holds the constructor arguments, the seconds and nanoseconds expected after the
    // carry, and the expected text.
    struct Case
    {
        bool negative;
        OcaUint64 seconds;
        OcaUint32 nanoSeconds;
        OcaUint64 expectedSeconds;
        OcaUint32 expectedNanoSeconds;
        const char* text;
    };
    // Worked examples: 5 s with 2,500,000,000 ns carries 2 s, leaving 7 s and 500,000,000 ns. 3 s
    // with 4,294,967,295 ns carries 4 s, leaving 7 s and 294,967,295 ns.
    const Case cases[] = {
        {false, 5, 2500000000U, 7, 500000000U, "7.500000000"},
        {true, 0, 5, 0, 5, "-0.000000005"},
        {false, 0, 999999999U, 0, 999999999U, "0.999999999"},
        {false, 0, 1000000000U, 1, 0, "1.000000000"},
        {true, 3, 4294967295U, 7, 294967295U, "-7.294967295"},
        {false, MAX_PTP_SECONDS_VALUE, 0, MAX_PTP_SECONDS_VALUE, 0, "281474976710655.000000000"},
    };
    for (const Case& c : cases)
    {
        const OcaTimePTP time(c.negative, OcaPTPSeconds(c.seconds), c.nanoSeconds);
        EXPECT_EQ(time.GetNegative(), c.negative) << c.text;
        EXPECT_EQ(time.GetSeconds().GetSeconds(), c.expectedSeconds) << c.text;
        EXPECT_EQ(time.GetNanoSeconds(), c.expectedNanoSeconds) << c.text;
        // The text is the sign, the seconds, a point and the nanoseconds padded to nine digits, so
        // 5 ns prints as 0.000000005.
        EXPECT_EQ(time.ToString().GetString(), c.text);
    }
}

TEST(OcaTimePTP, EncodesSignSecondsAndNanosecondsIn13Bytes)
{
    // The layout is one sign byte, eight big-endian bytes of seconds and four bytes of
    // nanoseconds, 13 bytes in all.
    EXPECT_EQ(EncodeToHex(OcaTimePTP(true, OcaPTPSeconds(0), 5)),
              "01 00 00 00 00 00 00 00 00 00 00 00 05");
    // 500,000,000 is 0x1DCD6500.
    EXPECT_EQ(EncodeToHex(OcaTimePTP(false, OcaPTPSeconds(0x0000123456789ABCULL), 500000000U)),
              "00 00 00 12 34 56 78 9A BC 1D CD 65 00");
    EXPECT_EQ(EncodeToHex(OcaTimePTP()), "00 00 00 00 00 00 00 00 00 00 00 00 00");
    ExpectRoundTripAndTruncationsReset(OcaTimePTP(true, OcaPTPSeconds(0x0000123456789ABCULL), 7));
}

TEST(OcaTimePTP, DecodingTakesValuesAsReceived)
{
    // More than 48 bits of seconds and a nanosecond count above one second
    // can come from a peer; they are held, not normalised or refused.
    OcaTimePTP time;
    // The sign byte 02 still reads as negative. The seconds value 0x0001000000000000, which is
    // 2^48 and one past the maximum, and the nanosecond value 0x3B9ACA00, which is 1,000,000,000,
    // are both kept as received.
    ASSERT_TRUE(DecodeFromHex(time, "02 00 01 00 00 00 00 00 00 3B 9A CA 00").result);
    EXPECT_TRUE(time.GetNegative());
    EXPECT_EQ(time.GetSeconds().GetSeconds(), 0x0001000000000000ULL);
    EXPECT_EQ(time.GetNanoSeconds(), 1000000000U);
    // Nine digits is a minimum width, so a ten-digit nanosecond count prints in full after the
    // point.
    EXPECT_EQ(time.ToString().GetString(), "-281474976710656.1000000000");

    OcaPTPSeconds seconds;
    // An OcaPTPSeconds decoded on its own takes all 64 bits, with no 48-bit bound applied.
    ASSERT_TRUE(DecodeFromHex(seconds, "FF FF FF FF FF FF FF FF").result);
    EXPECT_EQ(seconds.ToString().GetString(), "18446744073709551615");
}

TEST(OcaTimePTP, NegativeZeroDiffersFromPositiveZero)
{
    // The sign takes part in equality even when the time is zero.
    EXPECT_NE(OcaTimePTP(true, OcaPTPSeconds(0), 0), OcaTimePTP());
    // These two are equal because construction carries 1,000,000,000 ns into one whole second.
    EXPECT_EQ(OcaTimePTP(false, OcaPTPSeconds(1), 0), OcaTimePTP(false, OcaPTPSeconds(0), 1000000000U));
    EXPECT_NE(OcaTimePTP(false, OcaPTPSeconds(1), 1), OcaTimePTP(false, OcaPTPSeconds(1), 2));
}

TEST(OcaPTPSeconds, IncrementStopsAtTheMaximum)
{
    // 0xFFFFFFFFFFFE is one below MAX_PTP_SECONDS_VALUE, so a single increment lands exactly on
    // the maximum.
    OcaPTPSeconds seconds(0x0000FFFFFFFFFFFEULL);
    ++seconds;
    EXPECT_EQ(seconds.GetSeconds(), MAX_PTP_SECONDS_VALUE);
    // The seconds encode in eight bytes, and the top two are zero at the maximum.
    EXPECT_EQ(EncodeToHex(seconds), "00 00 FF FF FF FF FF FF");
}

TEST(OcaPTPSecondsDeathTest, BoundIsEnforcedForLocalValues)
{
    // 2^48 is one past the maximum, so the constructor's bound check must fire.
    EXPECT_DEATH(OcaPTPSeconds(0x0001000000000000ULL), "seconds <= MAX_PTP_SECONDS_VALUE");
    OcaPTPSeconds maximum(MAX_PTP_SECONDS_VALUE);
    // Incrementing at the maximum breaks the requirement that the count is still below it before
    // the step.
    EXPECT_DEATH(++maximum, "m_seconds < MAX_PTP_SECONDS_VALUE");
    // Carrying nanoseconds into seconds that are already at the maximum.
    EXPECT_DEATH(OcaTimePTP(false, OcaPTPSeconds(MAX_PTP_SECONDS_VALUE), 1000000000U),
                 "m_seconds < MAX_PTP_SECONDS_VALUE");
}

TEST(OcaTimePTPDeathTest, NullCursorsAreProgrammingErrors)
{
    OcaTimePTP time;
    // A null destination must stop on an assertion before anything is written.
    EXPECT_DEATH(time.Marshal(nullptr, Writer()), "(NULL|nullptr) != destination");
    OcaUint32 bytesLeft = 0;
    EXPECT_DEATH(time.Unmarshal(bytesLeft, nullptr, Reader()), "(NULL|nullptr) != source");
}
