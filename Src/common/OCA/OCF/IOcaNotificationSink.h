#ifndef IOCANOTIFICATIONSINK_H
#define IOCANOTIFICATIONSINK_H

#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaEventSubscriptionDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCF/OcaNotificationData.h"

// Where the subscription manager hands the notifications of an event: the
// command handler, which delivers them on the subscriber's session.
class IOcaNotificationSink
{
public:
    virtual ~IOcaNotificationSink() = default;

    // True when every notification was handed over.
    virtual OcaBoolean SendNotifications(OcaNotificationDeliveryMode deliveryMode, OcaSessionID sessionID,
                                         const std::vector<OcaNotificationData>& notifications,
                                         const OcaNetworkAddress& networkAddress) = 0;
};

#endif // IOCANOTIFICATIONSINK_H
