#include <gtest/gtest.h>

#include "common/Utilities/LogRateLimiter.h"

TEST(LogRateLimiterTest, WritesTheFirstThenCountsUntilTheIntervalHasPassed)
{
    struct Step
    {
        std::uint32_t nowMs;
        bool written;
        std::uint32_t suppressed;
    };
    // Interval 1000 ms; the tick count wraps between the last two steps.
    const Step steps[] = {
        {0xFFFFF000u, true, 0}, {0xFFFFF001u, false, 0}, {0xFFFFF3E7u, false, 0},
        {0xFFFFF3E8u, true, 2}, {0xFFFFF3E9u, false, 0}, {0x000003D0u, true, 1},
    };
    LogRateLimiter limiter(1000);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.nowMs);
        std::uint32_t suppressed(99);
        EXPECT_EQ(step.written, limiter.Admit(step.nowMs, suppressed));
        EXPECT_EQ(step.suppressed, suppressed);
    }
    EXPECT_EQ(0u, limiter.Pending());
}

TEST(LogRateLimiterTest, AFloodWritesOneLinePerInterval)
{
    LogRateLimiter limiter(1000);
    unsigned written(0);
    std::uint32_t counted(0);
    for (std::uint32_t now(0); now < 5000; ++now)
    {
        for (int burst(0); burst < 100; ++burst)
        {
            std::uint32_t suppressed(0);
            if (limiter.Admit(now, suppressed))
            {
                ++written;
                counted += suppressed;
            }
        }
    }
    EXPECT_EQ(5u, written);
    // Every occurrence is either written or counted in a later line.
    EXPECT_EQ(500000u, written + counted + limiter.Pending());
}

TEST(KeyedLogRateLimiterTest, EachKeyIsLimitedOnItsOwnAndIdleKeysAreDropped)
{
    KeyedLogRateLimiter<int> limiter(1000);
    std::uint32_t suppressed(99);
    EXPECT_TRUE(limiter.Admit(1, 0, suppressed));
    EXPECT_FALSE(limiter.Admit(1, 10, suppressed));
    // Another key is not held back by the first one's flood.
    EXPECT_TRUE(limiter.Admit(2, 20, suppressed));
    EXPECT_EQ(0u, suppressed);
    EXPECT_FALSE(limiter.Admit(2, 30, suppressed));

    // Many keys come and go; those whose interval has passed with nothing
    // held back make room, the ones with a count keep it.
    for (int key(100); key < 1100; ++key)
    {
        EXPECT_TRUE(limiter.Admit(key, 40, suppressed));
    }
    EXPECT_EQ(1002u, limiter.Size());
    for (int key(2000); key < 3000; ++key)
    {
        EXPECT_TRUE(limiter.Admit(key, 2000, suppressed));
    }
    EXPECT_LE(limiter.Size(), 1002u);
    EXPECT_TRUE(limiter.Admit(1, 2000, suppressed));
    EXPECT_EQ(1u, suppressed);
    EXPECT_TRUE(limiter.Admit(2, 2000, suppressed));
    EXPECT_EQ(1u, suppressed);
}
