#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaMuteProxy.h"

OcaMuteProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaActuatorProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaMuteProxy::EventHandler::~EventHandler() {}

OcaStatus OcaMuteProxy::EventHandler::OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context,
                                                             OcaONo emitterONo, const OcaPropertyID& propertyID,
                                                             const IOcaReader& reader, const IOcaWriter& writer,
                                                             const OcaMessageParameters& parmsIn)
{
    if (propertyID.GetDefLevel() != OcaMute::CLASS_ID.GetFieldCount())
    {
        return OcaWorkerProxy::EventHandler::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader,
                                                                    writer, parmsIn);
    }
    const PropertyChange change{sessionID, context, emitterONo, reader, parmsIn};
    switch (propertyID.GetPropertyIndex())
    {
    case Declaration::State::INDEX:
        return Deliver<OcaMuteState>(*this, &EventHandler::OnStateChanged, change);
    default:
        return OCASTATUS_PARAMETER_ERROR;
    }
}
