#ifndef OCAMESSAGENOTIFICATION_H
#define OCAMESSAGENOTIFICATION_H

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"
#include "common/OCA/OCF/Messages/OcaParameterMessage.h"
#include "common/OCA/OCF/OcaMessageParameters.h"

class OcaBlob;
class OcaEventData;

// Delivery of one event to one subscriber method. The parameter block
// always holds two values: the subscriber's context blob and the event data
// (event identity followed by the payload).
class OcaMessageNotification : public OcaParameterMessage
{
public:
    explicit OcaMessageNotification(OcaMessageParameters::Pool& pool);
    virtual ~OcaMessageNotification();

    void WriteParameters(OcaONo targetONo, const OcaMethodID& methodID)
    {
        m_targetONo = targetONo;
        m_methodID = methodID;
    }
    // Stores target and method and writes (context, event data) into the
    // buffer; false (and an empty block) when they do not fit.
    bool WriteParameters(OcaONo targetONo, const OcaMethodID& methodID, const OcaBlob& context,
                         const OcaEventData& eventData, const IOcaWriter& writer);

    OcaONo GetTargetONo() const { return m_targetONo; }
    const OcaMethodID& GetMethodID() const { return m_methodID; }

private:
    OcaONo m_targetONo;
    OcaMethodID m_methodID;
};

#endif // OCAMESSAGENOTIFICATION_H
