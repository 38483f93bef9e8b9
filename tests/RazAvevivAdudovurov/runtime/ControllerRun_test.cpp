/*
 * Runs one whole controller life in a child process and checks its log and its standard output;
 * the firmware manager is checked on its own. HostRun does its work only inside the scenario
 * process. It registers the callbacks, starts the controller on its own thread, checks exported
 * calls and raw OCP1 exchanges while the controller runs, ends it, and compares the step lines of
 * the controller log. The outer test starts that process and compares the step lines on standard
 * output after masking host name, address and port. The refused-call checks run both before the
 * start and after the stop.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ControllerTestSupport.h"
#include "RawOcp1Client.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "RazAvevivAdudovurov/runtime/QuentaControllerFirmwareManager.h"
#include "support/FakeDnsServiceApi.h"

namespace
{
// Owns a text that an exported getter allocated and frees it with clearPointer when the scope
// ends.
struct Text
{
    char* p = nullptr;
    ~Text() { clearPointer(p); }
    // True when the first size bytes are all zero; p must point to at least that many bytes.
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
    // Outside a run each getter returns 0 yet still hands back a zero-filled buffer of the fixed
    // text size.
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
    // The controller name getter gives a buffer even outside a run; its content is not checked.
    getThisCtrlrName(&name.p);
    EXPECT_NE(nullptr, name.p);
    int value(-7);
    EXPECT_EQ(0, getLanStatus("EP-1", &value));
    EXPECT_EQ(0, getNumOutputChannels("EP-1", &value));
    // A failing getter leaves the int it was given as it was.
    EXPECT_EQ(-7, value);
    const std::vector<std::string> before(assignedDevices.Names());
    addToAssignedDvcList("EP-new");
    removeFromAssignedDvcList("EP-1");
    // Adding to and removing from the assigned list have no effect outside a run.
    EXPECT_EQ(before, assignedDevices.Names());
    // clearPointer must accept null.
    clearPointer(nullptr);
}

// The start and stop steps of a whole run, in order, as the controller log
// and standard output frame them with "***".
const std::vector<std::string> STOP_STEPS = {
    "*** SetOperationalState to Shutting down ***",
    "*** Close UDP notification Socket ***",
};
// Stop steps after the socket closes. They are kept apart from STOP_STEPS because the socket-close
// line reads differently in the log and on standard output.
const std::vector<std::string> STOP_STEPS_AFTER_SOCKET = {
    "*** Join connection handlers ***",
    "*** Terminate the service browsers ***",
    "*** Close all open connections ***",
    "*** Unregister connection established event handler ***",
    "*** Unregister connection lost event handler ***",
    "*** Close command handler controller ***",
    "*** Remove network object from root block ***",
    "*** Remove objects from root block ***",
    "*** Call tcpNetwork->Shutdown() ***",
    "*** Release Mutex ***",
    "*** Call OcaCommandHandlerController::FreeInstance() ***",
    "*** Call rOcp1HostInterface.Terminate() ***",
    "*** Call rOcfHostInterface.Terminate() ***",
    "*** Call ::Ocp1HostInterface::FreeInstance() ***",
    "*** Call ::OcfHostInterface::FreeInstance() ***",
};

// Joins the lists, in order, into one.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Every "*** ... ***" of a text, in order. On standard output some share a
// line: a step printed without a newline before it, or a framework log
// line printed right after one.
std::vector<std::string> StepLines(const std::string& text)
{
    std::vector<std::string> steps;
    // Three asterisks, any text without an asterisk or a newline, then three asterisks, so two
    // steps sharing a line are found separately.
    const std::regex step("\\*\\*\\*[^*\\n]*\\*\\*\\*");
    for (std::sregex_iterator found(text.begin(), text.end(), step); std::sregex_iterator() != found; ++found)
    {
        steps.push_back(found->str());
    }
    return steps;
}
} // namespace

// One whole life of the controller as a host drives it: callbacks first,
// the start on a thread of its own, calls while it runs, the end and the
// calls after the stop.
TEST(ControllerScenario, HostRun)
{
    // The outer test below starts this test through RunScenarioProcess("HostRun").
    SKIP_UNLESS_SCENARIO_PROCESS();
    {
        // Log folder, fake DNS service and recording callbacks are all set before the start; the
        // enclosing block destroys them before the test ends.
        ScenarioDirectory directory(true);
        FakeDnsServiceApi dns;
        CallbackRecorder::Register();
        ExpectEveryCallRefused();

        // The controller runs on a thread of its own, and the test waits until it accepts calls.
        std::thread controller([]() { static_cast<void>(startOcaController()); });
        const bool running(WaitUntil([]() { return ControllerCallGate::Accepting(); }));
        EXPECT_TRUE(running);
        int ended(-1);
        // isProgEnded reports 0 while the controller runs and 1 once the run has ended.
        isProgEnded(&ended);
        EXPECT_EQ(0, ended);

        const std::vector<CallbackRecorder::Call> calls(CallbackRecorder::Calls());
        EXPECT_FALSE(calls.empty());
        if (!calls.empty())
        {
            // Registering before the start lets the version line reach the host logger as the
            // first callback, at level 3.
            EXPECT_EQ("setLogger", calls[0].name);
            EXPECT_EQ((std::vector<std::string>{"OcaController version: 2019 - 03 - 11", "3"}),
                      calls[0].arguments);
        }

        Text address;
        // Even during a run, an unknown device name fails.
        EXPECT_EQ(0, getIPaddress("nobody", &address.p));
        EXPECT_TRUE(address.Empty(TEXT_SIZE_NAME));
        Text devices;
        getAllDeviceList(&devices.p);
        // No device is known, so the list is an empty text.
        EXPECT_STREQ("", devices.p);
        addToAssignedDvcList("EP-1");
        // A duplicate add is stored once.
        addToAssignedDvcList("EP-1");
        EXPECT_EQ((std::vector<std::string>{"EP-1"}), assignedDevices.Names());

        // Connects on the controller's port and checks each command against its exact reply; the
        // reset key command is refused.
        RawOcp1Client client(controllerPortID);
        EXPECT_TRUE(client.Connected());
        EXPECT_EQ(GET_COMPONENT_VERSIONS_RESPONSE, client.Exchange(GET_COMPONENT_VERSIONS_COMMAND, 22));
        EXPECT_EQ(START_UPDATE_PROCESS_RESPONSE, client.Exchange(START_UPDATE_PROCESS_COMMAND, 20));
        EXPECT_EQ(SET_RESET_KEY_REFUSED_RESPONSE, client.Exchange(SET_RESET_KEY_COMMAND, 20));
        EXPECT_EQ(CTRLR_NETWORK_GET_ROLE_RESPONSE, client.Exchange(CTRLR_NETWORK_GET_ROLE_COMMAND, 48));
        EXPECT_EQ(CLIP_HANDLER_GET_ROLE_RESPONSE, client.Exchange(CLIP_HANDLER_GET_ROLE_COMMAND, 38));
        EXPECT_EQ(DEVICE_MANAGER_HANDLER_GET_ROLE_RESPONSE,
                  client.Exchange(DEVICE_MANAGER_HANDLER_GET_ROLE_COMMAND, 47));

        // Ending does not finish at once: the test waits until isProgEnded reports 1, then joins
        // the thread.
        endOcaController();
        EXPECT_TRUE(WaitUntil([&]() {
            isProgEnded(&ended);
            return 1 == ended;
        }));
        controller.join();
        const std::vector<std::string> lines(SplitLines(directory.ControllerLog()));
        // After the stop every call is refused again, as before the start.
        ExpectEveryCallRefused();
        CallbackRecorder::Unregister();

        // Every step line, in order; the controller has no name yet, so
        // each is prefixed by a blank.
        std::vector<std::string> logged;
        for (const std::string& line : lines)
        {
            if (std::string::npos != line.find("***"))
            {
                logged.push_back(line);
            }
        }
        // The log names the socket close as "UDP Notification Socket Close", while standard output
        // adds its result.
        std::vector<std::string> expected;
        for (const std::string& step : Concat({{"*** Oca Controller Started ***"}, STOP_STEPS,
                                               {"*** UDP Notification Socket Close ***"}, STOP_STEPS_AFTER_SOCKET}))
        {
            expected.push_back(" " + step);
        }
        EXPECT_EQ(expected, logged);

        // First line empty from the truncation, then the start marker; at the end come the end
        // marker and the empty piece after the last newline.
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ("", lines[0]);
        EXPECT_EQ(" +++ startOcaController +++", lines[1]);
        EXPECT_EQ(" --- OcaController Ended ---", lines[lines.size() - 2]);
        EXPECT_EQ("", lines.back());
        // The run leaves its configuration file in the working folder.
        EXPECT_TRUE(std::filesystem::exists("OcfConfig.ini"));
    }
}

TEST(ControllerRunTest, AHostStartsTheControllerCallsItEndsItAndIsRefusedAfterTheStop)
{
    // Runs HostRun in a separate process and takes its standard output.
    const std::string output(RunScenarioProcess("HostRun"));
    // Standard output has the same steps and a few of its own, whose
    // host name, address and port vary.
    std::vector<std::string> printed(StepLines(output));
    for (std::string& line : printed)
    {
        // Masks the values that differ between machines and runs so the lists can be compared
        // exactly.
        line = std::regex_replace(line, std::regex("^\\*\\*\\* Host Name is .*\\. \\*\\*\\*$"),
                                  "*** Host Name is (host). ***");
        line = std::regex_replace(line, std::regex("^\\*\\*\\* address for 0 is [0-9.]+\\. \\*\\*\\*$"),
                                  "*** address for 0 is (address). ***");
        line = std::regex_replace(line, std::regex("Port Number = [0-9]+ "), "Port Number = (port) ");
    }
    // A host whose name does not resolve has no address line but an error.
    const bool resolved(printed.size() > 1 && "*** address for 0 is (address). ***" == printed[1]);
    const std::vector<std::string> expected(
        Concat({{"*** Host Name is (host). ***",
                 resolved ? "*** address for 0 is (address). ***" : "*** Error when doing host data lookup ***",
                 "*** Oca Controller Started ***", "*** UDP Notification Socket Open result = 1 ***",
                 "*** UDP Notification Port Number = (port) ***"},
                STOP_STEPS,
                {"*** UDP Notification Socket Close Result = 1 ***"},
                STOP_STEPS_AFTER_SOCKET}));
    EXPECT_EQ(expected, printed) << output;
}

TEST(ControllerRunTest, TheFirmwareManagerIsOneInstanceUntilFreed)
{
    // GetInstance returns the same object until FreeInstance is called.
    QuentaControllerFirmwareManager& first(QuentaControllerFirmwareManager::GetInstance());
    EXPECT_EQ(&first, &QuentaControllerFirmwareManager::GetInstance());
    OcaList<OcaVersion> versions;
    // The manager reports no components, and the update steps return not implemented.
    EXPECT_EQ(OCASTATUS_OK, first.GetComponentVersions(versions));
    EXPECT_EQ(0, versions.GetCount());
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, first.StartUpdateProcess());
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, first.BeginActiveImageUpdate(OCACOMPONENT_BOOT_LOADER));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, first.EndUpdateProcess());
    QuentaControllerFirmwareManager::FreeInstance();
    // A second FreeInstance, with no instance left, must cause no failure.
    QuentaControllerFirmwareManager::FreeInstance();
    QuentaControllerFirmwareManager& second(QuentaControllerFirmwareManager::GetInstance());
    // The new instance reports object number 3.
    EXPECT_EQ(3u, second.GetObjectNumber());
    QuentaControllerFirmwareManager::FreeInstance();
}
