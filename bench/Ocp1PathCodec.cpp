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
constexpr double TARGET_RATIO = 3.0;

// Keeps the compiler from dropping or merging work whose result is unused.
inline void Escape(const void* pointer)
{
    asm volatile("" : : "g"(pointer) : "memory");
}

// A command as a proxy sends it (parameters encoded into the caller's block,
// the command built by the network, the PDU marshalled into the send buffer)
// and as a device takes it (the PDU framed, the command body decoded, the
// parameters read into the method's arguments). Message objects are made
// once and reused, as a pool of fixed capacity lends them.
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
          m_decoded(false)
    {
    }

    void Encode()
    {
        m_block.WriteParameters(std::tuple<const Value&>(m_value), m_writer);
        m_command.CarryParameters(7, 4096, OcaMethodID(5, 1), m_block);
        m_header.PreparePdu(OcaHeader::OCA_MSG_CMD_RRQ, m_messages, m_writer);
        OcaUint8* destination(m_pdu.data());
        m_header.MarshalPdu(m_messages, &destination, m_writer);
        m_command.DropCarriedParameters();
        m_pduSize = m_header.GetPduSize();
        Escape(m_pdu.data());
    }

    // With check, also compares what was decoded with what was encoded
    // (done once, outside the timed rounds).
    bool Decode(bool check)
    {
        m_decoded = false;
        if (!Ocp1PduFramer::FrameSingle(m_pdu.data(), m_pduSize, *this) || !m_decoded)
        {
            return false;
        }
        std::tuple<Value> arguments;
        const bool result(m_received.GetParameters().ReadParameters(arguments, m_reader, false, false));
        Escape(&arguments);
        return result && (!check || (std::get<0>(arguments) == m_value));
    }

    OcaUint32 GetPduSize() const { return m_pduSize; }

private:
    bool OnMessage(OcaHeader::OcaMessageType, const OcaUint8* body, OcaUint32 size) override
    {
        OcaUint32 bytesLeft(size);
        const OcaUint8* source(body);
        m_decoded = m_received.Unmarshal(bytesLeft, &source, m_reader);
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
    std::vector<OcaUint8> m_pdu;
    OcaUint32 m_pduSize;
    const Value m_value;
    bool m_decoded;
};

// The raw limits, two of them, both printed with their ratio: the memcpy
// codec copies the same bytes into a send buffer and out again into a value
// that owns them (a std::vector: one allocation, as every decoded value of
// ours owns its bytes); bare copies copy them in and out of preallocated
// buffers, with no value and no allocation. The target is judged against
// the memcpy codec; the bare copies show the floor below it.
class MemcpyCodec
{
public:
    explicit MemcpyCodec(OcaUint32 size)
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
void AddRows(int rounds, const char* name, const Value& value, std::vector<Ocp1PathRow>& rows)
{
    CommandCodec<Value> codec(value);
    codec.Encode();
    const bool checked(codec.Decode(true));
    MemcpyCodec raw(codec.GetPduSize());

    std::vector<double> codecTimes;
    std::vector<double> rawTimes;
    std::vector<double> bareTimes;
    std::vector<double> ratios;
    std::vector<double> bareRatios;
    bool decoded(checked);
    for (int batch = 0; batch < rounds * BATCHES_PER_ROUND; ++batch)
    {
        const double codecTime(NanosecondsPerIteration([&codec, &decoded]() {
            codec.Encode();
            decoded = codec.Decode(false) && decoded;
        }));
        const double rawTime(NanosecondsPerIteration([&raw]() {
            raw.Encode();
            raw.Decode();
        }));
        const double bareTime(NanosecondsPerIteration([&raw]() {
            raw.Encode();
            raw.DecodeBare();
        }));
        codecTimes.push_back(codecTime);
        rawTimes.push_back(rawTime);
        bareTimes.push_back(bareTime);
        ratios.push_back(codecTime / rawTime);
        bareRatios.push_back(codecTime / bareTime);
    }

    // A codec that does not give back what it was given misses any target.
    const std::string label(std::string("codec, ") + name + (decoded ? "" : " (DECODE FAILED)"));
    rows.push_back({label + ", vs memcpy codec", Median(codecTimes), Median(rawTimes),
                    decoded ? Median(ratios) : std::numeric_limits<double>::infinity(), "ns", TARGET_RATIO});
    // The same target held against the floor, so that the table says
    // plainly whether it would be met there too.
    rows.push_back({"  the same vs bare copies (no allocation)", Median(codecTimes), Median(bareTimes),
                    decoded ? Median(bareRatios) : std::numeric_limits<double>::infinity(), "ns", TARGET_RATIO,
                    false});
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

void AddOcp1PathCodecRows(int rounds, std::vector<Ocp1PathRow>& rows)
{
    AddRows(rounds, "1 KiB blob", MakeBlob(), rows);
    AddRows(rounds, "256 floats", MakeFloatList(), rows);
}

const char* Ocp1PathCodecReference()
{
    return "codec rows: a command encoded and decoded (parameters, PDU, framing, decoding into the value) against\n"
           "  the memcpy codec: the same bytes copied into a send buffer and out into an owning value (one allocation,\n"
           "    as our decoded values own their bytes); the target is judged against it;\n"
           "  bare copies: the same bytes copied in and out of preallocated buffers (no allocation); printed with\n"
           "    the same target for comparison only.";
}
