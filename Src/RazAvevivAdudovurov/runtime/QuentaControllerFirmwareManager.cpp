/*
 * Gives each firmware-manager request a fixed answer without touching any state: the version query
 * succeeds with an empty list, and every update step returns OCASTATUS_NOT_IMPLEMENTED, whatever
 * its arguments.
 */
#include "RazAvevivAdudovurov/runtime/QuentaControllerFirmwareManager.h"

OcaStatus QuentaControllerFirmwareManager::GetComponentVersions(OcaList<OcaVersion>& componentVersions) const
{
    // Assigning a fresh list drops any entries the caller passed in, so a reused list reports zero
    // components.
    componentVersions = OcaList<OcaVersion>();
    return OCASTATUS_OK;
}

OcaStatus QuentaControllerFirmwareManager::StartUpdateProcess()
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus QuentaControllerFirmwareManager::BeginActiveImageUpdate(OcaComponent)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus QuentaControllerFirmwareManager::AddImageData(OcaUint32, const OcaBlob&)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus QuentaControllerFirmwareManager::VerifyImage(const OcaBlob&)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus QuentaControllerFirmwareManager::EndActiveImageUpdate()
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus QuentaControllerFirmwareManager::BeginPassiveComponentUpdate(OcaComponent, const OcaNetworkAddress&,
                                                                      const OcaString&)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus QuentaControllerFirmwareManager::EndUpdateProcess()
{
    return OCASTATUS_NOT_IMPLEMENTED;
}
