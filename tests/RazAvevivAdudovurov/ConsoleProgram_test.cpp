#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "RawOcp1Client.h"

extern char** environ;

namespace
{
// The console program in a directory of its own, stdin a pipe and stdout a
// file; ends with "q".
class ConsoleRun
{
public:
    explicit ConsoleRun(bool withLogFolder) : m_directory(withLogFolder) {}
    ~ConsoleRun()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            static_cast<void>(::waitpid(m_pid, nullptr, 0));
        }
        if (m_stdin >= 0)
        {
            ::close(m_stdin);
        }
    }

    // Standard input is a pipe, or the given terminal when inputFd >= 0.
    bool Start(int inputFd = -1)
    {
        int pipeEnds[2];
        if (inputFd >= 0)
        {
            pipeEnds[0] = ::dup(inputFd);
            pipeEnds[1] = -1;
        }
        else if (0 != ::pipe(pipeEnds))
        {
            return false;
        }
        m_stdin = pipeEnds[1];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
        if (pipeEnds[1] >= 0)
        {
            posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        }
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string program(OCA_CONTROLLER_EXE);
        char* argv[] = {&program[0], nullptr};
        const int spawned(::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ));
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[0]);
        return 0 == spawned;
    }

    std::string Stdout() const { return TemporaryDirectory::ReadFile(m_directory.Path() + "/stdout.txt"); }

    bool Type(const std::string& keys) const
    {
        return static_cast<ssize_t>(keys.size()) == ::write(m_stdin, keys.data(), keys.size());
    }

    void Signal(int signalNumber) const { ::kill(m_pid, signalNumber); }

    // The exit status, or -1 when the program did not end within the bound.
    int Wait()
    {
        int status(0);
        if (!WaitUntil([&]() { return m_pid == ::waitpid(m_pid, &status, WNOHANG); }))
        {
            return -1;
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    ScenarioDirectory m_directory;

private:
    pid_t m_pid = -1;
    int m_stdin = -1;
};

bool EndsWith(const std::string& text, const std::string& end)
{
    return (text.size() >= end.size()) && (0 == text.compare(text.size() - end.size(), end.size(), end));
}

// Once the controller meets its own advertisement, its service name is the
// prefix of every later controller-log line. That happens a while after the
// start, so the run waits for it before it stops the program; otherwise the
// prefix of the stop lines depends on how fast discovery was. Gives the name,
// or "" when the controller could not browse at all or could not advertise
// itself (another process on the same daemon holds the name: tests run side
// by side). Only the private DNS-SD daemon makes the moment certain:
// elsewhere the outcome is not known.
enum class OwnName
{
    Known,
    Unknown,
    Missing
};

// The service name of the advertisement the controller found at its own
// port, if it found one.
bool FindOwnAdvertisement(const std::string& out, const std::string& port, std::string& name)
{
    std::smatch found;
    if (!std::regex_search(out, found,
                           std::regex("Discovered insecure TCP service (.+)\\._oca\\._tcp\\.local\\.? on 127\\.0\\.0\\.1:" +
                                      port + "\n")))
    {
        return false;
    }
    name = found[1];
    return true;
}

OwnName AwaitOwnName(const ConsoleRun& run, const std::string& port, std::string& name)
{
    name.clear();
    if (std::string::npos != run.Stdout().find("*** Browsing for insecure devices failed ***"))
    {
        return OwnName::Known;
    }
    if (nullptr == std::getenv("OCA_PRIVATE_DNSSD"))
    {
        return OwnName::Unknown;
    }
    // Printed by the subscriptions to this controller's own agent, which
    // run right after the name is taken.
    const char* const named("register for  Controller Network  event");
    const char* const unadvertised("Registering the service failed");
    if (!WaitUntil(
            [&]() {
                const std::string out(run.Stdout());
                return (std::string::npos != out.find(named)) || (std::string::npos != out.find(unadvertised));
            },
            20))
    {
        return OwnName::Missing;
    }
    const std::string out(run.Stdout());
    if (std::string::npos == out.find(named))
    {
        return OwnName::Known;
    }
    return FindOwnAdvertisement(out, port, name) ? OwnName::Known : OwnName::Missing;
}
} // namespace

TEST(ConsoleProgramTest, RunsUntilQAnswersRemotePeersAndStopsCleanly)
{
    for (bool withLogFolder : {true, false})
    {
        SCOPED_TRACE(withLogFolder ? "with the log folder" : "without the log folder");
        ConsoleRun run(withLogFolder);
        ASSERT_TRUE(run.Start());
        EXPECT_TRUE(WaitUntil([&]() { return std::string::npos != run.Stdout().find("Press q to quit"); }));

        std::smatch port;
        const std::string started(run.Stdout());
        ASSERT_TRUE(std::regex_search(started, port, std::regex("Controller Port ID = ([0-9]+)")));
        {
            RawOcp1Client client(static_cast<std::uint16_t>(std::stoi(port[1])));
            EXPECT_TRUE(client.Connected());
            EXPECT_EQ(GET_COMPONENT_VERSIONS_RESPONSE, client.Exchange(GET_COMPONENT_VERSIONS_COMMAND, 22));
            EXPECT_EQ(START_UPDATE_PROCESS_RESPONSE, client.Exchange(START_UPDATE_PROCESS_COMMAND, 20));
        }
        std::string ownName;
        const OwnName own(AwaitOwnName(run, port[1], ownName));
        if (OwnName::Unknown == own)
        {
            GTEST_SKIP() << "the machine's DNS-SD daemon decides when the controller names itself; "
                            "run under scripts/with-private-dnssd.sh";
        }
        // Missing: other controllers on the same daemon (tests run side by
        // side) hold the name, and the controller may meet its own
        // advertisement late or never; its name is then checked at the end.

        // Other keys are dropped; "q" ends the loop.
        EXPECT_TRUE(run.Type("xq"));
        EXPECT_EQ(0, run.Wait());

        const std::string out(run.Stdout());
        for (const char* line : {"*** Oca Controller Started ***", "Press q to quit",
                                 "*** SetOperationalState to Shutting down ***", "*** Close all open connections ***"})
        {
            EXPECT_NE(std::string::npos, out.find(line)) << line;
        }
        EXPECT_TRUE(EndsWith(out, "\n--- OcaController Ended ---\n--- main ---")) << out.substr(out.size() - 80);
        EXPECT_TRUE(std::filesystem::exists(run.m_directory.Path() + "/OcfConfig.ini"));

        EXPECT_EQ(withLogFolder, run.m_directory.HasControllerLog());
        if (withLogFolder)
        {
            const std::vector<std::string> lines(SplitLines(run.m_directory.ControllerLog()));
            ASSERT_GE(lines.size(), 5u);
            EXPECT_EQ("", lines[0]);
            EXPECT_EQ(" +++ startOcaController +++", lines[1]);
            const std::string& ended(lines[lines.size() - 3]);
            const std::string endedText(" --- OcaController Ended ---");
            ASSERT_TRUE(EndsWith(ended, endedText)) << ended;
            const std::string prefix(ended.substr(0, ended.size() - endedText.size()));
            if (OwnName::Known == own)
            {
                EXPECT_EQ(ownName, prefix);
            }
            else
            {
                // Either not named at all, or named after its own
                // advertisement, which then came late.
                std::string lateName;
                const bool late(FindOwnAdvertisement(out, port[1], lateName));
                EXPECT_TRUE(prefix.empty() || (late && (prefix == lateName))) << prefix;
            }
            EXPECT_EQ(prefix + " --- main ---", lines[lines.size() - 2]);
            EXPECT_EQ("", lines.back());
        }
    }
}

TEST(ConsoleProgramTest, TheTerminalIsRestoredWhenTheProgramEndsOrIsTerminated)
{
    for (bool byQuitKey : {true, false})
    {
        SCOPED_TRACE(byQuitKey ? "quit key" : "SIGTERM");
        int master(-1);
        int slave(-1);
        ASSERT_EQ(0, ::openpty(&master, &slave, nullptr, nullptr, nullptr));
        termios before{};
        ASSERT_EQ(0, ::tcgetattr(slave, &before));
        ASSERT_NE(0u, before.c_lflag & ICANON);
        {
            ConsoleRun run(false);
            ASSERT_TRUE(run.Start(slave));
            EXPECT_TRUE(WaitUntil([&]() { return std::string::npos != run.Stdout().find("Press q to quit"); }));
            termios during{};
            EXPECT_TRUE(WaitUntil([&]() { return (0 == ::tcgetattr(slave, &during)) && (0 == (during.c_lflag & ICANON)); }));
            EXPECT_EQ(before.c_lflag & ECHO, during.c_lflag & ECHO);
            if (byQuitKey)
            {
                EXPECT_EQ(1, ::write(master, "q", 1));
                EXPECT_EQ(0, run.Wait());
            }
            else
            {
                run.Signal(SIGTERM);
                EXPECT_EQ(128 + SIGTERM, run.Wait());
            }
        }
        termios after{};
        EXPECT_EQ(0, ::tcgetattr(slave, &after));
        EXPECT_EQ(before.c_lflag, after.c_lflag);
        ::close(slave);
        ::close(master);
    }
}
