#ifndef TESTS_RAZAVEVIVADUDOVUROV_CONTROLLERTESTSUPPORT_H
#define TESTS_RAZAVEVIVADUDOVUROV_CONTROLLERTESTSUPPORT_H

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RazAvevivAdudovurov/OcaController.h"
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
// slot (per-channel meters on channels 1 to 3); Unregister() empties them.
class CallbackRecorder
{
public:
    struct Call
    {
        std::thread::id thread;
        std::string name;
        std::vector<std::string> arguments;
    };

    static void Register();
    static void Unregister();
    static std::vector<Call> Calls();
    static void Clear();
    static void Add(Call call);
};

// Bounded polling wait (10 s).
bool WaitUntil(const std::function<bool()>& condition);

// The lines of a text, split at each newline (the last one may be empty).
std::vector<std::string> SplitLines(const std::string& text);

#endif
