#ifndef OCADELAYPROXY_H
#define OCADELAYPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaDelay.h"

// Proxy of a delay; times are in seconds.
class OcaDelayProxy : public OcaActuatorProxy
{
public:
    enum MethodIndex
    {
        GET_DELAY_TIME = 1,
        SET_DELAY_TIME = 2
    };

    enum PropertyIndex
    {
        OCA_PROP_DELAY_TIME = 1
    };

    static constexpr OcaProxyRangeGetter<OcaDelay, GET_DELAY_TIME, OcaTimeInterval, OcaProxyRangeFromZero>
        GetDelayTime{};
    static constexpr OcaProxySetter<OcaDelay, SET_DELAY_TIME, OcaTimeInterval> SetDelayTime{};

    // Decodes the delay time (level 4); the rest goes to the worker level.
    class EventHandler : public OcaActuatorProxy::EventHandler
    {
    public:
        EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
        ~EventHandler() override;

        OcaStatus OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const OcaPropertyID& propertyID, const IOcaReader& reader,
                                         const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override;

        virtual void OnDelayTimeChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                        OcaTimeInterval delayTime, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCADELAYPROXY_H
