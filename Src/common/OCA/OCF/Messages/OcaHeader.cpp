#include "common/OCA/OCF/Messages/OcaHeader.h"

#include "common/Utilities/OcaAssert.h"

OcaHeader::OcaHeader()
    : m_messageType(OCA_MSG_CMD),
      m_messageCount(0)
{
}

void OcaHeader::WriteParameters(OcaMessageType messageType, OcaUint16 messageCount)
{
    OCA_ASSERT(messageType < OCA_MSG_MAXIMUM);
    m_messageType = messageType;
    m_messageCount = messageCount;
}
