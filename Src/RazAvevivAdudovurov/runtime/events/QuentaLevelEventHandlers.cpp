/*
 * Defines the gain, delay and mute handlers. Each constructor passes its fixed role string to the
 * worker mixin, and each value-change override has an empty body, so received levels go nowhere.
 * Enabled, ports, label, owner and latency changes are already ignored by QuentaWorkerEvents.
 */
#include "RazAvevivAdudovurov/runtime/events/QuentaLevelEventHandlers.h"

QuentaGainEventHandler::QuentaGainEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaWorkerEvents(objectNumber, lockable, OcaString("QuentaGainEventHandler"))
{
}

void QuentaGainEventHandler::OnGainChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaDB, OcaPropertyChangeType) {}

QuentaDelayEventHandler::QuentaDelayEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaWorkerEvents(objectNumber, lockable, OcaString("QuentaDelayEventHandler"))
{
}

void QuentaDelayEventHandler::OnDelayTimeChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaTimeInterval,
                                                 OcaPropertyChangeType)
{
}

QuentaMuteEventHandler::QuentaMuteEventHandler(OcaONo objectNumber, OcaBoolean lockable)
    : QuentaWorkerEvents(objectNumber, lockable, OcaString("QuentaMuteEventHandler"))
{
}

void QuentaMuteEventHandler::OnStateChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaMuteState,
                                            OcaPropertyChangeType)
{
}
