#include "korvell/ZavEduziveAgentProxies/KorvellCtrlrNetworkProxy.h"

KorvellCtrlrNetworkProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable,
                                                     const OcaString& role)
    : OcaAgentProxy::EventHandler(objectNumber, lockable, role)
{
}

KorvellCtrlrNetworkProxy::EventHandler::~EventHandler()
{
}

OcaStatus KorvellCtrlrNetworkProxy::EventHandler::OnPropertyChangedEvent(OcaSessionID sessionID,
                                                                         const OcaBlob& context, OcaONo emitterONo,
                                                                         const OcaPropertyID& propertyID,
                                                                         const IOcaReader& reader,
                                                                         const IOcaWriter& writer,
                                                                         const OcaMessageParameters& parmsIn)
{
    if (propertyID.GetDefLevel() != KorvellCtrlrNetwork::CLASS_ID.GetFieldCount())
    {
        return OcaAgentProxy::EventHandler::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader,
                                                                   writer, parmsIn);
    }
    if (KorvellCtrlrNetwork::OCA_PROP_EPLIST != propertyID.GetPropertyIndex())
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    const PropertyChange change{sessionID, context, emitterONo, reader, parmsIn};
    return Deliver<OcaList<OcaString>>(*this, &EventHandler::OnEndPointListSet, change);
}
