#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaDelayProxy.h"

OcaDelayProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaActuatorProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaDelayProxy::EventHandler::~EventHandler() {}

OcaStatus OcaDelayProxy::EventHandler::OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context,
                                                              OcaONo emitterONo, const OcaPropertyID& propertyID,
                                                              const IOcaReader& reader, const IOcaWriter& writer,
                                                              const OcaMessageParameters& parmsIn)
{
    if (propertyID.GetDefLevel() != OcaDelay::CLASS_ID.GetFieldCount())
    {
        return OcaWorkerProxy::EventHandler::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader,
                                                                    writer, parmsIn);
    }
    const PropertyChange change{sessionID, context, emitterONo, reader, parmsIn};
    switch (propertyID.GetPropertyIndex())
    {
    case Declaration::DelayTime::INDEX:
        return Deliver<OcaTimeInterval>(*this, &EventHandler::OnDelayTimeChanged, change);
    default:
        return OCASTATUS_PARAMETER_ERROR;
    }
}
