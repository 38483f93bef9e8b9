#ifndef TESTS_RAZAVEVIVADUDOVUROV_CONTROLLERTESTSUPPORT_H
#define TESTS_RAZAVEVIVADUDOVUROV_CONTROLLERTESTSUPPORT_H

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "support/Sanitizers.h"
#include "support/TemporaryDirectory.h"

// A scenario's working directory: a fresh temporary directory that is the
// process's working directory while it lives, with the controller's log
// folder when the scenario wants log files. Removed at the end.
class ScenarioDirectory
{
public:
    explicit ScenarioDirectory(bool withLogFolder);
    ~ScenarioDirectory();

    const std::string& Path() const { return m_directory.Path(); }
    std::string ControllerLog() const;
    std::string FrameworkLog() const;
    bool HasControllerLog() const;

private:
    TemporaryDirectory m_directory;
    std::string m_previous;
};

// Records every callback the controller makes: thread, callback name and
// the arguments copied as texts. Register() installs a recorder in every
// slot (per-channel meters on channels 1 to 3) and returns the setters it
// called, by name; Unregister() empties them.
class CallbackRecorder
{
public:
    struct Call
    {
        std::thread::id thread;
        std::string name;
        std::vector<std::string> arguments;
    };

    static std::vector<std::string> Register();
    static void Unregister();
    static std::vector<Call> Calls();
    static void Clear();
    static void Add(Call call);
};

// The controller's main loop on a thread of its own, as a fixture stands in
// for the start: the thread opens the gate for exported calls (it becomes
// their event thread), then runs command-handler passes of 5 ms, each
// followed by afterPass when one is given, until Stop. Start returns once
// calls are accepted; Stop (also the destructor's) joins the thread.
class MainLoopThread
{
public:
    MainLoopThread() = default;
    ~MainLoopThread();
    MainLoopThread(const MainLoopThread&) = delete;
    MainLoopThread& operator=(const MainLoopThread&) = delete;

    void Start(const std::function<void()>& afterPass = std::function<void()>());
    void Stop();

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class FakeDiscovery;
class FakeDnsServiceApi;

// startOcaController on a thread of its own, with the fake DNS-SD calls and
// the fake browser installed, so that a test reports the services the
// controller finds (FakeDiscovery::Inject). Start returns once the
// controller takes calls and browses (bounded); Stop (also the
// destructor's) ends it and returns true once it has returned.
class ControllerOnThread
{
public:
    ControllerOnThread();
    ~ControllerOnThread();
    ControllerOnThread(const ControllerOnThread&) = delete;
    ControllerOnThread& operator=(const ControllerOnThread&) = delete;

    bool Start();
    bool Stop();

private:
    std::unique_ptr<FakeDnsServiceApi> m_dns;
    std::unique_ptr<FakeDiscovery> m_discovery;
    std::thread m_thread;
};

// Scenarios that run the controller need a process of their own (its state
// is process-wide and its start is once per process). A scenario is a test
// of the suite ControllerScenario that runs only in such a child:
//   TEST(ControllerScenario, X) { SKIP_UNLESS_SCENARIO_PROCESS(); ... }
// and the test that wants it runs RunScenarioProcess("X"), which starts this
// program again for that one test (bounded wait) and succeeds when the child
// exits with 0; the child's output is shown when it does not, and returned
// (standard output and error together) for the test to examine.
bool InScenarioProcess();
#define SKIP_UNLESS_SCENARIO_PROCESS()                                                                           \
    if (!InScenarioProcess())                                                                                    \
    {                                                                                                            \
        GTEST_SKIP() << "runs only in its own process";                                                          \
    }
std::string RunScenarioProcess(const std::string& scenario);

// ThreadSanitizer runs a program several times slower: the bounds of the
// waits and the durations the tests check grow by this factor there.
#if defined(OCA_UNDER_TSAN)
constexpr int SANITIZER_SLOWDOWN = 3;
#else
constexpr int SANITIZER_SLOWDOWN = 1;
#endif

// Bounded polling wait (10 s unless given, times the slowdown).
bool WaitUntil(const std::function<bool()>& condition, int seconds = 10);

// The lines of a text, split at each newline (the last one may be empty).
std::vector<std::string> SplitLines(const std::string& text);

// Empties the controller's session registry (under the application mutex
// when it exists).
void ClearSessionRegistry();

#endif
