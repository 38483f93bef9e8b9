/*
 * Implements the base of every control object: per-session locking, dispatch of the class-level
 * methods, one property-changed delegate slot, and a mutex from the host interface that guards all
 * of this state. Commands reach Execute, which hands them with the gs_methods table to OcaExecute.
 * The lock methods change m_lockHolder and m_isLockReadonly under the mutex. The lock queries
 * combine this object's own lock with the device manager's, so a lock on the device manager counts
 * on every other object. Events are read from their slot under the mutex and delivered with it
 * released.
 */
#include "common/OCA/OCC/ControlClasses/OcaRoot.h"

#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/OCA/OCC/ControlClasses/OcaRootDeclaration.h"

namespace
{
// A single field, so CLASS_ID has one field and this class's definition level is 1;
// AddEventSubscription compares event IDs against that count.
const OcaUint16 gs_classIDFields[] = {OCA_ROOT_CLASSID};

typedef OcaRootDeclaration D;
// Each entry ties a declaration's method row to the member that serves it; the CallWithSession
// entries also pass the caller's session ID to the member.
constexpr OcaBinder<OcaRoot> Bind;
// Lock, Unlock and LockReadonly apply their own rules to other sessions' locks.
constexpr OcaMethodBinding<OcaRoot> gs_methods[] = {
    Bind.Call<D::GetClassIdentification, &OcaRoot::GetClassIdentification>(),
    Bind.Call<D::GetLockable, &OcaRoot::GetLockable>(),
    Bind.CallWithSession<D::Lock, &OcaRoot::Lock>().WhateverTheReadonlyLock(),
    Bind.CallWithSession<D::Unlock, &OcaRoot::Unlock>().WhateverTheReadonlyLock(),
    Bind.Call<D::GetRole, &OcaRoot::GetRole>(),
    Bind.CallWithSession<D::LockReadonly, &OcaRoot::LockReadonly>().WhateverTheReadonlyLock()};
} // namespace

// OCA_CLASSID_FIELD_COUNT yields 1 for this one-element array.
const OcaClassID OcaRoot::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
// Namespace-scope definition of the constant initialised in the class, needed wherever it is
// odr-used.
const OcaClassVersionNumber OcaRoot::CLASS_VERSION;

// Starts unlocked and with no delegate. The mutex taken here is returned in the destructor; if the
// host gives nullptr, TakeMutex and ReleaseMutex do nothing and the object runs without locking.
OcaRoot::OcaRoot(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role)
    : m_objectNumber(objectNumber),
      m_lockable(lockable),
      m_role(role),
      m_lockHolder(OCA_INVALID_SESSIONID),
      m_isLockReadonly(false),
      m_pPropertyChangedEventDelegate(nullptr),
      m_mutex(OcfHostInterface::GetInstance().RetrieveMutex())
{
}

OcaRoot::~OcaRoot()
{
    OcfHostInterface::GetInstance().ReleaseMutex(m_mutex);
    // With the pointer cleared, any later TakeMutex or ReleaseMutex on this object does nothing.
    m_mutex = nullptr;
    m_pPropertyChangedEventDelegate = nullptr;
}

OcaStatus OcaRoot::Lock(OcaSessionID sessionID)
{
    return LockInternal(sessionID, false);
}

OcaStatus OcaRoot::LockReadonly(OcaSessionID sessionID)
{
    return LockInternal(sessionID, true);
}

// Gives INVALID_REQUEST for an object that is not lockable and PARAMETER_ERROR for the invalid
// session ID, in that order. Example: session 7 holds a complete lock and calls LockReadonly, so
// the kind switches to readonly and OK is returned; session 8 then calls Lock and gets LOCKED.
OcaStatus OcaRoot::LockInternal(OcaSessionID sessionID, bool readonly)
{
    // Asked before the mutex is taken: the query takes it itself and then
    // asks the device manager.
    const bool lockedByOther(IsLockedReadonly(sessionID));

    ScopedMutex lock(*this);
    if (!m_lockable)
    {
        return OCASTATUS_INVALID_REQUEST;
    }
    if (OCA_INVALID_SESSIONID == sessionID)
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    // A free object can still be refused here: lockedByOther is also true when another session
    // holds any lock on the device manager, and that case falls through to LOCKED below.
    if ((OCA_INVALID_SESSIONID == m_lockHolder) && !lockedByOther)
    {
        m_lockHolder = sessionID;
        m_isLockReadonly = readonly;
        return OCASTATUS_OK;
    }
    // Another session's lock blocks both kinds, whether it is readonly or complete.
    if (m_lockHolder != sessionID)
    {
        return OCASTATUS_LOCKED;
    }
    // The holder asking again either switches the lock's kind or, for the same kind, succeeds with
    // only a trace.
    if (m_isLockReadonly != readonly)
    {
        m_isLockReadonly = readonly;
        if (readonly)
        {
            OCA_LOG_TRACE_PARAMS("Lock changed to readonly for session %u", static_cast<unsigned>(sessionID));
        }
        else
        {
            OCA_LOG_TRACE_PARAMS("Lock changed to complete for session %u", static_cast<unsigned>(sessionID));
        }
    }
    else
    {
        OCA_LOG_TRACE_PARAMS("Second lock for same session %u", static_cast<unsigned>(sessionID));
    }
    return OCASTATUS_OK;
}

// Unlocking an unlocked object succeeds; only another session's lock makes it fail.
OcaStatus OcaRoot::Unlock(OcaSessionID sessionID)
{
    ScopedMutex lock(*this);
    if (!m_lockable)
    {
        return OCASTATUS_INVALID_REQUEST;
    }
    if (OCA_INVALID_SESSIONID == sessionID)
    {
        return OCASTATUS_PARAMETER_ERROR;
    }
    if (OCA_INVALID_SESSIONID == m_lockHolder)
    {
        OCA_LOG_TRACE_PARAMS("Unlock without lock for session %u", static_cast<unsigned>(sessionID));
        return OCASTATUS_OK;
    }
    if (m_lockHolder != sessionID)
    {
        return OCASTATUS_LOCKED;
    }
    m_lockHolder = OCA_INVALID_SESSIONID;
    // Reset so that the next lock starts as a complete one; IsLocked reads this flag.
    m_isLockReadonly = false;
    return OCASTATUS_OK;
}

// Only a complete lock by another session counts here. Example: session 3 holds a readonly lock,
// so IsLocked(5) is false while IsLockedReadonly(5) is true.
OcaBoolean OcaRoot::IsLocked(OcaSessionID sessionID) const
{
    bool locked;
    {
        ScopedMutex lock(*this);
        locked = (OCA_INVALID_SESSIONID != m_lockHolder) && (sessionID != m_lockHolder) && !m_isLockReadonly;
    }
    // The own mutex is released before the device manager is asked. The device manager skips this
    // step, which would otherwise ask itself.
    if (!locked && (OcaDeviceManager::OBJECT_NUMBER != m_objectNumber))
    {
        locked = OcaDeviceManager::GetInstance().IsLocked(sessionID);
    }
    return locked;
}

// Any lock held by another session counts, of either kind; a lock held by the asking session never
// does.
OcaBoolean OcaRoot::IsLockedReadonly(OcaSessionID sessionID) const
{
    bool locked;
    {
        ScopedMutex lock(*this);
        locked = (OCA_INVALID_SESSIONID != m_lockHolder) && (sessionID != m_lockHolder);
    }
    if (!locked && (OcaDeviceManager::OBJECT_NUMBER != m_objectNumber))
    {
        locked = OcaDeviceManager::GetInstance().IsLockedReadonly(sessionID);
    }
    return locked;
}

OcaStatus OcaRoot::Execute(const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                           const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                           OcaMessageResponse* response)
{
    // OcaRoot is the lowest class, so there is no base class below it to take method IDs of other
    // levels.
    return OcaExecute<void>(*this, gs_methods, reader, writer, sessionID, methodID, parameters, response);
}

// Frees a lock only when the lost session holds it. Returns false because this level has nothing
// for ExecuteSessionLost to do.
OcaBoolean OcaRoot::SessionLost(OcaSessionID sessionID)
{
    ScopedMutex lock(*this);
    if (sessionID == m_lockHolder)
    {
        m_lockHolder = OCA_INVALID_SESSIONID;
    }
    return false;
}

void OcaRoot::ExecuteSessionLost(OcaSessionID)
{
}

OcaBoolean OcaRoot::AddEventSubscription(const OcaEventID& eventID, IEventDelegate& eventDelegate)
{
    // Only IDs at this class's level (1) are handled here; any other level gives false.
    if (eventID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        return false;
    }
    // Example: level 1 with index 1 reaches the property-changed slot; index 2 yields a nullptr
    // slot, which logs a warning and fails.
    return SubscribeEventDelegate(PropertyChangedSlot(eventID), eventDelegate);
}

void OcaRoot::RemoveEventSubscription(const OcaEventID& eventID)
{
    // Any other level is ignored without a warning.
    if (eventID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        return;
    }
    UnsubscribeEventDelegate(PropertyChangedSlot(eventID));
}

OcaRoot::IEventDelegate** OcaRoot::PropertyChangedSlot(const OcaEventID& eventID)
{
    // Event index 1 is the only event this level has.
    return (OCA_EVENT_PROPERTY_CHANGED == eventID.GetEventIndex()) ? &m_pPropertyChangedEventDelegate : nullptr;
}

OcaBoolean OcaRoot::SubscribeEventDelegate(IEventDelegate** slot, IEventDelegate& eventDelegate)
{
    ScopedMutex lock(*this);
    if (nullptr == slot)
    {
        OCA_LOG_WARNING("Invalid event id");
        return false;
    }
    // One delegate per slot: a second subscription fails and leaves the first in place.
    if (nullptr != *slot)
    {
        OCA_LOG_WARNING("Trying to subscribe event delegate when already subscribed");
        return false;
    }
    *slot = &eventDelegate;
    return true;
}

void OcaRoot::UnsubscribeEventDelegate(IEventDelegate** slot)
{
    ScopedMutex lock(*this);
    if (nullptr == slot)
    {
        OCA_LOG_WARNING("Invalid event id");
        return;
    }
    *slot = nullptr;
}

const OcaClassID& OcaRoot::GetClassID() const
{
    return CLASS_ID;
}

OcaClassVersionNumber OcaRoot::GetClassVersion() const
{
    return CLASS_VERSION;
}

OcaStatus OcaRoot::GetClassIdentification(OcaClassIdentification& classIdentification) const
{
    ScopedMutex lock(*this);
    // GetClassID and GetClassVersion are virtual, so a subclass reports its own identity through
    // this method.
    classIdentification = OcaClassIdentification(GetClassID(), GetClassVersion());
    return OCASTATUS_OK;
}

OcaStatus OcaRoot::GetLockable(OcaBoolean& lockable) const
{
    return ReadLocked(m_lockable, lockable);
}

OcaStatus OcaRoot::GetRole(OcaString& role) const
{
    return ReadLocked(m_role, role);
}

OcaStatus OcaRoot::ChangeLabel(OcaString& stored, const OcaString& label, const OcaPropertyID& propertyID)
{
    ScopedMutex lock(*this);
    // Compared with ==, so setting an equal label raises no event.
    if (!(label == stored))
    {
        stored = label;
        NotifyPropertyChanged(lock, propertyID, label, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    }
    return OCASTATUS_OK;
}

void OcaRoot::PropertyChanged(const OcaEventData& eventData)
{
    RaiseEvent(m_pPropertyChangedEventDelegate, eventData);
}

// The slot is taken by reference, so its pointer is read under the mutex rather than when the
// caller evaluates its arguments.
void OcaRoot::RaiseEvent(IEventDelegate* const& slot, const OcaEventData& eventData)
{
    IEventDelegate* pDelegate;
    {
        ScopedMutex lock(*this);
        pDelegate = slot;
    }
    // Called unlocked: the delegate may call back into this object.
    if (nullptr != pDelegate)
    {
        pDelegate->OnEvent(eventData);
    }
}

void OcaRoot::TakeMutex() const
{
    if (nullptr != m_mutex)
    {
        // The result of Take is discarded, so a failed take is not reported.
        static_cast<void>(m_mutex->Take());
    }
}

void OcaRoot::ReleaseMutex() const
{
    if (nullptr != m_mutex)
    {
        m_mutex->Release();
    }
}
