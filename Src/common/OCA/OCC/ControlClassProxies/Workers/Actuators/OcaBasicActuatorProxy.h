#ifndef OCABASICACTUATORPROXY_H
#define OCABASICACTUATORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"

// Proxy of the basic actuators; no operation of its own.
class OcaBasicActuatorProxy : public OcaActuatorProxy
{
public:
    typedef OcaBasicActuatorDeclaration Declaration;
};

#endif // OCABASICACTUATORPROXY_H
