#ifndef OCANUMERICOBSERVERLISTPROXY_H
#define OCANUMERICOBSERVERLISTPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaAgentProxy.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaNumericObserverList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaAgentDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProperty.h"

// Proxy of a numeric observer list, through which a device streams meter
// readings.
class OcaNumericObserverListProxy : public OcaAgentProxy
{
public:
    enum MethodIndex
    {
        GET_STATE = 2,
        GET_PERIOD = 13,
        SET_PERIOD = 14
    };

    enum PropertyIndex
    {
        OCA_PROP_STATE = 1,
        OCA_PROP_OBSERVED_PROPERTIES = 2,
        OCA_PROP_THRESHOLD = 3,
        OCA_PROP_OPERATOR = 4,
        OCA_PROP_TWO_WAY = 5,
        OCA_PROP_HYSTERESIS = 6,
        OCA_PROP_PERIOD = 7
    };

    enum EventIndex
    {
        OCA_EVENT_OBSERVATIONS = 1
    };

    static constexpr OcaProxyGetter<OcaNumericObserverList, GET_STATE, OcaObserverState> GetState{};
    static constexpr OcaProxyGetter<OcaNumericObserverList, GET_PERIOD, OcaTimeInterval> GetPeriod{};
    static constexpr OcaProxySetter<OcaNumericObserverList, SET_PERIOD, OcaTimeInterval> SetPeriod{};

    // Decodes the observer-list properties (level 3) and its observations
    // event (3.1); every other event goes to the property-changed decoding of
    // the root.
    class EventHandler : public OcaAgentProxy::EventHandler
    {
    public:
        EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
        ~EventHandler() override;

        // Event 3.1, the observations of an observer list.
        static const OcaEventID& GetObservationsEventID();

        void OnEvent(OcaSessionID sessionID, const OcaBlob& context, const OcaEventData& eventData,
                     const IOcaReader& reader, const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override;

        OcaStatus OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const OcaPropertyID& propertyID, const IOcaReader& reader,
                                         const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override;

        virtual void OnStateChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    OcaObserverState state, OcaPropertyChangeType changeType) = 0;

        virtual void OnObservedPropertiesChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                                 const OcaList<OcaProperty>& observedProperties,
                                                 OcaPropertyChangeType changeType) = 0;

        virtual void OnThresholdChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                        OcaFloat64 threshold, OcaPropertyChangeType changeType) = 0;

        virtual void OnOperatorChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                       OcaRelationalOperator relationalOperator, OcaPropertyChangeType changeType) = 0;

        virtual void OnTwoWayChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                     OcaBoolean twoWay, OcaPropertyChangeType changeType) = 0;

        virtual void OnHysteresisChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         OcaFloat64 hysteresis, OcaPropertyChangeType changeType) = 0;

        virtual void OnPeriodChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                     OcaTimeInterval period, OcaPropertyChangeType changeType) = 0;

        virtual void OnObservations(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const OcaList<OcaFloat64>& readings) = 0;
    };
};

#endif // OCANUMERICOBSERVERLISTPROXY_H
