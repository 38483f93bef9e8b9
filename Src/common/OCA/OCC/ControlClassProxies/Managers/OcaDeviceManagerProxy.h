/*
 * Declares the client-side proxy of a device's device manager: nineteen operations and an event
 * handler to be subclassed. The operations are stateless OcaProxyFixedTargetOperation constants,
 * each chosen by its declaration type. The handler builds on OcaManagerProxy::EventHandler through
 * OcaProxyPropertyDecoder, so the levels below are still decoded there. Its PropertyRows table
 * ties each of ten properties to one pure callback here. OnPropertyChangedEvent is overridden only
 * to filter by emitter before the generic decoding runs.
 */
#ifndef OCADEVICEMANAGERPROXY_H
#define OCADEVICEMANAGERPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Managers/OcaDeviceManagerProxyManagerDescriptorList.h"
#include "common/OCA/OCC/ControlClassProxies/Managers/OcaManagerProxy.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManagerDeclarations.h"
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
    // Declaration::LEVEL, passed to the decoder base, is the definition level that this handler's
    // rows belong to.
    typedef OcaDeviceManagerDeclaration Declaration;

    // Stateless constants; the declaration type given to each selects the operation it sends.
    static constexpr OcaProxyFixedTargetOperation<Declaration::GetOcaVersion> GetOcaVersion{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::GetModelGUID> GetModelGUID{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::GetSerialNumber> GetSerialNumber{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::GetDeviceName> GetDeviceName{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::SetDeviceName> SetDeviceName{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::GetModelDescription> GetModelDescription{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::GetDeviceRole> GetDeviceRole{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::SetDeviceRole> SetDeviceRole{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::GetUserInventoryCode> GetUserInventoryCode{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::SetUserInventoryCode> SetUserInventoryCode{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::GetEnabled> GetEnabled{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::SetEnabled> SetEnabled{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::GetState> GetState{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::SetResetKey> SetResetKey{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::GetResetCause> GetResetCause{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::ClearResetCause> ClearResetCause{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::GetMessage> GetMessage{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::SetMessage> SetMessage{};
    static constexpr OcaProxyFixedTargetOperation<Declaration::GetManagers> GetManagers{};

    // Decodes the device-manager properties (level 3), and only those of object 1:
    // a property change of any other emitter is refused undecoded.
    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaManagerProxy::EventHandler, Declaration::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The properties of this level, each with its callback.
        static Rows PropertyRows();

        // Returns OCASTATUS_PARAMETER_ERROR for any other emitter without calling a callback;
        // otherwise it returns whatever the base decoder returns.
        OcaStatus OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const OcaPropertyID& propertyID, const IOcaReader& reader,
                                         const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override;

        // Declared in a different order from the rows in PropertyRows, which put ModelDescription
        // first; the rows, not this order, tie each property to its callback.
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

        // Receives the managers in the proxy's own descriptor-list type rather than an
        // OcaList<OcaManagerDescriptor>.
        virtual void OnManagersChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                       const OcaDeviceManagerProxyManagerDescriptorList& managers,
                                       OcaPropertyChangeType changeType) = 0;

        // Has a row in PropertyRows, although none of the operations above reads this property.
        virtual void OnDeviceRevisionIDChanged(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                               const OcaString& deviceRevisionID, OcaPropertyChangeType changeType) = 0;
    };
};

#endif // OCADEVICEMANAGERPROXY_H
