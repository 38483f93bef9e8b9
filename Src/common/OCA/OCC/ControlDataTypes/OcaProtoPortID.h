#ifndef OCAPROTOPORTID_H
#define OCAPROTOPORTID_H

#include "common/OCA/OCC/ControlDataTypes/OcaPortIDBase.h"

// Identifies a port of a prototype object inside a block factory.
class OcaProtoPortID : public OcaPortIDBase
{
public:
    OcaProtoPortID() {}
    OcaProtoPortID(OcaPortMode mode, OcaUint16 index);

    bool operator==(const OcaProtoPortID& rhs) const
    {
        return HasSameFields(rhs);
    }

    bool operator!=(const OcaProtoPortID& rhs) const
    {
        return !(*this == rhs);
    }
};

#endif // OCAPROTOPORTID_H
