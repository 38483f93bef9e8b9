/*
 * Declares the client-side proxy of a numeric observer list: three operations and an event handler
 * to be subclassed. The handler builds on OcaAgentProxy::EventHandler through
 * OcaProxyPropertyDecoder, so label and owner changes are still decoded by the agent level. It
 * adds a row table for the seven properties of its own level and overrides OnEvent to decode the
 * observations event itself. A subclass implements one pure callback per property plus
 * OnObservations, which gets each batch of readings.
 */
#ifndef OCANUMERICOBSERVERLISTPROXY_H
#define OCANUMERICOBSERVERLISTPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaAgentProxy.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaAgentDeclarations.h"
#include "common/OCA/OCC/ControlDataTypes/OcaAgentDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProperty.h"

// Proxy of a numeric observer list, through which a device streams meter
// readings.
class OcaNumericObserverListProxy : public OcaAgentProxy
{
public:
    // Declaration::LEVEL, passed to the decoder base, is the definition level that this handler's
    // rows and OnEvent check belong to.
    typedef OcaNumericObserverListDeclaration Declaration;

    // Stateless constants; the declaration type given to each selects the operation it sends.
    static constexpr OcaProxyOperation<Declaration::GetState> GetState{};
    static constexpr OcaProxyOperation<Declaration::GetPeriod> GetPeriod{};
    static constexpr OcaProxyOperation<Declaration::SetPeriod> SetPeriod{};

    // Decodes the observer-list properties (level 3) and its observations
    // event (3.1); every other event goes to the property-changed decoding of
    // the root.
    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaAgentProxy::EventHandler, Declaration::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The properties of this level, each with its callback.
        static Rows PropertyRows();

        // Event 3.1, the observations of an observer list.
        static const OcaEventID& GetObservationsEventID();

        // Only the observations event is handled here; every other event is passed on unchanged to
        // the root handler.
        void OnEvent(OcaSessionID sessionID, const OcaBlob& context, const OcaEventData& eventData,
                     const IOcaReader& reader, const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override;

        // Paired with Declaration::State in PropertyRows; each of the seven property callbacks has
        // exactly one row there.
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

        // Has no row: it is called only from OnEvent, and only after the observations list has
        // unmarshalled.
        virtual void OnObservations(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const OcaList<OcaFloat64>& readings) = 0;
    };
};

#endif // OCANUMERICOBSERVERLISTPROXY_H
