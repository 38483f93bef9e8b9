/*
 * Implements the device manager object. It keeps the registered managers in a map keyed by object
 * number, and it answers the device's identity and text properties by reading and writing the host
 * configuration object that Initialize fetches. The device state is built from three inputs: its
 * own operational state, its error flag and the host's enabled flag. SetEnabled, ClearResetCause
 * and the text setters run under the object mutex: they check the value, write it to the host,
 * read it back and then notify. Host events, lock requests, session loss and device reset are
 * handled here, and the method table at the end binds the remote method indices to these members.
 */
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"

#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManagerDeclarations.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"

namespace
{
// Class ID fields from the class-ID macro; CLASS_ID is built from them, and its field count is the
// first part of every property ID this file notifies.
const OcaUint16 gs_classIDFields[] = {OCA_DEVICEMANAGER_CLASSID};

// The subscription manager hears of a lost session after the other managers,
// outside the device manager's mutex.
const OcaONo gs_subscriptionManagerONo(4);

// The AES70 version this device implements.
const OcaUint16 gs_ocaVersion(1);

// Maps the host's reset cause onto the AES70 enumeration, so that GetResetCause always yields one
// of the four defined causes.
OcaResetCause ConvertResetCause(ResetCause cause)
{
    switch (cause)
    {
    case POWER_ON:
        return OCARESETCAUSE_POWER_ON;
    case INTERNAL_ERROR:
        return OCARESETCAUSE_INTERNAL_ERROR;
    case UPGRADE:
        return OCARESETCAUSE_UPGRADE;
    case EXTERNAL_REQUEST:
        return OCARESETCAUSE_EXTERNAL_REQUEST;
    // An unknown host value is logged and reported as power-on rather than failing the request.
    default:
        OCA_LOG_ERROR_PARAMS("Received unknown reset cause %d from HostInterface", static_cast<int>(cause));
        return OCARESETCAUSE_POWER_ON;
    }
}
} // namespace

// The field count is taken from the array, so adding a field to the class-ID macro needs no other
// change here.
const OcaClassID OcaDeviceManager::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
// Out-of-class definitions of the constants initialised in the class, which code that binds them
// by reference needs.
const OcaONo OcaDeviceManager::OBJECT_NUMBER;
const OcaUint16 OcaDeviceManager::RESET_KEY_LENGTH;

// Starts with no configuration object, no error and the initializing state; the host-backed
// getters return device error until Initialize has run.
OcaDeviceManager::OcaDeviceManager()
    : OcaControlClass(OBJECT_NUMBER, OcaString("DeviceManager"), OcaString("DeviceManager")),
      m_pConfigure(nullptr),
      m_managerObjects(),
      m_bErrorState(false),
      m_operationalState(OCA_OPSTATE_INITIALIZING),
      m_refusedAdministrationLog()
{
}

OcaDeviceManager::~OcaDeviceManager()
{
}

// The base initialisation runs first; if it fails, no configuration object is fetched. If the host
// gives no configuration object, m_pConfigure stays null, false is returned, and every host-backed
// getter keeps returning device error.
OcaBoolean OcaDeviceManager::Initialize()
{
    if (!OcaManager::Initialize())
    {
        return false;
    }
    ScopedMutex lock(*this);
    // Fetched under the mutex because every getter reads m_pConfigure under the same mutex.
    m_pConfigure = OcfHostInterface::GetInstance().GetConfigurationObject();
    if (nullptr == m_pConfigure)
    {
        OCA_LOG_ERROR("Failed to retrieve configuration object.");
        return false;
    }
    // The overall result is whether the event handler could be registered; the configuration
    // object stays set even if that fails.
    return OcfConfigurationHelper::RegisterEventHandler(*this);
}

OcaBoolean OcaDeviceManager::Shutdown()
{
    {
        // The inner scope releases the mutex before OcaManager::Shutdown runs; m_pConfigure is
        // left as it is.
        ScopedMutex lock(*this);
        OcfConfigurationHelper::UnregisterEventHandler(*this);
    }
    return OcaManager::Shutdown();
}

// ---- Managers list ----

OcaBoolean OcaDeviceManager::AddManager(OcaManager& manager)
{
    // A second manager with an already registered object number is refused with false, and no
    // notification is sent.
    ScopedMutex lock(*this);
    const OcaONo oNo(manager.GetObjectNumber());
    if (m_managerObjects.end() != m_managerObjects.find(oNo))
    {
        return false;
    }
    // Only the pointer is stored; the manager must stay alive until RemoveManager removes it.
    m_managerObjects[oNo] = &manager;
    OcaList<OcaManagerDescriptor> managers;
    // The whole list is rebuilt and sent with ITEM_ADDED. If the rebuild fails, the manager stays
    // registered and true is still returned; only the notification is lost.
    const OcaStatus rc(InternalGetManagers(managers));
    if (OCASTATUS_OK == rc)
    {
        NotifyPropertyChanged(lock, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_MANAGERS), managers,
                              OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    }
    else
    {
        OCA_LOG_WARNING_PARAMS("Unable to retrieve list of managers after addition (rc = %d)", static_cast<int>(rc));
    }
    return true;
}

void OcaDeviceManager::RemoveManager(const OcaManager& manager)
{
    // A manager that is not registered is a silent no-op; otherwise the remaining list is sent
    // with ITEM_DELETED.
    ScopedMutex lock(*this);
    OcaManagerList::iterator it(m_managerObjects.find(manager.GetObjectNumber()));
    if (m_managerObjects.end() == it)
    {
        return;
    }
    m_managerObjects.erase(it);
    OcaList<OcaManagerDescriptor> managers;
    const OcaStatus rc(InternalGetManagers(managers));
    if (OCASTATUS_OK == rc)
    {
        NotifyPropertyChanged(lock, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_MANAGERS), managers,
                              OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    }
    else
    {
        OCA_LOG_WARNING_PARAMS("Unable to retrieve list of managers after removal (rc = %d)", static_cast<int>(rc));
    }
}

OcaManager* OcaDeviceManager::GetManager(OcaONo objectNumber)
{
    // Returns null for an unknown object number; the pointer is not owned and stays meaningful
    // only while the manager is registered.
    ScopedMutex lock(*this);
    OcaManagerList::iterator it(m_managerObjects.find(objectNumber));
    return (m_managerObjects.end() == it) ? nullptr : it->second;
}

const OcaManager* OcaDeviceManager::GetManager(OcaONo objectNumber) const
{
    ScopedMutex lock(*this);
    OcaManagerList::const_iterator it(m_managerObjects.find(objectNumber));
    return (m_managerObjects.end() == it) ? nullptr : it->second;
}

OcaStatus OcaDeviceManager::GetManagers(OcaList<OcaManagerDescriptor>& managers) const
{
    ScopedMutex lock(*this);
    return InternalGetManagers(managers);
}

// The caller must hold the mutex. Each other manager is asked for its class identification. The
// first failure aborts with device error and leaves a partial list: with three managers where the
// second fails, the list holds only the first.
OcaStatus OcaDeviceManager::InternalGetManagers(OcaList<OcaManagerDescriptor>& managers) const
{
    managers.Clear();
    for (OcaManagerList::const_iterator it(m_managerObjects.begin()); it != m_managerObjects.end(); ++it)
    {
        if (OBJECT_NUMBER == it->first)
        {
            // Asking ourselves would take our own mutex again.
            managers.Add(OcaManagerDescriptor(OBJECT_NUMBER, GetName(), CLASS_ID, GetClassVersion()));
            continue;
        }
        OcaClassIdentification identification;
        if (OCASTATUS_OK != it->second->GetClassIdentification(identification))
        {
            return OCASTATUS_DEVICE_ERROR;
        }
        managers.Add(OcaManagerDescriptor(it->first, it->second->GetName(), identification.GetClassID(),
                                          identification.GetClassVersion()));
    }
    return OCASTATUS_OK;
}

// ---- Properties ----

OcaStatus OcaDeviceManager::GetOcaVersion(OcaUint16& version) const
{
    // A compile-time constant, so no mutex or configuration object is needed.
    version = gs_ocaVersion;
    return OCASTATUS_OK;
}

// The host's two 32-bit codes are packed into one 64-bit GUID, manufacturer high and model low:
// codes 0x12 and 0x34 give 0x0000001200000034.
OcaStatus OcaDeviceManager::GetModelGUID(OcaModelGUID& modelGUID) const
{
    ScopedMutex lock(*this);
    UINT32 mfrCode(0);
    UINT32 modelCode(0);
    if ((nullptr == m_pConfigure) || !m_pConfigure->GetModelGUID(mfrCode, modelCode))
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    // The casts widen before the shift; shifting a 32-bit value by 32 would be undefined.
    modelGUID = OcaModelGUID((static_cast<OcaUint64>(mfrCode) << 32) | static_cast<OcaUint64>(modelCode));
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::GetSerialNumber(OcaString& serialNumber) const
{
    // The getters and setters below pass an IOcfConfigure member pointer to GetText or SetText,
    // which share the null check, locking and notification.
    return GetText(&IOcfConfigure::GetSerialNumber, serialNumber);
}

OcaStatus OcaDeviceManager::GetDeviceName(OcaString& name) const
{
    return GetText(&IOcfConfigure::GetDeviceName, name);
}

OcaStatus OcaDeviceManager::SetDeviceName(const OcaString& name)
{
    return SetText(&IOcfConfigure::GetDeviceName, &IOcfConfigure::SetDeviceName, OCA_PROP_DEVICE_NAME, name);
}

OcaStatus OcaDeviceManager::GetModelDescription(OcaModelDescription& description) const
{
    // A failure from the host and a missing configuration object both map to device error.
    ScopedMutex lock(*this);
    std::string manufacturer;
    std::string name;
    std::string version;
    if ((nullptr == m_pConfigure) || !m_pConfigure->GetModelDescription(manufacturer, name, version))
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    description = OcaModelDescription(OcaString(manufacturer), OcaString(name), OcaString(version));
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::GetDeviceRole(OcaString& role) const
{
    return GetText(&IOcfConfigure::GetRole, role);
}

OcaStatus OcaDeviceManager::SetDeviceRole(const OcaString& role)
{
    return SetText(&IOcfConfigure::GetRole, &IOcfConfigure::SetRole, OCA_PROP_ROLE, role);
}

OcaStatus OcaDeviceManager::GetUserInventoryCode(OcaString& code) const
{
    return GetText(&IOcfConfigure::GetUserInventoryCode, code);
}

OcaStatus OcaDeviceManager::SetUserInventoryCode(const OcaString& code)
{
    return SetText(&IOcfConfigure::GetUserInventoryCode, &IOcfConfigure::SetUserInventoryCode,
                   OCA_PROP_USER_INVENTORY_CODE, code);
}

OcaStatus OcaDeviceManager::GetMessage(OcaString& message) const
{
    return GetText(&IOcfConfigure::GetMessage, message);
}

OcaStatus OcaDeviceManager::SetMessage(const OcaString& message)
{
    return SetText(&IOcfConfigure::GetMessage, &IOcfConfigure::SetMessage, OCA_PROP_MESSAGE, message);
}

OcaStatus OcaDeviceManager::GetEnabled(OcaBoolean& enabled) const
{
    // Unlike the text getters, a missing configuration object is the only failure here; the host's
    // flag is returned as is.
    ScopedMutex lock(*this);
    if (nullptr == m_pConfigure)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    enabled = m_pConfigure->GetEnabled();
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::SetEnabled(OcaBoolean enabled)
{
    // An unchanged value returns OK without writing and without notifying. A host that refuses the
    // write gives processing-failed.
    ScopedMutex lock(*this);
    if (nullptr == m_pConfigure)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    if (m_pConfigure->GetEnabled() == enabled)
    {
        return OCASTATUS_OK;
    }
    if (!m_pConfigure->SetEnabled(enabled))
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    // The value reported is the one the host holds after the write, not the requested one.
    const OcaBoolean newValue(m_pConfigure->GetEnabled());
    NotifyPropertyChanged(lock, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_ENABLED), newValue,
                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    // The disabled bit is part of the device state, so changing the enabled flag sends a second
    // notification for the state.
    NotifyStateChanged(lock);
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::GetState(OcaDeviceState& state) const
{
    ScopedMutex lock(*this);
    return InternalGetState(state);
}

OcaStatus OcaDeviceManager::SetResetKey(const OcaBlobFixedLen<16>& key, const OcaNetworkAddress& address,
                                        OcaSessionID sessionID) const
{
    // No permission check is done here. The remote path is checked by AdmitResetKey, which the
    // method table runs first.
    return OcaNetworkManager::GetInstance().SetResetKey(key, address, sessionID);
}

OcaStatus OcaDeviceManager::GetResetCause(OcaResetCause& resetCause) const
{
    ScopedMutex lock(*this);
    if (nullptr == m_pConfigure)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    // InternalGetResetCause needs the non-null configuration object checked just above.
    resetCause = InternalGetResetCause();
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::ClearResetCause()
{
    ScopedMutex lock(*this);
    if (nullptr == m_pConfigure)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    // The cause is read before and after clearing, and a notification is sent only when it
    // differs. For example, a cause that was power-on and is still power-on after clearing sends
    // nothing.
    const OcaResetCause previous(InternalGetResetCause());
    if (!m_pConfigure->ClearResetCause())
    {
        // A host that fails to clear gives processing-failed, and no notification is sent.
        return OCASTATUS_PROCESSING_FAILED;
    }
    const OcaResetCause current(InternalGetResetCause());
    if (current != previous)
    {
        NotifyPropertyChanged(lock, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_RESET_CAUSE), current,
                              OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::GetDeviceRevisionID(OcaString& revisionID) const
{
    ScopedMutex lock(*this);
    std::string value;
    // A failed host read and a missing configuration object both give device error; on failure the
    // output is untouched.
    if ((nullptr == m_pConfigure) || !m_pConfigure->GetDeviceRevisionID(value))
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    revisionID = OcaString(value);
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::GetText(TextGetter getter, OcaString& value) const
{
    ScopedMutex lock(*this);
    if (nullptr == m_pConfigure)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    // The getter is called through the member pointer while the mutex is held.
    value = OcaString((m_pConfigure->*getter)());
    return OCASTATUS_OK;
}

// The order is: storable check, equality check, write, read back, notify. An unstorable value is
// refused before anything is compared or written.
OcaStatus OcaDeviceManager::SetText(TextGetter getter, TextSetter setter, PropertyIndex property,
                                    const OcaString& value)
{
    ScopedMutex lock(*this);
    if (nullptr == m_pConfigure)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    // A value the store could not give back unchanged after a restart is
    // the caller's error, not the device's.
    if (!m_pConfigure->IsStorableText(value.GetString()))
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    // An equal value skips both the write and the notification, so repeated identical sets do not
    // reach subscribers.
    if ((m_pConfigure->*getter)() == value.GetString())
    {
        return OCASTATUS_OK;
    }
    if (!(m_pConfigure->*setter)(value.GetString()))
    {
        return OCASTATUS_PROCESSING_FAILED;
    }
    // The notification carries the text read back from the host after the write.
    const OcaString newValue((m_pConfigure->*getter)());
    // The property index enum is narrowed to the 16-bit property index of the property ID.
    NotifyPropertyChanged(lock, OcaPropertyID(CLASS_ID.GetFieldCount(), static_cast<OcaUint16>(property)), newValue,
                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaResetCause OcaDeviceManager::InternalGetResetCause() const
{
    // The caller must hold the mutex and must already have checked that m_pConfigure is not null.
    return ConvertResetCause(m_pConfigure->GetResetCause());
}

// Maps the operational state to one base bit, then adds DISABLED and ERROR. For example, updating
// with the host disabled and the error flag set gives UPDATING|DISABLED|ERROR. An unknown
// operational state gives device error.
OcaStatus OcaDeviceManager::InternalGetState(OcaDeviceState& state) const
{
    // State is zeroed first, so every failure leaves it at zero.
    state = static_cast<OcaDeviceState>(0);
    if (nullptr == m_pConfigure)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    bool enabled(m_pConfigure->GetEnabled());
    int bits(0);
    switch (m_operationalState)
    {
    case OCA_OPSTATE_OPERATIONAL:
        bits = OCADEVICESTATE_OPERATIONAL;
        break;
    case OCA_OPSTATE_INITIALIZING:
        bits = OCADEVICESTATE_INITIALIZING;
        break;
    case OCA_OPSTATE_UPDATING:
        bits = OCADEVICESTATE_UPDATING;
        break;
    case OCA_OPSTATE_SHUTTING_DOWN:
        // Shutting down is reported as operational but disabled, whatever the host's enabled flag
        // says.
        bits = OCADEVICESTATE_OPERATIONAL;
        enabled = false;
        break;
    default:
        return OCASTATUS_DEVICE_ERROR;
    }
    if (!enabled)
    {
        bits |= OCADEVICESTATE_DISABLED;
    }
    if (m_bErrorState)
    {
        bits |= OCADEVICESTATE_ERROR;
    }
    state = static_cast<OcaDeviceState>(bits);
    return OCASTATUS_OK;
}

void OcaDeviceManager::NotifyStateChanged(ScopedMutex& lock)
{
    OcaDeviceState state(static_cast<OcaDeviceState>(0));
    // The notification is skipped when the state cannot be built, for example when there is no
    // configuration object.
    if (OCASTATUS_OK == InternalGetState(state))
    {
        NotifyPropertyChanged(lock, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_STATE), state,
                              OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    }
}

// ---- Operational state and reset ----

OcaDeviceManager::OperationalState OcaDeviceManager::GetOperationalState() const
{
    ScopedMutex lock(*this);
    return m_operationalState;
}

// The state is notified only when the operational state really changes.
void OcaDeviceManager::SetOperationalState(OperationalState state)
{
    ScopedMutex lock(*this);
    if (state != m_operationalState)
    {
        m_operationalState = state;
        NotifyStateChanged(lock);
    }
}

// Both fields are updated under one lock, so subscribers get a single state notification with the
// combined result.
void OcaDeviceManager::SetErrorAndOperationalState(OcaBoolean error, OperationalState state)
{
    ScopedMutex lock(*this);
    if ((error != m_bErrorState) || (state != m_operationalState))
    {
        m_bErrorState = error;
        m_operationalState = state;
        NotifyStateChanged(lock);
    }
}

void OcaDeviceManager::ResetDevice()
{
    // The decision is made under the mutex, and SoftReset is called after the mutex is released.
    bool reset(true);
    {
        ScopedMutex lock(*this);
        // Never interrupt a firmware update, whether or not a configuration
        // object is present.
        if (OCA_OPSTATE_UPDATING == m_operationalState)
        {
            OCA_LOG_WARNING("Device reset is not possible because the device is currently updating");
            reset = false;
        }
        else if ((nullptr != m_pConfigure) && !m_pConfigure->SetResetCause(EXTERNAL_REQUEST))
        {
            OCA_LOG_ERROR("Failed to set the reset cause to 'EXTERNAL_REQUEST'");
        }
    }
    if (reset)
    {
        OcfHostInterface::SoftReset();
    }
}

// ---- Configuration changes of the host ----

void OcaDeviceManager::OnModelDescriptionChanged(const std::string& manufacturer, const std::string& name,
                                                 const std::string& version)
{
    // Uses the NotifyPropertyChanged overload without a lock, and forwards the host's strings
    // unchanged.
    NotifyPropertyChanged(OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_MODEL_DESCRIPTION),
                          OcaModelDescription(OcaString(manufacturer), OcaString(name), OcaString(version)),
                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

void OcaDeviceManager::OnDeviceRevisionIDChanged(const std::string& deviceRevisionID)
{
    // The new revision ID comes straight from the host event, not from a fresh read of the
    // configuration object.
    NotifyPropertyChanged(OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_DEVICE_REVISION_ID),
                          OcaString(deviceRevisionID), OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

void OcaDeviceManager::OnUpgradeStatusChanged(OcfConfigurationHelper::UpgradeStatus status)
{
    // Start of an upgrade moves to updating, which also blocks ResetDevice. A correct finish
    // clears the error flag. An incorrect finish sets the error flag but still returns to
    // operational. Unknown values are logged and change nothing.
    switch (status)
    {
    case OcfConfigurationHelper::UPGRADE_START:
        SetOperationalState(OCA_OPSTATE_UPDATING);
        break;
    case OcfConfigurationHelper::UPGRADE_FINISHED_CORRECT:
        SetErrorAndOperationalState(false, OCA_OPSTATE_OPERATIONAL);
        break;
    case OcfConfigurationHelper::UPGRADE_FINISHED_INCORRECT:
        SetErrorAndOperationalState(true, OCA_OPSTATE_OPERATIONAL);
        break;
    default:
        OCA_LOG_ERROR_PARAMS("Received unknown upgrade status %d from host interface", static_cast<int>(status));
        break;
    }
}

// ---- Remote administration ----

OcaBoolean OcaDeviceManager::MayAdministerHost(OcaSessionID sessionID, const char* operation) const
{
    // The local session is always allowed without taking the mutex. A remote session is allowed
    // only when the host allows remote administration; a missing configuration object counts as
    // refusal.
    if (OCA_LOCAL_SESSIONID == sessionID)
    {
        return static_cast<OcaBoolean>(true);
    }
    ScopedMutex lock(*this);
    if ((nullptr != m_pConfigure) && m_pConfigure->GetAllowRemoteAdministration())
    {
        return static_cast<OcaBoolean>(true);
    }
    UINT32 suppressed(0);
    // Admit decides from the current tick count whether this refusal is logged, and suppressed
    // receives the count of refusals left unlogged, as the message reports.
    if (m_refusedAdministrationLog.Admit(IOcfTimer::GetTimerTickCount(), suppressed))
    {
        OCA_LOG_WARNING_PARAMS("%s refused to remote session %u: remote administration is not allowed "
                               "(%u similar refusals not logged)",
                               operation, static_cast<unsigned>(sessionID), static_cast<unsigned>(suppressed));
    }
    return static_cast<OcaBoolean>(false);
}

// ---- Locking and session loss ----

OcaStatus OcaDeviceManager::Lock(OcaSessionID sessionID)
{
    // Locking the device manager stops every other session, the host's own
    // included, from changing anything.
    if (!MayAdministerHost(sessionID, "Lock of the device manager"))
    {
        return OCASTATUS_PERMISSION_DENIED;
    }
    // The lock is refused with invalid-request while any other manager, or any object in the block
    // tree, reports IsLockedReadonly for this session.
    if (DeviceHasAnyLockedObject(sessionID))
    {
        return OCASTATUS_INVALID_REQUEST;
    }
    // Only after both checks does the base lock logic run.
    return OcaManager::Lock(sessionID);
}

OcaStatus OcaDeviceManager::LockReadonly(OcaSessionID sessionID)
{
    // A read-only lock of the device manager makes every object read-only
    // for every other session: the same reach as a full lock.
    if (!MayAdministerHost(sessionID, "Read-only lock of the device manager"))
    {
        return OCASTATUS_PERMISSION_DENIED;
    }
    if (DeviceHasAnyLockedObject(sessionID))
    {
        return OCASTATUS_INVALID_REQUEST;
    }
    return OcaManager::LockReadonly(sessionID);
}

// The mutex is taken and released by each GetManagers and GetManager call; it is not held across
// the whole check. If the manager list cannot be read, the managers are skipped, but the block
// tree is still walked.
bool OcaDeviceManager::DeviceHasAnyLockedObject(OcaSessionID sessionID) const
{
    OcaList<OcaManagerDescriptor> managers;
    const OcaStatus rc(GetManagers(managers));
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_ERROR_PARAMS("Unable to get the managers (rc = %d)", static_cast<int>(rc));
        managers.Clear();
    }
    for (OcaUint16 i(0); i < managers.GetCount(); ++i)
    {
        const OcaManager* pManager(GetManager(managers.GetItem(i).GetObjectNumber()));
        // The device manager itself is skipped, since its own lock is what is being requested.
        if ((nullptr != pManager) && (pManager != this) && pManager->IsLockedReadonly(sessionID))
        {
            return true;
        }
    }
    // The walk continues into the block tree from the root block.
    return BlockHasLockedObject(OcaBlock::GetRootBlock(), sessionID);
}

// A depth-first walk that stops at the first object reporting IsLockedReadonly. Members with no
// object are skipped. A block whose member list cannot be read is logged and treated as having no
// locked object.
bool OcaDeviceManager::BlockHasLockedObject(const OcaBlock& block, OcaSessionID sessionID) const
{
    OcaList<OcaObjectIdentification> members;
    const OcaStatus rc(block.GetMembers(members));
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_ERROR_PARAMS("Unable to get the members (rc = %d)", static_cast<int>(rc));
        return false;
    }
    for (OcaUint16 i(0); i < members.GetCount(); ++i)
    {
        const OcaRoot* pObject(block.GetObject(members.GetItem(i).GetONo()));
        if (nullptr == pObject)
        {
            continue;
        }
        if (pObject->IsLockedReadonly(sessionID))
        {
            return true;
        }
        // Only members that are blocks are searched further, through a recursive call.
        const OcaBlock* pBlock(dynamic_cast<const OcaBlock*>(pObject));
        if ((nullptr != pBlock) && BlockHasLockedObject(*pBlock, sessionID))
        {
            return true;
        }
    }
    return false;
}

OcaBoolean OcaDeviceManager::SessionLost(OcaSessionID sessionID)
{
    OcaManager* pSubscriptionManager(nullptr);
    {
        ScopedMutex lock(*this);
        // Each manager other than this one and the subscription manager is told of the loss under
        // the mutex; ExecuteSessionLost runs only when its SessionLost returns true.
        for (OcaManagerList::iterator it(m_managerObjects.begin()); it != m_managerObjects.end(); ++it)
        {
            if (OBJECT_NUMBER == it->first)
            {
                continue;
            }
            if (gs_subscriptionManagerONo == it->first)
            {
                pSubscriptionManager = it->second;
                continue;
            }
            if (it->second->SessionLost(sessionID))
            {
                it->second->ExecuteSessionLost(sessionID);
            }
        }
    }
    // The subscription manager takes its controllers' mutexes; not under ours.
    if ((nullptr != pSubscriptionManager) && pSubscriptionManager->SessionLost(sessionID))
    {
        pSubscriptionManager->ExecuteSessionLost(sessionID);
    }
    // Finally the device manager's own handling runs through OcaManager::SessionLost, and its
    // result is returned.
    return OcaManager::SessionLost(sessionID);
}

// ---- Commands ----

namespace
{
// The reset key only makes sense for a remote controller that may
// administer the host; refused before the key is read.
OcaStatus AdmitResetKey(OcaDeviceManager& manager, OcaSessionID sessionID)
{
    // A local session gets invalid-request rather than permission-denied.
    if (OCA_LOCAL_SESSIONID == sessionID)
    {
        return OCASTATUS_INVALID_REQUEST;
    }
    return manager.MayAdministerHost(sessionID, "SetResetKey") ? OCASTATUS_OK : OCASTATUS_PERMISSION_DENIED;
}

// Adapts the session-aware binding by reordering its arguments onto SetResetKey.
OcaStatus SetResetKeyOfSession(OcaDeviceManager& manager, OcaSessionID sessionID, const OcaBlobFixedLen<16>& key,
                               const OcaNetworkAddress& address)
{
    return manager.SetResetKey(key, address, sessionID);
}

typedef OcaDeviceManagerDeclaration D;
typedef OcaDeviceManager M;
constexpr OcaBinder<M> Bind;
// Each entry pairs a declared method of OcaDeviceManagerDeclaration with the member that serves
// it. SetResetKey is bound with its session, and AdmitResetKey is its admission check.
constexpr OcaMethodBinding<M> gs_methods[] = {
    Bind.Call<D::GetOcaVersion, &M::GetOcaVersion>(),
    Bind.Call<D::GetModelGUID, &M::GetModelGUID>(),
    Bind.Call<D::GetSerialNumber, &M::GetSerialNumber>(),
    Bind.Call<D::GetDeviceName, &M::GetDeviceName>(),
    Bind.Call<D::SetDeviceName, &M::SetDeviceName>(),
    Bind.Call<D::GetModelDescription, &M::GetModelDescription>(),
    Bind.Call<D::GetDeviceRole, &M::GetDeviceRole>(),
    Bind.Call<D::SetDeviceRole, &M::SetDeviceRole>(),
    Bind.Call<D::GetUserInventoryCode, &M::GetUserInventoryCode>(),
    Bind.Call<D::SetUserInventoryCode, &M::SetUserInventoryCode>(),
    Bind.Call<D::GetEnabled, &M::GetEnabled>(),
    Bind.Call<D::SetEnabled, &M::SetEnabled>(),
    Bind.Call<D::GetState, &M::GetState>(),
    Bind.CallWithSession<D::SetResetKey, &SetResetKeyOfSession>().Admitting(&AdmitResetKey),
    Bind.Call<D::GetResetCause, &M::GetResetCause>(),
    Bind.Call<D::ClearResetCause, &M::ClearResetCause>(),
    Bind.Call<D::GetMessage, &M::GetMessage>(),
    Bind.Call<D::SetMessage, &M::SetMessage>(),
    Bind.Call<D::GetManagers, &M::GetManagers>(),
    Bind.Call<D::GetDeviceRevisionID, &M::GetDeviceRevisionID>()};
} // namespace

// The remote dispatch table, built from the bindings above.
const OcaMethodTable<OcaDeviceManager> OcaDeviceManager::METHODS(gs_methods);
