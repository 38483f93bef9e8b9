/*
 * Implements the security manager: binds its five remote methods, holds the configuration object
 * between Initialize and Shutdown, and switches control-data security through the network manager.
 * The allow flag can only be changed while no configuration object is held, and every switch
 * request is refused unless it is set. Pre-shared keys are added and removed in the configuration
 * object, and only while control data is secured. A switch releases this manager's mutex around
 * the network calls. On success it raises the property-changed event and persists the new state;
 * on failure it restores the flag.
 */
#include "common/OCA/OCC/ControlClasses/Managers/OcaSecurityManager.h"

#include <cstddef>

#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManagerDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_SECURITY_MANAGER_CLASSID};

typedef OcaSecurityManagerDeclaration D;
constexpr OcaBinder<OcaSecurityManager> Bind;
// Listed in the order of MethodIndex, from enable (1) to delete (5).
constexpr OcaMethodBinding<OcaSecurityManager> gs_methods[] = {
    Bind.Call<D::EnableControlSecurity, &OcaSecurityManager::EnableControlSecurity>(),
    Bind.Call<D::DisableControlSecurity, &OcaSecurityManager::DisableControlSecurity>(),
    Bind.Call<D::ChangePreSharedKey, &OcaSecurityManager::ChangePreSharedKey>(),
    Bind.Call<D::AddPreSharedKey, &OcaSecurityManager::AddPreSharedKey>(),
    Bind.Call<D::DeletePreSharedKey, &OcaSecurityManager::DeletePreSharedKey>()};

// Longest stored key that is read back.
const UINT16 gs_maxKeyLength(512);
}

const OcaClassID OcaSecurityManager::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
const OcaMethodTable<OcaSecurityManager> OcaSecurityManager::METHODS(gs_methods);
const OcaONo OcaSecurityManager::OBJECT_NUMBER;

// Both flags start false, so every switch request returns not implemented until
// SetAllowSecureControlData(true) is called before Initialize.
OcaSecurityManager::OcaSecurityManager()
    : OcaControlClass(OBJECT_NUMBER, OcaString("SecurityManager"), OcaString("SecurityManager")),
      m_pConfigure(nullptr),
      m_bSecureControlData(false),
      m_bAllowSecureControlData(false)
{
}

OcaSecurityManager::~OcaSecurityManager()
{
}

// Fails only when the base fails or no configuration object is available. A persisted flag that
// cannot be applied is only logged.
OcaBoolean OcaSecurityManager::Initialize()
{
    if (!OcaManager::Initialize())
    {
        return false;
    }
    ScopedMutex lock(*this);
    // A non-null pointer here is what blocks SetAllowSecureControlData, and what
    // RequestControlSecurity and CheckKeysUsable require.
    m_pConfigure = OcfHostInterface::GetInstance().GetConfigurationObject();
    if (nullptr == m_pConfigure)
    {
        OCA_LOG_ERROR_PARAMS("%s", "Failed to retrieve configuration object.");
        return false;
    }
    if (!m_pConfigure->GetSecurityEnabled())
    {
        OCA_LOG_INFO_PARAMS("%s", "Security not enabled during initialization");
    }
    else if (!m_bAllowSecureControlData)
    {
        OCA_LOG_WARNING_PARAMS("%s", "Ignored persistently stored security flag as security is not allowed");
    }
    else
    {
        // Whatever the flag held from an earlier initialisation, the switch starts from unsecured,
        // and a failure leaves it unsecured.
        m_bSecureControlData = false;
        if (InternalSwitchControlSecurity(lock, true))
        {
            OCA_LOG_INFO_PARAMS("%s", "Security enabled during initialization");
        }
        else
        {
            OCA_LOG_WARNING_PARAMS("Unable to enable security (rc = %d)", static_cast<int>(OCASTATUS_DEVICE_ERROR));
        }
    }
    return true;
}

// The pointer is cleared in its own scope so that the mutex is not held during the base shutdown.
// Afterwards switch requests and key calls give a device error and the allow flag can be set
// again. The secured flag itself is not reset.
OcaBoolean OcaSecurityManager::Shutdown()
{
    {
        ScopedMutex lock(*this);
        m_pConfigure = nullptr;
    }
    return OcaManager::Shutdown();
}

OcaBoolean OcaSecurityManager::SetAllowSecureControlData(OcaBoolean allow)
{
    ScopedMutex lock(*this);
    if (nullptr != m_pConfigure)
    {
        return false;
    }
    m_bAllowSecureControlData = allow;
    return true;
}

OcaBoolean OcaSecurityManager::AllowSecureControlData() const
{
    ScopedMutex lock(*this);
    return m_bAllowSecureControlData;
}

OcaBoolean OcaSecurityManager::IsSecureControlData() const
{
    ScopedMutex lock(*this);
    return m_bSecureControlData;
}

// The caller must hold this manager's mutex in lock. The flag is set before the release, so a
// concurrent request for the same direction already sees it and gets invalid request.
OcaBoolean OcaSecurityManager::InternalSwitchControlSecurity(ScopedMutex& lock, bool enable)
{
    m_bSecureControlData = enable;
    // The networks are switched without this manager's mutex, so the lock
    // order stays network manager first.
    lock.Release();
    const OcaBoolean switched(enable ? OcaNetworkManager::GetInstance().EnableControlSecurity()
                                     : OcaNetworkManager::GetInstance().DisableControlSecurity());
    lock.Take();
    if (!switched)
    {
        // Undoes the early write, so the flag again matches the networks, which the network
        // manager has switched back.
        m_bSecureControlData = !enable;
        return false;
    }
    const OcaBoolean value(enable);
    // The def level is the class ID's field count, so the ID names this class's own property 1.
    NotifyPropertyChanged(lock, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_SECURE_CONTROL_DATA), value,
                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    // Persisting happens under the lock and after the event. A store failure is only logged, and
    // the switch stands.
    StoreSecurityState();
    return true;
}

void OcaSecurityManager::StoreSecurityState()
{
    if (nullptr == m_pConfigure)
    {
        OCA_LOG_WARNING_PARAMS("%s", "Unable to store the security state persistently.");
    }
    else if (!m_pConfigure->SetSecurityEnabled(m_bSecureControlData))
    {
        OCA_LOG_WARNING_PARAMS("%s", "Failed to store the security state persistently.");
    }
}

OcaStatus OcaSecurityManager::EnableControlSecurity()
{
    return RequestControlSecurity(true);
}

OcaStatus OcaSecurityManager::DisableControlSecurity()
{
    return RequestControlSecurity(false);
}

// Checks run in a fixed order. A disallowed request returns not implemented even with no
// configuration object. Enabling while already secured returns invalid request without touching
// the networks.
OcaStatus OcaSecurityManager::RequestControlSecurity(bool enable)
{
    ScopedMutex lock(*this);
    if (!m_bAllowSecureControlData)
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    if (nullptr == m_pConfigure)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    if (m_bSecureControlData == enable)
    {
        return OCASTATUS_INVALID_REQUEST;
    }
    return InternalSwitchControlSecurity(lock, enable) ? OCASTATUS_OK : OCASTATUS_DEVICE_ERROR;
}

// The caller holds the mutex.
OcaStatus OcaSecurityManager::CheckKeysUsable() const
{
    if (nullptr == m_pConfigure)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    return m_bSecureControlData ? OCASTATUS_OK : OCASTATUS_INVALID_REQUEST;
}

OcaStatus OcaSecurityManager::AddPreSharedKey(const OcaString& identity, const OcaBlob& key)
{
    ScopedMutex lock(*this);
    const OcaStatus rc(CheckKeysUsable());
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    return m_pConfigure->AddPsk(identity.GetString(), key.GetData(), key.GetDataSize()) ? OCASTATUS_OK
                                                                                        : OCASTATUS_DEVICE_ERROR;
}

OcaStatus OcaSecurityManager::DeletePreSharedKey(const OcaString& identity)
{
    ScopedMutex lock(*this);
    const OcaStatus rc(CheckKeysUsable());
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    UINT8 key[gs_maxKeyLength];
    // A returned length of 0 is taken as failure. A 600-byte stored key reports 600, which exceeds
    // the 512-byte buffer, so it is refused below.
    const UINT16 keyLength(m_pConfigure->GetPsk(identity.GetString(), key, gs_maxKeyLength));
    // The store reports the key's own length, which may exceed the buffer;
    // such a key was not read back whole and cannot be named for removal.
    if ((0 == keyLength) || (gs_maxKeyLength < keyLength))
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    // The key just read back is passed along with the identity to name the entry to remove.
    return m_pConfigure->RemovePsk(identity.GetString(), key, keyLength) ? OCASTATUS_OK : OCASTATUS_DEVICE_ERROR;
}

// When the delete succeeds but the add fails, the identity is left with no key. An identity whose
// key cannot be read fails at the delete, and nothing is added.
OcaStatus OcaSecurityManager::ChangePreSharedKey(const OcaString& identity, const OcaBlob& newKey)
{
    // Both steps take the mutex themselves.
    OcaStatus rc(DeletePreSharedKey(identity));
    if (OCASTATUS_OK == rc)
    {
        rc = AddPreSharedKey(identity, newKey);
    }
    return rc;
}
