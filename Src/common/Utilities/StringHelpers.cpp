#include "common/Utilities/StringHelpers.h"

namespace
{
const char* const gs_whiteSpace = " \t\r\n";
}

void Trim(std::string& s)
{
    std::string::size_type last = s.find_last_not_of(gs_whiteSpace);
    if (std::string::npos == last)
    {
        s.clear();
        return;
    }
    s.erase(last + 1);
    s.erase(0, s.find_first_not_of(gs_whiteSpace));
}
