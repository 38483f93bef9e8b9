#ifndef RAZAVEVIVADUDOVUROV_QUENTAOBSERVEREVENTHANDLERS_H
#define RAZAVEVIVADUDOVUROV_QUENTAOBSERVEREVENTHANDLERS_H

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaNumericObserverListProxy.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaIgnoredEvents.h"

// The observer lists of the devices: at its period each list sends one list
// of doubles, which its handler splits into host callbacks by position. A
// position without a callback (or beyond the layout) is skipped, a short
// list delivers what it has. Only the observations act.
class QuentaObserverEvents : public QuentaAgentEvents<OcaNumericObserverListProxy::EventHandler>
{
public:
    QuentaObserverEvents(OcaONo objectNumber, OcaBoolean lockable);

    void OnStateChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaObserverState state,
                        OcaPropertyChangeType changeType) override;
    void OnObservedPropertiesChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                     const OcaList<OcaProperty>& observedProperties,
                                     OcaPropertyChangeType changeType) override;
    void OnThresholdChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaFloat64 threshold,
                            OcaPropertyChangeType changeType) override;
    void OnOperatorChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                           OcaRelationalOperator relationalOperator, OcaPropertyChangeType changeType) override;
    void OnTwoWayChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaBoolean twoWay,
                         OcaPropertyChangeType changeType) override;
    void OnHysteresisChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaFloat64 hysteresis,
                             OcaPropertyChangeType changeType) override;
    void OnPeriodChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaTimeInterval period,
                         OcaPropertyChangeType changeType) override;
};

// Endpoint meters (assigned endpoints, while metering is enabled): the two
// inputs' level and peak, then level, peak and limiter per output channel,
// as float.
class QuentaMeterEventHandler : public QuentaObserverEvents
{
public:
    QuentaMeterEventHandler(OcaONo objectNumber, OcaBoolean lockable);
    void OnObservations(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                        const OcaList<OcaFloat64>& readings) override;
};

// Speaker information (assigned endpoints): module temperature, then nine
// fields per output channel 1 and 2, as double of float precision.
class QuentaSpInfEventHandler : public QuentaObserverEvents
{
public:
    QuentaSpInfEventHandler(OcaONo objectNumber, OcaBoolean lockable);
    void OnObservations(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                        const OcaList<OcaFloat64>& readings) override;
};

// Endpoint LAN status (assigned endpoints): exactly three values as int.
class QuentaLanStatusEventHandler : public QuentaObserverEvents
{
public:
    QuentaLanStatusEventHandler(OcaONo objectNumber, OcaBoolean lockable);
    void OnObservations(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                        const OcaList<OcaFloat64>& readings) override;
};

// Gateway meters (any gateway, while metering is enabled): four values per
// DSP engine, engines 0 to 15, as float.
class QuentaGwyMeterEventHandler : public QuentaObserverEvents
{
public:
    // Sixteen engines of four meters: the host knows no more.
    static const OcaUint16 MAX_POSITIONS = 64;

    QuentaGwyMeterEventHandler(OcaONo objectNumber, OcaBoolean lockable);
    void OnObservations(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                        const OcaList<OcaFloat64>& readings) override;
};

// Gateway LAN status (any gateway): exactly five values as int.
class QuentaGwyLanStatusEventHandler : public QuentaObserverEvents
{
public:
    QuentaGwyLanStatusEventHandler(OcaONo objectNumber, OcaBoolean lockable);
    void OnObservations(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                        const OcaList<OcaFloat64>& readings) override;
};

// Power distribution readings (any device): six voltages and six currents,
// as double of float precision.
class QuentaPdsMeterEventHandler : public QuentaObserverEvents
{
public:
    QuentaPdsMeterEventHandler(OcaONo objectNumber, OcaBoolean lockable);
    void OnObservations(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                        const OcaList<OcaFloat64>& readings) override;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTAOBSERVEREVENTHANDLERS_H
