/*
 * Builds prototype port IDs from mode and index with no check on the mode.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaProtoPortID.h"

OcaProtoPortID::OcaProtoPortID(OcaPortMode mode, OcaUint16 index)
    : OcaPortIDBase(mode, index)
{
}
