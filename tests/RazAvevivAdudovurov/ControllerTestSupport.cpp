/*
 * Implements the helpers the controller tests share: a scenario working directory, a recorder for
 * every host callback, running one scenario in a child copy of the test program, a main loop on a
 * thread, the whole controller on a thread, bounded waits and line splitting. Recorded calls live
 * in one process-wide vector under a mutex, so callbacks from any controller thread can add while
 * the test reads. MainLoopThread and ControllerOnThread each open or wait for the exported call
 * gate before Start returns, and their destructors call Stop, so the thread is ended before the
 * object goes away.
 */
#include "ControllerTestSupport.h"


#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <sstream>
#include <type_traits>

#include "FakeDiscovery.h"
#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "support/BoundedWait.h"
#include "support/FakeDnsServiceApi.h"

// m_previous is taken in the initializer, before the working directory changes, so the destructor
// can go back there. The log folder is a relative path inside the temporary directory.
ScenarioDirectory::ScenarioDirectory(bool withLogFolder) : m_previous(std::filesystem::current_path().string())
{
    if (withLogFolder)
    {
        std::filesystem::create_directories(m_directory.File("C:/ZodarevudUvev"));
    }
    std::filesystem::current_path(m_directory.Path());
}

ScenarioDirectory::~ScenarioDirectory()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when the old directory is gone.
    std::filesystem::current_path(m_previous, ignored);
}

std::string ScenarioDirectory::ControllerLog() const
{
    return TemporaryDirectory::ReadFile(m_directory.File("C:/ZodarevudUvev/OcaController.log"));
}

std::string ScenarioDirectory::FrameworkLog() const
{
    return TemporaryDirectory::ReadFile(m_directory.File("C:/ZodarevudUvev/OcaLog.log"));
}

bool ScenarioDirectory::HasControllerLog() const
{
    return std::filesystem::exists(m_directory.File("C:/ZodarevudUvev/OcaController.log"));
}

namespace
{
// Guarded by gs_callsMutex, because callbacks arrive on controller threads while the test reads.
std::mutex gs_callsMutex;
std::vector<CallbackRecorder::Call> gs_calls;

// A null text is recorded as "(null)" rather than dereferenced.
std::string AsText(const char* text)
{
    return (nullptr == text) ? "(null)" : text;
}

std::string AsText(char** text)
{
    // "(null)" when either the pointer or the text it points at is null.
    return ((nullptr == text) || (nullptr == *text)) ? "(null)" : *text;
}

template <class T>
std::string AsText(T value)
{
    // Any other argument goes through operator<<; for example, int 3 is recorded as "3".
    std::ostringstream out;
    out << value;
    return out.str();
}

// One recording function per callback type and name.
template <const char* Name, class Callback>
struct Recording;

// Specialised on the function-pointer type, so Call has exactly the callback's signature and its
// address can be given to the setter. Name as a template argument gives a distinct function to
// each callback, even when two share a type.
template <const char* Name, class... Args>
struct Recording<Name, void (*)(Args...)>
{
    static void Call(Args... arguments)
    {
        // The calling thread's id is kept, so tests can check which thread made the callback.
        CallbackRecorder::Add({std::this_thread::get_id(), Name, {AsText(arguments)...}});
    }
};

// A named constexpr array has an address that can serve as a template argument, which a string
// literal cannot.
#define RECORDER_NAME(setter, slot, type) constexpr char gs_name_##setter[] = #setter;
OCA_CONTROLLER_CALLBACKS(RECORDER_NAME)
#undef RECORDER_NAME
constexpr char gs_name_outputLevel[] = "setOutputLevelCB";
constexpr char gs_name_outputLevelPeak[] = "setOutputLevelPeakCB";
constexpr char gs_name_outputLimiter[] = "setOutputLimiterCB";
} // namespace

std::vector<std::string> CallbackRecorder::Register()
{
    std::vector<std::string> called;
#define RECORDER_REGISTER(setter, slot, type)                                                                        \
    setter(&Recording<gs_name_##setter, type>::Call);                                                                \
    called.push_back(gs_name_##setter);
    OCA_CONTROLLER_CALLBACKS(RECORDER_REGISTER)
#undef RECORDER_REGISTER
    for (int channel(1); channel <= 3; ++channel)
    {
        setOutputLevelCB(&Recording<gs_name_outputLevel, OutputLvlCB>::Call, channel);
        setOutputLevelPeakCB(&Recording<gs_name_outputLevelPeak, OutputLvlCB>::Call, channel);
        setOutputLimiterCB(&Recording<gs_name_outputLimiter, OutputLvlCB>::Call, channel);
    }
    // Each per-channel name is listed once, although it is set for three channels.
    called.insert(called.end(), {gs_name_outputLevel, gs_name_outputLevelPeak, gs_name_outputLimiter});
    return called;
}

void CallbackRecorder::Unregister()
{
#define RECORDER_UNREGISTER(setter, slot, type) setter(nullptr);
    OCA_CONTROLLER_CALLBACKS(RECORDER_UNREGISTER)
#undef RECORDER_UNREGISTER
    for (int channel(1); channel <= 3; ++channel)
    {
        setOutputLevelCB(nullptr, channel);
        setOutputLevelPeakCB(nullptr, channel);
        setOutputLimiterCB(nullptr, channel);
    }
}

// Returns a copy, so the caller reads it without the lock while callbacks keep adding.
std::vector<CallbackRecorder::Call> CallbackRecorder::Calls()
{
    std::lock_guard<std::mutex> lock(gs_callsMutex);
    return gs_calls;
}

void CallbackRecorder::Clear()
{
    std::lock_guard<std::mutex> lock(gs_callsMutex);
    gs_calls.clear();
}

void CallbackRecorder::Add(Call call)
{
    std::lock_guard<std::mutex> lock(gs_callsMutex);
    gs_calls.push_back(std::move(call));
}

namespace
{
const char* const gs_scenarioVariable = "OCA_CONTROLLER_SCENARIO_PROCESS";
} // namespace

bool InScenarioProcess()
{
    // Only the variable's presence marks a child; its value is not read.
    return nullptr != std::getenv(gs_scenarioVariable);
}

std::string RunScenarioProcess(const std::string& scenario)
{
    TemporaryDirectory outputDirectory;
    const std::string output(outputDirectory.File("output.txt"));
    // envp points into these strings, so environment must not change once envp is built.
    std::vector<std::string> environment;
    for (char** variable(environ); nullptr != *variable; ++variable)
    {
        environment.push_back(*variable);
    }
    environment.push_back(std::string(gs_scenarioVariable) + "=1");
    std::vector<char*> envp;
    for (std::string& variable : environment)
    {
        envp.push_back(&variable[0]);
    }
    envp.push_back(nullptr);
    // Linux's /proc/self/exe starts this same test program again.
    std::string program("/proc/self/exe");
    std::string filter("--gtest_filter=ControllerScenario." + scenario);
    char* argv[] = {&program[0], &filter[0], nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error is duplicated onto the already opened file, so the open action must come
    // first.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child(-1);
    const int spawned(::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data()));
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(0, spawned);
    if (0 != spawned)
    {
        return std::string();
    }

    int status(0);
    const bool ended(
        WaitUntil([&]() { return child == ::waitpid(child, &status, WNOHANG); }, std::chrono::seconds(90)));
    if (!ended)
    {
        ::kill(child, SIGKILL);
        static_cast<void>(::waitpid(child, &status, 0));
    }
    const std::string text(TemporaryDirectory::ReadFile(output));
    EXPECT_TRUE(ended) << "the scenario did not end within its bound";
    EXPECT_TRUE(WIFEXITED(status) && (0 == WEXITSTATUS(status))) << text;
    // A skipped scenario prints no "1 test" passed line, so a child that skips does not count as
    // success.
    EXPECT_NE(std::string::npos, text.find("[  PASSED  ] 1 test.")) << text;
    return text;
}

MainLoopThread::~MainLoopThread()
{
    Stop();
}

void MainLoopThread::Start(const std::function<void()>& afterPass)
{
    // Reset so that Start can run again after Stop.
    m_stop = false;
    std::promise<void> opened;
    // opened is captured by reference; this holds because Start waits on its future, and set_value
    // is the thread's last use of it.
    m_thread = std::thread([this, &opened, afterPass]() {
        // Opening the gate on this thread makes it the event thread for exported calls.
        ControllerCallGate::Open();
        opened.set_value();
        while (!m_stop)
        {
            OcaCommandHandlerController::GetInstance().RunWithTimeout(5);
            if (afterPass)
            {
                afterPass();
            }
        }
    });
    opened.get_future().wait();
}

void MainLoopThread::Stop()
{
    // Stop on a thread that was never started, or is already joined, only sets the flag.
    m_stop = true;
    if (m_thread.joinable())
    {
        m_thread.join();
    }
}

bool WaitUntil(const std::function<bool()>& condition, int seconds)
{
    // For example, the default 10 becomes 30 seconds under ThreadSanitizer (factor 3).
    return WaitUntil(condition, std::chrono::seconds(seconds * SANITIZER_SLOWDOWN));
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start(0);
    // For example, "a\nb\n" gives "a", "b" and ""; the part after the last newline is always
    // pushed, so "" gives one empty line.
    for (std::string::size_type end(text.find('\n')); std::string::npos != end; end = text.find('\n', start))
    {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

namespace
{
// Runs body under the application mutex when it exists.
void UnderApplicationMutex(const std::function<void()>& body)
{
    // Without the mutex, or when Take fails, the body still runs unlocked, and Release happens
    // only after a successful Take.
    IOcfMutex* const mutex(bpt_cmd_mutex);
    const bool taken((nullptr != mutex) && mutex->Take());
    body();
    if (taken)
    {
        mutex->Release();
    }
}
} // namespace

void ClearSessionRegistry()
{
    // All six maps and the assigned list are emptied in one section, so no holder of the mutex
    // sees them half cleared.
    UnderApplicationMutex([]() {
        sessionMap2.clear();
        sessionDvcMap.clear();
        sessionIpAdressMap.clear();
        sessionCtrlrMap2.clear();
        sessionCtrlrDvcMap.clear();
        sessionCtrlrIpMap.clear();
        assignedDevices.Clear();
    });
}

ControllerOnThread::ControllerOnThread() = default;

ControllerOnThread::~ControllerOnThread()
{
    static_cast<void>(Stop());
}

bool ControllerOnThread::Start()
{
    // The fakes are installed before the thread starts, so the controller's first DNS-SD calls
    // reach them.
    m_dns.reset(new FakeDnsServiceApi());
    m_discovery.reset(new FakeDiscovery());
    m_thread = std::thread([]() { static_cast<void>(startOcaController()); });
    // When either bounded wait fails, Start returns false while the thread keeps running; Stop
    // still ends it.
    return WaitUntil([]() { return ControllerCallGate::Accepting(); }) && FakeDiscovery::WaitForBrowsing();
}

bool ControllerOnThread::Stop()
{
    // Never started, or already joined or detached: there is nothing to end.
    if (!m_thread.joinable())
    {
        return true;
    }
    endOcaController();
    int ended(0);
    const bool stopped(WaitUntil(
        [&]() {
            isProgEnded(&ended);
            return 1 == ended;
        },
        60));
    if (stopped)
    {
        m_thread.join();
    }
    else
    {
        // Detached on timeout so the destructor does not block; Stop then reports false.
        m_thread.detach();
    }
    m_discovery.reset();
    m_dns.reset();
    return stopped;
}
