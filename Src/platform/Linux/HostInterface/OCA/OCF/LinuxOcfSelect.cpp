#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfSelect.h"

#include <sys/select.h>

#include "common/HostInterface/OCA/OCF/HostInterfaceFunctions.h"
#include "common/HostInterface/OCA/OCF/IOcfThread.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterfaceEventHelper.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"

static_assert(FD_SETSIZE == OCA_SELECTABLE_SET_SIZE,
              "the platform descriptor set must hold exactly the selectable set size");

void* CreateSelectableSet()
{
    fd_set* pSet = new fd_set;
    FD_ZERO(pSet);
    return pSet;
}

void AddToSelectableSet(void* pSet, int descriptor)
{
    if ((descriptor < 0) || (descriptor >= OCA_SELECTABLE_SET_SIZE))
    {
        OCA_LOG_ERROR_PARAMS("Unable to watch descriptor %d, select can only watch descriptors "
                             "below %d",
                             descriptor, OCA_SELECTABLE_SET_SIZE);
        return;
    }
    FD_SET(descriptor, static_cast<fd_set*>(pSet));
}

int SelectObjects(int fdMax, void* readSet, void* writeSet, void* exceptSet, int timeout,
                  unsigned int& nrEvents)
{
    nrEvents = OcfHostInterfaceEventHelper::GetPendingEventCount();

    timeval limit;
    timeval* pLimit = nullptr;
    if (TIMEOUT_BLOCK != timeout)
    {
        limit.tv_sec = timeout / 1000;
        limit.tv_usec = (timeout % 1000) * 1000;
        pLimit = &limit;
    }

    if ((nullptr != readSet) || (nullptr != writeSet) || (nullptr != exceptSet))
    {
        return HostInterfaceSelect(fdMax + 1, readSet, writeSet, exceptSet, pLimit);
    }
    // Nothing to wait for: a blocking wait would never end.
    if (TIMEOUT_BLOCK != timeout)
    {
        IOcfThread::ThreadSleep(timeout);
    }
    return 0;
}

bool SelectableSetContains(void* pSet, int descriptor)
{
    return HostInterfaceIsSet(descriptor, pSet);
}

void DestroySelectableSet(void* pSet)
{
    delete static_cast<fd_set*>(pSet);
}

void* OcfSelectableSet::CreatePlatformSet(UINT16 /*count*/)
{
    return CreateSelectableSet();
}

void OcfSelectableSet::AddToPlatformSet(void* platformSet, INT32 descriptor)
{
    AddToSelectableSet(platformSet, descriptor);
}

INT32 OcfSelectableSet::PlatformSelect(INT32 fdMax, void* readSet, void* writeSet, void* exceptSet,
                                       INT32 timeout, UINT32& nrEvents)
{
    unsigned int events = 0;
    INT32 result = SelectObjects(fdMax, readSet, writeSet, exceptSet, timeout, events);
    nrEvents = events;
    return result;
}

INT32 OcfSelectableSet::GetPlatformSelectError()
{
    return HostInterfaceGetLastSelectError();
}

bool OcfSelectableSet::PlatformSetContains(void* platformSet, INT32 descriptor)
{
    return SelectableSetContains(platformSet, descriptor);
}

void OcfSelectableSet::DestroyPlatformSet(void* platformSet)
{
    DestroySelectableSet(platformSet);
}
