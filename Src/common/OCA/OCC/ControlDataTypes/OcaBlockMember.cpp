/*
 * Constructs block member records: the default one pairs an empty object identification with the
 * default ONo, the other copies both given values.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaBlockMember.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaBlockMember::OcaBlockMember()
    : m_memberObjectIdentification(),
      m_containerObjectNumber(GetDefaultValue<OcaONo>())
{
}

OcaBlockMember::OcaBlockMember(const OcaObjectIdentification& memberObjectIdentification, OcaONo containerObjectNumber)
    : m_memberObjectIdentification(memberObjectIdentification),
      m_containerObjectNumber(containerObjectNumber)
{
}
