/*
 * Writes and reads the OCP.1 notification body: a u32 size, the target object number, the method
 * ID, then the parameter block. Marshal writes the fixed fields through a local cursor before the
 * parameters append their own bytes. Unmarshal brackets the body with BeginBody and EndBody.
 */
#include "common/OCA/OCP.1/Messages/Ocp1MessageNotification.h"

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageBody.h"
#include "common/Utilities/OcaAssert.h"

Ocp1MessageNotification::Ocp1MessageNotification(OcaMessageParameters::Pool& pool)
    : OcaMessageNotification(pool)
{
}

Ocp1MessageNotification::~Ocp1MessageNotification()
{
}

void Ocp1MessageNotification::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    OcaUint8* cursor(*destination);
    // The size written is the one GetSize computes.
    Ocp1MessageBody::PutUint32(GetSize(writer), &cursor);
    Ocp1MessageBody::PutUint32(GetTargetONo(), &cursor);
    Ocp1MessageBody::PutMethodID(GetMethodID(), &cursor);
    *destination = cursor;
    GetParameters().Marshal(destination, writer);
}

bool Ocp1MessageNotification::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                                        const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    if (OcaHeader::OCA_MSG_NTF != GetMessageType())
    {
        return false;
    }
    OcaUint32 bytesAfterBody(0);
    if (!Ocp1MessageBody::BeginBody(bytesLeft, source, reader, bytesAfterBody))
    {
        return false;
    }
    OcaONo targetONo(OCA_INVALID_ONO);
    OcaMethodID methodID;
    // Reads short-circuit in order; an OCA_INVALID_ONO target fails only after both fields are
    // taken.
    bool result(Ocp1MessageBody::TakeUint32(bytesLeft, source, targetONo) &&
                Ocp1MessageBody::TakeMethodID(bytesLeft, source, methodID) && (OCA_INVALID_ONO != targetONo));
    if (result)
    {
        // The header fields are stored before the parameters are read; a parameter failure leaves
        // them stored but returns false.
        WriteParameters(targetONo, methodID);
        result = UnmarshalParameters(bytesLeft, source, reader);
    }
    // Reached on success and failure alike, with the bytesAfterBody figure that BeginBody
    // reported.
    Ocp1MessageBody::EndBody(bytesLeft, bytesAfterBody);
    return result;
}

