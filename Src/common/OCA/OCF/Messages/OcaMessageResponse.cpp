#include "common/OCA/OCF/Messages/OcaMessageResponse.h"

OcaMessageResponse::OcaMessageResponse(OcaMessageParameters::Pool& pool)
    : OcaMessageGeneral(OcaHeader::OCA_MSG_RSP),
      m_parametersPool(pool),
      m_parameters(pool.RetrieveObject()),
      m_handle(0),
      m_statusCode(OCASTATUS_OK)
{
}

OcaMessageResponse::~OcaMessageResponse()
{
    m_parametersPool.ReturnObject(m_parameters);
    m_parameters = nullptr;
}
