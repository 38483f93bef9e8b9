/*
 * Builds PTP times, carrying excess nanoseconds into seconds, and renders them as a sign, the
 * seconds, a dot and nine-digit nanoseconds.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaTimePTP.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
const OcaUint32 gs_nanoSecondsPerSecond = 1000000000U;
}

OcaTimePTP::OcaTimePTP()
    : m_negative(false),
      m_seconds(),
      m_nanoSeconds(0)
{
}

OcaTimePTP::OcaTimePTP(OcaBoolean negative, const OcaPTPSeconds& seconds, OcaUint32 nanoSeconds)
    : m_negative(negative),
      m_seconds(seconds),
      m_nanoSeconds(nanoSeconds)
{
    // Example: 2500000000 nanoseconds carry two seconds and leave 500000000; a 32-bit count needs
    // at most four passes.
    while (m_nanoSeconds >= gs_nanoSecondsPerSecond)
    {
        ++m_seconds;
        m_nanoSeconds -= gs_nanoSecondsPerSecond;
    }
}

OcaString OcaTimePTP::ToString() const
{
    // Eleven bytes hold the ten digits of any OcaUint32 plus the terminator; %09u pads 42 to
    // 000000042.
    char nanoSeconds[11];
    static_cast<void>(std::snprintf(nanoSeconds, sizeof(nanoSeconds), "%09u",
                                    static_cast<unsigned int>(m_nanoSeconds)));
    return OcaString(std::string(m_negative ? "-" : "") + m_seconds.ToString().GetString() + "." + nanoSeconds);
}
