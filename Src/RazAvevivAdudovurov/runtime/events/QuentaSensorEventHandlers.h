#ifndef RAZAVEVIVADUDOVUROV_QUENTASENSOREVENTHANDLERS_H
#define RAZAVEVIVADUDOVUROV_QUENTASENSOREVENTHANDLERS_H

#include <atomic>

#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBooleanSensorProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaFloat32SensorProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaInt8SensorProxy.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaEventResolution.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaIgnoredEvents.h"

// The value a host callback of the form (name, value) takes.
template <class Callback>
struct HostValueOf;

template <class Value>
struct HostValueOf<void (*)(const char*, Value)>
{
    typedef Value Type;
};

// Whether a sensor's readings are meter traffic, which stops while metering
// is disabled.
enum class SensorTraffic
{
    Always,
    Metering
};

// The readings of an endpoint's sensor, each handed to the host for
// assigned endpoints only, converted to the value the callback takes
// (a float widened to double, an 8-bit value sign-extended to int: 0xFF
// arrives as -1). A sensor without a slot is received but not handed on.
template <class Proxy, class Callback>
class QuentaReadingEventHandler : public QuentaSensorEvents<typename Proxy::EventHandler>
{
public:
    QuentaReadingEventHandler(OcaONo objectNumber, OcaBoolean lockable, const char* role,
                              const std::atomic<Callback>* slot, SensorTraffic traffic)
        : QuentaSensorEvents<typename Proxy::EventHandler>(objectNumber, lockable, OcaString(role)),
          m_slot(slot),
          m_traffic(traffic)
    {
    }

    void OnReadingChanged(OcaSessionID, const OcaBlob& context, OcaONo, typename Proxy::Reading reading,
                          OcaPropertyChangeType) override
    {
        if ((nullptr == m_slot) || ((SensorTraffic::Metering == m_traffic) && !sendMetering.load()))
        {
            return;
        }
        static_cast<void>(DeliverToHost(context, EventSource::AssignedEndpoint, *m_slot,
                                        static_cast<typename HostValueOf<Callback>::Type>(reading)));
    }

private:
    const std::atomic<Callback>* const m_slot;
    const SensorTraffic m_traffic;
};

// Clip indication (bool), rail voltages and inclination (double), DSP-OK
// and power-OK (int).
typedef QuentaReadingEventHandler<OcaBooleanSensorProxy, OcaNameBoolCB> QuentaBooleanReadingEventHandler;
typedef QuentaReadingEventHandler<OcaFloat32SensorProxy, OcaNameDoubleCB> QuentaFloatReadingEventHandler;
typedef QuentaReadingEventHandler<OcaInt8SensorProxy, OcaNameIntCB> QuentaInt8ReadingEventHandler;

#endif // RAZAVEVIVADUDOVUROV_QUENTASENSOREVENTHANDLERS_H
