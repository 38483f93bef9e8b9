/*
 * Constructs event identities; the default one holds the invalid ONo, and the other asserts that
 * its emitter is not the invalid ONo.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaEvent.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaEvent::OcaEvent()
    : m_emitterONo(OCA_INVALID_ONO),
      m_eventID()
{
}

OcaEvent::OcaEvent(OcaONo emitterONo, const OcaEventID& eventID)
    : m_emitterONo(emitterONo),
      m_eventID(eventID)
{
    OCA_ASSERT(OCA_INVALID_ONO != emitterONo);
}
