#ifndef OCAMESSAGENOTIFICATION_H
#define OCAMESSAGENOTIFICATION_H

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"
#include "common/OCA/OCF/Messages/OcaMessageGeneral.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/Utilities/OcaAssert.h"

class OcaBlob;
class OcaEventData;

// Delivery of one event to one subscriber method. The parameter block
// always holds two values: the subscriber's context blob and the event data
// (event identity followed by the payload).
class OcaMessageNotification : public OcaMessageGeneral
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

    bool UnmarshalParameters(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
    {
        OCA_ASSERT(nullptr != m_parameters);
        return m_parameters->Unmarshal(bytesLeft, source, reader);
    }

    OcaONo GetTargetONo() const { return m_targetONo; }
    const OcaMethodID& GetMethodID() const { return m_methodID; }
    OcaMessageParameters* GetParameterBuffer() override { return m_parameters; }
    const OcaMessageParameters& GetParameters() const
    {
        OCA_ASSERT(nullptr != m_parameters);
        return *m_parameters;
    }

private:
    OcaMessageParameters::Pool& m_parametersPool;
    OcaMessageParameters* m_parameters;
    OcaONo m_targetONo;
    OcaMethodID m_methodID;
};

#endif // OCAMESSAGENOTIFICATION_H
