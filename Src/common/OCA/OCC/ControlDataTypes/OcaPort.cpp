/*
 * Constructs OcaPort records, with the owner defaulting through GetDefaultValue. Also defines the
 * equality that replaces the all-field comparison OcaRecord would otherwise give.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaPort.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaPort::OcaPort()
    : m_owner(GetDefaultValue<OcaONo>()),
      m_id(),
      m_name()
{
}

OcaPort::OcaPort(OcaONo owner, const OcaPortID& id, const OcaString& name)
    : m_owner(owner),
      m_id(id),
      m_name(name)
{
}

bool OcaPort::operator==(const OcaPort& rhs) const
{
    return (m_owner == rhs.m_owner) && (m_id == rhs.m_id);
}
