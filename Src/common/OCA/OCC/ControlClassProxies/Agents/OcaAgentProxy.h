#ifndef OCAAGENTPROXY_H
#define OCAAGENTPROXY_H

#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"

// Proxy of the agents; no operation of its own.
class OcaAgentProxy : public OcaRootProxy
{
public:
    // Decodes the agent properties (level 2): label and owner.
    class EventHandler : public OcaRootProxy::EventHandler
    {
    public:
        EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
        ~EventHandler() override;

        OcaStatus OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const OcaPropertyID& propertyID, const IOcaReader& reader,
                                         const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override;

        virtual void OnLabelChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const OcaString& label, OcaPropertyChangeType changeType) = 0;
        virtual void OnOwnerChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaONo owner,
                                    OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCAAGENTPROXY_H
