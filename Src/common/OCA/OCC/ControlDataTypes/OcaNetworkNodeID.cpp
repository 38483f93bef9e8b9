#include "common/OCA/OCC/ControlDataTypes/OcaNetworkNodeID.h"

OcaNetworkNodeID::OcaNetworkNodeID()
    : OcaBlobValue<OcaNetworkNodeID>()
{
}

OcaNetworkNodeID::OcaNetworkNodeID(const OcaBlob& value)
    : OcaBlobValue<OcaNetworkNodeID>(value)
{
}

OcaNetworkNodeID::OcaNetworkNodeID(const OcaNetworkNodeID& source)
    : OcaBlobValue<OcaNetworkNodeID>(source)
{
}

OcaNetworkNodeID::~OcaNetworkNodeID()
{
}

OcaNetworkNodeID& OcaNetworkNodeID::operator=(const OcaNetworkNodeID& source)
{
    OcaBlobValue<OcaNetworkNodeID>::operator=(source);
    return *this;
}
