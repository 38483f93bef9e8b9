/*
 * Implements the worker base class that the method table exposes to remote calls. Each public
 * method takes the object's mutex, passes the change to a virtual value hook, updates the cached
 * field only if the hook returns OK, and then sends a property-change notification. Setters first
 * read the current value and return early when nothing would change. Ports are held in an
 * unordered list that is searched linearly by ID. Port deletions and renames are also reported to
 * the owning block, which keeps its signal paths in step. The block sets the owner pointer through
 * SetOwnerObject, and the destructor asks the block to remove the object before it goes.
 */
#include "common/OCA/OCC/ControlClasses/Workers/OcaWorker.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/OCA/OCC/ControlClasses/OcaMethodDispatch.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlClasses/Workers/OcaWorkerDeclaration.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
// The field count of CLASS_ID built from these fields is also the level used in every
// OcaPropertyID this file notifies.
const OcaUint16 gs_classIDFields[] = {OCA_WORKER_CLASSID};

typedef OcaWorkerDeclaration D;
constexpr OcaBinder<OcaWorker> Bind;
// Each row binds a declared method to its member function, in the same order as
// OcaWorkerDeclaration::METHODS; METHODS below is built from this array.
constexpr OcaMethodBinding<OcaWorker> gs_methods[] = {
    Bind.Call<D::GetEnabled, &OcaWorker::GetEnabled>(),   Bind.Call<D::SetEnabled, &OcaWorker::SetEnabled>(),
    Bind.Call<D::AddPort, &OcaWorker::AddPort>(),         Bind.Call<D::DeletePort, &OcaWorker::DeletePort>(),
    Bind.Call<D::GetPorts, &OcaWorker::GetPorts>(),       Bind.Call<D::GetPortName, &OcaWorker::GetPortName>(),
    Bind.Call<D::SetPortName, &OcaWorker::SetPortName>(), Bind.Call<D::GetLabel, &OcaWorker::GetLabel>(),
    Bind.Call<D::SetLabel, &OcaWorker::SetLabel>(),       Bind.Call<D::GetOwner, &OcaWorker::GetOwner>(),
    Bind.Call<D::GetLatency, &OcaWorker::GetLatency>(),   Bind.Call<D::SetLatency, &OcaWorker::SetLatency>(),
    Bind.Call<D::GetPath, &OcaWorker::GetPath>()};
} // namespace

const OcaClassID OcaWorker::CLASS_ID(OCA_CLASSID_FIELD_COUNT(gs_classIDFields), gs_classIDFields);
const OcaMethodTable<OcaWorker> OcaWorker::METHODS(gs_methods);

OcaWorker::OcaWorker(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role, const OcaList<OcaPort>& ports)
    : OcaControlClass(objectNumber, lockable, role),
      m_bEnabled(true),
      m_ocaPorts(),
      m_label(),
      m_owner(nullptr),
      m_latency(0.0f)
{
    OCA_ASSERT((objectNumber == OCA_ROOT_BLOCK_ONO) || (objectNumber >= OCA_MINIMUM_DEVICE_OBJECT_ONO));
    for (OcaUint16 i(0); i < ports.GetCount(); ++i)
    {
        const OcaPort& port(ports.GetItem(i));
        // Ports are copied in the given order, and no two may share both mode and index, because
        // FindPort would only ever find the first of them.
        OCA_ASSERT(!PortsContainIndex(port.GetID().GetMode(), port.GetID().GetIndex()));
        m_ocaPorts.Add(port);
    }
}

OcaWorker::~OcaWorker()
{
    if (nullptr != m_owner)
    {
        // RemoveObject is expected to clear m_owner, presumably through SetOwnerObject(nullptr);
        // the assert below checks that it did.
        m_owner->RemoveObject(GetObjectNumber());
    }
    OCA_ASSERT(nullptr == m_owner);
}

OcaStatus OcaWorker::GetEnabled(OcaBoolean& enabled) const
{
    ScopedMutex lock(*this);
    return GetEnabledValue(enabled);
}

OcaStatus OcaWorker::SetEnabled(OcaBoolean enabled)
{
    ScopedMutex lock(*this);
    OcaBoolean current(false);
    OcaStatus rc(GetEnabledValue(current));
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    if (enabled == m_bEnabled)
    {
        return OCASTATUS_OK;
    }
    // The base hook returns OCASTATUS_NOT_IMPLEMENTED, so SetEnabled fails unless a subclass
    // overrides SetEnabledValue.
    rc = SetEnabledValue(enabled);
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    m_bEnabled = enabled;
    OcaBoolean newValue(false);
    // The value is read back through the hook so that the notification carries what the hook
    // reports, not what the caller asked for.
    rc = GetEnabledValue(newValue);
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_WARNING_PARAMS("Unable to retrieve new value after setting (rc = %d)", static_cast<int>(rc));
        return rc;
    }
    NotifyPropertyChanged(lock, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_ENABLED), newValue,
                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::GetLatency(OcaTimeInterval& latency) const
{
    ScopedMutex lock(*this);
    return GetLatencyValue(latency);
}

OcaStatus OcaWorker::SetLatency(OcaTimeInterval latency)
{
    ScopedMutex lock(*this);
    OcaTimeInterval current(0.0f);
    OcaStatus rc(GetLatencyValue(current));
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    // If CompareValue judges the new latency equal to the current one, the call returns OK without
    // calling the hook or notifying.
    if (CompareValue<OcaTimeInterval>(latency, current))
    {
        return OCASTATUS_OK;
    }
    rc = SetLatencyValue(latency);
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    // The base SetLatencyValue already stores the value; assigning it here keeps the field correct
    // when a subclass overrides the hook.
    m_latency = latency;
    OcaTimeInterval newValue(0.0f);
    rc = GetLatencyValue(newValue);
    if (OCASTATUS_OK != rc)
    {
        OCA_LOG_WARNING_PARAMS("Unable to retrieve new value after setting (rc = %d)", static_cast<int>(rc));
        return rc;
    }
    NotifyPropertyChanged(lock, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_LATENCY), newValue,
                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::GetLabel(OcaString& label) const
{
    return ReadLocked(m_label, label);
}

OcaStatus OcaWorker::SetLabel(const OcaString& label)
{
    return ChangeLabel(m_label, label, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_LABEL));
}

OcaStatus OcaWorker::GetOwner(OcaONo& owner) const
{
    return ReadOwner(m_owner, owner);
}

OcaStatus OcaWorker::GetPath(OcaNamePath& namePath, OcaONoPath& oNoPath) const
{
    return OcaBlock::GetObjectPath(*this, namePath, oNoPath);
}

// The owner changes only on the command handler's thread, through the block,
// which may ask while it holds its own mutex; no lock is taken here.
const OcaBlock* OcaWorker::GetOwnerObject() const
{
    return m_owner;
}

OcaBlock* OcaWorker::GetOwnerObject()
{
    return m_owner;
}

void OcaWorker::SetOwnerObject(OcaBlock* owner)
{
    // A worker may not own itself; the only exception is an owner that carries the root block's
    // object number.
    OCA_ASSERT((nullptr == owner) || (GetObjectNumber() != owner->GetObjectNumber()) ||
               (OCA_ROOT_BLOCK_ONO == owner->GetObjectNumber()));
    ChangeOwner(m_owner, owner, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_OWNER));
}

OcaStatus OcaWorker::GetPorts(OcaList<OcaPort>& ports) const
{
    return ReadLocked(m_ocaPorts, ports);
}

const OcaPort* OcaWorker::GetPort(const OcaPortID& portID) const
{
    ScopedMutex lock(*this);
    const OcaUint16 position(FindPort(portID));
    // FindPort returns the port count when the ID is absent, so any position at or past the count
    // means the port was not found.
    return (position < m_ocaPorts.GetCount()) ? &m_ocaPorts.GetItem(position) : nullptr;
}

OcaStatus OcaWorker::GetPortName(const OcaPortID& portID, OcaString& name) const
{
    ScopedMutex lock(*this);
    const OcaUint16 position(FindPort(portID));
    if (position >= m_ocaPorts.GetCount())
    {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    name = m_ocaPorts.GetItem(position).GetName();
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::AddPort(const OcaString& label, OcaPortMode mode, OcaPortID& portID)
{
    ScopedMutex lock(*this);
    // Indexes start at 1 and are counted per mode. For example, with input ports 1, 2 and 4 the
    // new input port gets index 3.
    OcaUint16 index(1);
    while (PortsContainIndex(mode, index))
    {
        ++index;
        // After index 65535 the counter wraps to 0, which means every index from 1 to 65535 is
        // taken for this mode.
        if (0 == index)
        {
            OCA_LOG_ERROR("All port indexes are in use");
            return OCASTATUS_INVALID_REQUEST;
        }
    }
    const OcaPortID newID(mode, index);
    // The hook runs before the list changes, so a refusal leaves the ports untouched; the base
    // hook refuses with OCASTATUS_NOT_IMPLEMENTED.
    const OcaStatus rc(AddPortValue(newID));
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    portID = newID;
    // The new port records this worker's object number as its owner, plus the label it was given.
    m_ocaPorts.Add(OcaPort(GetObjectNumber(), newID, label));
    NotifyPortsChanged(lock, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::DeletePort(const OcaPortID& portID)
{
    ScopedMutex lock(*this);
    if (FindPort(portID) >= m_ocaPorts.GetCount())
    {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    const OcaStatus rc(DeletePortValue(portID));
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    if (nullptr != m_owner)
    {
        // The owner drops the signal paths that use the port first.
        m_owner->OnPortDeleted(GetObjectNumber(), portID);
    }
    // The position is looked up again rather than reused from the check above, because the hook
    // and the owner run in between.
    m_ocaPorts.RemovePosition(FindPort(portID));
    NotifyPortsChanged(lock, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::SetPortName(const OcaPortID& portID, const OcaString& name)
{
    ScopedMutex lock(*this);
    const OcaUint16 position(FindPort(portID));
    if (position >= m_ocaPorts.GetCount())
    {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    // A rename to the same name returns OK without calling the hook, the owner or the
    // notification.
    if (m_ocaPorts.GetItem(position).GetName() == name)
    {
        return OCASTATUS_OK;
    }
    const OcaStatus rc(SetPortNameValue(portID, name));
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    m_ocaPorts.GetItem(position).SetName(name);
    if (nullptr != m_owner)
    {
        // The owner hears of the rename only after the local list holds the new name.
        m_owner->OnPortRenamed(GetObjectNumber(), portID, name);
    }
    NotifyPortsChanged(lock, OCAPROPERTYCHANGETYPE_ITEM_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::GetEnabledValue(OcaBoolean& enabled) const
{
    enabled = m_bEnabled;
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::SetEnabledValue(OcaBoolean)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaWorker::GetLatencyValue(OcaTimeInterval& latency) const
{
    latency = m_latency;
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::SetLatencyValue(OcaTimeInterval latency)
{
    m_latency = latency;
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::AddPortValue(const OcaPortID&)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaWorker::DeletePortValue(const OcaPortID&)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaWorker::SetPortNameValue(const OcaPortID&, const OcaString&)
{
    // Unlike the other change hooks, the base name hook accepts every name, so renames work
    // without an override.
    return OCASTATUS_OK;
}

bool OcaWorker::PortsContainIndex(OcaPortMode mode, OcaUint16 index) const
{
    return FindPort(OcaPortID(mode, index)) < m_ocaPorts.GetCount();
}

OcaUint16 OcaWorker::FindPort(const OcaPortID& portID) const
{
    OcaUint16 position(0);
    // This is a linear scan by full ID. For example, with three ports and no match the result is
    // 3.
    while ((position < m_ocaPorts.GetCount()) && !(m_ocaPorts.GetItem(position).GetID() == portID))
    {
        ++position;
    }
    return position;
}

void OcaWorker::NotifyPortsChanged(ScopedMutex& lock, OcaPropertyChangeType changeType)
{
    // The whole list is copied and sent, even when only one item was added, deleted or changed.
    const PortList ports(m_ocaPorts);
    NotifyPropertyChanged(lock, OcaPropertyID(CLASS_ID.GetFieldCount(), OCA_PROP_PORTS), ports, changeType);
}
