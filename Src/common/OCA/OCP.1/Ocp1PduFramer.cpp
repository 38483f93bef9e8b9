/*
 * Splits a byte stream, or a single datagram, into OCP.1 PDUs and hands each message body or
 * keep-alive heartbeat to a visitor. Frame runs a small state machine. Between PDUs it searches
 * for a sync byte and judges the whole PDU with CheckPdu, which runs CheckHeader and then
 * CheckBodies. Once a PDU passes, DeliverNext offers its messages one at a time. Feed wraps Frame
 * with bytes the framer holds itself. FrameSingle reuses the same checks without state, but
 * insists the bytes are exactly one PDU. Multi-byte fields are read most significant byte first.
 */
#include "common/OCA/OCP.1/Ocp1PduFramer.h"

#include <cstring>

#include "common/OCA/OCP.1/Messages/Ocp1MessageBody.h"

namespace
{
// Bytes of the size field that opens every body but a keep-alive's.
const OcaUint32 gs_bodySizeFieldLength = 4;
// These are the two body sizes a keep-alive may have; the width of the heartbeat tells seconds
// from milliseconds.
const OcaUint32 gs_keepAliveSecondsSize = 2;
const OcaUint32 gs_keepAliveMillisecondsSize = 4;

// Reads big-endian: the bytes 0x01 0x02 give 0x0102.
OcaUint16 ReadUint16(const OcaUint8* bytes)
{
    return static_cast<OcaUint16>((static_cast<OcaUint16>(bytes[0]) << 8) | bytes[1]);
}

OcaUint32 ReadUint32(const OcaUint8* bytes)
{
    return (static_cast<OcaUint32>(bytes[0]) << 24) | (static_cast<OcaUint32>(bytes[1]) << 16) |
           (static_cast<OcaUint32>(bytes[2]) << 8) | static_cast<OcaUint32>(bytes[3]);
}

// Smallest body of each message type: its fixed fields and the parameter
// count, the size field included.
OcaUint32 GetMinimumBodySize(OcaHeader::OcaMessageType messageType)
{
    switch (messageType)
    {
    case OcaHeader::OCA_MSG_CMD:
    case OcaHeader::OCA_MSG_CMD_RRQ:
        return Ocp1MessageBody::COMMAND_BASE_SIZE;
    case OcaHeader::OCA_MSG_NTF:
        return Ocp1MessageBody::NOTIFICATION_BASE_SIZE;
    case OcaHeader::OCA_MSG_RSP:
        return Ocp1MessageBody::RESPONSE_BASE_SIZE;
    // Any other type is only required to hold its size field.
    default:
        return gs_bodySizeFieldLength;
    }
}
} // namespace

// Starts between PDUs with nothing held; m_pduType is read only after a PDU has set it again.
Ocp1PduFramer::Ocp1PduFramer(OcaUint32 maxPduSize)
    : m_maxPduSize(maxPduSize),
      m_inPdu(false),
      m_pduType(OcaHeader::OCA_MSG_CMD),
      m_messagesLeft(0),
      m_pduBytesLeft(0),
      m_resynchronising(false),
      m_held()
{
}

// Keeps m_maxPduSize and returns every other field to its constructed value, so a half-framed PDU
// and any held bytes are forgotten.
void Ocp1PduFramer::Reset()
{
    m_inPdu = false;
    m_pduType = OcaHeader::OCA_MSG_CMD;
    m_messagesLeft = 0;
    m_pduBytesLeft = 0;
    m_resynchronising = false;
    m_held.clear();
}

bool Ocp1PduFramer::IsBetweenPdus() const
{
    return !m_inPdu;
}

OcaUint32 Ocp1PduFramer::GetHeldByteCount() const
{
    return static_cast<OcaUint32>(m_held.size());
}

void Ocp1PduFramer::Feed(const OcaUint8* data, OcaUint32 length, IVisitor& visitor)
{
    if (0 != length)
    {
        // New bytes are appended to what is held, so Frame always sees the leftovers first; with
        // length 0 the held bytes are simply offered again, for example after the visitor declined
        // a message.
        m_held.insert(m_held.end(), data, data + length);
    }
    const OcaUint32 done(Frame(m_held.data(), static_cast<OcaUint32>(m_held.size()), visitor));
    // Only the bytes Frame is done with are dropped: with 30 held and 21 done, 9 stay for the next
    // call.
    m_held.erase(m_held.begin(), m_held.begin() + done);
}

OcaUint32 Ocp1PduFramer::Frame(const OcaUint8* data, OcaUint32 length, IVisitor& visitor)
{
    OcaUint32 position(0);
    while (position < length)
    {
        // Mid-PDU the bytes have already passed the checks, so messages are delivered without
        // searching for a sync byte.
        if (m_inPdu)
        {
            if (!DeliverNext(data, length, position, visitor))
            {
                // The visitor declined, or the message is not all here; the caller keeps
                // everything from this position on.
                return position;
            }
            continue;
        }

        // Between PDUs, bytes before the next sync byte are dropped without a report when a sync
        // byte is found further on.
        const void* found(std::memchr(data + position, SYNC_BYTE, length - position));
        if (nullptr == found)
        {
            // Reported once, whatever the number of pieces the garbage comes in.
            if (!m_resynchronising)
            {
                m_resynchronising = true;
                visitor.OnInvalid(INVALID_NO_SYNC);
            }
            return length;
        }
        position = static_cast<OcaUint32>(static_cast<const OcaUint8*>(found) - data);

        PduLayout layout;
        InvalidReason reason(INVALID_NO_SYNC);
        const PduCheck check(CheckPdu(data + position, length - position, m_maxPduSize, layout, reason));
        if (PDU_INCOMPLETE == check)
        {
            // Returning the sync byte's position drops the bytes before it but keeps the partial
            // PDU for the next call.
            return position;
        }
        if (PDU_INVALID == check)
        {
            visitor.OnInvalid(reason);
            m_resynchronising = true;
            // The sync byte was false; anything after it may start a PDU.
            ++position;
            continue;
        }
        m_resynchronising = false;
        if (0 != layout.trailingBytes)
        {
            visitor.OnInvalid(INVALID_TRAILING_BYTES);
        }
        m_pduType = layout.messageType;
        // A keep-alive counts as one message whatever its count field says, because its body is
        // the whole rest of the PDU.
        m_messagesLeft = (OcaHeader::OCA_MSG_KEEP_ALIVE == layout.messageType) ? 1 : layout.messageCount;
        // For example, a size field of 20 gives a pduSize of 21; after the sync byte and the
        // 9-byte header, 11 body bytes remain.
        m_pduBytesLeft = layout.pduSize - 1 - HEADER_SIZE;
        // A header-only PDU with count 0 leaves m_inPdu false, so the loop goes straight back to
        // searching.
        m_inPdu = (0 != m_messagesLeft) || (0 != m_pduBytesLeft);
        position += 1 + HEADER_SIZE;
    }
    return position;
}

bool Ocp1PduFramer::DeliverNext(const OcaUint8* data, OcaUint32 length, OcaUint32& position,
                                IVisitor& visitor)
{
    const OcaUint32 held(length - position);
    if (0 == m_messagesLeft)
    {
        // Bytes of the PDU after its last message.
        const OcaUint32 skipped((m_pduBytesLeft < held) ? m_pduBytesLeft : held);
        position += skipped;
        m_pduBytesLeft -= skipped;
        m_inPdu = (0 != m_pduBytesLeft);
        return true;
    }
    OcaUint32 bodySize(0);
    bool delivered(false);
    if (OcaHeader::OCA_MSG_KEEP_ALIVE == m_pduType)
    {
        // The keep-alive's body is the rest of the PDU, 2 or 4 bytes as CheckHeader allowed.
        bodySize = m_pduBytesLeft;
        if (held < bodySize)
        {
            return false;
        }
        const bool inMilliseconds(gs_keepAliveMillisecondsSize == bodySize);
        const OcaUint32 heartBeat(inMilliseconds ? ReadUint32(data + position) : ReadUint16(data + position));
        delivered = visitor.OnKeepAlive(heartBeat, inMilliseconds);
    }
    else
    {
        // Checked when the PDU was judged; the caller holds what it was not
        // done with, so the whole body is here.
        if (held < gs_bodySizeFieldLength)
        {
            return false;
        }
        bodySize = ReadUint32(data + position);
        if (held < bodySize)
        {
            return false;
        }
        delivered = visitor.OnMessage(m_pduType, data + position, bodySize);
    }
    // Nothing advances when the visitor declines, so Frame returns this position and the message
    // is offered again.
    if (!delivered)
    {
        return false;
    }
    position += bodySize;
    // Each body size counts its own size field, so these counters stay aligned with the next
    // message; after the last message, m_pduBytesLeft is the trailing count.
    m_pduBytesLeft -= bodySize;
    --m_messagesLeft;
    m_inPdu = (0 != m_messagesLeft) || (0 != m_pduBytesLeft);
    return true;
}

Ocp1PduFramer::PduCheck Ocp1PduFramer::CheckPdu(const OcaUint8* data, OcaUint32 length, OcaUint32 maxPduSize,
                                                PduLayout& layout, InvalidReason& reason)
{
    // The header is judged first, so a header claiming a size above the maximum is refused at once
    // instead of waiting for its bytes.
    const PduCheck check(CheckHeader(data, length, maxPduSize, layout, reason));
    if (PDU_VALID != check)
    {
        return check;
    }
    // The whole PDU must be held before its bodies are judged, so no message is delivered from a
    // PDU that later proves invalid.
    if (length < layout.pduSize)
    {
        return PDU_INCOMPLETE;
    }
    return CheckBodies(data, layout, reason) ? PDU_VALID : PDU_INVALID;
}

Ocp1PduFramer::PduCheck Ocp1PduFramer::CheckHeader(const OcaUint8* data, OcaUint32 length, OcaUint32 maxPduSize,
                                                   PduLayout& layout, InvalidReason& reason)
{
    if (length < 1 + HEADER_SIZE)
    {
        return PDU_INCOMPLETE;
    }
    // After the sync byte come the version at offsets 1-2, the size at 3-6, the type at 7 and the
    // count at 8-9; the size counts the header but not the sync byte.
    const OcaUint16 version(ReadUint16(data + 1));
    const OcaUint32 messageSize(ReadUint32(data + 3));
    const OcaUint8 type(data[7]);
    layout.messageCount = ReadUint16(data + 8);
    layout.trailingBytes = 0;
    if (PROTOCOL_VERSION != version)
    {
        reason = INVALID_PROTOCOL_VERSION;
        return PDU_INVALID;
    }
    if (type >= static_cast<OcaUint8>(OcaHeader::OCA_MSG_MAXIMUM))
    {
        reason = INVALID_MESSAGE_TYPE;
        return PDU_INVALID;
    }
    layout.messageType = static_cast<OcaHeader::OcaMessageType>(type);
    // Compared before adding the sync byte, so that no size can wrap.
    if ((messageSize < HEADER_SIZE) || (maxPduSize < 1) || (messageSize > maxPduSize - 1))
    {
        reason = INVALID_PDU_SIZE;
        return PDU_INVALID;
    }
    // For example, a size of 9 makes a header-only PDU of 10 bytes.
    layout.pduSize = messageSize + 1;
    if (OcaHeader::OCA_MSG_KEEP_ALIVE == layout.messageType)
    {
        const OcaUint32 bodySize(messageSize - HEADER_SIZE);
        if ((gs_keepAliveSecondsSize != bodySize) && (gs_keepAliveMillisecondsSize != bodySize))
        {
            reason = INVALID_KEEP_ALIVE_SIZE;
            return PDU_INVALID;
        }
    }
    return PDU_VALID;
}

bool Ocp1PduFramer::CheckBodies(const OcaUint8* data, PduLayout& layout, InvalidReason& reason)
{
    const OcaUint8* body(data + 1 + HEADER_SIZE);
    OcaUint32 bytesLeft(layout.pduSize - 1 - HEADER_SIZE);
    if (OcaHeader::OCA_MSG_KEEP_ALIVE == layout.messageType)
    {
        const OcaUint32 heartBeat((gs_keepAliveMillisecondsSize == bytesLeft) ? ReadUint32(body) : ReadUint16(body));
        if (0 == heartBeat)
        {
            reason = INVALID_KEEP_ALIVE_HEARTBEAT;
            return false;
        }
        return true;
    }
    const OcaUint32 minimumSize(GetMinimumBodySize(layout.messageType));
    // Each body opens with its own 4-byte size, which counts itself. For example, 30 body bytes
    // with count 2 and sizes 12 and 14 leave 4 trailing bytes.
    for (OcaUint16 index(0); index < layout.messageCount; ++index)
    {
        if (bytesLeft < gs_bodySizeFieldLength)
        {
            // Not even the size field of the next counted message is here.
            reason = (0 == bytesLeft) ? INVALID_MESSAGE_COUNT : INVALID_BODY_CROSSES_PDU_END;
            return false;
        }
        const OcaUint32 bodySize(ReadUint32(body));
        if (bodySize < minimumSize)
        {
            reason = INVALID_BODY_SIZE;
            return false;
        }
        if (bodySize > bytesLeft)
        {
            reason = INVALID_BODY_CROSSES_PDU_END;
            return false;
        }
        body += bodySize;
        bytesLeft -= bodySize;
    }
    // Trailing bytes are not an error here: Frame reports and skips them, while FrameSingle
    // refuses them.
    layout.trailingBytes = bytesLeft;
    return true;
}

bool Ocp1PduFramer::FrameSingle(const OcaUint8* data, OcaUint32 length, IVisitor& visitor)
{
    // A datagram must start with the sync byte; unlike Frame, no search is made.
    if ((0 == length) || (SYNC_BYTE != data[0]))
    {
        visitor.OnInvalid(INVALID_NO_SYNC);
        return false;
    }
    PduLayout layout;
    InvalidReason reason(INVALID_TRUNCATED);
    // The bytes themselves bound the PDU: a header claiming more is cut short.
    PduCheck check(CheckHeader(data, length, 0xFFFFFFFFu, layout, reason));
    // A header cut short is reported as truncated rather than incomplete, since no more bytes will
    // come.
    if (PDU_INCOMPLETE == check)
    {
        reason = INVALID_TRUNCATED;
    }
    else if (PDU_VALID == check)
    {
        if (length < layout.pduSize)
        {
            check = PDU_INCOMPLETE;
            reason = INVALID_TRUNCATED;
        }
        else if (length > layout.pduSize)
        {
            // Bytes after the PDU's end are refused, since the bytes must be exactly one PDU.
            check = PDU_INVALID;
            reason = INVALID_TRAILING_BYTES;
        }
        else if (!CheckBodies(data, layout, reason))
        {
            check = PDU_INVALID;
        }
        else if (0 != layout.trailingBytes)
        {
            check = PDU_INVALID;
            reason = INVALID_TRAILING_BYTES;
        }
    }
    if (PDU_VALID != check)
    {
        visitor.OnInvalid(reason);
        return false;
    }
    // Every body passed CheckBodies, so each size read below lies inside the given bytes.
    const OcaUint8* body(data + 1 + HEADER_SIZE);
    const OcaUint32 bodyBytes(layout.pduSize - 1 - HEADER_SIZE);
    if (OcaHeader::OCA_MSG_KEEP_ALIVE == layout.messageType)
    {
        const bool inMilliseconds(gs_keepAliveMillisecondsSize == bodyBytes);
        // The keep-alive's answer is ignored: it is the only message, so there is nothing left to
        // stop.
        static_cast<void>(visitor.OnKeepAlive(inMilliseconds ? ReadUint32(body) : ReadUint16(body), inMilliseconds));
        return true;
    }
    for (OcaUint16 index(0); index < layout.messageCount; ++index)
    {
        const OcaUint32 bodySize(ReadUint32(body));
        // A false answer stops the remaining messages, but the PDU was valid, so the answer stays
        // true.
        if (!visitor.OnMessage(layout.messageType, body, bodySize))
        {
            break;
        }
        body += bodySize;
    }
    return true;
}

const char* Ocp1PduFramer::GetReasonText(InvalidReason reason)
{
    switch (reason)
    {
    case INVALID_NO_SYNC:
        return "no sync byte";
    case INVALID_PROTOCOL_VERSION:
        return "unsupported protocol version";
    case INVALID_MESSAGE_TYPE:
        return "unknown message type";
    case INVALID_PDU_SIZE:
        return "PDU size out of range";
    case INVALID_KEEP_ALIVE_SIZE:
        return "keep-alive of invalid size";
    case INVALID_KEEP_ALIVE_HEARTBEAT:
        return "keep-alive with heartbeat 0";
    case INVALID_BODY_SIZE:
        return "message smaller than its fixed fields";
    case INVALID_BODY_CROSSES_PDU_END:
        return "message crosses the end of its PDU";
    case INVALID_MESSAGE_COUNT:
        return "fewer messages than counted";
    case INVALID_TRAILING_BYTES:
        return "bytes after the last message";
    case INVALID_TRUNCATED:
        return "PDU cut short";
    // Values outside the enum get a generic text.
    default:
        return "invalid";
    }
}
