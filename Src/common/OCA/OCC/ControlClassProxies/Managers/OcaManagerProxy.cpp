/*
 * The manager proxy's event handler, built by passing object number, lockability and role to the
 * root proxy handler.
 */
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaManagerProxy.h"

OcaManagerProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaRootProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaManagerProxy::EventHandler::~EventHandler() {}
