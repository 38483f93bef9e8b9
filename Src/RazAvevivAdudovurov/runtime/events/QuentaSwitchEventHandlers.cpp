/*
 * Routes switch events to the host. The shared base drops changes of position names and
 * enablement, so only a new position acts. The input channel selector hands its position to the
 * host's input-selection callback under the assigned-endpoint source. The routing listener passes
 * no value and uses the any-device source, so a gateway that is not assigned still reports a
 * change.
 */
#include "RazAvevivAdudovurov/runtime/events/QuentaSwitchEventHandlers.h"

#include "RazAvevivAdudovurov/runtime/CallbackRegistry.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaEventResolution.h"

QuentaSwitchEvents::QuentaSwitchEvents(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : QuentaWorkerEvents(objectNumber, lockable, role)
{
}

void QuentaSwitchEvents::OnPositionNamesChanged(OcaSessionID, const OcaBlob&, OcaONo, const OcaSwitchProxyStringList&,
                                                OcaPropertyChangeType)
{
}

void QuentaSwitchEvents::OnPositionEnableChanged(OcaSessionID, const OcaBlob&, OcaONo,
                                                 const OcaSwitchProxyBooleanList&, OcaPropertyChangeType)
{
}

QuentaInputChSelEventHandler::QuentaInputChSelEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaSwitchEvents(objectNumber, lockable, OcaString("InputChSelEventHandler"))
{
}

void QuentaInputChSelEventHandler::OnPositionChanged(OcaSessionID, const OcaBlob& context, OcaONo, OcaUint16 position,
                                                     OcaPropertyChangeType)
{
    // The OcaUint16 position is widened to int, so 65535 arrives as 65535 and not as -1.
    static_cast<void>(
        DeliverToHost(context, EventSource::AssignedEndpoint, inChSelCBPtr, static_cast<int>(position)));
}

IOPatchChangeListener::IOPatchChangeListener(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaSwitchEvents(objectNumber, lockable, OcaString("IOPatchChangeListener"))
{
}

void IOPatchChangeListener::OnPositionChanged(OcaSessionID, const OcaBlob& context, OcaONo, OcaUint16,
                                              OcaPropertyChangeType)
{
    static_cast<void>(DeliverToHost(context, EventSource::AnyDevice, gwyIOPatchCBPtr));
}
