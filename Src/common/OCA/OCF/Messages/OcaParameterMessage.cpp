/*
 * Takes one parameter block from the pool at construction and returns it to that same pool in the
 * destructor.
 */
#include "common/OCA/OCF/Messages/OcaParameterMessage.h"

OcaParameterMessage::OcaParameterMessage(OcaHeader::OcaMessageType messageType, OcaMessageParameters::Pool& pool)
    : OcaMessageGeneral(messageType),
      m_parametersPool(pool),
      m_parameters(pool.RetrieveObject())
{
}

OcaParameterMessage::~OcaParameterMessage()
{
    m_parametersPool.ReturnObject(m_parameters);
    // The pointer is nulled after the block is returned to the pool.
    m_parameters = nullptr;
}
