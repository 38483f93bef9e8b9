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
