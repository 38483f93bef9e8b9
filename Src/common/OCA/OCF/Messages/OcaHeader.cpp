/*
 * A new header is a command with zero messages until WriteParameters sets both.
 */
#include "common/OCA/OCF/Messages/OcaHeader.h"

#include "common/Utilities/OcaAssert.h"

OcaHeader::OcaHeader()
    : m_messageType(OCA_MSG_CMD),
      m_messageCount(0)
{
}
