#ifndef OCAPORTID_H
#define OCAPORTID_H

#include "common/OCA/OCC/ControlDataTypes/OcaPortIDBase.h"

// Identifies a port of a worker by direction and index. A default-built ID
// has mode 0, which no peer accepts; built from values only INPUT and
// OUTPUT are allowed.
class OcaPortID : public OcaPortIDBase
{
public:
    OcaPortID() {}
    OcaPortID(OcaPortMode mode, OcaUint16 index);

    bool operator==(const OcaPortID& rhs) const
    {
        return HasSameFields(rhs);
    }

    bool operator!=(const OcaPortID& rhs) const
    {
        return !(*this == rhs);
    }
};

#endif // OCAPORTID_H
