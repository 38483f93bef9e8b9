#ifndef OCAMESSAGEGENERAL_H
#define OCAMESSAGEGENERAL_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCF/Messages/OcaHeader.h"

class OcaMessageParameters;

// Base of every protocol-independent message. A protocol binding derives
// one concrete class per kind and supplies the wire encoding; it keeps the
// objects in pools of its own and reuses them.
class OcaMessageGeneral : public IOcaMarshal
{
public:
    explicit OcaMessageGeneral(OcaHeader::OcaMessageType messageType);
    virtual ~OcaMessageGeneral();

    OcaHeader::OcaMessageType GetMessageType() const { return m_messageType; }

    // Lets a pooled command object serve as a command with or without a
    // required response.
    void SetMessageType(OcaHeader::OcaMessageType messageType);

    // The message's own parameter block, for a receiver that offers it the
    // received bytes to take over; null for a message without parameters.
    virtual OcaMessageParameters* GetParameterBuffer() { return nullptr; }

private:
    OcaMessageGeneral(const OcaMessageGeneral&);
    OcaMessageGeneral& operator=(const OcaMessageGeneral&);

    OcaHeader::OcaMessageType m_messageType;
};

#endif // OCAMESSAGEGENERAL_H
