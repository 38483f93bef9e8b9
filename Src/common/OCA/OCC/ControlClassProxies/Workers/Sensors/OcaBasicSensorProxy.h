#ifndef OCABASICSENSORPROXY_H
#define OCABASICSENSORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaSensorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaSensorDeclarations.h"

// Proxy of the basic sensors; no operation of its own.
class OcaBasicSensorProxy : public OcaSensorProxy
{
public:
    typedef OcaBasicSensorDeclaration Declaration;

    // Decodes no property of its own.
    class EventHandler : public OcaSensorProxy::EventHandler
    {
    public:
        using OcaSensorProxy::EventHandler::EventHandler;
    };
};

#endif // OCABASICSENSORPROXY_H
