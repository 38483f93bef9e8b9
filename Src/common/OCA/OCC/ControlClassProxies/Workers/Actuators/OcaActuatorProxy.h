#ifndef OCAACTUATORPROXY_H
#define OCAACTUATORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/OcaWorkerProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"

// Proxy of the actuators; no operation of its own.
class OcaActuatorProxy : public OcaWorkerProxy
{
public:
    typedef OcaActuatorDeclaration Declaration;

    // Decodes no property of its own.
    class EventHandler : public OcaWorkerProxy::EventHandler
    {
    public:
        using OcaWorkerProxy::EventHandler::EventHandler;
    };
};

#endif // OCAACTUATORPROXY_H
