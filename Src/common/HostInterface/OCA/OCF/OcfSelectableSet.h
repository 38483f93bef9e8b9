#ifndef OCF_SELECTABLE_SET_H
#define OCF_SELECTABLE_SET_H

#include "common/HostInterface/OCA/OCF/IOcfSelectable.h"
#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// Most objects a set holds; also the number of descriptors a platform set can
// hold, so descriptors must lie below it.
#define OCA_SELECTABLE_SET_SIZE 1024

// Result of a failed wait.
#define SELECT_ERROR (-1)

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
    // False when the set is full or the object's descriptor cannot be held
    // by a platform set.
    bool Add(IOcfSelectable& rSelectable);
    // Whether a set can ever hold the object: one whose descriptor the wait
    // cannot watch would never be served, so its owner should not keep it.
    static bool CanWatch(const IOcfSelectable& rSelectable);

    // Removes the object; the others keep their order. False when absent.
    bool Remove(const IOcfSelectable& rSelectable);

    void Clear();

    bool Contains(const IOcfSelectable& rSelectable) const;

    // Waits until an object of the given sets is ready or the time-out
    // passes; leaves in each set only the ready objects and returns the
    // number of ready descriptors (0 on time-out, SELECT_ERROR on failure).
    // Any set may be null or empty. When handleEvents is true, pending
    // platform events are dispatched as well.
    static INT32 Select(OcfSelectableSet* readObjects, OcfSelectableSet* writeObjects,
                        OcfSelectableSet* exceptObjects, INT32 timeout, bool handleEvents);

private:
    // Platform hooks.
    static void* CreatePlatformSet(UINT16 count);
    static void AddToPlatformSet(void* platformSet, INT32 descriptor);
    static INT32 PlatformSelect(INT32 fdMax, void* readSet, void* writeSet, void* exceptSet,
                                INT32 timeout, UINT32& nrEvents);
    static INT32 GetPlatformSelectError();
    static bool PlatformSetContains(void* platformSet, INT32 descriptor);
    static void DestroyPlatformSet(void* platformSet);

    // Removes the object at the index, closing the gap.
    void RemoveAt(UINT16 index);

    // Fills a platform set with the descriptors of the objects; null for an
    // absent or empty set.
    static void* MakePlatformSet(const OcfSelectableSet* objects, INT32& fdMax);

    UINT16 m_selectableCount;
    IOcfSelectable* m_selectables[OCA_SELECTABLE_SET_SIZE];
};

#endif // OCF_SELECTABLE_SET_H
