#ifndef OCANETWORKNODEID_H
#define OCANETWORKNODEID_H

#include "common/OCA/OCC/ControlDataTypes/OcaBlobValue.h"

// Identity of a node on a network; its content is defined by the protocol
// binding, so here it is an opaque blob.
class OcaNetworkNodeID : public OcaBlobValue<OcaNetworkNodeID>
{
public:
    OcaNetworkNodeID();
    explicit OcaNetworkNodeID(const OcaBlob& value);

};

#endif // OCANETWORKNODEID_H
