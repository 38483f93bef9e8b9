#ifndef RAZAVEVIVADUDOVUROV_QUENTASWITCHEVENTHANDLERS_H
#define RAZAVEVIVADUDOVUROV_QUENTASWITCHEVENTHANDLERS_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaSwitchProxy.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaIgnoredEvents.h"

// Switches whose position the host follows: only the position acts.
class QuentaSwitchEvents : public QuentaWorkerEvents<OcaSwitchProxy::EventHandler>
{
public:
    QuentaSwitchEvents(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);

    void OnPositionNamesChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                const OcaSwitchProxyStringList& positionNames,
                                OcaPropertyChangeType changeType) override;
    void OnPositionEnableChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                 const OcaSwitchProxyBooleanList& positionEnable,
                                 OcaPropertyChangeType changeType) override;
};

// The input channel selector of an assigned endpoint: the position as int
// (0 to 65535).
class QuentaInputChSelEventHandler : public QuentaSwitchEvents
{
public:
    QuentaInputChSelEventHandler(OcaONo objectNumber, OcaBoolean lockable);

    void OnPositionChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaUint16 position,
                           OcaPropertyChangeType changeType) override;
};

// Any routing switch of a gateway (assigned or not): the host learns only
// that the gateway's routing changed and reads it back itself.
class IOPatchChangeListener : public QuentaSwitchEvents
{
public:
    IOPatchChangeListener(OcaONo objectNumber, OcaBoolean lockable);

    void OnPositionChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaUint16 position,
                           OcaPropertyChangeType changeType) override;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTASWITCHEVENTHANDLERS_H
