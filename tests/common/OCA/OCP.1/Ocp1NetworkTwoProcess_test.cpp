#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1Network.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "support/BoundedWait.h"
#include "support/TemporaryDirectory.h"

extern char** environ;

namespace
{
// Set only in the device process that the two-process test starts.
const char* const gs_portFileVariable = "OCP1_TEST_DEVICE_PORT_FILE";
// Only a guard against a hang: starting a sanitized second process on a
// machine busy with parallel test runs can take well over ten seconds.
const int gs_boundMs = 60000;

class LostRecorder : public OcaCommandHandler::IConnectionLostDelegate
{
public:
    void OnConnectionLost(OcaSessionID) override { m_lost = true; }
    std::atomic<bool> m_lost{false};
};

bool WaitFor(const std::function<bool()>& condition)
{
    return WaitUntil(condition, std::chrono::milliseconds(gs_boundMs));
}
} // namespace

// The device side of the two-process test: serves its objects over OCP.1
// until its one controller session is gone. Skipped in a normal run.
TEST_F(Ocp1NetworkTest, DeviceProcessServesOneControllerSession)
{
    const char* portFile(std::getenv(gs_portFileVariable));
    if (nullptr == portFile)
    {
        GTEST_SKIP() << "runs only as the device process of the two-process test";
    }
    Ocp1Network& network(MakeStartedNetwork());
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
    OcaCommandHandlerController& handler(OcaCommandHandlerController::GetInstance());
    LostRecorder lost;
    ASSERT_TRUE(handler.RegisterConnectionLostEventHandler(&lost));
    const std::string temporary(std::string(portFile) + ".tmp");
    TemporaryDirectory::WriteFile(temporary, std::to_string(network.GetInsecureListenSocketPort()));
    ASSERT_EQ(0, ::rename(temporary.c_str(), portFile));

    EXPECT_TRUE(WaitUntil([&]() { return lost.m_lost.load(); }, std::chrono::milliseconds(gs_boundMs),
                          [&]() { handler.RunWithTimeout(10); }));
    EXPECT_TRUE(handler.UnregisterConnectionLostEventHandler(&lost));
}

namespace
{
// Starts this test program as the device process of the two-process tests;
// the port it listens on is written to portFile once it is ready.
pid_t SpawnDevice(const std::string& portFile)
{
    std::vector<std::string> environment;
    for (char** variable(environ); nullptr != *variable; ++variable)
    {
        environment.push_back(*variable);
    }
    environment.push_back(std::string(gs_portFileVariable) + "=" + portFile);
    std::vector<char*> envp;
    for (std::string& variable : environment)
    {
        envp.push_back(&variable[0]);
    }
    envp.push_back(nullptr);
    std::string program("/proc/self/exe");
    std::string filter("--gtest_filter=Ocp1NetworkTest.DeviceProcessServesOneControllerSession");
    char* argv[] = {&program[0], &filter[0], nullptr};
    pid_t child(-1);
    EXPECT_EQ(0, ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()));
    return child;
}

// The port the device process listens on; 0 when it never said.
OcaUint16 DevicePort(const std::string& portFile)
{
    if (WaitFor([&]() { return !TemporaryDirectory::ReadFile(portFile).empty(); }))
    {
        return static_cast<OcaUint16>(std::stoi(TemporaryDirectory::ReadFile(portFile)));
    }
    return 0;
}

// Bytes waiting unread in a connected TCP socket of this host whose local
// port is the given one (the kernel's own table).
unsigned long UnreadBytesAtPort(OcaUint16 port)
{
    std::istringstream table(TemporaryDirectory::ReadFile("/proc/net/tcp"));
    std::string line;
    std::getline(table, line);
    unsigned long unread(0);
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        fields >> slot >> local >> remote >> state >> queues;
        const std::string::size_type colon(local.find(':'));
        if ((std::string::npos == colon) || ("01" != state) || (queues.size() < 17) ||
            (port != std::stoul(local.substr(colon + 1), nullptr, 16)))
        {
            continue;
        }
        unread += std::stoul(queues.substr(9), nullptr, 16);
    }
    return unread;
}
} // namespace

TEST_F(Ocp1NetworkTest, TwoProcessesExchangeACommandAndItsResponseOverOcp1)
{
    TemporaryDirectory directory;
    const std::string portFile(directory.File("port"));
    const pid_t child(SpawnDevice(portFile));
    ASSERT_LT(0, child);
    const OcaUint16 port(DevicePort(portFile));
    EXPECT_NE(0, port);

    Ocp1Network& network(MakeStartedNetwork());
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
    OcaCommandHandlerController& controller(OcaCommandHandlerController::GetInstance());
    std::atomic<bool> stop(false);
    std::thread loop([&]() {
        while (!stop)
        {
            controller.RunWithTimeout(10);
        }
    });
    const OcaSessionID session(
        (0 == port) ? OCA_INVALID_SESSIONID
                    : controller.Connect(NETWORK_ONO, Ocp1ConnectParameters(OcaString("127.0.0.1"), port, IPV4, nullptr,
                                                                            OcaString(), false, OcaString())));
    EXPECT_NE(OCA_INVALID_SESSIONID, session);
    // Both processes run with the same default configuration.
    ExpectModelDescriptionAnswered(session);

    static_cast<void>(controller.Disconnect(session));
    int status(-1);
    const bool ended(WaitFor([&]() { return child == ::waitpid(child, &status, WNOHANG); }));
    if (!ended)
    {
        ::kill(child, SIGKILL);
        static_cast<void>(::waitpid(child, &status, 0));
    }
    stop = true;
    loop.join();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(status) && (0 == WEXITSTATUS(status)));
}

TEST_F(Ocp1NetworkTest, ABlockingCommandEndsAtOnceWhenItsDeviceIsKilled)
{
    TemporaryDirectory directory;
    const std::string portFile(directory.File("port"));
    const pid_t child(SpawnDevice(portFile));
    ASSERT_LT(0, child);
    const OcaUint16 port(DevicePort(portFile));

    Ocp1Network& network(MakeStartedNetwork());
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
    OcaCommandHandlerController& controller(OcaCommandHandlerController::GetInstance());
    std::atomic<bool> stop(false);
    std::thread loop([&]() {
        while (!stop)
        {
            controller.RunWithTimeout(10);
        }
    });
    const OcaSessionID session(
        (0 == port) ? OCA_INVALID_SESSIONID
                    : controller.Connect(NETWORK_ONO, Ocp1ConnectParameters(OcaString("127.0.0.1"), port, IPV4, nullptr,
                                                                            OcaString(), false, OcaString())));
    EXPECT_NE(OCA_INVALID_SESSIONID, session);
    ExpectModelDescriptionAnswered(session);

    // The device stops answering; the next command reaches its socket and
    // waits there, in flight, until the device is killed. (No ASSERT while
    // the threads run: they must be joined.)
    EXPECT_EQ(0, ::kill(child, SIGSTOP));
    std::atomic<bool> returned(false);
    std::chrono::steady_clock::time_point returnedAt;
    OcaStatus status(OCASTATUS_OK);
    std::thread caller([&]() {
        OcaMessageParameters parmsIn(BUFFER_SIZE);
        OcaMessageParameters parmsOut(BUFFER_SIZE);
        static_cast<void>(parmsIn.WriteParameters(NullTuple(), m_network->GetWriter()));
        status = controller.SendCommandWithResponse(session, OcaDeviceManager::OBJECT_NUMBER,
                                                    OcaMethodID(3, OcaDeviceManager::GET_MODEL_DESCRIPTION), parmsIn,
                                                    parmsOut);
        returnedAt = std::chrono::steady_clock::now();
        returned = true;
    });
    EXPECT_TRUE(WaitFor([&]() { return UnreadBytesAtPort(port) > 0; }));
    EXPECT_FALSE(returned);

    const auto killedAt(std::chrono::steady_clock::now());
    EXPECT_EQ(0, ::kill(child, SIGKILL));
    int exitStatus(0);
    EXPECT_EQ(child, ::waitpid(child, &exitStatus, 0));
    EXPECT_TRUE(WaitFor([&]() { return returned.load(); }));
    caller.join();
    stop = true;
    loop.join();
    static_cast<void>(controller.Disconnect(session));

    // Not the time-out (13) after ten seconds: the loss itself ends the wait.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, status);
    const auto waitedMs(std::chrono::duration_cast<std::chrono::milliseconds>(returnedAt - killedAt).count());
    EXPECT_GT(1000, waitedMs);
    RecordProperty("ReturnedMsAfterKill", static_cast<int>(waitedMs));
}
