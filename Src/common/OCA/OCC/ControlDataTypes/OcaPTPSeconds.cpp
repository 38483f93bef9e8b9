/*
 * Implements the PTP seconds value: a 64-bit counter that local construction and increment keep
 * within 48 bits. It is marshalled as a plain OcaUint64 through the template helpers.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaPTPSeconds.h"

#include <cstddef>

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaPTPSeconds::OcaPTPSeconds()
    : m_seconds(0)
{
}

OcaPTPSeconds::OcaPTPSeconds(OcaUint64 seconds)
    : m_seconds(seconds)
{
    OCA_ASSERT(seconds <= MAX_PTP_SECONDS_VALUE);
}

bool OcaPTPSeconds::operator==(const OcaPTPSeconds& rhs) const
{
    return m_seconds == rhs.m_seconds;
}

bool OcaPTPSeconds::operator!=(const OcaPTPSeconds& rhs) const
{
    return !(*this == rhs);
}

OcaPTPSeconds& OcaPTPSeconds::operator++()
{
    // Checked before incrementing, so a value already at the 48-bit maximum (0xFFFFFFFFFFFF) does
    // not step past it.
    OCA_ASSERT(m_seconds < MAX_PTP_SECONDS_VALUE);
    ++m_seconds;
    return *this;
}

void OcaPTPSeconds::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    MarshalValue<OcaUint64>(m_seconds, destination, writer);
}

bool OcaPTPSeconds::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    bool result = UnmarshalValue<OcaUint64>(m_seconds, bytesLeft, source, reader);
    // A failed read puts the value back to zero, matching a default-built object, so callers do
    // not see a partly decoded value.
    if (!result)
    {
        m_seconds = 0;
    }
    return result;
}

OcaUint32 OcaPTPSeconds::GetSize(const IOcaWriter& writer) const
{
    return GetSizeValue<OcaUint64>(m_seconds, writer);
}

OcaString OcaPTPSeconds::ToString() const
{
    return ValueToString<OcaUint64>(m_seconds);
}
