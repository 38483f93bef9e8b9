/*
 * Tests the controller's exported calls against the session registry: device and controller lists,
 * address and name lookups, the assigned-device list, log lines and the application-mutex lock.
 * The fixture clears the registry, takes the application mutex from the host interface and opens
 * the call gate. Its TearDown closes the gate, releases the mutex and clears the registry again.
 * Text holds the out-pointer a call fills and frees it through clearPointer. Handshake lets
 * threads wait, with a bound, on flags changed under one mutex. WatchedMutex reports each Take to
 * the Handshake before it blocks, so a test can see that a call is waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "ControllerTestSupport.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "support/OnExit.h"
#include "support/ScopedHostInterface.h"

namespace
{
// A text result: the buffer handed out and released afterwards.
struct Text
{
    char* p = reinterpret_cast<char*>(0x1);
    // Whatever buffer the call stored is freed through clearPointer, the same release function the
    // host uses.
    ~Text() { clearPointer(p); }
    std::string Value() const { return (nullptr == p) ? "(null)" : std::string(p); }
    // Every byte of a buffer of that size is zero.
    bool ZeroFilled(std::size_t size) const
    {
        // Reads size bytes from p, so p must point to a buffer at least that large. Tests pass
        // TEXT_SIZE_LIST or TEXT_SIZE_NAME to check the whole buffer, not just the terminator.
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

// Resets the controller name to empty as well, so log lines written before SetControllerName have
// an empty prefix.
void ClearRegistry()
{
    ClearSessionRegistry();
    SetControllerName(OcaString());
}

// Registers the name in both directions. With an empty address no IP entry exists, yet
// getIPaddress still finds the device and returns 1 with empty text (case "EP-2").
void AddDevice(const std::string& name, OcaSessionID session, const std::string& address)
{
    sessionMap2[name] = session;
    sessionDvcMap[session] = name;
    if (!address.empty())
    {
        sessionIpAdressMap[session] = address;
    }
}

// The registry as it is while the controller runs: the application mutex
// exists and calls are admitted (this thread stands for the main loop).
class RunningRegistryTest : public ::testing::Test
{
protected:
    // The gate is opened only after the mutex exists, and TearDown closes it before releasing the
    // mutex.
    void SetUp() override
    {
        ClearRegistry();
        bpt_cmd_mutex = OcfHostInterface::GetInstance().RetrieveMutex();
        ASSERT_NE(nullptr, bpt_cmd_mutex);
        ControllerCallGate::Open();
    }
    void TearDown() override
    {
        ControllerCallGate::Close([]() {});
        OcfHostInterface::GetInstance().ReleaseMutex(bpt_cmd_mutex);
        bpt_cmd_mutex = nullptr;
        ClearRegistry();
    }

    ScopedHostInterface m_host;
    // Built with true; the outside-a-run test passes false and expects no controller log. The
    // log-line test reads ControllerLog from this directory.
    ScenarioDirectory m_directory{true};
};

// What the threads of a test show each other: values that change under one
// mutex, waited for with a bound.
class Handshake
{
public:
    // The change runs under the lock and the notify comes after unlocking, so a woken waiter does
    // not at once block on the notifier's lock.
    template <class Change>
    void Update(Change change)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            change();
        }
        m_changed.notify_all();
    }
    void Set(bool& flag)
    {
        Update([&flag]() { flag = true; });
    }
    // True once condition holds (read under the mutex), false after 10 s.
    template <class Condition>
    bool WaitFor(Condition condition)
    {
        // The predicate overload re-checks the condition under the lock after each wake. At the
        // timeout it returns the condition's last value.
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), condition);
    }
    template <class Reading>
    auto Read(Reading read)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return read();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

// The application mutex, telling the handshake about every attempt to take
// it before the attempt waits.
class WatchedMutex : public IOcfMutex
{
public:
    WatchedMutex(Handshake& handshake, int& attempts) : m_handshake(handshake), m_attempts(attempts) {}
    // The count is raised and announced before lock(), so a test sees the attempt even while this
    // thread is still blocked. Take always reports success.
    bool Take() override
    {
        m_handshake.Update([this]() { ++m_attempts; });
        m_mutex.lock();
        return true;
    }
    void Release() override { m_mutex.unlock(); }

private:
    Handshake& m_handshake;
    int& m_attempts;
    std::mutex m_mutex;
};
} // namespace

TEST_F(RunningRegistryTest, ALockedBodyKeepsAnotherThreadsCallOutUntilItEnds)
{
    Handshake handshake;
    int attempts(0);
    bool firstInside(false);
    bool latchOpen(false);
    bool secondInside(false);
    WatchedMutex mutex(handshake, attempts);
    // The watched mutex stands in for the fixture's one; the finally block restores it so TearDown
    // releases the mutex it retrieved.
    IOcfMutex* const fixtureMutex(bpt_cmd_mutex);
    bpt_cmd_mutex = &mutex;
    std::thread first;
    std::thread second;
    // Every path opens the latch, joins both calls and gives the fixture its
    // mutex back.
    const OnExit finally([&]() {
        handshake.Set(latchOpen);
        for (std::thread* t : {&first, &second})
        {
            if (t->joinable())
            {
                t->join();
            }
        }
        bpt_cmd_mutex = fixtureMutex;
    });

    first = std::thread([&]() {
        ExportedCall call("first");
        EXPECT_TRUE(call.Locked([&]() {
            handshake.Set(firstInside);
            EXPECT_TRUE(handshake.WaitFor([&]() { return latchOpen; }));
        }));
    });
    ASSERT_TRUE(handshake.WaitFor([&]() { return firstInside; }));

    second = std::thread([&]() {
        ExportedCall call("second");
        EXPECT_TRUE(call.Locked([&]() { handshake.Set(secondInside); }));
    });
    // The second call has come to the mutex (or, wrongly, past it).
    ASSERT_TRUE(handshake.WaitFor([&]() { return (attempts >= 2) || secondInside; }));
    EXPECT_FALSE(handshake.Read([&]() { return secondInside; }));

    // The first body ends, its call releases the mutex, and only then can the second body run; the
    // first thread is joined in the finally block.
    handshake.Set(latchOpen);
    second.join();
    EXPECT_TRUE(handshake.Read([&]() { return secondInside; }));
}

TEST_F(RunningRegistryTest, DeviceListIsInNameOrderWithSessionsAndControllerListHasNamesOnly)
{
    // With an empty registry, the list is empty text and its whole TEXT_SIZE_LIST buffer is zero.
    Text empty;
    getAllDeviceList(&empty.p);
    EXPECT_EQ("", empty.Value());
    EXPECT_TRUE(empty.ZeroFilled(TEXT_SIZE_LIST));

    // B is added before A, yet the list is "A:2,B:3,", so entries follow name order, each as
    // "name:session,". Controllers show as "name," only.
    AddDevice("B", 3, "");
    AddDevice("A", 2, "");
    sessionCtrlrMap2["OcaController Two"] = 4;
    sessionCtrlrMap2["OcaController One"] = 1;
    Text devices;
    getAllDeviceList(&devices.p);
    EXPECT_EQ("A:2,B:3,", devices.Value());
    Text controllers;
    getAllCtrlrList(&controllers.p);
    EXPECT_EQ("OcaController One,OcaController Two,", controllers.Value());
}

TEST_F(RunningRegistryTest, LongListsAreCutAtAnEntryAndEntriesAtNinetyNineBytes)
{
    // Each name is 60 letters plus 100..139 (63 bytes); with ":" plus a one- or two-digit session
    // and ",", each entry is about 66 bytes. Forty entries are about 2,650 bytes, more than fits,
    // so the text must end on a whole entry's comma.
    for (int i(0); i < 40; ++i)
    {
        AddDevice(std::string(60, 'a' + (i % 26)) + std::to_string(100 + i), static_cast<OcaSessionID>(i + 2), "");
    }
    AddDevice(std::string(150, 'z'), 99, "");
    Text list;
    getAllDeviceList(&list.p);
    const std::string text(list.Value());
    EXPECT_LE(text.size(), TEXT_SIZE_LIST - 1);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(',', text.back());

    ClearRegistry();
    // A 150-letter name alone gives 99 'z' and no ":99,": a single entry is cut to 99 bytes.
    AddDevice(std::string(150, 'z'), 99, "");
    Text single;
    getAllDeviceList(&single.p);
    EXPECT_EQ(std::string(99, 'z'), single.Value());
}

TEST_F(RunningRegistryTest, AListLandingOnTheBufferSizeEndsAtTheEntryBeforeAndOneByteLessIsKeptWhole)
{
    // Twenty entries of 99 bytes ("<95 letters>:<session>,"), then one more.
    struct Case
    {
        std::size_t lastEntry;
        std::size_t expectedSize;
    };
    // Each entry is 95 letters, ":", a two-digit session (10..29) and "," (99 bytes), so 20
    // entries are 1,980. A 20-byte last entry would reach 2,000 and is dropped. A 19-byte one
    // gives 1,999, which fits with the terminator.
    for (const Case& c : {Case{20, 1980}, Case{19, 1999}})
    {
        SCOPED_TRACE(c.lastEntry);
        ClearRegistry();
        std::string expected;
        for (int i(0); i < 20; ++i)
        {
            const std::string name(95, static_cast<char>('a' + i));
            AddDevice(name, static_cast<OcaSessionID>(10 + i), "");
            expected += name + ":" + std::to_string(10 + i) + ",";
        }
        // "z...z:30," adds up to exactly 2,000 bytes with 16 letters.
        const std::string last(c.lastEntry - 4, 'z');
        AddDevice(last, 30, "");
        // Only the 19-byte case keeps the last entry, so only then is it part of the expected
        // text.
        if (c.expectedSize > 1980)
        {
            expected += last + ":30,";
        }
        ASSERT_EQ(c.expectedSize, expected.size());
        Text list;
        getAllDeviceList(&list.p);
        EXPECT_EQ(expected, list.Value());

        // The same for the controller list ("<name>,").
        ClearRegistry();
        std::string controllers;
        for (int i(0); i < 20; ++i)
        {
            // Controller entries are 98 letters plus "," (again 99 bytes); the last has lastEntry
            // - 1 letters, so it has the same lastEntry size as the device case.
            const std::string name(98, static_cast<char>('a' + i));
            sessionCtrlrMap2[name] = static_cast<OcaSessionID>(10 + i);
            controllers += name + ",";
        }
        const std::string lastController(c.lastEntry - 1, 'z');
        sessionCtrlrMap2[lastController] = 30;
        if (c.expectedSize > 1980)
        {
            controllers += lastController + ",";
        }
        Text controllerList;
        getAllCtrlrList(&controllerList.p);
        EXPECT_EQ(controllers, controllerList.Value());
    }
}

TEST_F(RunningRegistryTest, AssignedDevicesHoldEachNameOnce)
{
    // The duplicate "EP-1" and both null arguments leave no trace, and removing an absent name
    // changes nothing. Names keep the order of first addition.
    addToAssignedDvcList("EP-1");
    addToAssignedDvcList("EP-1");
    addToAssignedDvcList("EP-2");
    removeFromAssignedDvcList("never added");
    removeFromAssignedDvcList(nullptr);
    addToAssignedDvcList(nullptr);
    EXPECT_EQ((std::vector<std::string>{"EP-1", "EP-2"}), assignedDevices.Names());
    removeFromAssignedDvcList("EP-1");
    EXPECT_EQ((std::vector<std::string>{"EP-2"}), assignedDevices.Names());
}

TEST_F(RunningRegistryTest, AddressesOfDevicesAndControllers)
{
    AddDevice("EP-1", 2, "192.168.1.20");
    AddDevice("EP-2", 3, "");
    AddDevice("EP-long", 4, std::string(120, '9'));
    sessionCtrlrMap2["Ctrl-1"] = 5;
    sessionCtrlrIpMap[5] = "192.168.1.5";
    sessionCtrlrMap2["Ctrl-2"] = 6;

    struct Case
    {
        int (*function)(const char*, char**);
        const char* name;
        int result;
        std::string text;
    };
    // getIPaddress looks only at devices and matches case-sensitively ("ep-1" and "Ctrl-1" fail).
    // Addresses are cut to 99 bytes. getCtrlrIP needs a controller with an IP entry: "Ctrl-2" has
    // none and returns 0.
    const Case cases[] = {
        {getIPaddress, "EP-1", 1, "192.168.1.20"},
        {getIPaddress, "EP-2", 1, ""},
        {getIPaddress, "EP-long", 1, std::string(99, '9')},
        {getIPaddress, "nobody", 0, ""},
        {getIPaddress, "ep-1", 0, ""},
        {getIPaddress, nullptr, 0, ""},
        {getIPaddress, "Ctrl-1", 0, ""},
        {getCtrlrIP, "Ctrl-1", 1, "192.168.1.5"},
        {getCtrlrIP, "Ctrl-2", 0, ""},
        {getCtrlrIP, "EP-1", 0, ""},
    };
    for (const Case& c : cases)
    {
        // SCOPED_TRACE cannot take a null char pointer, so "(null)" stands in for the nullptr
        // case.
        SCOPED_TRACE((nullptr == c.name) ? "(null)" : c.name);
        Text address;
        EXPECT_EQ(c.result, c.function(c.name, &address.p));
        EXPECT_EQ(c.text, address.Value());
    }
}

TEST_F(RunningRegistryTest, ThisControllersNameIsEmptyUntilKnown)
{
    Text before;
    getThisCtrlrName(&before.p);
    EXPECT_EQ("", before.Value());
    // Before the name is set, the whole TEXT_SIZE_NAME buffer is zero, not just the first byte.
    EXPECT_TRUE(before.ZeroFilled(TEXT_SIZE_NAME));
    SetControllerName(OcaString("OcaController-Host"));
    Text after;
    getThisCtrlrName(&after.p);
    EXPECT_EQ("OcaController-Host", after.Value());
}

TEST_F(RunningRegistryTest, EveryCallWritesItsEntryAndExitLinesPrefixedByTheControllerName)
{
    Text address;
    EXPECT_EQ(0, getIPaddress("nobody", &address.p));
    SetControllerName(OcaString("Ctrl\r\nforged line"));
    addToAssignedDvcList("EP-1");
    const std::vector<std::string> lines(SplitLines(m_directory.ControllerLog()));
    // getIPaddress ran before the name was set, so its lines start with a bare space. CR and LF in
    // the name each become a space ("Ctrl\r\nforged" gives "Ctrl  forged"), so a name cannot break
    // a log line. The final "" comes from the trailing newline.
    EXPECT_EQ((std::vector<std::string>{" +++ getIPaddress +++", " --- getIPaddress ---",
                                        "Ctrl  forged line +++ addToAssignedDvcList +++",
                                        "Ctrl  forged line --- addToAssignedDvcList ---", ""}),
              lines);
}

TEST_F(RunningRegistryTest, RemoteCallsFromTheMainLoopThreadAreRefusedAtOnce)
{
    AddDevice("EP-1", 2, "");
    int value(-7);
    // Here the test thread is the main loop, and each call to a known device returns 0 without
    // writing value. The refusal is logged.
    EXPECT_EQ(0, getLanStatus("EP-1", &value));
    EXPECT_EQ(0, getNumOutputChannels("EP-1", &value));
    EXPECT_EQ(-7, value);
    const std::string log(m_directory.ControllerLog());
    EXPECT_NE(std::string::npos, log.find(" remote call from the event thread refused\n"));

    // Unknown names never reach the remote step, from any thread.
    std::thread host([&]() { EXPECT_EQ(0, getLanStatus("nobody", &value)); });
    host.join();
    EXPECT_EQ(-7, value);
}

TEST(ExportedFrameTest, CallsOutsideARunReturnTheirFailureValueAndEmptyTexts)
{
    // No fixture runs here, so no mutex is retrieved and the gate stays closed. Registry content
    // set directly must still yield 0, zeroed buffers and an unchanged value.
    ScenarioDirectory directory(false);
    ClearRegistry();
    // Registry content without a running controller must stay unreachable.
    AddDevice("EP-1", 2, "10.0.0.2");
    sessionCtrlrMap2["Ctrl-1"] = 3;
    sessionCtrlrIpMap[3] = "10.0.0.3";

    Text address;
    EXPECT_EQ(0, getIPaddress("EP-1", &address.p));
    EXPECT_TRUE(address.ZeroFilled(TEXT_SIZE_NAME));
    Text controllerAddress;
    EXPECT_EQ(0, getCtrlrIP("Ctrl-1", &controllerAddress.p));
    EXPECT_TRUE(controllerAddress.ZeroFilled(TEXT_SIZE_NAME));
    Text devices;
    getAllDeviceList(&devices.p);
    EXPECT_TRUE(devices.ZeroFilled(TEXT_SIZE_LIST));
    Text controllers;
    getAllCtrlrList(&controllers.p);
    EXPECT_TRUE(controllers.ZeroFilled(TEXT_SIZE_LIST));
    int value(-7);
    EXPECT_EQ(0, getLanStatus("EP-1", &value));
    EXPECT_EQ(0, getNumOutputChannels("EP-1", &value));
    EXPECT_EQ(-7, value);
    addToAssignedDvcList("EP-1");
    EXPECT_TRUE(assignedDevices.Names().empty());
    // The null holder and clearPointer(nullptr) are only called; the test expects nothing but that
    // it carries on.
    getIPaddress("EP-1", nullptr);
    clearPointer(nullptr);
    // Without the log folder no log file appears.
    EXPECT_FALSE(directory.HasControllerLog());
    // Without TearDown, the registry filled above is cleared here for later tests.
    ClearRegistry();
}
