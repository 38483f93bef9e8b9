#ifndef OCAMANAGERPROXY_H
#define OCAMANAGERPROXY_H

#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManager.h"

// Proxy of the managers; no operation of its own.
class OcaManagerProxy : public OcaRootProxy
{
public:
    // Decodes no property of its own.
    class EventHandler : public OcaRootProxy::EventHandler
    {
    public:
        using OcaRootProxy::EventHandler::EventHandler;
    };
};

#endif // OCAMANAGERPROXY_H
