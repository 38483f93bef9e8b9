/*
 * Checks the device-management exported functions against the simulated endpoint. Each call must
 * send exactly the shown object, method and bytes, and scripted answers and statuses show how
 * return values and host outputs react. Power, DSP-OK, identify and LED calls go through
 * ExpectSends. Firmware update, update status, revision and the two resets talk to object 3 and
 * return 1 only on a good answer. Unknown or null device names send nothing and return 0, and
 * texts come back in a zero-filled buffer that the test releases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RazAvevivAdudovurov/OcaController.h"
#include "SimulatedDeviceBench.h"
#include "support/HexBytes.h"

namespace
{
typedef SimulatedDeviceBench DeviceManagementControlTest;

// The firmware manager of every device.
constexpr OcaONo FIRMWARE = 3;
} // namespace

TEST_F(DeviceManagementControlTest, PowerDspOkIdentifyAndLedSendOneCommandEach)
{
    const char* ep(m_endpoint->GetName().c_str());
    // Each expected text is the object number, then level.method, then the parameter bytes.
    // Identify sends an active flag and the rate as four big-endian bytes: -3 goes as FF FF FF FD
    // with the flag still 01, while rate 0 clears the flag.
    const std::vector<SendCase> cases = {
        {"power on: module 0 only", [&]() { setPowerOn(ep); }, m_endpoint, {"0x30002600 5.2 01"}},
        {"power off", [&]() { setPowerOff(ep); }, m_endpoint, {"0x30002600 5.2 00"}},
        {"DSP-OK on", [&]() { setDspOkOn(ep); }, m_endpoint, {"0x30003800 5.2 01"}},
        {"DSP-OK off", [&]() { setDspOkOff(ep); }, m_endpoint, {"0x30003800 5.2 00"}},
        {"identify off: rate 0", [&]() { setIdentify(ep, 0); }, m_endpoint, {"0x40000000 5.2 00 00 00 00 00"}},
        {"identify at rate 5", [&]() { setIdentify(ep, 5); }, m_endpoint, {"0x40000000 5.2 01 00 00 00 05"}},
        {"a negative rate is active and unchanged", [&]() { setIdentify(ep, -3); }, m_endpoint,
         {"0x40000000 5.2 01 FF FF FF FD"}},
        {"LED flash", [&]() { flashLED(ep); }, m_endpoint, {"0x80000000 3.40"}},
    };
    ExpectSends(cases);
}

TEST_F(DeviceManagementControlTest, UpdateFirmwareSendsComponentServerAndFile)
{
    const char* ep(m_endpoint->GetName().c_str());
    // After the component bytes 00 00 comes the address length 00 04 and the four address bytes:
    // 192, 168, 1, 20 as C0 A8 01 14. The file name follows with its length 00 06.
    EXPECT_EQ(1, updateFirmware(ep, "fw.bin", "192.168.1.20"));
    EXPECT_EQ(std::vector<std::string>{"0x00000003 3.7 00 00 00 04 C0 A8 01 14 00 06 66 77 2E 62 69 6E"},
              Received(*m_endpoint));

    struct Case
    {
        const char* address;
        const char* bytes;
    };
    // Spaces around the dots and around the whole address are accepted. Leading zeros read as
    // decimal, so 010.001 gives 0A 01.
    const Case cases[] = {
        {"10 . 0 . 0 . 7", "0A 00 00 07"},  {"10.0.0.7", "0A 00 00 07"},
        {"\t10.0.0.7 ", "0A 00 00 07"},      {"0.0.0.0", "00 00 00 00"},
        {"255.255.255.255", "FF FF FF FF"}, {"010.001.000.7", "0A 01 00 07"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(1, updateFirmware(ep, "a", c.address));
        EXPECT_EQ(std::vector<std::string>{std::string("0x00000003 3.7 00 00 00 04 ") + c.bytes + " 00 01 61"},
                  Received(*m_endpoint));
    }

    // A scripted failure status makes the call return 0 even though the command was sent once. An
    // unknown name returns 0 before anything is sent.
    m_endpoint->ScriptStatus(FIRMWARE, 3, 7, OCASTATUS_PROCESSING_FAILED);
    EXPECT_EQ(0, updateFirmware(ep, "fw.bin", "192.168.1.20"));
    EXPECT_EQ(1u, Received(*m_endpoint).size());
    EXPECT_EQ(0, updateFirmware("nobody", "fw.bin", "192.168.1.20"));
    EXPECT_EQ(0u, m_endpoint->CommandCount());
}

TEST_F(DeviceManagementControlTest, UpdateFirmwareStartsNothingFromAnAddressThatIsNotFourBytes)
{
    const char* ep(m_endpoint->GetName().c_str());
    // Each address must be refused before sending: a non-number, a part over 255, three or five
    // parts, empty parts, signs, trailing text, commas, an inner space, overflow, hex, an empty
    // text and null.
    for (const char* address : {"abc", "256.1.1.1", "1.2.3", "1.2.3.4.5", "1.2.3.4.", ".1.2.3", "1..2.3", "",
                                "-1.2.3.4", "+1.2.3.4", "1.2.3.4x", "1,2,3,4", "1 2.3.4", "1.2.3.99999999999",
                                "0x7f.0.0.1", static_cast<const char*>(nullptr)})
    {
        SCOPED_TRACE((nullptr == address) ? "(null)" : address);
        EXPECT_EQ(0, updateFirmware(ep, "fw.bin", address));
    }
    EXPECT_EQ(0u, m_endpoint->CommandCount());
}

TEST_F(DeviceManagementControlTest, UpdateStatusFillsFourIntsInRecordOrder)
{
    const char* ep(m_endpoint->GetName().c_str());
    // The answer is marked as four values, big-endian int32 in record order: FF FF FF FF is -1 and
    // 00 00 00 2A is 42. data[4] must still read 9, so exactly four ints are written.
    m_endpoint->ScriptAnswer(FIRMWARE, 3, 11, 4, HexBytes("00 00 00 02 00 00 00 03 FF FF FF FF 00 00 00 2A"));
    int data[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(1, getFirmwareUpdateStatus(ep, data));
    EXPECT_EQ(2, data[0]);
    EXPECT_EQ(3, data[1]);
    EXPECT_EQ(-1, data[2]);
    EXPECT_EQ(42, data[3]);
    EXPECT_EQ(9, data[4]);
    EXPECT_EQ(std::vector<std::string>{"0x00000003 3.11"}, Received(*m_endpoint));

    // A refusal and an answer short of a value leave the host's ints alone.
    int untouched[4] = {7, 7, 7, 7};
    // Marked as three values, one fewer than a record needs, so the call returns 0.
    m_endpoint->ScriptAnswer(FIRMWARE, 3, 11, 3, HexBytes("00 00 00 02 00 00 00 03 00 00 00 04"));
    EXPECT_EQ(0, getFirmwareUpdateStatus(ep, untouched));
    m_endpoint->ScriptStatus(FIRMWARE, 3, 11, OCASTATUS_DEVICE_ERROR);
    EXPECT_EQ(0, getFirmwareUpdateStatus(ep, untouched));
    // A null output array also returns 0. The count of two below shows it sent nothing, while each
    // of the two scripted cases sent one command.
    EXPECT_EQ(0, getFirmwareUpdateStatus(ep, nullptr));
    for (int value : untouched)
    {
        EXPECT_EQ(7, value);
    }
    EXPECT_EQ(2u, Received(*m_endpoint).size());
}

TEST_F(DeviceManagementControlTest, RevisionIsCutTo99BytesOfAZeroFilledBuffer)
{
    const char* ep(m_endpoint->GetName().c_str());
    {
        TextResult revision;
        // The default revision is five bytes long, and bytes 5 to 99 must be zero, so the 100-byte
        // buffer is zero-filled around the text.
        EXPECT_EQ(1, getFwRevNo(ep, &revision.p));
        EXPECT_EQ("1.0.0", revision.Value());
        EXPECT_TRUE(revision.ZeroFrom(5, 100));
    }
    const std::string longRevision(150, 'r');
    // A 150-byte revision keeps its first 99 bytes, which leaves the last byte of the 100-byte
    // buffer for the terminating zero.
    m_endpoint->ScriptAnswer(FIRMWARE, 3, 9, 1, SimCodec::String(longRevision));
    {
        TextResult revision;
        EXPECT_EQ(1, getFwRevNo(ep, &revision.p));
        EXPECT_EQ(longRevision.substr(0, 99), revision.Value());
    }
    m_endpoint->ScriptStatus(FIRMWARE, 3, 9, OCASTATUS_BAD_METHOD);
    // A refused method and an unknown device both still hand out a non-null buffer of 100 zero
    // bytes. Only the endpoint case sends, which makes three 3.9 commands together with the two
    // above.
    for (const char* device : {ep, "nobody"})
    {
        SCOPED_TRACE(device);
        TextResult revision;
        EXPECT_EQ(0, getFwRevNo(device, &revision.p));
        ASSERT_NE(nullptr, revision.p);
        EXPECT_TRUE(revision.ZeroFrom(0, 100));
    }
    EXPECT_EQ((std::vector<std::string>{"0x00000003 3.9", "0x00000003 3.9", "0x00000003 3.9"}),
              Received(*m_endpoint));
}

TEST_F(DeviceManagementControlTest, ResetsReportTheDevicesAnswer)
{
    const char* ep(m_endpoint->GetName().c_str());
    EXPECT_EQ(1, resetBoardCmd(ep));
    EXPECT_EQ(1, factoryDefaultResetCmd(ep));
    EXPECT_EQ((std::vector<std::string>{"0x00000003 3.10", "0x00000003 3.12"}), Received(*m_endpoint));

    // Both resets return the device's answer, so a permission refusal gives 0 after the command is
    // sent. An unknown or null name gives 0 without sending, hence only two commands.
    m_endpoint->ScriptStatus(FIRMWARE, 3, 10, OCASTATUS_PERMISSION_DENIED);
    m_endpoint->ScriptStatus(FIRMWARE, 3, 12, OCASTATUS_PERMISSION_DENIED);
    EXPECT_EQ(0, resetBoardCmd(ep));
    EXPECT_EQ(0, factoryDefaultResetCmd(ep));
    EXPECT_EQ(0, resetBoardCmd("nobody"));
    EXPECT_EQ(0, factoryDefaultResetCmd(nullptr));
    EXPECT_EQ(2u, Received(*m_endpoint).size());
}
