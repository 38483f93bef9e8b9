#include "common/OCA/OCC/ControlDataTypes/OcaTimePTP.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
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
    MarshalValue<OcaBoolean>(m_negative, destination, writer);
    m_seconds.Marshal(destination, writer);
    MarshalValue<OcaUint32>(m_nanoSeconds, destination, writer);
}

bool OcaTimePTP::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    // Taken as received: nanoseconds of a second or more are not carried.
    bool result = UnmarshalValue<OcaBoolean>(m_negative, bytesLeft, source, reader) &&
                  m_seconds.Unmarshal(bytesLeft, source, reader) &&
                  UnmarshalValue<OcaUint32>(m_nanoSeconds, bytesLeft, source, reader);
    if (!result)
    {
        *this = OcaTimePTP();
    }
    return result;
}

OcaUint32 OcaTimePTP::GetSize(const IOcaWriter& writer) const
{
    return GetSizeValue<OcaBoolean>(m_negative, writer) +
           m_seconds.GetSize(writer) +
           GetSizeValue<OcaUint32>(m_nanoSeconds, writer);
}

OcaString OcaTimePTP::ToString() const
{
    char nanoSeconds[11];
    static_cast<void>(std::snprintf(nanoSeconds, sizeof(nanoSeconds), "%09u",
                                    static_cast<unsigned int>(m_nanoSeconds)));
    return OcaString(std::string(m_negative ? "-" : "") + m_seconds.ToString().GetString() + "." + nanoSeconds);
}
