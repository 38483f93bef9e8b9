#include "common/OCA/OCC/ControlDataTypes/OcaLibVolType.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaLibraryDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaLibVolType::OcaLibVolType()
    : IOcaMarshal(),
      m_authority(),
      m_id(0)
{
}

OcaLibVolType::OcaLibVolType(const OcaOrganizationID& authority, OcaUint32 id)
    : IOcaMarshal(),
      m_authority(authority),
      m_id(id)
{
}

OcaLibVolType::OcaLibVolType(const OcaLibVolType& source)
    : IOcaMarshal(source),
      m_authority(source.m_authority),
      m_id(source.m_id)
{
}

OcaLibVolType::~OcaLibVolType()
{
}

OcaLibVolType& OcaLibVolType::operator=(const OcaLibVolType& source)
{
    if (this != &source)
    {
        m_authority = source.m_authority;
        m_id = source.m_id;
    }
    return *this;
}

bool OcaLibVolType::operator==(const OcaLibVolType& rhs) const
{
    return (m_authority == rhs.m_authority) && (m_id == rhs.m_id);
}

bool OcaLibVolType::operator!=(const OcaLibVolType& rhs) const
{
    return !(*this == rhs);
}

void OcaLibVolType::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_authority, m_id);
}

bool OcaLibVolType::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_authority, m_id));
    if (!result)
    {
        *this = OcaLibVolType();
    }
    return result;
}

OcaUint32 OcaLibVolType::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_authority, m_id);
}

OcaString OcaLibVolType::ToString() const
{
    std::string text("authority: ");
    if (OcaOrganizationID() == m_authority)
    {
        text += "AES70,id: ";
        // Only the named standard types print by name; every other number is
        // printed in full, so that an id above 255 can never be taken for the
        // standard type that its low byte would name.
        if (m_id < static_cast<OcaUint32>(OCALIBVOLSTANDARDTYPEID_MAXIMUM))
        {
            text += ValueToString<OcaLibVolStandardTypeID>(static_cast<OcaLibVolStandardTypeID>(m_id)).GetString();
        }
        else
        {
            text += ValueToString<OcaUint32>(m_id).GetString();
        }
    }
    else
    {
        text += "{" + m_authority.ToString().GetString() + "},id: " + ValueToString<OcaUint32>(m_id).GetString();
    }
    return OcaString(text);
}
