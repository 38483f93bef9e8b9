#ifndef STRING_HELPERS_H
#define STRING_HELPERS_H

#include <string>

// Removes trailing, then leading blanks, tabs, carriage returns and line feeds.
void Trim(std::string& s);

#endif // STRING_HELPERS_H
