#ifndef RAZAVEVIVADUDOVUROV_QUENTALEVELEVENTHANDLERS_H
#define RAZAVEVIVADUDOVUROV_QUENTALEVELEVENTHANDLERS_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaDelayProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaGainProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaMuteProxy.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaIgnoredEvents.h"

// The live gain, delay and mute of endpoints and gateway strips are
// subscribed and received, but the host follows levels through the
// metadata notifications (which name zone, group and originator), so these
// hand nothing on.

class QuentaGainEventHandler : public QuentaWorkerEvents<OcaGainProxy::EventHandler>
{
public:
    QuentaGainEventHandler(OcaONo objectNumber, OcaBoolean lockable);

    void OnGainChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaDB gain,
                       OcaPropertyChangeType changeType) override;
};

class QuentaDelayEventHandler : public QuentaWorkerEvents<OcaDelayProxy::EventHandler>
{
public:
    QuentaDelayEventHandler(OcaONo objectNumber, OcaBoolean lockable);

    void OnDelayTimeChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                            OcaTimeInterval delayTime, OcaPropertyChangeType changeType) override;
};

class QuentaMuteEventHandler : public QuentaWorkerEvents<OcaMuteProxy::EventHandler>
{
public:
    QuentaMuteEventHandler(OcaONo objectNumber, OcaBoolean lockable);

    void OnStateChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaMuteState state,
                        OcaPropertyChangeType changeType) override;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTALEVELEVENTHANDLERS_H
