#ifndef OCANETWORKADDRESS_H
#define OCANETWORKADDRESS_H

#include "common/OCA/OCC/ControlDataTypes/OcaBlobValue.h"

// Address of a network endpoint; its content is defined by the protocol
// binding, so here it is an opaque blob.
class OcaNetworkAddress : public OcaBlobValue<OcaNetworkAddress>
{
public:
    OcaNetworkAddress();
    explicit OcaNetworkAddress(const OcaBlob& value);

};

#endif // OCANETWORKADDRESS_H
