#ifndef RAZAVEVIVADUDOVUROV_QUENTASENSOREVENTHANDLERS_H
#define RAZAVEVIVADUDOVUROV_QUENTASENSOREVENTHANDLERS_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBooleanSensorProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaFloat32SensorProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaInt8SensorProxy.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaIgnoredEvents.h"

// The readings of an endpoint's sensors, each handed to the host for
// assigned endpoints only. The rail voltages are meter traffic and stop
// while metering is disabled; clip, angle and DSP-OK do not.

// The clip indication of the input, as bool.
class QuentaClipEventHandler : public QuentaSensorEvents<OcaBooleanSensorProxy::EventHandler>
{
public:
    QuentaClipEventHandler(OcaONo objectNumber, OcaBoolean lockable);

    void OnReadingChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaBoolean reading,
                          OcaPropertyChangeType changeType) override;
};

// The positive rail voltage, widened to double.
class QuentaPositiveRailVEventHandler : public QuentaSensorEvents<OcaFloat32SensorProxy::EventHandler>
{
public:
    QuentaPositiveRailVEventHandler(OcaONo objectNumber, OcaBoolean lockable);

    void OnReadingChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaFloat32 reading,
                          OcaPropertyChangeType changeType) override;
};

// The negative rail voltage, widened to double.
class QuentaNegativeRailVEventHandler : public QuentaSensorEvents<OcaFloat32SensorProxy::EventHandler>
{
public:
    QuentaNegativeRailVEventHandler(OcaONo objectNumber, OcaBoolean lockable);

    void OnReadingChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaFloat32 reading,
                          OcaPropertyChangeType changeType) override;
};

// The inclination around the X axis, widened to double.
class QuentaAngleXEventHandler : public QuentaSensorEvents<OcaFloat32SensorProxy::EventHandler>
{
public:
    QuentaAngleXEventHandler(OcaONo objectNumber, OcaBoolean lockable);

    void OnReadingChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaFloat32 reading,
                          OcaPropertyChangeType changeType) override;
};

// The DSP-OK reading, sign-extended to int (0xFF arrives as -1).
class QuentaDspOKEventHandler : public QuentaSensorEvents<OcaInt8SensorProxy::EventHandler>
{
public:
    QuentaDspOKEventHandler(OcaONo objectNumber, OcaBoolean lockable);

    void OnReadingChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaInt8 reading,
                          OcaPropertyChangeType changeType) override;
};

// The power-OK reading is received but not handed on.
class QuentaPowerOKEventHandler : public QuentaSensorEvents<OcaInt8SensorProxy::EventHandler>
{
public:
    QuentaPowerOKEventHandler(OcaONo objectNumber, OcaBoolean lockable);

    void OnReadingChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaInt8 reading,
                          OcaPropertyChangeType changeType) override;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTASENSOREVENTHANDLERS_H
