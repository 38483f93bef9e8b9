/*
 * Keeps the message kind and checks it against the OCA_MSG_MAXIMUM bound, both at construction and
 * on every change.
 */
#include "common/OCA/OCF/Messages/OcaMessageGeneral.h"

#include "common/Utilities/OcaAssert.h"

OcaMessageGeneral::OcaMessageGeneral(OcaHeader::OcaMessageType messageType)
    : IOcaMarshal(),
      m_messageType(messageType)
{
    // OCA_MSG_MAXIMUM itself is rejected, so KeepAlive (4) is the largest kind accepted.
    OCA_ASSERT(messageType < ::OcaHeader::OCA_MSG_MAXIMUM);
}

OcaMessageGeneral::~OcaMessageGeneral()
{
}

void OcaMessageGeneral::SetMessageType(OcaHeader::OcaMessageType messageType)
{
    OCA_ASSERT(messageType < ::OcaHeader::OCA_MSG_MAXIMUM);
    m_messageType = messageType;
}
