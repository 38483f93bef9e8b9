/*
 * Forwards both constructors to OcaBlobValue, which holds the node ID blob.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkNodeID.h"

OcaNetworkNodeID::OcaNetworkNodeID()
    : OcaBlobValue<OcaNetworkNodeID>()
{
}

OcaNetworkNodeID::OcaNetworkNodeID(const OcaBlob& value)
    : OcaBlobValue<OcaNetworkNodeID>(value)
{
}

