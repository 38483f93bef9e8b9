/*
 * Drives the metadata agents of a simulated endpoint and gateway through Execute with encoded
 * parameters, and checks the status, the result bytes, the announced events and, for the gateway,
 * the writes it makes to live objects. The fixture's Call is the single entry point. It turns each
 * answer into comparable strings and keeps the last live writes in m_liveWrites, so those must be
 * read right after the call that made them. Each test starts from fresh agents, so values kept by
 * one call are visible only to later calls in the same test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/SimMetadataAgent.h"
#include "support/HexBytes.h"

// The metadata agents of the simulated devices, bytes in and answers out:
// what they keep, what they answer and what they announce.

namespace
{
// Short alias used by every parameter builder below.
typedef SimCodec C;

// A filter record on the wire: the given fields, the rest 0 or empty.
SimBytes Record(float freq, const std::string& filterID, const std::string& bFilterID, const std::string& zoneID,
                const std::string& groupID, OcaInt32 filterType, OcaInt32 channel, OcaInt32 msgID)
{
    // The eight Float32 values are the frequency, -1.0, 0.7 and five zeros. The four strings
    // follow, then the four Int32 values.
    return C::Concat({C::F32(freq), C::F32(-1.0F), C::F32(0.7F), C::F32(0), C::F32(0), C::F32(0), C::F32(0),
                      C::F32(0), C::String(filterID), C::String(bFilterID), C::String(zoneID), C::String(groupID),
                      C::I32(filterType), C::I32(0), C::I32(channel), C::I32(msgID)});
}

class SimMetadataAgentTest : public ::testing::Test
{
protected:
    // Only the gateway gets an identifying text. Method 9 on the gateway answers that text back.
    SimMetadataAgentTest()
        : m_endpoint(SimMetadataAgent::Kind::ENDPOINT, std::string())
        , m_gateway(SimMetadataAgent::Kind::GATEWAY, "02:00:00:00:00:02")
    {
    }

    // The status of a call, its results in hex and its events as
    // "index: value hex" (or "none" when the agent has no such method).
    struct Outcome
    {
        OcaStatus status;
        std::string results;
        std::vector<std::string> events;
    };

    // Every call uses method level 3. When Execute returns false, meaning the agent has no such
    // method, the result is reported as OCASTATUS_BAD_METHOD with no results or events.
    Outcome Call(SimMetadataAgent& agent, OcaUint16 index, OcaUint8 count = 0, const SimBytes& parameters = SimBytes())
    {
        SimAgentAnswer answer;
        if (!agent.Execute(3, index, count, parameters, answer))
        {
            return Outcome{OCASTATUS_BAD_METHOD, "", {}};
        }
        Outcome outcome{answer.status, ToHex(answer.results), {}};
        for (const auto& event : answer.events)
        {
            // Events are pairs of an event index and value bytes, flattened to "index: hex" so
            // that whole vectors compare at once.
            outcome.events.push_back(std::to_string(event.first) + ": " + ToHex(event.second));
        }
        // Overwritten on every call that reaches the agent, including calls that make no live
        // writes.
        m_liveWrites = answer.liveWrites;
        return outcome;
    }

    // The notification value of a list of texts.
    static std::string Items(const std::vector<std::string>& items) { return ToHex(C::TextList(items)); }

    SimMetadataAgent m_endpoint;
    SimMetadataAgent m_gateway;
    // Each entry pairs a target object number and two 16-bit numbers with the bytes written. The
    // gateway server-create test reads entries by position.
    std::vector<std::pair<std::tuple<OcaONo, OcaUint16, OcaUint16>, SimBytes>> m_liveWrites;
};
} // namespace

TEST_F(SimMetadataAgentTest, MethodsWithoutAnOperationAndUndecodableParametersAreRefused)
{
    // Indices inside each agent's method range that have no operation, checked one by one.
    for (OcaUint16 index : {0, 3, 6, 28, 36, 60, 80, 81, 111, 119, 124, 125, 130, 134, 144, 153})
    {
        EXPECT_EQ(OCASTATUS_BAD_METHOD, Call(m_endpoint, index).status) << index;
    }
    for (OcaUint16 index : {0, 51})
    {
        EXPECT_EQ(OCASTATUS_BAD_METHOD, Call(m_gateway, index).status) << index;
    }
    SimAgentAnswer answer;
    // A method level other than 3 is refused by Execute itself rather than with a status.
    EXPECT_FALSE(m_endpoint.Execute(4, 2, 0, SimBytes(), answer));

    const SimBytes zoneGain(C::Concat({C::String("Z1"), C::F32(-6.5F), C::String("pc")}));
    SimBytes trailing(zoneGain);
    trailing.push_back(0);
    // Method 45 needs three parameters. A count of 2 over the same three values fails, and so does
    // a count of 3 with one stray byte after them.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, Call(m_endpoint, 45, 2, zoneGain).status);
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, Call(m_endpoint, 45, 3, trailing).status);
    // A getter that needs a key refuses a count of 0.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, Call(m_endpoint, 46, 0).status);
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, Call(m_gateway, 9, 0).status);
    // Nothing was kept by the refused setter.
    EXPECT_EQ("00 00 00 00", Call(m_endpoint, 46, 1, C::String("Z1")).results);
}

TEST_F(SimMetadataAgentTest, SettersKeepByKeyAndAnnounceEveryParameterAsText)
{
    // An unknown zone reads back as a Float32 zero rather than an error.
    EXPECT_EQ("00 00 00 00", Call(m_endpoint, 46, 1, C::String("Z1")).results);
    const Outcome set(Call(m_endpoint, 45, 3, C::Concat({C::String("Z1"), C::F32(0.1F), C::String("pc")})));
    EXPECT_EQ(OCASTATUS_OK, set.status);
    // The event (index 16) turns each parameter into text, so the float 0.1F appears with nine
    // significant digits as "0.100000001".
    EXPECT_EQ(std::vector<std::string>{"16: " + Items({"Z1", "0.100000001", "pc"})}, set.events);
    EXPECT_EQ(ToHex(C::F32(0.1F)), Call(m_endpoint, 46, 1, C::String("Z1")).results);
    // Values are kept per key, so Z2 is still unset.
    EXPECT_EQ("00 00 00 00", Call(m_endpoint, 46, 1, C::String("Z2")).results);
    // Zones and groups apart.
    EXPECT_EQ("00 00 00 00", Call(m_endpoint, 48, 1, C::String("Z1")).results);

    // Mutes announce 1 or 0; the same value again still announces.
    const SimBytes mute(C::Concat({C::String("G1"), C::U8(1), C::String("pc")}));
    // Event 21 carries the group, the mute as "1" and the sender text.
    EXPECT_EQ(std::vector<std::string>{"21: " + Items({"G1", "1", "pc"})}, Call(m_endpoint, 84, 3, mute).events);
    EXPECT_EQ(std::vector<std::string>{"21: " + Items({"G1", "1", "pc"})}, Call(m_endpoint, 84, 3, mute).events);
    EXPECT_EQ("01", Call(m_endpoint, 85, 1, C::String("G1")).results);

    // Groups carry the zone kept by SetZoneID; adding twice keeps one entry.
    EXPECT_EQ(std::vector<std::string>{"1: " + Items({"", "G1", "pc"})},
              Call(m_endpoint, 4, 2, C::Concat({C::String("G1"), C::String("pc")})).events);
    // Stores zone Z9, which every later group event carries.
    Call(m_endpoint, 1, 2, C::Concat({C::String("Z9"), C::String("pc")}));
    EXPECT_EQ(std::vector<std::string>{"1: " + Items({"Z9", "G1", "pc"})},
              Call(m_endpoint, 4, 2, C::Concat({C::String("G1"), C::String("pc")})).events);
    Call(m_endpoint, 4, 2, C::Concat({C::String("G2"), C::String("pc")}));
    // G1 was added twice yet is listed once, and the list keeps adding order.
    EXPECT_EQ(ToHex(C::TextList({"G1", "G2"})), Call(m_endpoint, 7).results);
    Call(m_endpoint, 5, 2, C::Concat({C::String("G1"), C::String("pc")}));
    // Method 5 removes G1 from the list.
    EXPECT_EQ(ToHex(C::TextList({"G2"})), Call(m_endpoint, 7).results);

    // Methods outside the notification tables announce nothing.
    EXPECT_TRUE(Call(m_endpoint, 135, 1, C::String("Z0")).events.empty());
    // Method 135 keeps its value even though it announces nothing.
    EXPECT_EQ(ToHex(C::String("Z0")), Call(m_endpoint, 136).results);
    EXPECT_TRUE(Call(m_endpoint, 40).events.empty());
}

TEST_F(SimMetadataAgentTest, FieldAccessorsKeepPerRecordAndBoxesCountUntilCleared)
{
    // Reference axis and location defaults, in list form.
    EXPECT_EQ(ToHex(C::Concat({C::TextList({"", ""}), HexBytes("00 02 00 00"), C::F32List({0, 0, 0})})),
              Call(m_endpoint, 20).results);
    // Method 21 answers six Float32 zeros before any writes.
    EXPECT_EQ(ToHex(C::F32List({0, 0, 0, 0, 0, 0})), Call(m_endpoint, 21).results);
    // Stores "L1" under field "name" through method 8, and method 15 reads it back.
    Call(m_endpoint, 8, 2, C::Concat({C::String("name"), C::String("L1")}));
    EXPECT_EQ(ToHex(C::String("L1")), Call(m_endpoint, 15, 1, C::String("name")).results);
    // The subwoofer twin keeps its own.
    EXPECT_EQ("00 00", Call(m_endpoint, 98, 1, C::String("name")).results);

    // Box 2 is written twice with value 12, so the box count below is 2, not 3.
    for (OcaInt32 box : {0, 2, 2})
    {
        Call(m_endpoint, 26, 3, C::Concat({C::I32(box), C::String("n"), C::I32(box + 10)}));
    }
    // Reads box 2's field "n" and gets 12 (0x0C) back.
    EXPECT_EQ("00 00 00 0C", Call(m_endpoint, 33, 2, C::Concat({C::I32(2), C::String("n")})).results);
    EXPECT_EQ("00 00 00 02", Call(m_endpoint, 37).results);
    // Method 120 keeps its own counter, which the box writes leave at 0.
    EXPECT_EQ("00 00 00 00", Call(m_endpoint, 120).results);
    // Method 35 clears the boxes: both the count and the box values go back to 0.
    Call(m_endpoint, 35);
    EXPECT_EQ("00 00 00 00", Call(m_endpoint, 37).results);
    EXPECT_EQ("00 00 00 00", Call(m_endpoint, 33, 2, C::Concat({C::I32(2), C::String("n")})).results);
    // Clearing the boxes leaves per-record fields such as "name" untouched.
    EXPECT_EQ(ToHex(C::String("L1")), Call(m_endpoint, 15, 1, C::String("name")).results);
}

TEST_F(SimMetadataAgentTest, FiltersAreKeptByKeyInCreationOrderAndUnknownKeysAnswerSeven)
{
    // Builds the five IIR parameters: three floats, a text list of ID, "b"+ID, zone, group and
    // sender, and four Int32 values whose third is the channel.
    const auto iir([](const std::string& id, OcaInt32 channel) {
        return C::Concat({C::F32(1000.0F), C::F32(-3.0F), C::F32(0.7F),
                          C::TextList({id, "b" + id, "Z1", "G1", "pc"}), C::I32List({9, 0, channel, 2})});
    });
    // The FIR version has a coefficient list in place of Q, and three Int32 values whose second is
    // the channel and third is 5.
    const auto fir([](const std::string& id, OcaInt32 channel) {
        return C::Concat({C::F32(200.0F), C::F32(-1.0F), C::F32List({1, 2, 3, 4}),
                          C::TextList({id, "b" + id, "Z1", "G1", "pc"}), C::I32List({0, channel, 5})});
    });
    const Outcome created(Call(m_endpoint, 57, 5, iir("3", 2)));
    ASSERT_EQ(1u, created.events.size());
    // Only the start of the creation event (index 7) is checked.
    EXPECT_EQ(0u, created.events[0].find("7: 00 01 00 02 70 63 "));
    Call(m_endpoint, 65, 5, fir("4", 2));
    Call(m_endpoint, 57, 5, iir("5", 1));
    // The same key again replaces in place.
    Call(m_endpoint, 57, 5, iir("3", 2));
    EXPECT_EQ(ToHex(C::Concat({C::TextList({"3", "4"}), C::TextList({"IIR", "FIR"})})),
              Call(m_endpoint, 78, 1, C::String("Output2")).results);
    EXPECT_EQ(ToHex(C::Concat({C::TextList({"5"}), C::TextList({"IIR"})})),
              Call(m_endpoint, 78, 1, C::String("Output1")).results);
    // Channel names must match whole and with case, and "Output" with no number matches nothing.
    // Each miss answers an empty list pair.
    for (const char* none : {"Output", "Output2x", "output2", ""})
    {
        EXPECT_EQ("00 00 00 00", Call(m_endpoint, 78, 1, C::String(none)).results) << none;
    }
    // The IIR getter's shape: freq, gain, q, [b_filterID], [byPass, channel, filterType].
    EXPECT_EQ(ToHex(C::Concat({C::F32(1000.0F), C::F32(-3.0F), C::F32(0.7F), C::TextList({"b3"}),
                               C::I32List({0, 2, 2})})),
              Call(m_endpoint, 58, 2, C::Concat({C::String("3"), C::I32(2)})).results);
    // A FIR entry read by the IIR getter, in the getter's shape.
    EXPECT_EQ(ToHex(C::Concat({C::F32(200.0F), C::F32(-1.0F), C::F32(0.0F), C::TextList({"b4"}),
                               C::I32List({0, 2, 5})})),
              Call(m_endpoint, 58, 2, C::Concat({C::String("4"), C::I32(2)})).results);

    // Entries are keyed by ID together with channel, so ID 3 on channel 1 is unknown. It answers
    // out of range with no results.
    const Outcome unknown(Call(m_endpoint, 58, 2, C::Concat({C::String("3"), C::I32(1)})));
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE, unknown.status);
    EXPECT_EQ("", unknown.results);
    const Outcome deleted(Call(m_endpoint, 71, 3, C::Concat({C::String("3"), C::I32(2), C::String("pc")})));
    // Event 13 carries the b-ID, two Int32 values as text (both 2 here: the channel and the filter
    // type) and the sender.
    EXPECT_EQ(std::vector<std::string>{"13: " + Items({"b3", "2", "2", "pc"})}, deleted.events);
    // A second delete finds nothing and announces nothing.
    const Outcome again(Call(m_endpoint, 71, 3, C::Concat({C::String("3"), C::I32(2), C::String("pc")})));
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE, again.status);
    EXPECT_TRUE(again.events.empty());

    // Clears answer 0 also when nothing matches, and announce nothing.
    const Outcome cleared(Call(m_endpoint, 74, 1, C::String("Input")));
    EXPECT_EQ(OCASTATUS_OK, cleared.status);
    EXPECT_TRUE(cleared.events.empty());
    // Clearing Output2 removes both entries on channel 2.
    Call(m_endpoint, 74, 1, C::String("Output2"));
    EXPECT_EQ("00 00 00 00", Call(m_endpoint, 78, 1, C::String("Output2")).results);
}

TEST_F(SimMetadataAgentTest, GatewayFiltersByEngineAndTheServerCreateSetsTheStripEq)
{
    // Creates a crossover (method 28) on channel 3 with message ID 21 under engine "LP".
    const Outcome crossover(Call(m_gateway, 28, 3,
                                 C::Concat({Record(150.0F, "c", "bc", "", "", 4, 3, 21), C::String("LP"),
                                            C::String("pc")})));
    EXPECT_EQ(1u, crossover.events.size());
    // Lookups are keyed by channel and engine, so "HP" on channel 3 is out of range.
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE,
              Call(m_gateway, 39, 2, C::Concat({C::I32(3), C::String("HP")})).status);
    // Reading the entry back gives the same record bytes that were sent.
    EXPECT_EQ(ToHex(Record(150.0F, "c", "bc", "", "", 4, 3, 21)),
              Call(m_gateway, 39, 2, C::Concat({C::I32(3), C::String("LP")})).results);
    // Event 1008 carries the b-ID, filter type, channel, sender and message ID as text.
    EXPECT_EQ(std::vector<std::string>{"1008: " + Items({"bc", "4", "3", "pc", "21"})},
              Call(m_gateway, 35, 3, C::Concat({C::I32(3), C::String("LP"), C::String("pc")})).events);

    // Server create (method 40) sends a record, then the Int32 lists {260, 7, 8} and {2, 15}, then
    // the sender.
    const Outcome server(
        Call(m_gateway, 40, 4,
             C::Concat({Record(1000.0F, "x", "bx", "Z1", "", 3, 0, 5), C::I32List({260, 7, 8}),
                        C::I32List({2, 15}), C::String("pc")})));
    EXPECT_EQ(2u, server.events.size());
    // The call also writes live objects, eight times, as recorded by Call. Entry 1 writes the
    // single byte 03.
    EXPECT_EQ(8u, m_liveWrites.size());
    EXPECT_EQ(std::make_tuple(OcaONo(0x18020404), OcaUint16(4), OcaUint16(2)), m_liveWrites[1].first);
    EXPECT_EQ("03", ToHex(m_liveWrites[1].second));
    EXPECT_EQ(std::make_tuple(OcaONo(0x180F0407), OcaUint16(4), OcaUint16(4)), m_liveWrites[7].first);
    EXPECT_EQ(ToHex(C::TextList({"260"})), Call(m_gateway, 41, 1, C::I32(2)).results);
    // The stored record takes "7" as its ID and 15 as its channel, in place of the record's own
    // "x" and 0.
    EXPECT_EQ(ToHex(Record(1000.0F, "7", "bx", "Z1", "", 3, 15, 5)),
              Call(m_gateway, 36, 2, C::Concat({C::I32(15), C::String("7")})).results);
    EXPECT_EQ(std::vector<std::string>{"1006: " + Items({"bx", "Z1", "3", "15", "pc", "5"})},
              Call(m_gateway, 32, 3, C::Concat({C::I32(15), C::String("7"), C::String("pc")})).events);
    // Method 48 with zone Z1 clears what method 41 reports for 2. Afterwards 41 answers an empty
    // list.
    Call(m_gateway, 48, 1, C::String("Z1"));
    EXPECT_EQ("00 00", Call(m_gateway, 41, 1, C::I32(2)).results);

    // Method 9 answers the text given to the gateway's constructor, whatever address is passed.
    EXPECT_EQ(ToHex(C::String("02:00:00:00:00:02")), Call(m_gateway, 9, 1, C::String("10.0.0.1")).results);
}

TEST_F(SimMetadataAgentTest, PdsPatchesAreKeptPerChannel)
{
    // One patch: channel 2, two texts and an Int32 of 5.
    const SimBytes patch(C::Concat({C::I32(2), C::String("grp"), C::String("cab"), C::I32(5)}));
    // An unpatched channel answers its channel number, two empty texts and -1.
    EXPECT_EQ(ToHex(C::Concat({C::I32(2), C::String(""), C::String(""), C::I32(-1)})),
              Call(m_endpoint, 141, 1, C::I32(2)).results);
    EXPECT_TRUE(Call(m_endpoint, 142, 1, patch).events.empty());
    EXPECT_EQ(ToHex(patch), Call(m_endpoint, 141, 1, C::I32(2)).results);
    // Method 143 resets channel 2 to the default, and repeating it on an already reset channel
    // still answers OK.
    EXPECT_EQ(OCASTATUS_OK, Call(m_endpoint, 143, 1, C::I32(2)).status);
    EXPECT_EQ(OCASTATUS_OK, Call(m_endpoint, 143, 1, C::I32(2)).status);
    EXPECT_EQ(ToHex(C::Concat({C::I32(2), C::String(""), C::String(""), C::I32(-1)})),
              Call(m_endpoint, 141, 1, C::I32(2)).results);
}
