/*
 * Checks the zone and group functions, which all address object 0x80000000 at level 3, against a
 * simulated endpoint and a simulated gateway. Writes must send exact parameter bytes. Texts go out
 * as a two-byte length followed by the characters, and only some commands append the controller's
 * hex name as originator. Reads are checked for the text or number they hand back and for cutting
 * to the caller's buffer. They must return 0, with an empty text or an untouched number, when the
 * device refuses or answers short.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "SimulatedDeviceBench.h"
#include "support/HexBytes.h"

namespace
{
typedef SimulatedDeviceBench DspZoneGroupTest;

// The originator bytes: the bench controller's name in hex, appended after the parameters of the
// commands that carry one.
const std::string N(SimulatedDeviceBench::CONTROLLER_NAME_HEX);
// The trailing space lets META + "3.1 ..." form the object, then level.index and bytes, of a
// command text.
const std::string META("0x80000000 ");

typedef TextResult Text;
} // namespace

TEST_F(DspZoneGroupTest, WritesSendTheirInputsInOrderWithTheOriginatorWhereItBelongs)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    // setZoneID(ep, "Z1") sends 00 02 5A 31, a length of 2 followed by the two characters; a null
    // zone ID goes out as length 0. setGwyZoneID puts the engine number 5 in four bytes ahead of
    // the text. The previous zone, the next zone, the two deletes and the clear carry no
    // originator.
    const std::vector<SendCase> cases = {
        {"zone ID and originator", [&]() { setZoneID(ep, "Z1"); }, m_endpoint, {META + "3.1 00 02 5A 31 " + N}},
        {"no zone ID: the empty text", [&]() { setZoneID(ep, nullptr); }, m_endpoint, {META + "3.1 00 00 " + N}},
        {"previous zone alone", [&]() { setPrevZoneID(ep, "Z0"); }, m_endpoint, {META + "3.135 00 02 5A 30"}},
        {"next zone alone", [&]() { setNextZoneID(ep, "Z2"); }, m_endpoint, {META + "3.137 00 02 5A 32"}},
        {"active filter index", [&]() { setZoneActiveFilterIdx(ep, 7); }, m_endpoint,
         {META + "3.139 00 00 00 07 " + N}},
        {"assign a group", [&]() { AssignGroup(ep, "A"); }, m_endpoint, {META + "3.4 00 01 41 " + N}},
        {"unassign a group", [&]() { UnAssignGroup(ep, "A"); }, m_endpoint, {META + "3.5 00 01 41 " + N}},
        {"gateway engine zone", [&]() { setGwyZoneID(gw, 5, "Z1"); }, m_gateway,
         {META + "3.1 00 00 00 05 00 02 5A 31 " + N}},
        {"delete a gateway zone, no originator", [&]() { deleteGwyZone(gw, "Z1"); }, m_gateway,
         {META + "3.3 00 02 5A 31"}},
        {"delete a gateway group, no originator", [&]() { deleteGwyGroup(gw, "G1"); }, m_gateway,
         {META + "3.4 00 02 47 31"}},
        {"assign a group to a gateway zone", [&]() { AssignGwyGroup(gw, "Z1", "G1"); }, m_gateway,
         {META + "3.5 00 02 5A 31 00 02 47 31 " + N}},
        {"unassign it", [&]() { UnAssignGwyGroup(gw, "Z1", "G1"); }, m_gateway,
         {META + "3.6 00 02 5A 31 00 02 47 31 " + N}},
        {"clear the gateway's zones and groups", [&]() { clearGwyZoneGroupData(gw); }, m_gateway, {META + "3.7"}},
    };
    ExpectSends(cases);
}

TEST_F(DspZoneGroupTest, ZoneIDsComeBackAsTextsCutToTheirBuffer)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    // Stores Z1 and clears the log, so Received shows only the read. The read's index 2 is the
    // write's index plus one, and the same holds for 135/136, 137/138 and 139/140.
    setZoneID(ep, "Z1");
    m_endpoint->ClearCommands();
    Text zone;
    EXPECT_EQ(1, getZoneID(ep, &zone.p));
    EXPECT_EQ("Z1", zone.Value());
    // Past the two characters, the buffer must be zero up to TEXT_SIZE_NAME.
    EXPECT_TRUE(zone.ZeroFrom(2, TEXT_SIZE_NAME));
    EXPECT_EQ(std::vector<std::string>{META + "3.2"}, Received(*m_endpoint));

    // 150 characters are stored, but the read hands back only 99.
    setZoneID(ep, std::string(150, 'z').c_str());
    Text longZone;
    EXPECT_EQ(1, getZoneID(ep, &longZone.p));
    EXPECT_EQ(std::string(99, 'z'), longZone.Value());

    // An answer without the text: nothing read.
    m_endpoint->ClearCommands();
    // An answer with 0 as the fourth argument and no bytes makes the read return 0 and leave a
    // zeroed text.
    m_endpoint->ScriptAnswer(0x80000000, 3, 136, 0, SimBytes());
    Text previous;
    EXPECT_EQ(0, getPrevZoneID(ep, &previous.p));
    EXPECT_EQ("", previous.Value());
    EXPECT_TRUE(previous.ZeroFrom(0, TEXT_SIZE_NAME));
    m_endpoint->ScriptAnswer(0x80000000, 3, 136, 1, HexBytes("00 02 5A 30"));
    m_endpoint->ScriptAnswer(0x80000000, 3, 138, 1, HexBytes("00 02 5A 32"));
    Text previousAgain;
    EXPECT_EQ(1, getPrevZoneID(ep, &previousAgain.p));
    EXPECT_EQ("Z0", previousAgain.Value());
    Text next;
    EXPECT_EQ(1, getNextZoneID(ep, &next.p));
    EXPECT_EQ("Z2", next.Value());
    // The failed read still sent its request, which is why 3.136 appears twice.
    EXPECT_EQ((std::vector<std::string>{META + "3.136", META + "3.136", META + "3.138"}), Received(*m_endpoint));

    m_gateway->ScriptAnswer(0x80000000, 3, 2, 1, HexBytes("00 02 5A 39"));
    Text engineZone;
    EXPECT_EQ(1, getGwyZoneID(gw, 5, &engineZone.p));
    EXPECT_EQ("Z9", engineZone.Value());
    // The gateway read sends the engine number as four bytes.
    EXPECT_EQ(std::vector<std::string>{META + "3.2 00 00 00 05"}, Received(*m_gateway));
    // A refusing status gives a return of 0 and an empty text.
    m_gateway->ScriptStatus(0x80000000, 3, 2, OCASTATUS_PARAMETER_OUT_OF_RANGE);
    Text refused;
    EXPECT_EQ(0, getGwyZoneID(gw, 5, &refused.p));
    EXPECT_EQ("", refused.Value());
}

TEST_F(DspZoneGroupTest, GroupListsAreEveryGroupFollowedByAComma)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    // A two-byte count of 2 followed by two length-prefixed texts becomes "A,B,", with each group
    // followed by a comma.
    m_endpoint->ScriptAnswer(0x80000000, 3, 7, 1, HexBytes("00 02 00 01 41 00 01 42"));
    Text groups;
    getGroupList(ep, &groups.p);
    EXPECT_EQ("A,B,", groups.Value());
    EXPECT_EQ(std::vector<std::string>{META + "3.7"}, Received(*m_endpoint));

    // A count of 0 gives the empty text. So does the DEVICE_ERROR status below, which also leaves
    // the whole list buffer zeroed.
    m_endpoint->ScriptAnswer(0x80000000, 3, 7, 1, HexBytes("00 00"));
    Text none;
    getGroupList(ep, &none.p);
    EXPECT_EQ("", none.Value());

    m_endpoint->ScriptStatus(0x80000000, 3, 7, OCASTATUS_DEVICE_ERROR);
    Text failed;
    getGroupList(ep, &failed.p);
    EXPECT_EQ("", failed.Value());
    EXPECT_TRUE(failed.ZeroFrom(0, TEXT_SIZE_LIST));

    // 30 groups of 99 bytes: the text is cut to 1999 bytes.
    std::vector<std::string> names(30, std::string(99, 'g'));
    m_gateway->ScriptAnswer(0x80000000, 3, 8, 1, SimCodec::TextList(names));
    Text many;
    getGwyGroupList(gw, "Z1", &many.p);
    std::string expected;
    for (const std::string& name : names)
    {
        expected += name + ",";
    }
    // The 3000 joined characters are compared with the first TEXT_SIZE_LIST - 1 of them, and the
    // request carries the zone text Z1.
    EXPECT_EQ(expected.substr(0, TEXT_SIZE_LIST - 1), many.Value());
    EXPECT_EQ(std::vector<std::string>{META + "3.8 00 02 5A 31"}, Received(*m_gateway));
}

TEST_F(DspZoneGroupTest, ActiveFilterIndexIsReadBackOrLeftAlone)
{
    const char* ep(m_endpoint->GetName().c_str());
    // The stored 7 is read back on the first call.
    setZoneActiveFilterIdx(ep, 7);
    int index(-1);
    EXPECT_EQ(1, getZoneActiveFilterIdx(ep, &index));
    EXPECT_EQ(7, index);
    // A LOCKED status refuses the read, and so does an answer of three bytes where the write sent
    // four; both leave index at -1.
    m_endpoint->ScriptStatus(0x80000000, 3, 140, OCASTATUS_LOCKED);
    index = -1;
    EXPECT_EQ(0, getZoneActiveFilterIdx(ep, &index));
    EXPECT_EQ(-1, index);
    m_endpoint->ScriptAnswer(0x80000000, 3, 140, 1, HexBytes("00 00 07"));
    EXPECT_EQ(0, getZoneActiveFilterIdx(ep, &index));
    EXPECT_EQ(-1, index);
}
