/*
 * Encodes and decodes the OCP.1 PDU header and lays out whole PDUs. PreparePdu sums the header
 * size and the sizes of the non-null messages into the message size. It therefore runs before
 * MarshalPdu, which writes the sync byte, the header fields and then each message through its own
 * Marshal.
 */
#include "common/OCA/OCP.1/Messages/Ocp1MessageHeader.h"

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageBody.h"
#include "common/OCA/OCP.1/Ocp1PduFramer.h"
#include "common/Utilities/OcaAssert.h"

const OcaUint16 Ocp1MessageHeader::m_latestProtocolVersion = 1;

namespace
{
// Version, size, type and count at the cursor, which is left after them.
inline void PutFields(const Ocp1MessageHeader& header, OcaUint8** cursor)
{
    Ocp1MessageBody::PutUint16(header.GetProtocolVersion(), cursor);
    Ocp1MessageBody::PutUint32(header.GetMessageSize(), cursor);
    Ocp1MessageBody::PutUint8(static_cast<OcaUint8>(header.GetMessageType()), cursor);
    Ocp1MessageBody::PutUint16(header.GetMessageCount(), cursor);
}
} // namespace

Ocp1MessageHeader::Pool::Pool(OcaUint16 nrObjects)
    : Ocp1MessagePool<Ocp1MessageHeader>(nrObjects)
{
}

Ocp1MessageHeader::Pool::~Pool()
{
}

Ocp1MessageHeader* Ocp1MessageHeader::Pool::CreateObject() const
{
    return new Ocp1MessageHeader();
}

Ocp1MessageHeader::Ocp1MessageHeader()
    : OcaHeader(),
      m_protocolVersion(m_latestProtocolVersion),
      m_messageSize(0)
{
}

Ocp1MessageHeader::~Ocp1MessageHeader()
{
}

void Ocp1MessageHeader::Marshal(OcaUint8** destination, const IOcaWriter&) const
{
    OCA_ASSERT(nullptr != destination);
    OcaUint8* cursor(*destination);
    PutFields(*this, &cursor);
    *destination = cursor;
}

bool Ocp1MessageHeader::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                                  const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    OcaMessageType messageType(OCA_MSG_CMD);
    OcaUint16 messageCount(0);
    // Version and size are read straight into the members, so a later failed read leaves them
    // holding what was already read.
    const bool result(reader.Read(bytesLeft, source, m_protocolVersion) &&
                      reader.Read(bytesLeft, source, m_messageSize) &&
                      UnmarshalValue<OcaMessageType>(messageType, bytesLeft, source, reader) &&
                      reader.Read(bytesLeft, source, messageCount));
    // Stored even when reading failed; fields not reached keep OCA_MSG_CMD and 0.
    WriteParameters(messageType, messageCount);
    return result;
}

void Ocp1MessageHeader::PreparePdu(OcaMessageType messageType,
                                   const std::vector<const OcaMessageGeneral*>& messages,
                                   const IOcaWriter& writer)
{
    // Starts from the header's fixed size, without the sync byte. For example, a header with
    // bodies of 17 and 25 bytes gives 9 + 42 = 51, so GetPduSize is 52.
    OcaUint32 messageSize(GetSize(writer));
    OcaUint16 messageCount(0);
    for (const OcaMessageGeneral* message : messages)
    {
        if (nullptr != message)
        {
            messageSize += message->GetSize(writer);
            ++messageCount;
        }
    }
    WriteOcp1Parameters(messageType, messageCount, messageSize);
}

void Ocp1MessageHeader::MarshalPdu(const std::vector<const OcaMessageGeneral*>& messages,
                                   OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    OcaUint8* cursor(*destination);
    // The sync byte is written here and not by Marshal, so a header marshalled alone takes GetSize
    // bytes.
    Ocp1MessageBody::PutUint8(MESSAGESYNCVAL, &cursor);
    PutFields(*this, &cursor);
    *destination = cursor;
    for (const OcaMessageGeneral* message : messages)
    {
        if (nullptr != message)
        {
            // Each message writes from the cursor where the previous one ended, matching the sizes
            // PreparePdu summed for the same list.
            message->Marshal(destination, writer);
        }
    }
}
