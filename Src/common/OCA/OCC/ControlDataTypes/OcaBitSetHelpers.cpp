/*
 * Turns 16-bit bit sets into text for the value helpers. One form is fixed-width hexadecimal. The
 * other is a list of bit names, where any bits without a name are shown as one hexadecimal value.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaBitSetHelpers.h"

#include <cstdio>
#include <string>

OcaString OcaBitSetToHexString(OcaUint16 value)
{
    // The buffer is seven bytes: "0x", four digits and the terminator.
    char text[sizeof("0xFFFF")];
    std::snprintf(text, sizeof(text), "0x%04X", static_cast<unsigned int>(value));
    return OcaString(text);
}

OcaString OcaBitSetToNamesString(OcaUint16 value, const char* const* bitNames, std::size_t bitNameCount)
{
    if (0 == value)
    {
        return OcaString("None");
    }
    std::string text;
    OcaUint16 unnamed(0);
    // For example, 0x0005 with a name only for bit 0 gives that name followed by ", 0x0004".
    for (std::size_t bit(0); bit < 16; ++bit)
    {
        const OcaUint16 mask(static_cast<OcaUint16>(1u << bit));
        if (0 == (value & mask))
        {
            continue;
        }
        // Bits at or past bitNameCount, and bits whose entry is null, are collected into unnamed.
        if ((bit < bitNameCount) && (nullptr != bitNames[bit]))
        {
            if (!text.empty())
            {
                text += ", ";
            }
            text += bitNames[bit];
        }
        else
        {
            unnamed = static_cast<OcaUint16>(unnamed | mask);
        }
    }
    if (0 != unnamed)
    {
        if (!text.empty())
        {
            text += ", ";
        }
        text += OcaBitSetToHexString(unnamed).GetString();
    }
    return OcaString(text);
}
