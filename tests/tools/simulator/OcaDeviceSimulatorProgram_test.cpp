/*
 * Runs the simulator program as a child process with its standard output on a pipe, reads the
 * lines it prints, talks to one of its devices and checks its exit status after stop signals and
 * bad flags. Program owns the child and the pipe's read end, and it kills and reaps the child when
 * a test leaves it running.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/BoundedWait.h"
#include "tools/simulator/SimPeer.h"

extern char** environ;

namespace
{
// The program run with the given arguments, its standard output on a pipe.
class Program
{
public:
    explicit Program(std::vector<std::string> arguments)
    {
        int pipeFds[2] = {-1, -1};
        // O_CLOEXEC keeps both ends out of the child except the copy that dup2 makes its standard
        // output, so output ends when the child does.
        if (0 != ::pipe2(pipeFds, O_CLOEXEC))
        {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        // argv points into this by-value copy of the arguments, which lives until the spawn is
        // done.
        arguments.insert(arguments.begin(), OCA_SIMULATOR_PROGRAM);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
        {
            argv.push_back(&argument[0]);
        }
        argv.push_back(nullptr);
        if (0 != ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ))
        {
            // On failure Started reports false.
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        m_out = pipeFds[0];
    }

    ~Program()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            static_cast<void>(::waitpid(m_pid, nullptr, 0));
        }
        if (m_out >= 0)
        {
            ::close(m_out);
        }
    }

    // The next line of output; empty after the bound or at its end.
    std::string Line()
    {
        for (;;)
        {
            const std::size_t end(m_buffer.find('\n'));
            if (std::string::npos != end)
            {
                const std::string line(m_buffer.substr(0, end));
                m_buffer.erase(0, end + 1);
                return line;
            }
            pollfd entry{m_out, POLLIN, 0};
            char chunk[512];
            ssize_t got(0);
            // A poll timeout, a read error and the end of output all give an empty line.
            if ((1 != ::poll(&entry, 1, SIM_WAIT_MS)) || ((got = ::read(m_out, chunk, sizeof(chunk))) <= 0))
            {
                return std::string();
            }
            m_buffer.append(chunk, static_cast<std::size_t>(got));
        }
    }

    void Signal(int signal) { ::kill(m_pid, signal); }

    // The exit status, or -1 when the program did not end within the bound.
    int Wait()
    {
        int status(0);
        if (!WaitUntil([&]() { return m_pid == ::waitpid(m_pid, &status, WNOHANG); },
                       std::chrono::milliseconds(SIM_WAIT_MS)))
        {
            return -1;
        }
        // Reaped, so the destructor does not signal this pid again.
        m_pid = -1;
        // A child ended by a signal reports 128 plus the signal number; a normal exit reports its
        // code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    bool Started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
};
} // namespace

TEST(OcaDeviceSimulatorProgram, PrintsOneLinePerDeviceServesAndStopsOnEachStopSignal)
{
    for (int signal : {SIGTERM, SIGINT})
    {
        // Two endpoints and one gateway, using both the --flag=value and --flag value forms.
        Program program({"--endpoints=2", "--gateways", "1", "--name-prefix=Rack", "--meter-rate=5"});
        ASSERT_TRUE(program.Started());
        std::vector<std::string> names;
        std::vector<int> tcpPorts;
        for (int i(0); i < 3; ++i)
        {
            std::istringstream line(program.Line());
            std::string name;
            int tcp(0);
            int udp(0);
            line >> name >> tcp >> udp;
            EXPECT_TRUE((tcp > 0) && (udp > 0)) << name;
            names.push_back(name);
            tcpPorts.push_back(tcp);
        }
        EXPECT_EQ((std::vector<std::string>{"RackEndpoint1", "RackEndpoint2", "RackGateway1"}), names);
        {
            // The third line is the gateway, which accepts this set; the endpoint would answer
            // OCASTATUS_BAD_ONO.
            SimPeer peer(static_cast<OcaUint16>(tcpPorts[2]));
            EXPECT_EQ(OCASTATUS_OK, peer.Call(0x18000100, 4, 2, 1, SimCodec::F32(1.0f)).status);
        }
        program.Signal(signal);
        // SIGTERM and SIGINT must each stop the program with exit code 0.
        EXPECT_EQ(0, program.Wait());
    }
}

TEST(OcaDeviceSimulatorProgram, HelpAndBadFlags)
{
    Program help({"--help"});
    EXPECT_EQ("Usage: OcaDeviceSimulator [OPTION]...", help.Line());
    EXPECT_EQ(0, help.Wait());
    for (const char* bad : {"--endpoints=many", "--meter-rate=-1", "--unknown", "extra"})
    {
        Program program({bad});
        // A malformed value, an unknown flag and a stray argument each end the program with exit
        // code 2.
        EXPECT_EQ(2, program.Wait()) << bad;
    }
}
