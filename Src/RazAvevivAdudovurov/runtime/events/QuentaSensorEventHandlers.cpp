/*
 * Forwards each sensor's reading change to its host callback through DeliverToHost, with the
 * device resolved as an assigned endpoint. Each reading is converted to the type its callback
 * takes: bool for clip, double for the two rail voltages and the X angle, and int for DSP OK. The
 * rail voltages are delivered only while sendMetering is set, while clip, angle and DSP OK are
 * delivered regardless. The power OK handler accepts its notifications and passes nothing on. None
 * of the handlers uses the session, the emitter or the change type.
 */
#include "RazAvevivAdudovurov/runtime/events/QuentaSensorEventHandlers.h"

#include "RazAvevivAdudovurov/runtime/CallbackRegistry.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaEventResolution.h"

QuentaClipEventHandler::QuentaClipEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaSensorEvents(objectNumber, lockable, OcaString("ClipEventHandler"))
{
}

void QuentaClipEventHandler::OnReadingChanged(OcaSessionID, const OcaBlob& context, OcaONo, OcaBoolean reading,
                                              OcaPropertyChangeType)
{
    // Casting to void discards whether the delivery happened; nothing here depends on it.
    static_cast<void>(
        DeliverToHost(context, EventSource::AssignedEndpoint, clipChangedPtr, static_cast<bool>(reading)));
}

QuentaPositiveRailVEventHandler::QuentaPositiveRailVEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaSensorEvents(objectNumber, lockable, OcaString("RailVoltageEventHandler (Positive)"))
{
}

void QuentaPositiveRailVEventHandler::OnReadingChanged(OcaSessionID, const OcaBlob& context, OcaONo,
                                                       OcaFloat32 reading, OcaPropertyChangeType)
{
    // Rail voltages count as meter traffic. While sendMetering is off the reading is dropped, not
    // kept for later.
    if (sendMetering.load())
    {
        // Widening float to double is exact, so the host gets the reading unchanged.
        static_cast<void>(DeliverToHost(context, EventSource::AssignedEndpoint, positiveVoltChangedPtr,
                                        static_cast<double>(reading)));
    }
}

QuentaNegativeRailVEventHandler::QuentaNegativeRailVEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaSensorEvents(objectNumber, lockable, OcaString("RailVoltageEventHandler (Negative)"))
{
}

void QuentaNegativeRailVEventHandler::OnReadingChanged(OcaSessionID, const OcaBlob& context, OcaONo,
                                                       OcaFloat32 reading, OcaPropertyChangeType)
{
    if (sendMetering.load())
    {
        static_cast<void>(DeliverToHost(context, EventSource::AssignedEndpoint, negativeVoltChangedPtr,
                                        static_cast<double>(reading)));
    }
}

QuentaAngleXEventHandler::QuentaAngleXEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaSensorEvents(objectNumber, lockable, OcaString("AngleXEventHandler"))
{
}

void QuentaAngleXEventHandler::OnReadingChanged(OcaSessionID, const OcaBlob& context, OcaONo, OcaFloat32 reading,
                                                OcaPropertyChangeType)
{
    static_cast<void>(
        DeliverToHost(context, EventSource::AssignedEndpoint, angleXChangedPtr, static_cast<double>(reading)));
}

QuentaDspOKEventHandler::QuentaDspOKEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaSensorEvents(objectNumber, lockable, OcaString("DspOKEventHandler"))
{
}

void QuentaDspOKEventHandler::OnReadingChanged(OcaSessionID, const OcaBlob& context, OcaONo, OcaInt8 reading,
                                               OcaPropertyChangeType)
{
    // The signed eight-bit reading widens to int with its value kept, so -1 stays -1.
    static_cast<void>(
        DeliverToHost(context, EventSource::AssignedEndpoint, dspOkChangedPtr, static_cast<int>(reading)));
}

QuentaPowerOKEventHandler::QuentaPowerOKEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaSensorEvents(objectNumber, lockable, OcaString("PowerOKEventHandler"))
{
}

void QuentaPowerOKEventHandler::OnReadingChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaInt8, OcaPropertyChangeType)
{
}
