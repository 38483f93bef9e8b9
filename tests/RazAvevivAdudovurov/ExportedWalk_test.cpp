/*
 * Runs one scenario test. WalkBench starts a device simulator with four devices and the controller
 * on a thread, then announces the devices through fake discovery, and the test waits for the
 * controller's subscriptions. Each Walk… section calls exported functions through the EXPORTED
 * wrapper, which adds each name to the process-wide Walked set. It reports outcomes to one Walk
 * object, which collects failure texts and polls the CallbackRecorder log for notifications. Text
 * results are copied and released by Take. At the end, all failures are reported together and the
 * Walked set is compared both ways with the names read from the library's dynamic symbols.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ControllerTestSupport.h"
#include "FakeDiscovery.h"
#include "metadata/MetadataHostRecords.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "simulator/DeviceSimulator.h"

// Every exported function against simulated devices through a started
// controller, with no scripted answers: one endpoint, one gateway, one
// power-distribution unit and one other controller, found through the fake
// browser. Each device-facing function returns its success value, each
// getter reads back what its setter wrote, and each notification a setter
// raises reaches its host callback. The walk goes on after a failure and
// lists every function that failed at the end. The functions it called are
// then exactly those the built library exports: a function added to the
// library without a walk entry fails it.

namespace
{
using MetadataHostRecords::ArrayRecord;
using MetadataHostRecords::ReleaseArrayTexts;

// The four devices, served by one simulator, and the controller on a thread.
class WalkBench
{
public:
    WalkBench() : m_directory(false)
    {
        m_endpoint = &m_simulator.AddDevice(SimulatedDeviceKind::ENDPOINT);
        m_gateway = &m_simulator.AddDevice(SimulatedDeviceKind::GATEWAY);
        m_pds = &m_simulator.AddDevice(SimulatedDeviceKind::PDS);
        m_controller = &m_simulator.AddDevice(SimulatedDeviceKind::CONTROLLER);
    }

    // Stops the controller thread and discards the result, so a test that fails before its own
    // Stop still asks the thread to end.
    ~WalkBench() { static_cast<void>(Stop()); }

    bool Start()
    {
        // The simulator starts before the controller thread, and devices are announced only after
        // both have started; a failed start returns false before any device is announced.
        if (!m_simulator.Start() || !m_running.Start())
        {
            return false;
        }
        for (SimulatedDevice* device : {m_endpoint, m_gateway, m_pds, m_controller})
        {
            // All four devices are announced at the loopback address, which is why getIPaddress
            // and getCtrlrIP later must read back 127.0.0.1.
            FakeDiscovery::Inject(device->GetName(), "127.0.0.1", device->GetTcpPort());
        }
        return true;
    }

    bool Stop() { return m_running.Stop(); }

    SimulatedDevice& Endpoint() { return *m_endpoint; }
    SimulatedDevice& Gateway() { return *m_gateway; }
    SimulatedDevice& Pds() { return *m_pds; }
    SimulatedDevice& Controller() { return *m_controller; }

private:
    ScenarioDirectory m_directory;
    DeviceSimulator m_simulator;
    SimulatedDevice* m_endpoint = nullptr;
    SimulatedDevice* m_gateway = nullptr;
    SimulatedDevice* m_pds = nullptr;
    SimulatedDevice* m_controller = nullptr;
    // Declared last, so the language destroys it before the simulator and the devices it talks to.
    ControllerOnThread m_running;
};

// The exported functions the walk called, by name.
std::set<std::string>& Walked()
{
    // A function-local static: one set for the whole process. It is filled by every EXPORTED call,
    // and the scenario adds the callback setters and startOcaController to it directly.
    static std::set<std::string> walked;
    return walked;
}

// An exported function as the walk calls it: each call notes the name,
// which is the very token called, so what the walk counts is what it called.
template <class Function>
struct Exported
{
    const char* name;
    Function* function;

    template <class... Args>
    auto operator()(Args&&... arguments) const
    {
        // The name is inserted before the call is made, so a function counts as walked even when
        // its result later fails a check.
        Walked().insert(name);
        // Arguments are forwarded unchanged and the return type is the function's own, so void
        // functions stay void and int results reach the checks.
        return function(std::forward<Args>(arguments)...);
    }
};
// decltype of a function name is a function type, not a pointer, so Exported stores Function*;
// #function turns the token into text, so a wrong name cannot be recorded for a correct call.
#define EXPORTED(function) (Exported<decltype(function)>{#function, &function})

// What the library that hosts load exports, from its dynamic symbol table,
// listed by the same script as the C host's check; empty when it cannot be
// read.
std::set<std::string> LibraryExports()
{
    // Both paths are string macros joined by literal concatenation, each wrapped in single quotes
    // for the shell.
    const std::string command("bash '" OCA_EXPORTED_SYMBOLS_SCRIPT "' '" OCA_CONTROLLER_LIBRARY "'");
    // pclose is the deleter, so the pipe is closed on every return path; if popen gives null, the
    // loop never reads and the empty set comes back, which the scenario asserts against.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    std::set<std::string> names;
    char line[256];
    while ((nullptr != pipe) && (nullptr != std::fgets(line, sizeof(line), pipe.get())))
    {
        std::string name(line);
        // For a line holding only a newline, find_last_not_of gives npos, and npos + 1 wraps to 0,
        // so the whole line is erased and then skipped as empty.
        name.erase(name.find_last_not_of('\n') + 1);
        if (!name.empty())
        {
            names.insert(name);
        }
    }
    return names;
}

// The names of first that second lacks, as a list.
std::string Lacking(const std::set<std::string>& first, const std::set<std::string>& second)
{
    std::string list;
    for (const std::string& name : first)
    {
        if (0 == second.count(name))
        {
            // Each missing name gets a leading space, so an empty result means nothing is missing,
            // and a non-empty one reads straight after a colon in the failure message.
            list += " " + name;
        }
    }
    return list;
}

// A text result, taken from the host buffer and released as a host does.
std::string Take(char* text)
{
    // A null result becomes the text "(null)", so a getter that wrote nothing fails its comparison
    // instead of constructing a string from null. clearPointer is still called, through EXPORTED,
    // so it counts as walked.
    const std::string value((nullptr == text) ? "(null)" : text);
    EXPORTED(clearPointer)(text);
    return value;
}

bool Near(float expected, float actual)
{
    // Relative tolerance of 1e-4 with a floor of 1: for expected -6.5 the allowed gap is 6.5e-4,
    // and for expected 0.5 it is 1e-4, so values below 1 are compared absolutely.
    return std::fabs(expected - actual) <= 1e-4F * std::max(1.0F, std::fabs(expected));
}

template <class T>
std::string Show(const T& value)
{
    std::ostringstream out;
    // Accepts any type with operator<<; used for ints, floats and strings in failure details.
    out << value;
    return out.str();
}

// The failures of the walk, by function.
class Walk
{
public:
    // One function's outcome: ok, or what it did instead.
    void Check(const std::string& function, bool ok, const std::string& detail = std::string())
    {
        if (!ok)
        {
            // Only failures are kept, and detail is used only then; the function name leads each
            // entry so the final report groups by function.
            m_failures.push_back(function + ": " + detail);
        }
    }

    // A function with an int result that must be 1.
    void One(const std::string& function, int result) { Check(function, 1 == result, "returned " + Show(result)); }

    // A getter that must return 1 and read back the value.
    template <class T>
    void ReadsBack(const std::string& function, int result, const T& expected, const T& actual)
    {
        // Both the status and the value must match; the detail shows both, so a correct value with
        // a failing status still stands out.
        Check(function, (1 == result) && (expected == actual),
              "returned " + Show(result) + ", read " + Show(actual) + " instead of " + Show(expected));
    }

    void ReadsBackFloat(const std::string& function, int result, float expected, const float& actual)
    {
        // With Near, a read of -6.5004 for -6.5 passes (gap 4e-4 is within 6.5e-4), while -6.51
        // fails.
        Check(function, (1 == result) && Near(expected, actual),
              "returned " + Show(result) + ", read " + Show(actual) + " instead of " + Show(expected));
    }

    // Waits (bounded) until the callback has been called since mark with
    // an argument equal to the text (any arguments when it is empty). Once
    // one did not come the path is down: the later ones are not waited for,
    // each as long, so that the walk fails within one bound.
    void Notified(const std::string& function, std::size_t mark, const std::string& callback,
                  const std::string& argument = std::string())
    {
        // Once one notification has timed out, m_notifying stays false for the rest of the walk,
        // so each later Notified fails at once instead of spending another full bound.
        if (!m_notifying)
        {
            Check(function, false, callback + " not waited for: an earlier notification did not come");
            return;
        }
        const bool arrived(WaitUntil(
            [&]() {
                // The recorder's log is copied on each poll and scanned from mark, so calls
                // recorded before the setter ran cannot satisfy the wait.
                const std::vector<CallbackRecorder::Call> calls(CallbackRecorder::Calls());
                for (std::size_t i(mark); i < calls.size(); ++i)
                {
                    // A call matches when its name equals the callback and, if argument is
                    // non-empty, any one of its recorded arguments equals argument as text, e.g.
                    // "2" for setInChSelCB after setNetworkChannel with 2.
                    if ((calls[i].name == callback) &&
                        (argument.empty() || (calls[i].arguments.end() != std::find(calls[i].arguments.begin(),
                                                                                    calls[i].arguments.end(),
                                                                                    argument))))
                    {
                        return true;
                    }
                }
                return false;
            },
            5));
        // A late arrival within the bound still counts; only a timeout turns the later waits off.
        m_notifying = arrived;
        Check(function, arrived, callback + " not called" + (argument.empty() ? "" : " with " + argument));
    }

    // A getter of a text result: called, then its text taken.
    void ReadsText(const std::string& function, const std::function<int(char**)>& getter, const std::string& expected)
    {
        // Starts null, so Take reports "(null)" if the getter writes nothing.
        char* text(nullptr);
        const int result(getter(&text));
        ReadsBack(function, result, expected, Take(text));
    }

    // The current length of the recorder's log. Callers take it before a setter, so Notified looks
    // only at what came after.
    static std::size_t Mark() { return CallbackRecorder::Calls().size(); }

    const std::vector<std::string>& Failures() const { return m_failures; }

private:
    std::vector<std::string> m_failures;
    bool m_notifying = true;
};

bool HasAgentSubscription(SimulatedDevice& device, OcaONo emitter)
{
    // True when any subscription held by the device names the given emitter object number; the
    // scenario polls this before walking.
    for (const SimSubscription& subscription : device.Subscriptions())
    {
        if (subscription.request.emitter == emitter)
        {
            return true;
        }
    }
    return false;
}

// ---- The walk, by section of the interface.

void WalkDeviceLists(Walk& walk, const char* EP, const char* GW, const char* PDS, const char* CTRL)
{
    char* text(nullptr);
    EXPORTED(getAllDeviceList)(&text);
    const std::string devices(Take(text));
    // Only containment is checked, so the list may hold other names and any separator.
    walk.Check("getAllDeviceList",
               (std::string::npos != devices.find(EP)) && (std::string::npos != devices.find(GW)) &&
                   (std::string::npos != devices.find(PDS)),
               devices);
    EXPORTED(getAllCtrlrList)(&text);
    const std::string controllers(Take(text));
    walk.Check("getAllCtrlrList", std::string::npos != controllers.find(CTRL), controllers);
    EXPORTED(getThisCtrlrName)(&text);
    // The controller's own name is not known to the test, so this function only counts as walked,
    // and its text is released on the next line.
    walk.Check("getThisCtrlrName", true);
    Take(text);
    walk.ReadsText("getIPaddress", [&](char** t) { return EXPORTED(getIPaddress)(EP, t); }, "127.0.0.1");
    walk.ReadsText("getCtrlrIP", [&](char** t) { return EXPORTED(getCtrlrIP)(CTRL, t); }, "127.0.0.1");
    int value(-1);
    walk.One("getLanStatus", EXPORTED(getLanStatus)(EP, &value));
    // 3 is the output-channel count expected from the simulated endpoint.
    walk.ReadsBack("getNumOutputChannels", EXPORTED(getNumOutputChannels)(EP, &value), 3, value);
    // Removal comes first and the endpoint is added again, so it stays assigned as the scenario
    // set it up; neither call returns a status, so both only count as walked.
    EXPORTED(removeFromAssignedDvcList)(EP);
    EXPORTED(addToAssignedDvcList)(EP);
    walk.Check("addToAssignedDvcList", true);
    walk.Check("removeFromAssignedDvcList", true);
}

void WalkMetering(Walk& walk, const char* EP, const char* PDS)
{
    // Disabled then enabled again, so metering stays on for the rest of the walk; these void calls
    // only count as walked.
    EXPORTED(disableMetering)();
    EXPORTED(enableMetering)();
    walk.Check("disableMetering", true);
    walk.Check("enableMetering", true);
    EXPORTED(refreshEPtimers)(EP);
    walk.Check("refreshEPtimers", true);
    EXPORTED(refreshPDStimer)(PDS);
    walk.Check("refreshPDStimer", true);
    // Set on the PDS and read back from the same device; 2.5 is exact in binary, but the read
    // still goes through Near.
    EXPORTED(setPDStimerPeriod)(PDS, 2.5F);
    float period(0.0F);
    walk.ReadsBackFloat("setPDStimerPeriod/getPDStimerPeriod", EXPORTED(getPDStimerPeriod)(PDS, &period), 2.5F, period);
    EXPORTED(holdSendingMeterdata)(EP);
    EXPORTED(resumeSendingMeterdata)(EP);
    walk.Check("holdSendingMeterdata", true);
    walk.Check("resumeSendingMeterdata", true);
}

void WalkDeviceManagement(Walk& walk, const char* EP, const char* GW, const char* CTRL)
{
    // Taken before the setter, because its callback may be recorded before the getter below
    // returns.
    std::size_t mark(Walk::Mark());
    walk.One("setCtrlrRole", EXPORTED(setCtrlrRole)(CTRL, 2));
    int value(0);
    walk.ReadsBack("getCtrlrRole", EXPORTED(getCtrlrRole)(CTRL, &value), 2, value);
    walk.Notified("setCtrlrRole", mark, "setRoleChangeCB");
    // Two names, the endpoint's and the literal "Other", passed with their count 2.
    const char* names[] = {EP, "Other"};
    EXPORTED(dataExported)(CTRL, names, 2);
    walk.Check("dataExported", true);
    walk.One("setGwyRole", EXPORTED(setGwyRole)(GW, 3));
    walk.ReadsBack("getGwyRole", EXPORTED(getGwyRole)(GW, &value), 3, value);
    // An initializer list of four Exported objects of one type, so a single loop calls each marker
    // with the endpoint; they return nothing, so one Check covers all eight markers here and
    // below.
    for (auto marker : {EXPORTED(setBeginDataExport), EXPORTED(setEndDataExport), EXPORTED(setBeginDataImport),
                        EXPORTED(setEndDataImport)})
    {
        marker(EP);
    }
    for (auto marker : {EXPORTED(setBeginGwyDataExport), EXPORTED(setEndGwyDataExport), EXPORTED(setBeginGwyDataImport),
                        EXPORTED(setEndGwyDataImport)})
    {
        marker(GW);
    }
    walk.Check("setBegin/EndDataExport/Import, setBegin/EndGwyDataExport/Import", true);
    EXPORTED(setPowerOn)(EP);
    EXPORTED(setPowerOff)(EP);
    EXPORTED(setDspOkOn)(EP);
    EXPORTED(setDspOkOff)(EP);
    EXPORTED(setIdentify)(EP, 2);
    EXPORTED(flashLED)(EP);
    walk.Check("setPowerOn/Off, setDspOkOn/Off, setIdentify, flashLED", true);
    // Only the status 1 is checked here; getFirmwareUpdateStatus below is likewise judged by
    // status alone, with its array pre-filled with -1.
    walk.One("updateFirmware", EXPORTED(updateFirmware)(EP, "firmware.bin", "127.0.0.1"));
    int status[4] = {-1, -1, -1, -1};
    walk.One("getFirmwareUpdateStatus", EXPORTED(getFirmwareUpdateStatus)(EP, status));
    walk.ReadsText("getFwRevNo", [&](char** t) { return EXPORTED(getFwRevNo)(EP, t); }, "1.0.0");
    walk.One("resetBoardCmd", EXPORTED(resetBoardCmd)(EP));
    walk.One("factoryDefaultResetCmd", EXPORTED(factoryDefaultResetCmd)(EP));
    mark = Walk::Mark();
    walk.One("setNetworkChannel", EXPORTED(setNetworkChannel)(EP, 2));
    walk.ReadsBack("getNetworkChannel", EXPORTED(getNetworkChannel)(EP, &value), 2, value);
    // setInChSelCB must carry "2", the channel just set, among its arguments.
    walk.Notified("setNetworkChannel", mark, "setInChSelCB", "2");

    // Gateway routing: every switch reads back and announces its position.
    struct Route
    {
        const char* name;
        Exported<void(const char*, int, int)> set;
        Exported<int(const char*, int, int*)> get;
        int index;
        int position;
    };
    // Each switch is set and read at its own index on the gateway, and each must raise
    // setGwyIOPatchCB.
    const Route routes[] = {
        {"set/get_XLR_in_type", EXPORTED(set_XLR_in_type), EXPORTED(get_XLR_in_type), 3, 1},
        {"set/get_XLR_out_type", EXPORTED(set_XLR_out_type), EXPORTED(get_XLR_out_type), 4, 1},
        {"set/get_DSP_in_select", EXPORTED(set_DSP_in_select), EXPORTED(get_DSP_in_select), 5, 7},
        {"set/get_XLR_out_L_select", EXPORTED(set_XLR_out_L_select), EXPORTED(get_XLR_out_L_select), 6, 8},
        {"set/get_XLR_out_R_select", EXPORTED(set_XLR_out_R_select), EXPORTED(get_XLR_out_R_select), 7, 9},
        {"set/get_NET_out_select", EXPORTED(set_NET_out_select), EXPORTED(get_NET_out_select), 12, 10}};
    for (const Route& route : routes)
    {
        mark = Walk::Mark();
        route.set(GW, route.index, route.position);
        // Reset before each read, so a getter that leaves value untouched cannot pass on the
        // previous row's position; the first two rows both expect 1.
        value = -1;
        walk.ReadsBack(route.name, route.get(GW, route.index, &value), route.position, value);
        walk.Notified(route.name, mark, "setGwyIOPatchCB");
    }
    // The endpoint and gateway must report these fixed MACs, which differ in the last byte.
    walk.ReadsText("getMac", [&](char** t) { return EXPORTED(getMac)(EP, t); }, "02:00:00:00:00:01");
    walk.ReadsText("getGwyMac", [&](char** t) { return EXPORTED(getGwyMac)(GW, t); }, "02:00:00:00:00:02");
    // Four peers, "id,port" each.
    const std::string peers("02:00:00:00:00:00:00:01,0001;02:00:00:00:00:00:00:02,0002;"
                            "02:00:00:00:00:00:00:03,0003;02:00:00:00:00:00:00:04,0004");
    // Entries are separated by semicolons with none after the last, and the endpoint and gateway
    // must give the same four.
    walk.ReadsText("getPeerInfo", [&](char** t) { return EXPORTED(getPeerInfo)(EP, t); }, peers);
    walk.ReadsText("getGwyPeerInfo", [&](char** t) { return EXPORTED(getGwyPeerInfo)(GW, t); }, peers);
}

void WalkLevels(Walk& walk, const char* EP, const char* GW)
{
    float value(0.0F);
    // Endpoint gain and delay per level: the input's own, a zone's, a
    // group's, and an output channel's.
    struct Level
    {
        int io;
        int channel;
        int zge;
        const char* name;
    };
    // Rows: io 5 at its own level (3, empty name), at zone Z1 (1) and at group G1 (2), then io 6
    // channel 1 at its own level.
    const Level levels[] = {{5, 0, 3, ""}, {5, 0, 1, "Z1"}, {5, 0, 2, "G1"}, {6, 1, 3, ""}};
    for (const Level& level : levels)
    {
        // Appended to each reported name, so a failure tells which of the four rows it came from.
        const std::string where("(io " + Show(level.io) + ", zge " + Show(level.zge) + ")");
        std::size_t mark(Walk::Mark());
        // The same -6.5 is passed both as the value and as the last argument, and must come back
        // through getGain with the same row arguments.
        EXPORTED(setGain)(EP, -6.5F, level.io, level.channel, level.zge, level.name, -6.5F);
        walk.ReadsBackFloat("setGain/getGain " + where,
                            EXPORTED(getGain)(EP, &value, level.io, level.channel, level.zge, level.name), -6.5F,
                            value);
        walk.Notified("setGain " + where, mark, "setGainCB");
        mark = Walk::Mark();
        EXPORTED(setDelay)(EP, 2.5F, level.io, level.channel, level.zge, level.name, 2.5F);
        walk.ReadsBackFloat("setDelay/getDelay " + where,
                            EXPORTED(getDelay)(EP, &value, level.io, level.channel, level.zge, level.name), 2.5F,
                            value);
        walk.Notified("setDelay " + where, mark, "setDelayCB");
    }
    int muted(0);
    // States 1 and 2 in turn on io 5 and 6; each set must read back its own state, so a getter
    // stuck on the first state fails on the second.
    for (int io : {5, 6})
    {
        for (int state : {1, 2})
        {
            const std::size_t mark(Walk::Mark());
            EXPORTED(setMute)(EP, state, io, 1);
            walk.ReadsBack("setMute/getMute (io " + Show(io) + ")", EXPORTED(getMute)(EP, &muted, io, 1), state, muted);
            walk.Notified("setMute (io " + Show(io) + ")", mark, "setMuteCB");
        }
    }
    // setTempMute and the three zone and group resets return nothing and have no read-back here,
    // so they only count as walked.
    EXPORTED(setTempMute)(EP, 2, 5, 0);
    walk.Check("setTempMute", true);
    EXPORTED(deleteZGGain)(EP, 1, "Z1");
    EXPORTED(deleteZGDelay)(EP, 2, "G1");
    EXPORTED(resetZGMuted)(EP, 1, "Z1");
    walk.Check("deleteZGGain, deleteZGDelay, resetZGMuted", true);

    // Zone and group mute flags.
    struct Flag
    {
        const char* name;
        Exported<void(const char*, const char*, int)> set;
        Exported<int(const char*, const char*, int*)> get;
        const char* device;
        const char* callback;
    };
    // The endpoint flags raise setMuteCB and the gateway flags setGwyMuteCB; every flag is set to
    // 1 on the name "ZG1".
    const Flag flags[] = {
        {"setZoneMuted/getZoneMuted", EXPORTED(setZoneMuted), EXPORTED(getZoneMuted), EP, "setMuteCB"},
        {"setGroupMuted/getGroupMuted", EXPORTED(setGroupMuted), EXPORTED(getGroupMuted), EP, "setMuteCB"},
        {"setGwyZoneMuted/getGwyZoneMuted", EXPORTED(setGwyZoneMuted), EXPORTED(getGwyZoneMuted), GW, "setGwyMuteCB"},
        {"setGwyGroupMuted/getGwyGroupMuted", EXPORTED(setGwyGroupMuted), EXPORTED(getGwyGroupMuted), GW,
         "setGwyMuteCB"}};
    for (const Flag& flag : flags)
    {
        const std::size_t mark(Walk::Mark());
        flag.set(flag.device, "ZG1", 1);
        // Reset so each flag's read shows its own getter's write, not the previous row's 1.
        muted = -1;
        walk.ReadsBack(flag.name, flag.get(flag.device, "ZG1", &muted), 1, muted);
        walk.Notified(flag.name, mark, flag.callback);
    }
    std::size_t mark(Walk::Mark());
    // The gateway DSP mute raises the same setGwyMuteCB as the gateway zone and group flags.
    EXPORTED(setGwyDspMute)(GW, 3, 1);
    walk.One("setGwyDspMute/getGwyDspMute", EXPORTED(getGwyDspMute)(GW, &muted, 3));
    walk.Notified("setGwyDspMute", mark, "setGwyMuteCB");

    // Gateway levels: zone, group and an engine's own value.
    struct GwyLevel
    {
        int channel;
        int zge;
        const char* name;
    };
    // Engine rows (3) use the six-argument setters with a channel; zone (1) and group (2) rows use
    // the ZG setters without one. All are read back through the same getter with channel, level
    // and name.
    for (const GwyLevel& level : {GwyLevel{0, 1, "GZ1"}, GwyLevel{0, 2, "GG1"}, GwyLevel{2, 3, ""}})
    {
        const std::string where("(zge " + Show(level.zge) + ")");
        mark = Walk::Mark();
        if (3 == level.zge)
        {
            EXPORTED(setGwyGain)(GW, -4.0F, level.channel, level.zge, level.name, -4.0F);
        }
        else
        {
            EXPORTED(setGwyZGGain)(GW, -4.0F, level.zge, level.name);
        }
        walk.ReadsBackFloat("setGwyGain/setGwyZGGain/getGwyGain " + where,
                            EXPORTED(getGwyGain)(GW, &value, level.channel, level.zge, level.name), -4.0F, value);
        walk.Notified("setGwyGain/setGwyZGGain " + where, mark, "setGwyGainCB");
        mark = Walk::Mark();
        if (3 == level.zge)
        {
            EXPORTED(setGwyDelay)(GW, 0.5F, level.channel, level.zge, level.name, 0.5F);
        }
        else
        {
            EXPORTED(setGwyZGDelay)(GW, 0.5F, level.zge, level.name);
        }
        walk.ReadsBackFloat("setGwyDelay/setGwyZGDelay/getGwyDelay " + where,
                            EXPORTED(getGwyDelay)(GW, &value, level.channel, level.zge, level.name), 0.5F, value);
        walk.Notified("setGwyDelay/setGwyZGDelay " + where, mark, "setGwyDlyCB");
    }
    EXPORTED(deleteGwyZGGain)(GW, 1, "GZ1");
    EXPORTED(deleteGwyZGDelay)(GW, 2, "GG1");
    EXPORTED(resetGwyZGMuted)(GW, 1, "GZ1");
    walk.Check("deleteGwyZGGain, deleteGwyZGDelay, resetGwyZGMuted", true);

    // Limiters.
    struct Limit
    {
        const char* name;
        Exported<void(const char*, float, int, int)> set;
        Exported<int(const char*, float*, int, int)> get;
        float value;
    };
    // Each value is set and read with the same pair 1, 0 after value is zeroed, so a getter that
    // leaves value alone fails, since no expected value is 0.
    for (const Limit& limit :
         {Limit{"setThreshold/getThreshold", EXPORTED(setThreshold), EXPORTED(getThreshold), -10.0F},
          Limit{"setAttack/getAttack", EXPORTED(setAttack), EXPORTED(getAttack), 5.0F},
          Limit{"setRelease/getRelease", EXPORTED(setRelease), EXPORTED(getRelease), 50.0F},
          Limit{"setKnee/getKnee", EXPORTED(setKnee), EXPORTED(getKnee), 3.0F}})
    {
        limit.set(EP, limit.value, 1, 0);
        value = 0.0F;
        walk.ReadsBackFloat(limit.name, limit.get(EP, &value, 1, 0), limit.value, value);
    }
    struct GwyLimit
    {
        const char* name;
        Exported<void(const char*, float, int)> set;
        Exported<int(const char*, float*, int)> get;
        float value;
    };
    for (const GwyLimit& limit :
         {GwyLimit{"setGwyRMS/getGwyRMS", EXPORTED(setGwyRMS), EXPORTED(getGwyRMS), -12.0F},
          GwyLimit{"setGwyPeak/getGwyPeak", EXPORTED(setGwyPeak), EXPORTED(getGwyPeak), -3.0F},
          GwyLimit{"setGwyAttack/getGwyAttack", EXPORTED(setGwyAttack), EXPORTED(getGwyAttack), 5.0F},
          GwyLimit{"setGwyRelease/getGwyRelease", EXPORTED(setGwyRelease), EXPORTED(getGwyRelease), 60.0F},
          GwyLimit{"setGwyKnee/getGwyKnee", EXPORTED(setGwyKnee), EXPORTED(getGwyKnee), 2.0F}})
    {
        // Gateway limiters take a single index, 4 here, for both set and get.
        limit.set(GW, limit.value, 4);
        value = 0.0F;
        walk.ReadsBackFloat(limit.name, limit.get(GW, &value, 4), limit.value, value);
    }
}

void WalkZones(Walk& walk, const char* EP, const char* GW)
{
    char* text(nullptr);
    std::size_t mark(Walk::Mark());
    EXPORTED(setZoneID)(EP, "Z1");
    // getZoneID must give back "Z1", and setZoneIDsetCB must carry that same text.
    walk.ReadsText("setZoneID/getZoneID", [&](char** t) { return EXPORTED(getZoneID)(EP, t); }, "Z1");
    walk.Notified("setZoneID", mark, "setZoneIDsetCB", "Z1");
    EXPORTED(setPrevZoneID)(EP, "Z0");
    walk.ReadsText("setPrevZoneID/getPrevZoneID", [&](char** t) { return EXPORTED(getPrevZoneID)(EP, t); }, "Z0");
    EXPORTED(setNextZoneID)(EP, "Z2");
    walk.ReadsText("setNextZoneID/getNextZoneID", [&](char** t) { return EXPORTED(getNextZoneID)(EP, t); }, "Z2");
    mark = Walk::Mark();
    EXPORTED(setZoneActiveFilterIdx)(EP, 3);
    int index(0);
    walk.ReadsBack("setZoneActiveFilterIdx/getZoneActiveFilterIdx", EXPORTED(getZoneActiveFilterIdx)(EP, &index), 3,
                   index);
    walk.Notified("setZoneActiveFilterIdx", mark, "setZnActFilterIdxCB");
    mark = Walk::Mark();
    EXPORTED(AssignGroup)(EP, "G1");
    EXPORTED(AssignGroup)(EP, "G2");
    // Two groups are assigned; the wait looks for a call naming G2, the later one.
    walk.Notified("AssignGroup", mark, "setZoneGroupCB", "G2");
    mark = Walk::Mark();
    EXPORTED(UnAssignGroup)(EP, "G2");
    walk.Notified("UnAssignGroup", mark, "setZoneGroupCB", "G2");
    EXPORTED(getGroupList)(EP, &text);
    const std::string groups(Take(text));
    // After G2 is removed, the list must be exactly "G1,": every entry ends with a comma, the last
    // one included.
    walk.Check("AssignGroup/UnAssignGroup/getGroupList", "G1," == groups, groups);

    mark = Walk::Mark();
    EXPORTED(setGwyZoneID)(GW, 1, "GZ1");
    walk.ReadsText("setGwyZoneID/getGwyZoneID", [&](char** t) { return EXPORTED(getGwyZoneID)(GW, 1, t); }, "GZ1");
    walk.Notified("setGwyZoneID", mark, "setGwyZoneIDsetCB", "GZ1");
    mark = Walk::Mark();
    EXPORTED(AssignGwyGroup)(GW, "GZ1", "GG1");
    EXPORTED(AssignGwyGroup)(GW, "GZ1", "GG2");
    walk.Notified("AssignGwyGroup", mark, "setZoneGroupCB", "GG2");
    mark = Walk::Mark();
    EXPORTED(UnAssignGwyGroup)(GW, "GZ1", "GG2");
    walk.Notified("UnAssignGwyGroup", mark, "setZoneGroupCB", "GG2");
    EXPORTED(getGwyGroupList)(GW, "GZ1", &text);
    std::string list(Take(text));
    walk.Check("AssignGwyGroup/UnAssignGwyGroup/getGwyGroupList", "GG1," == list, list);
    EXPORTED(deleteGwyGroup)(GW, "GG1");
    EXPORTED(getGwyGroupList)(GW, "GZ1", &text);
    list = Take(text);
    // GG1 was the only group left on GZ1, so deleting it must empty GZ1's list.
    walk.Check("deleteGwyGroup", list.empty(), list);
    // GZ2, and GZ3 below, are fresh zones given one group each, so deleting the zone, and then
    // clearing all zone and group data, each show as an empty list.
    EXPORTED(AssignGwyGroup)(GW, "GZ2", "GG3");
    EXPORTED(deleteGwyZone)(GW, "GZ2");
    EXPORTED(getGwyGroupList)(GW, "GZ2", &text);
    list = Take(text);
    walk.Check("deleteGwyZone", list.empty(), list);
    EXPORTED(AssignGwyGroup)(GW, "GZ3", "GG3");
    EXPORTED(clearGwyZoneGroupData)(GW);
    EXPORTED(getGwyGroupList)(GW, "GZ3", &text);
    list = Take(text);
    walk.Check("clearGwyZoneGroupData", list.empty(), list);
}

// Filter getters' text results.
struct FilterTexts
{
    // Out-parameters of the filter getters; third stays null for getters that give only two texts.
    char* first = nullptr;
    char* second = nullptr;
    char* third = nullptr;

    std::string Release()
    {
        // Joins the texts in order with "|", e.g. "Z1|b5|IIR PEQ", releasing each one; the
        // pointers are then nulled so the next getter starts clean and a two-text getter leaves
        // third null.
        std::string all(Take(first) + "|" + Take(second));
        if (nullptr != third)
        {
            all += "|" + Take(third);
        }
        first = nullptr;
        second = nullptr;
        third = nullptr;
        return all;
    }
};

void WalkFilters(Walk& walk, const char* EP, const char* GW)
{
    // Three values; the reads check back[0] against 1000 and back[1] against -3.
    const float eq[3] = {1000.0F, -3.0F, 0.7F};
    float back[8] = {};
    int ints[4] = {};
    FilterTexts t;
    std::size_t mark(Walk::Mark());
    EXPORTED(createZoneIIR)(EP, "5", "b5", "Z1", "", eq, "IIR PEQ", 0, 0, 0);
    int result(EXPORTED(getZoneIIR)(EP, "5", &t.first, &t.second, &t.third, back, ints));
    std::string texts(t.Release());
    // The zone getter gives zone, label, type ("Z1|b5|IIR PEQ"), while the group getter below
    // gives label first ("b6|G1|IIR PEQ").
    walk.Check("createZoneIIR/getZoneIIR", (1 == result) && Near(1000.0F, back[0]) && ("Z1|b5|IIR PEQ" == texts),
               Show(result) + " " + texts + " " + Show(back[0]));
    walk.Notified("createZoneIIR", mark, "setZoneIirCB", "5");
    mark = Walk::Mark();
    EXPORTED(createGroupIIR)(EP, "6", "b6", "", "G1", eq, "IIR PEQ", 0, 0, 0);
    result = EXPORTED(getGroupIIR)(EP, "6", &t.first, &t.second, &t.third, back, ints);
    texts = t.Release();
    walk.Check("createGroupIIR/getGroupIIR", (1 == result) && ("b6|G1|IIR PEQ" == texts), Show(result) + " " + texts);
    walk.Notified("createGroupIIR", mark, "setGroupIirCB", "6");
    mark = Walk::Mark();
    EXPORTED(createEPIIR)(EP, "7", "b7", "", "", eq, "IIR PEQ", 0, 0, 1);
    result = EXPORTED(getEPIIR)(EP, "7", 1, &t.first, &t.second, back, ints);
    texts = t.Release();
    // The endpoint IIR getter gives two texts, so only the status and the second eq value are
    // compared.
    walk.Check("createEPIIR/getEPIIR", (1 == result) && Near(-3.0F, back[1]), Show(result) + " " + texts);
    walk.Notified("createEPIIR", mark, "setEpIirCB", "7");

    // Gateway filters on engine 2: create, read back, announcement.
    struct GwyIir
    {
        const char* name;
        std::function<void()> create;
        std::function<int(FilterTexts&)> get;
        const char* texts;
        const char* callback;
        const char* id;
    };
    // Each gateway filter is created and read with the same 2, the engine the section comment
    // names, and each create passes its own trailing number 11, 12 or 13.
    const GwyIir gatewayFilters[] = {
        {"createGwyZoneIIR/getGwyZoneIIR",
         [&]() { EXPORTED(createGwyZoneIIR)(GW, "3", "gb3", "GZ1", eq, "IIR PEQ", 0, 2, 11); },
         [&](FilterTexts& x) { return EXPORTED(getGwyZoneIIR)(GW, 2, "3", &x.first, &x.second, &x.third, back, ints); },
         "gb3|GZ1|IIR PEQ", "setGwyZoneIirCB", "3"},
        {"createGwyGroupIIR/getGwyGroupIIR",
         [&]() { EXPORTED(createGwyGroupIIR)(GW, "4", "gb4", "GG1", eq, "IIR PEQ", 0, 2, 12); },
         [&](FilterTexts& x) {
             return EXPORTED(getGwyGroupIIR)(GW, 2, "4", &x.first, &x.second, &x.third, back, ints);
         },
         "gb4|GG1|IIR PEQ", "setGwyGroupIirCB", "4"},
        {"createGwyDMIIR/getGwyDMIIR", [&]() { EXPORTED(createGwyDMIIR)(GW, "6", "gb6", eq, "IIR PEQ", 0, 2, 13); },
         [&](FilterTexts& x) { return EXPORTED(getGwyDMIIR)(GW, 2, "6", &x.first, &x.second, back, ints); },
         "gb6|IIR PEQ", "setGwyDMIirCB", "6"},
    };
    for (const GwyIir& filter : gatewayFilters)
    {
        mark = Walk::Mark();
        filter.create();
        result = filter.get(t);
        texts = t.Release();
        walk.Check(filter.name, (1 == result) && (filter.texts == texts), Show(result) + " " + texts);
        walk.Notified(filter.name, mark, filter.callback, filter.id);
    }
    mark = Walk::Mark();
    // One call creates ids 7 and 8 on engines 0 and 1; the test reads id 8 on engine 1, the second
    // pair, and waits for a callback naming 8.
    const int ids[2] = {7, 8};
    const int engines[2] = {0, 1};
    EXPORTED(createGwyZoneIIRSvr)(GW, ids, "gb7", "GZ1", eq, "IIR PEQ", 0, engines, 2, 14);
    result = EXPORTED(getGwyZoneIIR)(GW, 1, "8", &t.first, &t.second, &t.third, back, ints);
    texts = t.Release();
    walk.Check("createGwyZoneIIRSvr/getGwyZoneIIR", (1 == result) && Near(1000.0F, back[0]),
               Show(result) + " " + texts + " " + Show(back[0]));
    walk.Notified("createGwyZoneIIRSvr", mark, "setGwyZoneIirCB", "8");

    // Crossovers.
    mark = Walk::Mark();
    EXPORTED(createCOIIR)(EP, "8", "b8", 120.0F, "Linkwitz-Riley 4th Order Low Pass 24dB", "LP", 0, 1);
    result = EXPORTED(getCOIIR)(EP, "8", 1, &t.first, &t.second, back, ints);
    texts = t.Release();
    walk.Check("createCOIIR/getCOIIR", (1 == result) && Near(120.0F, back[0]), Show(result) + " " + texts);
    walk.Notified("createCOIIR", mark, "setCoIirCB", "8");
    const float fir[6] = {200.0F, -1.0F, 0.5F, 0.6F, 0.1F, 0.2F};
    mark = Walk::Mark();
    EXPORTED(createCOFIR)(EP, "9", "b9", "", "", fir, "FIR", "HP", 0, 1, "2.5 ms");
    result = EXPORTED(getCOFIR)(EP, "9", 1, &t.first, &t.second, back, ints);
    texts = t.Release();
    walk.Check("createCOFIR/getCOFIR", (1 == result) && Near(200.0F, back[0]), Show(result) + " " + texts);
    walk.Notified("createCOFIR", mark, "setCoFirCB", "9");
    EXPORTED(setFIRdelay)(EP, "2.5 ms");
    walk.Check("setFIRdelay", true);
    mark = Walk::Mark();
    // The gateway crossover is read back by side "HP" and index 3 rather than by id, and the wait
    // accepts any setGwyCOIirCB call, with no argument text.
    EXPORTED(createGwyCOIIR)(GW, "gb10", 150.0F, "Linkwitz-Riley 4th Order High Pass 24dB", "HP", 0, 3, 15);
    result = EXPORTED(getGwyCOIIR)(GW, 3, "HP", &t.first, &t.second, &t.third, back, ints);
    texts = t.Release();
    walk.Check("createGwyCOIIR/getGwyCOIIR", (1 == result) && Near(150.0F, back[0]), Show(result) + " " + texts);
    walk.Notified("createGwyCOIIR", mark, "setGwyCOIirCB");

    // FIR filters.
    struct Fir
    {
        const char* name;
        Exported<void(const char*, const char*, const char*, const char*, const char*, const float*, const char*, int,
                      int)>
            create;
        std::function<int(const char* id)> get;
        const char* id;
        const char* callback;
    };
    const Fir firFilters[] = {
        {"createZoneFIR/getZoneFIR", EXPORTED(createZoneFIR),
         [&](const char* id) { return EXPORTED(getZoneFIR)(EP, id, &t.first, &t.second, &t.third, back, ints); }, "10",
         "setZoneFirCB"},
        {"createGroupFIR/getGroupFIR", EXPORTED(createGroupFIR),
         [&](const char* id) { return EXPORTED(getGroupFIR)(EP, id, &t.first, &t.second, &t.third, back, ints); }, "11",
         "setGroupFirCB"},
        {"createEPFIR/getEPFIR", EXPORTED(createEPFIR),
         [&](const char* id) { return EXPORTED(getEPFIR)(EP, id, 1, &t.first, &t.second, back, ints); }, "12",
         "setEpFirCB"}};
    for (const Fir& f : firFilters)
    {
        mark = Walk::Mark();
        // The label is "b" plus the id, e.g. "b10"; the temporary string lives until the end of
        // the full expression, which covers the call.
        f.create(EP, f.id, (std::string("b") + f.id).c_str(), "Z1", "G1", fir, "FIR", 0, 1);
        result = f.get(f.id);
        texts = t.Release();
        walk.Check(f.name, (1 == result) && Near(200.0F, back[0]), Show(result) + " " + texts);
        walk.Notified(f.name, mark, f.callback, f.id);
    }

    // Live objects of the endpoint.
    const float coefficients[4] = {0.5F, 0.25F, -0.25F, 0.125F};
    // Coefficients are exact binary fractions, so they can be compared with == through std::equal.
    EXPORTED(sendFirCoefficients)(EP, 1, coefficients, 4);
    float read[4] = {};
    result = EXPORTED(getFIRCoeff)(EP, 1, read, 4);
    walk.Check("sendFirCoefficients/getFIRCoeff", (1 == result) && std::equal(read, read + 4, coefficients),
               Show(result) + " " + Show(read[0]));
    const float freqs[2] = {100.0F, 1000.0F};
    const float amps[2] = {1.0F, 0.5F};
    const float phases[2] = {0.0F, 0.1F};
    EXPORTED(sendSpDrivingFuncs)(EP, 1, freqs, amps, phases, 2);
    walk.Check("sendSpDrivingFuncs", true);
    EXPORTED(enableOrDisableAPF)(EP, 1, true);
    walk.Check("enableOrDisableAPF", true);
    float f[8] = {};
    float a[8] = {};
    float p[8] = {};
    // Starts at 8, the capacity of the arrays; the check passes once the call has changed it,
    // whatever the new value.
    int count(8);
    EXPORTED(getSpectralImpedance)(EP, 1, f, a, p, &count);
    walk.Check("getSpectralImpedance", 8 != count, "the device did not answer");

    // Lists.
    char* text(nullptr);
    EXPORTED(getZoneFilters)(EP, &text);
    std::string list(Take(text));
    // Lists are id:kind entries, each ending in a comma: the zone holds IIR 5 and FIR 10 from
    // above, the group 6 and 11, Output1 7 and 12, and the crossovers 8 and 9.
    walk.Check("getZoneFilters", "5:IIR,10:FIR," == list, list);
    EXPORTED(getGroupFilters)(EP, "G1", &text);
    list = Take(text);
    walk.Check("getGroupFilters", "6:IIR,11:FIR," == list, list);
    EXPORTED(getDMFilters)(EP, "Output1", &text);
    list = Take(text);
    walk.Check("getDMFilters", "7:IIR,12:FIR," == list, list);
    EXPORTED(getCOFilters)(EP, "Output1", &text);
    list = Take(text);
    walk.Check("getCOFilters", "8:IIR,9:FIR," == list, list);
    // The gateway lists on engine 2 hold only the ids created there: 3, 4 and 6.
    EXPORTED(getGwyZnFilterIdxList)(GW, 2, &text);
    list = Take(text);
    walk.Check("getGwyZnFilterIdxList", "3," == list, list);
    EXPORTED(getGwyGrpFilters)(GW, 2, "GG1", &text);
    list = Take(text);
    walk.Check("getGwyGrpFilters", "4," == list, list);
    EXPORTED(getGwyGrpFilterIdxList)(GW, 2, &text);
    list = Take(text);
    walk.Check("getGwyGrpFilterIdxList", "4," == list, list);
    EXPORTED(getGwyDmFilterIdxList)(GW, 2, &text);
    list = Take(text);
    walk.Check("getGwyDmFilterIdxList", "6," == list, list);

    // Deletion and clearing.
    mark = Walk::Mark();
    // Each deletion must return 1, and its removal callback must name the filter's label (b7, b5,
    // b6), not its id.
    walk.One("deleteFilter (endpoint)", EXPORTED(deleteFilter)(EP, "7", 1, 3, "", "IIR PEQ"));
    walk.Notified("deleteFilter (endpoint)", mark, "setEpFilterRemovedCB", "b7");
    mark = Walk::Mark();
    walk.One("deleteFilter (zone)", EXPORTED(deleteFilter)(EP, "5", 0, 1, "Z1", "IIR PEQ"));
    walk.Notified("deleteFilter (zone)", mark, "setZoneFilterRemovedCB", "b5");
    mark = Walk::Mark();
    walk.One("deleteFilter (group)", EXPORTED(deleteFilter)(EP, "6", 0, 2, "G1", "IIR PEQ"));
    walk.Notified("deleteFilter (group)", mark, "setGroupFilterRemovedCB", "b6");
    // clearZoneFilters is checked by the list becoming empty; the clears after it are checked by
    // status only.
    walk.One("clearZoneFilters", EXPORTED(clearZoneFilters)(EP));
    EXPORTED(getZoneFilters)(EP, &text);
    list = Take(text);
    walk.Check("clearZoneFilters (list after)", list.empty(), list);
    walk.One("clearGroupFilters", EXPORTED(clearGroupFilters)(EP, "G1"));
    walk.One("clearDMFilters", EXPORTED(clearDMFilters)(EP, "Output1"));
    walk.One("clearCOFilters", EXPORTED(clearCOFilters)(EP, 3));
    walk.One("clearAllFilters", EXPORTED(clearAllFilters)(EP));
    mark = Walk::Mark();
    // Takes the id, engine 2 and a kind (1 zone, 2 group, 4 engine); each callback must name the
    // label gb3, gb4 or gb6.
    walk.One("deleteGwyFilter (zone)", EXPORTED(deleteGwyFilter)(GW, "3", 2, 1));
    walk.Notified("deleteGwyFilter (zone)", mark, "setGwyZoneIirDeleteCB", "gb3");
    mark = Walk::Mark();
    walk.One("deleteGwyFilter (group)", EXPORTED(deleteGwyFilter)(GW, "4", 2, 2));
    walk.Notified("deleteGwyFilter (group)", mark, "setGwyGroupIirDeleteCB", "gb4");
    mark = Walk::Mark();
    walk.One("deleteGwyFilter (engine)", EXPORTED(deleteGwyFilter)(GW, "6", 2, 4));
    walk.Notified("deleteGwyFilter (engine)", mark, "setGwyDmIirDeleteCB", "gb6");
    mark = Walk::Mark();
    walk.One("deleteGwyCOIIR", EXPORTED(deleteGwyCOIIR)(GW, "HP", 3));
    walk.Notified("deleteGwyCOIIR", mark, "setGwyCoDeleteCB", "gb10");
    // GZ1 still held ids 7 and 8 from the server call on engines 0 and 1; after clearing, engine
    // 1's list must be empty.
    EXPORTED(clearGwyZoneFilters)(GW, "GZ1");
    EXPORTED(getGwyZnFilterIdxList)(GW, 1, &text);
    list = Take(text);
    walk.Check("clearGwyZoneFilters", list.empty(), list);
    EXPORTED(clearGwyGroupFilters)(GW, "GG1");
    walk.Check("clearGwyGroupFilters", true);
    EXPORTED(clearGwyFilters)(GW);
    walk.Check("clearGwyFilters", true);
}

// The field accessors of the line array and of the subwoofer array.
struct ArrayFields
{
    // The name of the array kind, used only to build the reported function names, so one walk
    // serves both YArray and Sub.
    const char* record;
    Exported<void(const char*, const char*, const char*)> setStr;
    Exported<void(const char*, const char*, int)> setBool;
    Exported<void(const char*, const char*, float)> setFlt;
    Exported<void(const char*, const char*, int)> setInt;
    Exported<void(const char*, const char*, const float*)> setPoint;
    Exported<void(const char*, const char*, const char*, int, int, const float*)> setRefAxis;
    Exported<void(const char*, const float*)> setRefLoc;
    Exported<int(const char*, const char*, char**)> getStr;
    Exported<int(const char*, const char*, int*)> getBool;
    Exported<int(const char*, const char*, float*)> getFlt;
    Exported<int(const char*, const char*, int*)> getInt;
    Exported<int(const char*, const char*, float*)> getPoint;
    Exported<int(const char*, char**, char**, int*, float*)> getRefAxis;
    Exported<int(const char*, float*)> getRefLoc;
    Exported<int(const char*, int*)> getNumBoxes;
    Exported<void(const char*, int, const char*, const char*)> setBoxStr;
    Exported<void(const char*, int, const char*, int)> setBoxInt;
    Exported<void(const char*, int, const char*, int)> setBoxBool;
    Exported<void(const char*, int, const char*, float)> setBoxFlt;
    Exported<void(const char*, int, const char*, const float*)> setBoxPoint;
    Exported<void(const char*, int, const float*)> setBoxAngle;
    Exported<int(const char*, int, const char*, char**)> getBoxStr;
    Exported<int(const char*, int, const char*, int*)> getBoxInt;
    Exported<int(const char*, int, const char*, int*)> getBoxBool;
    Exported<int(const char*, int, const char*, float*)> getBoxFlt;
    Exported<int(const char*, int, const char*, float*)> getBoxPoint;
    Exported<int(const char*, int, float*)> getBoxAngle;
    Exported<void(const char*)> clearBoxes;
};

void WalkArrayFields(Walk& walk, const char* EP, const ArrayFields& a)
{
    const std::string r(a.record);
    char* text(nullptr);
    int i(0);
    float f(0.0F);
    a.setStr(EP, "name", "L1");
    walk.ReadsText("set/get" + r + "Str", [&](char** t) { return a.getStr(EP, "name", t); }, "L1");
    a.setBool(EP, "activated", 1);
    walk.ReadsBack("set/get" + r + "Bool", a.getBool(EP, "activated", &i), 1, i);
    a.setFlt(EP, "mainGain", -2.5F);
    walk.ReadsBackFloat("set/get" + r + "Flt", a.getFlt(EP, "mainGain", &f), -2.5F, f);
    a.setInt(EP, "polarity", 7);
    walk.ReadsBack("set/get" + r + "Int", a.getInt(EP, "polarity", &i), 7, i);
    const float point[3] = {1.0F, 2.0F, 3.0F};
    float pointBack[3] = {};
    a.setPoint(EP, "gap", point);
    int result(a.getPoint(EP, "gap", pointBack));
    walk.Check("set/get" + r + "Point", (1 == result) && std::equal(point, point + 3, pointBack), Show(result));
    const float axis[3] = {0.5F, 1.5F, 30.0F};
    float axisBack[3] = {};
    int flags[2] = {};
    char* linked(nullptr);
    // Names "ra" and "lw" with flags 1 and 0 go in; the getter returns two texts and a two-int
    // array, compared as "ra|lw", 1 and 0.
    a.setRefAxis(EP, "ra", "lw", 1, 0, axis);
    result = a.getRefAxis(EP, &text, &linked, flags, axisBack);
    const std::string names(Take(text) + "|" + Take(linked));
    walk.Check("set/get" + r + "RefAxis",
               (1 == result) && ("ra|lw" == names) && (1 == flags[0]) && (0 == flags[1]) &&
                   std::equal(axis, axis + 3, axisBack),
               Show(result) + " " + names);
    const float location[6] = {1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F};
    float locationBack[6] = {};
    a.setRefLoc(EP, location);
    result = a.getRefLoc(EP, locationBack);
    walk.Check("set/get" + r + "RefLoc", (1 == result) && std::equal(location, location + 6, locationBack),
               Show(result));

    // Boxes 0 and 2.
    a.setBoxStr(EP, 0, "type", "K1");
    walk.ReadsText("set/get" + r + "BoxStr", [&](char** t) { return a.getBoxStr(EP, 0, "type", t); }, "K1");
    a.setBoxInt(EP, 2, "angleStep", 4);
    // After writes to boxes 0 and 2, getNumBoxes must read 2, and 0 after clearBoxes.
    walk.ReadsBack("set/get" + r + "BoxInt", a.getBoxInt(EP, 2, "angleStep", &i), 4, i);
    a.setBoxBool(EP, 2, "muted", 1);
    walk.ReadsBack("set/get" + r + "BoxBool", a.getBoxBool(EP, 2, "muted", &i), 1, i);
    a.setBoxFlt(EP, 0, "gain", -1.5F);
    walk.ReadsBackFloat("set/get" + r + "BoxFlt", a.getBoxFlt(EP, 0, "gain", &f), -1.5F, f);
    a.setBoxPoint(EP, 0, "hangingPoint", point);
    result = a.getBoxPoint(EP, 0, "hangingPoint", pointBack);
    walk.Check("set/get" + r + "BoxPoint", (1 == result) && std::equal(point, point + 3, pointBack), Show(result));
    const float angle[3] = {2.0F, 2.5F, 4.5F};
    a.setBoxAngle(EP, 2, angle);
    // pointBack is reused for the angle read, overwriting the point values already checked.
    result = a.getBoxAngle(EP, 2, pointBack);
    walk.Check("set/get" + r + "BoxAngle", (1 == result) && std::equal(angle, angle + 3, pointBack), Show(result));
    int boxes(0);
    walk.ReadsBack("get" + r + "NumBoxes", a.getNumBoxes(EP, &boxes), 2, boxes);
    a.clearBoxes(EP);
    walk.ReadsBack("clear" + r + "Boxes", a.getNumBoxes(EP, &boxes), 0, boxes);
}

void WalkArrays(Walk& walk, const char* EP, const char* PDS)
{
    WalkArrayFields(walk, EP, ArrayFields{"YArray",
        EXPORTED(setYArrayStr), EXPORTED(setYArrayBool), EXPORTED(setYArrayFlt), EXPORTED(setYArrayInt),
        EXPORTED(setYArrayPoint), EXPORTED(setYArrayRefAxis), EXPORTED(setYArrayRefLoc), EXPORTED(getYArrayStr),
        EXPORTED(getYArrayBool), EXPORTED(getYArrayFlt), EXPORTED(getYArrayInt), EXPORTED(getYArrayPoint),
        EXPORTED(getYArrayRefAxis), EXPORTED(getYArrayRefLoc), EXPORTED(getYArrayNumBoxes), EXPORTED(setYArrayBoxStr),
        EXPORTED(setYArrayBoxInt), EXPORTED(setYArrayBoxBool), EXPORTED(setYArrayBoxFlt), EXPORTED(setYArrayBoxPoint),
        EXPORTED(setYArrayBoxAngle), EXPORTED(getYArrayBoxStr), EXPORTED(getYArrayBoxInt), EXPORTED(getYArrayBoxBool),
        EXPORTED(getYArrayBoxFlt), EXPORTED(getYArrayBoxPoint), EXPORTED(getYArrayBoxAngle),
        EXPORTED(clearYArrayBoxes)});
    WalkArrayFields(walk, EP, ArrayFields{"Sub",
        EXPORTED(setSubStr), EXPORTED(setSubBool), EXPORTED(setSubFlt), EXPORTED(setSubInt), EXPORTED(setSubPoint),
        EXPORTED(setSubRefAxis), EXPORTED(setSubRefLoc), EXPORTED(getSubStr), EXPORTED(getSubBool), EXPORTED(getSubFlt),
        EXPORTED(getSubInt), EXPORTED(getSubPoint), EXPORTED(getSubRefAxis), EXPORTED(getSubRefLoc),
        EXPORTED(getSubNumBoxes), EXPORTED(setSubBoxStr), EXPORTED(setSubBoxInt), EXPORTED(setSubBoxBool),
        EXPORTED(setSubBoxFlt), EXPORTED(setSubBoxPoint), EXPORTED(setSubBoxAngle), EXPORTED(getSubBoxStr),
        EXPORTED(getSubBoxInt), EXPORTED(getSubBoxBool), EXPORTED(getSubBoxFlt), EXPORTED(getSubBoxPoint),
        EXPORTED(getSubBoxAngle), EXPORTED(clearSubBoxes)});

    EXPORTED(setPointBoxStr)(EP, "type", "P1");
    walk.Check("setPointBoxStr", true);
    // Expected to give the empty text even after setPointBoxStr set a type.
    walk.ReadsText("getCabinetType", [&](char** t) { return EXPORTED(getCabinetType)(EP, t); }, "");
    EXPORTED(setBoxIdx)(EP, 4);
    int value(0);
    walk.ReadsBack("setBoxIdx/getBoxIdx", EXPORTED(getBoxIdx)(EP, &value), 4, value);
    EXPORTED(setPresetVersion)(EP, "1.2");
    walk.ReadsText(
        "setPresetVersion/getPresetVersion", [&](char** t) { return EXPORTED(getPresetVersion)(EP, t); }, "1.2");

    // The PDS patch.
    EXPORTED(setPdsPatchInfo)(PDS, 2, "grp", "cab", 5);
    // Value-initialized, so text pointers start null and Take gives "(null)" for any text the
    // getter leaves unset.
    PdsPatchParam patch{};
    int result(EXPORTED(getPDSpatchInfo)(PDS, 2, &patch));
    std::string got(Show(patch.channelID) + "|" + Take(patch.groupName) + "|" + Take(patch.cabinetName) + "|" +
                    Show(patch.boxIdx));
    walk.ReadsBack("setPdsPatchInfo/getPDSpatchInfo", result, std::string("2|grp|cab|5"), got);
    EXPORTED(removePdsPatchInfo)(PDS, 2);
    patch = PdsPatchParam{};
    result = EXPORTED(getPDSpatchInfo)(PDS, 2, &patch);
    got = Show(patch.channelID) + "|" + Take(patch.groupName) + "|" + Take(patch.cabinetName) + "|" +
          Show(patch.boxIdx);
    // After removal, the record must read channel 2, empty group and cabinet texts, and box index
    // -1.
    walk.ReadsBack("removePdsPatchInfo", result, std::string("2|||-1"), got);

    // Whole records: what a getter gives, set again, reads back.
    ArrayRecord<YArrayParam> yArray(2);
    // The record is built with 2 and numBoxes is set to 2 before the get; its texts are released
    // only when the get returned 1.
    yArray->numBoxes = 2;
    result = EXPORTED(getYArray)(EP, &*yArray);
    walk.One("getYArray (default record)", result);
    if (1 == result)
    {
        ReleaseArrayTexts(*yArray);
    }
    ArrayRecord<YArrayParam> ySent(1);
    // const_cast lets the literal fit the record's char* field.
    ySent->name = const_cast<char*>("Main L");
    ySent->numBoxes = 1;
    ySent->boxes[0].angleStep = 3;
    EXPORTED(setYArray)(EP, &*ySent);
    ArrayRecord<YArrayParam> yBack(2);
    yBack->numBoxes = 2;
    result = EXPORTED(getYArray)(EP, &*yBack);
    // The record sent with one box must come back with numBoxes 1 and that box's angleStep 3, even
    // though the read allowed two.
    walk.Check("setYArray/getYArray",
               (1 == result) && (std::string("Main L") == MetadataHostRecords::Text(yBack->name)) &&
                   (1 == yBack->numBoxes) && (3 == yBack->boxes[0].angleStep),
               Show(result));
    if (1 == result)
    {
        ReleaseArrayTexts(*yBack);
    }
    ArrayRecord<SubParam> sub(1);
    sub->name = const_cast<char*>("Sub L");
    sub->numBoxes = 0;
    EXPORTED(setSub)(EP, &*sub);
    ArrayRecord<SubParam> subBack(2);
    subBack->numBoxes = 2;
    result = EXPORTED(getSub)(EP, &*subBack);
    walk.Check("setSub/getSub", (1 == result) && (std::string("Sub L") == MetadataHostRecords::Text(subBack->name)),
               Show(result));
    if (1 == result)
    {
        ReleaseArrayTexts(*subBack);
    }
    PointParam point{};
    point.name = const_cast<char*>("Fill");
    point.mainGain = -3.0F;
    EXPORTED(setPoint)(EP, &point);
    PointParam pointBack{};
    result = EXPORTED(getPoint)(EP, &pointBack);
    walk.Check("setPoint/getPoint",
               (1 == result) && (std::string("Fill") == MetadataHostRecords::Text(pointBack.name)) &&
                   Near(-3.0F, pointBack.mainGain),
               Show(result));
    if (1 == result)
    {
        // Releases every text field of the returned point record through clearPointer.
        for (char* owned : {pointBack.name, pointBack.groupName, pointBack.cabinetType, pointBack.frameName,
                            pointBack.installationType, pointBack.refAxis.name, pointBack.refAxis.linkedWith,
                            pointBack.box.type, pointBack.box.preset, pointBack.box.zoneID, pointBack.box.endPointID})
        {
            EXPORTED(clearPointer)(owned);
        }
    }
}

// The run's own functions: running until asked to end, then ended.
void WalkStop(Walk& walk)
{
    int ended(-1);
    // Must report 0 before ending; after endOcaController it is polled until it reports 1, within
    // a bound of 60.
    EXPORTED(isProgEnded)(&ended);
    walk.Check("isProgEnded (running)", 0 == ended, "gave " + Show(ended));
    EXPORTED(endOcaController)();
    const bool stopped(WaitUntil(
        [&]() {
            EXPORTED(isProgEnded)(&ended);
            return 1 == ended;
        },
        60));
    walk.Check("endOcaController/isProgEnded", stopped, "the controller did not end");
}
} // namespace

// ---- Scenario (in a process of its own) ----

TEST(ControllerScenario, EveryExportedFunctionAgainstSimulatedDevices)
{
    // Skipped unless running as the scenario process started by the ctest test below.
    SKIP_UNLESS_SCENARIO_PROCESS();
    const std::set<std::string> exported(LibraryExports());
    // Read before anything starts, so an unreadable library fails the test before any device is
    // started.
    ASSERT_FALSE(exported.empty()) << "the exports of " OCA_CONTROLLER_LIBRARY " could not be read";
    // Every callback setter, each given a recorder.
    const std::vector<std::string> setters(CallbackRecorder::Register());
    // The recorder registers the callback setters itself, not through EXPORTED, so their names are
    // added to the walked set here.
    Walked().insert(setters.begin(), setters.end());
    WalkBench bench;
    ASSERT_TRUE(bench.Start());
    // The bench started the controller on a thread of its own: it takes
    // calls and browses.
    Walked().insert("startOcaController");
    const std::string ep(bench.Endpoint().GetName());
    const std::string gw(bench.Gateway().GetName());
    const std::string pds(bench.Pds().GetName());
    const std::string ctrl(bench.Controller().GetName());
    // Connected and subscribed: the agents' and the device manager's events
    // reach the controller.
    ASSERT_TRUE(WaitUntil([&]() { return HasAgentSubscription(bench.Endpoint(), 0x80000000); }, 30));
    ASSERT_TRUE(WaitUntil([&]() { return HasAgentSubscription(bench.Gateway(), 0x80000000); }, 30));
    ASSERT_TRUE(WaitUntil([&]() { return HasAgentSubscription(bench.Pds(), 0x20000500); }, 30));
    ASSERT_TRUE(WaitUntil([&]() { return HasAgentSubscription(bench.Controller(), 1); }, 30));
    // Level and filter notifications of an endpoint reach the host once it
    // is assigned.
    EXPORTED(addToAssignedDvcList)(ep.c_str());
    EXPORTED(addToAssignedDvcList)(gw.c_str());

    Walk walk;
    // Sections only record failures, so all of them run even after one fails; WalkStop ends the
    // controller, so it runs last.
    WalkDeviceLists(walk, ep.c_str(), gw.c_str(), pds.c_str(), ctrl.c_str());
    WalkMetering(walk, ep.c_str(), pds.c_str());
    WalkDeviceManagement(walk, ep.c_str(), gw.c_str(), ctrl.c_str());
    WalkLevels(walk, ep.c_str(), gw.c_str());
    WalkZones(walk, ep.c_str(), gw.c_str());
    WalkFilters(walk, ep.c_str(), gw.c_str());
    WalkArrays(walk, ep.c_str(), pds.c_str());
    WalkStop(walk);

    std::ostringstream failures;
    for (const std::string& failure : walk.Failures())
    {
        failures << "\n  " << failure;
    }
    EXPECT_TRUE(walk.Failures().empty()) << walk.Failures().size() << " failed of " << Walked().size()
                                         << " functions walked:" << failures.str();
    // Compared both ways: an export missing from the walk, and a walked name the library does not
    // export, each fail, listed with a leading space per name.
    const std::string unwalked(Lacking(exported, Walked()));
    const std::string unexported(Lacking(Walked(), exported));
    EXPECT_TRUE(unwalked.empty() && unexported.empty())
        << "exported but not walked:" << unwalked << "\nwalked but not exported:" << unexported;
    ASSERT_TRUE(bench.Stop());
    // Unregistered only after the controller has stopped, so no callback arrives with no recorder
    // in place.
    CallbackRecorder::Unregister();
}

// ---- Test run by ctest ----

TEST(ExportedWalkTest, EveryExportedFunctionAnswersReadsBackAndNotifiesAgainstSimulatedDevices)
{
    // Starts the scenario above in a process of its own, selected by its test name.
    RunScenarioProcess("EveryExportedFunctionAgainstSimulatedDevices");
}
