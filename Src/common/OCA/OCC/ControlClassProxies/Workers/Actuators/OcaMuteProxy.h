#ifndef OCAMUTEPROXY_H
#define OCAMUTEPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"
#include "common/OCA/OCC/ControlDataTypes/OcaWorkerDataTypes.h"

// Proxy of a mute.
class OcaMuteProxy : public OcaActuatorProxy
{
public:
    typedef OcaMuteDeclaration Declaration;

    static constexpr OcaProxyOperation<Declaration::GetState> GetState{};
    static constexpr OcaProxyOperation<Declaration::SetState> SetState{};

    // Decodes the mute state (level 4; the temporary state is not decoded);
    // the rest goes to the worker level.
    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaActuatorProxy::EventHandler, Declaration::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The properties of this level, each with its callback.
        static Rows PropertyRows();

        virtual void OnStateChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    OcaMuteState state, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCAMUTEPROXY_H
