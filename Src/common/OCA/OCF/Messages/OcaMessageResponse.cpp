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

void OcaMessageResponse::WriteParameters(OcaUint32 handle, OcaStatus status)
{
    m_handle = handle;
    m_statusCode = status;
}

bool OcaMessageResponse::UnmarshalParameters(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != m_parameters);
    return m_parameters->Unmarshal(bytesLeft, source, reader);
}

const OcaMessageParameters& OcaMessageResponse::GetParameters() const
{
    OCA_ASSERT(nullptr != m_parameters);
    return *m_parameters;
}
