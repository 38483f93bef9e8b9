#ifndef OCAROOT_H
#define OCAROOT_H

#include <tuple>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyChangedEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCF/IOcaReader.h"
#include "common/OCA/OCF/IOcaWriter.h"
#include "common/OCA/OCF/Messages/OcaMessageResponse.h"
#include "common/OCA/OCF/OcaMessageParameters.h"

// Class ID fields, for array initialisers of the class identities.
#define OCA_ROOT_CLASSID 1

// Declares a class of which only the identity exists in this device (the
// proxies take the definition level of its methods from it).
#define OCA_CLASS_IDENTITY(className, ...)                                                         \
    class className                                                                                \
    {                                                                                              \
    public:                                                                                        \
        static constexpr ::OcaUint16 CLASS_ID_FIELDS[] = {__VA_ARGS__};                            \
        static inline const ::OcaClassID CLASS_ID{OCA_CLASSID_FIELD_COUNT(CLASS_ID_FIELDS), CLASS_ID_FIELDS}; \
        static constexpr ::OcaClassVersionNumber CLASS_VERSION = 2;                                  \
    }

// Lowest object number of an object that is not a manager; managers take 1 to
// 4095.
inline constexpr OcaONo OCA_MINIMUM_DEVICE_OBJECT_ONO = 4096;

// Number of fields of a field array, for building class IDs.
#define OCA_CLASSID_FIELD_COUNT(fields) static_cast< ::OcaUint16>(sizeof(fields) / sizeof((fields)[0]))

// Base of every control object the device hosts: identity, the six methods of
// class 1, per-session locking, and the one property-changed delegate.
// Every subclass answers commands through Execute, handing what is not its
// own definition level down to its base class.
class OcaRoot
{
public:
    // Receives the property-changed events of one object.
    class IEventDelegate
    {
    public:
        virtual void OnEvent(const OcaEventData& eventData) = 0;
        virtual ~IEventDelegate() {}
    };

    enum MethodIndex
    {
        GET_CLASS_IDENTIFICATION = 1,
        GET_LOCKABLE = 2,
        LOCK = 3,
        UNLOCK = 4,
        GET_ROLE = 5,
        LOCK_READONLY = 6
    };

    enum PropertyIndex
    {
        OCA_PROP_CLASS_ID = 1,
        OCA_PROP_CLASS_VERSION = 2,
        OCA_PROP_OBJECT_NUMBER = 3,
        OCA_PROP_LOCKABLE = 4,
        OCA_PROP_ROLE = 5
    };

    enum EventIndex
    {
        OCA_EVENT_PROPERTY_CHANGED = 1
    };

    static const OcaClassID CLASS_ID;
    static const OcaClassVersionNumber CLASS_VERSION = 2;

    OcaRoot(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
    virtual ~OcaRoot();

    virtual OcaStatus Lock(OcaSessionID sessionID);
    virtual OcaStatus LockReadonly(OcaSessionID sessionID);
    virtual OcaStatus Execute(const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                              const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                              OcaMessageResponse* response);
    // Frees the session's lock; true when ExecuteSessionLost must follow.
    virtual OcaBoolean SessionLost(OcaSessionID sessionID);
    virtual void ExecuteSessionLost(OcaSessionID sessionID);
    virtual OcaBoolean AddEventSubscription(const OcaEventID& eventID, IEventDelegate& eventDelegate);
    virtual void RemoveEventSubscription(const OcaEventID& eventID);
    virtual const OcaClassID& GetClassID() const;
    virtual OcaClassVersionNumber GetClassVersion() const;

    OcaONo GetObjectNumber() const
    {
        return m_objectNumber;
    }

    OcaStatus GetClassIdentification(OcaClassIdentification& classIdentification) const;
    OcaStatus GetLockable(OcaBoolean& lockable) const;
    OcaStatus GetRole(OcaString& role) const;
    OcaStatus Unlock(OcaSessionID sessionID);

    // Whether another session holds a complete lock on this object (or on
    // the device manager).
    OcaBoolean IsLocked(OcaSessionID sessionID) const;
    // Whether another session holds any lock on this object (or on the
    // device manager).
    OcaBoolean IsLockedReadonly(OcaSessionID sessionID) const;

protected:
    // Hands the event to the delegate, with the object's mutex released.
    // The caller must not hold the mutex.
    void PropertyChanged(const OcaEventData& eventData);

    // Each event of an object takes one delegate, kept in a slot of its
    // class. A nullptr slot stands for an event index the class does not have.
    // Subscribing fails, with a warning, for such an index or a taken slot.
    // Each takes the mutex.
    OcaBoolean SubscribeEventDelegate(IEventDelegate** slot, IEventDelegate& eventDelegate);
    void UnsubscribeEventDelegate(IEventDelegate** slot);
    // Hands the event to the slot's delegate, if any, with the mutex
    // released. The caller must not hold the mutex.
    void RaiseEvent(IEventDelegate* const& slot, const OcaEventData& eventData);

    void TakeMutex() const;
    void ReleaseMutex() const;

    // Holds the object's mutex for a scope; Release/Take let a scope hand an
    // event out with the mutex released.
    class ScopedMutex
    {
    public:
        explicit ScopedMutex(const OcaRoot& object) : m_object(object), m_held(true)
        {
            m_object.TakeMutex();
        }
        ~ScopedMutex()
        {
            if (m_held)
            {
                m_object.ReleaseMutex();
            }
        }
        void Release()
        {
            m_object.ReleaseMutex();
            m_held = false;
        }
        void Take()
        {
            m_object.TakeMutex();
            m_held = true;
        }

    private:
        ScopedMutex(const ScopedMutex&) = delete;
        ScopedMutex& operator=(const ScopedMutex&) = delete;
        const OcaRoot& m_object;
        bool m_held;
    };

    // Raises the property-changed event of one of this object's properties.
    // The caller holds the mutex through lock; it is released around the
    // delegate call and held again afterwards.
    template <class T>
    void NotifyPropertyChanged(ScopedMutex& lock, const OcaPropertyID& propertyID, const T& value,
                               OcaPropertyChangeType changeType);
    // The same for a caller that does not hold the mutex.
    template <class T>
    void NotifyPropertyChanged(const OcaPropertyID& propertyID, const T& value, OcaPropertyChangeType changeType)
    {
        PropertyChanged(OcaPropertyChangedEventData<T>(m_objectNumber, propertyID, value, changeType));
    }

    // A property read under the object's mutex.
    template <typename T>
    OcaStatus ReadLocked(const T& stored, T& value) const
    {
        ScopedMutex lock(*this);
        value = stored;
        return OCASTATUS_OK;
    }

    // Label and owner block of a block member; workers and agents keep them
    // alike. Each takes the mutex; an event is raised only on a real change.
    OcaStatus ChangeLabel(OcaString& stored, const OcaString& label, const OcaPropertyID& propertyID);
    template <class Block>
    OcaStatus ReadOwner(const Block* stored, OcaONo& owner) const
    {
        ScopedMutex lock(*this);
        owner = (nullptr == stored) ? OCA_INVALID_ONO : stored->GetObjectNumber();
        return OCASTATUS_OK;
    }
    template <class Block>
    void ChangeOwner(Block*& stored, Block* owner, const OcaPropertyID& propertyID)
    {
        const OcaONo newOwner((nullptr == owner) ? OCA_INVALID_ONO : owner->GetObjectNumber());
        ScopedMutex lock(*this);
        const OcaONo oldOwner((nullptr == stored) ? OCA_INVALID_ONO : stored->GetObjectNumber());
        if (newOwner != oldOwner)
        {
            stored = owner;
            NotifyPropertyChanged(lock, propertyID, newOwner, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
        }
    }

private:
    OcaRoot(const OcaRoot&) = delete;
    OcaRoot& operator=(const OcaRoot&) = delete;

    // The property-changed delegate's slot, or nullptr for another event index.
    IEventDelegate** PropertyChangedSlot(const OcaEventID& eventID);

    // Lock or LockReadonly: readonly tells which kind the session asks for.
    OcaStatus LockInternal(OcaSessionID sessionID, bool readonly);

    OcaONo m_objectNumber;
    OcaBoolean m_lockable;
    OcaString m_role;
    OcaSessionID m_lockHolder;
    bool m_isLockReadonly;
    IEventDelegate* m_pPropertyChangedEventDelegate;
    IOcfMutex* m_mutex;
};

template <class T>
void OcaRoot::NotifyPropertyChanged(ScopedMutex& lock, const OcaPropertyID& propertyID, const T& value,
                                    OcaPropertyChangeType changeType)
{
    const OcaPropertyChangedEventData<T> eventData(m_objectNumber, propertyID, value, changeType);
    lock.Release();
    PropertyChanged(eventData);
    lock.Take();
}

#endif // OCAROOT_H
