#ifndef TESTS_SUPPORT_HEXBYTES_H
#define TESTS_SUPPORT_HEXBYTES_H

#include <cstdint>
#include <string>
#include <vector>

// Golden wire bytes are written in tests as hex text ("3B 00 01 ..."), so a
// failing comparison prints both byte strings in the same form.
std::vector<std::uint8_t> HexBytes(const std::string& text);
std::string ToHex(const std::vector<std::uint8_t>& bytes);
std::string ToHex(const std::uint8_t* bytes, std::size_t count);

#endif
