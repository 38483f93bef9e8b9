#include <gtest/gtest.h>

#include "common/Utilities/StringHelpers.h"

TEST(TrimTest, RemovesBlanksTabsAndLineEndsOnBothSides)
{
    struct Case
    {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n \n", ""},
        {"  inner text \r\n", "inner text"},
        {"\tx", "x"},
        {"x", "x"},
        {"a \t b", "a \t b"},
    };
    for (const Case& c : cases)
    {
        std::string s = c.input;
        Trim(s);
        EXPECT_EQ(c.expected, s) << "input: \"" << c.input << "\"";
    }
}
