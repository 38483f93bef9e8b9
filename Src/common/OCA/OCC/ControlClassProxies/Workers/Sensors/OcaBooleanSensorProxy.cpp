#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBooleanSensorProxy.h"

OcaBooleanSensorProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaBasicSensorProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaBooleanSensorProxy::EventHandler::~EventHandler() {}

OcaStatus OcaBooleanSensorProxy::EventHandler::OnPropertyChangedEvent(
    OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const OcaPropertyID& propertyID,
    const IOcaReader& reader, const IOcaWriter& writer, const OcaMessageParameters& parmsIn)
{
    if (propertyID.GetDefLevel() != OcaBooleanSensor::CLASS_ID.GetFieldCount())
    {
        return OcaSensorProxy::EventHandler::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader,
                                                                    writer, parmsIn);
    }
    const PropertyChange change{sessionID, context, emitterONo, reader, parmsIn};
    switch (propertyID.GetPropertyIndex())
    {
    case OCA_PROP_READING:
        return Deliver<OcaBoolean>(*this, &EventHandler::OnReadingChanged, change);
    default:
        return OCASTATUS_PARAMETER_ERROR;
    }
}
