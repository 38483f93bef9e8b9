#ifndef RAZAVEVIVADUDOVUROV_METADATAEVENTFRAME_H
#define RAZAVEVIVADUDOVUROV_METADATAEVENTFRAME_H

// The frame every metadata delivery shares (MetadataEvents.h): the device
// named by the context, the callback slot read once, the size check, and
// the call made after the application mutex is released.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "RazAvevivAdudovurov/MetadataEvents.h"

namespace MetadataEvents
{
// Which devices a handler reports: any registered device, or only the
// endpoints the host has assigned to itself.
enum class Source
{
    AnyDevice,
    AssignedOnly
};

// The session written into the context by the subscription: the first two
// bytes, most significant first. False for a shorter context.
bool SessionOfContext(const OcaBlob& context, OcaSessionID& session);

// Runs body under the application mutex; false, without running it, when
// the mutex does not exist (the controller is not running) or fails.
bool UnderApplicationMutex(const std::function<void()>& body);

// The name registered for the session, if the source admits it; the empty
// text otherwise. Called with the application mutex held.
std::string DeviceNameLocked(OcaSessionID session, Source source);

// A resolved delivery: the device's name and the callback read from its
// slot, both taken under the mutex; delivered only when both are there.
template <class Callback>
struct Delivery
{
    std::string name;
    Callback callback = nullptr;

    bool Ready() const { return (nullptr != callback) && !name.empty(); }
};

template <class Callback>
Delivery<Callback> Resolve(const OcaBlob& context, const std::atomic<Callback>& slot, Source source)
{
    Delivery<Callback> delivery;
    OcaSessionID session(OCA_INVALID_SESSIONID);
    if (SessionOfContext(context, session))
    {
        static_cast<void>(UnderApplicationMutex([&]() {
            delivery.callback = slot.load();
            if (nullptr != delivery.callback)
            {
                delivery.name = DeviceNameLocked(session, source);
            }
        }));
    }
    return delivery;
}

// The items of a list as byte texts, which stay valid during the call.
typedef std::vector<std::string> Items;

// A list notification of between fewest and most items: call(callback,
// device name, items) once the device is resolved.
template <class Callback, class Call>
void DeliverList(const OcaBlob& context, const StringList& values, const std::atomic<Callback>& slot, Source source,
                 std::size_t fewest, std::size_t most, Call call)
{
    const std::size_t count(values.GetCount());
    if ((count < fewest) || (count > most))
    {
        return;
    }
    const Delivery<Callback> delivery(Resolve(context, slot, source));
    if (!delivery.Ready())
    {
        return;
    }
    Items items;
    items.reserve(count);
    for (OcaUint16 position(0); position < values.GetCount(); ++position)
    {
        items.push_back(values.GetItem(position).GetString());
    }
    call(delivery.callback, delivery.name.c_str(), items);
}
} // namespace MetadataEvents

#endif // RAZAVEVIVADUDOVUROV_METADATAEVENTFRAME_H
