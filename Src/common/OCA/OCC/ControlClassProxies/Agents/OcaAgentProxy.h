#ifndef OCAAGENTPROXY_H
#define OCAAGENTPROXY_H

#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaAgentDeclarations.h"

// Proxy of the agents; no operation of its own.
class OcaAgentProxy : public OcaRootProxy
{
public:
    typedef OcaAgentDeclaration Declaration;

    // Decodes the agent properties (level 2): label and owner.
    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaRootProxy::EventHandler, Declaration::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The properties of this level, each with its callback.
        static Rows PropertyRows();

        virtual void OnLabelChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const OcaString& label, OcaPropertyChangeType changeType) = 0;
        virtual void OnOwnerChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaONo owner,
                                    OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCAAGENTPROXY_H
