/*
 * Checks the exported routing and network-info functions against the bench's endpoint and gateway.
 * Switch setters put the index's low eight bits into the object number and send the position's low
 * sixteen bits. Switch getters accept the position alone or with its range, and write the output
 * only on success. MAC and peer-info queries come back as texts in a zero-filled buffer the test
 * releases, and a failure still hands out an empty buffer. The last test calls everything from the
 * main-loop thread, where nothing is sent and every result reports failure.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "SimulatedDeviceBench.h"
#include "support/HexBytes.h"

namespace
{
typedef SimulatedDeviceBench DeviceManagementRoutingTest;
} // namespace

TEST_F(DeviceManagementRoutingTest, SettersSendTheLowBitsOfIndexAndPosition)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    // Index and position are truncated, not checked: index 256 keeps its low byte 00, position
    // 65537 (0x10001) keeps 0x0001, and -1 keeps 0xFFFF. The left and right outputs of one XLR
    // index differ only in the last byte of the object number, 00 and 01.
    const std::vector<SendCase> cases = {
        {"XLR output right source", [&]() { set_XLR_out_R_select(gw, 3, 12); }, m_gateway,
         {"0x19030701 4.2 00 0C"}},
        {"XLR output left source", [&]() { set_XLR_out_L_select(gw, 7, 15); }, m_gateway,
         {"0x19070700 4.2 00 0F"}},
        {"XLR input type digital", [&]() { set_XLR_in_type(gw, 2, 1); }, m_gateway, {"0x11020700 4.2 00 01"}},
        {"XLR output type analog", [&]() { set_XLR_out_type(gw, 5, 0); }, m_gateway, {"0x19050702 4.2 00 00"}},
        {"DSP engine source", [&]() { set_DSP_in_select(gw, 15, 31); }, m_gateway, {"0x180F0700 4.2 00 1F"}},
        {"engine 256 is engine 0", [&]() { set_DSP_in_select(gw, 256, 4); }, m_gateway,
         {"0x18000700 4.2 00 04"}},
        {"network output source", [&]() { set_NET_out_select(gw, 15, 2); }, m_gateway, {"0x1A0F0700 4.2 00 02"}},
        {"position 65537 is 1", [&]() { set_NET_out_select(gw, 0, 65537); }, m_gateway,
         {"0x1A000700 4.2 00 01"}},
        {"position -1 is 65535", [&]() { set_XLR_out_L_select(gw, 0, -1); }, m_gateway,
         {"0x19000700 4.2 FF FF"}},
        {"endpoint network channel", [&]() { EXPECT_EQ(1, setNetworkChannel(ep, 6)); }, m_endpoint,
         {"0x11000800 4.2 00 06"}},
    };
    ExpectSends(cases);

    // Only the network channel tells its outcome.
    m_endpoint->ScriptStatus(0x11000800, 4, 2, OCASTATUS_PARAMETER_ERROR);
    // The scripted parameter error makes the endpoint call return 0, where it returned 1 in the
    // cases above.
    EXPECT_EQ(0, setNetworkChannel(ep, 9));
    EXPECT_EQ(0, setNetworkChannel(gw, 1));
}

TEST_F(DeviceManagementRoutingTest, GettersStoreThePositionAloneOnlyOnSuccess)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    struct Case
    {
        std::string what;
        std::function<int(int*)> read;
        SimulatedDevice* device;
        OcaONo object;
    };
    // Each getter must ask the same object number that the matching setter would use, so a wrong
    // index mapping shows up as a wrong command string.
    const std::vector<Case> cases = {
        {"network channel", [&](int* v) { return getNetworkChannel(ep, v); }, m_endpoint, 0x11000800},
        {"XLR input type", [&](int* v) { return get_XLR_in_type(gw, 1, v); }, m_gateway, 0x11010700},
        {"XLR output type", [&](int* v) { return get_XLR_out_type(gw, 2, v); }, m_gateway, 0x19020702},
        {"DSP engine source", [&](int* v) { return get_DSP_in_select(gw, 14, v); }, m_gateway, 0x180E0700},
        {"XLR output left", [&](int* v) { return get_XLR_out_L_select(gw, 3, v); }, m_gateway, 0x19030700},
        {"XLR output right", [&](int* v) { return get_XLR_out_R_select(gw, 4, v); }, m_gateway, 0x19040701},
        {"network output", [&](int* v) { return get_NET_out_select(gw, 9, v); }, m_gateway, 0x1A090700},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The position alone, and with its range.
        int value(-1);
        // Marked as one value, 00 05 is the position alone and reads as 5. Marked as three values,
        // the first 16 bits FF FE are the position and the rest its range, so 65534 is stored,
        // unsigned.
        c.device->ScriptAnswer(c.object, 4, 1, 1, HexBytes("00 05"));
        EXPECT_EQ(1, c.read(&value));
        EXPECT_EQ(5, value);
        c.device->ScriptAnswer(c.object, 4, 1, 3, HexBytes("FF FE 00 00 FF FF"));
        EXPECT_EQ(1, c.read(&value));
        EXPECT_EQ(65534, value);
        // Two values are neither; a refusal is a refusal.
        value = -1;
        // An answer of two values fits neither shape and gives 0; value stays at the -1 set just
        // before.
        c.device->ScriptAnswer(c.object, 4, 1, 2, HexBytes("00 05 00 00"));
        EXPECT_EQ(0, c.read(&value));
        c.device->ScriptStatus(c.object, 4, 1, OCASTATUS_BAD_ONO);
        EXPECT_EQ(0, c.read(&value));
        // A null output pointer returns 0 without sending. That makes four commands: the two good
        // reads, the two-value read and the refused read.
        EXPECT_EQ(0, c.read(nullptr));
        EXPECT_EQ(-1, value);
        char sent[32];
        std::snprintf(sent, sizeof(sent), "0x%08X 4.1", static_cast<unsigned>(c.object));
        EXPECT_EQ(std::vector<std::string>(4, sent), Received(*c.device));
    }
}

TEST_F(DeviceManagementRoutingTest, SetPositionIsReadBack)
{
    const char* gw(m_gateway->GetName().c_str());
    // The simulated gateway keeps the position it was sent, so reading the same switch returns 12.
    set_XLR_out_R_select(gw, 3, 12);
    int position(0);
    EXPECT_EQ(1, get_XLR_out_R_select(gw, 3, &position));
    EXPECT_EQ(12, position);
    // The left source of the same output is a switch of its own.
    EXPECT_EQ(1, get_XLR_out_L_select(gw, 3, &position));
    // The left switch was never set, so it reads 0.
    EXPECT_EQ(0, position);
}

TEST_F(DeviceManagementRoutingTest, MacIsAskedWithTheDevicesRecordedAddress)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    {
        TextResult mac;
        // The endpoint's MAC query sends the session's recorded address as a length-prefixed text,
        // length 00 09. The 17-character answer leaves bytes 17 to 99 zero.
        EXPECT_EQ(1, getMac(ep, &mac.p));
        EXPECT_EQ("02:00:00:00:00:01", mac.Value());
        EXPECT_TRUE(mac.ZeroFrom(17, 100));
        EXPECT_EQ(std::vector<std::string>{"0x20003200 3.2 00 09 31 32 37 2E 30 2E 30 2E 31"}, Received(*m_endpoint));
    }
    {
        TextResult mac;
        // The gateway asks the same way, but through method 3.9 of 0x80000000 instead of 3.2 of
        // 0x20003200.
        EXPECT_EQ(1, getGwyMac(gw, &mac.p));
        EXPECT_EQ("02:00:00:00:00:02", mac.Value());
        EXPECT_EQ(std::vector<std::string>{"0x80000000 3.9 00 09 31 32 37 2E 30 2E 30 2E 31"}, Received(*m_gateway));
    }

    // Without a recorded address the empty text is sent, and none is made up.
    OcaSessionID session(OCA_INVALID_SESSIONID);
    // The address entry is removed under the application mutex, like every other registry change
    // in these tests.
    ASSERT_TRUE(bpt_cmd_mutex->Take());
    session = sessionMap2[m_endpoint->GetName()];
    sessionIpAdressMap.erase(session);
    bpt_cmd_mutex->Release();
    {
        TextResult mac;
        EXPECT_EQ(1, getMac(ep, &mac.p));
        EXPECT_EQ(std::vector<std::string>{"0x20003200 3.2 00 00"}, Received(*m_endpoint));
    }
    ASSERT_TRUE(bpt_cmd_mutex->Take());
    // Using find, not operator[], keeps the check itself from inserting the entry it looks for.
    const bool recorded(sessionIpAdressMap.end() != sessionIpAdressMap.find(session));
    bpt_cmd_mutex->Release();
    EXPECT_FALSE(recorded);
}

TEST_F(DeviceManagementRoutingTest, MacTextIsCutAndFailuresHandOutAnEmptyBuffer)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    const std::string longMac(120, 'm');
    // A 120-byte MAC text is cut to its first 99 bytes, like the revision.
    m_endpoint->ScriptAnswer(0x20003200, 3, 2, 1, SimCodec::String(longMac));
    {
        TextResult mac;
        EXPECT_EQ(1, getMac(ep, &mac.p));
        EXPECT_EQ(longMac.substr(0, 99), mac.Value());
    }
    m_gateway->ScriptStatus(0x80000000, 3, 9, OCASTATUS_BAD_METHOD);
    // A refused gateway query, an unknown name and a null name each return 0 and still hand out a
    // non-null buffer of 100 zero bytes.
    for (const std::function<int(char**)>& read : std::vector<std::function<int(char**)>>{
             [&](char** t) { return getGwyMac(gw, t); },
             [&](char** t) { return getMac("nobody", t); },
             [&](char** t) { return getGwyMac(nullptr, t); },
         })
    {
        TextResult mac;
        EXPECT_EQ(0, read(&mac.p));
        ASSERT_NE(nullptr, mac.p);
        EXPECT_TRUE(mac.ZeroFrom(0, 100));
    }
}

TEST_F(DeviceManagementRoutingTest, PeerListsOfFourEntriesAreRendered)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    // A usable entry is the length 00 0A followed by exactly ten bytes. It renders as the first
    // eight bytes in colon-separated lower-case hex, a comma, then the last two as four hex
    // digits. The short and long variants claim 9 and 11 bytes.
    const std::string peer("00 0A 02 11 22 33 AB CD EF 07 04 D2");
    const std::string text("02:11:22:33:ab:cd:ef:07,04d2");
    const std::string shortPeer("00 09 02 11 22 33 AB CD EF 07 04");
    const std::string longPeer("00 0B 02 11 22 33 AB CD EF 07 04 D2 00");
    struct Case
    {
        std::string what;
        OcaUint16 count;
        std::string list;
        int result;
        std::string text;
    };
    // Only a count of exactly four gives 1; three, five and zero give 0 with an empty text. Each
    // usable entry is written with a following ; unless it is the fourth, and unusable entries
    // write nothing, so a bad fourth leaves a trailing ; and a bad second leaves none.
    const std::vector<Case> cases = {
        {"four usable entries", 4, peer + " " + peer + " " + peer + " " + peer, 1,
         text + ";" + text + ";" + text + ";" + text},
        {"the fourth unusable", 4, peer + " " + peer + " " + peer + " " + shortPeer, 1,
         text + ";" + text + ";" + text + ";"},
        {"the second unusable", 4, peer + " " + longPeer + " " + peer + " " + peer, 1,
         text + ";" + text + ";" + text},
        {"none usable", 4, "00 00 00 00 " + shortPeer + " " + longPeer, 1, ""},
        {"three entries", 3, peer + " " + peer + " " + peer, 0, ""},
        {"five entries", 5, peer + " " + peer + " " + peer + " " + peer + " " + peer, 0, ""},
        {"no entries", 0, "", 0, ""},
    };
    for (const Case& c : cases)
    {
        for (bool gateway : {false, true})
        {
            SCOPED_TRACE(c.what + (gateway ? " (gateway)" : " (endpoint)"));
            // The answer starts with the count as two big-endian bytes; with no entries, the count
            // is all it holds.
            const char count[] = {static_cast<char>(c.count >> 8), static_cast<char>(c.count & 0xFF)};
            const std::string answer(ToHex(reinterpret_cast<const std::uint8_t*>(count), 2) +
                                     (c.list.empty() ? "" : " " + c.list));
            SimulatedDevice& device(gateway ? *m_gateway : *m_endpoint);
            // The endpoint's peers come from method 3.1 and the gateway's from 3.3, both on object
            // 0x20003200.
            device.ScriptAnswer(0x20003200, 3, gateway ? 3 : 1, 1, HexBytes(answer));
            TextResult peers;
            EXPECT_EQ(c.result, gateway ? getGwyPeerInfo(gw, &peers.p) : getPeerInfo(ep, &peers.p));
            EXPECT_EQ(c.text, peers.Value());
            // The peer buffer holds 250 bytes, and everything after the text must be zero.
            EXPECT_TRUE(peers.ZeroFrom(c.text.size(), 250));
            // Each case sends exactly one query, whether or not its answer was usable.
            EXPECT_EQ(std::vector<std::string>{gateway ? "0x20003200 3.3" : "0x20003200 3.1"}, Received(device));
        }
    }
}

TEST_F(DeviceManagementRoutingTest, PeerInfoFailuresHandOutAnEmptyBuffer)
{
    const char* ep(m_endpoint->GetName().c_str());
    m_endpoint->ScriptStatus(0x20003200, 3, 1, OCASTATUS_DEVICE_ERROR);
    // A list whose entry claims more bytes than came.
    m_gateway->ScriptAnswer(0x20003200, 3, 3, 1, HexBytes("00 04 00 0A 02 11"));
    // All three return 0 and hand out a non-null buffer of 250 zero bytes.
    for (const std::function<int(char**)>& read : std::vector<std::function<int(char**)>>{
             [&](char** t) { return getPeerInfo(ep, t); },
             [&](char** t) { return getGwyPeerInfo(m_gateway->GetName().c_str(), t); },
             [&](char** t) { return getPeerInfo("nobody", t); },
         })
    {
        TextResult peers;
        EXPECT_EQ(0, read(&peers.p));
        ASSERT_NE(nullptr, peers.p);
        EXPECT_TRUE(peers.ZeroFrom(0, 250));
    }
}

TEST_F(DeviceManagementRoutingTest, CallsFromTheMainLoopThreadSendNothingAndStillHandOutTexts)
{
    // Calls made on the main-loop thread must send nothing. Functions with a result return 0,
    // outputs keep -7, and text functions still hand out a zero-filled buffer that the test
    // releases.
    RunOnMainLoop([this]() {
        for (SimulatedDevice* device : {m_endpoint, m_gateway})
        {
            const char* d(device->GetName().c_str());
            int value(-7);
            int status[4] = {-7, -7, -7, -7};
            const char* names[] = {"EP1"};
            setPowerOn(d);
            setDspOkOff(d);
            setIdentify(d, 1);
            flashLED(d);
            setBeginDataExport(d);
            setEndGwyDataImport(d);
            set_XLR_in_type(d, 0, 1);
            set_NET_out_select(d, 0, 1);
            dataExported(d, names, 1);
            EXPECT_EQ(0, setGwyRole(d, 1));
            EXPECT_EQ(0, getGwyRole(d, &value));
            EXPECT_EQ(0, updateFirmware(d, "fw.bin", "10.0.0.7"));
            EXPECT_EQ(0, getFirmwareUpdateStatus(d, status));
            EXPECT_EQ(0, resetBoardCmd(d));
            EXPECT_EQ(0, factoryDefaultResetCmd(d));
            EXPECT_EQ(0, setNetworkChannel(d, 1));
            EXPECT_EQ(0, getNetworkChannel(d, &value));
            EXPECT_EQ(0, get_DSP_in_select(d, 0, &value));
            EXPECT_EQ(-7, value);
            EXPECT_EQ(-7, status[0]);
            const std::vector<std::function<int(char**)>> texts = {
                [&](char** t) { return getFwRevNo(d, t); },     [&](char** t) { return getMac(d, t); },
                [&](char** t) { return getGwyMac(d, t); },      [&](char** t) { return getPeerInfo(d, t); },
                [&](char** t) { return getGwyPeerInfo(d, t); },
            };
            for (const std::function<int(char**)>& read : texts)
            {
                TextResult text;
                EXPECT_EQ(0, read(&text.p));
                ASSERT_NE(nullptr, text.p);
                EXPECT_TRUE(text.ZeroFrom(0, 100));
            }
        }
    });
    // Checked once the posted work has finished on the loop thread.
    EXPECT_EQ(0u, m_endpoint->CommandCount() + m_gateway->CommandCount());
}
