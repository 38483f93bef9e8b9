#include "Ocp1PathCodec.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCF/OcaParameterSource.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageBody.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageCommand.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageHeader.h"
#include "common/OCA/OCP.1/Ocp1PduFramer.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"

// Both codecs run the same number of times in each batch, one after the
// other, so that a noisy neighbour slows both; the ratio of each batch is
// taken, and the median over the batches of every round is reported.
namespace
{
constexpr int BATCHES_PER_ROUND = 9;
constexpr int ITERATIONS = 2000;
// The largest parameter block and PDU the path can hold.
constexpr OcaUint32 BUFFER_SIZE = 32768;
constexpr double TARGET_RATIO = 2.5;

// Keeps the compiler from dropping or merging work whose result is unused.
inline void Escape(const void* pointer)
{
    asm volatile("" : : "g"(pointer) : "memory");
}

// A command as a proxy sends it (the arguments bounded by the caller's input
// buffer, the command built by the network and marshalled into the send
// buffer, the arguments encoded there) and as a device takes it (the PDU
// framed, the command body decoded with its parameters taking the received
// bytes' storage, the parameters read into the method's arguments). Message
// objects are made once and reused, as a pool of fixed capacity lends them.
template <class Value>
class CommandCodec : private Ocp1PduFramer::IVisitor
{
public:
    explicit CommandCodec(const Value& value)
        : m_paramsPool(0, BUFFER_SIZE),
          m_block(BUFFER_SIZE),
          m_command(OcaHeader::OCA_MSG_CMD_RRQ, m_paramsPool),
          m_received(OcaHeader::OCA_MSG_CMD_RRQ, m_paramsPool),
          m_messages(1, &m_command),
          m_pdu(BUFFER_SIZE),
          m_pduSize(0),
          m_value(value),
          m_decoded(false),
          m_viewing(false),
          m_viewedParameters(nullptr),
          m_viewedSize(0)
    {
    }

    void Encode()
    {
        // The proxy bounds the arguments by its input buffer, and the
        // network encodes them into the PDU.
        const std::tuple<const Value&> arguments(m_value);
        const OcaParameterSource source(arguments, m_writer);
        if (!m_block.CanHold(source.GetParameterSize()))
        {
            return;
        }
        m_command.CarryParameters(7, 4096, OcaMethodID(5, 1), source);
        m_header.PreparePdu(OcaHeader::OCA_MSG_CMD_RRQ, m_messages, m_writer);
        OcaUint8* destination(m_pdu.Data());
        m_header.MarshalPdu(m_messages, &destination, m_writer);
        m_command.DropCarriedParameters();
        m_pduSize = m_header.GetPduSize();
        Escape(m_pdu.Data());
    }

    // With check, also compares what was decoded with what was encoded
    // (done once, outside the timed rounds).
    bool Decode(bool check)
    {
        m_decoded = false;
        if (!Ocp1PduFramer::FrameSingle(m_pdu.Data(), m_pduSize, *this) || !m_decoded)
        {
            return false;
        }
        std::tuple<Value> arguments;
        const bool result(m_received.GetParameters().ReadParameters(arguments, m_reader, false, false));
        Escape(&arguments);
        return result && (!check || (std::get<0>(arguments) == m_value));
    }

    // The same PDU as Encode, written by hand: the fixed fields and then the
    // value, with no message objects, header object or parameter source.
    // Not our path; measured to show what those cost beside the encoding.
    void EncodeWithoutBlock()
    {
        const OcaUint32 bodySize(Ocp1MessageBody::COMMAND_BASE_SIZE + GetSizeValue(m_value, m_writer));
        OcaUint8* destination(m_pdu.Data());
        Ocp1MessageBody::PutUint8(Ocp1PduFramer::SYNC_BYTE, &destination);
        Ocp1MessageBody::PutUint16(Ocp1PduFramer::PROTOCOL_VERSION, &destination);
        Ocp1MessageBody::PutUint32(Ocp1PduFramer::HEADER_SIZE + bodySize, &destination);
        Ocp1MessageBody::PutUint8(static_cast<OcaUint8>(OcaHeader::OCA_MSG_CMD_RRQ), &destination);
        Ocp1MessageBody::PutUint16(1, &destination);
        Ocp1MessageBody::PutUint32(bodySize, &destination);
        Ocp1MessageBody::PutUint32(7, &destination);
        Ocp1MessageBody::PutUint32(4096, &destination);
        Ocp1MessageBody::PutMethodID(OcaMethodID(5, 1), &destination);
        Ocp1MessageBody::PutUint8(1, &destination);
        MarshalValue(m_value, &destination, m_writer);
        m_pduSize = 1 + Ocp1PduFramer::HEADER_SIZE + bodySize;
        Escape(m_pdu.Data());
    }

    // The same as Decode, but the value read from the received bytes while
    // they are held, with no message block at all. Not our path (a received
    // message outlives the pass that framed it and takes the bytes' storage
    // instead); measured to show what the message object costs.
    bool DecodeWithoutBlock(bool check)
    {
        m_decoded = false;
        m_viewing = true;
        const bool framed(Ocp1PduFramer::FrameSingle(m_pdu.Data(), m_pduSize, *this));
        m_viewing = false;
        if (!framed || !m_decoded)
        {
            return false;
        }
        std::tuple<Value> arguments;
        OcaUint32 bytesLeft(m_viewedSize);
        const OcaUint8* source(m_viewedParameters);
        OcaUint8 count(0);
        const bool result(m_reader.Read(bytesLeft, &source, count) && (1 == count) &&
                          UnmarshalValue(std::get<0>(arguments), bytesLeft, &source, m_reader) && (0 == bytesLeft));
        Escape(&arguments);
        return result && (!check || (std::get<0>(arguments) == m_value));
    }

    // The PDU Encode wrote.
    std::vector<OcaUint8> GetPdu() const { return std::vector<OcaUint8>(m_pdu.Data(), m_pdu.Data() + m_pduSize); }

private:
    bool OnMessage(OcaHeader::OcaMessageType, const OcaUint8* body, OcaUint32 size) override
    {
        OcaUint32 bytesLeft(size);
        const OcaUint8* source(body);
        if (m_viewing)
        {
            OcaUint32 bytesAfterBody(0);
            OcaUint32 handle(0);
            OcaONo targetONo(OCA_INVALID_ONO);
            OcaMethodID methodID;
            m_decoded = Ocp1MessageBody::BeginBody(bytesLeft, &source, m_reader, bytesAfterBody) &&
                        Ocp1MessageBody::TakeUint32(bytesLeft, &source, handle) &&
                        Ocp1MessageBody::TakeUint32(bytesLeft, &source, targetONo) &&
                        Ocp1MessageBody::TakeMethodID(bytesLeft, &source, methodID) && (OCA_INVALID_ONO != targetONo);
            m_received.WriteParameters(handle, targetONo, methodID);
            m_viewedParameters = source;
            m_viewedSize = bytesLeft;
            return true;
        }
        m_received.GetParameterBuffer()->OfferReceivedBytes(&m_pdu);
        m_decoded = m_received.Unmarshal(bytesLeft, &source, m_reader);
        m_received.GetParameterBuffer()->OfferReceivedBytes(nullptr);
        return true;
    }
    bool OnKeepAlive(OcaUint32, bool) override { return true; }
    void OnInvalid(Ocp1PduFramer::InvalidReason) override {}

    OcaMessageParameters::Pool m_paramsPool;
    const Ocp1Writer m_writer;
    const Ocp1Reader m_reader;
    OcaMessageParameters m_block;
    Ocp1MessageCommand m_command;
    Ocp1MessageCommand m_received;
    Ocp1MessageHeader m_header;
    std::vector<const OcaMessageGeneral*> m_messages;
    // The PDU as sent and as received: the receiving command may take its
    // storage, as from a connection's receive buffer, and leave its own.
    OcaMessageParameters::ReceivedBytes m_pdu;
    OcaUint32 m_pduSize;
    const Value m_value;
    bool m_decoded;
    // While DecodeWithoutBlock frames: the parameter section of the body,
    // valid only as long as m_pdu is not written again.
    bool m_viewing;
    const OcaUint8* m_viewedParameters;
    OcaUint32 m_viewedSize;
};

// Our PDU cut into its header and its payload, with a send buffer of its
// size: what the plain reference codecs below move.
class PlainPdu
{
public:
    // What the last Send wrote, for checking that it is our PDU byte for byte.
    const std::vector<OcaUint8>& Wire() const { return m_wire; }

protected:
    // pdu is our encoding of the command; its last payloadSize bytes are the
    // payload, everything before them the header.
    PlainPdu(const std::vector<OcaUint8>& pdu, OcaUint32 payloadSize)
        : m_headerSize(static_cast<OcaUint32>(pdu.size()) - payloadSize),
          m_header(pdu.begin(), pdu.begin() + m_headerSize),
          m_payload(pdu.begin() + m_headerSize, pdu.end()),
          m_wire(pdu.size())
    {
    }

    // Writes the header and then payloadSize bytes from payload.
    void Send(const OcaUint8* payload)
    {
        std::memcpy(m_wire.data(), m_header.data(), m_headerSize);
        std::memcpy(m_wire.data() + m_headerSize, payload, m_payload.size());
        Escape(m_wire.data());
    }

    bool HeaderArrived() const { return 0 == std::memcmp(m_wire.data(), m_header.data(), m_headerSize); }
    const OcaUint8* ArrivedPayload() const { return m_wire.data() + m_headerSize; }
    std::size_t PayloadSize() const { return m_payload.size(); }
    const OcaUint8* Payload() const { return m_payload.data(); }

private:
    OcaUint32 m_headerSize;
    std::vector<OcaUint8> m_header;
    std::vector<OcaUint8> m_payload;
    std::vector<OcaUint8> m_wire;
};

// The fastest plain program doing the same work: it writes the same header
// and payload into the send buffer, checks the header on the way back and
// copies the payload into a fresh value that owns it (a std::vector: one
// allocation, as every decoded value of ours owns its bytes), and does
// nothing else. The target is judged against it.
class MinimalCodec : public PlainPdu
{
public:
    MinimalCodec(const std::vector<OcaUint8>& pdu, OcaUint32 payloadSize) : PlainPdu(pdu, payloadSize) {}

    void Encode() { Send(Payload()); }

    bool Decode()
    {
        if (!HeaderArrived())
        {
            return false;
        }
        const std::vector<OcaUint8> value(ArrivedPayload(), ArrivedPayload() + PayloadSize());
        Escape(value.data());
        return true;
    }
};

// What the parameter-block interfaces cost at the least, printed beside for
// comparison: the payload copied into a caller's block, the block copied
// after the header into the send buffer, the received bytes copied into the
// receiving message's block and from there into the owning value: four
// copies where the minimal codec makes two.
class BlockPathFloor : public PlainPdu
{
public:
    BlockPathFloor(const std::vector<OcaUint8>& pdu, OcaUint32 payloadSize)
        : PlainPdu(pdu, payloadSize),
          m_sentBlock(BUFFER_SIZE),
          m_receivedBlock(BUFFER_SIZE)
    {
    }

    void Encode()
    {
        std::memcpy(m_sentBlock.data(), Payload(), PayloadSize());
        Escape(m_sentBlock.data());
        Send(m_sentBlock.data());
    }

    bool Decode()
    {
        if (!HeaderArrived())
        {
            return false;
        }
        std::memcpy(m_receivedBlock.data(), ArrivedPayload(), PayloadSize());
        Escape(m_receivedBlock.data());
        const std::vector<OcaUint8> value(m_receivedBlock.begin(), m_receivedBlock.begin() + PayloadSize());
        Escape(value.data());
        return true;
    }

private:
    std::vector<OcaUint8> m_sentBlock;
    std::vector<OcaUint8> m_receivedBlock;
};

// The reference this benchmark used before, printed beside for comparison:
// it copies the whole PDU into the send buffer and the whole PDU, header
// included, into the owning value. That value, about 1,050 bytes, is just
// above the largest block glibc's per-thread cache keeps (1032 bytes), so
// every allocation and release goes through the arena (and its lock once
// the process has threads): that, not the copying, is what made it slower
// than the minimal codec. Bare copies copy the same bytes in and out of
// preallocated buffers, with no value and no allocation: the floor.
class WholePduCodec
{
public:
    explicit WholePduCodec(OcaUint32 size)
        : m_source(size, 0x5A),
          m_wire(size),
          m_destination(size)
    {
    }

    void Encode()
    {
        std::memcpy(m_wire.data(), m_source.data(), m_wire.size());
        Escape(m_wire.data());
    }

    void Decode()
    {
        const std::vector<OcaUint8> value(m_wire.begin(), m_wire.end());
        Escape(value.data());
    }

    void DecodeBare()
    {
        std::memcpy(m_destination.data(), m_wire.data(), m_destination.size());
        Escape(m_destination.data());
    }

private:
    std::vector<OcaUint8> m_source;
    std::vector<OcaUint8> m_wire;
    std::vector<OcaUint8> m_destination;
};

template <class Work>
double NanosecondsPerIteration(Work work)
{
    const std::chrono::steady_clock::time_point start(std::chrono::steady_clock::now());
    for (int i = 0; i < ITERATIONS; ++i)
    {
        work();
    }
    const std::chrono::duration<double, std::nano> elapsed(std::chrono::steady_clock::now() - start);
    return elapsed.count() / ITERATIONS;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class Value>
void AddRows(int rounds, const char* name, const Value& value, OcaUint32 payloadSize, std::vector<Ocp1PathRow>& rows)
{
    CommandCodec<Value> codec(value);
    codec.Encode();
    // Before decoding: the received command takes the PDU's storage.
    const std::vector<OcaUint8> pdu(codec.GetPdu());
    const bool checked(codec.Decode(true));
    // Without the blocks the bytes and the value must be the same.
    codec.EncodeWithoutBlock();
    const bool sameWithoutBlocks((codec.GetPdu() == pdu) && codec.DecodeWithoutBlock(true));
    MinimalCodec minimal(pdu, payloadSize);
    minimal.Encode();
    // The reference must move the very bytes we do.
    const bool sameBytes((minimal.Wire() == pdu) && minimal.Decode());
    WholePduCodec whole(static_cast<OcaUint32>(pdu.size()));
    BlockPathFloor floor(pdu, payloadSize);

    std::vector<double> codecTimes;
    std::vector<double> minimalTimes;
    std::vector<double> wholeTimes;
    std::vector<double> bareTimes;
    std::vector<double> floorTimes;
    std::vector<double> ratios;
    std::vector<double> wholeRatios;
    std::vector<double> bareRatios;
    std::vector<double> floorRatios;
    // Indexed by which blocks are left out: the sender's, the receiver's, both.
    std::vector<double> withoutTimes[3];
    std::vector<double> withoutRatios[3];
    bool decoded(checked && sameBytes);
    bool decodedWithout(sameWithoutBlocks);
    for (int batch = 0; batch < rounds * BATCHES_PER_ROUND; ++batch)
    {
        const double codecTime(NanosecondsPerIteration([&codec, &decoded]() {
            codec.Encode();
            decoded = codec.Decode(false) && decoded;
        }));
        const double minimalTime(NanosecondsPerIteration([&minimal, &decoded]() {
            minimal.Encode();
            decoded = minimal.Decode() && decoded;
        }));
        const double wholeTime(NanosecondsPerIteration([&whole]() {
            whole.Encode();
            whole.Decode();
        }));
        const double bareTime(NanosecondsPerIteration([&whole]() {
            whole.Encode();
            whole.DecodeBare();
        }));
        const double floorTime(NanosecondsPerIteration([&floor, &decoded]() {
            floor.Encode();
            decoded = floor.Decode() && decoded;
        }));
        const double withoutSenderTime(NanosecondsPerIteration([&codec, &decodedWithout]() {
            codec.EncodeWithoutBlock();
            decodedWithout = codec.Decode(false) && decodedWithout;
        }));
        const double withoutReceiverTime(NanosecondsPerIteration([&codec, &decodedWithout]() {
            codec.Encode();
            decodedWithout = codec.DecodeWithoutBlock(false) && decodedWithout;
        }));
        const double withoutBothTime(NanosecondsPerIteration([&codec, &decodedWithout]() {
            codec.EncodeWithoutBlock();
            decodedWithout = codec.DecodeWithoutBlock(false) && decodedWithout;
        }));
        const double times[3] = {withoutSenderTime, withoutReceiverTime, withoutBothTime};
        for (int which = 0; which < 3; ++which)
        {
            withoutTimes[which].push_back(times[which]);
            withoutRatios[which].push_back(times[which] / minimalTime);
        }
        codecTimes.push_back(codecTime);
        minimalTimes.push_back(minimalTime);
        wholeTimes.push_back(wholeTime);
        bareTimes.push_back(bareTime);
        floorTimes.push_back(floorTime);
        ratios.push_back(codecTime / minimalTime);
        wholeRatios.push_back(codecTime / wholeTime);
        bareRatios.push_back(codecTime / bareTime);
        floorRatios.push_back(codecTime / floorTime);
    }

    // A codec that does not give back what it was given misses any target.
    const double failed(std::numeric_limits<double>::infinity());
    const std::string label(std::string("codec, ") + name + (decoded ? "" : " (DECODE FAILED)"));
    rows.push_back({label + ", vs minimal owning memcpy", Median(codecTimes), Median(minimalTimes),
                    decoded ? Median(ratios) : failed, "ns", TARGET_RATIO});
    // The older references, held to the same target for comparison only.
    rows.push_back({"  the same vs whole-PDU memcpy codec (old reference)", Median(codecTimes), Median(wholeTimes),
                    decoded ? Median(wholeRatios) : failed, "ns", TARGET_RATIO, false});
    rows.push_back({"  the same vs bare copies (no allocation)", Median(codecTimes), Median(bareTimes),
                    decoded ? Median(bareRatios) : failed, "ns", TARGET_RATIO, false});
    // Against the copies that the block path implied, before the blocks
    // left our path.
    rows.push_back({"  the same vs the four copies of the block path", Median(codecTimes), Median(floorTimes),
                    decoded ? Median(floorRatios) : failed, "ns", 0.0});
    rows.push_back({"  the four copies vs minimal owning memcpy", Median(floorTimes), Median(minimalTimes),
                    Median(floorTimes) / Median(minimalTimes), "ns", 0.0});
    // What the message objects cost beside the encoding: the same command
    // written or read by hand (not a path of ours), held to the same target
    // for comparison only.
    const char* const withoutLabels[3] = {"  the same, sender by hand, vs minimal",
                                          "  the same, receiver by hand, vs minimal",
                                          "  the same, both by hand, vs minimal"};
    for (int which = 0; which < 3; ++which)
    {
        rows.push_back({withoutLabels[which], Median(withoutTimes[which]), Median(minimalTimes),
                        decodedWithout ? Median(withoutRatios[which]) : failed, "ns", TARGET_RATIO, false});
    }
}

OcaBlob MakeBlob()
{
    std::vector<OcaUint8> bytes(1024);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = static_cast<OcaUint8>(i * 7);
    }
    return OcaBlob(static_cast<OcaUint16>(bytes.size()), bytes.data());
}

OcaList<OcaFloat32> MakeFloatList()
{
    OcaList<OcaFloat32> list;
    for (int i = 0; i < 256; ++i)
    {
        list.Add(static_cast<OcaFloat32>(i) * 0.25f - 12.0f);
    }
    return list;
}
} // namespace

namespace
{
template <class Value>
bool RunCommandCodec(const Value& value, int iterations)
{
    CommandCodec<Value> codec(value);
    bool decoded(true);
    for (int i = 0; i < iterations; ++i)
    {
        codec.Encode();
        decoded = codec.Decode(false) && decoded;
    }
    return decoded;
}
} // namespace

bool RunOcp1PathCodecLoop(const char* kind, int iterations)
{
    const std::string which(kind);
    if ("blob" == which)
    {
        return RunCommandCodec(MakeBlob(), iterations);
    }
    if ("floats" == which)
    {
        return RunCommandCodec(MakeFloatList(), iterations);
    }
    if ("minimal" == which)
    {
        CommandCodec<OcaBlob> codec(MakeBlob());
        codec.Encode();
        MinimalCodec minimal(codec.GetPdu(), 1024);
        bool decoded(true);
        for (int i = 0; i < iterations; ++i)
        {
            minimal.Encode();
            decoded = minimal.Decode() && decoded;
        }
        return decoded;
    }
    return false;
}

void AddOcp1PathCodecRows(int rounds, std::vector<Ocp1PathRow>& rows)
{
    // Both payloads are 1024 bytes on the wire after their 2-byte length.
    AddRows(rounds, "1 KiB blob", MakeBlob(), 1024, rows);
    AddRows(rounds, "256 floats", MakeFloatList(), 1024, rows);
}

const char* Ocp1PathCodecReference()
{
    return "codec rows: a command encoded and decoded (parameters, PDU, framing, decoding into the value) against\n"
           "  minimal owning memcpy: the same header and payload written, the header checked and the payload copied\n"
           "    into a fresh std::vector (one allocation, as our decoded values own their bytes); the target is\n"
           "    judged against it;\n"
           "  whole-PDU memcpy codec (the old reference): the whole PDU copied in and out into an owning value, which\n"
           "    at about 1,050 bytes is above glibc's per-thread cache (1032 bytes) and so is allocated and freed\n"
           "    through the arena; bare copies: the same bytes in and out of preallocated buffers (no allocation);\n"
           "    both printed with the same target for comparison only;\n"
           "  the four copies of the block path: what a path through parameter blocks implies at the least\n"
           "    (payload into the caller's block, block into the send buffer, received bytes into the message's\n"
           "    block, block into the owning value), printed for comparison: ours encodes the arguments into the\n"
           "    send buffer and the received command takes the received bytes' storage, so two copies remain;\n"
           "  sender / receiver / both by hand: the same command with the fixed fields and the value written\n"
           "    straight into the PDU, or read from the received PDU while it is held, without message objects;\n"
           "    not a path of ours, printed to show what the message objects cost beside the copies.";
}
