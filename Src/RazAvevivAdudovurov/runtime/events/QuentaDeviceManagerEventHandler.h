/*
 * Declares the device-manager event handler that receives property changes from every device
 * manager this controller subscribes to. It overrides each property-change operation of the
 * proxy's event handler, so every notification of that kind lands in one of these methods; the
 * definitions decide which ones reach the host.
 */
#ifndef RAZAVEVIVADUDOVUROV_QUENTADEVICEMANAGEREVENTHANDLER_H
#define RAZAVEVIVADUDOVUROV_QUENTADEVICEMANAGEREVENTHANDLER_H

#include "common/OCA/OCC/ControlClassProxies/Managers/OcaDeviceManagerProxy.h"

// The device managers of the controllers this one knows, its own included:
// a role change reaches the host as 1 ("MASTER") or 2 ("SLAVE") with the
// controller's registered name; a message change is printed. Every other
// property change returns at once.
class QuentaDeviceManagerEventHandler : public OcaDeviceManagerProxy::EventHandler
{
public:
    // The role string is fixed to "DeviceManagerEventHandler" in the definition; objectNumber and
    // lockable go to the proxy base unchanged.
    QuentaDeviceManagerEventHandler(OcaONo objectNumber, OcaBoolean lockable);

    void OnDeviceNameChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                             const OcaString& deviceName, OcaPropertyChangeType changeType) override;
    void OnModelDescriptionChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                   const OcaModelDescription& modelDescription,
                                   OcaPropertyChangeType changeType) override;
    // Acts only when the context's first two bytes hold the session of a registered controller and
    // the role is one of the two recognized texts.
    void OnDeviceRoleChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const OcaString& role,
                             OcaPropertyChangeType changeType) override;
    void OnUserInventoryCodeChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const OcaString& userInventoryCode, OcaPropertyChangeType changeType) override;
    void OnEnabledChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaBoolean enabled,
                          OcaPropertyChangeType changeType) override;
    void OnStateChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, OcaDeviceState state,
                        OcaPropertyChangeType changeType) override;
    void OnResetCauseChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                             OcaResetCause resetCause, OcaPropertyChangeType changeType) override;
    // Writes to standard output rather than calling the host; the session, context and change type
    // appear only in that printed line.
    void OnMessageChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, const OcaString& message,
                          OcaPropertyChangeType changeType) override;
    void OnManagersChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                           const OcaDeviceManagerProxyManagerDescriptorList& managers,
                           OcaPropertyChangeType changeType) override;
    void OnDeviceRevisionIDChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                   const OcaString& deviceRevisionID, OcaPropertyChangeType changeType) override;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTADEVICEMANAGEREVENTHANDLER_H
