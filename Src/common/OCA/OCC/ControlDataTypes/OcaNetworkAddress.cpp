#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"

OcaNetworkAddress::OcaNetworkAddress()
    : OcaBlobValue<OcaNetworkAddress>()
{
}

OcaNetworkAddress::OcaNetworkAddress(const OcaBlob& value)
    : OcaBlobValue<OcaNetworkAddress>(value)
{
}

OcaNetworkAddress::OcaNetworkAddress(const OcaNetworkAddress& source)
    : OcaBlobValue<OcaNetworkAddress>(source)
{
}

OcaNetworkAddress::~OcaNetworkAddress()
{
}

OcaNetworkAddress& OcaNetworkAddress::operator=(const OcaNetworkAddress& source)
{
    OcaBlobValue<OcaNetworkAddress>::operator=(source);
    return *this;
}
