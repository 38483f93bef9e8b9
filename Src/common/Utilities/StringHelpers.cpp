/*
 * Trims and splits text lines such as key-value settings.
 */
#include "common/Utilities/StringHelpers.h"

namespace
{
const char* const gs_whiteSpace = " \t\r\n";
}

void Trim(std::string& s)
{
    std::string::size_type last = s.find_last_not_of(gs_whiteSpace);
    // npos means the string is empty or all blanks, so it is simply cleared.
    if (std::string::npos == last)
    {
        s.clear();
        return;
    }
    // The tail is cut first; the head search then cannot fail, since a non-blank character
    // remains.
    s.erase(last + 1);
    s.erase(0, s.find_first_not_of(gs_whiteSpace));
}

bool SplitKeyValue(std::string line, char separator, std::string& key, std::string& value)
{
    Trim(line);
    // Only the first separator splits: "a=b=c" gives key "a" and value "b=c".
    const std::string::size_type at = line.find(separator);
    if (std::string::npos == at)
    {
        return false;
    }
    key = line.substr(0, at);
    value = line.substr(at + 1);
    Trim(key);
    Trim(value);
    return true;
}
