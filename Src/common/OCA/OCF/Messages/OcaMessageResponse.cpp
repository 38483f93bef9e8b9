/*
 * A new response has handle 0 and OK status, with its buffer drawn from the pool.
 */
#include "common/OCA/OCF/Messages/OcaMessageResponse.h"

OcaMessageResponse::OcaMessageResponse(OcaMessageParameters::Pool& pool)
    : OcaParameterMessage(OcaHeader::OCA_MSG_RSP, pool),
      m_handle(0),
      m_statusCode(OCASTATUS_OK)
{
}

OcaMessageResponse::~OcaMessageResponse()
{
}
