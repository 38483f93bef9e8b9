#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaSensorProxy.h"

OcaSensorProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaWorkerProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaSensorProxy::EventHandler::~EventHandler() {}

OcaStatus OcaSensorProxy::EventHandler::OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context,
                                                               OcaONo emitterONo, const OcaPropertyID& propertyID,
                                                               const IOcaReader& reader, const IOcaWriter& writer,
                                                               const OcaMessageParameters& parmsIn)
{
    if (propertyID.GetDefLevel() != OcaSensor::CLASS_ID.GetFieldCount())
    {
        return OcaWorkerProxy::EventHandler::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader,
                                                                    writer, parmsIn);
    }
    const PropertyChange change{sessionID, context, emitterONo, reader, parmsIn};
    switch (propertyID.GetPropertyIndex())
    {
    case OCA_PROP_READING_STATE:
        return Deliver<OcaSensorReadingState>(*this, &EventHandler::OnReadingStateChanged, change);
    default:
        return OCASTATUS_PARAMETER_ERROR;
    }
}
