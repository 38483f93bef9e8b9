/*
 * Builds a block type identifier: by default a default authority and the helpers' default
 * OcaUint32 id, otherwise the given authority and id.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaGlobalBlockTypeIdentifier.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaGlobalBlockTypeIdentifier::OcaGlobalBlockTypeIdentifier()
    : m_authority(),
      m_id(GetDefaultValue<OcaUint32>())
{
}

OcaGlobalBlockTypeIdentifier::OcaGlobalBlockTypeIdentifier(const OcaOrganizationID& authority, OcaUint32 id)
    : m_authority(authority),
      m_id(id)
{
}
