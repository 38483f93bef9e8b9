#ifndef OCP1PDUFRAMER_H
#define OCP1PDUFRAMER_H

#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCF/Messages/OcaHeader.h"

// Cuts OCP.1 bytes into protocol data units (PDUs) and their messages, with
// no socket, pool, clock or log of its own: what it finds goes to a visitor.
//
// A PDU is judged only once all of its bytes are held: its header (sync byte,
// protocol version 1, a known type, a size that covers the header and fits the
// largest PDU the owner can hold) and then its bodies, which must lie inside
// the PDU's size, each at least its type's fixed fields, as many as the header
// counts. Bytes of the PDU after its last message are skipped. A PDU that
// fails is reported once and none of its messages is delivered; framing then
// resumes at the byte after its sync byte, so what follows is found the same
// way however the bytes were cut into pieces.
//
// A keep-alive PDU carries one body of 2 (seconds) or 4 (milliseconds) bytes,
// the whole rest of the PDU whatever its count says; a heartbeat of 0 is
// invalid.
class Ocp1PduFramer
{
public:
    // Why bytes were refused.
    enum InvalidReason
    {
        // Bytes where a PDU must start hold no sync byte.
        INVALID_NO_SYNC = 1,
        INVALID_PROTOCOL_VERSION = 2,
        INVALID_MESSAGE_TYPE = 3,
        // The header's size does not cover the header, or exceeds the largest PDU.
        INVALID_PDU_SIZE = 4,
        // A keep-alive body of neither 2 nor 4 bytes.
        INVALID_KEEP_ALIVE_SIZE = 5,
        INVALID_KEEP_ALIVE_HEARTBEAT = 6,
        // A body's size field is below the fixed fields of its type.
        INVALID_BODY_SIZE = 7,
        INVALID_BODY_CROSSES_PDU_END = 8,
        // The PDU ends before the messages its header counts.
        INVALID_MESSAGE_COUNT = 9,
        // Bytes after the last message of a PDU. In a stream the PDU's
        // messages are still delivered and the bytes skipped; a single PDU
        // (FrameSingle) with bytes after its last message or after its end
        // is refused.
        INVALID_TRAILING_BYTES = 10,
        // A single PDU shorter than its header says.
        INVALID_TRUNCATED = 11
    };

    class IVisitor
    {
    public:
        virtual ~IVisitor() {}

        // One complete message of a valid PDU: its type and exactly its body
        // bytes, size field included, ready for the OCP.1 message decoders.
        // The bytes are valid during the call only. Answer false to leave the
        // message where it is: Frame stops before it and offers it again on
        // the next call.
        virtual bool OnMessage(OcaHeader::OcaMessageType messageType, const OcaUint8* body, OcaUint32 size) = 0;

        // A keep-alive with its non-zero heartbeat, in milliseconds when
        // inMilliseconds, else in seconds. Answer false as for OnMessage.
        virtual bool OnKeepAlive(OcaUint32 heartBeat, bool inMilliseconds) = 0;

        // Bytes were refused for the given reason; reported once for each
        // refused part. Only INVALID_NO_SYNC depends on how the bytes were
        // cut: bytes before a sync byte in the same piece go silently, held
        // bytes without one are reported (once until a PDU is found).
        virtual void OnInvalid(InvalidReason reason) = 0;
    };

    static constexpr OcaUint8 SYNC_BYTE = 0x3B;
    // The header after the sync byte: version, size, type, count.
    static constexpr OcaUint32 HEADER_SIZE = 9;
    static constexpr OcaUint16 PROTOCOL_VERSION = 1;

    // maxPduSize: the largest PDU, sync byte included, that the owner can
    // hold; a header announcing more is invalid.
    explicit Ocp1PduFramer(OcaUint32 maxPduSize);

    // Frames the bytes held by the caller, which start where the previous
    // call stopped. Answers how many bytes from the start are done with; the
    // caller drops them and hands the rest, followed by new bytes, to the next
    // call. What is not done with is the start of an incomplete PDU or a
    // message the visitor left (at most maxPduSize bytes in either case).
    OcaUint32 Frame(const OcaUint8* data, OcaUint32 length, IVisitor& visitor);

    // The same for owners without a buffer of their own: the framer keeps the
    // bytes it is not done with between calls.
    void Feed(const OcaUint8* data, OcaUint32 length, IVisitor& visitor);
    // Bytes Feed keeps for later.
    OcaUint32 GetHeldByteCount() const;

    // Back to the start of a stream: nothing held, no PDU under way.
    void Reset();

    // True while the framer is between PDUs (no message of a PDU left to
    // deliver or skip).
    bool IsBetweenPdus() const;

    // Frames bytes that must be exactly one valid PDU, as a datagram is. On
    // success every message is offered once in order, an answer false
    // stopping the rest, and the answer is true. Otherwise the visitor
    // hears one OnInvalid, no message is delivered and the answer is false.
    static bool FrameSingle(const OcaUint8* data, OcaUint32 length, IVisitor& visitor);

    // A short English text of the reason, for log lines.
    static const char* GetReasonText(InvalidReason reason);

private:
    // The outcome of judging a PDU at the start of the bytes given.
    enum PduCheck
    {
        PDU_VALID,
        PDU_INCOMPLETE,
        PDU_INVALID
    };

    struct PduLayout
    {
        OcaHeader::OcaMessageType messageType;
        OcaUint16 messageCount;
        // Bytes of the whole PDU, sync byte included.
        OcaUint32 pduSize;
        // Bytes after the last message, still inside the PDU.
        OcaUint32 trailingBytes;
    };

    // Judges the PDU whose sync byte is at data[0].
    static PduCheck CheckPdu(const OcaUint8* data, OcaUint32 length, OcaUint32 maxPduSize, PduLayout& layout,
                             InvalidReason& reason);
    // Inline: on the path of every PDU, and defined where they are used.
    static inline PduCheck CheckHeader(const OcaUint8* data, OcaUint32 length, OcaUint32 maxPduSize,
                                       PduLayout& layout, InvalidReason& reason);
    static inline bool CheckBodies(const OcaUint8* data, PduLayout& layout, InvalidReason& reason);

    // Offers the next message of the PDU under way; false when the visitor
    // left it.
    bool DeliverNext(const OcaUint8* data, OcaUint32 length, OcaUint32& position, IVisitor& visitor);

    OcaUint32 m_maxPduSize;
    // A PDU whose messages are being delivered.
    bool m_inPdu;
    OcaHeader::OcaMessageType m_pduType;
    OcaUint16 m_messagesLeft;
    // Bytes of the PDU under way from the read position to its end.
    OcaUint32 m_pduBytesLeft;
    // After refused bytes, bytes without a sync byte are part of what was
    // already reported.
    bool m_resynchronising;
    std::vector<OcaUint8> m_held;
};

#endif // OCP1PDUFRAMER_H
