#ifndef RAZAVEVIVADUDOVUROV_METADATAEVENTFRAME_H
#define RAZAVEVIVADUDOVUROV_METADATAEVENTFRAME_H

// The frame every metadata delivery shares (MetadataEvents.h): the size
// check, the device named by the context with the callback slot read once,
// and the call made after the application mutex is released.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "RazAvevivAdudovurov/runtime/events/MetadataEvents.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaEventResolution.h"

namespace MetadataEvents
{
// A resolved delivery: the device's name and the callback read once from
// its slot, both taken under the application mutex (QuentaEventResolution.h).
template <class Callback>
struct Delivery
{
    std::string name;
    Callback callback = nullptr;

    bool Ready() const { return (nullptr != callback) && !name.empty(); }
};

template <class Callback>
Delivery<Callback> Resolve(const OcaBlob& context, const std::atomic<Callback>& slot, EventSource source)
{
    Delivery<Callback> delivery;
    if (!ResolveEventTarget(context, source, slot, delivery.name, delivery.callback))
    {
        delivery.callback = nullptr;
    }
    return delivery;
}

// The items of a list as byte texts, which stay valid during the call.
typedef std::vector<std::string> Items;

// A list notification of between fewest and most items: call(callback,
// device name, items) once the device is resolved.
template <class Callback, class Call>
void DeliverList(const OcaBlob& context, const StringList& values, const std::atomic<Callback>& slot,
                 EventSource source, std::size_t fewest, std::size_t most, Call call)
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
