#ifndef OCAGAINPROXY_H
#define OCAGAINPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"

// Proxy of a gain.
class OcaGainProxy : public OcaActuatorProxy
{
public:
    typedef OcaGainDeclaration Declaration;

    static constexpr OcaProxyRangeOperation<Declaration::GetGain, OcaProxyRangeUnbounded> GetGain{};
    static constexpr OcaProxyOperation<Declaration::SetGain> SetGain{};

    // Decodes the gain (level 4); the rest goes to the worker level.
    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaActuatorProxy::EventHandler, Declaration::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The properties of this level, each with its callback.
        static Rows PropertyRows();

        virtual void OnGainChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaDB gain,
                                   OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCAGAINPROXY_H
