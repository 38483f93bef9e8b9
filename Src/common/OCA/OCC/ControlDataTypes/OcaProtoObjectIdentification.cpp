/*
 * Constructs prototype object identifications. The prototype object number defaults through
 * GetDefaultValue<OcaProtoONo>, and the class identification through its own constructor.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaProtoObjectIdentification.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaProtoObjectIdentification::OcaProtoObjectIdentification()
    : m_protoONo(GetDefaultValue<OcaProtoONo>()),
      m_classIdentification()
{
}

OcaProtoObjectIdentification::OcaProtoObjectIdentification(OcaProtoONo protoONo, const OcaClassIdentification& classIdentification)
    : m_protoONo(protoONo),
      m_classIdentification(classIdentification)
{
}
