#ifndef RAZAVEVIVADUDOVUROV_QUENTAOBSERVEREVENTHANDLERS_H
#define RAZAVEVIVADUDOVUROV_QUENTAOBSERVEREVENTHANDLERS_H

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaNumericObserverListProxy.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaIgnoredEvents.h"

// The observer lists of the devices: at its period each list sends one list
// of doubles, which its handler splits into host callbacks by position. A
// position without a callback (or beyond the layout) is skipped, a short
// list delivers what it has. Only the observations act; how they are split
// is the handler's delivery.
class QuentaObserverEvents : public QuentaAgentEvents<OcaNumericObserverListProxy::EventHandler>
{
public:
    typedef void (*Delivery)(const OcaBlob& context, const OcaList<OcaFloat64>& readings);

    QuentaObserverEvents(OcaONo objectNumber, OcaBoolean lockable, Delivery deliver);

    void OnStateChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaObserverState, OcaPropertyChangeType) override {}
    void OnObservedPropertiesChanged(OcaSessionID, const OcaBlob&, OcaONo, const OcaList<OcaProperty>&,
                                     OcaPropertyChangeType) override
    {
    }
    void OnThresholdChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaFloat64, OcaPropertyChangeType) override {}
    void OnOperatorChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaRelationalOperator,
                           OcaPropertyChangeType) override
    {
    }
    void OnTwoWayChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaBoolean, OcaPropertyChangeType) override {}
    void OnHysteresisChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaFloat64, OcaPropertyChangeType) override {}
    void OnPeriodChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaTimeInterval, OcaPropertyChangeType) override {}

    void OnObservations(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                        const OcaList<OcaFloat64>& readings) override;

private:
    const Delivery m_deliver;
};

namespace ObserverDeliveries
{
// Endpoint meters (assigned endpoints, while metering is enabled): the two
// inputs' level and peak, then level, peak and limiter per output channel,
// as float.
void EndpointMeters(const OcaBlob& context, const OcaList<OcaFloat64>& readings);

// Speaker information (assigned endpoints): module temperature, then nine
// fields per output channel 1 and 2, as double of float precision.
void SpeakerInfo(const OcaBlob& context, const OcaList<OcaFloat64>& readings);

// Endpoint LAN status (assigned endpoints): exactly three values as int.
void EndpointLanStatus(const OcaBlob& context, const OcaList<OcaFloat64>& readings);

// Gateway meters (any gateway, while metering is enabled): four values per
// DSP engine, engines 0 to 15, as float.
void GatewayMeters(const OcaBlob& context, const OcaList<OcaFloat64>& readings);

// Gateway LAN status (any gateway): exactly five values as int.
void GatewayLanStatus(const OcaBlob& context, const OcaList<OcaFloat64>& readings);

// Power distribution readings (any device): six voltages and six currents,
// as double of float precision.
void PdsReadings(const OcaBlob& context, const OcaList<OcaFloat64>& readings);
} // namespace ObserverDeliveries

#endif // RAZAVEVIVADUDOVUROV_QUENTAOBSERVEREVENTHANDLERS_H
