/*
 * Declares the controller's firmware manager as a single process-wide instance whose overrides
 * answer the whole firmware-manager interface but offer no update path.
 */
#ifndef RAZAVEVIVADUDOVUROV_QUENTACONTROLLERFIRMWAREMANAGER_H
#define RAZAVEVIVADUDOVUROV_QUENTACONTROLLERFIRMWAREMANAGER_H

#include "common/OCA/OCC/ControlClasses/Managers/OcaFirmwareManager.h"
#include "common/Utilities/Singleton.h"

// The controller has no firmware of its own to update: it reports no
// components and refuses every update step.
class QuentaControllerFirmwareManager : public OcaFirmwareManager, public Singleton<QuentaControllerFirmwareManager>
{
public:
    OcaStatus GetComponentVersions(OcaList<OcaVersion>& componentVersions) const override;
    OcaStatus StartUpdateProcess() override;
    OcaStatus BeginActiveImageUpdate(OcaComponent component) override;
    OcaStatus AddImageData(OcaUint32 id, const OcaBlob& imageData) override;
    OcaStatus VerifyImage(const OcaBlob& verifyData) override;
    OcaStatus EndActiveImageUpdate() override;
    OcaStatus BeginPassiveComponentUpdate(OcaComponent component, const OcaNetworkAddress& serverAddress,
                                          const OcaString& updateFileName) override;
    OcaStatus EndUpdateProcess() override;

private:
    // Only the Singleton template may construct or destroy the object; other code reaches it
    // through GetInstance and releases it with FreeInstance, as the builder does.
    friend class Singleton<QuentaControllerFirmwareManager>;
    QuentaControllerFirmwareManager() = default;
    ~QuentaControllerFirmwareManager() override = default;
    // Copy and assignment are deleted so that the one instance cannot be duplicated by value.
    QuentaControllerFirmwareManager(const QuentaControllerFirmwareManager&) = delete;
    QuentaControllerFirmwareManager& operator=(const QuentaControllerFirmwareManager&) = delete;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTACONTROLLERFIRMWAREMANAGER_H
