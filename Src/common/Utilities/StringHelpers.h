#ifndef STRING_HELPERS_H
#define STRING_HELPERS_H

#include <string>

// Removes trailing, then leading blanks, tabs, carriage returns and line feeds.
void Trim(std::string& s);

// A "key<separator>value" line: the line is trimmed, split at the first
// separator, and key and value are each trimmed. False, with key and value
// untouched, when the trimmed line has no separator.
bool SplitKeyValue(std::string line, char separator, std::string& key, std::string& value);

#endif // STRING_HELPERS_H
