/*
 * Keeps two maps in step: one from each object to its Member (key, descriptor, write flag), and
 * one from key back to object, so the keys the platform reports lead back to members. Join
 * registers an object under a fresh key. Leave unregisters it and, while a wait's handover is
 * pending, records the key that left. Collect turns reported or handed-over keys into readable and
 * writable lists. A key that no member has, and that no Leave after the handover explains, makes
 * Collect call Rebuild, which registers all members anew in a fresh platform group under a new
 * generation.
 */
#include "common/HostInterface/OCA/OCF/OcfSelectableGroup.h"

#include <algorithm>
#include <atomic>

#include "common/HostInterface/OCA/OCF/OcfLog.h"

namespace
{
// One counter shared by every group, atomic so groups made on different threads still get distinct
// values; the first value returned is 1.
std::uint64_t NextGeneration()
{
    static std::atomic<std::uint64_t> s_generation(0);
    return ++s_generation;
}
} // namespace

OcfSelectableGroup::OcfSelectableGroup()
    : m_group(CreatePlatformGroup()),
      m_generation(NextGeneration()),
      m_nextKey(0)
{
    // A negative m_group makes Join refuse every object and Collect return empty lists, so the
    // failure stays contained.
    if (m_group < 0)
    {
        OCA_LOG_ERROR("Unable to create a group of selectable objects");
    }
}

OcfSelectableGroup::~OcfSelectableGroup()
{
    if (m_group >= 0)
    {
        DestroyPlatformGroup(m_group);
    }
}

bool OcfSelectableGroup::Join(IOcfSelectable& rSelectable, bool forWriting)
{
    const INT32 descriptor = rSelectable.GetDescriptor();
    if ((m_group < 0) || (descriptor < 0))
    {
        return false;
    }
    auto found = m_members.find(&rSelectable);
    // Same object with the same descriptor: only the watch mode may differ, and it is changed in
    // place under the existing key.
    if ((m_members.end() != found) && (found->second.descriptor == descriptor))
    {
        if (found->second.forWriting == forWriting)
        {
            return true;
        }
        if (!PlatformJoin(m_group, descriptor, found->second.key, forWriting, true))
        {
            return false;
        }
        found->second.forWriting = forWriting;
        return true;
    }
    if (m_members.end() != found)
    {
        // Its descriptor changed: the old one is closed or no longer its.
        Leave(rSelectable);
    }
    // Keys start at 1 and only grow, so no member gets GUEST_KEY (0) and a key dropped by Leave is
    // not handed out again.
    const std::uint64_t key = ++m_nextKey;
    if (!PlatformJoin(m_group, descriptor, key, forWriting, false))
    {
        return false;
    }
    // Both maps are filled only after the platform accepted the descriptor, so a failed join
    // leaves the object in neither.
    m_members[&rSelectable] = Member{key, descriptor, forWriting};
    m_byKey[key] = &rSelectable;
    return true;
}

void OcfSelectableGroup::Leave(IOcfSelectable& rSelectable)
{
    auto found = m_members.find(&rSelectable);
    if (m_members.end() == found)
    {
        return;
    }
    // The descriptor may be closed already; the system then dropped it.
    if (rSelectable.GetDescriptor() == found->second.descriptor)
    {
        // Only the recorded number is removed, and only while the object still holds it; otherwise
        // the number may now belong to another file.
        PlatformLeave(m_group, found->second.descriptor);
    }
    {
        // A wait may have found it ready before it left.
        std::lock_guard<std::mutex> lock(m_adoptedMutex);
        if (m_hasAdopted)
        {
            // Lets the next Collect tell this key's absence from the handed-over results apart
            // from a stale registration.
            m_leftSinceAdopted.push_back(found->second.key);
        }
    }
    m_byKey.erase(found->second.key);
    m_members.erase(found);
}

std::size_t OcfSelectableGroup::GetCount() const
{
    return m_members.size();
}

void OcfSelectableGroup::Collect(std::vector<IOcfSelectable*>& readable, std::vector<IOcfSelectable*>& writable)
{
    // Everything starts empty, so an empty or failed group yields empty lists.
    readable.clear();
    writable.clear();
    m_ready.clear();
    bool adopted = false;
    std::vector<std::uint64_t> left;
    {
        std::lock_guard<std::mutex> lock(m_adoptedMutex);
        if (m_hasAdopted)
        {
            // A handover replaces the platform query for this call; the swaps move it out under
            // the lock and leave the shared vectors empty for the next one.
            m_ready.swap(m_adopted);
            left.swap(m_leftSinceAdopted);
            m_hasAdopted = false;
            adopted = true;
        }
    }
    // A handover is still used up here, and dropped, when the group is failed or has no members.
    if ((m_group < 0) || m_members.empty())
    {
        return;
    }
    if (!adopted && !PlatformCollect(m_group, m_ready))
    {
        return;
    }
    bool stale = false;
    for (const auto& entry : m_ready)
    {
        if (GUEST_KEY == entry.first)
        {
            // The guest of a wait that waits in the group: not a member.
            continue;
        }
        auto found = m_byKey.find(entry.first);
        if (m_byKey.end() == found)
        {
            // A member that left after the wait is no sign of a stale
            // registration; any other unknown key is.
            stale = stale || !adopted || (left.end() == std::find(left.begin(), left.end(), entry.first));
            continue;
        }
        // Bit 1 means readable, bit 2 writable; an entry such as (7, 3) puts key 7's object into
        // both lists.
        if (0 != (entry.second & 1))
        {
            readable.push_back(found->second);
        }
        if (0 != (entry.second & 2))
        {
            writable.push_back(found->second);
        }
    }
    // Rebuild runs after the loop, since it clears m_byKey, which the loop reads.
    if (stale)
    {
        Rebuild();
    }
}

void OcfSelectableGroup::Rebuild()
{
    // A member's file lived on elsewhere (a child process) after it left:
    // the system keeps reporting it and nothing else removes it.
    DestroyPlatformGroup(m_group);
    m_group = CreatePlatformGroup();
    // The new generation tells a wait that a guest registered in the old group is gone.
    m_generation = NextGeneration();
    // Every kept member gets a new key, so keys from earlier reports or handovers no longer match
    // any member.
    m_byKey.clear();
    auto member = m_members.begin();
    while (member != m_members.end())
    {
        const std::uint64_t key = ++m_nextKey;
        IOcfSelectable* selectable = const_cast<IOcfSelectable*>(member->first);
        // A member whose descriptor changed since it joined, or which the new group refuses, is
        // erased from m_members and stops being a member without a Leave.
        if ((m_group >= 0) && (selectable->GetDescriptor() == member->second.descriptor) &&
            PlatformJoin(m_group, member->second.descriptor, key, member->second.forWriting, false))
        {
            member->second.key = key;
            m_byKey[key] = selectable;
            ++member;
        }
        else
        {
            member = m_members.erase(member);
        }
    }
}

INT32 OcfSelectableGroup::GetDescriptor() const
{
    return m_group;
}

std::uint64_t OcfSelectableGroup::GetGeneration() const
{
    return m_generation;
}

void OcfSelectableGroup::AdoptReady(std::vector<std::pair<std::uint64_t, UINT32> >& ready)
{
    std::lock_guard<std::mutex> lock(m_adoptedMutex);
    // The caller's vector is taken without copying; a handover that no Collect took yet is
    // replaced, not merged.
    m_adopted.swap(ready);
    ready.clear();
    // Only keys that leave from this handover on are checked against it.
    m_leftSinceAdopted.clear();
    m_hasAdopted = true;
}

bool OcfSelectableGroup::ReceiveDataPending() const
{
    // The group holds no data of its own, so a read set keeps it only when its descriptor is
    // reported ready.
    return false;
}
