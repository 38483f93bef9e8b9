// The platform event queue of Linux: members of OcfHostInterfaceEventHelper
// that touch the queue.
#include <algorithm>
#include <cstring>
#include <deque>
#include <pthread.h>

#include "common/HostInterface/OCA/OCF/OcfHostInterfaceEventHelper.h"
#include "common/Utilities/OcaAssert.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfMutex.h"

namespace
{
// A queued event keeps its own fixed-size copy of the payload, so the caller's buffer may go away
// after queuing.
struct EventData
{
    INT32 eventId;
    UINT8 eventData[MAX_EVENT_SIZE];
};

LinuxOcfMutex& QueueMutex()
{
    // Built on first use, so the mutex exists before any queue call regardless of the order of
    // static initialisation.
    static LinuxOcfMutex s_mutex;
    return s_mutex;
}

// A deque keeps the front record in place while others are pushed, so the pointer
// GetFirstPendingEvent hands out stays valid until that record is popped.
std::deque<EventData> gs_platformEvents;
bool gs_consumerKnown = false;
pthread_t gs_lastPlatformEventThreadId;

// The first thread to read or remove an event becomes the only consumer; a later read or removal
// from another thread trips the assertion. Queuing and counting are not checked.
void CheckConsumer()
{
    if (!gs_consumerKnown)
    {
        gs_lastPlatformEventThreadId = ::pthread_self();
        gs_consumerKnown = true;
    }
    OCA_ASSERT(gs_lastPlatformEventThreadId == ::pthread_self());
}
}

bool OcfHostInterfaceEventHelper::GetFirstPendingEvent(INT32& eventId, UINT8*& eventData)
{
    if (!QueueMutex().Take())
    {
        return false;
    }
    CheckConsumer();
    bool found = !gs_platformEvents.empty();
    if (found)
    {
        // Only the consumer removes records, so the data stays in place
        // until it calls RemoveFirstPendingEvent.
        eventId = gs_platformEvents.front().eventId;
        eventData = gs_platformEvents.front().eventData;
    }
    QueueMutex().Release();
    return found;
}

bool OcfHostInterfaceEventHelper::RemoveFirstPendingEvent()
{
    if (!QueueMutex().Take())
    {
        return false;
    }
    CheckConsumer();
    bool found = !gs_platformEvents.empty();
    if (found)
    {
        gs_platformEvents.pop_front();
    }
    QueueMutex().Release();
    return found;
}

bool OcfHostInterfaceEventHelper::QueuePlatformEvent(INT32 eventId, const UINT8* eventData, UINT32 size)
{
    EventData record;
    record.eventId = eventId;
    std::memset(record.eventData, 0, sizeof(record.eventData));
    if (nullptr != eventData)
    {
        // Shorter payloads are padded with zeros and longer ones are cut: a size of 3 copies 3
        // bytes and leaves the rest 0, and a null pointer queues all zeros.
        std::memcpy(record.eventData, eventData, std::min(size, MAX_EVENT_SIZE));
    }
    if (!QueueMutex().Take())
    {
        return false;
    }
    gs_platformEvents.push_back(record);
    QueueMutex().Release();
    return true;
}

UINT32 OcfHostInterfaceEventHelper::GetPendingEventCount()
{
    if (!QueueMutex().Take())
    {
        return 0;
    }
    UINT32 count = static_cast<UINT32>(gs_platformEvents.size());
    QueueMutex().Release();
    return count;
}
