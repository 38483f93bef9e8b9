/*
 * Checks the commands that the crossover create, delay and get functions send to a simulated
 * endpoint and gateway. Each create function programs a live IIR or FIR object and stores a record
 * on metadata object 0x80000000. The endpoint variants also switch off the other kind's object on
 * the same side. The getters read the record back first and take live values only where it points
 * to them. On endpoint channel n, live objects sit at 0x12000000 plus (n-1) << 16; the low byte is
 * 01 for IIR low pass, 03 for FIR low pass, 00 for IIR high pass and 02 for FIR high pass. Gateway
 * engines use 0x18 in the same layout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DspAnswerBytes.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "SimulatedDeviceBench.h"
#include "support/HexBytes.h"

namespace
{
typedef SimulatedDeviceBench DspCrossoverFiltersTest;
typedef SimCodec C;

// The controller's name in hex, which every stored record ends with.
const std::string N(SimulatedDeviceBench::CONTROLLER_NAME_HEX);
const std::string META("0x80000000 ");
// 28 zero bytes, which are the seven floats that follow a record's frequency.
const std::string ZERO_FLOATS_7("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ");
// A record's frequency of 1200 Hz and its seven other floats at 0.
const std::string F1200_RECORD("44 96 00 00 " + ZERO_FLOATS_7);

// Builds a stored crossover record the way a record query answers it. It holds eight floats
// starting at 800, then the filter ID and its b text, two empty strings, then type code, bypass,
// channel and a trailing 0. The 800 lets the getter test tell a stored frequency from the live
// 1200.
SimBytes Record(const std::string& filterID, const std::string& b_filterID, OcaInt32 filterType, OcaInt32 byPass,
                OcaInt32 channel)
{
    return C::Concat({C::F32(800.0f), C::F32(0), C::F32(0), C::F32(0), C::F32(0), C::F32(0), C::F32(0), C::F32(0),
                      C::String(filterID), C::String(b_filterID), C::String(""), C::String(""), C::I32(filterType),
                      C::I32(byPass), C::I32(channel), C::I32(0)});
}

} // namespace

TEST_F(DspCrossoverFiltersTest, EndpointIirCrossoversSwitchTheFirSideOffThenSetTheIirSide)
{
    const char* ep(m_endpoint->GetName().c_str());
    // createCOIIR takes, after the device: ID, b text, frequency, type name, side text, bypass and
    // channel. It first sets the same side's FIR object to order 0. It then sends the IIR object's
    // 4.2 frequency, 4.4, 4.6 and 4.8 order, and finally the 3.59 record, which keeps the side
    // text exactly as passed.
    const std::vector<SendCase> cases = {
        {"Linkwitz-Riley 24 dB low pass on channel 1",
         [&]() { createCOIIR(ep, "1", "b", 1200, "Linkwitz-Riley 4th Order Low Pass 24dB", "LP", 0, 1); },
         m_endpoint,
         {"0x12000903 4.8 00 00", "0x12000901 4.2 44 96 00 00", "0x12000901 4.4 02", "0x12000901 4.6 04",
          "0x12000901 4.8 00 04",
          META + "3.59 " + F1200_RECORD + "00 01 31 00 01 62 00 00 00 00 00 00 00 14 00 00 00 00 00 00 00 01 " +
              "00 00 00 00 00 02 4C 50 " + N}},
        {"channel 4: the FIR object switched off, nothing else",
         [&]() { createCOIIR(ep, "1", "b", 1200, "Linkwitz-Riley 4th Order Low Pass 24dB", "LP", 0, 4); },
         m_endpoint,
         {"0x12030903 4.8 00 00"}},
        {"lower-case side text: the high-pass side; Bessel 3rd order, bypass stored only",
         [&]() { createCOIIR(ep, "2", "", 1200, "Bessel 3rd Order High Pass 18dB", "lp", 1, 3); },
         m_endpoint,
         {"0x12020902 4.8 00 00", "0x12020900 4.2 44 96 00 00", "0x12020900 4.4 01", "0x12020900 4.6 02",
          "0x12020900 4.8 00 03",
          META + "3.59 " + F1200_RECORD + "00 01 32 00 00 00 00 00 00 00 00 00 21 00 00 00 01 00 00 00 03 " +
              "00 00 00 00 00 02 6C 70 " + N}},
        {"a name not in the table: Butterworth shape, order 0, code 0",
         [&]() { createCOIIR(ep, "3", "", 1200, "Butterworth 2nd Order", "HP", 0, 2); },
         m_endpoint,
         {"0x12010902 4.8 00 00", "0x12010900 4.2 44 96 00 00", "0x12010900 4.4 01", "0x12010900 4.6 01",
          "0x12010900 4.8 00 00",
          META + "3.59 " + F1200_RECORD + "00 01 33 00 00 00 00 00 00 00 00 00 08 00 00 00 00 00 00 00 02 " +
              "00 00 00 00 00 02 48 50 " + N}},
    };
    // Channel 4 gets only the FIR switch-off, with no live setting and no record. A type name
    // missing from the table is still programmed and stored. Bypass 1 goes only into the record,
    // and the live order is still set.
    ExpectSends(cases);
}

TEST_F(DspCrossoverFiltersTest, FirCrossoversStoreFirstThenSwitchTheIirSideOffAndSetTheFirSide)
{
    const char* ep(m_endpoint->GetName().c_str());
    // params[0] and params[1] are stored as single floats, and params[2] to params[5] as a list
    // with the delay value appended. The live FIR object receives only params[0], as its 4.2
    // frequency.
    const float params[6] = {1200.0f, 6.0f, 1.0f, 2.0f, 3.0f, 4.0f};
    // createCOFIR stores its 3.67 record first, which is the reverse of the IIR order. The record
    // holds a text list (ID, b, zone, group, side, controller name) and the integers bypass,
    // channel and type code. The call then sets the same side's IIR object to order 0 and sets the
    // FIR object's frequency, 4.4, order and 4.10 delay.
    const std::vector<SendCase> cases = {
        {"brickwall low pass on channel 2 with 2.5 ms",
         [&]() {
             createCOFIR(ep, "7", "b", "Z", "G", params, "FIR Low Pass Brickwall", "LP", 1, 2, "2.5 ms");
         },
         m_endpoint,
         {META + "3.67 44 96 00 00 40 C0 00 00 00 05 3F 80 00 00 40 00 00 00 40 40 00 00 40 80 00 00 40 20 00 00 " +
              "00 06 00 01 37 00 01 62 00 01 5A 00 01 47 00 02 4C 50 " + N +
              " 00 03 00 00 00 01 00 00 00 02 00 00 00 1C",
          "0x12010901 4.8 00 00", "0x12010903 4.2 44 96 00 00", "0x12010903 4.4 02", "0x12010903 4.8 00 10",
          "0x12010903 4.10 40 20 00 00"}},
        {"high-pass 48 dB on channel 1; the 5 ms text without its blank is 5.33",
         [&]() { createCOFIR(ep, "8", "", "", "", params, "FIR High Pass 48dB", "HP", 0, 1, "5ms"); },
         m_endpoint,
         {META + "3.67 44 96 00 00 40 C0 00 00 00 05 3F 80 00 00 40 00 00 00 40 40 00 00 40 80 00 00 40 AA 8F 5C " +
              "00 06 00 01 38 00 00 00 00 00 00 00 02 48 50 " + N +
              " 00 03 00 00 00 00 00 00 00 01 00 00 00 1B",
          "0x12000900 4.8 00 00", "0x12000902 4.2 44 96 00 00", "0x12000902 4.4 01", "0x12000902 4.8 00 08",
          "0x12000902 4.10 40 AA 8F 5C"}},
    };
    ExpectSends(cases);

    // The delay texts, to the FIR objects of channels 1 and 2 only.
    const struct
    {
        const char* text;
        const char* wire;
    } delays[] = {{"1.25 ms", "3F A0 00 00"}, {"2.5 ms", "40 20 00 00"}, {"5 ms", "40 A0 00 00"},
                  {"5ms", "40 AA 8F 5C"},     {"", "40 AA 8F 5C"},       {"2.5", "40 AA 8F 5C"}};
    // setFIRdelay writes one delay value to both FIR objects of channels 1 and 2, always in this
    // order. Only the texts 1.25 ms, 2.5 ms and 5 ms, with a blank before ms, get their own
    // values. Any other text, even 2.5 without the unit, gets the same value as 5ms.
    for (const auto& delay : delays)
    {
        // Names the delay text in any failure from this pass.
        SCOPED_TRACE(delay.text);
        setFIRdelay(ep, delay.text);
        const std::string w(delay.wire);
        EXPECT_EQ((std::vector<std::string>{"0x12000902 4.10 " + w, "0x12000903 4.10 " + w, "0x12010902 4.10 " + w,
                                            "0x12010903 4.10 " + w}),
                  Received(*m_endpoint));
    }
}

TEST_F(DspCrossoverFiltersTest, GatewayIirCrossoversStoreTheSideAsTheirIdAndSwitchOffWhenBypassed)
{
    const char* gw(m_gateway->GetName().c_str());
    // createGwyCOIIR takes: b text, frequency, type name, side, bypass, engine, and a last integer
    // stored as the record's fourth integer (66 here). It switches nothing off. It sets the
    // engine's IIR object and stores a 3.28 record whose ID is 1 for LP and 0 for HP. Bypass 1
    // makes the live order 0.
    const std::vector<SendCase> cases = {
        {"low pass on engine 5",
         [&]() { createGwyCOIIR(gw, "b", 1200, "Butterworth 8th Order Low Pass 48dB", "LP", 0, 5, 66); },
         m_gateway,
         {"0x18050901 4.2 44 96 00 00", "0x18050901 4.4 02", "0x18050901 4.6 01", "0x18050901 4.8 00 08",
          META + "3.28 " + F1200_RECORD + "00 01 31 00 01 62 00 00 00 00 00 00 00 10 00 00 00 00 00 00 00 05 " +
              "00 00 00 42 00 02 4C 50 " + N}},
        {"bypassed high pass: order 0",
         [&]() { createGwyCOIIR(gw, "", 1200, "Linkwitz-Riley 2nd Order High Pass 12dB", "HP", 1, 2, 0); },
         m_gateway,
         {"0x18020900 4.2 44 96 00 00", "0x18020900 4.4 01", "0x18020900 4.6 04", "0x18020900 4.8 00 00",
          META + "3.28 " + F1200_RECORD + "00 01 30 00 00 00 00 00 00 00 00 00 13 00 00 00 01 00 00 00 02 " +
              "00 00 00 00 00 02 48 50 " + N}},
    };
    ExpectSends(cases);
}

TEST_F(DspCrossoverFiltersTest, IirCrossoverGettersReadTheRecordThenTheLiveFrequencyOfItsSide)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    createCOIIR(ep, "1", "b", 1200, "Linkwitz-Riley 4th Order Low Pass 24dB", "LP", 0, 1);
    createGwyCOIIR(gw, "b", 1200, "Butterworth 8th Order Low Pass 48dB", "LP", 0, 5, 0);
    // Creating first leaves the live frequency at 1200 on both devices. Clearing the commands
    // leaves only the getters' requests to compare.
    m_endpoint->ClearCommands();
    m_gateway->ClearCommands();

    // Endpoint: the side comes from the stored code (20 is low pass).
    m_endpoint->ScriptAnswer(0x80000000, 3, 90, 1, Record("1", "bb", 20, 1, 1));
    TextResult b;
    TextResult type;
    float eq[1] = {-1.0f};
    int list[2] = {-7, -7};
    // getCOIIR takes device, ID and channel. It sends the 3.90 record query with ID and channel,
    // picks the live object from the stored type code, then reads 4.1 there. eq[0] gets the live
    // 1200, not the record's 800, and the b and type texts come from the record.
    EXPECT_EQ(1, getCOIIR(ep, "1", 1, &b.p, &type.p, eq, list));
    EXPECT_EQ(1200.0f, eq[0]);
    EXPECT_EQ(1, list[0]);
    EXPECT_EQ(1, list[1]);
    EXPECT_EQ("bb", b.Value());
    EXPECT_EQ("Linkwitz-Riley 4th Order Low Pass 24dB", type.Value());
    EXPECT_EQ((std::vector<std::string>{META + "3.90 00 01 31 00 00 00 01", "0x12000901 4.1"}), Received(*m_endpoint));

    // The live read fails: the two integers stay written, nothing else.
    m_endpoint->ScriptStatus(0x12000901, 4, 1, OCASTATUS_DEVICE_ERROR);
    TextResult b2;
    TextResult type2;
    float eq2[1] = {-1.0f};
    int list2[2] = {-7, -7};
    EXPECT_EQ(0, getCOIIR(ep, "1", 1, &b2.p, &type2.p, eq2, list2));
    EXPECT_EQ(1, list2[0]);
    EXPECT_EQ(-1.0f, eq2[0]);
    EXPECT_TRUE(b2.ZeroFrom(0, TEXT_SIZE_NAME));
    EXPECT_TRUE(type2.ZeroFrom(0, TEXT_SIZE_NAME));

    // Gateway: the stored ID "1" reads the low-pass object of the engine.
    // When that read fails, the IDs and the flag stay written, nothing else;
    // without a record, nothing is read live and nothing written.
    m_gateway->ScriptAnswer(0x80000000, 3, 39, 1, Record("1", "gb", 16, 0, 5));
    // The cases run in order against one device, so a status scripted in one case stays in force
    // for the next. The third case's failing record query replaces the answer scripted above.
    const struct
    {
        const char* what;
        std::function<void()> script;
        const char* side;
        int result;
        std::string id;
        std::string b;
        std::string type;
        float frequency;
        int flag;
        std::vector<std::string> sent;
    } gatewayCases[] = {
        {"both reads succeed", [] {}, "LP", 1, "1", "gb", "Butterworth 8th Order Low Pass 48dB", 1200.0f, 0,
         {META + "3.39 00 00 00 05 00 02 4C 50", "0x18050901 4.1"}},
        {"the live read fails", [&] { m_gateway->ScriptStatus(0x18050901, 4, 1, OCASTATUS_DEVICE_ERROR); }, "LP", 0,
         "1", "gb", "", -1.0f, 0, {META + "3.39 00 00 00 05 00 02 4C 50", "0x18050901 4.1"}},
        {"no record", [&] { m_gateway->ScriptStatus(0x80000000, 3, 39, OCASTATUS_PARAMETER_ERROR); }, "HP", 0, "", "",
         "", -1.0f, -7, {META + "3.39 00 00 00 05 00 02 48 50"}},
    };
    for (const auto& c : gatewayCases)
    {
        SCOPED_TRACE(c.what);
        c.script();
        TextResult texts[3];
        float frequency[1] = {-1.0f};
        int flag[1] = {-7};
        // getGwyCOIIR takes engine 5 and a side text, which selects the record. The three texts
        // receive the stored ID, the b text and the type name. The type name is written only after
        // the live read succeeds.
        EXPECT_EQ(c.result, getGwyCOIIR(gw, 5, c.side, &texts[0].p, &texts[1].p, &texts[2].p, frequency, flag));
        const std::string* expected[3] = {&c.id, &c.b, &c.type};
        for (int n(0); n < 3; ++n)
        {
            EXPECT_EQ(*expected[n], texts[n].Value()) << n;
            // An empty expected text must leave the whole buffer zero, not just its first byte.
            EXPECT_TRUE(!expected[n]->empty() || texts[n].ZeroFrom(0, TEXT_SIZE_NAME)) << n;
        }
        EXPECT_EQ(c.frequency, frequency[0]);
        EXPECT_EQ(c.flag, flag[0]);
        EXPECT_EQ(c.sent, Received(*m_gateway));
    }
}

TEST_F(DspCrossoverFiltersTest, FirCrossoverGetterTakesDelayAndFrequencyLiveOnlyForFirTypes)
{
    const char* ep(m_endpoint->GetName().c_str());
    const float params[6] = {1200.0f, 6.0f, 1.0f, 2.0f, 3.0f, 4.0f};
    createCOFIR(ep, "7", "b", "Z", "G", params, "FIR Low Pass Brickwall", "LP", 1, 2, "2.5 ms");
    m_endpoint->ClearCommands();

    // The outputs start at -1 and -7, so any value the getter writes is visible.
    struct Out
    {
        TextResult b;
        TextResult type;
        float data[7] = {-1, -1, -1, -1, -1, -1, -1};
        int list[2] = {-7, -7};
    };

    // A FIR type: delay and frequency from the live FIR low-pass object.
    m_endpoint->ScriptAnswer(0x80000000, 3, 68, 5, StoredFir({1, 2, 3, 4, 2.5f}, {"b7", "x"}, {1, 2, 28}));
    Out fir;
    // getCOFIR sends 3.68 with ID and channel. list receives the first two stored integers.
    EXPECT_EQ(1, getCOFIR(ep, "7", 2, &fir.b.p, &fir.type.p, fir.data, fir.list));
    EXPECT_EQ((std::vector<float>{1200, -3, 1, 2, 3, 4, 2.5f}), std::vector<float>(fir.data, fir.data + 7));
    EXPECT_EQ(1, fir.list[0]);
    EXPECT_EQ(2, fir.list[1]);
    EXPECT_EQ("b7", fir.b.Value());
    EXPECT_EQ("FIR Low Pass Brickwall", fir.type.Value());
    // The b text is copied, and the remainder of its 50-byte buffer stays zero.
    EXPECT_TRUE(fir.b.ZeroFrom(2, 50));
    EXPECT_EQ((std::vector<std::string>{META + "3.68 00 01 37 00 00 00 02", "0x12010903 4.9", "0x12010903 4.1"}),
              Received(*m_endpoint));

    // A non-FIR type: the stored frequency, no delay, no live read.
    m_endpoint->ScriptAnswer(0x80000000, 3, 68, 5, StoredFir({1, 2, 3, 4}, {"b7"}, {0, 2, 20}));
    Out iir;
    EXPECT_EQ(1, getCOFIR(ep, "7", 2, &iir.b.p, &iir.type.p, iir.data, iir.list));
    EXPECT_EQ((std::vector<float>{900, -3, 1, 2, 3, 4, -1}), std::vector<float>(iir.data, iir.data + 7));
    EXPECT_EQ(1u, Received(*m_endpoint).size());

    // Failed live reads keep the stored values.
    m_endpoint->ScriptAnswer(0x80000000, 3, 68, 5, StoredFir({1, 2, 3, 4}, {"b7"}, {0, 2, 29}));
    m_endpoint->ScriptStatus(0x12010902, 4, 9, OCASTATUS_DEVICE_ERROR);
    m_endpoint->ScriptStatus(0x12010902, 4, 1, OCASTATUS_DEVICE_ERROR);
    Out failed;
    EXPECT_EQ(1, getCOFIR(ep, "7", 2, &failed.b.p, &failed.type.p, failed.data, failed.list));
    EXPECT_EQ((std::vector<float>{900, -3, 1, 2, 3, 4, -1}), std::vector<float>(failed.data, failed.data + 7));

    // Short answers and a failed read write nothing.
    const std::vector<SimBytes> shortAnswers = {StoredFir({1, 2, 3}, {"b7"}, {0, 2, 28}),
                                                StoredFir({1, 2, 3, 4}, {}, {0, 2, 28}),
                                                StoredFir({1, 2, 3, 4}, {"b7"}, {0, 2})};
    for (const SimBytes& answer : shortAnswers)
    {
        m_endpoint->ScriptAnswer(0x80000000, 3, 68, 5, answer);
        Out out;
        EXPECT_EQ(0, getCOFIR(ep, "7", 2, &out.b.p, &out.type.p, out.data, out.list));
        EXPECT_EQ(std::vector<float>(7, -1.0f), std::vector<float>(out.data, out.data + 7));
        EXPECT_EQ(-7, out.list[0]);
        EXPECT_TRUE(out.b.ZeroFrom(0, 50));
        EXPECT_TRUE(out.type.ZeroFrom(0, 50));
    }
    // A failed record query also returns 0 and writes nothing.
    m_endpoint->ScriptStatus(0x80000000, 3, 68, OCASTATUS_PARAMETER_ERROR);
    Out missing;
    EXPECT_EQ(0, getCOFIR(ep, "7", 2, &missing.b.p, &missing.type.p, missing.data, missing.list));
    EXPECT_EQ(-7, missing.list[0]);
}
