/*
 * Drives the DSP level calls (gain, delay, mute and the zone or group flags) against the bench's
 * simulated endpoint and gateway, and checks the exact commands each call sends and the values
 * each getter hands back. Write tests list cases of a call and its expected commands, and
 * ExpectSends compares them in order, so the order of the live write and the metadata write is
 * part of what is checked. Read tests first set or script a value, clear the recorded commands,
 * then expect one read per getter and the value it returns. Failure tests script refusals or
 * malformed answers and expect a 0 return with the out-values left at their sentinels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "RazAvevivAdudovurov/OcaController.h"
#include "SimulatedDeviceBench.h"
#include "support/HexBytes.h"

namespace
{
// The fixture is the bench itself, so every test here has both m_endpoint and m_gateway.
typedef SimulatedDeviceBench DspLevelsTest;

// Every metadata write in this file ends with N; no read carries it.
const std::string N(SimulatedDeviceBench::CONTROLLER_NAME_HEX);
// META prefixes every command sent to object 0x80000000; its trailing space lets the method and
// bytes follow directly.
const std::string META("0x80000000 ");

} // namespace

// Output writes go live first (4.2), then to metadata with the channel as a four-byte integer.
// Input writes go to metadata first, then the live total. The output channel byte is the channel
// minus one: channel 2 gives 0x1201, channel 1 gives 0x1200, and channel 0 wraps to 0x12FF. For
// mute, only state 2 unmutes (live 02, flag 00); states 0, 1 and 3 all send 01.
TEST_F(DspLevelsTest, EndpointSettersWriteTheirLevelsInOrderWithConvertedUnits)
{
    const char* ep(m_endpoint->GetName().c_str());
    const std::vector<SendCase> cases = {
        {"output gain: live first, then the channel's metadata (1-based)",
         [&]() { setGain(ep, -6, 6, 2, 0, "", 0); },
         m_endpoint,
         {"0x12010100 4.2 C0 C0 00 00", META + "3.147 00 00 00 02 C0 C0 00 00 " + N}},
        {"input gain of a zone: metadata, then the live total",
         [&]() { setGain(ep, -3, 5, 0, 1, "Z1", -9); },
         m_endpoint,
         {META + "3.45 00 02 5A 31 C0 40 00 00 " + N, "0x11000100 4.2 C1 10 00 00"}},
        {"input gain of a group",
         [&]() { setGain(ep, -3, 5, 0, 2, "G1", -9); },
         m_endpoint,
         {META + "3.47 00 02 47 31 C0 40 00 00 " + N, "0x11000100 4.2 C1 10 00 00"}},
        {"input gain of the endpoint itself",
         [&]() { setGain(ep, -3, 5, 0, 3, "ignored", -9); },
         m_endpoint,
         {META + "3.41 C0 40 00 00 " + N, "0x11000100 4.2 C1 10 00 00"}},
        {"input total alone", [&]() { setGain(ep, -3, 5, 0, 0, "Z1", -9); }, m_endpoint, {"0x11000100 4.2 C1 10 00 00"}},
        {"input, unknown level: the total alone",
         [&]() { setGain(ep, -3, 5, 0, 4, "Z1", -9); },
         m_endpoint,
         {"0x11000100 4.2 C1 10 00 00"}},
        {"unknown side sends nothing", [&]() { setGain(ep, -3, 7, 1, 1, "Z1", -9); }, m_endpoint, {}},
        {"output channel 0: channel byte FF, metadata channel 0",
         [&]() { setGain(ep, 1, 6, 0, 0, nullptr, 0); },
         m_endpoint,
         {"0x12FF0100 4.2 3F 80 00 00", META + "3.147 00 00 00 00 3F 80 00 00 " + N}},
        {"output delay in ms, seconds on both copies",
         [&]() { setDelay(ep, 2.5f, 6, 1, 1, "Z1", 7.5f); },
         m_endpoint,
         {"0x12000200 4.2 3B 23 D7 0A", META + "3.148 00 00 00 01 3B 23 D7 0A " + N}},
        {"input delay of a zone, the total converted too",
         [&]() { setDelay(ep, 2.5f, 5, 0, 1, "Z1", 7.5f); },
         m_endpoint,
         {META + "3.49 00 02 5A 31 3B 23 D7 0A " + N, "0x11000200 4.2 3B F5 C2 8F"}},
        {"input delay of a group without a name: the empty text",
         [&]() { setDelay(ep, 2.5f, 5, 0, 2, nullptr, 7.5f); },
         m_endpoint,
         {META + "3.51 00 00 3B 23 D7 0A " + N, "0x11000200 4.2 3B F5 C2 8F"}},
        {"input delay of the endpoint itself",
         [&]() { setDelay(ep, 2.5f, 5, 0, 3, "", 7.5f); },
         m_endpoint,
         {META + "3.43 3B 23 D7 0A " + N, "0x11000200 4.2 3B F5 C2 8F"}},
        {"input mute 0", [&]() { setMute(ep, 0, 5, 9); }, m_endpoint, {"0x11000300 4.2 01", META + "3.145 01 " + N}},
        {"input mute 1", [&]() { setMute(ep, 1, 5, 9); }, m_endpoint, {"0x11000300 4.2 01", META + "3.145 01 " + N}},
        {"input mute 3", [&]() { setMute(ep, 3, 5, 9); }, m_endpoint, {"0x11000300 4.2 01", META + "3.145 01 " + N}},
        {"input unmute 2", [&]() { setMute(ep, 2, 5, 9); }, m_endpoint, {"0x11000300 4.2 02", META + "3.145 00 " + N}},
        {"output mute",
         [&]() { setMute(ep, 1, 6, 3); },
         m_endpoint,
         {"0x12020300 4.2 01", META + "3.146 00 00 00 03 01 " + N}},
        {"output unmute",
         [&]() { setMute(ep, 2, 6, 3); },
         m_endpoint,
         {"0x12020300 4.2 02", META + "3.146 00 00 00 03 00 " + N}},
        {"mute of an unknown side sends nothing", [&]() { setMute(ep, 1, 4, 1); }, m_endpoint, {}},
        {"zone mute flag: any non-zero value is true",
         [&]() { setZoneMuted(ep, "Z1", -1); },
         m_endpoint,
         {META + "3.82 00 02 5A 31 01 " + N}},
        {"group mute flag", [&]() { setGroupMuted(ep, "G1", 0); }, m_endpoint, {META + "3.84 00 02 47 31 00 " + N}},
    };
    // An empty expected list means the call must send no command at all.
    ExpectSends(cases);
}

// A clear uses the same method index as the matching setter (3.45 for a zone gain, 3.18 for a
// gateway zone delay), so it equals a set to zero or false. It only touches metadata. Level 1 is a
// zone and level 2 a group; levels 0, 3 and 5 send nothing.
TEST_F(DspLevelsTest, ClearingWritesZeroOrFalseToTheZoneOrGroupAlone)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    // Four zero bytes are the cleared gain or delay value; mute clears use a single 00 instead.
    const std::string zero("00 00 00 00 ");
    const std::vector<SendCase> cases = {
        {"deleteZGGain zone", [&]() { deleteZGGain(ep, 1, "Z1"); }, m_endpoint, {META + "3.45 00 02 5A 31 " + zero + N}},
        {"deleteZGGain group", [&]() { deleteZGGain(ep, 2, "G1"); }, m_endpoint, {META + "3.47 00 02 47 31 " + zero + N}},
        {"deleteZGGain other level", [&]() { deleteZGGain(ep, 3, "Z1"); }, m_endpoint, {}},
        {"deleteGwyZGGain zone",
         [&]() { deleteGwyZGGain(gw, 1, "Z1"); },
         m_gateway,
         {META + "3.14 00 02 5A 31 " + zero + N}},
        {"deleteGwyZGGain group",
         [&]() { deleteGwyZGGain(gw, 2, "G1"); },
         m_gateway,
         {META + "3.16 00 02 47 31 " + zero + N}},
        {"deleteZGDelay zone", [&]() { deleteZGDelay(ep, 1, "Z1"); }, m_endpoint, {META + "3.49 00 02 5A 31 " + zero + N}},
        {"deleteZGDelay group", [&]() { deleteZGDelay(ep, 2, "G1"); }, m_endpoint, {META + "3.51 00 02 47 31 " + zero + N}},
        {"deleteZGDelay other level", [&]() { deleteZGDelay(ep, 3, "Z1"); }, m_endpoint, {}},
        {"deleteGwyZGDelay zone",
         [&]() { deleteGwyZGDelay(gw, 1, "Z1"); },
         m_gateway,
         {META + "3.18 00 02 5A 31 " + zero + N}},
        {"deleteGwyZGDelay group",
         [&]() { deleteGwyZGDelay(gw, 2, "G1"); },
         m_gateway,
         {META + "3.20 00 02 47 31 " + zero + N}},
        {"deleteGwyZGDelay other level", [&]() { deleteGwyZGDelay(gw, 0, "Z1"); }, m_gateway, {}},
        {"resetZGMuted zone", [&]() { resetZGMuted(ep, 1, "Z1"); }, m_endpoint, {META + "3.82 00 02 5A 31 00 " + N}},
        {"resetZGMuted group", [&]() { resetZGMuted(ep, 2, "G1"); }, m_endpoint, {META + "3.84 00 02 47 31 00 " + N}},
        {"resetGwyZGMuted zone", [&]() { resetGwyZGMuted(gw, 1, "Z1"); }, m_gateway, {META + "3.22 00 02 5A 31 00 " + N}},
        {"resetGwyZGMuted group",
         [&]() { resetGwyZGMuted(gw, 2, "G1"); },
         m_gateway,
         {META + "3.24 00 02 47 31 00 " + N}},
        {"resetGwyZGMuted other level", [&]() { resetGwyZGMuted(gw, 5, "G1"); }, m_gateway, {}},
    };
    ExpectSends(cases);
}

// On the gateway the engine number is the second byte of the live object: engine 5 gives 0x1805,
// 15 gives 0x180F, 0 gives 0x1800. Levels 1 and 2 store the zone or group value (3.14, 3.16, 3.18,
// 3.20). Levels 0 and 3 store the engine's own value (3.10, 3.12), keyed by the engine number as a
// four-byte integer. The live total is then sent unchanged, with no ms to seconds conversion.
TEST_F(DspLevelsTest, GatewaySettersWriteMetadataThenTheLiveEngineWithValuesUnchanged)
{
    const char* gw(m_gateway->GetName().c_str());
    const std::vector<SendCase> cases = {
        {"engine gain of a zone: the zone's value, then the live engine to the total",
         [&]() { setGwyGain(gw, -2, 5, 1, "Z1", -8); },
         m_gateway,
         {META + "3.14 00 02 5A 31 C0 00 00 00 " + N, "0x18050100 4.2 C1 00 00 00"}},
        {"engine gain of a group",
         [&]() { setGwyGain(gw, -2, 5, 2, "G1", -8); },
         m_gateway,
         {META + "3.16 00 02 47 31 C0 00 00 00 " + N, "0x18050100 4.2 C1 00 00 00"}},
        {"engine gain, level 0: the engine's own value",
         [&]() { setGwyGain(gw, -2, 5, 0, "Z1", -8); },
         m_gateway,
         {META + "3.10 00 00 00 05 C0 00 00 00 " + N, "0x18050100 4.2 C1 00 00 00"}},
        {"engine gain, level 3: the engine's own value",
         [&]() { setGwyGain(gw, -2, 5, 3, "Z1", -8); },
         m_gateway,
         {META + "3.10 00 00 00 05 C0 00 00 00 " + N, "0x18050100 4.2 C1 00 00 00"}},
        {"engine delay stored as given, no ms conversion",
         [&]() { setGwyDelay(gw, 2.5f, 5, 3, "", 7.5f); },
         m_gateway,
         {META + "3.12 00 00 00 05 40 20 00 00 " + N, "0x18050200 4.2 40 F0 00 00"}},
        {"engine delay of a zone",
         [&]() { setGwyDelay(gw, 2.5f, 15, 1, "Z1", 7.5f); },
         m_gateway,
         {META + "3.18 00 02 5A 31 40 20 00 00 " + N, "0x180F0200 4.2 40 F0 00 00"}},
        {"engine delay of a group",
         [&]() { setGwyDelay(gw, 2.5f, 0, 2, "G1", 7.5f); },
         m_gateway,
         {META + "3.20 00 02 47 31 40 20 00 00 " + N, "0x18000200 4.2 40 F0 00 00"}},
        {"zone gain alone", [&]() { setGwyZGGain(gw, -2, 1, "Z1"); }, m_gateway, {META + "3.14 00 02 5A 31 C0 00 00 00 " + N}},
        {"group gain alone", [&]() { setGwyZGGain(gw, -2, 2, "G1"); }, m_gateway, {META + "3.16 00 02 47 31 C0 00 00 00 " + N}},
        {"zone or group gain, other level", [&]() { setGwyZGGain(gw, -2, 3, "G1"); }, m_gateway, {}},
        {"group delay alone", [&]() { setGwyZGDelay(gw, 2.5f, 2, "G1"); }, m_gateway, {META + "3.20 00 02 47 31 40 20 00 00 " + N}},
        {"zone delay alone", [&]() { setGwyZGDelay(gw, 2.5f, 1, "Z1"); }, m_gateway, {META + "3.18 00 02 5A 31 40 20 00 00 " + N}},
        {"engine mute: live state, then the flag",
         [&]() { setGwyDspMute(gw, 3, 1); },
         m_gateway,
         {"0x18030300 4.2 01", META + "3.43 00 00 00 03 01 " + N}},
        {"engine unmute", [&]() { setGwyDspMute(gw, 3, 2); }, m_gateway, {"0x18030300 4.2 02", META + "3.43 00 00 00 03 00 " + N}},
        {"gateway zone mute flag", [&]() { setGwyZoneMuted(gw, "Z1", 5); }, m_gateway, {META + "3.22 00 02 5A 31 01 " + N}},
        {"gateway group mute flag", [&]() { setGwyGroupMuted(gw, "G1", 0); }, m_gateway, {META + "3.24 00 02 47 31 00 " + N}},
    };
    ExpectSends(cases);
}

// A temporary mute uses method 4.3, not 4.2, asks for no answer and skips the metadata flag. A
// count of 2 after two calls shows that nothing else was sent. As with setMute, state 3 sends 01,
// state 2 sends 02, and output channel 1 becomes byte 00.
TEST_F(DspLevelsTest, TemporaryMuteIsSentWithoutAnswerAndWritesNoMetadata)
{
    setTempMute(m_endpoint->GetName().c_str(), 3, 6, 1);
    SimReceivedCommand command;
    // The wait matches object, method level and index, here 4.3.
    ASSERT_TRUE(m_endpoint->WaitForCommand(0x12000300, 4, 3, std::chrono::seconds(5), &command));
    EXPECT_FALSE(command.responseRequired);
    EXPECT_EQ("0x12000300 4.3 01", command.ToString());
    setTempMute(m_endpoint->GetName().c_str(), 2, 5, 0);
    ASSERT_TRUE(m_endpoint->WaitForCommand(0x11000300, 4, 3, std::chrono::seconds(5), &command));
    EXPECT_EQ("0x11000300 4.3 02", command.ToString());
    EXPECT_EQ(2u, m_endpoint->CommandCount());
}

// The setters run first so that the simulated device holds their values. ClearCommands then lets
// each check see only the getter's own read. In every pair shown, a getter's metadata index is one
// above its setter's: 3.45 to 3.46, 3.49 to 3.50, 3.41 to 3.42.
TEST_F(DspLevelsTest, EndpointGettersReadTheirLevelAndConvertMillisecondsBack)
{
    const char* ep(m_endpoint->GetName().c_str());
    setGain(ep, -3, 5, 0, 1, "Z1", -9);
    setGain(ep, -2, 5, 0, 2, "G1", -8);
    setGain(ep, -1, 5, 0, 3, "", -7);
    setGain(ep, -6, 6, 2, 0, "", 0);
    setDelay(ep, 2.5f, 6, 3, 0, "", 0);
    setDelay(ep, 1.0f, 5, 0, 1, "Z1", 7.5f);
    m_endpoint->ClearCommands();

    struct ReadCase
    {
        std::string what;
        // One function-pointer type fits both getGain and getDelay: name, out-value, side,
        // channel, level and zone or group text.
        int (*getter)(const char*, float*, int, int, int, const char*);
        int io, channel, zge;
        const char* name;
        std::string sent;
        float value;
    };
    const ReadCase cases[] = {
        {"zone gain", getGain, 5, 0, 1, "Z1", META + "3.46 00 02 5A 31", -3},
        {"group gain", getGain, 5, 0, 2, "G1", META + "3.48 00 02 47 31", -2},
        {"the endpoint's input gain", getGain, 5, 0, 3, "Z1", META + "3.42", -1},
        {"the live input total, as last set", getGain, 5, 0, 0, "Z1", "0x11000100 4.1", -7},
        {"an output reads the live channel whatever the level", getGain, 6, 2, 1, "Z1", "0x12010100 4.1", -6},
        {"output delay in ms", getDelay, 6, 3, 0, "", "0x12020200 4.1", 2.5f},
        {"zone delay in ms", getDelay, 5, 0, 1, "Z1", META + "3.50 00 02 5A 31", 1.0f},
        {"live input delay in ms", getDelay, 5, 0, 0, "", "0x11000200 4.1", 7.5f},
    };
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // 123 is a sentinel, so a getter that returned 1 without writing would fail the float
        // check.
        float value(123.0f);
        EXPECT_EQ(1, c.getter(ep, &value, c.io, c.channel, c.zge, c.name));
        EXPECT_FLOAT_EQ(c.value, value);
        // Each successful read sends exactly one command: a metadata read keyed by the text, or a
        // live 4.1 read.
        EXPECT_EQ(std::vector<std::string>{c.sent}, Received(*m_endpoint));
    }

    // The device's answer of 0.0025 s is 2.5 ms.
    m_endpoint->ScriptAnswer(0x12000200, 4, 1, 1, HexBytes("3B 23 D7 0A"));
    float delay(0.0f);
    // Output channel 1 reads 0x12000200, whose scripted answer is in seconds; the getter returns
    // milliseconds.
    EXPECT_EQ(1, getDelay(ep, &delay, 6, 1, 0, ""));
    EXPECT_FLOAT_EQ(2.5f, delay);

    int state(0);
    // Setting state 0 stores 01, so the read gives 1, not 0.
    setMute(ep, 0, 6, 1);
    EXPECT_EQ(1, getMute(ep, &state, 6, 1));
    EXPECT_EQ(1, state);
    // State 2 is the one that unmutes, and it reads back as 2.
    setMute(ep, 2, 5, 0);
    EXPECT_EQ(1, getMute(ep, &state, 5, 0));
    EXPECT_EQ(2, state);

    int flag(7);
    // A flag of -1 is stored as true and reads back as 1.
    setZoneMuted(ep, "Z1", -1);
    EXPECT_EQ(1, getZoneMuted(ep, "Z1", &flag));
    EXPECT_EQ(1, flag);
    setGroupMuted(ep, "G1", 0);
    EXPECT_EQ(1, getGroupMuted(ep, "G1", &flag));
    EXPECT_EQ(0, flag);
}

// Scripted answers let every getter succeed without a prior set. Each case must send exactly one
// command, to its own device only. The metadata delay reads use indexes 44, 50 and 52, and the
// flag reads use 83, 85, 23 and 25.
TEST_F(DspLevelsTest, EachDelayLevelAndEachMuteGetterAsksItsOwnMethod)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    // Every getter is answered: 0.0025 s for a delay, a flag or state 1.
    for (OcaUint16 index : {44, 50, 52})
    {
        m_endpoint->ScriptAnswer(0x80000000, 3, index, 1, HexBytes("3B 23 D7 0A"));
    }
    // The live input delay is answered with three values; the delay check passes only if the
    // getter converts the first one.
    m_endpoint->ScriptAnswer(0x11000200, 4, 1, 3, HexBytes("3B 23 D7 0A 00 00 00 00 3F 80 00 00"));
    for (OcaUint16 index : {83, 85})
    {
        m_endpoint->ScriptAnswer(0x80000000, 3, index, 1, HexBytes("01"));
    }
    for (OcaUint16 index : {23, 25})
    {
        m_gateway->ScriptAnswer(0x80000000, 3, index, 1, HexBytes("01"));
    }
    // 0x12010300 is the live mute of output channel 2, following the channel-minus-one byte rule.
    for (OcaONo mute : {0x11000300u, 0x12010300u})
    {
        m_endpoint->ScriptAnswer(mute, 4, 1, 1, HexBytes("01"));
    }
    m_gateway->ScriptAnswer(0x18030300, 4, 1, 1, HexBytes("01"));

    struct ReadCase
    {
        std::string what;
        // Taking both out-slots lets float getters and int getters sit in one table.
        std::function<int(float&, int&)> get;
        SimulatedDevice* device;
        std::string sent;
    };
    const ReadCase cases[] = {
        {"delay of a zone", [&](float& v, int&) { return getDelay(ep, &v, 5, 0, 1, "Z1"); }, m_endpoint,
         META + "3.50 00 02 5A 31"},
        {"delay of a group", [&](float& v, int&) { return getDelay(ep, &v, 5, 0, 2, "G1"); }, m_endpoint,
         META + "3.52 00 02 47 31"},
        {"the endpoint's own delay", [&](float& v, int&) { return getDelay(ep, &v, 5, 0, 3, "G1"); }, m_endpoint,
         META + "3.44"},
        {"the live input delay", [&](float& v, int&) { return getDelay(ep, &v, 5, 0, 0, "G1"); }, m_endpoint,
         "0x11000200 4.1"},
        {"input mute state", [&](float&, int& n) { return getMute(ep, &n, 5, 0); }, m_endpoint, "0x11000300 4.1"},
        {"output mute state", [&](float&, int& n) { return getMute(ep, &n, 6, 2); }, m_endpoint, "0x12010300 4.1"},
        {"zone mute flag", [&](float&, int& n) { return getZoneMuted(ep, "Z1", &n); }, m_endpoint,
         META + "3.83 00 02 5A 31"},
        {"group mute flag", [&](float&, int& n) { return getGroupMuted(ep, "G1", &n); }, m_endpoint,
         META + "3.85 00 02 47 31"},
        {"gateway zone mute flag", [&](float&, int& n) { return getGwyZoneMuted(gw, "Z1", &n); }, m_gateway,
         META + "3.23 00 02 5A 31"},
        {"gateway group mute flag", [&](float&, int& n) { return getGwyGroupMuted(gw, "G1", &n); }, m_gateway,
         META + "3.25 00 02 47 31"},
        {"gateway engine mute state", [&](float&, int& n) { return getGwyDspMute(gw, &n, 3); }, m_gateway,
         "0x18030300 4.1"},
    };
    m_endpoint->ClearCommands();
    m_gateway->ClearCommands();
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        float delay(-1.0f);
        int number(-1);
        EXPECT_EQ(1, c.get(delay, number));
        // Delay getters leave number at -1 and mute getters leave delay at -1, so each case passes
        // only if its own out-value was written.
        EXPECT_TRUE((std::fabs(delay - 2.5f) < 1e-4f) || (1 == number)) << delay << " " << number;
        EXPECT_EQ(std::vector<std::string>{c.sent}, Received(*c.device));
        // The other device must see no command at all, which catches a getter sent to the wrong
        // device.
        SimulatedDevice* other((m_endpoint == c.device) ? m_gateway : m_endpoint);
        EXPECT_EQ(std::vector<std::string>{}, Received(*other));
    }
}

// Gateway gain and delay getters read metadata only, never the live engine. Levels 1 and 2 read
// the zone or group value (15, 17, 19, 21). Level 0 for gain and level 3 for delay read the
// engine's own value (11, 13), keyed by engine 5.
TEST_F(DspLevelsTest, GatewayGettersReadOnlyTheStoredValues)
{
    const char* gw(m_gateway->GetName().c_str());
    struct ReadCase
    {
        std::string what;
        int (*getter)(const char*, float*, int, int, const char*);
        int level;
        std::string sent;
        OcaUint16 index;
    };
    const ReadCase cases[] = {
        {"zone gain", getGwyGain, 1, META + "3.15 00 02 5A 31", 15},
        {"group gain", getGwyGain, 2, META + "3.17 00 02 47 31", 17},
        {"engine gain", getGwyGain, 0, META + "3.11 00 00 00 05", 11},
        {"zone delay", getGwyDelay, 1, META + "3.19 00 02 5A 31", 19},
        {"group delay", getGwyDelay, 2, META + "3.21 00 02 47 31", 21},
        {"engine delay", getGwyDelay, 3, META + "3.13 00 00 00 05", 13},
    };
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An answer without the value: nothing read.
        m_gateway->ScriptAnswer(0x80000000, 3, c.index, 0, SimBytes());
        float value(123.0f);
        // Level 1 passes a zone name and every other level a group name, matching the texts in the
        // expected reads.
        EXPECT_EQ(0, c.getter(gw, &value, 5, c.level, (1 == c.level) ? "Z1" : "G1"));
        EXPECT_EQ(123.0f, value);
        EXPECT_EQ(std::vector<std::string>{c.sent}, Received(*m_gateway));

        m_gateway->ScriptAnswer(0x80000000, 3, c.index, 1, HexBytes("40 20 00 00"));
        EXPECT_EQ(1, c.getter(gw, &value, 5, c.level, (1 == c.level) ? "Z1" : "G1"));
        // The stored bytes come back as 2.5 unchanged; gateway delays are not converted, unlike
        // the endpoint's seconds to ms conversion.
        EXPECT_EQ(2.5f, value);
        EXPECT_EQ(std::vector<std::string>{c.sent}, Received(*m_gateway));
    }

    int state(0);
    // The engine mute state is set and then read live with 4.1, unlike the metadata-only gain and
    // delay reads above.
    setGwyDspMute(gw, 3, 1);
    m_gateway->ClearCommands();
    EXPECT_EQ(1, getGwyDspMute(gw, &state, 3));
    EXPECT_EQ(1, state);
    EXPECT_EQ(std::vector<std::string>{"0x18030300 4.1"}, Received(*m_gateway));
    setGwyDspMute(gw, 3, 2);
    EXPECT_EQ(1, getGwyDspMute(gw, &state, 3));
    EXPECT_EQ(2, state);

    int flag(7);
    // The mute flags are scripted directly, not set, so the getter's decoding of a one-byte answer
    // is what gets checked.
    m_gateway->ScriptAnswer(0x80000000, 3, 23, 1, HexBytes("01"));
    EXPECT_EQ(1, getGwyZoneMuted(gw, "Z1", &flag));
    EXPECT_EQ(1, flag);
    m_gateway->ScriptAnswer(0x80000000, 3, 25, 1, HexBytes("00"));
    EXPECT_EQ(1, getGwyGroupMuted(gw, "G1", &flag));
    EXPECT_EQ(0, flag);
}

// A refused live write and a refused metadata write each still let the other write go out. Each
// read failure must return 0 and leave the sentinels as they were.
TEST_F(DspLevelsTest, FailedWritesDoNotStopTheSecondAndFailedReadsLeaveTheValue)
{
    const char* ep(m_endpoint->GetName().c_str());
    // A refused live write: the metadata is written all the same.
    m_endpoint->ScriptStatus(0x12000100, 4, 2, OCASTATUS_LOCKED);
    // Output channel 1 is live object 0x12000100, the one scripted to answer LOCKED.
    setGain(ep, -6, 6, 1, 0, "", 0);
    EXPECT_EQ((std::vector<std::string>{"0x12000100 4.2 C0 C0 00 00", META + "3.147 00 00 00 01 C0 C0 00 00 " + N}),
              Received(*m_endpoint));
    // The metadata write fails here, yet the live total after it is still sent.
    m_endpoint->ScriptStatus(0x80000000, 3, 45, OCASTATUS_PROCESSING_FAILED);
    setGain(ep, -3, 5, 0, 1, "Z1", -9);
    EXPECT_EQ((std::vector<std::string>{META + "3.45 00 02 5A 31 C0 40 00 00 " + N, "0x11000100 4.2 C1 10 00 00"}),
              Received(*m_endpoint));

    struct FailCase
    {
        std::string what;
        std::function<void()> script;
        std::function<int()> read;
    };
    // These sentinels are shared and never reset. A stray write in any case would also break every
    // later case's checks.
    float value(123.0f);
    int number(-5);
    const FailCase cases[] = {
        {"status not 0", [&]() { m_endpoint->ScriptStatus(0x12000100, 4, 1, OCASTATUS_LOCKED); },
         [&]() { return getGain(ep, &value, 6, 1, 0, ""); }},
        {"a value cut short", [&]() { m_endpoint->ScriptAnswer(0x11000100, 4, 1, 1, HexBytes("3F 80")); },
         [&]() { return getGain(ep, &value, 5, 0, 0, ""); }},
        {"two values for a range getter",
         [&]() { m_endpoint->ScriptAnswer(0x11000200, 4, 1, 2, HexBytes("3F 80 00 00 3F 80 00 00")); },
         [&]() { return getDelay(ep, &value, 5, 0, 0, ""); }},
        {"a metadata value with trailing bytes",
         [&]() { m_endpoint->ScriptAnswer(0x80000000, 3, 46, 1, HexBytes("3F 80 00 00 00")); },
         [&]() { return getGain(ep, &value, 5, 0, 1, "Z1"); }},
        {"an unknown input level", []() {}, [&]() { return getGain(ep, &value, 5, 0, 4, "Z1"); }},
        {"an unknown side", []() {}, [&]() { return getDelay(ep, &value, 4, 1, 0, ""); }},
        {"a mute state that does not decode", [&]() { m_endpoint->ScriptAnswer(0x11000300, 4, 1, 1, SimBytes()); },
         [&]() { return getMute(ep, &number, 5, 0); }},
        {"a mute state of an unknown side", []() {}, [&]() { return getMute(ep, &number, 7, 0); }},
        {"a zone mute flag refused", [&]() { m_endpoint->ScriptStatus(0x80000000, 3, 83, OCASTATUS_BAD_METHOD); },
         [&]() { return getZoneMuted(ep, "Z1", &number); }},
        {"no out-value", []() {}, [&]() { return getGain(ep, nullptr, 5, 0, 0, ""); }},
    };
    for (const FailCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.script();
        EXPECT_EQ(0, c.read());
        EXPECT_EQ(123.0f, value);
        EXPECT_EQ(-5, number);
    }
}
