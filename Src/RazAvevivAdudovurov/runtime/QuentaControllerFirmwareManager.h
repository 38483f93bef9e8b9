#ifndef RAZAVEVIVADUDOVUROV_QUENTACONTROLLERFIRMWAREMANAGER_H
#define RAZAVEVIVADUDOVUROV_QUENTACONTROLLERFIRMWAREMANAGER_H

#include "common/OCA/OCC/ControlClasses/Managers/OcaFirmwareManager.h"

// The controller has no firmware of its own to update: it reports no
// components and refuses every update step.
class QuentaControllerFirmwareManager : public OcaFirmwareManager
{
public:
    static QuentaControllerFirmwareManager& GetInstance();
    static void FreeInstance();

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
    QuentaControllerFirmwareManager() = default;
    ~QuentaControllerFirmwareManager() override = default;
    QuentaControllerFirmwareManager(const QuentaControllerFirmwareManager&) = delete;
    QuentaControllerFirmwareManager& operator=(const QuentaControllerFirmwareManager&) = delete;

    // Owned: made by GetInstance, deleted by FreeInstance. Not a unique
    // pointer, so that it is never destroyed at exit while other static
    // objects' destructors may still reach it.
    static QuentaControllerFirmwareManager* m_pSingleton;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTACONTROLLERFIRMWAREMANAGER_H
