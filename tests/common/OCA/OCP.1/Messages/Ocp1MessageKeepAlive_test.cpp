/*
 * Checks the keep-alive body, whose length alone gives its unit: two bytes carry the heartbeat in
 * seconds and four carry it in milliseconds. Decoding sets one field and zeroes the other. Any
 * other length fails, consumes nothing, keeps the old value and logs one error through the host
 * interface the test installs. A keep-alive whose interval is zero in both units stops on an
 * assertion when encoded or sized.
 */
#include "common/OCA/OCP.1/Messages/Ocp1MessageKeepAlive.h"

#include <gtest/gtest.h>

#include "common/OCA/OCP.1/Ocp1DecodeTestHelpers.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"

namespace
{

const Ocp1Reader gs_reader;
const Ocp1Writer gs_writer;

} // namespace

TEST(Ocp1MessageKeepAlive, BodyLengthTellsSecondsFromMilliseconds)
{
    Ocp1MessageKeepAlive keepAlive;
    // 250 ms is preset so that the two-byte decode has to zero the millisecond field.
    keepAlive.WriteParameters(static_cast<OcaUint32>(250));

    ASSERT_TRUE(DecodeExact(keepAlive, HexBytes("00 05"), gs_reader).result);
    EXPECT_EQ(keepAlive.GetHeartBeatTime(), 5);
    EXPECT_EQ(keepAlive.GetHeartBeatTimeInMilliseconds(), 0u);
    EXPECT_EQ(EncodeToHex(keepAlive), "00 05");

    // 00 00 05 DC is 1500: four bytes, so it is read as milliseconds and the seconds field drops
    // to 0.
    const DecodeOutcome outcome(DecodeExact(keepAlive, HexBytes("00 00 05 DC"), gs_reader));
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.bytesLeft, 0u);
    EXPECT_EQ(keepAlive.GetHeartBeatTime(), 0);
    EXPECT_EQ(keepAlive.GetHeartBeatTimeInMilliseconds(), 1500u);
    EXPECT_EQ(EncodeToHex(keepAlive), "00 00 05 DC");
}

TEST(Ocp1MessageKeepAlive, OtherBodyLengthsFailConsumingNothing)
{
    ScopedHostInterface host;
    const std::vector<OcaUint8> bytes(HexBytes("00 00 00 05 00 00"));
    // Each count takes that many bytes from the start: every length except 2 and 4, including 6,
    // which is longer than any valid body.
    for (std::size_t count : {0u, 1u, 3u, 6u})
    {
        // The sink is cleared for each length, so exactly one error line is expected per failed
        // decode.
        host.Sink().Clear();
        Ocp1MessageKeepAlive keepAlive;
        keepAlive.WriteParameters(static_cast<OcaUint16>(9));

        const DecodeOutcome outcome(DecodeExact(keepAlive, bytes, count, gs_reader));

        EXPECT_FALSE(outcome.result) << count;
        EXPECT_EQ(outcome.consumed, 0u) << count;
        EXPECT_EQ(outcome.bytesLeft, count) << count;
        EXPECT_EQ(keepAlive.GetHeartBeatTime(), 9) << count;
        ASSERT_EQ(host.Sink().Count(), 1u) << count;
        EXPECT_EQ(host.Sink().Lines()[0].level, OCA_LOG_LVL_ERROR);
        EXPECT_NE(host.Sink().Lines()[0].text.find("Error:"), std::string::npos);
        // The logged text names the byte count it was given, for example "Invalid 3 bytes received
        // for unmarshaling."
        EXPECT_TRUE(host.Sink().HasMessage("Invalid " + std::to_string(count) +
                                           " bytes received for unmarshaling."))
            << host.Sink().Lines()[0].text;
    }
}

TEST(Ocp1MessageKeepAliveDeathTest, KeepAliveWithoutIntervalCannotBeEncoded)
{
    // Default-constructed, so both the seconds and the millisecond interval are 0.
    const Ocp1MessageKeepAlive keepAlive;
    std::vector<OcaUint8> bytes(4);
    OcaUint8* cursor(bytes.data());
    EXPECT_DEATH(keepAlive.Marshal(&cursor, gs_writer),
                 "\\(static_cast< ::OcaUint16>\\(0\\) != GetHeartBeatTime\\(\\)\\) \\|\\| "
                 "\\(static_cast< ::OcaUint32>\\(0\\) != GetHeartBeatTimeInMilliseconds\\(\\)\\)");
    EXPECT_DEATH(keepAlive.GetSize(gs_writer), "!= GetHeartBeatTimeInMilliseconds");
}
