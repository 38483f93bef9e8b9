#include "common/OCA/OCC/ControlClassProxies/Managers/OcaDeviceManagerProxy.h"

OcaDeviceManagerProxy::EventHandler::EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : OcaManagerProxy::EventHandler(objectNumber, lockable, role)
{
}

OcaDeviceManagerProxy::EventHandler::~EventHandler() {}

OcaStatus OcaDeviceManagerProxy::EventHandler::OnPropertyChangedEvent(
    OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const OcaPropertyID& propertyID,
    const IOcaReader& reader, const IOcaWriter& writer, const OcaMessageParameters& parmsIn)
{
    if (OcaDeviceManager::OBJECT_NUMBER != emitterONo)
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    if (propertyID.GetDefLevel() != OcaDeviceManager::CLASS_ID.GetFieldCount())
    {
        return OcaManagerProxy::EventHandler::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader,
                                                                     writer, parmsIn);
    }
    const PropertyChange change{sessionID, context, emitterONo, reader, parmsIn};
    switch (propertyID.GetPropertyIndex())
    {
    case OcaDeviceManager::OCA_PROP_MODEL_DESCRIPTION:
        return Deliver<OcaModelDescription>(*this, &EventHandler::OnModelDescriptionChanged, change);
    case OcaDeviceManager::OCA_PROP_DEVICE_NAME:
        return Deliver<OcaString>(*this, &EventHandler::OnDeviceNameChanged, change);
    case OcaDeviceManager::OCA_PROP_ROLE:
        return Deliver<OcaString>(*this, &EventHandler::OnDeviceRoleChanged, change);
    case OcaDeviceManager::OCA_PROP_USER_INVENTORY_CODE:
        return Deliver<OcaString>(*this, &EventHandler::OnUserInventoryCodeChanged, change);
    case OcaDeviceManager::OCA_PROP_ENABLED:
        return Deliver<OcaBoolean>(*this, &EventHandler::OnEnabledChanged, change);
    case OcaDeviceManager::OCA_PROP_STATE:
        return Deliver<OcaDeviceState>(*this, &EventHandler::OnStateChanged, change);
    case OcaDeviceManager::OCA_PROP_RESET_CAUSE:
        return Deliver<OcaResetCause>(*this, &EventHandler::OnResetCauseChanged, change);
    case OcaDeviceManager::OCA_PROP_MESSAGE:
        return Deliver<OcaString>(*this, &EventHandler::OnMessageChanged, change);
    case OcaDeviceManager::OCA_PROP_MANAGERS:
        return Deliver<OcaDeviceManagerProxyManagerDescriptorList>(*this, &EventHandler::OnManagersChanged, change);
    case OcaDeviceManager::OCA_PROP_DEVICE_REVISION_ID:
        return Deliver<OcaString>(*this, &EventHandler::OnDeviceRevisionIDChanged, change);
    default:
        return OCASTATUS_PARAMETER_ERROR;
    }
}
