/*
 * Constructs OcaProperty records; the object number defaults through GetDefaultValue and the
 * descriptor through its own default constructor.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaProperty.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaProperty::OcaProperty()
    : m_oNo(GetDefaultValue<OcaONo>()),
      m_descriptor()
{
}

OcaProperty::OcaProperty(OcaONo oNo, const OcaPropertyDescriptor& descriptor)
    : m_oNo(oNo),
      m_descriptor(descriptor)
{
}
