#ifndef OCASECURITYMANAGER_H
#define OCASECURITYMANAGER_H

#include "common/HostInterface/OCA/OCF/IOcfConfigure.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManager.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/Utilities/Singleton.h"

#define OCA_SECURITY_MANAGER_CLASSID OCA_MANAGER_CLASSID, 2

// Security of control data (object number 2): whether it is secured,
// whether securing is allowed at all, and the pre-shared keys, which live
// in the configuration object only. Switching is passed to every network
// through the network manager.
class OcaSecurityManager : public OcaControlClass<OcaSecurityManager, OcaManager>, public Singleton<OcaSecurityManager>
{
public:
    enum MethodIndex
    {
        ENABLE_CONTROL_SECURITY = 1,
        DISABLE_CONTROL_SECURITY = 2,
        CHANGE_PRE_SHARED_KEY = 3,
        ADD_PRE_SHARED_KEY = 4,
        DELETE_PRE_SHARED_KEY = 5
    };

    enum PropertyIndex
    {
        OCA_PROP_SECURE_CONTROL_DATA = 1
    };

    static const OcaONo OBJECT_NUMBER = 2;
    static const OcaClassID CLASS_ID;
    static const OcaMethodTable<OcaSecurityManager> METHODS;

    // Takes the configuration object and applies the persisted flag; the
    // flag's outcome does not make initialisation fail.
    OcaBoolean Initialize() override;
    OcaBoolean Shutdown() override;

    // Only before Initialize: true when stored, false afterwards.
    OcaBoolean SetAllowSecureControlData(OcaBoolean allow);
    OcaBoolean AllowSecureControlData() const;
    OcaBoolean IsSecureControlData() const;

    OcaStatus EnableControlSecurity();
    OcaStatus DisableControlSecurity();
    OcaStatus ChangePreSharedKey(const OcaString& identity, const OcaBlob& newKey);
    OcaStatus AddPreSharedKey(const OcaString& identity, const OcaBlob& key);
    OcaStatus DeletePreSharedKey(const OcaString& identity);

private:
    friend class Singleton<OcaSecurityManager>;
    OcaSecurityManager();
    virtual ~OcaSecurityManager();

    // Enable/DisableControlSecurity: refused unless allowed, configured and
    // actually a change.
    OcaStatus RequestControlSecurity(bool enable);
    // Switches the networks with the mutex released in between; raises the
    // event and stores the state on success, restores the flag on failure.
    OcaBoolean InternalSwitchControlSecurity(ScopedMutex& lock, bool enable);
    void StoreSecurityState();
    // 0 when the keys may be used: 2 without configuration object, 9 while
    // control data is not secured.
    OcaStatus CheckKeysUsable() const;

    IOcfConfigure* m_pConfigure;
    OcaBoolean m_bSecureControlData;
    OcaBoolean m_bAllowSecureControlData;
};

#endif // OCASECURITYMANAGER_H
