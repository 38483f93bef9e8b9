/*
 * Tests the controller's exported host functions over one whole run, and the firmware manager's
 * single instance. The HostRun scenario runs only in a child process started by
 * RunScenarioProcess, because the controller's state is process-wide and it starts once per
 * process. The scenario checks that every exported call returns its failure value before the start
 * and after the stop. In between it starts startOcaController on a thread, waits until the call
 * gate accepts, and makes calls and raw OCP.1 exchanges against the controller's port. It then
 * ends the controller and reads its log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ControllerTestSupport.h"
#include "RawOcp1Client.h"
#include "RazAvevivAdudovurov/ControllerState.h"
#include "RazAvevivAdudovurov/ExportedCall.h"
#include "RazAvevivAdudovurov/QuentaControllerFirmwareManager.h"
#include "support/FakeDnsServiceApi.h"

namespace
{
// Holds a text that an exported getter hands back; the destructor gives it back through
// clearPointer.
struct Text
{
    char* p = nullptr;
    ~Text() { clearPointer(p); }
    // True when the first size bytes are all zero; precondition: p points at at least size bytes.
    bool Empty(std::size_t size) const
    {
        for (std::size_t i(0); i < size; ++i)
        {
            if ('\0' != p[i])
            {
                return false;
            }
        }
        return true;
    }
};

// Every exported function outside a run: its failure value, texts empty.
void ExpectEveryCallRefused()
{
    Text address;
    EXPECT_EQ(0, getIPaddress("nobody", &address.p));
    EXPECT_TRUE(address.Empty(TEXT_SIZE_NAME));
    Text controllerAddress;
    EXPECT_EQ(0, getCtrlrIP("OcaController", &controllerAddress.p));
    EXPECT_TRUE(controllerAddress.Empty(TEXT_SIZE_NAME));
    Text devices;
    getAllDeviceList(&devices.p);
    EXPECT_TRUE(devices.Empty(TEXT_SIZE_LIST));
    Text controllers;
    getAllCtrlrList(&controllers.p);
    EXPECT_TRUE(controllers.Empty(TEXT_SIZE_LIST));
    Text name;
    getThisCtrlrName(&name.p);
    // A refused getThisCtrlrName still hands back a text; only that it is not null is checked.
    EXPECT_NE(nullptr, name.p);
    // The value starts at -7 so that the check after getNumOutputChannels shows a refused call
    // leaves its output alone.
    int value(-7);
    EXPECT_EQ(0, getLanStatus("EP-1", &value));
    EXPECT_EQ(0, getNumOutputChannels("EP-1", &value));
    EXPECT_EQ(-7, value);
    // The add and remove that follow must leave the assigned list equal to this copy.
    const std::vector<std::string> before(assignedDevices);
    addToAssignedDvcList("EP-new");
    removeFromAssignedDvcList("EP-1");
    EXPECT_EQ(before, assignedDevices);
    // clearPointer on a null pointer must simply return.
    clearPointer(nullptr);
}

} // namespace

// One whole life of the controller as a host drives it: callbacks first,
// the start on a thread of its own, calls while it runs, the end and the
// calls after the stop.
TEST(ControllerScenario, HostRun)
{
    // Outside the child process the test skips, so a normal run executes it only through
    // RunScenarioProcess("HostRun").
    SKIP_UNLESS_SCENARIO_PROCESS();
    {
        // A fresh working directory with the log folder; the controller log and OcfConfig.ini are
        // then looked for there.
        ScenarioDirectory directory(true);
        FakeDnsServiceApi dns;
        // The callbacks are installed before the start, so the first one the controller makes
        // (setLogger) is recorded.
        CallbackRecorder::Register();
        ExpectEveryCallRefused();

        // startOcaController does not return until the controller ends, hence a thread of its own.
        std::thread controller([]() { static_cast<void>(startOcaController()); });
        const bool running(WaitUntil([]() { return ControllerCallGate::Accepting(); }));
        EXPECT_TRUE(running);
        // The value starts at -1, so a call that writes nothing is not mistaken for 0.
        int ended(-1);
        isProgEnded(&ended);
        EXPECT_EQ(0, ended);

        const std::vector<CallbackRecorder::Call> calls(CallbackRecorder::Calls());
        EXPECT_FALSE(calls.empty());
        if (!calls.empty())
        {
            EXPECT_EQ("setLogger", calls[0].name);
            EXPECT_EQ((std::vector<std::string>{"OcaController version: 2019 - 03 - 11", "3"}),
                      calls[0].arguments);
        }

        Text address;
        EXPECT_EQ(0, getIPaddress("nobody", &address.p));
        EXPECT_TRUE(address.Empty(TEXT_SIZE_NAME));
        Text devices;
        getAllDeviceList(&devices.p);
        EXPECT_STREQ("", devices.p);
        addToAssignedDvcList("EP-1");
        // A second add of the same name leaves one entry.
        addToAssignedDvcList("EP-1");
        EXPECT_EQ((std::vector<std::string>{"EP-1"}), assignedDevices);

        RawOcp1Client client(controllerPortID);
        EXPECT_TRUE(client.Connected());
        EXPECT_EQ(GET_COMPONENT_VERSIONS_RESPONSE, client.Exchange(GET_COMPONENT_VERSIONS_COMMAND, 22));
        EXPECT_EQ(START_UPDATE_PROCESS_RESPONSE, client.Exchange(START_UPDATE_PROCESS_COMMAND, 20));
        EXPECT_EQ(SET_RESET_KEY_REFUSED_RESPONSE, client.Exchange(SET_RESET_KEY_COMMAND, 20));
        EXPECT_EQ(CTRLR_NETWORK_GET_ROLE_RESPONSE, client.Exchange(CTRLR_NETWORK_GET_ROLE_COMMAND, 48));
        EXPECT_EQ(CLIP_HANDLER_GET_ROLE_RESPONSE, client.Exchange(CLIP_HANDLER_GET_ROLE_COMMAND, 38));
        EXPECT_EQ(DEVICE_MANAGER_HANDLER_GET_ROLE_RESPONSE,
                  client.Exchange(DEVICE_MANAGER_HANDLER_GET_ROLE_COMMAND, 47));

        // endOcaController only asks for the end; the thread is joined once isProgEnded reports 1.
        endOcaController();
        EXPECT_TRUE(WaitUntil([&]() {
            isProgEnded(&ended);
            return 1 == ended;
        }));
        controller.join();
        // The log is read before ExpectEveryCallRefused and before the directory goes away at the
        // end of the scope.
        const std::vector<std::string> lines(SplitLines(directory.ControllerLog()));
        ExpectEveryCallRefused();
        CallbackRecorder::Unregister();

        // SplitLines gives an empty first line and an empty last line after the final newline, so
        // four lines is the least a well-formed log yields.
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ("", lines[0]);
        EXPECT_EQ(" +++ startOcaController +++", lines[1]);
        EXPECT_EQ(" --- OcaController Ended ---", lines[lines.size() - 2]);
        EXPECT_EQ("", lines.back());
        EXPECT_TRUE(std::filesystem::exists("OcfConfig.ini"));
    }
}

TEST(ControllerRunTest, AHostStartsTheControllerCallsItEndsItAndIsRefusedAfterTheStop)
{
    // Runs this program again, filtered to ControllerScenario.HostRun; it passes when the child
    // exits with 0 and reports one test passed.
    RunScenarioProcess("HostRun");
}

TEST(ControllerRunTest, TheFirmwareManagerIsOneInstanceUntilFreed)
{
    QuentaControllerFirmwareManager& first(QuentaControllerFirmwareManager::GetInstance());
    EXPECT_EQ(&first, &QuentaControllerFirmwareManager::GetInstance());
    OcaList<OcaVersion> versions;
    EXPECT_EQ(OCASTATUS_OK, first.GetComponentVersions(versions));
    EXPECT_EQ(0, versions.GetCount());
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, first.StartUpdateProcess());
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, first.BeginActiveImageUpdate(OCACOMPONENT_BOOT_LOADER));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, first.EndUpdateProcess());
    // Freeing twice in a row must be harmless, and the next GetInstance builds a fresh instance.
    QuentaControllerFirmwareManager::FreeInstance();
    QuentaControllerFirmwareManager::FreeInstance();
    QuentaControllerFirmwareManager& second(QuentaControllerFirmwareManager::GetInstance());
    EXPECT_EQ(3u, second.GetObjectNumber());
    QuentaControllerFirmwareManager::FreeInstance();
}
