/*
 * Checks the deletion and clear functions against a simulated endpoint and gateway. Each function
 * combines record commands on metadata object 0x80000000 with neutralising commands on live
 * objects. Equaliser objects get four zero bytes on 4.8 and crossover objects get two. Each FIR
 * slot on an MRT object is read with 4.2 and written back bypassed with 4.3. The tests fix the
 * command order, the device that receives the commands, and how record and live failures combine
 * into the integer result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "RazAvevivAdudovurov/OcaController.h"
#include "SimulatedDeviceBench.h"
#include "support/HexBytes.h"

namespace
{
typedef SimulatedDeviceBench DspFilterDeletionTest;
typedef SimCodec C;

const std::string N(SimulatedDeviceBench::CONTROLLER_NAME_HEX);
const std::string META("0x80000000 ");
const std::string ZERO_DB("00 00 00 00");

// What a live object receives when it is neutralised.
std::string EqOff(OcaONo object)
{
    char text[32];
    std::snprintf(text, sizeof(text), "0x%08X 4.8 ", object);
    return text + ZERO_DB;
}

// Same format as EqOff, but with two zero bytes instead of four.
std::string OrderOff(OcaONo object)
{
    char text[32];
    std::snprintf(text, sizeof(text), "0x%08X 4.8 00 00", object);
    return text;
}

std::string Hex(const SimBytes& bytes)
{
    return ToHex(bytes);
}

// Answer to a filter-list request: the IDs, then a parallel list of kinds (IIR or FIR).
SimBytes EndpointList(const std::vector<std::string>& filterIDs, const std::vector<std::string>& kinds)
{
    return C::Concat({C::TextList(filterIDs), C::TextList(kinds)});
}

// A stored filter record with the given type code.
SimBytes Record(const std::string& filterID, OcaInt32 filterType, OcaInt32 channel)
{
    // Eight floats, four strings, the type code, bypass 0, channel and 0. Only the type code and
    // the requested channel decide which object a clear touches.
    return C::Concat({C::F32(800.0f), C::F32(0), C::F32(0), C::F32(0), C::F32(0), C::F32(0), C::F32(0), C::F32(0),
                      C::String(filterID), C::String(""), C::String(""), C::String(""), C::I32(filterType),
                      C::I32(0), C::I32(channel), C::I32(0)});
}

// Six coefficients of an MRT slot, and the bypassed form sent back.
const std::vector<float> SLOT = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
// The five values written back: the slot's first three coefficients followed by two zeros, with
// the sixth dropped.
const std::string SLOT_BYPASSED("00 05 3F 80 00 00 40 00 00 00 40 40 00 00 00 00 00 00 00 00 00 00");

// A call with an integer result, the commands it must send to one device
// (and none to the other), and the result.
struct ResultCase
{
    std::string what;
    std::function<int()> call;
    // Only this device may receive commands, and sent is its exact command list.
    SimulatedDevice* device;
    std::vector<std::string> sent;
    int result;
};
} // namespace

class DspFilterDeletionCases : public DspFilterDeletionTest
{
protected:
    // For each case, checks the result and the commands, then checks that neither device has
    // commands left. Received has already taken the listed commands off c.device, so any remaining
    // command is a stray one on either device.
    void Expect(const std::vector<ResultCase>& cases)
    {
        for (const ResultCase& c : cases)
        {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(c.result, c.call());
            EXPECT_EQ(c.sent, Received(*c.device));
            EXPECT_EQ(0u, m_endpoint->CommandCount() + m_gateway->CommandCount());
            // Cleared even after a failed check, so one case's leftovers cannot fail the next.
            m_endpoint->ClearCommands();
            m_gateway->ClearCommands();
        }
    }
};

TEST_F(DspFilterDeletionCases, DeleteFilterRemovesTheRecordByLevelAndNeutralisesTheLiveFilter)
{
    const char* ep(m_endpoint->GetName().c_str());
    // This slot answers the six coefficients that the zone FIR and level-5 deletions bypass.
    m_endpoint->ScriptAnswer(0x11003907, 4, 2, 1, C::F32List(SLOT));
    // The device holds every record deleted here.
    for (OcaUint16 deletion : {69, 70, 71})
    {
        m_endpoint->ScriptStatus(0x80000000, 3, deletion, OCASTATUS_OK);
    }
    // deleteFilter takes ID, channel, level, zone or group name, and type name. It sends the
    // record first: 3.71 with channel for levels 0 and 3, 3.70 with zone for level 1, 3.69 with
    // group for level 2, and none for level 5, which returns 0. It then sends the live command.
    // IIR types zero an EQ (output n at 0x120(n-1)04xx, input at 0x110004xx). FIR PEQ on an output
    // is record only, FIR at input bypasses the MRT slot, and crossover names on an output send
    // nothing.
    const std::vector<ResultCase> cases = {
        {"IIR PEQ on output channel 2", [&]() { return deleteFilter(ep, "5", 2, 0, "", "IIR PEQ"); }, m_endpoint,
         {META + "3.71 00 01 35 00 00 00 02 " + N, EqOff(0x12010405)}, 1},
        {"FIR PEQ on channel 3: the record only", [&]() { return deleteFilter(ep, "6", 3, 0, "", "FIR PEQ"); },
         m_endpoint, {META + "3.71 00 01 36 00 00 00 03 " + N}, 1},
        {"a FIR crossover type on an output: nothing",
         [&]() { return deleteFilter(ep, "5", 1, 3, "", "FIR Low Pass 24dB"); }, m_endpoint, {}, 0},
        {"an IIR crossover type on an output: nothing either",
         [&]() { return deleteFilter(ep, "5", 1, 3, "", "Linkwitz-Riley 4th Order Low Pass 24dB"); }, m_endpoint,
         {}, 0},
        {"group filter on the input; 263 is instance 7",
         [&]() { return deleteFilter(ep, "263", 0, 2, "G1", "IIR Low Shelf"); }, m_endpoint,
         {META + "3.69 00 03 32 36 33 00 02 47 31 " + N, EqOff(0x11000407)}, 1},
        {"zone FIR filter: the MRT slot in bypassed form",
         [&]() { return deleteFilter(ep, "7", 0, 1, "Z1", "FIR PEQ"); }, m_endpoint,
         {META + "3.70 00 01 37 00 02 5A 31 " + N, "0x11003907 4.2", "0x11003907 4.3 " + SLOT_BYPASSED}, 1},
        {"endpoint filter on the input: channel 0", [&]() { return deleteFilter(ep, "1", 0, 3, "", "IIR PEQ"); },
         m_endpoint, {META + "3.71 00 01 31 00 00 00 00 " + N, EqOff(0x11000401)}, 1},
        {"another level: no record, the slot still neutralised, 0",
         [&]() { return deleteFilter(ep, "7", 0, 5, "", "FIR PEQ"); }, m_endpoint,
         {"0x11003907 4.2", "0x11003907 4.3 " + SLOT_BYPASSED}, 0},
    };
    Expect(cases);

    // A failed live call leaves the result to the record; a failed record
    // gives 0 with the live call still made.
    m_endpoint->ScriptStatus(0x12010405, 4, 8, OCASTATUS_DEVICE_ERROR);
    m_endpoint->ScriptStatus(0x80000000, 3, 70, OCASTATUS_PARAMETER_ERROR);
    const std::vector<ResultCase> failures = {
        {"live call fails", [&]() { return deleteFilter(ep, "5", 2, 0, "", "IIR PEQ"); }, m_endpoint,
         {META + "3.71 00 01 35 00 00 00 02 " + N, EqOff(0x12010405)}, 1},
        {"record fails", [&]() { return deleteFilter(ep, "2", 0, 1, "Z1", "IIR PEQ"); }, m_endpoint,
         {META + "3.70 00 01 32 00 02 5A 31 " + N, EqOff(0x11000402)}, 0},
    };
    Expect(failures);
}

TEST_F(DspFilterDeletionCases, ClearAllFiltersNeutralisesEveryInputAndOutputEq)
{
    const char* ep(m_endpoint->GetName().c_str());
    std::vector<std::string> expected;
    // 40 input EQ objects, then 32 per output channel for three channels: 40 + 3 × 32 = 136.
    for (OcaONo index(0); index < 40; ++index)
    {
        expected.push_back(EqOff(0x11000400 + index));
    }
    for (OcaONo channel(0); channel < 3; ++channel)
    {
        for (OcaONo index(0); index < 32; ++index)
        {
            expected.push_back(EqOff(0x12000400 + (channel << 16) + index));
        }
    }
    ASSERT_EQ(136u, expected.size());
    EXPECT_EQ(1, clearAllFilters(ep));
    EXPECT_EQ(expected, Received(*m_endpoint));

    // One failure makes the result 0; the remaining calls are still made.
    m_endpoint->ScriptStatus(0x11000405, 4, 8, OCASTATUS_DEVICE_ERROR);
    EXPECT_EQ(0, clearAllFilters(ep));
    // Getting the same 136 commands again shows that the first Received took the earlier ones off
    // the device.
    EXPECT_EQ(expected, Received(*m_endpoint));
    EXPECT_EQ(0u, m_gateway->CommandCount());
}

TEST_F(DspFilterDeletionCases, ZoneAndGroupClearsNeutraliseTheListedFiltersThenClearTheRecords)
{
    const char* ep(m_endpoint->GetName().c_str());
    m_endpoint->ScriptAnswer(0x11003909, 4, 2, 1, C::F32List(SLOT));
    // The zone list (3.76) holds one IIR and one FIR filter; the group list (3.77) holds one IIR
    // filter.
    m_endpoint->ScriptAnswer(0x80000000, 3, 76, 2, EndpointList({"3", "9"}, {"IIR", "FIR"}));
    m_endpoint->ScriptAnswer(0x80000000, 3, 77, 2, EndpointList({"12"}, {"IIR"}));
    // The zone clear neutralises input EQ 0x11000403 for IIR ID 3 and bypasses slot 0x11003909 for
    // FIR ID 9, then clears the records with 3.72. The group clear sends its name with both 3.77
    // and 3.73.
    const std::vector<ResultCase> cases = {
        {"zone: the IIR filter's input EQ, the FIR filter's MRT slot", [&]() { return clearZoneFilters(ep); },
         m_endpoint,
         {META + "3.76", EqOff(0x11000403), "0x11003909 4.2", "0x11003909 4.3 " + SLOT_BYPASSED, META + "3.72"}, 1},
        {"group", [&]() { return clearGroupFilters(ep, "G1"); }, m_endpoint,
         {META + "3.77 00 02 47 31", EqOff(0x1100040C), META + "3.73 00 02 47 31"}, 1},
    };
    Expect(cases);

    // A slot of fewer than five coefficients is left alone and is no failure.
    m_endpoint->ScriptAnswer(0x11003909, 4, 2, 1, C::F32List({1.0f, 2.0f, 3.0f, 4.0f}));
    // Lists of different length: only the pairs, and a failure.
    m_endpoint->ScriptAnswer(0x80000000, 3, 77, 2, EndpointList({"12", "13"}, {"IIR"}));
    // The short slot is read but never written back.
    const std::vector<ResultCase> shortAnswers = {
        {"short slot", [&]() { return clearZoneFilters(ep); }, m_endpoint,
         {META + "3.76", EqOff(0x11000403), "0x11003909 4.2", META + "3.72"}, 1},
        {"kinds shorter than IDs", [&]() { return clearGroupFilters(ep, "G1"); }, m_endpoint,
         {META + "3.77 00 02 47 31", EqOff(0x1100040C), META + "3.73 00 02 47 31"}, 0},
    };
    Expect(shortAnswers);

    // Failed list requests, slot reads and clears each give 0; the clear is
    // still sent.
    m_endpoint->ScriptStatus(0x80000000, 3, 77, OCASTATUS_DEVICE_ERROR);
    m_endpoint->ScriptStatus(0x11003909, 4, 2, OCASTATUS_DEVICE_ERROR);
    m_endpoint->ScriptStatus(0x80000000, 3, 72, OCASTATUS_DEVICE_ERROR);
    // The G2 list fails, so nothing is neutralised. In the zone clear, the IIR filter is still
    // neutralised while both the slot read and the 3.72 clear fail.
    const std::vector<ResultCase> failures = {
        {"list fails", [&]() { return clearGroupFilters(ep, "G2"); }, m_endpoint,
         {META + "3.77 00 02 47 32", META + "3.73 00 02 47 32"}, 0},
        {"slot read and clear fail", [&]() { return clearZoneFilters(ep); }, m_endpoint,
         {META + "3.76", EqOff(0x11000403), "0x11003909 4.2", META + "3.72"}, 0},
    };
    Expect(failures);
}

TEST_F(DspFilterDeletionCases, ChannelClearsLookEachIirFilterUpOnItsChannel)
{
    const char* ep(m_endpoint->GetName().c_str());
    // The channel-name texts that clearDMFilters sends with 3.78 and 3.74.
    const std::string output3("00 07 4F 75 74 70 75 74 33");
    const std::string output2("00 07 4F 75 74 70 75 74 32");
    const std::string input("00 05 49 6E 70 75 74");
    // One record answer serves every 3.126 request. Its own channel field (3) does not pick the
    // object; the requested channel does.
    m_endpoint->ScriptAnswer(0x80000000, 3, 126, 1, Record("4", 1, 3));
    m_endpoint->ScriptAnswer(0x11003905, 4, 2, 1, C::F32List(SLOT));
    m_endpoint->ScriptAnswer(0x80000000, 3, 78, 2, EndpointList({"4", "5"}, {"IIR", "FIR"}));
    // clearDMFilters lists the channel's filters with 3.78. It looks up each IIR entry with 3.126
    // by ID and the channel's number (0 for Input), neutralises it, and clears with 3.74. FIR
    // entries are bypassed in the MRT slot only on the input; on an output they stay live.
    const std::vector<ResultCase> cases = {
        {"output channel 3: its output EQ; the FIR entry stays live", [&]() { return clearDMFilters(ep, "Output3"); },
         m_endpoint,
         {META + "3.78 " + output3, META + "3.126 00 01 34 00 00 00 03", EqOff(0x12020404), META + "3.74 " + output3},
         1},
        {"input: the input EQ and the MRT slot", [&]() { return clearDMFilters(ep, "Input"); }, m_endpoint,
         {META + "3.78 " + input, META + "3.126 00 01 34 00 00 00 00", EqOff(0x11000404), "0x11003905 4.2",
          "0x11003905 4.3 " + SLOT_BYPASSED, META + "3.74 " + input},
         1},
        {"\"Output\" without a number: the IIR entry fails", [&]() { return clearDMFilters(ep, "Output"); },
         m_endpoint, {META + "3.78 00 06 4F 75 74 70 75 74", META + "3.74 00 06 4F 75 74 70 75 74"}, 0},
    };
    Expect(cases);

    // A failed record request skips the filter and gives 0.
    m_endpoint->ScriptStatus(0x80000000, 3, 126, OCASTATUS_PARAMETER_ERROR);
    const std::vector<ResultCase> failures = {
        {"record fails", [&]() { return clearDMFilters(ep, "Output2"); }, m_endpoint,
         {META + "3.78 " + output2, META + "3.126 00 01 34 00 00 00 02", META + "3.74 " + output2}, 0},
    };
    Expect(failures);
}

TEST_F(DspFilterDeletionCases, CrossoverClearsSwitchTheListedCrossoversOffChannelByChannel)
{
    const char* ep(m_endpoint->GetName().c_str());
    // Code 20 is a low pass: the IIR low-pass object, instance 1.
    m_endpoint->ScriptAnswer(0x80000000, 3, 90, 1, Record("0", 20, 1));
    m_endpoint->ScriptAnswer(0x80000000, 3, 79, 2, EndpointList({"0", "1"}, {"IIR", "FIR"}));
    // clearCOFilters(device, n) walks output channels 1 to n, using 3.79 to list each channel's
    // crossovers. An IIR entry is looked up with 3.90, and only its low-pass object (code 20) gets
    // order 0. A FIR entry switches off both 0902 and 0903. 3.75 clears all records last, even
    // when n is 0.
    const std::vector<ResultCase> cases = {
        {"no channels: the records only", [&]() { return clearCOFilters(ep, 0); }, m_endpoint, {META + "3.75"}, 1},
        {"two channels", [&]() { return clearCOFilters(ep, 2); }, m_endpoint,
         {META + "3.79 00 07 4F 75 74 70 75 74 31", META + "3.90 00 01 30 00 00 00 01", OrderOff(0x12000901),
          OrderOff(0x12000902), OrderOff(0x12000903), META + "3.79 00 07 4F 75 74 70 75 74 32",
          META + "3.90 00 01 30 00 00 00 02", OrderOff(0x12010901), OrderOff(0x12010902), OrderOff(0x12010903),
          META + "3.75"},
         1},
    };
    Expect(cases);

    // With the record request failing, the IIR entry is skipped while the FIR entry is still
    // switched off, and the result is 0.
    m_endpoint->ScriptStatus(0x80000000, 3, 90, OCASTATUS_PARAMETER_ERROR);
    const std::vector<ResultCase> failures = {
        {"a failed record request", [&]() { return clearCOFilters(ep, 1); }, m_endpoint,
         {META + "3.79 00 07 4F 75 74 70 75 74 31", META + "3.90 00 01 30 00 00 00 01", OrderOff(0x12000902),
          OrderOff(0x12000903), META + "3.75"},
         0},
    };
    Expect(failures);
}

TEST_F(DspFilterDeletionCases, GatewayDeletionsNeutraliseThenRemoveTheRecord)
{
    const char* gw(m_gateway->GetName().c_str());
    // The device holds every record deleted here.
    for (OcaUint16 deletion : {32, 33, 34, 35})
    {
        m_gateway->ScriptStatus(0x80000000, 3, deletion, OCASTATUS_OK);
    }
    // deleteGwyFilter(gateway, ID, engine, level) neutralises 0x18000400 plus engine << 16 plus
    // the ID (engine 5, ID 3 gives 0x18050403), then removes the record. Levels 1, 2 and 4 use
    // 3.32, 3.33 and 3.34 with engine and ID; level 3 has no record and returns 0. deleteGwyCOIIR
    // switches off 0901 only for the exact text LP and 0900 for anything else, then sends 3.35.
    const std::vector<ResultCase> cases = {
        {"engine filter", [&]() { return deleteGwyFilter(gw, "3", 5, 4); }, m_gateway,
         {EqOff(0x18050403), META + "3.34 00 00 00 05 00 01 33 " + N}, 1},
        {"group filter", [&]() { return deleteGwyFilter(gw, "2", 0, 2); }, m_gateway,
         {EqOff(0x18000402), META + "3.33 00 00 00 00 00 01 32 " + N}, 1},
        {"zone filter", [&]() { return deleteGwyFilter(gw, "9", 15, 1); }, m_gateway,
         {EqOff(0x180F0409), META + "3.32 00 00 00 0F 00 01 39 " + N}, 1},
        {"another level: live only, 0", [&]() { return deleteGwyFilter(gw, "1", 1, 3); }, m_gateway,
         {EqOff(0x18010401)}, 0},
        {"low-pass crossover of engine 3", [&]() { return deleteGwyCOIIR(gw, "LP", 3); }, m_gateway,
         {OrderOff(0x18030901), META + "3.35 00 00 00 03 00 02 4C 50 " + N}, 1},
        {"any other side text is the high pass", [&]() { return deleteGwyCOIIR(gw, "lp", 3); }, m_gateway,
         {OrderOff(0x18030900), META + "3.35 00 00 00 03 00 02 6C 70 " + N}, 1},
    };
    Expect(cases);

    m_gateway->ScriptStatus(0x18050403, 4, 8, OCASTATUS_DEVICE_ERROR);
    m_gateway->ScriptStatus(0x80000000, 3, 35, OCASTATUS_DEVICE_ERROR);
    // Unlike the endpoint's deleteFilter, a failed live write makes the gateway result 0 even
    // though the record removal is still sent.
    const std::vector<ResultCase> failures = {
        {"live fails", [&]() { return deleteGwyFilter(gw, "3", 5, 4); }, m_gateway,
         {EqOff(0x18050403), META + "3.34 00 00 00 05 00 01 33 " + N}, 0},
        {"record fails", [&]() { return deleteGwyCOIIR(gw, "HP", 0); }, m_gateway,
         {OrderOff(0x18000900), META + "3.35 00 00 00 00 00 02 48 50 " + N}, 0},
    };
    Expect(failures);
}

TEST_F(DspFilterDeletionTest, ClearingAllGatewayFiltersNeutralisesEveryEngineOnlyAfterTheRecordsWent)
{
    const char* gw(m_gateway->GetName().c_str());
    // clearGwyFilters first removes all records with 3.27. It then neutralises all ten EQ objects
    // of each of the 16 engines and sets both crossover objects to order 0: 1 + 16 × 12 = 193
    // commands.
    std::vector<std::string> expected = {META + "3.27"};
    for (OcaONo engine(0); engine < 16; ++engine)
    {
        for (OcaONo index(0); index < 10; ++index)
        {
            expected.push_back(EqOff(0x18000400 + (engine << 16) + index));
        }
        expected.push_back(OrderOff(0x18000900 + (engine << 16)));
        expected.push_back(OrderOff(0x18000901 + (engine << 16)));
    }
    ASSERT_EQ(193u, expected.size());
    clearGwyFilters(gw);
    EXPECT_EQ(expected, Received(*m_gateway));

    // When 3.27 fails, no engine is touched.
    m_gateway->ScriptStatus(0x80000000, 3, 27, OCASTATUS_DEVICE_ERROR);
    clearGwyFilters(gw);
    EXPECT_EQ(std::vector<std::string>{META + "3.27"}, Received(*m_gateway));
    EXPECT_EQ(0u, m_endpoint->CommandCount());
}

TEST_F(DspFilterDeletionTest, GatewayZoneAndGroupClearsLeaveOtherZonesAndGroupsAlone)
{
    const char* gw(m_gateway->GetName().c_str());
    // Engine 2 goes into Z1 and engine 5 into Z2, so only engine 2 should match Z1 below.
    setGwyZoneID(gw, 2, "Z1");
    setGwyZoneID(gw, 5, "Z2");
    m_gateway->ClearCommands();
    m_gateway->ScriptAnswer(0x80000000, 3, 41, 1, C::TextList({"1", "3"}));

    // Only engine 2 is in zone Z1.
    std::vector<std::string> zone;
    // The zone clear sends 3.2 with each engine number. Only engine 2 goes on to 3.41 and has EQs
    // 0x18020401 and 0x18020403 neutralised; engine 5, in Z2, gets the 3.2 query alone. 3.48 with
    // the zone name comes last.
    for (OcaInt32 engine(0); engine < 16; ++engine)
    {
        zone.push_back(META + "3.2 " + Hex(C::I32(engine)));
        if (2 == engine)
        {
            zone.push_back(META + "3.41 00 00 00 02");
            zone.push_back(EqOff(0x18020401));
            zone.push_back(EqOff(0x18020403));
        }
    }
    zone.push_back(META + "3.48 00 02 5A 31");
    clearGwyZoneFilters(gw, "Z1");
    EXPECT_EQ(zone, Received(*m_gateway));

    // The group's own filters of each engine.
    m_gateway->ScriptAnswer(0x80000000, 3, 50, 1, C::TextList({"4"}));
    std::vector<std::string> group;
    // Every engine gets 3.50 with its number and the group name, and the listed ID 4 is
    // neutralised on each. 3.49 then clears the group's records.
    for (OcaInt32 engine(0); engine < 16; ++engine)
    {
        group.push_back(META + "3.50 " + Hex(C::I32(engine)) + " 00 02 47 31");
        group.push_back(EqOff(0x18000404 + (static_cast<OcaONo>(engine) << 16)));
    }
    group.push_back(META + "3.49 00 02 47 31");
    clearGwyGroupFilters(gw, "G1");
    EXPECT_EQ(group, Received(*m_gateway));
    EXPECT_EQ(0u, m_endpoint->CommandCount());
}
