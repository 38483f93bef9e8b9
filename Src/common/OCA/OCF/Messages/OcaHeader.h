#ifndef OCAHEADER_H
#define OCAHEADER_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/Utilities/OcaAssert.h"

// Header of one protocol data unit, which carries one or more messages of a
// single kind. A protocol binding derives its own header with its wire
// fields and supplies the encoding.
class OcaHeader : public IOcaMarshal
{
public:
    // The message kinds; OCA_MSG_MAXIMUM is a bound, never a message's type.
    enum OcaMessageType : int
    {
        OCA_MSG_CMD = 0,
        OCA_MSG_CMD_RRQ = 1,
        OCA_MSG_NTF = 2,
        OCA_MSG_RSP = 3,
        OCA_MSG_KEEP_ALIVE = 4,
        OCA_MSG_MAXIMUM = 5
    };

    OcaHeader();

    void WriteParameters(OcaMessageType messageType, OcaUint16 messageCount)
    {
        OCA_ASSERT(messageType < OCA_MSG_MAXIMUM);
        m_messageType = messageType;
        m_messageCount = messageCount;
    }

    OcaMessageType GetMessageType() const { return m_messageType; }
    OcaUint16 GetMessageCount() const { return m_messageCount; }

protected:
    OcaHeader(const OcaHeader& source) = default;
    OcaHeader& operator=(const OcaHeader& source) = default;
    OcaHeader(OcaHeader&& source) = default;
    OcaHeader& operator=(OcaHeader&& source) = default;

private:
    OcaMessageType m_messageType;
    OcaUint16 m_messageCount;
};

// Value helpers of the message type: one OcaUint8 on the wire; decoding
// accepts 0 to 4 only and leaves the value unchanged otherwise.
OCA_ENUM_VALUE_HELPERS(OcaHeader::OcaMessageType, OcaHeader::OCA_MSG_CMD, OcaHeader::OCA_MSG_KEEP_ALIVE,
                       "Command", "CommandResponseRequired", "Notification", "Response", "KeepAlive")

#endif // OCAHEADER_H
