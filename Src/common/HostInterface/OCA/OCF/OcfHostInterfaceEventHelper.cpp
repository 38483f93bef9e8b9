/*
 * Dispatches platform events by id to handlers held in a static multimap. A handler may be
 * registered under several ids but only once per id, and the handlers of one id run in
 * registration order. HandleEvents takes pending events one at a time from the front of the queue
 * and removes each one only after all its handlers have run.
 */
#include "common/HostInterface/OCA/OCF/OcfHostInterfaceEventHelper.h"

#include <cstddef>
#include <vector>

#include "common/Utilities/OcaAssert.h"

OcfHostInterfaceEventHelper::EventHandlerMap OcfHostInterfaceEventHelper::m_eventHandlers;

bool OcfHostInterfaceEventHelper::RegisterEventHandler(INT32 eventId, IEventHandler& eventHandler)
{
    std::pair<EventHandlerMap::iterator, EventHandlerMap::iterator> range = m_eventHandlers.equal_range(eventId);
    for (EventHandlerMap::iterator it = range.first; it != range.second; ++it)
    {
        if (it->second == &eventHandler)
        {
            // A second registration of the same handler for this id is refused.
            return false;
        }
    }
    // Inserted at the upper bound: behind the handlers already registered.
    m_eventHandlers.insert(range.second, EventHandlerMap::value_type(eventId, &eventHandler));
    return true;
}

void OcfHostInterfaceEventHelper::UnregisterEventHandler(INT32 eventId, const IEventHandler& eventHandler)
{
    std::pair<EventHandlerMap::iterator, EventHandlerMap::iterator> range = m_eventHandlers.equal_range(eventId);
    for (EventHandlerMap::iterator it = range.first; it != range.second; ++it)
    {
        if (it->second == &eventHandler)
        {
            // Only the first match is erased; a handler that is not registered is ignored.
            m_eventHandlers.erase(it);
            return;
        }
    }
}

void OcfHostInterfaceEventHelper::HandleEvents(UINT32 nrEvents)
{
    for (UINT32 attempt = 0; attempt < nrEvents; ++attempt)
    {
        INT32 eventId = 0;
        UINT8* eventData = nullptr;
        if (!GetFirstPendingEvent(eventId, eventData))
        {
            // An attempt that finds nothing pending still counts toward nrEvents.
            continue;
        }
        // Handlers are collected first: one may unregister itself.
        std::vector<IEventHandler*> handlers;
        std::pair<EventHandlerMap::iterator, EventHandlerMap::iterator> range = m_eventHandlers.equal_range(eventId);
        for (EventHandlerMap::iterator it = range.first; it != range.second; ++it)
        {
            OCA_ASSERT(nullptr != it->second);
            handlers.push_back(it->second);
        }
        for (IEventHandler* pHandler : handlers)
        {
            pHandler->HandleEvent(eventId, eventData);
        }
        // The event leaves the queue only after every handler has seen it; the result of the
        // removal is not checked.
        static_cast<void>(RemoveFirstPendingEvent());
    }
}
