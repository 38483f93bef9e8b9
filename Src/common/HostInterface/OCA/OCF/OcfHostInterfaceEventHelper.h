#ifndef OCF_HOST_INTERFACE_EVENT_HELPER_H
#define OCF_HOST_INTERFACE_EVENT_HELPER_H

#include <map>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// Platform event 1: a network interface changed its status.
static const INT32 OCF_PLATFORM_EVENT_NETWORK_INTERFACE_STATUS = 1;

// Size of one platform event record.
static const UINT32 MAX_EVENT_SIZE = 128;

// Hands platform events, drained by the select pass, to the handlers
// registered for their ID. Only one thread consumes events: the first that
// reads the queue.
class OcfHostInterfaceEventHelper
{
public:
    class IEventHandler
    {
    public:
        virtual void HandleEvent(INT32 eventId, const UINT8* eventData) = 0;
        virtual ~IEventHandler() {}
    };

    // False when this handler is already registered for this ID.
    static bool RegisterEventHandler(INT32 eventId, IEventHandler& eventHandler);
    static void UnregisterEventHandler(INT32 eventId, const IEventHandler& eventHandler);

    // Dispatches up to nrEvents pending events, oldest first.
    static void HandleEvents(UINT32 nrEvents);

    // Under the queue mutex: read (without removing) or remove the oldest
    // event; false when there is none.
    static bool GetFirstPendingEvent(INT32& eventId, UINT8*& eventData);
    static bool RemoveFirstPendingEvent();

    // Nothing on this platform produces events; tests inject them here.
    // Data beyond MAX_EVENT_SIZE bytes is cut; false when it cannot be queued.
    static bool QueuePlatformEvent(INT32 eventId, const UINT8* eventData, UINT32 size);
    // Number of events waiting.
    static UINT32 GetPendingEventCount();

private:
    typedef std::multimap<INT32, IEventHandler*> EventHandlerMap;
    static EventHandlerMap m_eventHandlers;
};

// The one handler a platform helper hands its changes to: a second
// registration is refused (false), and only the registered handler takes
// itself out.
template <class Handler>
bool RegisterSoleHandler(Handler*& registered, Handler& handler)
{
    if (nullptr != registered)
    {
        return false;
    }
    registered = &handler;
    return true;
}

template <class Handler>
void UnregisterSoleHandler(Handler*& registered, const Handler& handler)
{
    if (&handler == registered)
    {
        registered = nullptr;
    }
}

#endif // OCF_HOST_INTERFACE_EVENT_HELPER_H
