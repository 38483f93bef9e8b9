#include "common/OCA/OCC/ControlDataTypes/OcaLibVolMetadata.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaLibVolMetadata::OcaLibVolMetadata()
    : IOcaMarshal(),
      m_name(),
      m_type(),
      m_access(OCALIBACCESS_READ_ONLY),
      m_version(0),
      m_creator(),
      m_update()
{
}

OcaLibVolMetadata::OcaLibVolMetadata(const OcaString& name, const OcaLibVolType& type, OcaLibAccess access,
                                     OcaUint32 version, const OcaString& creator, const OcaTimePTP& update)
    : IOcaMarshal(),
      m_name(name),
      m_type(type),
      m_access(access),
      m_version(version),
      m_creator(creator),
      m_update(update)
{
    OCA_ASSERT((OCALIBACCESS_READ_ONLY == access) || (OCALIBACCESS_FULL == access));
}

OcaLibVolMetadata::OcaLibVolMetadata(const OcaLibVolMetadata& source)
    : IOcaMarshal(source),
      m_name(source.m_name),
      m_type(source.m_type),
      m_access(source.m_access),
      m_version(source.m_version),
      m_creator(source.m_creator),
      m_update(source.m_update)
{
}

OcaLibVolMetadata::~OcaLibVolMetadata()
{
}

OcaLibVolMetadata& OcaLibVolMetadata::operator=(const OcaLibVolMetadata& source)
{
    if (this != &source)
    {
        m_name = source.m_name;
        m_type = source.m_type;
        m_access = source.m_access;
        m_version = source.m_version;
        m_creator = source.m_creator;
        m_update = source.m_update;
    }
    return *this;
}

bool OcaLibVolMetadata::operator==(const OcaLibVolMetadata& rhs) const
{
    return (m_name == rhs.m_name) &&
           (m_type == rhs.m_type) &&
           (m_access == rhs.m_access) &&
           (m_version == rhs.m_version) &&
           (m_creator == rhs.m_creator) &&
           (m_update == rhs.m_update);
}

bool OcaLibVolMetadata::operator!=(const OcaLibVolMetadata& rhs) const
{
    return !(*this == rhs);
}

void OcaLibVolMetadata::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_name, m_type, m_access, m_version, m_creator, m_update);
}

bool OcaLibVolMetadata::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_name, m_type, m_access, m_version, m_creator, m_update));
    if (!result)
    {
        *this = OcaLibVolMetadata();
    }
    return result;
}

OcaUint32 OcaLibVolMetadata::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_name, m_type, m_access, m_version, m_creator, m_update);
}

OcaString OcaLibVolMetadata::ToString() const
{
    return OcaString(std::string("name: ") + m_name.GetString() +
                     ",type: {" + m_type.ToString().GetString() +
                     "},access: " + ValueToString<OcaLibAccess>(m_access).GetString() +
                     ",version: " + ValueToString<OcaUint32>(m_version).GetString() +
                     ",creator: " + m_creator.GetString() +
                     ",update: " + m_update.ToString().GetString());
}
