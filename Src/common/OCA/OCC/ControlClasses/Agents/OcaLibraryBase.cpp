/*
 * Implements the library base's level-3 table and its one event. Only GetDataType and GetAccess
 * are served here; every volume method is bound as not implemented, so it is answered only when a
 * concrete OcaLibrary's Execute catches it first. The base keeps a single delegate slot for
 * LibVolChanged. Subscriptions at this class's level go to that slot, and all others go to
 * OcaAgent.
 */
#include "common/OCA/OCC/ControlClasses/Agents/OcaLibraryBase.h"

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgentDeclarations.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolChangedEventData.h"

namespace
{
const OcaUint16 gs_classIDFields[] = {OCA_LIBRARY_CLASSID};

// GetDataType and GetAccess return plain values, so these adapters give them the status-and-output
// shape the binder expects.
OcaStatus ReadDataType(const OcaLibraryBase& library, OcaLibVolType& dataType)
{
    dataType = library.GetDataType();
    return OCASTATUS_OK;
}

OcaStatus ReadAccess(const OcaLibraryBase& library, OcaLibAccess& access)
{
    access = library.GetAccess();
    return OCASTATUS_OK;
}

// The volumes are a concrete library's.
typedef OcaLibraryDeclaration D;
constexpr OcaBinder<OcaLibraryBase> Bind;
// One binding per method index, 1 to 9; SetAccess is not implemented, and CanSetAccess answers
// false.
constexpr OcaMethodBinding<OcaLibraryBase> gs_methods[] = {
    Bind.Call<D::GetDataType, &ReadDataType>(),    Bind.NotImplemented<D::AddVolume>(),
    Bind.NotImplemented<D::ReplaceVolume>(),       Bind.NotImplemented<D::DeleteVolume>(),
    Bind.NotImplemented<D::GetVolume>(),           Bind.NotImplemented<D::GetVolumeCount>(),
    Bind.NotImplemented<D::GetVolumes>(),          Bind.Call<D::GetAccess, &ReadAccess>(),
    Bind.NotImplemented<D::SetAccess>()};
}

const OcaClassID OcaLibraryBase::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
const OcaMethodTable<OcaLibraryBase> OcaLibraryBase::METHODS(gs_methods);

OcaLibraryBase::OcaLibraryBase(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role,
                               const OcaLibVolType& dataType, OcaLibAccess access)
    : OcaControlClass(objectNumber, lockable, role), m_dataType(dataType), m_access(access), m_pLibVolChangedEventDelegate(nullptr)
{
}

OcaLibraryBase::~OcaLibraryBase()
{
    m_pLibVolChangedEventDelegate = nullptr;
}

OcaBoolean OcaLibraryBase::CanSetAccess() const
{
    return false;
}

OcaBoolean OcaLibraryBase::AddEventSubscription(const OcaEventID& eventID, IEventDelegate& eventDelegate)
{
    // The event ID's definition level decides the owner: only an ID at this class's level (three
    // fields) is handled here.
    if (eventID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        return OcaAgent::AddEventSubscription(eventID, eventDelegate);
    }
    // LibVolChangedSlot gives nullptr for any index other than 1, so only event (3, 1) has a slot.
    return SubscribeEventDelegate(LibVolChangedSlot(eventID), eventDelegate);
}

void OcaLibraryBase::RemoveEventSubscription(const OcaEventID& eventID)
{
    if (eventID.GetDefLevel() != CLASS_ID.GetFieldCount())
    {
        OcaAgent::RemoveEventSubscription(eventID);
        return;
    }
    UnsubscribeEventDelegate(LibVolChangedSlot(eventID));
}

OcaRoot::IEventDelegate** OcaLibraryBase::LibVolChangedSlot(const OcaEventID& eventID)
{
    // There is only one slot, so a later subscription to event 1 goes to the same delegate
    // pointer.
    return (OCA_EVENT_LIB_VOL_CHANGED == eventID.GetEventIndex()) ? &m_pLibVolChangedEventDelegate : nullptr;
}

void OcaLibraryBase::LibVolChanged(OcaLibVolID volumeID, OcaPropertyChangeType changeType)
{
    // The event is built from this object's number and event ID (class ID field count, 1), and
    // carries the volume ID and the change type.
    RaiseEvent(m_pLibVolChangedEventDelegate,
               OcaLibVolChangedEventData(
                   OcaEvent(GetObjectNumber(), OcaEventID(CLASS_ID.GetFieldCount(), OCA_EVENT_LIB_VOL_CHANGED)),
                   volumeID, changeType));
}
