/*
 * Builds volume metadata and renders it as text. The default is an unnamed read-only volume at
 * version 0 with default type, creator and update time. ToString writes the fields in declaration
 * order, wraps the type in braces and prints the access and version through the value helpers.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolMetadata.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaLibVolMetadata::OcaLibVolMetadata()
    : m_name(),
      m_type(),
      m_access(OCALIBACCESS_READ_ONLY),
      m_version(0),
      m_creator(),
      m_update()
{
}

OcaLibVolMetadata::OcaLibVolMetadata(const OcaString& name, const OcaLibVolType& type, OcaLibAccess access,
                                     OcaUint32 version, const OcaString& creator, const OcaTimePTP& update)
    : m_name(name),
      m_type(type),
      m_access(access),
      m_version(version),
      m_creator(creator),
      m_update(update)
{
    // Only READ_ONLY or FULL is accepted here, although the type also defines NONE and
    // READ_EXPAND.
    OCA_ASSERT((OCALIBACCESS_READ_ONLY == access) || (OCALIBACCESS_FULL == access));
}

OcaString OcaLibVolMetadata::ToString() const
{
    // The name and creator strings are written without quotes, so a comma inside either appears in
    // the output unescaped.
    return OcaString(std::string("name: ") + m_name.GetString() +
                     ",type: {" + m_type.ToString().GetString() +
                     "},access: " + ValueToString<OcaLibAccess>(m_access).GetString() +
                     ",version: " + ValueToString<OcaUint32>(m_version).GetString() +
                     ",creator: " + m_creator.GetString() +
                     ",update: " + m_update.ToString().GetString());
}
