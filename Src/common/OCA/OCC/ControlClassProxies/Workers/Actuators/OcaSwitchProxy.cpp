#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaSwitchProxy.h"

OcaSwitchProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaActuatorProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaSwitchProxy::EventHandler::~EventHandler() {}

OcaStatus OcaSwitchProxy::EventHandler::OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context,
                                                               OcaONo emitterONo, const OcaPropertyID& propertyID,
                                                               const IOcaReader& reader, const IOcaWriter& writer,
                                                               const OcaMessageParameters& parmsIn)
{
    if (propertyID.GetDefLevel() != OcaSwitch::CLASS_ID.GetFieldCount())
    {
        return OcaWorkerProxy::EventHandler::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader,
                                                                    writer, parmsIn);
    }
    const PropertyChange change{sessionID, context, emitterONo, reader, parmsIn};
    switch (propertyID.GetPropertyIndex())
    {
    case Declaration::Position::INDEX:
        return Deliver<OcaUint16>(*this, &EventHandler::OnPositionChanged, change);
    case Declaration::PositionNames::INDEX:
        return Deliver<OcaSwitchProxyStringList>(*this, &EventHandler::OnPositionNamesChanged, change);
    case Declaration::PositionEnable::INDEX:
        return Deliver<OcaSwitchProxyBooleanList>(*this, &EventHandler::OnPositionEnableChanged, change);
    default:
        return OCASTATUS_PARAMETER_ERROR;
    }
}
