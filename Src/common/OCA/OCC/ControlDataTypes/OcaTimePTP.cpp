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
    : IOcaMarshal(),
      m_negative(false),
      m_seconds(),
      m_nanoSeconds(0)
{
}

OcaTimePTP::OcaTimePTP(OcaBoolean negative, const OcaPTPSeconds& seconds, OcaUint32 nanoSeconds)
    : IOcaMarshal(),
      m_negative(negative),
      m_seconds(seconds),
      m_nanoSeconds(nanoSeconds)
{
    while (m_nanoSeconds >= gs_nanoSecondsPerSecond)
    {
        ++m_seconds;
        m_nanoSeconds -= gs_nanoSecondsPerSecond;
    }
}

OcaTimePTP::OcaTimePTP(const OcaTimePTP& source)
    : IOcaMarshal(source),
      m_negative(source.m_negative),
      m_seconds(source.m_seconds),
      m_nanoSeconds(source.m_nanoSeconds)
{
}

OcaTimePTP::~OcaTimePTP()
{
}

OcaTimePTP& OcaTimePTP::operator=(const OcaTimePTP& source)
{
    if (this != &source)
    {
        m_negative = source.m_negative;
        m_seconds = source.m_seconds;
        m_nanoSeconds = source.m_nanoSeconds;
    }
    return *this;
}

bool OcaTimePTP::operator==(const OcaTimePTP& rhs) const
{
    return (m_negative == rhs.m_negative) &&
           (m_seconds == rhs.m_seconds) &&
           (m_nanoSeconds == rhs.m_nanoSeconds);
}

bool OcaTimePTP::operator!=(const OcaTimePTP& rhs) const
{
    return !(*this == rhs);
}

void OcaTimePTP::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_negative, m_seconds, m_nanoSeconds);
}

bool OcaTimePTP::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    // Taken as received: nanoseconds of a second or more are not carried.
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_negative, m_seconds, m_nanoSeconds));
    if (!result)
    {
        *this = OcaTimePTP();
    }
    return result;
}

OcaUint32 OcaTimePTP::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_negative, m_seconds, m_nanoSeconds);
}

OcaString OcaTimePTP::ToString() const
{
    char nanoSeconds[11];
    static_cast<void>(std::snprintf(nanoSeconds, sizeof(nanoSeconds), "%09u",
                                    static_cast<unsigned int>(m_nanoSeconds)));
    return OcaString(std::string(m_negative ? "-" : "") + m_seconds.ToString().GetString() + "." + nanoSeconds);
}
