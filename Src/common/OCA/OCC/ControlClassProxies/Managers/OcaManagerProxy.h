#ifndef OCAMANAGERPROXY_H
#define OCAMANAGERPROXY_H

#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManagerDeclarations.h"

// Proxy of the managers; no operation of its own.
class OcaManagerProxy : public OcaRootProxy
{
public:
    typedef OcaManagerDeclaration Declaration;

    // Decodes no property of its own.
    class EventHandler : public OcaRootProxy::EventHandler
    {
    public:
        using OcaRootProxy::EventHandler::EventHandler;
    };
};

#endif // OCAMANAGERPROXY_H
