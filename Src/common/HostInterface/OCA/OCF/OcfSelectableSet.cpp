#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"

#include "common/HostInterface/OCA/OCF/OcfHostInterfaceEventHelper.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/Utilities/OcaAssert.h"

OcfSelectableSet::OcfSelectableSet()
    : m_selectableCount(0)
{
}

OcfSelectableSet::~OcfSelectableSet()
{
}

UINT16 OcfSelectableSet::GetCount() const
{
    return m_selectableCount;
}

IOcfSelectable* OcfSelectableSet::GetSelectable(UINT16 index) const
{
    return (index < m_selectableCount) ? m_selectables[index] : nullptr;
}

bool OcfSelectableSet::CanWatch(const IOcfSelectable& rSelectable)
{
    const INT32 descriptor = rSelectable.GetDescriptor();
    return (descriptor >= 0) && (descriptor < OCA_SELECTABLE_SET_SIZE);
}

bool OcfSelectableSet::Add(IOcfSelectable& rSelectable)
{
    if (Contains(rSelectable))
    {
        return true;
    }
    if (m_selectableCount >= OCA_SELECTABLE_SET_SIZE)
    {
        return false;
    }
    // A platform set has one bit per descriptor below its size; anything else
    // would be written outside it.
    INT32 descriptor = rSelectable.GetDescriptor();
    if ((descriptor < 0) || (descriptor >= OCA_SELECTABLE_SET_SIZE))
    {
        OCA_LOG_ERROR_PARAMS("Unable to watch descriptor %d, select can only watch descriptors "
                             "below %d",
                             descriptor, OCA_SELECTABLE_SET_SIZE);
        return false;
    }
    m_selectables[m_selectableCount] = &rSelectable;
    m_selectableCount++;
    return true;
}

bool OcfSelectableSet::Remove(const IOcfSelectable& rSelectable)
{
    for (UINT16 index = 0; index < m_selectableCount; index++)
    {
        if (m_selectables[index] == &rSelectable)
        {
            RemoveAt(index);
            return true;
        }
    }
    return false;
}

void OcfSelectableSet::Clear()
{
    m_selectableCount = 0;
}

bool OcfSelectableSet::Contains(const IOcfSelectable& rSelectable) const
{
    for (UINT16 index = 0; index < m_selectableCount; index++)
    {
        if (m_selectables[index] == &rSelectable)
        {
            return true;
        }
    }
    return false;
}

void OcfSelectableSet::RemoveAt(UINT16 index)
{
    for (UINT16 next = static_cast<UINT16>(index + 1); next < m_selectableCount; next++)
    {
        m_selectables[next - 1] = m_selectables[next];
    }
    m_selectableCount--;
}

void* OcfSelectableSet::MakePlatformSet(const OcfSelectableSet* objects, INT32& fdMax)
{
    if ((nullptr == objects) || (0 == objects->m_selectableCount))
    {
        return nullptr;
    }
    void* platformSet = CreatePlatformSet(objects->m_selectableCount);
    for (UINT16 index = 0; index < objects->m_selectableCount; index++)
    {
        IOcfSelectable* selectable = objects->m_selectables[index];
        OCA_ASSERT(NULL != selectable);
        INT32 descriptor = selectable->GetDescriptor();
        AddToPlatformSet(platformSet, descriptor);
        // A descriptor that changed since Add (a socket closed meanwhile) must
        // not widen the wait beyond the set either.
        if ((descriptor > fdMax) && (descriptor < OCA_SELECTABLE_SET_SIZE))
        {
            fdMax = descriptor;
        }
    }
    return platformSet;
}

INT32 OcfSelectableSet::Select(OcfSelectableSet* readObjects, OcfSelectableSet* writeObjects,
                               OcfSelectableSet* exceptObjects, INT32 timeout, bool handleEvents)
{
    INT32 fdMax = 0;
    void* readSet = MakePlatformSet(readObjects, fdMax);
    void* writeSet = MakePlatformSet(writeObjects, fdMax);
    void* exceptSet = MakePlatformSet(exceptObjects, fdMax);

    UINT32 nrEvents = 0;
    INT32 result = PlatformSelect(fdMax, readSet, writeSet, exceptSet, timeout, nrEvents);

    if (SELECT_ERROR == result)
    {
        OCA_LOG_ERROR_PARAMS("Select failed, errorcode=%d", GetPlatformSelectError());
    }
    if (result <= 0)
    {
        // Nothing to handle in this pass.
        if (nullptr != readObjects)
        {
            readObjects->Clear();
        }
        if (nullptr != writeObjects)
        {
            writeObjects->Clear();
        }
        if (nullptr != exceptObjects)
        {
            exceptObjects->Clear();
        }
    }
    else
    {
        INT32 nrSelectablesLeft = result;
        if (nullptr != readSet)
        {
            UINT16 index = 0;
            while (index < readObjects->m_selectableCount)
            {
                IOcfSelectable* selectable = readObjects->m_selectables[index];
                if (PlatformSetContains(readSet, selectable->GetDescriptor()))
                {
                    nrSelectablesLeft--;
                    index++;
                }
                else if (selectable->ReceiveDataPending())
                {
                    index++;
                }
                else
                {
                    readObjects->RemoveAt(index);
                }
            }
        }
        OcfSelectableSet* const others[] = {writeObjects, exceptObjects};
        void* const otherSets[] = {writeSet, exceptSet};
        for (int which = 0; which < 2; which++)
        {
            if (nullptr == otherSets[which])
            {
                continue;
            }
            OcfSelectableSet* objects = others[which];
            if (0 == nrSelectablesLeft)
            {
                objects->Clear();
                continue;
            }
            UINT16 index = 0;
            while (index < objects->m_selectableCount)
            {
                if (PlatformSetContains(otherSets[which], objects->m_selectables[index]->GetDescriptor()))
                {
                    nrSelectablesLeft--;
                    index++;
                }
                else
                {
                    objects->RemoveAt(index);
                }
            }
        }
        OCA_ASSERT(nrSelectablesLeft >= 0);
        OCA_ASSERT(0 == nrSelectablesLeft);
    }

    if (handleEvents && (SELECT_ERROR != result) && (0 != nrEvents))
    {
        OcfHostInterfaceEventHelper::HandleEvents(nrEvents);
    }

    DestroyPlatformSet(readSet);
    DestroyPlatformSet(writeSet);
    DestroyPlatformSet(exceptSet);
    return result;
}
