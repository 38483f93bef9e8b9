#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaModelDescription::OcaModelDescription()
    : IOcaMarshal(),
      m_manufacturer(),
      m_name(),
      m_version()
{
}

OcaModelDescription::OcaModelDescription(const OcaString& manufacturer, const OcaString& name,
                                         const OcaString& version)
    : IOcaMarshal(),
      m_manufacturer(manufacturer),
      m_name(name),
      m_version(version)
{
}

OcaModelDescription::OcaModelDescription(const OcaModelDescription& source)
    : IOcaMarshal(source),
      m_manufacturer(source.m_manufacturer),
      m_name(source.m_name),
      m_version(source.m_version)
{
}

OcaModelDescription::~OcaModelDescription()
{
}

OcaModelDescription& OcaModelDescription::operator=(const OcaModelDescription& source)
{
    if (this != &source)
    {
        m_manufacturer = source.m_manufacturer;
        m_name = source.m_name;
        m_version = source.m_version;
    }
    return *this;
}

bool OcaModelDescription::operator==(const OcaModelDescription& rhs) const
{
    return (m_manufacturer == rhs.m_manufacturer) &&
           (m_name == rhs.m_name) &&
           (m_version == rhs.m_version);
}

bool OcaModelDescription::operator!=(const OcaModelDescription& rhs) const
{
    return !(*this == rhs);
}

void OcaModelDescription::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_manufacturer, m_name, m_version);
}

bool OcaModelDescription::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_manufacturer, m_name, m_version));
    if (!result)
    {
        *this = OcaModelDescription();
    }
    return result;
}

OcaUint32 OcaModelDescription::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_manufacturer, m_name, m_version);
}

OcaString OcaModelDescription::ToString() const
{
    return OcaString(std::string("manufacturer: ") + m_manufacturer.GetString() +
                     ",name: " + m_name.GetString() +
                     ",version: " + m_version.GetString());
}
