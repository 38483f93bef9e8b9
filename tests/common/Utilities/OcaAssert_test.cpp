/*
 * Checks that a failing OCA_ASSERT dies printing its condition, a passing one does nothing, and
 * HexBytes and ToHex round-trip spaced hex in uppercase.
 */
#include "common/Utilities/OcaAssert.h"

#include <gtest/gtest.h>

TEST(OcaAssertDeathTest, FailureTextIsTheCondition)
{
    const void* destination = nullptr;
    EXPECT_DEATH(OCA_ASSERT(nullptr != destination), "(NULL|nullptr) != destination");
}

TEST(OcaAssert, PassingConditionDoesNothing)
{
    int value = 1;
    OCA_ASSERT(1 == value);
    SUCCEED();
}

#include "support/HexBytes.h"

TEST(HexBytes, RoundTrip)
{
    EXPECT_EQ(ToHex(HexBytes("3b 00 01 ff")), "3B 00 01 FF");
    EXPECT_TRUE(HexBytes("").empty());
}
