/*
 * Writes and reads the OCP.1 response body: a u32 size, the command handle, a one-byte status,
 * then the parameter block. Marshal writes the fixed fields through a local cursor and then
 * appends the parameters. Unmarshal brackets the body with BeginBody and EndBody.
 */
#include "common/OCA/OCP.1/Messages/Ocp1MessageResponse.h"

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageBody.h"
#include "common/Utilities/OcaAssert.h"

Ocp1MessageResponse::Ocp1MessageResponse(OcaMessageParameters::Pool& pool)
    : OcaMessageResponse(pool)
{
}

Ocp1MessageResponse::~Ocp1MessageResponse()
{
}

void Ocp1MessageResponse::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    OcaUint8* cursor(*destination);
    Ocp1MessageBody::PutUint32(GetSize(writer), &cursor);
    Ocp1MessageBody::PutUint32(GetHandle(), &cursor);
    // The status goes out as a single byte.
    Ocp1MessageBody::PutUint8(static_cast<OcaUint8>(GetStatus()), &cursor);
    *destination = cursor;
    GetParameters().Marshal(destination, writer);
}

bool Ocp1MessageResponse::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                                    const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    if (OcaHeader::OCA_MSG_RSP != GetMessageType())
    {
        return false;
    }
    OcaUint32 bytesAfterBody(0);
    if (!Ocp1MessageBody::BeginBody(bytesLeft, source, reader, bytesAfterBody))
    {
        return false;
    }
    OcaUint32 handle(0);
    OcaStatus status(OCASTATUS_OK);
    // The status is read only if the handle was.
    bool result(Ocp1MessageBody::TakeUint32(bytesLeft, source, handle) &&
                UnmarshalValue<OcaStatus>(status, bytesLeft, source, reader));
    if (result)
    {
        // Handle and status are stored before the parameters; a parameter failure still returns
        // false.
        WriteParameters(handle, status);
        result = UnmarshalParameters(bytesLeft, source, reader);
    }
    // Called on both outcomes, with the bytesAfterBody value that BeginBody recorded.
    Ocp1MessageBody::EndBody(bytesLeft, bytesAfterBody);
    return result;
}

