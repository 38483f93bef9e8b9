#ifndef OCANOTIFICATIONDATA_H
#define OCANOTIFICATIONDATA_H

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"

class OcaEventData;

// One notification to send: the subscriber's object and method, the
// context it chose when it subscribed, and the event. The event is not
// owned: the caller keeps it alive until the notification has been sent.
class OcaNotificationData
{
public:
    OcaNotificationData(OcaONo targetONo, const OcaMethodID& methodID, const OcaBlob& context,
                        const OcaEventData* eventData)
        : m_targetONo(targetONo), m_methodID(methodID), m_context(context), m_eventData(eventData)
    {
    }

    OcaONo GetTargetONo() const { return m_targetONo; }
    const OcaMethodID& GetMethodID() const { return m_methodID; }
    const OcaBlob& GetContext() const { return m_context; }
    const OcaEventData* GetEventData() const { return m_eventData; }

private:
    OcaONo m_targetONo;
    OcaMethodID m_methodID;
    OcaBlob m_context;
    const OcaEventData* m_eventData;
};

#endif // OCANOTIFICATIONDATA_H
