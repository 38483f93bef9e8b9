/*
 * Tests a framer that splits a stream of OCP.1 PDUs into messages and keep-alives and reports each
 * one to a visitor. Every stream is built from the Ocp1PduBytes.h helpers and fed two ways.
 * BufferOwner keeps its own buffer, calls Frame on it and drops only the bytes Frame reports as
 * done. Feed, by contrast, keeps unfinished bytes inside the framer. FrameInPieces requires both
 * paths to report the same events and to hold the same number of bytes. Recorder turns each report
 * into a line of text and can decline messages as a busy owner would, so the tests check that
 * declined messages are offered again, that each invalid input is reported once before framing
 * resumes, and that FrameSingle takes a buffer holding exactly one PDU.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/OCA/OCP.1/Ocp1PduFramer.h"
#include "common/OCA/OCP.1/Ocp1PduBytes.h"
#include "support/HexBytes.h"

namespace
{
typedef std::vector<std::uint8_t> Bytes;
typedef std::vector<std::string> Events;

// Largest PDU, in bytes with the sync byte, that the framers built here accept; the size test uses
// its own limit of 64.
const OcaUint32 gs_maxPdu = 1024;

Bytes Pdu(std::uint8_t type, std::uint16_t count, const Bytes& bodies)
{
    // The size field counts 9 plus the body bytes, so a 2-byte keep-alive body gives size 11
    // (0x0B) and a 12-byte PDU with the sync byte.
    return Concat({PduHead(type, count, bodies.size()), bodies});
}

// A command body to object 4096, method 3.1, parameter count 0, with the
// given size field and as many bytes as that claims (at least 17).
Bytes CommandBody(std::uint32_t handle, std::uint32_t size = 17)
{
    Bytes body;
    AppendBigEndian(body, size, 4);
    AppendBigEndian(body, handle, 4);
    AppendBigEndian(body, 4096, 4);
    Bytes rest = HexBytes("00 03 00 01 00");
    body.insert(body.end(), rest.begin(), rest.end());
    // The padding byte 0xAB is never the 0x3B sync byte, so padding cannot be taken for a PDU
    // start during resynchronisation; a size below 17 still leaves all 17 fixed bytes, so the
    // field then claims fewer bytes than are present.
    body.resize(std::max<std::size_t>(size, 17), 0xAB);
    return body;
}

// The Recorder calls this on body + 4, the field right after each body's own 4-byte size, such as
// a command's handle.
std::uint32_t BigEndian32(const OcaUint8* bytes)
{
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
           (static_cast<std::uint32_t>(bytes[2]) << 8) | bytes[3];
}

// Writes down what the framer reports, one text per event, and can leave
// messages as a busy owner would.
class Recorder : public Ocp1PduFramer::IVisitor
{
public:
    // Returning false leaves the message with the framer, to be offered again on a later pass;
    // otherwise one line such as "cmd h=7 n=17" is logged for CommandBody(7).
    bool OnMessage(OcaHeader::OcaMessageType messageType, const OcaUint8* body, OcaUint32 size) override
    {
        if (!Accept())
        {
            return false;
        }
        std::ostringstream text;
        // As the tests use them, PDU type byte 0 arrives as OCA_MSG_CMD, 1 as OCA_MSG_CMD_RRQ, 2
        // as OCA_MSG_NTF and 3 as OCA_MSG_RSP.
        switch (messageType)
        {
        case OcaHeader::OCA_MSG_CMD:
            text << "cmd h=" << BigEndian32(body + 4);
            break;
        case OcaHeader::OCA_MSG_CMD_RRQ:
            text << "cmdrrq h=" << BigEndian32(body + 4);
            break;
        case OcaHeader::OCA_MSG_NTF:
            text << "ntf o=" << BigEndian32(body + 4);
            break;
        case OcaHeader::OCA_MSG_RSP:
            text << "rsp h=" << BigEndian32(body + 4);
            break;
        default:
            text << "type " << static_cast<int>(messageType);
            break;
        }
        // n is the whole body size, including the body's own 4-byte size field, so a minimal
        // command body gives n=17.
        text << " n=" << size;
        m_events.push_back(text.str());
        // The body is copied so the tests can compare its exact bytes after Frame has returned.
        m_bodies.push_back(Bytes(body, body + size));
        return true;
    }

    bool OnKeepAlive(OcaUint32 heartBeat, bool inMilliseconds) override
    {
        if (!Accept())
        {
            return false;
        }
        // The expected events show a 2-byte keep-alive body as seconds and a 4-byte body as
        // milliseconds.
        m_events.push_back("keepalive " + std::to_string(heartBeat) + (inMilliseconds ? " ms" : " s"));
        return true;
    }

    void OnInvalid(Ocp1PduFramer::InvalidReason reason) override
    {
        // Invalid reports cannot be declined: this returns nothing and never consults Accept.
        m_events.push_back(std::string("invalid: ") + Ocp1PduFramer::GetReasonText(reason));
    }

    Events m_events;
    std::vector<Bytes> m_bodies;
    // Messages and keep-alives still to be taken before the rest is left
    // where it is; negative: no limit.
    int m_accept = -1;
    // Counts offers that were refused while m_accept was 0.
    int m_refused = 0;

private:
    // With m_accept at 1, the first offer is taken and the count drops to 0; the next offer is
    // refused and counted in m_refused.
    bool Accept()
    {
        if (0 == m_accept)
        {
            ++m_refused;
            return false;
        }
        if (m_accept > 0)
        {
            --m_accept;
        }
        return true;
    }
};

// An owner with its own buffer: it keeps what Frame is not done with and
// appends each new piece behind it.
class BufferOwner
{
public:
    explicit BufferOwner(OcaUint32 maxPdu = gs_maxPdu) : m_framer(maxPdu) {}

    void Receive(const Bytes& piece)
    {
        m_held.insert(m_held.end(), piece.begin(), piece.end());
        // New bytes go behind the unfinished ones, so Frame always sees the stream in order from
        // its first unfinished byte.
        Pass();
    }

    void Pass()
    {
        // Frame returns how many leading bytes it is done with; only those are erased.
        const OcaUint32 done = m_framer.Frame(m_held.data(), static_cast<OcaUint32>(m_held.size()), m_recorder);
        // A count larger than the held bytes would make the erase below run past the end, so the
        // test stops here instead.
        ASSERT_LE(done, m_held.size());
        m_held.erase(m_held.begin(), m_held.begin() + done);
    }

    Ocp1PduFramer m_framer;
    Recorder m_recorder;
    Bytes m_held;
};

// Feeds the stream cut at the given positions, once through an owner's
// buffer and once through the framer's own, and answers the events, which
// must be the same both ways.
Events FrameInPieces(const Bytes& stream, const std::vector<std::size_t>& cuts)
{
    // One framer for each feeding path, both with the same limit, fed identical pieces.
    BufferOwner owner;
    Ocp1PduFramer framer(gs_maxPdu);
    Recorder recorder;
    std::size_t start = 0;
    std::vector<std::size_t> ends(cuts);
    // The stream size is the last end, so no cuts give one whole piece, and cuts {5} give the
    // pieces [0,5) and [5,n).
    ends.push_back(stream.size());
    for (std::size_t end : ends)
    {
        Bytes piece(stream.begin() + static_cast<long>(start), stream.begin() + static_cast<long>(end));
        owner.Receive(piece);
        // Feed keeps unfinished bytes inside the framer; the count of held bytes is compared with
        // the owner's buffer below.
        framer.Feed(piece.data(), static_cast<OcaUint32>(piece.size()), recorder);
        start = end;
    }
    EXPECT_EQ(owner.m_recorder.m_events, recorder.m_events);
    EXPECT_EQ(owner.m_held.size(), framer.GetHeldByteCount());
    return recorder.m_events;
}

// Every way of cutting the stream in two, and one byte per piece.
void ExpectSameForEverySplit(const Bytes& stream, const Events& expected)
{
    // A stream of n bytes is fed once whole, n − 1 times in two pieces, and once as n single
    // bytes.
    EXPECT_EQ(expected, FrameInPieces(stream, {}));
    for (std::size_t split = 1; split < stream.size(); ++split)
    {
        SCOPED_TRACE("split at " + std::to_string(split));
        // ASSERT ends the test at the first mismatching split instead of reporting every later
        // split as well.
        ASSERT_EQ(expected, FrameInPieces(stream, {split}));
    }
    std::vector<std::size_t> everyByte;
    for (std::size_t position = 1; position < stream.size(); ++position)
    {
        everyByte.push_back(position);
    }
    SCOPED_TRACE("one byte per piece");
    EXPECT_EQ(expected, FrameInPieces(stream, everyByte));
}

// ---------------------------------------------------------------------------
// Valid streams

TEST(Ocp1PduFramerTest, CommandPduGivesExactlyItsBody)
{
    // The header reads: sync 3B, version 00 01, size 0x1A = 26 = 9 + 17, type 00, count 00 01. The
    // 17-byte body has handle 7.
    Bytes pdu = HexBytes("3B 00 01 00 00 00 1A 00 00 01 00 00 00 11 00 00 00 07 00 00 10 00 00 03 00 01 00");
    Ocp1PduFramer framer(gs_maxPdu);
    Recorder recorder;
    // The whole PDU is reported done, so an owner keeps none of it.
    EXPECT_EQ(pdu.size(), framer.Frame(pdu.data(), static_cast<OcaUint32>(pdu.size()), recorder));
    EXPECT_THAT(recorder.m_events, ::testing::ElementsAre("cmd h=7 n=17"));
    ASSERT_EQ(1u, recorder.m_bodies.size());
    EXPECT_EQ("00 00 00 11 00 00 00 07 00 00 10 00 00 03 00 01 00", ToHex(recorder.m_bodies[0]));
    EXPECT_TRUE(framer.IsBetweenPdus());
}

TEST(Ocp1PduFramerTest, KeepAlivesGiveTheirHeartbeatAndUnit)
{
    Bytes stream = Concat({HexBytes("3B 00 01 00 00 00 0B 04 00 01 00 05"),
                           HexBytes("3B 00 01 00 00 00 0D 04 00 01 00 00 05 DC"),
                           // Counting two, the 4 bytes are still one keep-alive.
                           HexBytes("3B 00 01 00 00 00 0D 04 00 02 00 05 00 05")});
    // A 4-byte body is milliseconds: 00 00 05 DC is 1500, and 00 05 00 05 is 5 × 65536 + 5 =
    // 327685.
    ExpectSameForEverySplit(stream, {"keepalive 5 s", "keepalive 1500 ms", "keepalive 327685 ms"});
}

// PDUs of every kind, with sync bytes inside bodies and parameters.
Bytes MixedStream()
{
    // Bytes 17 and 18 lie in the 0xAB padding of a 20-byte body, so any search for sync bytes
    // inside a PDU would misframe here.
    Bytes withSyncInside = CommandBody(1, 20);
    withSyncInside[17] = 0x3B;
    withSyncInside[18] = 0x3B;
    // The response's last parameter byte is also 0x3B. Pdu(1, 0, Bytes()) is an empty PDU with
    // count 0 and must add no event.
    return Concat({Pdu(0, 2, Concat({withSyncInside, CommandBody(2)})), Pdu(4, 1, HexBytes("00 05")),
                   Pdu(3, 1, HexBytes("00 00 00 0B 00 00 00 09 00 01 3B")),
                   Pdu(2, 1, HexBytes("00 00 00 0D 00 00 10 01 00 01 00 02 00")), Pdu(1, 0, Bytes()),
                   Pdu(1, 1, CommandBody(3))});
}

// One event per message, in stream order; the empty PDU contributes nothing.
const Events gs_mixedEvents{"cmd h=1 n=20",  "cmd h=2 n=17", "keepalive 5 s", "rsp h=9 n=11",
                            "ntf o=4097 n=13", "cmdrrq h=3 n=17"};

TEST(Ocp1PduFramerTest, MixedStreamIsTheSameForEverySplit)
{
    ExpectSameForEverySplit(MixedStream(), gs_mixedEvents);
}

TEST(Ocp1PduFramerTest, MixedStreamIsTheSameInRandomPieces)
{
    Bytes stream = MixedStream();
    // A fixed seed makes every run cut the stream at the same positions.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<std::size_t> pieceLength(1, 16);
    for (int round = 0; round < 50; ++round)
    {
        SCOPED_TRACE(round);
        std::vector<std::size_t> cuts;
        // Pieces of 1 to 16 bytes are cut until the end of the stream; the last piece is whatever
        // remains.
        for (std::size_t position = pieceLength(random); position < stream.size(); position += pieceLength(random))
        {
            cuts.push_back(position);
        }
        ASSERT_EQ(gs_mixedEvents, FrameInPieces(stream, cuts));
    }
}

TEST(Ocp1PduFramerTest, PduOfTheLargestSizeIsDeliveredOneByteMoreIsInvalid)
{
    const OcaUint32 largest = 64;
    // 64 minus 10 header bytes leaves a 54-byte body, so this PDU is exactly 64 bytes; one more
    // body byte makes the next PDU 65 bytes.
    Bytes fits = Pdu(0, 1, CommandBody(1, largest - 10));
    Bytes tooLarge = Pdu(0, 1, CommandBody(2, largest - 9));
    ASSERT_EQ(largest, fits.size());
    BufferOwner owner(largest);
    owner.Receive(fits);
    // Only the 10-byte header of the oversized PDU arrives first, which is enough for the size to
    // be refused.
    owner.Receive(Bytes(tooLarge.begin(), tooLarge.begin() + 10));
    // The rest of the refused PDU holds no sync byte and passes silently.
    owner.Receive(Bytes(tooLarge.begin() + 10, tooLarge.end()));
    owner.Receive(Pdu(1, 1, CommandBody(3)));
    EXPECT_THAT(owner.m_recorder.m_events,
                ::testing::ElementsAre("cmd h=1 n=54", "invalid: PDU size out of range", "cmdrrq h=3 n=17"));
    // Nothing stays held: the refused PDU's remaining bytes were passed over, not kept.
    EXPECT_TRUE(owner.m_held.empty());
}

TEST(Ocp1PduFramerTest, EmptyPduDeliversNothing)
{
    // Count 0 and size 9: a header with nothing after it.
    ExpectSameForEverySplit(Concat({Pdu(3, 0, Bytes()), Pdu(1, 1, CommandBody(8))}), {"cmdrrq h=8 n=17"});
}

// ---------------------------------------------------------------------------
// Garbage and resynchronisation

TEST(Ocp1PduFramerTest, BytesBeforeASyncByteInTheSamePieceAreDroppedSilently)
{
    BufferOwner owner;
    // Because the three leading bytes arrive in the same piece as a PDU, they are dropped without
    // an invalid event.
    owner.Receive(Concat({HexBytes("00 11 22"), Pdu(1, 1, CommandBody(7))}));
    EXPECT_THAT(owner.m_recorder.m_events, ::testing::ElementsAre("cmdrrq h=7 n=17"));
}

TEST(Ocp1PduFramerTest, PiecesWithoutSyncByteAreReportedOnceUntilAPduFollows)
{
    BufferOwner owner;
    owner.Receive(HexBytes("00 11 22"));
    owner.Receive(HexBytes("33 44"));
    // Bytes without a sync byte are not held, since none of them can begin a PDU.
    EXPECT_TRUE(owner.m_held.empty());
    owner.Receive(Pdu(1, 1, CommandBody(7)));
    // Both earlier syncless pieces together produced one report; after a PDU, a syncless piece is
    // reported again.
    owner.Receive(HexBytes("55"));
    EXPECT_THAT(owner.m_recorder.m_events, ::testing::ElementsAre("invalid: no sync byte", "cmdrrq h=7 n=17",
                                                                  "invalid: no sync byte"));
}

// A refused part followed by a valid PDU in the same bytes.
struct InvalidCase
{
    const char* name;
    Bytes bytes;
    // Events of the refused part: exactly one invalid report, and for a PDU
    // whose bytes after its last message are skipped, its messages.
    Events events;
};

void PrintTo(const InvalidCase& value, std::ostream* out)
{
    *out << value.name;
}

class Ocp1PduFramerInvalidTest : public ::testing::TestWithParam<InvalidCase>
{
};

TEST_P(Ocp1PduFramerInvalidTest, IsReportedOnceAndTheNextPduDeliveredForEverySplit)
{
    Events expected = GetParam().events;
    // Each case is followed by a valid command PDU with handle 8, which must be delivered however
    // the bytes are cut.
    expected.push_back("cmdrrq h=8 n=17");
    ExpectSameForEverySplit(Concat({GetParam().bytes, Pdu(1, 1, CommandBody(8))}), expected);
}

// Only the low byte of CommandBody's size field is overwritten, so size must be below 256. The
// body is then cut or zero-padded to present bytes; for example, (18, 17) claims one byte more
// than it brings.
Bytes BodyClaiming(std::uint32_t size, std::size_t present)
{
    Bytes body = CommandBody(7);
    body[3] = static_cast<std::uint8_t>(size);
    body.resize(present, 0);
    return body;
}

// Minimum body sizes probed here are 17 for a command, 10 for a response and 13 for a
// notification. SmuggledInnerPdu's size covers its command plus a whole 27-byte inner PDU, but
// with count 1 those 27 bytes are skipped as part of the outer PDU, so handle 666 never appears.
// TypeByte5 has only a header, and the refusal does not wait for its body.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ocp1PduFramerInvalidTest,
    ::testing::Values(
        InvalidCase{"SizeNineWithCommandAfter", Concat({PduHead(1, 1, 0), CommandBody(7)}),
                    {"invalid: fewer messages than counted"}},
        InvalidCase{"SmuggledInnerPdu",
                    Concat({PduHead(1, 1, 17 + 27), CommandBody(7), Pdu(1, 1, CommandBody(666))}),
                    {"invalid: bytes after the last message", "cmdrrq h=7 n=17"}},
        InvalidCase{"CountTwoWithOneBody", Concat({PduHead(1, 2, 17), CommandBody(7)}),
                    {"invalid: fewer messages than counted"}},
        InvalidCase{"BodyCrossingThePduEnd", Concat({PduHead(1, 1, 17), BodyClaiming(18, 17)}),
                    {"invalid: message crosses the end of its PDU"}},
        InvalidCase{"SizeFieldCrossingThePduEnd", Concat({PduHead(1, 2, 19), CommandBody(7), HexBytes("00 00")}),
                    {"invalid: message crosses the end of its PDU"}},
        InvalidCase{"Version2", Concat({HexBytes("3B 00 02 00 00 00 1A 01 00 01"), CommandBody(7)}),
                    {"invalid: unsupported protocol version"}},
        InvalidCase{"Version0", Concat({HexBytes("3B 00 00 00 00 00 1A 01 00 01"), CommandBody(7)}),
                    {"invalid: unsupported protocol version"}},
        InvalidCase{"HugeSize", Concat({HexBytes("3B 00 01 FF FF FF F0 01 00 01"), CommandBody(7)}),
                    {"invalid: PDU size out of range"}},
        InvalidCase{"LargestSizeField", HexBytes("3B 00 01 FF FF FF FF 01 00 01"), {"invalid: PDU size out of range"}},
        InvalidCase{"SizeBelowHeader", Concat({HexBytes("3B 00 01 00 00 00 08 01 00 01"), CommandBody(7)}),
                    {"invalid: PDU size out of range"}},
        InvalidCase{"TypeByte5", HexBytes("3B 00 01 00 00 00 1A 05 00 01"), {"invalid: unknown message type"}},
        InvalidCase{"HeartbeatZero", HexBytes("3B 00 01 00 00 00 0B 04 00 01 00 00"),
                    {"invalid: keep-alive with heartbeat 0"}},
        InvalidCase{"HeartbeatZeroMilliseconds", HexBytes("3B 00 01 00 00 00 0D 04 00 01 00 00 00 00"),
                    {"invalid: keep-alive with heartbeat 0"}},
        InvalidCase{"KeepAliveBodyOf3", HexBytes("3B 00 01 00 00 00 0C 04 00 01 00 00 05"),
                    {"invalid: keep-alive of invalid size"}},
        InvalidCase{"CommandBodyBelow17", Concat({PduHead(1, 1, 16), BodyClaiming(16, 16)}),
                    {"invalid: message smaller than its fixed fields"}},
        InvalidCase{"ResponseBodyBelow10", Pdu(3, 1, HexBytes("00 00 00 09 00 00 00 09 00")),
                    {"invalid: message smaller than its fixed fields"}},
        InvalidCase{"NotificationBodyBelow13", Pdu(2, 1, HexBytes("00 00 00 0C 00 00 10 01 00 01 00 02")),
                    {"invalid: message smaller than its fixed fields"}},
        InvalidCase{"CountZeroWithBody", Concat({PduHead(3, 0, 10), HexBytes("00 00 00 0A 00 00 00 09 00 00")}),
                    {"invalid: bytes after the last message"}}),
    [](const ::testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.name); });

TEST(Ocp1PduFramerTest, ValidPduInsideARefusedOneIsFoundByResynchronising)
{
    // The inner PDU read as the outer's second body crosses its end, so the
    // outer PDU is refused; framing resumes after its sync byte and finds
    // the inner PDU.
    Bytes stream = Concat({PduHead(1, 3, 17 + 27), CommandBody(7), Pdu(1, 1, CommandBody(9))});
    // With count 3, the inner PDU's first bytes 3B 00 01 00 are read as a second size field,
    // 0x3B000100, far past the outer PDU's end.
    ExpectSameForEverySplit(stream, {"invalid: message crosses the end of its PDU", "cmdrrq h=9 n=17"});
}

// ---------------------------------------------------------------------------
// Messages the owner cannot take yet

TEST(Ocp1PduFramerTest, MessageLeftByTheVisitorIsOfferedAgain)
{
    BufferOwner owner;
    Bytes first = Pdu(0, 2, Concat({CommandBody(1), CommandBody(2)}));
    // 0 makes the Recorder refuse every offer.
    owner.m_recorder.m_accept = 0;
    owner.Receive(Concat({first, Pdu(4, 1, HexBytes("00 05"))}));
    EXPECT_TRUE(owner.m_recorder.m_events.empty());
    // Only the header is done with; the bodies wait at the front.
    EXPECT_EQ(first.size() - 10 + 12, owner.m_held.size());
    EXPECT_FALSE(owner.m_framer.IsBetweenPdus());

    owner.m_recorder.m_accept = -1;
    // Pass offers the held bytes again without new input, and the framer resumes inside the PDU it
    // had started.
    owner.Pass();
    EXPECT_THAT(owner.m_recorder.m_events, ::testing::ElementsAre("cmd h=1 n=17", "cmd h=2 n=17", "keepalive 5 s"));
    EXPECT_TRUE(owner.m_held.empty());
    EXPECT_TRUE(owner.m_framer.IsBetweenPdus());
}

TEST(Ocp1PduFramerTest, SecondMessageAndKeepAliveCanBeLeftToo)
{
    BufferOwner owner;
    // One offer is taken; every later one is refused.
    owner.m_recorder.m_accept = 1;
    owner.Receive(Concat({Pdu(0, 2, Concat({CommandBody(3), CommandBody(4)})), Pdu(4, 1, HexBytes("00 06"))}));
    EXPECT_THAT(owner.m_recorder.m_events, ::testing::ElementsAre("cmd h=3 n=17"));
    // 17 bytes for the second command body plus 12 for the untouched keep-alive PDU.
    EXPECT_EQ(17u + 12u, owner.m_held.size());

    owner.m_recorder.m_accept = 1;
    owner.Pass();
    EXPECT_THAT(owner.m_recorder.m_events, ::testing::ElementsAre("cmd h=3 n=17", "cmd h=4 n=17"));
    // The keep-alive's header is done with, its body waits.
    EXPECT_EQ(2u, owner.m_held.size());
    EXPECT_FALSE(owner.m_framer.IsBetweenPdus());

    owner.m_recorder.m_accept = -1;
    owner.Pass();
    EXPECT_THAT(owner.m_recorder.m_events,
                ::testing::ElementsAre("cmd h=3 n=17", "cmd h=4 n=17", "keepalive 6 s"));
    EXPECT_TRUE(owner.m_held.empty());
    EXPECT_TRUE(owner.m_framer.IsBetweenPdus());
}

// ---------------------------------------------------------------------------
// One PDU in a buffer of its own (a datagram)

struct SingleCase
{
    const char* name;
    Bytes bytes;
    bool valid;
    Events events;
};

void PrintTo(const SingleCase& value, std::ostream* out)
{
    *out << value.name;
}

class Ocp1PduFramerSingleTest : public ::testing::TestWithParam<SingleCase>
{
};

TEST_P(Ocp1PduFramerSingleTest, TakesExactlyOneValidPdu)
{
    const SingleCase& c = GetParam();
    // A heap copy of exactly the bytes, so that a read past them is caught.
    std::vector<OcaUint8> copy(c.bytes);
    Recorder recorder;
    // FrameSingle returns whether the buffer is exactly one valid PDU; the Empty case passes
    // nullptr with size 0.
    EXPECT_EQ(c.valid, Ocp1PduFramer::FrameSingle(copy.empty() ? nullptr : copy.data(),
                                                  static_cast<OcaUint32>(copy.size()), recorder));
    EXPECT_EQ(c.events, recorder.m_events);
}

Bytes WithFirstByte(Bytes bytes, std::uint8_t first)
{
    bytes[0] = first;
    return bytes;
}

// A 13-byte notification body: size 0x0D, then a field that the Recorder prints as o=4097.
const Bytes gs_notification = HexBytes("00 00 00 0D 00 00 10 01 00 01 00 02 00");

// HeaderCutShort has 9 bytes, one short of a full header. In SizeSmallerThanTheDatagram the header
// counts 12 body bytes but 13 follow, and the test expects this reported as bytes after the last
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ocp1PduFramerSingleTest,
    ::testing::Values(
        SingleCase{"OneNotification", Pdu(2, 1, gs_notification), true, {"ntf o=4097 n=13"}},
        SingleCase{"TwoNotifications", Pdu(2, 2, Concat({gs_notification, gs_notification})), true,
                   {"ntf o=4097 n=13", "ntf o=4097 n=13"}},
        SingleCase{"KeepAlive", HexBytes("3B 00 01 00 00 00 0B 04 00 01 00 05"), true, {"keepalive 5 s"}},
        SingleCase{"Empty", Bytes(), false, {"invalid: no sync byte"}},
        SingleCase{"NoSyncByte", WithFirstByte(Pdu(2, 1, gs_notification), 0x3A), false, {"invalid: no sync byte"}},
        SingleCase{"HeaderCutShort", HexBytes("3B 00 01 00 00 00 16 02 00"), false, {"invalid: PDU cut short"}},
        SingleCase{"SizeLargerThanTheDatagram",
                   Concat({PduHead(2, 1, 14), gs_notification}), false, {"invalid: PDU cut short"}},
        SingleCase{"SizeSmallerThanTheDatagram", Concat({PduHead(2, 1, 12), gs_notification}), false,
                   {"invalid: bytes after the last message"}},
        SingleCase{"BytesAfterThePdu", Concat({Pdu(2, 1, gs_notification), HexBytes("00")}), false,
                   {"invalid: bytes after the last message"}},
        SingleCase{"SecondPduAfterThePdu", Concat({Pdu(2, 1, gs_notification), Pdu(2, 1, gs_notification)}), false,
                   {"invalid: bytes after the last message"}},
        SingleCase{"BytesAfterTheLastMessage", Pdu(2, 1, Concat({gs_notification, HexBytes("00")})), false,
                   {"invalid: bytes after the last message"}},
        SingleCase{"CountTwoWithOneBody", Pdu(2, 2, gs_notification), false, {"invalid: fewer messages than counted"}},
        SingleCase{"Version2", Concat({HexBytes("3B 00 02 00 00 00 16 02 00 01"), gs_notification}), false,
                   {"invalid: unsupported protocol version"}},
        SingleCase{"HeartbeatZero", HexBytes("3B 00 01 00 00 00 0B 04 00 01 00 00"), false,
                   {"invalid: keep-alive with heartbeat 0"}}),
    [](const ::testing::TestParamInfo<SingleCase>& info) { return std::string(info.param.name); });

TEST(Ocp1PduFramerTest, SingleStopsOfferingWhenTheVisitorDeclines)
{
    Bytes datagram = Pdu(2, 2, Concat({gs_notification, gs_notification}));
    Recorder recorder;
    recorder.m_accept = 0;
    // The PDU is valid, so FrameSingle returns true even though the visitor declined the first
    // message.
    EXPECT_TRUE(Ocp1PduFramer::FrameSingle(datagram.data(), static_cast<OcaUint32>(datagram.size()), recorder));
    // A single refusal shows that the second notification was not offered once the first was
    // declined.
    EXPECT_EQ(1, recorder.m_refused);
    EXPECT_TRUE(recorder.m_events.empty());
}
} // namespace
