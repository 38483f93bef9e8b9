/*
 * Pools, encodes and decodes OCP.1 command bodies. The pool creates each object as a plain
 * command, and RetrieveCommand sets the type that was asked for. Unmarshal frames the body with
 * Ocp1MessageBody, reads the fixed fields through local copies, and stores them. It leaves the
 * parameter bytes to UnmarshalParameters, then widens bytesLeft past the body again.
 */
#include "common/OCA/OCP.1/Messages/Ocp1MessageCommand.h"

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageBody.h"
#include "common/Utilities/OcaAssert.h"

Ocp1MessageCommand::Pool::Pool(OcaUint16 nrObjects, OcaMessageParameters::Pool& msgParamsPool)
    : Ocp1MessagePool<Ocp1MessageCommand>(nrObjects),
      m_msgParamsPool(msgParamsPool)
{
}

Ocp1MessageCommand::Pool::~Pool()
{
}

Ocp1MessageCommand* Ocp1MessageCommand::Pool::RetrieveCommand(
    OcaHeader::OcaMessageType messageType)
{
    OCA_ASSERT((messageType == OcaHeader::OCA_MSG_CMD) ||
               (messageType == OcaHeader::OCA_MSG_CMD_RRQ));
    Ocp1MessageCommand* command(RetrieveObject());
    if (nullptr != command)
    {
        command->SetMessageType(messageType);
    }
    return command;
}

Ocp1MessageCommand* Ocp1MessageCommand::Pool::CreateObject() const
{
    // Created with the plain command type; RetrieveCommand overwrites it on every retrieval.
    return new Ocp1MessageCommand(OcaHeader::OCA_MSG_CMD, m_msgParamsPool);
}

Ocp1MessageCommand::Ocp1MessageCommand(OcaHeader::OcaMessageType messageType,
                                       OcaMessageParameters::Pool& pool)
    : OcaMessageCommand(messageType, pool)
{
}

Ocp1MessageCommand::~Ocp1MessageCommand()
{
}

void Ocp1MessageCommand::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    OcaUint8* cursor(*destination);
    // The size field counts the whole body, itself included, as BeginBody expects on the way in.
    Ocp1MessageBody::PutUint32(GetSize(writer), &cursor);
    Ocp1MessageBody::PutUint32(GetHandle(), &cursor);
    Ocp1MessageBody::PutUint32(GetTargetONo(), &cursor);
    Ocp1MessageBody::PutMethodID(GetMethodID(), &cursor);
    *destination = cursor;
    MarshalParameters(destination, writer);
}

bool Ocp1MessageCommand::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                                   const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    // The type must already be set to a command type, as RetrieveCommand does, before a body can
    // be decoded.
    if ((OcaHeader::OCA_MSG_CMD != GetMessageType()) &&
        (OcaHeader::OCA_MSG_CMD_RRQ != GetMessageType()))
    {
        return false;
    }
    OcaUint32 bytesAfterBody(0);
    if (!Ocp1MessageBody::BeginBody(bytesLeft, source, reader, bytesAfterBody))
    {
        return false;
    }
    OcaUint32 handle(0);
    OcaONo targetONo(OCA_INVALID_ONO);
    OcaMethodID methodID;
    OcaUint32 left(bytesLeft);
    const OcaUint8* cursor(*source);
    // The fields are written back even on failure, so the cursor stays past whatever was read. A
    // target equal to OCA_INVALID_ONO fails the decode after all fields are consumed.
    bool result(Ocp1MessageBody::TakeUint32(left, &cursor, handle) &&
                Ocp1MessageBody::TakeUint32(left, &cursor, targetONo) &&
                Ocp1MessageBody::TakeMethodID(left, &cursor, methodID) && (OCA_INVALID_ONO != targetONo));
    bytesLeft = left;
    *source = cursor;
    if (result)
    {
        WriteParameters(handle, targetONo, methodID);
        result = UnmarshalParameters(bytesLeft, source, reader);
    }
    // Runs on success and failure alike, so bytesLeft again counts the bytes beyond the body.
    Ocp1MessageBody::EndBody(bytesLeft, bytesAfterBody);
    return result;
}

