/*
 * Table tests for Trim, which strips blanks, tabs and line ends from both ends but keeps inner
 * ones, and for SplitKeyValue, which trims the line, splits it at the first separator left after
 * that and trims key and value.
 */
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

TEST(SplitKeyValueTest, SplitsTheTrimmedLineAtTheFirstSeparatorAndTrimsBothSides)
{
    struct Case
    {
        const char* line;
        char separator;
        bool split;
        const char* key;
        const char* value;
    };
    // The tab line stays unsplit because only the given separator counts, not any blank.
    const Case cases[] = {
        {"name=value", '=', true, "name", "value"},
        {"  name \t=  a = b \r\n", '=', true, "name", "a = b"},
        {"=value", '=', true, "", "value"},
        {"name=", '=', true, "name", ""},
        {"nameserver 10.0.0.1", ' ', true, "nameserver", "10.0.0.1"},
        // Leading blanks are not taken for the separator.
        {"   search  lan example ", ' ', true, "search", "lan example"},
        {"nameserver\t10.0.0.1", ' ', false, "old", "old"},
        {"  no separator  ", '=', false, "old", "old"},
        {"", '=', false, "old", "old"},
    };
    for (const Case& c : cases)
    {
        // Seeding both outputs with old shows that a failed split leaves them unchanged.
        std::string key = "old";
        std::string value = "old";
        EXPECT_EQ(c.split, SplitKeyValue(c.line, c.separator, key, value)) << c.line;
        EXPECT_EQ(c.key, key) << c.line;
        EXPECT_EQ(c.value, value) << c.line;
    }
}
