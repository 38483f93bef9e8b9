#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaGainProxy.h"

OcaGainProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaActuatorProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaGainProxy::EventHandler::~EventHandler() {}

OcaStatus OcaGainProxy::EventHandler::OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context,
                                                             OcaONo emitterONo, const OcaPropertyID& propertyID,
                                                             const IOcaReader& reader, const IOcaWriter& writer,
                                                             const OcaMessageParameters& parmsIn)
{
    if (propertyID.GetDefLevel() != OcaGain::CLASS_ID.GetFieldCount())
    {
        return OcaWorkerProxy::EventHandler::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader,
                                                                    writer, parmsIn);
    }
    const PropertyChange change{sessionID, context, emitterONo, reader, parmsIn};
    switch (propertyID.GetPropertyIndex())
    {
    case Declaration::Gain::INDEX:
        return Deliver<OcaDB>(*this, &EventHandler::OnGainChanged, change);
    default:
        return OCASTATUS_PARAMETER_ERROR;
    }
}
