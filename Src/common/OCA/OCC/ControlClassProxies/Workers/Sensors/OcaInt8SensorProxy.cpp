#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaInt8SensorProxy.h"

OcaInt8SensorProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaBasicSensorProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaInt8SensorProxy::EventHandler::~EventHandler() {}

OcaStatus OcaInt8SensorProxy::EventHandler::OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context,
                                                                   OcaONo emitterONo, const OcaPropertyID& propertyID,
                                                                   const IOcaReader& reader, const IOcaWriter& writer,
                                                                   const OcaMessageParameters& parmsIn)
{
    if (propertyID.GetDefLevel() != OcaInt8Sensor::CLASS_ID.GetFieldCount())
    {
        return OcaSensorProxy::EventHandler::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader,
                                                                    writer, parmsIn);
    }
    const PropertyChange change{sessionID, context, emitterONo, reader, parmsIn};
    switch (propertyID.GetPropertyIndex())
    {
    case OCA_PROP_READING:
        return Deliver<OcaInt8>(*this, &EventHandler::OnReadingChanged, change);
    default:
        return OCASTATUS_PARAMETER_ERROR;
    }
}
