#ifndef OCADEVICEMANAGERPROXY_H
#define OCADEVICEMANAGERPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Managers/OcaDeviceManagerProxyManagerDescriptorList.h"
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaManagerProxy.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagerDescriptor.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelGUID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"

// Proxy of a device's device manager; every operation targets object 1.
class OcaDeviceManagerProxy : public OcaManagerProxy
{
public:
    template <OcaUint16 methodIndex, class Result>
    using Getter = OcaProxyFixedTargetMethod<OcaDeviceManager, methodIndex, OcaProxyInputs<>, OcaProxyResults<Result>>;
    template <OcaUint16 methodIndex, class... Inputs>
    using Setter = OcaProxyFixedTargetMethod<OcaDeviceManager, methodIndex, OcaProxyInputs<Inputs...>>;

    static constexpr Getter<OcaDeviceManager::GET_OCA_VERSION, OcaUint16> GetOcaVersion{};
    static constexpr Getter<OcaDeviceManager::GET_MODEL_GUID, OcaModelGUID> GetModelGUID{};
    static constexpr Getter<OcaDeviceManager::GET_SERIAL_NUMBER, OcaString> GetSerialNumber{};
    static constexpr Getter<OcaDeviceManager::GET_DEVICE_NAME, OcaString> GetDeviceName{};
    static constexpr Setter<OcaDeviceManager::SET_DEVICE_NAME, OcaString> SetDeviceName{};
    static constexpr Getter<OcaDeviceManager::GET_MODEL_DESCRIPTION, OcaModelDescription> GetModelDescription{};
    static constexpr Getter<OcaDeviceManager::GET_DEVICE_ROLE, OcaString> GetDeviceRole{};
    static constexpr Setter<OcaDeviceManager::SET_DEVICE_ROLE, OcaString> SetDeviceRole{};
    static constexpr Getter<OcaDeviceManager::GET_USER_INVENTORY_CODE, OcaString> GetUserInventoryCode{};
    static constexpr Setter<OcaDeviceManager::SET_USER_INVENTORY_CODE, OcaString> SetUserInventoryCode{};
    static constexpr Getter<OcaDeviceManager::GET_ENABLED, OcaBoolean> GetEnabled{};
    static constexpr Setter<OcaDeviceManager::SET_ENABLED, OcaBoolean> SetEnabled{};
    static constexpr Getter<OcaDeviceManager::GET_STATE, OcaDeviceState> GetState{};
    static constexpr Setter<OcaDeviceManager::SET_RESET_KEY, OcaBlobFixedLen<16>, OcaNetworkAddress> SetResetKey{};
    static constexpr Getter<OcaDeviceManager::GET_RESET_CAUSE, OcaResetCause> GetResetCause{};
    static constexpr Setter<OcaDeviceManager::CLEAR_RESET_CAUSE> ClearResetCause{};
    static constexpr Getter<OcaDeviceManager::GET_MESSAGE, OcaString> GetMessage{};
    static constexpr Setter<OcaDeviceManager::SET_MESSAGE, OcaString> SetMessage{};
    static constexpr Getter<OcaDeviceManager::GET_MANAGERS, OcaList<OcaManagerDescriptor>> GetManagers{};

    // Decodes the device-manager properties (level 3), and only those of object 1:
    // a property change of any other emitter is refused undecoded.
    class EventHandler : public OcaManagerProxy::EventHandler
    {
    public:
        EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
        ~EventHandler() override;

        OcaStatus OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const OcaPropertyID& propertyID, const IOcaReader& reader,
                                         const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override;

        virtual void OnDeviceNameChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const OcaString& deviceName, OcaPropertyChangeType changeType) = 0;

        virtual void OnModelDescriptionChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                               const OcaModelDescription& modelDescription,
                                               OcaPropertyChangeType changeType) = 0;

        virtual void OnDeviceRoleChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const OcaString& role, OcaPropertyChangeType changeType) = 0;

        virtual void OnUserInventoryCodeChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                                const OcaString& userInventoryCode,
                                                OcaPropertyChangeType changeType) = 0;

        virtual void OnEnabledChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                      OcaBoolean enabled, OcaPropertyChangeType changeType) = 0;

        virtual void OnStateChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    OcaDeviceState state, OcaPropertyChangeType changeType) = 0;

        virtual void OnResetCauseChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         OcaResetCause resetCause, OcaPropertyChangeType changeType) = 0;

        virtual void OnMessageChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                      const OcaString& message, OcaPropertyChangeType changeType) = 0;

        virtual void OnManagersChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                       const OcaDeviceManagerProxyManagerDescriptorList& managers,
                                       OcaPropertyChangeType changeType) = 0;

        virtual void OnDeviceRevisionIDChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                               const OcaString& deviceRevisionID, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCADEVICEMANAGERPROXY_H
