#include "common/OCA/OCF/Messages/OcaHeader.h"

#include "common/Utilities/OcaAssert.h"

OcaHeader::OcaHeader()
    : IOcaMarshal(),
      m_messageType(OCA_MSG_CMD),
      m_messageCount(0)
{
}

OcaHeader::OcaHeader(const OcaHeader& source)
    : IOcaMarshal(source),
      m_messageType(source.m_messageType),
      m_messageCount(source.m_messageCount)
{
}

OcaHeader& OcaHeader::operator=(const OcaHeader& source)
{
    if (this != &source)
    {
        IOcaMarshal::operator=(source);
        m_messageType = source.m_messageType;
        m_messageCount = source.m_messageCount;
    }
    return *this;
}

OcaHeader::~OcaHeader()
{
}

void OcaHeader::WriteParameters(OcaMessageType messageType, OcaUint16 messageCount)
{
    OCA_ASSERT(messageType < OCA_MSG_MAXIMUM);
    m_messageType = messageType;
    m_messageCount = messageCount;
}
