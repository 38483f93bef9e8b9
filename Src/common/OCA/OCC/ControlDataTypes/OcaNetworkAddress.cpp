/*
 * Forwards both constructors to OcaBlobValue, which holds the address blob.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"

OcaNetworkAddress::OcaNetworkAddress()
    : OcaBlobValue<OcaNetworkAddress>()
{
}

OcaNetworkAddress::OcaNetworkAddress(const OcaBlob& value)
    : OcaBlobValue<OcaNetworkAddress>(value)
{
}

