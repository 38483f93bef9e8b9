#include "common/OCA/OCC/ControlDataTypes/OcaLibVolType.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaLibraryDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaLibVolType::OcaLibVolType()
    : m_authority(),
      m_id(0)
{
}

OcaLibVolType::OcaLibVolType(const OcaOrganizationID& authority, OcaUint32 id)
    : m_authority(authority),
      m_id(id)
{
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
