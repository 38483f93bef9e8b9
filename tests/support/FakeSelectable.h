#ifndef TESTS_SUPPORT_FAKESELECTABLE_H
#define TESTS_SUPPORT_FAKESELECTABLE_H

#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfSelectable.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"

// An object with a chosen descriptor: for set bookkeeping, for objects that
// report data of their own, and for a number as a pass's wait would have
// read it just before the owner closed it.
class FakeSelectable : public IOcfSelectable
{
public:
    explicit FakeSelectable(INT32 descriptor, bool pending = false)
        : m_descriptor(descriptor),
          m_pending(pending)
    {
    }
    INT32 GetDescriptor() const override { return m_descriptor; }
    bool ReceiveDataPending() const override { return m_pending; }
    INT32 m_descriptor;
    bool m_pending;
};

// The objects of the set, in its order.
inline std::vector<IOcfSelectable*> Members(const OcfSelectableSet& set)
{
    std::vector<IOcfSelectable*> members;
    for (UINT16 index = 0; index < set.GetCount(); index++)
    {
        members.push_back(set.GetSelectable(index));
    }
    return members;
}

#endif // TESTS_SUPPORT_FAKESELECTABLE_H
