/*
 * Constructs prototype ports. The owner defaults through GetDefaultValue<OcaProtoONo>, and the ID
 * and name through their own constructors.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaProtoPort.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaProtoPort::OcaProtoPort()
    : m_owner(GetDefaultValue<OcaProtoONo>()),
      m_protoID(),
      m_name()
{
}

OcaProtoPort::OcaProtoPort(OcaProtoONo owner, const OcaProtoPortID& protoID, const OcaString& name)
    : m_owner(owner),
      m_protoID(protoID),
      m_name(name)
{
}
