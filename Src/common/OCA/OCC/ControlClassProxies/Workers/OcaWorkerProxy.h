/*
 * Declares the worker proxy, which adds no operations but supplies the event handler that the
 * actuator and sensor handlers derive from. Its handler, built on OcaProxyPropertyDecoder with
 * itself as the first template argument, decodes the five worker properties named in PropertyRows
 * and passes the rest on to the root handler. Implementers override all five pure callbacks, each
 * given the session, context blob, emitting object number, new value and change type.
 */
#ifndef OCAWORKERPROXY_H
#define OCAWORKERPROXY_H

#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/OcaWorkerProxyPortList.h"
#include "common/OCA/OCC/ControlClasses/Workers/OcaWorker.h"
#include "common/OCA/OCC/ControlClasses/Workers/OcaWorkerDeclaration.h"

// Proxy of the workers; no operation of its own.
class OcaWorkerProxy : public OcaRootProxy
{
public:
    typedef OcaWorkerDeclaration Declaration;

    // Decodes the worker properties (level 2), which every worker handler
    // inherits.
    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaRootProxy::EventHandler, Declaration::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The properties of this level, each with its callback.
        static Rows PropertyRows();

        virtual void OnEnabledChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                      OcaBoolean enabled, OcaPropertyChangeType changeType) = 0;

        // Ports arrive as the dedicated port list type, by const reference.
        virtual void OnPortsChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const OcaWorkerProxyPortList& ports, OcaPropertyChangeType changeType) = 0;

        virtual void OnLabelChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const OcaString& label, OcaPropertyChangeType changeType) = 0;

        // The owner arrives as an object number, not as a pointer to the block.
        virtual void OnOwnerChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaONo owner,
                                    OcaPropertyChangeType changeType) = 0;

        // Latency uses OcaTimeInterval, the same type as the delay proxy's delay time.
        virtual void OnLatencyChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                      OcaTimeInterval latency, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCAWORKERPROXY_H
