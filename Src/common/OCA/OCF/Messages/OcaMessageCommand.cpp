/*
 * Builds a command around a parameter buffer drawn from a pool and gives that buffer back to the
 * same pool when the command is destroyed. The four-argument WriteParameters copies the caller's
 * block into that buffer.
 */
#include "common/OCA/OCF/Messages/OcaMessageCommand.h"

#include "common/Utilities/OcaAssert.h"

OcaMessageCommand::OcaMessageCommand(OcaHeader::OcaMessageType messageType, OcaMessageParameters::Pool& pool)
    : OcaMessageGeneral(messageType),
      m_parametersPool(pool),
      m_parameters(pool.RetrieveObject()),
      m_carriedParameters(nullptr),
      m_carriedSource(nullptr),
      m_handle(0),
      m_targetONo(0),
      m_methodID()
{
    // Only the two command kinds are accepted: with or without a required response.
    OCA_ASSERT((OcaHeader::OCA_MSG_CMD == messageType) || (OcaHeader::OCA_MSG_CMD_RRQ == messageType));
}

OcaMessageCommand::~OcaMessageCommand()
{
    // The buffer is returned to the pool it was taken from.
    m_parametersPool.ReturnObject(m_parameters);
    m_parameters = nullptr;
}

void OcaMessageCommand::WriteParameters(OcaUint32 handle, OcaONo targetONo, const OcaMethodID& methodID,
                                        const OcaMessageParameters& parameters)
{
    WriteParameters(handle, targetONo, methodID);
    OCA_ASSERT(nullptr != m_parameters);
    // Ending any carried block first makes GetParameters show the copy rather than the caller's
    // block.
    DropCarriedParameters();
    *m_parameters = parameters;
}
