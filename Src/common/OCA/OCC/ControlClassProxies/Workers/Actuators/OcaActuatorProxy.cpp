/*
 * Builds the actuator event handler by passing object number, lockable flag and role to the
 * worker-level handler.
 */
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"

OcaActuatorProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaWorkerProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaActuatorProxy::EventHandler::~EventHandler() {}
