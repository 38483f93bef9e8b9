/*
 * Constructs method addresses; the default one pairs the default object number with method ID
 * level 0, index 0.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaMethod.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaMethod::OcaMethod()
    : m_oNo(GetDefaultValue<OcaONo>()),
      m_methodID()
{
}

OcaMethod::OcaMethod(OcaONo oNo, const OcaMethodID& methodID)
    : m_oNo(oNo),
      m_methodID(methodID)
{
}
