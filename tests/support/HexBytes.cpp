/*
 * Converts between hex text and bytes for golden wire comparisons: HexBytes reads two digits per
 * byte and skips whitespace, and ToHex prints bytes as upper-case pairs separated by single
 * spaces.
 */
#include "support/HexBytes.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

std::vector<std::uint8_t> HexBytes(const std::string& text)
{
    std::vector<std::uint8_t> bytes;
    // Holds the first digit of an unfinished pair, or -1 when none is pending; for "3B" it takes
    // 3, then pushes 0x3B.
    int high = -1;
    for (char c : text)
    {
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(c)))
        {
            throw std::invalid_argument("not a hex digit in: " + text);
        }
        int nibble = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::toupper(c) - 'A' + 10);
        if (high < 0)
        {
            high = nibble;
        }
        else
        {
            bytes.push_back(static_cast<std::uint8_t>((high << 4) | nibble));
            high = -1;
        }
    }
    // A leftover digit means the last pair was never completed, as in "3B 0".
    if (high >= 0)
    {
        throw std::invalid_argument("odd number of hex digits in: " + text);
    }
    return bytes;
}

std::string ToHex(const std::uint8_t* bytes, std::size_t count)
{
    std::string text;
    char buffer[4];
    for (std::size_t i = 0; i < count; ++i)
    {
        // Four chars fit a space, two digits and the terminator; only the first byte has no
        // leading space, so {0x3B, 0x01} prints "3B 01".
        std::snprintf(buffer, sizeof(buffer), i == 0 ? "%02X" : " %02X", bytes[i]);
        text += buffer;
    }
    return text;
}

std::string ToHex(const std::vector<std::uint8_t>& bytes)
{
    return ToHex(bytes.data(), bytes.size());
}
