#ifndef OCAWORKERPROXY_H
#define OCAWORKERPROXY_H

#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/OcaWorkerProxyPortList.h"
#include "common/OCA/OCC/ControlClasses/Workers/OcaWorker.h"

// Proxy of the workers; no operation of its own.
class OcaWorkerProxy : public OcaRootProxy
{
public:
    // Decodes the worker properties (level 2), which every worker handler
    // inherits.
    class EventHandler : public OcaRootProxy::EventHandler
    {
    public:
        EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
        ~EventHandler() override;

        OcaStatus OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const OcaPropertyID& propertyID, const IOcaReader& reader,
                                         const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override;

        virtual void OnEnabledChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                      OcaBoolean enabled, OcaPropertyChangeType changeType) = 0;

        virtual void OnPortsChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const OcaWorkerProxyPortList& ports, OcaPropertyChangeType changeType) = 0;

        virtual void OnLabelChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const OcaString& label, OcaPropertyChangeType changeType) = 0;

        virtual void OnOwnerChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaONo owner,
                                    OcaPropertyChangeType changeType) = 0;

        virtual void OnLatencyChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                      OcaTimeInterval latency, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCAWORKERPROXY_H
