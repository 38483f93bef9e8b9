/*
 * Constructs object identifications; the default one takes its object number from GetDefaultValue
 * and a default class identification, and the other stores both as given.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaObjectIdentification.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaObjectIdentification::OcaObjectIdentification()
    : m_oNo(GetDefaultValue<OcaONo>()),
      m_classIdentification()
{
}

OcaObjectIdentification::OcaObjectIdentification(OcaONo oNo, const OcaClassIdentification& classIdentification)
    : m_oNo(oNo),
      m_classIdentification(classIdentification)
{
}
