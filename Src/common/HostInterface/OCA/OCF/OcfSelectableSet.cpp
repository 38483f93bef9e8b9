/*
 * Holds the objects to wait on, in insertion order. A parallel vector keeps the descriptor and
 * close count each object had when added. A per-descriptor position index lets Add and Contains
 * skip a search in the usual case; the index is invalidated by moving m_stamp on, and Reindex
 * rebuilds it after removals or filtering. Select registers the descriptors of up to three sets in
 * the waiter of the first non-null set, waits, then lets each set keep only its ready objects
 * through KeepReady, and finally dispatches pending platform events.
 */
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"

#include "common/HostInterface/OCA/OCF/OcfHostInterfaceEventHelper.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableGroup.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
// What a wait watches the objects of each set for; the platform uses the
// same bits.
const UINT32 gs_readEvent(1);
const UINT32 gs_writeEvent(2);
const UINT32 gs_exceptEvent(4);
// GetCount and GetSelectable count in 16 bits.
const std::size_t gs_mostObjects(0xFFFF);
} // namespace

OcfSelectableSet::Waiter::~Waiter()
{
    // A set that never owned a wait never made a waiter, so there is nothing to destroy.
    if (nullptr != m_pWaiter)
    {
        DestroyPlatformWaiter(m_pWaiter);
    }
}

void* OcfSelectableSet::Waiter::Get()
{
    if (nullptr == m_pWaiter)
    {
        // Made on first use; when the maker returns null, the next Get tries again.
        m_pWaiter = CreatePlatformWaiter();
    }
    return m_pWaiter;
}

// The stamp starts at 1 while new slots are stamped 0, so a freshly grown slot does not read as
// valid.
OcfSelectableSet::OcfSelectableSet()
    : m_stamp(1)
{
    m_selectables.reserve(OCA_SELECTABLE_SET_SIZE);
    m_descriptors.reserve(OCA_SELECTABLE_SET_SIZE);
}

OcfSelectableSet::~OcfSelectableSet()
{
}

UINT16 OcfSelectableSet::GetCount() const
{
    // Add stops at 0xFFFF objects, so the size always fits the 16-bit count.
    return static_cast<UINT16>(m_selectables.size());
}

IOcfSelectable* OcfSelectableSet::GetSelectable(UINT16 index) const
{
    return (index < m_selectables.size()) ? m_selectables[index] : nullptr;
}

bool OcfSelectableSet::Add(IOcfSelectable& rSelectable)
{
    const INT32 descriptor = rSelectable.GetDescriptor();
    if (descriptor < 0)
    {
        OCA_LOG_ERROR_PARAMS("Unable to watch descriptor %d", descriptor);
        return false;
    }
    const std::size_t slot = static_cast<std::size_t>(descriptor);
    // A slot counts only if its stamp matches the current one; for example, after Clear moves the
    // stamp from 3 to 4, every slot stamped 3 reads as empty without being touched.
    if (slot < m_positions.size() && (m_positionStamps[slot] == m_stamp))
    {
        // Only another object with the same descriptor makes a search needed.
        if ((m_selectables[m_positions[slot] - 1] == &rSelectable) || Contains(rSelectable))
        {
            return true;
        }
    }
    // The 0xFFFF-th object is the last one accepted, keeping every index within UINT16.
    if (m_selectables.size() >= gs_mostObjects)
    {
        return false;
    }
    m_selectables.push_back(&rSelectable);
    // The close count is taken now, so a later wait can tell whether this number was closed, and
    // perhaps reused, since.
    m_descriptors.push_back(Descriptor{descriptor, PlatformCloseCount(descriptor)});
    if (slot >= m_positions.size())
    {
        // The index grows to cover the highest descriptor seen; the new slots are stamped 0.
        m_positions.resize(slot + 1, 0);
        m_positionStamps.resize(slot + 1, 0);
    }
    // Positions are stored plus one: a slot holding 3 points at m_selectables[2]. A later object
    // with the same number takes the slot over.
    m_positions[slot] = static_cast<UINT32>(m_selectables.size());
    m_positionStamps[slot] = m_stamp;
    return true;
}

bool OcfSelectableSet::Add(OcfSelectableGroup& rGroup)
{
    if (!Add(static_cast<IOcfSelectable&>(rGroup)))
    {
        return false;
    }
    // Only the first group is waited in; a later group is watched through its descriptor like any
    // other object.
    if (nullptr == m_group)
    {
        m_group = &rGroup;
    }
    return true;
}

bool OcfSelectableSet::CanWatch(const IOcfSelectable& rSelectable)
{
    return PlatformCanWatch(rSelectable.GetDescriptor());
}

bool OcfSelectableSet::Remove(const IOcfSelectable& rSelectable)
{
    for (std::size_t index = 0; index < m_selectables.size(); index++)
    {
        if (m_selectables[index] == &rSelectable)
        {
            // Removing the group itself also drops it as the set's group, so no wait waits in it.
            if (static_cast<const IOcfSelectable*>(m_group) == &rSelectable)
            {
                m_group = nullptr;
            }
            m_selectables.erase(m_selectables.begin() + static_cast<std::ptrdiff_t>(index));
            m_descriptors.erase(m_descriptors.begin() + static_cast<std::ptrdiff_t>(index));
            // The erase shifts every later position, so the index is rebuilt under a new stamp.
            Reindex();
            return true;
        }
    }
    return false;
}

void OcfSelectableSet::Clear()
{
    m_selectables.clear();
    m_descriptors.clear();
    m_group = nullptr;
    // Moving the stamp on invalidates the whole index at once, whatever the number of descriptors
    // indexed.
    m_stamp++;
}

bool OcfSelectableSet::Contains(const IOcfSelectable& rSelectable) const
{
    // Found at once through its descriptor; otherwise (its descriptor
    // changed since it was added, or it is not there) looked for in the
    // whole set.
    const INT32 descriptor = rSelectable.GetDescriptor();
    if (descriptor >= 0)
    {
        const std::size_t slot = static_cast<std::size_t>(descriptor);
        if ((slot < m_positions.size()) && (m_positionStamps[slot] == m_stamp) &&
            (m_selectables[m_positions[slot] - 1] == &rSelectable))
        {
            return true;
        }
    }
    // Reached when the object's current descriptor differs from the one Add indexed, or when
    // another object holds that slot.
    for (std::size_t index = 0; index < m_selectables.size(); index++)
    {
        if (m_selectables[index] == &rSelectable)
        {
            return true;
        }
    }
    return false;
}

void OcfSelectableSet::Reindex()
{
    m_stamp++;
    for (std::size_t index = 0; index < m_selectables.size(); index++)
    {
        // Indexed by the number recorded at Add, as Add does, not by the object's current
        // descriptor.
        const INT32 descriptor = m_descriptors[index].number;
        if (descriptor < 0)
        {
            continue;
        }
        const std::size_t slot = static_cast<std::size_t>(descriptor);
        if (slot >= m_positions.size())
        {
            m_positions.resize(slot + 1, 0);
            m_positionStamps.resize(slot + 1, 0);
        }
        // When two objects share a number, the later one holds the slot; Contains still finds the
        // earlier one by search.
        m_positions[slot] = static_cast<UINT32>(index + 1);
        m_positionStamps[slot] = m_stamp;
    }
}

INT32 OcfSelectableSet::KeepReady(void* platformWaiter, UINT32 event)
{
    INT32 ready = 0;
    std::size_t kept = 0;
    // Compacts in place: kept never passes index, so the order is kept and no second vector is
    // needed.
    for (std::size_t index = 0; index < m_selectables.size(); index++)
    {
        IOcfSelectable* selectable = m_selectables[index];
        const Descriptor descriptor = m_descriptors[index];
        bool keep = false;
        if (0 != (PlatformReadyEvents(platformWaiter, descriptor.number) & event))
        {
            ready++;
            keep = true;
        }
        else if (gs_readEvent == event)
        {
            // A read-set object that holds buffered data stays in the set but does not add to the
            // returned count.
            keep = selectable->ReceiveDataPending();
        }
        if (keep)
        {
            m_selectables[kept] = selectable;
            m_descriptors[kept] = descriptor;
            kept++;
        }
        else if (static_cast<IOcfSelectable*>(m_group) == selectable)
        {
            // The group left the set, so the next wait must not wait in it.
            m_group = nullptr;
        }
    }
    m_selectables.resize(kept);
    m_descriptors.resize(kept);
    Reindex();
    return ready;
}

INT32 OcfSelectableSet::Select(OcfSelectableSet* readObjects, OcfSelectableSet* writeObjects,
                               OcfSelectableSet* exceptObjects, INT32 timeout, bool handleEvents)
{
    OcfSelectableSet* const sets[] = {readObjects, writeObjects, exceptObjects};
    const UINT32 events[] = {gs_readEvent, gs_writeEvent, gs_exceptEvent};

    // The waiter lives with the first set given.
    OcfSelectableSet* owner = nullptr;
    bool anything = false;
    for (OcfSelectableSet* objects : sets)
    {
        if (nullptr != objects)
        {
            // The owner is the first non-null set in read, write, except order, even when that set
            // is empty.
            owner = (nullptr == owner) ? objects : owner;
            anything = anything || !objects->m_selectables.empty();
        }
    }

    UINT32 nrEvents = 0;
    INT32 result = 0;
    void* platformWaiter = nullptr;
    if (!anything)
    {
        // With every set null or empty, no waiter is made; the call just sleeps for the time-out.
        result = PlatformSleep(timeout, nrEvents);
    }
    else
    {
        // The waiter belongs to the owner set, so its registrations carry over between calls with
        // the same first set.
        platformWaiter = owner->m_waiter.Get();
        BeginPlatformWait(platformWaiter);
        for (int which = 0; which < 3; which++)
        {
            OcfSelectableSet* objects = sets[which];
            if (nullptr == objects)
            {
                continue;
            }
            for (std::size_t index = 0; index < objects->m_selectables.size(); index++)
            {
                OCA_ASSERT(nullptr != objects->m_selectables[index]);
                // The descriptor as Add saw it: the object is not asked
                // again, since its owner may be closing it now.
                const Descriptor& descriptor = objects->m_descriptors[index];
                WatchInPlatformWait(platformWaiter, descriptor.number, events[which], descriptor.closeCount);
            }
        }
        // Only a read set's group is handed to the platform wait; a group in a write or except set
        // is watched only through its descriptor.
        if ((nullptr != readObjects) && (nullptr != readObjects->m_group))
        {
            WatchGroupInPlatformWait(platformWaiter, *readObjects->m_group);
        }
        result = PlatformWait(platformWaiter, timeout, nrEvents);
    }

    if (SELECT_ERROR == result)
    {
        OCA_LOG_ERROR_PARAMS("Select failed, errorcode=%d", GetPlatformSelectError());
    }
    // On time-out or failure every given set is emptied, so the caller finds no ready objects.
    if (result <= 0)
    {
        // Nothing to handle in this pass.
        for (OcfSelectableSet* objects : sets)
        {
            if (nullptr != objects)
            {
                objects->Clear();
            }
        }
    }
    else
    {
        // Each set keeps what is ready for its own event; the count is that
        // of the descriptors ready per set, as select counts them.
        result = 0;
        // Counts are summed per set: a socket ready in both the read and the write set counts 2.
        for (int which = 0; which < 3; which++)
        {
            if (nullptr != sets[which])
            {
                result += sets[which]->KeepReady(platformWaiter, events[which]);
            }
        }
    }

    // Events are handled after a time-out as well, but not after a failed wait; nrEvents stays 0
    // unless the platform call sets it.
    if (handleEvents && (SELECT_ERROR != result) && (0 != nrEvents))
    {
        OcfHostInterfaceEventHelper::HandleEvents(nrEvents);
    }
    return result;
}
