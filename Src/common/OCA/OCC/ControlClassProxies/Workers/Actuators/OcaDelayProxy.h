#ifndef OCADELAYPROXY_H
#define OCADELAYPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"

// Proxy of a delay; times are in seconds.
class OcaDelayProxy : public OcaActuatorProxy
{
public:
    typedef OcaDelayDeclaration Declaration;

    static constexpr OcaProxyRangeOperation<Declaration::GetDelayTime, OcaProxyRangeFromZero> GetDelayTime{};
    static constexpr OcaProxyOperation<Declaration::SetDelayTime> SetDelayTime{};

    // Decodes the delay time (level 4); the rest goes to the worker level.
    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaActuatorProxy::EventHandler, Declaration::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The properties of this level, each with its callback.
        static Rows PropertyRows();

        virtual void OnDelayTimeChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                        OcaTimeInterval delayTime, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCADELAYPROXY_H
