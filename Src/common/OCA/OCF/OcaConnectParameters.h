#ifndef OCACONNECTPARAMETERS_H
#define OCACONNECTPARAMETERS_H

#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Base of a protocol's description of where to connect. Each protocol
// derives its own, and its Connect refuses any other kind.
class OcaConnectParameters
{
public:
    OcaConnectParameters() {}
    virtual ~OcaConnectParameters();

    // A text for logging; the base has nothing to say.
    virtual OcaString ToString() const;
};

#endif // OCACONNECTPARAMETERS_H
