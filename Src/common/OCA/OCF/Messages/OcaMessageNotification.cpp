/*
 * Fills a notification in two steps. The target object and method are stored first; then the
 * context blob and event data are encoded, in that order, into the pooled parameter block.
 */
#include "common/OCA/OCF/Messages/OcaMessageNotification.h"

#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/Utilities/OcaAssert.h"

OcaMessageNotification::OcaMessageNotification(OcaMessageParameters::Pool& pool)
    : OcaParameterMessage(OcaHeader::OCA_MSG_NTF, pool),
      m_targetONo(0),
      m_methodID()
{
}

OcaMessageNotification::~OcaMessageNotification()
{
}

bool OcaMessageNotification::WriteParameters(OcaONo targetONo, const OcaMethodID& methodID, const OcaBlob& context,
                                             const OcaEventData& eventData, const IOcaWriter& writer)
{
    // The target and method are stored even if encoding the values below fails.
    WriteParameters(targetONo, methodID);
    // Held by reference so that a derived payload is written whole.
    std::tuple<const OcaBlob&, const OcaEventData&> values(context, eventData);
    // The result reports whether both values fitted in the block.
    return ParameterBlock().WriteParameters(values, writer);
}
