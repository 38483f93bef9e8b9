/*
 * Builds the basic sensor event handler by forwarding object number, lockable flag and role to the
 * sensor-level handler.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBasicSensorProxy.h"

OcaBasicSensorProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaSensorProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaBasicSensorProxy::EventHandler::~EventHandler() {}
