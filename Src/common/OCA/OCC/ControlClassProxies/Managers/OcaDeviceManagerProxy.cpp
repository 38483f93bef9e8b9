/*
 * Supplies the device manager handler's table of ten property rows and limits its property-change
 * decoding to the device manager object. OnPropertyChangedEvent refuses any emitter other than
 * OcaDeviceManager::OBJECT_NUMBER with a parameter error before reading anything. Every other
 * change goes on to the generic decoder of OcaProxyPropertyDecoder.
 */
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaDeviceManagerProxy.h"

OcaDeviceManagerProxy::EventHandler::Rows OcaDeviceManagerProxy::EventHandler::PropertyRows()
{
    static const Row rows[] = {
        Row::Of<Declaration::ModelDescription, &EventHandler::OnModelDescriptionChanged>(),
        Row::Of<Declaration::DeviceName, &EventHandler::OnDeviceNameChanged>(),
        Row::Of<Declaration::DeviceRole, &EventHandler::OnDeviceRoleChanged>(),
        Row::Of<Declaration::UserInventoryCode, &EventHandler::OnUserInventoryCodeChanged>(),
        Row::Of<Declaration::Enabled, &EventHandler::OnEnabledChanged>(),
        Row::Of<Declaration::State, &EventHandler::OnStateChanged>(),
        Row::Of<Declaration::ResetCause, &EventHandler::OnResetCauseChanged>(),
        Row::Of<Declaration::Message, &EventHandler::OnMessageChanged>(),
        Row::Of<Declaration::Managers, &EventHandler::OnManagersChanged>(),
        Row::Of<Declaration::DeviceRevisionID, &EventHandler::OnDeviceRevisionIDChanged>(),
    };
    return RowsOf(rows);
}

OcaStatus OcaDeviceManagerProxy::EventHandler::OnPropertyChangedEvent(
    OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const OcaPropertyID& propertyID,
    const IOcaReader& reader, const IOcaWriter& writer, const OcaMessageParameters& parmsIn)
{
    if (OcaDeviceManager::OBJECT_NUMBER != emitterONo)
    {
        // Checked before decoding, so the callbacks only ever see an emitterONo equal to
        // OcaDeviceManager::OBJECT_NUMBER; the caller gets the status and nothing is called.
        return OCASTATUS_PARAMETER_ERROR;
    }
    // Calls the base explicitly rather than the inherited chain, so the decoding itself is the
    // same as for any other proxy.
    return OcaProxyPropertyDecoder::OnPropertyChangedEvent(sessionID, context, emitterONo, propertyID, reader, writer,
                                                           parmsIn);
}
