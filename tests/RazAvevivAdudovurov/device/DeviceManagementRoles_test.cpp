/*
 * Checks the role and data-export functions against a second controller on its own simulator,
 * alongside the bench's endpoint and gateway. The fixture connects that controller and records it
 * in the controller registry under the application mutex, then removes it before the bench tears
 * down. Controller roles travel as texts on object 1, while gateway roles are plain integers on
 * 0x20003200. Each function finds names only in its own registry. The tests also cover how
 * dataExported encodes its list and what it prints, and check that each marker function sends one
 * parameterless method to 0x80000000.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "SimulatedDeviceBench.h"
#include "support/HexBytes.h"

namespace
{
// The bench with another controller, "Ctrl2", connected and registered
// among the controllers (not among the devices).
class DeviceManagementRolesTest : public SimulatedDeviceBench
{
protected:
    static constexpr const char* OTHER = "Ctrl2";

    void SetUp() override
    {
        SimulatedDeviceBench::SetUp();
        // The extra controller runs on a separate simulator, so its commands are counted apart
        // from the bench's devices, through m_controller.
        m_controller = &m_controllers.AddDevice(SimulatedDeviceKind::CONTROLLER, OTHER);
        ASSERT_TRUE(m_controllers.Start());
        m_controllerSession = ConnectLoopback(m_controller->GetTcpPort());
        ASSERT_NE(OCA_INVALID_SESSIONID, m_controllerSession);
        // Only sessionCtrlrMap2 gets the entry; RegisterDeviceSession is not used, so
        // device-registry lookups do not know the name.
        RegisterController(true);
    }

    void TearDown() override
    {
        // The registration is removed and the session disconnected before the bench's TearDown.
        // The controller simulator stops last, after the bench has stopped its main loop.
        RegisterController(false);
        if (OCA_INVALID_SESSIONID != m_controllerSession)
        {
            static_cast<void>(OcaCommandHandlerController::GetInstance().Disconnect(m_controllerSession));
        }
        SimulatedDeviceBench::TearDown();
        m_controllers.Stop();
    }

    void RegisterController(bool add)
    {
        // Asserts rather than editing the map unlocked; bpt_cmd_mutex was set by the bench's
        // SetUp.
        ASSERT_TRUE(bpt_cmd_mutex->Take());
        if (add)
        {
            sessionCtrlrMap2[OTHER] = m_controllerSession;
        }
        else
        {
            sessionCtrlrMap2.erase(OTHER);
        }
        bpt_cmd_mutex->Release();
    }

    DeviceSimulator m_controllers;
    SimulatedDevice* m_controller = nullptr;
    OcaSessionID m_controllerSession = OCA_INVALID_SESSIONID;
};

// The line that dataExported is expected to print twice between its entry and exit markers.
const char* const SEPARATOR = "\n================================";
} // namespace

TEST_F(DeviceManagementRolesTest, ControllerRoleCodesTravelAsRoleTexts)
{
    struct Case
    {
        int code;
        const char* sent;
    };
    // Codes 1 and 2 send their role texts as length-prefixed strings, with 00 06 and 00 05 before
    // the bytes. Any other code sends only the length 00 00.
    const Case cases[] = {
        {1, "0x00000001 3.8 00 06 4D 41 53 54 45 52"},
        {2, "0x00000001 3.8 00 05 53 4C 41 56 45"},
        // Unknown codes send the empty role, and the device accepts it.
        {3, "0x00000001 3.8 00 00"},
        {0, "0x00000001 3.8 00 00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(1, setCtrlrRole(OTHER, c.code));
        EXPECT_EQ(std::vector<std::string>{c.sent}, Received(*m_controller));
    }

    // A scripted refusal gives 0, yet the command was still sent, as the single received entry
    // shows.
    m_controller->ScriptStatus(1, 3, 8, OCASTATUS_PERMISSION_DENIED);
    EXPECT_EQ(0, setCtrlrRole(OTHER, 1));
    EXPECT_EQ(1u, Received(*m_controller).size());
}

TEST_F(DeviceManagementRolesTest, ControllerRoleIsReadBackAsItsCode)
{
    int role(-1);
    ASSERT_EQ(1, setCtrlrRole(OTHER, 2));
    // The text written by setCtrlrRole maps back to the same number in getCtrlrRole, for both
    // codes.
    EXPECT_EQ(1, getCtrlrRole(OTHER, &role));
    EXPECT_EQ(2, role);
    ASSERT_EQ(1, setCtrlrRole(OTHER, 1));
    EXPECT_EQ(1, getCtrlrRole(OTHER, &role));
    EXPECT_EQ(1, role);
    m_controller->ClearCommands();

    // A role text the host has no code for: read, but the value stays.
    for (const char* text : {"OBSERVER", "", "master"})
    {
        SCOPED_TRACE(text);
        // The lower-case text also leaves the role alone, so the match is exact. The three texts
        // and the refusal make the four 3.7 commands checked below.
        m_controller->ScriptAnswer(1, 3, 7, 1, SimCodec::String(text));
        role = 42;
        EXPECT_EQ(1, getCtrlrRole(OTHER, &role));
        EXPECT_EQ(42, role);
    }
    m_controller->ScriptStatus(1, 3, 7, OCASTATUS_DEVICE_ERROR);
    EXPECT_EQ(0, getCtrlrRole(OTHER, &role));
    EXPECT_EQ(42, role);
    EXPECT_EQ(std::vector<std::string>(4, "0x00000001 3.7"), Received(*m_controller));
}

TEST_F(DeviceManagementRolesTest, EachFunctionLooksOnlyInItsOwnRegistry)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    int value(-1);
    // Devices are not controllers, and controllers are not devices.
    EXPECT_EQ(0, setCtrlrRole(ep, 1));
    EXPECT_EQ(0, getCtrlrRole(gw, &value));
    EXPECT_EQ(0, setGwyRole(OTHER, 1));
    EXPECT_EQ(0, getGwyRole(OTHER, &value));
    EXPECT_EQ(0, setCtrlrRole("nobody", 1));
    EXPECT_EQ(0, setCtrlrRole(nullptr, 1));
    const char* names[] = {"EP1"};
    // dataExported and the markers return nothing, so their lookups are checked only through the
    // command count: a device name and a controller name given to the wrong function send nothing.
    dataExported(ep, names, 1);
    setBeginDataExport(OTHER);
    setBeginGwyDataImport(OTHER);
    // value still being -1 shows that neither failed getter wrote its output.
    EXPECT_EQ(-1, value);
    EXPECT_EQ(0u, m_controller->CommandCount() + m_endpoint->CommandCount() + m_gateway->CommandCount());
}

TEST_F(DeviceManagementRolesTest, DataExportedHandsTheNamesOverInArrayOrder)
{
    // The null name is sent as an empty string, 00 00, in its place, so the list keeps three
    // entries behind its count 00 03.
    const char* names[] = {"EP1", nullptr, "TestEndpoint7"};
    struct Case
    {
        std::string what;
        int count;
        std::vector<std::string> sent;
    };
    // A count of zero or below sends the list length 00 00 and no entries.
    const std::vector<Case> cases = {
        {"three names, a null one empty",
         3,
         {"0x30000B00 3.1 00 03 00 03 45 50 31 00 00 00 0D 54 65 73 74 45 6E 64 70 6F 69 6E 74 37"}},
        {"no names: an empty list", 0, {"0x30000B00 3.1 00 00"}},
        {"a negative count: an empty list", -4, {"0x30000B00 3.1 00 00"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        dataExported(OTHER, names, c.count);
        EXPECT_EQ(c.sent, Received(*m_controller));
    }

    // The answer's status does not matter.
    m_controller->ScriptStatus(0x30000B00, 3, 1, OCASTATUS_BAD_METHOD);
    // Still exactly one command, and dataExported has no result to report the refusal in.
    dataExported(OTHER, names, 1);
    EXPECT_EQ(1u, Received(*m_controller).size());
}

TEST_F(DeviceManagementRolesTest, DataExportedRefusesWhatAListCannotHold)
{
    // More names than a list holds: nothing is cut and nothing sent.
    const std::vector<const char*> many(65536, "EP");
    // 65536 is one more than a 16-bit count can hold, so no command goes out. A null array with
    // count 2 sends nothing either.
    dataExported(OTHER, many.data(), 65536);
    dataExported(OTHER, nullptr, 2);
    EXPECT_EQ(0u, m_controller->CommandCount());
}

TEST_F(DeviceManagementRolesTest, DataExportedPrintsTheSeparatorTwiceWhateverItFinds)
{
    const char* names[] = {"EP1"};
    for (const char* controller : {OTHER, "nobody"})
    {
        SCOPED_TRACE(controller);
        ::testing::internal::CaptureStdout();
        dataExported(controller, names, 1);
        const std::string out(::testing::internal::GetCapturedStdout());
        EXPECT_NE(std::string::npos, out.find(std::string("\n+++ dataExported +++") + SEPARATOR + SEPARATOR +
                                              "\n--- dataExported ---"))
            << out;
    }
}

TEST_F(DeviceManagementRolesTest, GatewayRoleIsPassedThroughUnchanged)
{
    const char* gw(m_gateway->GetName().c_str());
    int role(0);
    // Values go as four-byte big-endian integers, so -5 is FF FF FF FB, and each read returns the
    // value just written.
    for (int value : {7, -5, 0})
    {
        SCOPED_TRACE(value);
        EXPECT_EQ(1, setGwyRole(gw, value));
        EXPECT_EQ(1, getGwyRole(gw, &role));
        EXPECT_EQ(value, role);
    }
    EXPECT_EQ((std::vector<std::string>{"0x20003200 3.2 00 00 00 07", "0x20003200 3.1",
                                        "0x20003200 3.2 FF FF FF FB", "0x20003200 3.1",
                                        "0x20003200 3.2 00 00 00 00", "0x20003200 3.1"}),
              Received(*m_gateway));

    role = 99;
    // A timeout on the read and a lock on the write each give 0, and role keeps 99 because the
    // failed read stores nothing.
    m_gateway->ScriptStatus(0x20003200, 3, 1, OCASTATUS_TIMEOUT);
    m_gateway->ScriptStatus(0x20003200, 3, 2, OCASTATUS_LOCKED);
    EXPECT_EQ(0, setGwyRole(gw, 3));
    EXPECT_EQ(0, getGwyRole(gw, &role));
    EXPECT_EQ(99, role);
}

TEST_F(DeviceManagementRolesTest, MarkersSendTheirParameterlessMetadataMethods)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    // Endpoint markers use methods 149 to 152 and gateway markers 44 to 47, all on the same object
    // and without parameters.
    const std::vector<SendCase> cases = {
        {"begin export", [&]() { setBeginDataExport(ep); }, m_endpoint, {"0x80000000 3.149"}},
        {"end export", [&]() { setEndDataExport(ep); }, m_endpoint, {"0x80000000 3.150"}},
        {"begin import", [&]() { setBeginDataImport(ep); }, m_endpoint, {"0x80000000 3.151"}},
        {"end import", [&]() { setEndDataImport(ep); }, m_endpoint, {"0x80000000 3.152"}},
        {"gateway begin export", [&]() { setBeginGwyDataExport(gw); }, m_gateway, {"0x80000000 3.44"}},
        {"gateway end export", [&]() { setEndGwyDataExport(gw); }, m_gateway, {"0x80000000 3.45"}},
        {"gateway begin import", [&]() { setBeginGwyDataImport(gw); }, m_gateway, {"0x80000000 3.46"}},
        {"gateway end import", [&]() { setEndGwyDataImport(gw); }, m_gateway, {"0x80000000 3.47"}},
    };
    ExpectSends(cases);
}
