// Frames arbitrary bytes and checks what must hold whatever they are: the
// same messages and refusals however the bytes are cut and however often the owner leaves a
// message for later, no byte held beyond one PDU, and a single PDU that is
// accepted alone is framed the same way in a stream.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/OCA/OCP.1/Ocp1PduFramer.h"
#include "FuzzSupport.h"

namespace
{
typedef std::vector<std::uint8_t> Bytes;

class Recorder : public Ocp1PduFramer::IVisitor
{
public:
    explicit Recorder(FuzzChoices* pRefusals = nullptr) : m_pRefusals(pRefusals) {}

    bool OnMessage(OcaHeader::OcaMessageType messageType, const OcaUint8* body, OcaUint32 size) override
    {
        if (Refuse())
        {
            return false;
        }
        FUZZ_CHECK(size >= 4);
        m_events.push_back("m" + std::to_string(static_cast<int>(messageType)) + ":" +
                           std::string(reinterpret_cast<const char*>(body), size));
        return true;
    }

    bool OnKeepAlive(OcaUint32 heartBeat, bool inMilliseconds) override
    {
        if (Refuse())
        {
            return false;
        }
        FUZZ_CHECK(0 != heartBeat);
        m_events.push_back("k" + std::to_string(heartBeat) + (inMilliseconds ? "ms" : "s"));
        return true;
    }

    void OnInvalid(Ocp1PduFramer::InvalidReason reason) override
    {
        m_events.push_back("i" + std::to_string(static_cast<int>(reason)));
    }

    std::vector<std::string> m_events;
    bool m_refused = false;

private:
    // Every refusal is followed by an acceptance, so framing always advances.
    bool Refuse()
    {
        if ((nullptr == m_pRefusals) || m_refused || (0 != m_pRefusals->Next(3)))
        {
            m_refused = false;
            return false;
        }
        m_refused = true;
        return true;
    }

    FuzzChoices* m_pRefusals;
};

// Whether held bytes without a sync byte are reported depends on the pieces
// by design (garbage followed by a PDU in the same piece is dropped
// silently); everything else must not.
std::vector<std::string> WithoutNoSync(const std::vector<std::string>& events)
{
    std::vector<std::string> kept;
    for (const std::string& event : events)
    {
        if (event != "i" + std::to_string(static_cast<int>(Ocp1PduFramer::INVALID_NO_SYNC)))
        {
            kept.push_back(event);
        }
    }
    return kept;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
    {
        return 0;
    }
    const OcaUint32 maxPdu(10 + (static_cast<OcaUint32>(data[0]) << 2));
    FuzzChoices choices(static_cast<std::uint32_t>(data[1]) << 8 | data[2]);
    const Bytes stream(data + 3, data + size);
    const OcaUint32 length(static_cast<OcaUint32>(stream.size()));

    // The whole stream in one piece.
    Ocp1PduFramer whole(maxPdu);
    Recorder wholeEvents;
    whole.Feed(stream.data(), length, wholeEvents);
    FUZZ_CHECK(whole.GetHeldByteCount() <= maxPdu);

    // The same bytes in pieces, through an owner's buffer, with messages
    // left for later now and then.
    Ocp1PduFramer pieces(maxPdu);
    Recorder pieceEvents(&choices);
    Bytes held;
    std::size_t position(0);
    while (position < stream.size())
    {
        const std::size_t piece(1 + choices.Next(32));
        const std::size_t end((position + piece < stream.size()) ? position + piece : stream.size());
        held.insert(held.end(), stream.begin() + static_cast<long>(position), stream.begin() + static_cast<long>(end));
        position = end;
        do
        {
            pieceEvents.m_refused = false;
            const OcaUint32 done(pieces.Frame(held.data(), static_cast<OcaUint32>(held.size()), pieceEvents));
            FUZZ_CHECK(done <= held.size());
            held.erase(held.begin(), held.begin() + done);
        } while (pieceEvents.m_refused);
        FUZZ_CHECK(held.size() <= maxPdu);
    }
    FUZZ_CHECK(WithoutNoSync(wholeEvents.m_events) == WithoutNoSync(pieceEvents.m_events));
    FUZZ_CHECK(whole.GetHeldByteCount() == held.size());
    FUZZ_CHECK(whole.IsBetweenPdus() == pieces.IsBetweenPdus());

    // Accepted as one PDU alone, the bytes are that PDU in a stream too.
    Recorder single;
    if (Ocp1PduFramer::FrameSingle(stream.data(), length, single))
    {
        Ocp1PduFramer framer(length);
        Recorder streamed;
        FUZZ_CHECK(length == framer.Frame(stream.data(), length, streamed));
        FUZZ_CHECK(single.m_events == streamed.m_events);
        FUZZ_CHECK(framer.IsBetweenPdus());
    }
    else
    {
        FUZZ_CHECK(1u == single.m_events.size());
        FUZZ_CHECK('i' == single.m_events[0][0]);
    }
    return 0;
}
