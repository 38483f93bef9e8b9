/*
 * Runs one table of comparison cases through both CompareFloats and CompareDoubles, each returning
 * -1 when the two values count as equal and 0 otherwise. The table fixes the rules: a NaN matches
 * only another NaN, any two infinities match whatever their signs, and finite values match only
 * when their absolute difference is strictly below the tolerance.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "common/Utilities/FloatHelpers.h"

namespace
{
    struct FloatCase
    {
        double first;
        double second;
        double delta;
        bool equal;
    };

    const double gs_nan = std::numeric_limits<double>::quiet_NaN();
    const double gs_inf = std::numeric_limits<double>::infinity();

    const FloatCase gs_cases[] = {
        {gs_nan, gs_nan, 1e-16, true},
        {gs_inf, -gs_inf, 1e-16, true},
        {-gs_inf, -gs_inf, 1e-16, true},
        {gs_nan, 1.0, 1e-16, false},
        {1.0, gs_nan, 1e-16, false},
        {gs_inf, 1e30, 1e-16, false},
        {gs_nan, gs_inf, 1e-16, false},
        {0.0, 1e-17, 1e-16, true},
        {0.0, 1e-16, 1e-16, false}, // the tolerance itself is not within it
        {1.0, 1.0, 0.0, false},     // nothing lies strictly within a zero tolerance
        {-3.0, -3.0, 1e-16, true},
        {100.0, 100.5, 1.0, true},  // absolute, not scaled by magnitude
    };
}

TEST(FloatHelpers, CompareFloatsFollowsNanInfinityAndAbsoluteToleranceRules)
{
    for (const FloatCase& c : gs_cases)
    {
        // Every value in the table, 1e30 and 1e-17 included, stays finite and nonzero when
        // narrowed to float, so the same expectations hold.
        int result = CompareFloats(static_cast<float>(c.first), static_cast<float>(c.second),
                                   static_cast<float>(c.delta));
        EXPECT_EQ(result, c.equal ? -1 : 0) << c.first << " vs " << c.second << " within " << c.delta;
    }
    // The next float above 1.0 lies about 1.2e-7 away, far beyond 1e-16, so neighbouring floats
    // are not equal.
    EXPECT_EQ(CompareFloats(1.0f, std::nextafter(1.0f, 2.0f), 1e-16f), 0);
}

TEST(FloatHelpers, CompareDoublesFollowsNanInfinityAndAbsoluteToleranceRules)
{
    for (const FloatCase& c : gs_cases)
    {
        EXPECT_EQ(CompareDoubles(c.first, c.second, c.delta), c.equal ? -1 : 0)
            << c.first << " vs " << c.second << " within " << c.delta;
    }
    EXPECT_EQ(CompareDoubles(0.0, 1e-33, 1e-32), -1);
    EXPECT_EQ(CompareDoubles(0.0, 1e-31, 1e-32), 0);
}
