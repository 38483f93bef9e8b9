#include "common/OCA/OCC/ControlClassProxies/Agents/OcaAgentProxy.h"

OcaAgentProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaRootProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaAgentProxy::EventHandler::~EventHandler()
{
}

OcaStatus OcaAgentProxy::EventHandler::OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context,
                                                              OcaONo emitterONo, const OcaPropertyID& propertyID,
                                                              const IOcaReader& reader, const IOcaWriter& writer,
                                                              const OcaMessageParameters& parmsIn)
{
    if (propertyID.GetDefLevel() != OcaAgent::CLASS_ID.GetFieldCount())
    {
        return OcaRootProxy::EventHandler::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader,
                                                                  writer, parmsIn);
    }
    const PropertyChange change{sessionID, context, emitterONo, reader, parmsIn};
    switch (propertyID.GetPropertyIndex())
    {
    case OcaAgent::OCA_PROP_LABEL:
        return Deliver<OcaString>(*this, &EventHandler::OnLabelChanged, change);
    case OcaAgent::OCA_PROP_OWNER:
        return Deliver<OcaONo>(*this, &EventHandler::OnOwnerChanged, change);
    default:
        return OCASTATUS_PARAMETER_ERROR;
    }
}
