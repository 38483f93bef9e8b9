/*
 * Checks the IIR filter calls on the simulated endpoint and gateway. A creator stores a filter
 * record in metadata and sets the live EQ object with four writes, and a getter merges the stored
 * record with live reads. Helpers build the expected EQ writes and the scripted stored answers.
 * IirResults holds the getters' out-values at sentinels so that any write shows. The endpoint
 * stores first and then writes live, the gateway writes live and then stores; reads differ in
 * which source supplies the gain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "SimulatedDeviceBench.h"
#include "support/HexBytes.h"

namespace
{
typedef SimulatedDeviceBench DspIirFiltersTest;
// C builds scripted answers in the device's encoding.
typedef SimCodec C;

const std::string N(SimulatedDeviceBench::CONTROLLER_NAME_HEX);
const std::string META("0x80000000 ");
// 1000 Hz, 6 dB, Q 2 as they go on the wire.
const std::string F1000("44 7A 00 00 ");
const std::string G6("40 C0 00 00 ");
const std::string Q2("40 00 00 00 ");
// ZERO has no trailing space because it ends a command. It is the live gain a bypassed filter
// gets, while its record keeps the given gain.
const std::string ZERO("00 00 00 00");

// The four writes of a created parametric filter: shape, frequency 1000,
// width 2 and the in-band gain.
std::vector<std::string> EqWrites(const std::string& object, const std::string& shape, const std::string& gain)
{
    return {object + " 4.4 " + shape, object + " 4.2 44 7A 00 00", object + " 4.6 40 00 00 00",
            object + " 4.8 " + gain};
}

// first is taken by value, so callers may pass temporaries; second is appended after it.
std::vector<std::string> Join(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The answer of an endpoint IIR getter: frequency, gain, Q, texts, integers.
SimBytes StoredIir(float gain, const std::vector<std::string>& texts, const std::vector<OcaInt32>& numbers)
{
    return C::Concat({C::F32(500.0f), C::F32(gain), C::F32(0.7f), C::TextList(texts), C::I32List(numbers)});
}

// A stored filter record as a gateway answers it.
SimBytes Record(const std::string& filterID, const std::string& b_filterID, const std::string& zoneID,
                const std::string& groupID, float gain, OcaInt32 filterType, OcaInt32 byPass, OcaInt32 channel)
{
    return C::Concat({C::F32(500.0f), C::F32(gain), C::F32(0.7f), C::F32(0), C::F32(0), C::F32(0), C::F32(0),
                      C::F32(0), C::String(filterID), C::String(b_filterID), C::String(zoneID), C::String(groupID),
                      C::I32(filterType), C::I32(byPass), C::I32(channel), C::I32(0)});
}

// Out-values of a getter, set to sentinels so that any write is seen.
struct IirResults
{
    // Getters with a single text leave the second one unused.
    explicit IirResults(bool twoTexts = true)
    {
        if (!twoTexts)
        {
            // With second.p null, TextsEmpty skips the second text.
            second.p = nullptr;
        }
    }

    TextResult first;
    TextResult second;
    TextResult type;
    // eq and list start at -1 and -7. ArraysUntouched checks all five, and every passing getter
    // must overwrite the ones it reports.
    float eq[3] = {-1.0f, -1.0f, -1.0f};
    int list[2] = {-7, -7};

    bool ArraysUntouched() const
    {
        return (-1.0f == eq[0]) && (-1.0f == eq[1]) && (-1.0f == eq[2]) && (-7 == list[0]) && (-7 == list[1]);
    }
    bool TextsEmpty() const
    {
        return first.ZeroFrom(0, TEXT_SIZE_NAME) && ((nullptr == second.p) || second.ZeroFrom(0, TEXT_SIZE_NAME)) &&
               type.ZeroFrom(0, TEXT_SIZE_NAME);
    }
};
} // namespace

// Endpoint creators write the record first (3.57 endpoint, 3.53 zone, 3.55 group), then the live
// EQ. Output channel 2 uses object 0x1201, and channel 0, zones and groups use the input EQ
// 0x1100. The last byte is the low byte of the number leading the ID: "5" gives 05, "268x" gives
// 0C because 268 = 256 + 12, " -1" gives FF, and "abc" gives 00. A bypassed filter gets a live
// gain of ZERO while the record keeps 6. Channels 4 and -1 store only the record, and null params
// send nothing.
TEST_F(DspIirFiltersTest, EndpointCreatorsStoreTheRecordThenSetTheLiveEq)
{
    const char* ep(m_endpoint->GetName().c_str());
    const float params[3] = {1000.0f, 6.0f, 2.0f};
    // The record: 1000, 6, 2, texts [5, b5, Z, G, controller], integers
    // [numList 7, bypassed 1, channel 2, code 4].
    const std::string record(F1000 + G6 + Q2 + "00 05 00 01 35 00 02 62 35 00 01 5A 00 01 47 " + N +
                             " 00 04 00 00 00 07 00 00 00 01 00 00 00 02 00 00 00 04");
    // Same record, but with the bypass and channel integers at 0, as the zone creator passes them.
    const std::string recordZero(F1000 + G6 + Q2 + "00 05 00 01 35 00 02 62 35 00 01 5A 00 01 47 " + N +
                                 " 00 04 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00 04");
    const std::vector<SendCase> cases = {
        {"endpoint filter on output 2, bypassed: low shelf at 0 dB",
         [&]() { createEPIIR(ep, "5", "b5", "Z", "G", params, "IIR Low Shelf", 7, 1, 2); },
         m_endpoint,
         Join({META + "3.57 " + record}, EqWrites("0x12010405", "02", ZERO))},
        {"output channel 4: the record alone",
         [&]() { createEPIIR(ep, "5", "b5", "Z", "G", params, "IIR Low Shelf", 7, 1, 4); },
         m_endpoint,
         {META + "3.57 " + F1000 + G6 + Q2 + "00 05 00 01 35 00 02 62 35 00 01 5A 00 01 47 " + N +
          " 00 04 00 00 00 07 00 00 00 01 00 00 00 04 00 00 00 04"}},
        {"channel -1: the record alone",
         [&]() { createEPIIR(ep, "5", "b5", "Z", "G", params, "IIR Low Shelf", 7, 1, -1); },
         m_endpoint,
         {META + "3.57 " + F1000 + G6 + Q2 + "00 05 00 01 35 00 02 62 35 00 01 5A 00 01 47 " + N +
          " 00 04 00 00 00 07 00 00 00 01 FF FF FF FF 00 00 00 04"}},
        {"endpoint filter on channel 0: the input EQ, ID 268 is instance 12",
         [&]() { createEPIIR(ep, "268x", "", "", "", params, "IIR High Shelf", 0, 0, 0); },
         m_endpoint,
         Join({META + "3.57 " + F1000 + G6 + Q2 + "00 05 00 04 32 36 38 78 00 00 00 00 00 00 " + N +
               " 00 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03"},
              EqWrites("0x1100040C", "03", "40 C0 00 00"))},
        {"zone filter: all five texts and four integers, the input EQ",
         [&]() { createZoneIIR(ep, "5", "b5", "Z", "G", params, "IIR Low Shelf", 7, 0, 0); },
         m_endpoint,
         Join({META + "3.53 " + recordZero}, EqWrites("0x11000405", "02", "40 C0 00 00"))},
        {"group filter, peaking: band-pass shape",
         [&]() { createGroupIIR(ep, "12", "", "", "", params, "IIR PEQ", 0, 0, 0); },
         m_endpoint,
         Join({META + "3.55 " + F1000 + G6 + Q2 + "00 05 00 02 31 32 00 00 00 00 00 00 " + N +
               " 00 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01"},
              EqWrites("0x1100040C", "06", "40 C0 00 00"))},
        {"unknown type and an ID without digits: code 0, band-pass, instance 0",
         [&]() { createZoneIIR(ep, "abc", "", "", "", params, "iir low shelf", 0, 0, 0); },
         m_endpoint,
         Join({META + "3.53 " + F1000 + G6 + Q2 + "00 05 00 03 61 62 63 00 00 00 00 00 00 " + N +
               " 00 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
              EqWrites("0x11000400", "06", "40 C0 00 00"))},
        {"ID -1 is instance 255 (the device refuses it; the record stays)",
         [&]() { createGroupIIR(ep, " -1", "", "", "", params, "IIR All Pass", 0, 0, 0); },
         m_endpoint,
         Join({META + "3.55 " + F1000 + G6 + Q2 + "00 05 00 03 20 2D 31 00 00 00 00 00 00 " + N +
               " 00 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02"},
              EqWrites("0x110004FF", "07", "40 C0 00 00"))},
        {"no parameters: nothing sent",
         [&]() { createEPIIR(ep, "5", "", "", "", nullptr, "IIR PEQ", 0, 0, 1); },
         m_endpoint,
         {}},
    };
    ExpectSends(cases);
    // The last case touching 0x12010405 was the bypassed one. The device must still hold its zero
    // gain and shape 02, because later cases wrote other objects.
    EXPECT_EQ("00 00 00 00", ToHex(m_endpoint->GetValue(0x12010405, 4, 4)));
    EXPECT_EQ("02", ToHex(m_endpoint->GetValue(0x12010405, 4, 2)));
}

TEST_F(DspIirFiltersTest, EndpointGettersTakeValuesLiveAndTheGainOfABypassedFilterFromTheRecord)
{
    const char* ep(m_endpoint->GetName().c_str());
    const float params[3] = {1000.0f, 6.0f, 2.0f};
    // Zone filter 5 on the input EQ, bypassed, with number 9. The live object 0x11000405 then
    // holds frequency 1000, Q 2 and gain 0.
    createZoneIIR(ep, "5", "b5", "Z", "", params, "IIR Low Shelf", 9, 1, 0);
    m_endpoint->ClearCommands();

    // Bypassed: the live EQ holds 0 dB, the stored 6 dB comes back.
    m_endpoint->ScriptAnswer(0x80000000, 3, 54, 5, StoredIir(6.0f, {"Z", "b5"}, {1, 9, 4, 0}));
    IirResults zone;
    EXPECT_EQ(1, getZoneIIR(ep, "5", &zone.first.p, &zone.second.p, &zone.type.p, zone.eq, zone.list));
    EXPECT_EQ(1000.0f, zone.eq[0]);
    EXPECT_EQ(6.0f, zone.eq[1]);
    EXPECT_EQ(2.0f, zone.eq[2]);
    EXPECT_EQ(1, zone.list[0]);
    EXPECT_EQ(9, zone.list[1]);
    EXPECT_EQ("Z", zone.first.Value());
    EXPECT_EQ("b5", zone.second.Value());
    EXPECT_EQ("IIR Low Shelf", zone.type.Value());
    // One stored read, then live frequency, gain and width; the endpoint reads no live shape, and
    // the type comes from the stored code, here 4.
    EXPECT_EQ((std::vector<std::string>{META + "3.54 00 01 35", "0x11000405 4.1", "0x11000405 4.7",
                                        "0x11000405 4.5"}),
              Received(*m_endpoint));

    // Not bypassed: the live gain; the group's texts in their own order; a
    // code outside the table is an empty type.
    m_endpoint->ScriptAnswer(0x80000000, 3, 56, 5, StoredIir(6.0f, {"b5", "G"}, {0, 3, 99}));
    IirResults group;
    EXPECT_EQ(1, getGroupIIR(ep, "5", &group.first.p, &group.second.p, &group.type.p, group.eq, group.list));
    // The gain is the live 0, not the stored 6, because the bypassed zone filter above also used
    // instance 5 of the input EQ.
    EXPECT_EQ(0.0f, group.eq[1]);
    EXPECT_EQ("b5", group.first.Value());
    EXPECT_EQ("G", group.second.Value());
    EXPECT_EQ("", group.type.Value());
    EXPECT_EQ(0, group.list[0]);
    EXPECT_EQ(3, group.list[1]);

    // Endpoint filters: channel 4 reads output channel byte 3, 0 and below
    // the input EQ.
    m_endpoint->ScriptAnswer(0x80000000, 3, 58, 5, StoredIir(6.0f, {"b7"}, {0, 0, 1}));
    m_endpoint->ClearCommands();
    // Returns are ignored; only the commands sent for channels 4, 0 and -3 are checked.
    for (int channel : {4, 0, -3})
    {
        IirResults ep1(false);
        static_cast<void>(getEPIIR(ep, "7", channel, &ep1.first.p, &ep1.type.p, ep1.eq, ep1.list));
    }
    const std::vector<std::string> sent(Received(*m_endpoint));
    // Three calls of four commands each: one stored read and three live reads.
    ASSERT_EQ(12u, sent.size());
    EXPECT_EQ(META + "3.58 00 01 37 00 00 00 04", sent[0]);
    EXPECT_EQ("0x12030407 4.1", sent[1]);
    EXPECT_EQ(META + "3.58 00 01 37 00 00 00 00", sent[4]);
    EXPECT_EQ("0x11000407 4.1", sent[5]);
    // sent[9] is the -3 call's first live read, which lands on the input EQ just as channel 0
    // does.
    EXPECT_EQ("0x11000407 4.1", sent[9]);

    IirResults input(false);
    // Stored code 1 is named "IIR PEQ", and the single text is copied to first.
    EXPECT_EQ(1, getEPIIR(ep, "7", 0, &input.first.p, &input.type.p, input.eq, input.list));
    EXPECT_EQ("b7", input.first.Value());
    EXPECT_EQ("IIR PEQ", input.type.Value());
}

TEST_F(DspIirFiltersTest, EndpointGettersWriteNothingFromAFailedOrShortAnswer)
{
    const char* ep(m_endpoint->GetName().c_str());
    // Three integers and two texts is the shape that succeeds. The cases below cut it short or
    // fail the live gain read.
    const SimBytes good(StoredIir(6.0f, {"Z", "b5"}, {1, 9, 4}));
    struct Case
    {
        const char* what;
        SimBytes answer;
        bool liveFails;
    };
    const std::vector<Case> cases = {
        {"a live read fails", good, true},
        {"two integers", StoredIir(6.0f, {"Z", "b5"}, {1, 9}), false},
        {"one text where two are copied", StoredIir(6.0f, {"Z"}, {1, 9, 4}), false},
        {"empty lists", StoredIir(6.0f, {}, {}), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_endpoint->ScriptAnswer(0x80000000, 3, 54, 5, c.answer);
        if (c.liveFails)
        {
            // The live gain read (4.7) is refused; the stored answer is still good.
            m_endpoint->ScriptStatus(0x11000405, 4, 7, OCASTATUS_DEVICE_ERROR);
        }
        IirResults out;
        EXPECT_EQ(0, getZoneIIR(ep, "5", &out.first.p, &out.second.p, &out.type.p, out.eq, out.list));
        EXPECT_TRUE(out.ArraysUntouched());
        EXPECT_TRUE(out.TextsEmpty());
        // Dropping the refusal keeps it from breaking the next case's live read.
        m_endpoint->ClearScript(0x11000405, 4, 7);
    }

    // The stored read fails: the live reads are still made, nothing written.
    m_endpoint->ScriptStatus(0x80000000, 3, 54, OCASTATUS_PARAMETER_ERROR);
    m_endpoint->ClearCommands();
    IirResults out;
    EXPECT_EQ(0, getZoneIIR(ep, "5", &out.first.p, &out.second.p, &out.type.p, out.eq, out.list));
    EXPECT_TRUE(out.ArraysUntouched());
    EXPECT_TRUE(out.TextsEmpty());
    // Stored read plus three live reads, even though the stored read failed and nothing was
    // written.
    EXPECT_EQ(4u, Received(*m_endpoint).size());

    // Null arrays: nothing is asked.
    IirResults noArray;
    // A null eq array ends the call before any command is sent. The zero count also relies on
    // Received having already taken the four earlier commands.
    EXPECT_EQ(0, getZoneIIR(ep, "5", &noArray.first.p, &noArray.second.p, &noArray.type.p, nullptr, noArray.list));
    EXPECT_TRUE(noArray.TextsEmpty());
    EXPECT_EQ(0u, Received(*m_endpoint).size());
}

TEST_F(DspIirFiltersTest, GatewayCreatorsSetTheLiveEqThenSendTheRecord)
{
    const char* gw(m_gateway->GetName().c_str());
    const float params[3] = {1000.0f, 6.0f, 2.0f};
    // Eight floats: the three parameters, then five zeros.
    const std::string floats(F1000 + G6 + Q2 + "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ");
    // Four entries each; a count of 3 must use only the first three of both.
    const int ids[4] = {3, 4, 5, 6};
    const int engines[4] = {1, 2, 3, 4};
    const std::vector<SendCase> cases = {
        {"engine filter on engine 5, ID 3",
         [&]() { createGwyDMIIR(gw, "3", "b3", params, "IIR PEQ", 0, 5, 77); },
         m_gateway,
         Join(EqWrites("0x18050403", "06", "40 C0 00 00"),
              {META + "3.31 " + floats +
               "00 01 33 00 02 62 33 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 05 00 00 00 4D " + N})},
        {"zone filter, bypassed: 0 dB live, 6 dB stored",
         [&]() { createGwyZoneIIR(gw, "3", "b3", "Z", params, "IIR High Shelf", 1, 2, 0); },
         m_gateway,
         Join(EqWrites("0x18020403", "03", ZERO),
              {META + "3.29 " + floats +
               "00 01 33 00 02 62 33 00 01 5A 00 00 00 00 00 03 00 00 00 01 00 00 00 02 00 00 00 00 " + N})},
        {"group filter; engine 16 is not refused",
         [&]() { createGwyGroupIIR(gw, "1", "", "G", params, "IIR All Pass", 0, 16, 0); },
         m_gateway,
         Join(EqWrites("0x18100401", "07", "40 C0 00 00"),
              {META + "3.30 " + floats +
               "00 01 31 00 00 00 00 00 01 47 00 00 00 02 00 00 00 00 00 00 00 10 00 00 00 00 " + N})},
        {"several engines at once: the first three IDs and engines, no live write",
         [&]() { createGwyZoneIIRSvr(gw, ids, "b", "Z", params, "IIR PEQ", 0, engines, 3, 9); },
         m_gateway,
         {META + "3.40 " + floats +
          "00 00 00 01 62 00 01 5A 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 09 "
          "00 03 00 00 00 03 00 00 00 04 00 00 00 05 00 03 00 00 00 01 00 00 00 02 00 00 00 03 " +
          N}},
        {"no engines: two empty lists",
         [&]() { createGwyZoneIIRSvr(gw, nullptr, "b", "Z", params, "IIR PEQ", 0, nullptr, 0, 9); },
         m_gateway,
         {META + "3.40 " + floats +
          "00 00 00 01 62 00 01 5A 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 09 00 00 00 00 " + N}},
        {"a negative count counts as 0",
         [&]() { createGwyZoneIIRSvr(gw, ids, "b", "Z", params, "IIR PEQ", 0, engines, -4, 9); },
         m_gateway,
         {META + "3.40 " + floats +
          "00 00 00 01 62 00 01 5A 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 09 00 00 00 00 " + N}},
        {"more than a list can carry: refused",
         [&]() { createGwyZoneIIRSvr(gw, ids, "b", "Z", params, "IIR PEQ", 0, engines, 65536, 9); },
         m_gateway,
         {}},
    };
    ExpectSends(cases);
}

// Gateway getters read the record first (3.38 engine, 3.36 zone, 3.37 group, each keyed by engine
// number and ID). They then read live frequency, gain, width and shape. The gain always comes from
// the live EQ, so a bypassed filter reads 0 here, unlike on the endpoint.
TEST_F(DspIirFiltersTest, GatewayGettersReadTheRecordThenTheLiveEq)
{
    const char* gw(m_gateway->GetName().c_str());
    const float params[3] = {1000.0f, 6.0f, 2.0f};
    // Engine 5, filter 3, bypassed, so live object 0x18050403 holds a gain of 0.
    createGwyDMIIR(gw, "3", "b3", params, "IIR PEQ", 1, 5, 0);
    m_gateway->ClearCommands();

    // A bypassed gateway filter reads back at the live 0 dB.
    m_gateway->ScriptAnswer(0x80000000, 3, 38, 1, Record("3", "b3", "", "", 6.0f, 1, 1, 5));
    IirResults dm(false);
    EXPECT_EQ(1, getGwyDMIIR(gw, 5, "3", &dm.first.p, &dm.type.p, dm.eq, dm.list));
    EXPECT_EQ(1000.0f, dm.eq[0]);
    EXPECT_EQ(0.0f, dm.eq[1]);
    EXPECT_EQ(2.0f, dm.eq[2]);
    EXPECT_EQ(1, dm.list[0]);
    // The engine getter writes only the first integer; list[1] keeps its sentinel.
    EXPECT_EQ(-7, dm.list[1]);
    EXPECT_EQ("b3", dm.first.Value());
    EXPECT_EQ("IIR PEQ", dm.type.Value());
    EXPECT_EQ((std::vector<std::string>{META + "3.38 00 00 00 05 00 01 33", "0x18050403 4.1", "0x18050403 4.7",
                                        "0x18050403 4.5", "0x18050403 4.3"}),
              Received(*m_gateway));

    // The type comes from the live shape: the PEQ shape has no name.
    m_gateway->ScriptAnswer(0x80000000, 3, 36, 1, Record("3", "bz", "Z", "", 6.0f, 4, 0, 5));
    // The live shape answer decides the type text; this shape maps to no name, so the type stays
    // empty.
    m_gateway->ScriptAnswer(0x18050403, 4, 3, 1, C::U8(1));
    IirResults zone;
    EXPECT_EQ(1, getGwyZoneIIR(gw, 5, "3", &zone.first.p, &zone.second.p, &zone.type.p, zone.eq, zone.list));
    EXPECT_EQ("bz", zone.first.Value());
    EXPECT_EQ("Z", zone.second.Value());
    EXPECT_EQ("", zone.type.Value());

    // A live read fails: the stored texts and flag stay written.
    m_gateway->ScriptAnswer(0x80000000, 3, 37, 1, Record("3", "bg", "", "G", 6.0f, 1, 1, 5));
    // The live frequency read is refused. The getter returns 0, keeps the stored texts and flag
    // already written, and leaves eq untouched.
    m_gateway->ScriptStatus(0x18050403, 4, 1, OCASTATUS_DEVICE_ERROR);
    IirResults group;
    EXPECT_EQ(0, getGwyGroupIIR(gw, 5, "3", &group.first.p, &group.second.p, &group.type.p, group.eq, group.list));
    EXPECT_EQ("bg", group.first.Value());
    EXPECT_EQ("G", group.second.Value());
    EXPECT_EQ("", group.type.Value());
    EXPECT_EQ(1, group.list[0]);
    EXPECT_EQ(-1.0f, group.eq[0]);
    EXPECT_EQ(-1.0f, group.eq[1]);

    // The record cannot be read: no live read, only empty texts.
    m_gateway->ScriptStatus(0x80000000, 3, 38, OCASTATUS_PARAMETER_ERROR);
    m_gateway->ClearCommands();
    IirResults missing(false);
    EXPECT_EQ(0, getGwyDMIIR(gw, 5, "3", &missing.first.p, &missing.type.p, missing.eq, missing.list));
    EXPECT_TRUE(missing.ArraysUntouched());
    EXPECT_TRUE(missing.TextsEmpty());
    EXPECT_EQ(std::vector<std::string>{META + "3.38 00 00 00 05 00 01 33"}, Received(*m_gateway));
}
