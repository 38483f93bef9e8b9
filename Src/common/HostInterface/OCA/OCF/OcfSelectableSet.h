#ifndef OCF_SELECTABLE_SET_H
#define OCF_SELECTABLE_SET_H

#include <memory>
#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfSelectable.h"
#include "common/HostInterface/OCA/OCF/OcfTypes.h"

class OcfSelectableGroup;

// Room a set reserves up front; a set grows beyond it as needed.
inline constexpr INT32 OCA_SELECTABLE_SET_SIZE = 1024;

// Result of a failed wait.
inline constexpr INT32 SELECT_ERROR = -1;

// A set of objects to wait on, in the order they were added, without
// duplicates. The objects are not owned.
class OcfSelectableSet
{
public:
    OcfSelectableSet();
    ~OcfSelectableSet();

    UINT16 GetCount() const;

    // The object at that position; null when the index is not below the count.
    IOcfSelectable* GetSelectable(UINT16 index) const;

    // True when the object is now in the set (also when it already was).
    // False, with an error line, when the object has no descriptor (a closed
    // socket): a wait could never watch it.
    bool Add(IOcfSelectable& rSelectable);
    // The same for a group of objects, which a wait of the set as a read set
    // may wait in (the first group added).
    bool Add(OcfSelectableGroup& rGroup);
    // Whether a wait can watch the object at all (it has a descriptor and
    // the system takes it): one that cannot would never be served, so its
    // owner should not keep it.
    static bool CanWatch(const IOcfSelectable& rSelectable);

    // Removes the object; the others keep their order. False when absent.
    bool Remove(const IOcfSelectable& rSelectable);

    void Clear();

    bool Contains(const IOcfSelectable& rSelectable) const;

    // Waits until an object of the given sets is ready or the time-out
    // passes; leaves in each set only the ready objects and returns the
    // number of ready descriptors (0 on time-out, SELECT_ERROR on failure).
    // Any set may be null or empty. When handleEvents is true, pending
    // platform events are dispatched as well. The wait watches each object's
    // descriptor as Add saw it; one that our socket layer closed since (its
    // owner may close it on another thread) is left out, as not ready.
    static INT32 Select(OcfSelectableSet* readObjects, OcfSelectableSet* writeObjects,
                        OcfSelectableSet* exceptObjects, INT32 timeout, bool handleEvents);

private:
    // Platform hooks. A waiter keeps what a set's waits watch registered
    // with the system between waits; it lives with the first set of a
    // Select call (the read set, as a rule), so a set that is waited on pass
    // after pass pays only for what changed and what is ready.
    static void* CreatePlatformWaiter();
    static void DestroyPlatformWaiter(void* platformWaiter);
    static void BeginPlatformWait(void* platformWaiter);
    // The close count is the descriptor's as Add took it: a descriptor
    // closed since then is left out of the wait, its number unnamed.
    static void WatchInPlatformWait(void* platformWaiter, INT32 descriptor, UINT32 events, UINT32 closeCount);
    // A group in the read set (also watched through its descriptor): the
    // platform may wait in the group itself and hand it what is ready.
    static void WatchGroupInPlatformWait(void* platformWaiter, OcfSelectableGroup& group);
    static INT32 PlatformWait(void* platformWaiter, INT32 timeout, UINT32& nrEvents);
    static UINT32 PlatformReadyEvents(void* platformWaiter, INT32 descriptor);
    // Nothing to wait on: sleeps for the time-out.
    static INT32 PlatformSleep(INT32 timeout, UINT32& nrEvents);
    static INT32 GetPlatformSelectError();
    static bool PlatformCanWatch(INT32 descriptor);
    // How often the descriptor's number was closed so far.
    static UINT32 PlatformCloseCount(INT32 descriptor);

    // Owns a platform waiter; a copy of a set starts without one.
    class Waiter
    {
    public:
        Waiter() = default;
        Waiter(const Waiter&) {}
        Waiter& operator=(const Waiter&) { return *this; }
        ~Waiter();
        void* Get();

    private:
        void* m_pWaiter = nullptr;
    };

    // Keeps the objects whose descriptors the wait found ready for the
    // event (or, for reads, that hold data of their own), in order; returns
    // how many were ready.
    INT32 KeepReady(void* platformWaiter, UINT32 event);
    // Re-indexes the objects after the set changed.
    void Reindex();

    std::vector<IOcfSelectable*> m_selectables;
    // The descriptor of each object as Add saw it, and that number's close
    // count then. The owner adds under the lock that keeps the object open,
    // and may close it on another thread once the lock is released: the
    // wait watches the number only while the count is the same.
    struct Descriptor
    {
        INT32 number;
        UINT32 closeCount;
    };
    std::vector<Descriptor> m_descriptors;
    // For each descriptor, the position + 1 of the object that holds it
    // while m_positionStamps[descriptor] equals m_stamp; Clear only moves
    // the stamp on.
    std::vector<UINT32> m_positions;
    std::vector<UINT32> m_positionStamps;
    UINT32 m_stamp;
    // The first group added, while it is in the set.
    OcfSelectableGroup* m_group = nullptr;
    Waiter m_waiter;
};

#endif // OCF_SELECTABLE_SET_H
