#include "common/OCA/OCC/ControlDataTypes/OcaVersion.h"

#include <cstddef>
#include <cstdio>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaVersion::OcaVersion()
    : IOcaMarshal(),
      m_major(0),
      m_minor(0),
      m_build(0),
      m_component(GetDefaultValue<OcaComponent>())
{
}

OcaVersion::OcaVersion(OcaUint32 major, OcaUint32 minor, OcaUint32 build, OcaComponent component)
    : IOcaMarshal(),
      m_major(major),
      m_minor(minor),
      m_build(build),
      m_component(component)
{
}

OcaVersion::OcaVersion(const OcaVersion& source)
    : IOcaMarshal(source),
      m_major(source.m_major),
      m_minor(source.m_minor),
      m_build(source.m_build),
      m_component(source.m_component)
{
}

OcaVersion::~OcaVersion()
{
}

OcaVersion& OcaVersion::operator=(const OcaVersion& source)
{
    if (this != &source)
    {
        m_major = source.m_major;
        m_minor = source.m_minor;
        m_build = source.m_build;
        m_component = source.m_component;
    }
    return *this;
}

bool OcaVersion::operator==(const OcaVersion& rhs) const
{
    return (m_major == rhs.m_major) &&
           (m_minor == rhs.m_minor) &&
           (m_build == rhs.m_build) &&
           CompareValue<OcaComponent>(m_component, rhs.m_component);
}

bool OcaVersion::operator!=(const OcaVersion& rhs) const
{
    return !(*this == rhs);
}

void OcaVersion::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_major, m_minor, m_build, m_component);
}

bool OcaVersion::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_major, m_minor, m_build, m_component));
    if (!result)
    {
        *this = OcaVersion();
    }
    return result;
}

OcaUint32 OcaVersion::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_major, m_minor, m_build, m_component);
}

OcaString OcaVersion::ToString() const
{
    // Three 32-bit numbers of up to ten digits each, two dots and the
    // terminator: sized for the largest numbers, never cut short.
    char text[3 * 10 + 2 + 1];
    static_cast<void>(std::snprintf(text, sizeof(text), "%u.%02u.%04u",
                                    static_cast<unsigned int>(m_major),
                                    static_cast<unsigned int>(m_minor),
                                    static_cast<unsigned int>(m_build)));
    char component[8];
    static_cast<void>(std::snprintf(component, sizeof(component), "%u",
                                    static_cast<unsigned int>(static_cast<OcaUint16>(m_component))));
    return OcaString(std::string("version: ") + text + ",component: " + component);
}
