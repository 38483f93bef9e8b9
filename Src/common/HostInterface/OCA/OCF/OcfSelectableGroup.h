#ifndef OCF_SELECTABLE_GROUP_H
#define OCF_SELECTABLE_GROUP_H

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfSelectable.h"
#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// Many objects watched as one: the members stay registered with the system
// from the moment they join until they leave, and the group's own
// descriptor becomes readable when any member is ready. An owner with
// thousands of mostly idle objects (the sessions of a network) puts the
// group into its read set instead of every object, so that a pass costs
// what is ready rather than what is open. The objects are not owned.
class OcfSelectableGroup : public IOcfSelectable
{
public:
    OcfSelectableGroup();
    ~OcfSelectableGroup() override;

    // Watches the object for reading (and for writing when asked) from now
    // on; false when the system will not take its descriptor (out of
    // memory, or of watches for the user), and the object is not a member.
    // Joining again only changes what it is watched for.
    bool Join(IOcfSelectable& rSelectable, bool forWriting);
    // The object is watched no more; call it before the object goes.
    void Leave(IOcfSelectable& rSelectable);
    std::size_t GetCount() const;

    // Finds, without waiting, the members that are ready, each once, in no
    // particular order.
    void Collect(std::vector<IOcfSelectable*>& readable, std::vector<IOcfSelectable*>& writable);

    // ---- IOcfSelectable ----
    INT32 GetDescriptor() const override;
    bool ReceiveDataPending() const override;

    // ---- For a wait that waits in the group itself ----
    // A set's wait that watches the group may wait on the group's own
    // descriptor, with its other descriptors behind one guest descriptor
    // registered in the group under GUEST_KEY (no member has it), so that a
    // pass costs one wait rather than one for the set and one for the
    // group. The members that wait found ready are handed over here, and
    // the next Collect takes them without asking the system again.
    static const std::uint64_t GUEST_KEY = 0;
    // Changes whenever the platform group is made anew (a guest registered
    // in the old one is gone); never the same for two groups.
    std::uint64_t GetGeneration() const;
    // Ready keys with readable (1) and writable (2) bits, as the platform
    // reported them; taken by the next Collect. May come from another thread
    // than the one that joins and leaves.
    void AdoptReady(std::vector<std::pair<std::uint64_t, UINT32> >& ready);

private:
    OcfSelectableGroup(const OcfSelectableGroup&) = delete;
    OcfSelectableGroup& operator=(const OcfSelectableGroup&) = delete;

    struct Member
    {
        std::uint64_t key;
        INT32 descriptor;
        bool forWriting;
    };

    // Platform hooks (Linux: epoll). Each member is registered under its
    // key, which Collect reports for it.
    static INT32 CreatePlatformGroup();
    static void DestroyPlatformGroup(INT32 descriptor);
    static bool PlatformJoin(INT32 group, INT32 descriptor, std::uint64_t key, bool forWriting, bool change);
    static void PlatformLeave(INT32 group, INT32 descriptor);
    // Ready keys with readable (1) and writable (2) bits; false on failure.
    static bool PlatformCollect(INT32 group, std::vector<std::pair<std::uint64_t, UINT32> >& ready);

    // Registers every member anew in a fresh platform group: the system
    // reported a registration that no member has any more.
    void Rebuild();

    INT32 m_group;
    std::uint64_t m_generation;
    std::uint64_t m_nextKey;
    std::unordered_map<const IOcfSelectable*, Member> m_members;
    std::unordered_map<std::uint64_t, IOcfSelectable*> m_byKey;
    std::vector<std::pair<std::uint64_t, UINT32> > m_ready;

    // What a wait handed over and the keys that left since, under their own
    // lock: the wait runs without the owner's.
    std::mutex m_adoptedMutex;
    bool m_hasAdopted = false;
    std::vector<std::pair<std::uint64_t, UINT32> > m_adopted;
    std::vector<std::uint64_t> m_leftSinceAdopted;
};

#endif // OCF_SELECTABLE_GROUP_H
