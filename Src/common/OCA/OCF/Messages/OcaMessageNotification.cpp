#include "common/OCA/OCF/Messages/OcaMessageNotification.h"

#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/Utilities/OcaAssert.h"

OcaMessageNotification::OcaMessageNotification(OcaMessageParameters::Pool& pool)
    : OcaMessageGeneral(OcaHeader::OCA_MSG_NTF),
      m_parametersPool(pool),
      m_parameters(pool.RetrieveObject()),
      m_targetONo(0),
      m_methodID()
{
}

OcaMessageNotification::~OcaMessageNotification()
{
    m_parametersPool.ReturnObject(m_parameters);
    m_parameters = nullptr;
}

bool OcaMessageNotification::WriteParameters(OcaONo targetONo, const OcaMethodID& methodID, const OcaBlob& context,
                                             const OcaEventData& eventData, const IOcaWriter& writer)
{
    OCA_ASSERT(nullptr != m_parameters);
    WriteParameters(targetONo, methodID);
    // Held by reference so that a derived payload is written whole.
    std::tuple<const OcaBlob&, const OcaEventData&> values(context, eventData);
    return m_parameters->WriteParameters(values, writer);
}
