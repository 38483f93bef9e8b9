// Numbers in the texts of metadata lists.
#include "RazAvevivAdudovurov/runtime/events/MetadataEvents.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace
{
bool IsSpace(char c)
{
    return (' ' == c) || (('\t' <= c) && ('\r' >= c));
}

bool IsDigit(char c)
{
    return ('0' <= c) && ('9' >= c);
}

std::size_t SkipSpace(const std::string& item, std::size_t position)
{
    while ((position < item.size()) && IsSpace(item[position]))
    {
        ++position;
    }
    return position;
}

std::size_t SkipDigits(const std::string& item, std::size_t position)
{
    while ((position < item.size()) && IsDigit(item[position]))
    {
        ++position;
    }
    return position;
}

// A decimal exponent, held far beyond any float's range so that it cannot
// overflow.
long ExponentOf(const std::string& digits)
{
    long exponent(0);
    for (char c : digits)
    {
        exponent = std::min(exponent * 10 + (c - '0'), 100000L);
    }
    return exponent;
}
} // namespace

namespace MetadataEvents
{
OcaInt32 ReadInteger(const std::string& item)
{
    std::size_t position(SkipSpace(item, 0));
    bool negative(false);
    if ((position < item.size()) && (('+' == item[position]) || ('-' == item[position])))
    {
        negative = ('-' == item[position]);
        ++position;
    }
    // Held just beyond the limits, so that the sign can be applied last.
    const std::int64_t limit(static_cast<std::int64_t>(std::numeric_limits<OcaInt32>::max()) + 1);
    std::int64_t magnitude(0);
    for (; (position < item.size()) && IsDigit(item[position]); ++position)
    {
        magnitude = std::min(magnitude * 10 + (item[position] - '0'), limit);
    }
    const std::int64_t value(negative ? -magnitude : magnitude);
    return static_cast<OcaInt32>(std::clamp<std::int64_t>(value, std::numeric_limits<OcaInt32>::min(),
                                                          std::numeric_limits<OcaInt32>::max()));
}

OcaFloat32 ReadReal(const std::string& item)
{
    // The longest prefix of the form [sign] digits [. digits] [e [sign] digits],
    // with at least one digit before the exponent. Read without a locale, so
    // that a host that changes the decimal point changes nothing here.
    const std::size_t start(SkipSpace(item, 0));
    std::size_t position(start);
    bool negative(false);
    if ((position < item.size()) && (('+' == item[position]) || ('-' == item[position])))
    {
        negative = ('-' == item[position]);
        ++position;
    }
    const std::size_t integerStart(position);
    position = SkipDigits(item, position);
    const std::string integerDigits(item, integerStart, position - integerStart);
    std::string fractionDigits;
    if ((position < item.size()) && ('.' == item[position]))
    {
        const std::size_t fractionStart(position + 1);
        position = SkipDigits(item, fractionStart);
        fractionDigits.assign(item, fractionStart, position - fractionStart);
    }
    if (integerDigits.empty() && fractionDigits.empty())
    {
        return 0.0F;
    }
    long exponent(0);
    if ((position < item.size()) && (('e' == item[position]) || ('E' == item[position])))
    {
        std::size_t exponentPosition(position + 1);
        bool negativeExponent(false);
        if ((exponentPosition < item.size()) && (('+' == item[exponentPosition]) || ('-' == item[exponentPosition])))
        {
            negativeExponent = ('-' == item[exponentPosition]);
            ++exponentPosition;
        }
        const std::size_t exponentEnd(SkipDigits(item, exponentPosition));
        if (exponentEnd > exponentPosition)
        {
            exponent = ExponentOf(item.substr(exponentPosition, exponentEnd - exponentPosition));
            exponent = negativeExponent ? -exponent : exponent;
            position = exponentEnd;
        }
    }

    // The number without its sign, which the conversion does not take.
    float value(0.0F);
    const std::from_chars_result result(std::from_chars(item.data() + integerStart, item.data() + position, value,
                                                        std::chars_format::general));
    if (std::errc::result_out_of_range == result.ec)
    {
        // Too large or too small for a float: the decimal magnitude decides.
        const std::size_t integerLead(integerDigits.find_first_not_of('0'));
        long magnitude(0);
        if (std::string::npos != integerLead)
        {
            magnitude = static_cast<long>(integerDigits.size() - integerLead) + exponent;
        }
        else
        {
            const std::size_t fractionLead(fractionDigits.find_first_not_of('0'));
            magnitude = (std::string::npos == fractionLead) ? -1 : (exponent - static_cast<long>(fractionLead));
        }
        value = (magnitude > 0) ? std::numeric_limits<float>::infinity() : 0.0F;
    }
    else if (std::errc() != result.ec)
    {
        value = 0.0F;
    }
    return negative ? -value : value;
}

} // namespace MetadataEvents
