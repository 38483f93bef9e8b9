#ifndef OCADEVICEMANAGER_H
#define OCADEVICEMANAGER_H

#include <map>
#include <string>

#include "common/HostInterface/OCA/OCF/IOcfConfigure.h"
#include "common/HostInterface/OCA/OCF/OcfConfigurationHelper.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManager.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagerDescriptor.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelGUID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/Utilities/LogRateLimiter.h"
#include "common/Utilities/Singleton.h"

#define OCA_DEVICEMANAGER_CLASSID OCA_MANAGER_CLASSID, 1

class OcaBlock;

// The device's identity and state (object number 1). The identity is kept by
// the host's configuration object so that it outlasts a restart; the
// operational state and error flag live in memory. Also keeps the managers
// list, locks the whole device, resets it, and passes session loss on to the
// other managers.
class OcaDeviceManager : public OcaControlClass<OcaDeviceManager, OcaManager>,
                         public OcfConfigurationHelper::IConfigurationChangedEventHandler,
                         public Singleton<OcaDeviceManager>
{
public:
    typedef std::map<OcaONo, OcaManager*> OcaManagerList;

    enum MethodIndex
    {
        GET_OCA_VERSION = 1,
        GET_MODEL_GUID = 2,
        GET_SERIAL_NUMBER = 3,
        GET_DEVICE_NAME = 4,
        SET_DEVICE_NAME = 5,
        GET_MODEL_DESCRIPTION = 6,
        GET_DEVICE_ROLE = 7,
        SET_DEVICE_ROLE = 8,
        GET_USER_INVENTORY_CODE = 9,
        SET_USER_INVENTORY_CODE = 10,
        GET_ENABLED = 11,
        SET_ENABLED = 12,
        GET_STATE = 13,
        SET_RESET_KEY = 14,
        GET_RESET_CAUSE = 15,
        CLEAR_RESET_CAUSE = 16,
        GET_MESSAGE = 17,
        SET_MESSAGE = 18,
        GET_MANAGERS = 19,
        GET_DEVICE_REVISION_ID = 20
    };

    enum PropertyIndex
    {
        OCA_PROP_MODEL_GUID = 1,
        OCA_PROP_SERIAL_NUMBER = 2,
        OCA_PROP_MODEL_DESCRIPTION = 3,
        OCA_PROP_DEVICE_NAME = 4,
        OCA_PROP_OCA_VERSION = 5,
        OCA_PROP_ROLE = 6,
        OCA_PROP_USER_INVENTORY_CODE = 7,
        OCA_PROP_ENABLED = 8,
        OCA_PROP_STATE = 9,
        OCA_PROP_BUSY = 10,
        OCA_PROP_RESET_CAUSE = 11,
        OCA_PROP_MESSAGE = 12,
        OCA_PROP_MANAGERS = 13,
        OCA_PROP_DEVICE_REVISION_ID = 14
    };

    enum OperationalState
    {
        OCA_OPSTATE_OPERATIONAL = 0,
        OCA_OPSTATE_INITIALIZING = 1,
        OCA_OPSTATE_UPDATING = 2,
        OCA_OPSTATE_SHUTTING_DOWN = 3
    };

    static const OcaONo OBJECT_NUMBER = 1;
    static const OcaUint16 RESET_KEY_LENGTH = 16;
    static const OcaClassID CLASS_ID;
    static const OcaMethodTable<OcaDeviceManager> METHODS;

    OcaStatus Lock(OcaSessionID sessionID) override;
    OcaStatus LockReadonly(OcaSessionID sessionID) override;
    OcaBoolean SessionLost(OcaSessionID sessionID) override;

    OcaBoolean Initialize() override;
    OcaBoolean Shutdown() override;

    void OnModelDescriptionChanged(const std::string& manufacturer, const std::string& name,
                                   const std::string& version) override;
    void OnDeviceRevisionIDChanged(const std::string& deviceRevisionID) override;
    void OnUpgradeStatusChanged(OcfConfigurationHelper::UpgradeStatus status) override;

    // Managers list.
    OcaBoolean AddManager(OcaManager& manager);
    void RemoveManager(const OcaManager& manager);
    OcaManager* GetManager(OcaONo objectNumber);
    const OcaManager* GetManager(OcaONo objectNumber) const;
    OcaStatus GetManagers(OcaList<OcaManagerDescriptor>& managers) const;

    // Whether the session may change the host itself: shut a network down,
    // reconfigure or re-advertise it, arm a device reset or lock the whole
    // device. The local session always may; others only when the
    // configuration allows remote administration. A refusal is logged
    // (rate-limited) with the operation's name.
    OcaBoolean MayAdministerHost(OcaSessionID sessionID, const char* operation) const;

    // Properties.
    OcaStatus GetOcaVersion(OcaUint16& version) const;
    OcaStatus GetModelGUID(OcaModelGUID& modelGUID) const;
    OcaStatus GetSerialNumber(OcaString& serialNumber) const;
    OcaStatus GetDeviceName(OcaString& name) const;
    OcaStatus SetDeviceName(const OcaString& name);
    OcaStatus GetModelDescription(OcaModelDescription& description) const;
    OcaStatus GetDeviceRole(OcaString& role) const;
    OcaStatus SetDeviceRole(const OcaString& role);
    OcaStatus GetUserInventoryCode(OcaString& code) const;
    OcaStatus SetUserInventoryCode(const OcaString& code);
    OcaStatus GetEnabled(OcaBoolean& enabled) const;
    OcaStatus SetEnabled(OcaBoolean enabled);
    OcaStatus GetState(OcaDeviceState& state) const;
    OcaStatus SetResetKey(const OcaBlobFixedLen<16>& key, const OcaNetworkAddress& address,
                          OcaSessionID sessionID) const;
    OcaStatus GetResetCause(OcaResetCause& resetCause) const;
    OcaStatus ClearResetCause();
    OcaStatus GetMessage(OcaString& message) const;
    OcaStatus SetMessage(const OcaString& message);
    OcaStatus GetDeviceRevisionID(OcaString& revisionID) const;

    // Operational state.
    OperationalState GetOperationalState() const;
    void SetOperationalState(OperationalState state);
    void SetErrorAndOperationalState(OcaBoolean error, OperationalState state);
    // Soft reset of the host, refused while the firmware is updating.
    void ResetDevice();

private:
    friend class Singleton<OcaDeviceManager>;
    OcaDeviceManager();
    virtual ~OcaDeviceManager();

    typedef const std::string& (IOcfConfigure::*TextGetter)();
    typedef bool (IOcfConfigure::*TextSetter)(const std::string&);

    OcaStatus GetText(TextGetter getter, OcaString& value) const;
    OcaStatus SetText(TextGetter getter, TextSetter setter, PropertyIndex property, const OcaString& value);
    // Called with the mutex held.
    OcaStatus InternalGetState(OcaDeviceState& state) const;
    OcaStatus InternalGetManagers(OcaList<OcaManagerDescriptor>& managers) const;
    OcaResetCause InternalGetResetCause() const;
    // Raises the State event when the state can be computed.
    void NotifyStateChanged(ScopedMutex& lock);
    // Whether any other manager or object of the root tree is locked against
    // the session.
    bool DeviceHasAnyLockedObject(OcaSessionID sessionID) const;
    bool BlockHasLockedObject(const OcaBlock& block, OcaSessionID sessionID) const;

    IOcfConfigure* m_pConfigure;
    OcaManagerList m_managerObjects;
    OcaBoolean m_bErrorState;
    OperationalState m_operationalState;
    mutable LogRateLimiter m_refusedAdministrationLog;
};

#endif // OCADEVICEMANAGER_H
