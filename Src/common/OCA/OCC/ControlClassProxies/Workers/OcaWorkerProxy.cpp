#include "common/OCA/OCC/ControlClassProxies/Workers/OcaWorkerProxy.h"

OcaWorkerProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaRootProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaWorkerProxy::EventHandler::~EventHandler() {}

OcaStatus OcaWorkerProxy::EventHandler::OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context,
                                                               OcaONo emitterONo, const OcaPropertyID& propertyID,
                                                               const IOcaReader& reader, const IOcaWriter& writer,
                                                               const OcaMessageParameters& parmsIn)
{
    if (propertyID.GetDefLevel() != OcaWorker::CLASS_ID.GetFieldCount())
    {
        return OcaRootProxy::EventHandler::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader,
                                                                  writer, parmsIn);
    }
    const PropertyChange change{sessionID, context, emitterONo, reader, parmsIn};
    switch (propertyID.GetPropertyIndex())
    {
    case OcaWorker::OCA_PROP_ENABLED:
        return Deliver<OcaBoolean>(*this, &EventHandler::OnEnabledChanged, change);
    case OcaWorker::OCA_PROP_PORTS:
        return Deliver<OcaWorkerProxyPortList>(*this, &EventHandler::OnPortsChanged, change);
    case OcaWorker::OCA_PROP_LABEL:
        return Deliver<OcaString>(*this, &EventHandler::OnLabelChanged, change);
    case OcaWorker::OCA_PROP_OWNER:
        return Deliver<OcaONo>(*this, &EventHandler::OnOwnerChanged, change);
    case OcaWorker::OCA_PROP_LATENCY:
        return Deliver<OcaTimeInterval>(*this, &EventHandler::OnLatencyChanged, change);
    default:
        return OCASTATUS_PARAMETER_ERROR;
    }
}
