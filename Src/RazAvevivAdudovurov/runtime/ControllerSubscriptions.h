#ifndef RAZAVEVIVADUDOVUROV_CONTROLLERSUBSCRIPTIONS_H
#define RAZAVEVIVADUDOVUROV_CONTROLLERSUBSCRIPTIONS_H

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "RazAvevivAdudovurov/OcaController.h"

// What the controller listens to on each kind of peer, as tables: one row
// per subscription (or run of subscriptions over channels or modules), and
// the point at which the host is told that the peer is there.

enum class SubscriptionEvent
{
    // Event 1.1 of every object.
    PropertyChanged,
    // Event 3.1 of a numeric observer list.
    Observations
};

enum class SubscriptionReport
{
    // "register for <what> (<status> = <tag>)" on standard output.
    Status,
    // "register for <what> (ch <n>)" on standard output.
    Channel,
    // The result goes to the host's log callback instead.
    HostLog
};

// After a subscription to an observer list: a list that is not triggered
// gets this sampling period.
struct ObserverPeriod
{
    // Prefix of the three state lines.
    const char* prefix;
    const char* setPeriodLine;
    OcaFloat32 seconds;
};

struct SubscriptionRow
{
    // Null for the step that tells the host the peer is connected.
    const char* what;
    OcaONo emitter;
    SubscriptionEvent event;
    // The local event-handler object that receives the notifications.
    OcaONo handler;
    SubscriptionReport report;
    const char* tag;
    // Subscriptions of the row: emitter, emitter + step, ...
    unsigned count;
    OcaONo step;
    // A second emitter subscribed in the same iteration (0: none).
    OcaONo pairedEmitter;
    const char* pairedWhat;
    // The success line's own wording where it differs.
    const char* successWhat;
    const ObserverPeriod* period;

    bool IsAnnouncement() const { return nullptr == what; }
};

typedef std::vector<SubscriptionRow> SubscriptionTable;

// This controller itself (local session 1), another controller, and the
// three device classes.
const SubscriptionTable& OwnControllerSubscriptions();
const SubscriptionTable& OtherControllerSubscriptions();
const SubscriptionTable& EndpointSubscriptions();
const SubscriptionTable& PdsSubscriptions();
const SubscriptionTable& GatewaySubscriptions();

// The number of AddSubscription calls a table makes.
std::size_t CountSubscriptions(const SubscriptionTable& table);

// Runs a table on a session, in order, for the peer of that name: each
// subscription goes to the peer's subscription manager with the session as
// its 2-byte context and fast delivery to this controller's notification
// socket; results are reported as the row says. The announcement step calls
// the connected callback when the host has set one and announce is true.
// keepGoing is asked before every subscription: once false the rest of the
// table, the announcement included, is abandoned. False when abandoned.
bool RunSubscriptions(const SubscriptionTable& table, OcaSessionID session, const std::string& name,
                      std::atomic<OcaNameCB>& connected, bool announce, const std::function<bool()>& keepGoing);

#endif // RAZAVEVIVADUDOVUROV_CONTROLLERSUBSCRIPTIONS_H
