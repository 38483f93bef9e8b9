#ifndef IOCANOTIFICATIONSINK_H
#define IOCANOTIFICATIONSINK_H

#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaEventSubscriptionDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCF/OcaNotificationData.h"

// Where the subscription manager hands the notifications of an event: the
// command handler, which delivers them on the subscriber's session and knows
// the network that carries it.
class IOcaNotificationSink
{
public:
    virtual ~IOcaNotificationSink() = default;

    // True when every notification was handed over.
    virtual OcaBoolean SendNotifications(OcaNotificationDeliveryMode deliveryMode, OcaSessionID sessionID,
                                         const std::vector<OcaNotificationData>& notifications,
                                         const OcaNetworkAddress& networkAddress) = 0;

    // Whether a fast (datagram) destination that a session gave for its
    // notifications is that session's own peer: its host is the peer address
    // of the session's connection. A peer may only have datagrams sent to
    // itself, never to a third party.
    virtual bool IsFastDestinationOfSession(OcaSessionID sessionID, const OcaNetworkAddress& destination) = 0;
};

#endif // IOCANOTIFICATIONSINK_H
