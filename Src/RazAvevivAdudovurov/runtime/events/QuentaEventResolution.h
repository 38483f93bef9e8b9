#ifndef RAZAVEVIVADUDOVUROV_QUENTAEVENTRESOLUTION_H
#define RAZAVEVIVADUDOVUROV_QUENTAEVENTRESOLUTION_H

#include <atomic>
#include <functional>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"

// How the local event handlers find the device a notification belongs to.
// Every subscription this controller makes carries the device's session as
// its two-byte context; the session the notification arrived on is not
// used. The application mutex is held only while the registry is read;
// every host callback runs after it is released, so a callback may call any
// exported function.

// Which registered peers a handler delivers for.
enum class EventSource
{
    // A registered device that is also in the assigned-device list.
    AssignedEndpoint,
    // Any registered device (gateways, power distribution units).
    AnyDevice,
    // A registered controller.
    Controller
};

// The session number in a subscription's context: its first two bytes,
// most significant first, both unsigned. A context shorter than that is
// logged (rate-limited) and gives 0, which no peer has.
OcaSessionID SessionFromContext(const OcaBlob& context);

// Resolves the peer's name under the application mutex. admit, when given,
// runs first under the mutex and is where a handler reads its callback slot
// once; when it returns false nothing is resolved. True when a name was
// kept; the mutex is released before the return.
bool ResolveEventDevice(const OcaBlob& context, EventSource source, std::string& name,
                        const std::function<bool()>& admit = std::function<bool()>());

// The same for a handler with one callback: the slot is read once under the
// mutex and the value read is what the handler calls. True when both a name
// and a callback were found.
template <class Callback>
bool ResolveEventTarget(const OcaBlob& context, EventSource source, const std::atomic<Callback>& slot,
                        std::string& name, Callback& callback)
{
    callback = nullptr;
    return ResolveEventDevice(context, source, name, [&]() {
        callback = slot.load();
        return nullptr != callback;
    });
}

// Resolves and, when found, calls the callback with the name and values
// (after the mutex has been released). True when it was called.
template <class Callback, class... Values>
bool DeliverToHost(const OcaBlob& context, EventSource source, const std::atomic<Callback>& slot, Values... values)
{
    std::string name;
    Callback callback(nullptr);
    if (!ResolveEventTarget(context, source, slot, name, callback))
    {
        return false;
    }
    callback(name.c_str(), values...);
    return true;
}

#endif // RAZAVEVIVADUDOVUROV_QUENTAEVENTRESOLUTION_H
