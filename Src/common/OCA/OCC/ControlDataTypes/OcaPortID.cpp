/*
 * Checks at construction that the mode lies strictly between 0 and OCAPORTMODE_MAXIMUM.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaPortID.h"

#include "common/Utilities/OcaAssert.h"

OcaPortID::OcaPortID(OcaPortMode mode, OcaUint16 index)
    : OcaPortIDBase(mode, index)
{
    OCA_ASSERT(m_mode > 0);
    OCA_ASSERT(m_mode < OCAPORTMODE_MAXIMUM);
}
