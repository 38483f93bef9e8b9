// The OCP.1 path against its raw limits, side by side in one run: every
// figure of ours is printed as a ratio to a plain C socket program doing the
// same exchange of the same bytes on loopback in the same round, and the
// ratios are medians over the rounds.
//
//   Ocp1Path_bench [--rounds N] [--sessions N]
//   Ocp1Path_bench --only-round-trips N   (just the two-process round trip,
//                                         for counting system calls)
//   Ocp1Path_bench --only-local-round-trips N   (the same in one process)
//   Ocp1Path_bench --only-codec [--rounds N]   (just the codec rows, for
//                                         counting instructions)
//   Ocp1Path_bench --codec-loop blob|floats|minimal N   (one codec's encode
//                                         and decode N times, untimed: its
//                                         instructions per command under
//                                         callgrind, from two counts)
//   Ocp1Path_bench --device-cpu [--window S] [--sessions N]
//                                         (what a device process costs: per
//                                         blocking round trip against a plain
//                                         blocking C server, and idle)
//
// Servers run in child processes (this program started again with --serve).

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <linux/perf_event.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Ocp1PathCodec.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSecurityManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1Network.h"
#include "platform/Linux/HostInterface/OCA/OCF/OcfHostInterfaceLinuxFactory.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/Ocp1HostInterfaceLinuxFactory.h"

namespace
{
using Clock = std::chrono::steady_clock;

const OcaONo gs_networkONo(9000);
const OcaUint32 gs_bufferSize(32768);
// GetLockable of the device manager: a command without parameters whose
// response carries one byte.
const OcaONo gs_targetONo(1);
const OcaUint16 gs_methodLevel(1);
const OcaUint16 gs_methodIndex(2);
const std::size_t gs_commandSize(27);
// Where the handle sits in a command and in a response PDU.
const std::size_t gs_handleOffset(14);

double Median(std::vector<double> values)
{
    if (values.empty())
    {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle(values.size() / 2);
    return (0 == (values.size() % 2)) ? (values[middle - 1] + values[middle]) / 2.0 : values[middle];
}

std::string LoadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    std::string one, five, fifteen;
    loadavg >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double Micros(Clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}

// Voluntary context switches of this process's threads: each is a thread
// that went to sleep in a system call (a blocking read, a wait on a lock,
// a semaphore or an event loop) and was woken again. Unlike a time, the
// count does not move with the machine's load.
unsigned long long ThreadSwitches()
{
    rusage usage{};
    return (0 == ::getrusage(RUSAGE_THREAD, &usage)) ? static_cast<unsigned long long>(usage.ru_nvcsw) : 0;
}

// The threads of a process ("self" for this one), from /proc.
std::vector<pid_t> Tasks(const std::string& process = "self")
{
    std::vector<pid_t> tasks;
    DIR* directory(::opendir(("/proc/" + process + "/task").c_str()));
    if (nullptr == directory)
    {
        return tasks;
    }
    while (dirent* entry = ::readdir(directory))
    {
        if ('.' != entry->d_name[0])
        {
            tasks.push_back(static_cast<pid_t>(std::atoi(entry->d_name)));
        }
    }
    ::closedir(directory);
    return tasks;
}

unsigned long long ProcessSwitches()
{
    unsigned long long total(0);
    for (pid_t task : Tasks())
    {
        std::ifstream status("/proc/self/task/" + std::to_string(task) + "/status");
        std::string line;
        while (std::getline(status, line))
        {
            if (0 == line.compare(0, 24, "voluntary_ctxt_switches:"))
            {
                total += std::strtoull(line.c_str() + 24, nullptr, 10);
                break;
            }
        }
    }
    return total;
}

// The kernel's count of system calls entered by each thread of this process
// (the raw_syscalls:sys_enter tracepoint through perf_event_open), opened
// for the threads there are when it is made. Where the kernel, tracefs or
// the permissions do not allow it, it counts nothing and says so.
class SyscallCounter
{
public:
    SyscallCounter()
    {
        unsigned long long id(0);
        for (const char* path : {"/sys/kernel/tracing/events/raw_syscalls/sys_enter/id",
                                 "/sys/kernel/debug/tracing/events/raw_syscalls/sys_enter/id"})
        {
            std::ifstream file(path);
            if (file >> id)
            {
                break;
            }
        }
        if (0 == id)
        {
            return;
        }
        for (pid_t task : Tasks())
        {
            perf_event_attr attr{};
            attr.type = PERF_TYPE_TRACEPOINT;
            attr.size = sizeof(attr);
            attr.config = id;
            const long fd(::syscall(SYS_perf_event_open, &attr, task, -1, -1, PERF_FLAG_FD_CLOEXEC));
            if (fd < 0)
            {
                Close();
                return;
            }
            m_fds.push_back(static_cast<int>(fd));
        }
    }

    ~SyscallCounter() { Close(); }

    bool Available() const { return !m_fds.empty(); }

    unsigned long long Read() const
    {
        unsigned long long total(0);
        for (int fd : m_fds)
        {
            unsigned long long count(0);
            if (sizeof(count) == ::read(fd, &count, sizeof(count)))
            {
                total += count;
            }
        }
        return total;
    }

private:
    SyscallCounter(const SyscallCounter&) = delete;
    SyscallCounter& operator=(const SyscallCounter&) = delete;

    void Close()
    {
        for (int fd : m_fds)
        {
            ::close(fd);
        }
        m_fds.clear();
    }

    std::vector<int> m_fds;
};

// What a run of round trips cost this process, per round trip: the
// caller's (this thread's) voluntary switches, those of the process's other
// threads (the pass thread, and in one process the device's or the raw
// server's thread), and the system calls of all its threads (negative where
// they cannot be counted). The counters' own reads are not counted.
struct Work
{
    double callerSwitches = 0.0;
    double otherSwitches = 0.0;
    double syscalls = -1.0;
};

class WorkCounter
{
public:
    WorkCounter()
    {
        m_thread = ThreadSwitches();
        m_process = ProcessSwitches();
        m_syscalls = m_counter.Read();
    }

    Work PerRoundTrip(int count) const
    {
        const unsigned long long syscalls(m_counter.Read() - m_syscalls);
        const unsigned long long thread(ThreadSwitches() - m_thread);
        const unsigned long long process(ProcessSwitches() - m_process);
        Work work;
        work.callerSwitches = static_cast<double>(thread) / count;
        work.otherSwitches = static_cast<double>((process > thread) ? (process - thread) : 0) / count;
        if (m_counter.Available())
        {
            work.syscalls = static_cast<double>(syscalls) / count;
        }
        return work;
    }

private:
    SyscallCounter m_counter;
    unsigned long long m_thread = 0;
    unsigned long long m_process = 0;
    unsigned long long m_syscalls = 0;
};

void PutU32(std::uint8_t* at, std::uint32_t value)
{
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// The command PDU our controller sends for the benchmark's method.
std::vector<std::uint8_t> CommandPdu(std::uint32_t handle)
{
    std::vector<std::uint8_t> pdu(gs_commandSize);
    pdu[0] = 0x3B;
    pdu[1] = 0x00;
    pdu[2] = 0x01;
    PutU32(&pdu[3], static_cast<std::uint32_t>(gs_commandSize - 1));
    pdu[7] = 0x01; // command, response required
    pdu[8] = 0x00;
    pdu[9] = 0x01;
    PutU32(&pdu[10], 17);
    PutU32(&pdu[gs_handleOffset], handle);
    PutU32(&pdu[18], gs_targetONo);
    pdu[22] = static_cast<std::uint8_t>(gs_methodLevel >> 8);
    pdu[23] = static_cast<std::uint8_t>(gs_methodLevel);
    pdu[24] = static_cast<std::uint8_t>(gs_methodIndex >> 8);
    pdu[25] = static_cast<std::uint8_t>(gs_methodIndex);
    pdu[26] = 0x00;
    return pdu;
}

// ---------------------------------------------------------------------------
// Plain sockets

int Listen()
{
    const int fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int one(1);
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if ((0 != ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address))) || (0 != ::listen(fd, 1024)))
    {
        std::perror("listen");
        std::exit(1);
    }
    return fd;
}

std::uint16_t PortOf(int fd)
{
    sockaddr_in address{};
    socklen_t length(sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// Bounds every blocking receive on the socket, so that no read of the
// benchmark waits for ever (set once; it costs nothing per read).
void SetReceiveTimeout(int fd, int timeoutMs)
{
    timeval timeout{};
    timeout.tv_sec = timeoutMs / 1000;
    timeout.tv_usec = (timeoutMs % 1000) * 1000;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
}

// A connected loopback socket with TCP_NODELAY, as our sockets have; -1 when
// the connection could not be made.
int ConnectTo(std::uint16_t port)
{
    const int fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd < 0)
    {
        return -1;
    }
    const int one(1);
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (0 != ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)))
    {
        ::close(fd);
        return -1;
    }
    SetReceiveTimeout(fd, 10000);
    return fd;
}

bool SendAll(int fd, const std::uint8_t* data, std::size_t length)
{
    while (0 != length)
    {
        const ssize_t sent(::send(fd, data, length, MSG_NOSIGNAL));
        if (sent <= 0)
        {
            return false;
        }
        data += sent;
        length -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Reads exactly length bytes with blocking receives: one system call when
// they arrive together, as a plain C program reads. False on the end of the
// stream, an error or the socket's receive timeout.
bool ReadAll(int fd, std::uint8_t* data, std::size_t length)
{
    while (0 != length)
    {
        const ssize_t received(::recv(fd, data, length, 0));
        if (received > 0)
        {
            data += received;
            length -= static_cast<std::size_t>(received);
        }
        else if ((0 == received) || (EINTR != errno))
        {
            return false;
        }
    }
    return true;
}

// What the earlier raw reference did instead: a non-blocking receive, then a
// poll and a receive again whenever nothing had arrived yet (four system
// calls per side and round trip where the blocking read needs two). Kept for
// the rows that show the old reference beside the new one.
bool ReadAllPolling(int fd, std::uint8_t* data, std::size_t length, int timeoutMs = 10000)
{
    const Clock::time_point end(Clock::now() + std::chrono::milliseconds(timeoutMs));
    while (0 != length)
    {
        const ssize_t received(::recv(fd, data, length, MSG_DONTWAIT));
        if (received > 0)
        {
            data += received;
            length -= static_cast<std::size_t>(received);
            continue;
        }
        if ((0 == received) || ((EAGAIN != errno) && (EWOULDBLOCK != errno) && (EINTR != errno)))
        {
            return false;
        }
        const int left(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count()));
        if (left <= 0)
        {
            return false;
        }
        pollfd entry{fd, POLLIN, 0};
        static_cast<void>(::poll(&entry, 1, left));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Raw servers: what the loopback costs with nothing of ours in the way.

// One blocking thread per connection: reads one command, writes its response
// (one blocking read and one write per command). The connection ends when
// the client closes it.
void ServePingPong(int fd, std::vector<std::uint8_t> response)
{
    std::uint8_t command[gs_commandSize];
    while (ReadAll(fd, command, sizeof(command)))
    {
        std::memcpy(&response[gs_handleOffset], &command[gs_handleOffset], 4);
        if (!SendAll(fd, response.data(), response.size()))
        {
            break;
        }
    }
    ::close(fd);
}

// The same with the earlier reference's non-blocking reads and polls.
void ServePingPongPolling(int fd, std::vector<std::uint8_t> response)
{
    std::uint8_t command[gs_commandSize];
    while (ReadAllPolling(fd, command, sizeof(command), 1000 * 3600))
    {
        std::memcpy(&response[gs_handleOffset], &command[gs_handleOffset], 4);
        if (!SendAll(fd, response.data(), response.size()))
        {
            break;
        }
    }
    ::close(fd);
}

// Reads whatever arrived and answers every complete command of it in one send.
void ServePipelined(int fd, std::vector<std::uint8_t> response)
{
    std::vector<std::uint8_t> input(64 * 1024);
    std::vector<std::uint8_t> output;
    std::size_t held(0);
    for (;;)
    {
        const ssize_t received(::recv(fd, input.data() + held, input.size() - held, 0));
        if (received <= 0)
        {
            break;
        }
        held += static_cast<std::size_t>(received);
        std::size_t at(0);
        output.clear();
        while ((held - at) >= gs_commandSize)
        {
            std::memcpy(&response[gs_handleOffset], &input[at + gs_handleOffset], 4);
            output.insert(output.end(), response.begin(), response.end());
            at += gs_commandSize;
        }
        std::memmove(input.data(), input.data() + at, held - at);
        held -= at;
        if (!output.empty() && !SendAll(fd, output.data(), output.size()))
        {
            break;
        }
    }
    ::close(fd);
}

typedef void (*ConnectionServer)(int fd, std::vector<std::uint8_t> response);

ConnectionServer ServerOfKind(const std::string& kind)
{
    if ("raw-pipelined" == kind)
    {
        return &ServePipelined;
    }
    return ("raw-pingpong-polling" == kind) ? &ServePingPongPolling : &ServePingPong;
}

// Accepts until the listen socket is shut down; each connection gets a thread.
void AcceptLoop(int listenFd, ConnectionServer serve, const std::vector<std::uint8_t>& response)
{
    for (;;)
    {
        const int fd(::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC));
        if (fd < 0)
        {
            if (EINTR == errno)
            {
                continue;
            }
            return;
        }
        const int one(1);
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        std::thread(serve, fd, response).detach();
    }
}

// The plainest event loop that keeps sessions alive: one thread waiting
// in epoll_wait with the given time-out, accepting, and answering every
// keep-alive that arrives with one of its own (as often as a device sends
// its own when the peer keeps the same heartbeat).
void ServeKeepAlives(int listenFd, int timeoutMs)
{
    const int epoll(::epoll_create1(EPOLL_CLOEXEC));
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = listenFd;
    ::epoll_ctl(epoll, EPOLL_CTL_ADD, listenFd, &event);
    const std::uint8_t keepAlive[] = {0x3B, 0x00, 0x01, 0x00, 0x00, 0x00, 0x0B, 0x04, 0x00, 0x01, 0x00, 0x04};
    epoll_event ready[64];
    std::uint8_t buffer[4096];
    for (;;)
    {
        const int count(::epoll_wait(epoll, ready, 64, timeoutMs));
        for (int index(0); index < count; ++index)
        {
            const int fd(ready[index].data.fd);
            if (fd == listenFd)
            {
                const int session(::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
                if (session >= 0)
                {
                    const int one(1);
                    ::setsockopt(session, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
                    event.data.fd = session;
                    ::epoll_ctl(epoll, EPOLL_CTL_ADD, session, &event);
                }
                continue;
            }
            const ssize_t received(::recv(fd, buffer, sizeof(buffer), 0));
            if (received <= 0)
            {
                ::close(fd);
                continue;
            }
            static_cast<void>(::send(fd, keepAlive, sizeof(keepAlive), MSG_NOSIGNAL));
        }
    }
}

std::vector<std::uint8_t> ParseHex(const std::string& text)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t at(0); (at + 1) < text.size(); at += 2)
    {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(at, 2), nullptr, 16)));
    }
    return bytes;
}

std::string ToHex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char two[3];
    for (std::uint8_t byte : bytes)
    {
        std::snprintf(two, sizeof(two), "%02X", byte);
        text += two;
    }
    return text;
}

// ---------------------------------------------------------------------------
// Our stack

// Registers nothing: the benchmark needs no DNS-SD.
class SilentRegistrationService : public IOcp1Service
{
public:
    ZeroConfStatusCode Register(UINT32, const std::string&, const std::string&, UINT16,
                                const std::vector<std::string>&, const std::string&,
                                IOcp1ServiceRegisterReply*) override
    {
        return ZC_SC_NO_ERROR;
    }
    std::string GetName() const override { return std::string(); }
    std::string GetRegistrationType() const override { return std::string(); }
    std::string GetFullName() override { return std::string(); }
    std::string GetHostName() const override { return std::string(); }
    std::string GetHostIpAddress() const override { return std::string(); }
    UINT16 GetPort() const override { return 0; }
    std::vector<std::string> GetTxtRecord() const override { return std::vector<std::string>(); }
    std::string GetDomainName() const override { return std::string(); }
    UINT32 GetInterfaceIndex() const override { return 0; }
    void Dispose() override {}
    void SetBrowsedParameters(UINT32, const std::string&, const std::string&, const std::string&) override {}
    bool SetParameters(const std::string&, const std::string&, UINT16, const std::vector<std::string>&) override
    {
        return false;
    }
    void SetIPAddress(const std::string&) override {}
};

class BenchOcp1Factory : public Ocp1HostInterfaceLinuxFactory
{
public:
    IOcp1Service* CreateRegistrationService() const override { return new SilentRegistrationService(); }
};

// The stack of one process: host interfaces, managers, the command handler
// and one started OCP.1 network in the root block, with a thread running
// the passes as the runtime's main loop does.
class Stack
{
public:
    explicit Stack(int passMs = 5)
        : m_configFile("/tmp/Ocp1Path_bench." + std::to_string(::getpid()) + ".ini"),
          m_ocfFactory(m_configFile)
    {
        if (!OcfHostInterface::GetInstance().Initialize(m_ocfFactory, 0, 0, 0, 0))
        {
            Fail("OCF host interface");
        }
        OcfHostInterface::GetLogger().SetLogLevel(OCA_LOG_LVL_ERROR);
        if (!Ocp1HostInterface::GetInstance().Initialize(m_ocp1Factory, 0, 0, 0))
        {
            Fail("OCP.1 host interface");
        }
        if (!OcaDeviceManager::GetInstance().Initialize() ||
            !OcaCommandHandlerController::GetInstance().Initialize(4096))
        {
            Fail("managers");
        }
        const Ocp1DeviceServices device{OcaCommandHandlerController::GetInstance(), OcaDeviceManager::GetInstance(),
                                        OcaSecurityManager::GetInstance()};
        m_network.reset(new Ocp1Network(device, gs_networkONo, true, OcaString("ControlNetwork"),
                                        Ocp1NetworkNodeID(OcaString()), OcaList<Ocp1NetworkSystemInterfaceID>(),
                                        std::vector<std::string>(), OcaString("local")));
        if (!m_network->Initialize(0, 0, 0, gs_bufferSize) || (OCASTATUS_OK != m_network->Startup()) ||
            !OcaBlock::GetRootBlock().AddObject(*m_network))
        {
            Fail("network");
        }
        m_loop = std::thread([this, passMs]() {
            while (!m_stop)
            {
                OcaCommandHandlerController::GetInstance().RunWithTimeout(static_cast<OcaUint32>(passMs));
            }
        });
    }

    ~Stack()
    {
        m_stop = true;
        m_loop.join();
        static_cast<void>(OcaBlock::GetRootBlock().RemoveObject(gs_networkONo));
        static_cast<void>(m_network->Shutdown());
        static_cast<void>(m_network->CloseUdpNotificationSocket());
        m_network->Teardown();
        m_network.reset();
        OcaCommandHandlerController::GetInstance().Shutdown();
        OcaCommandHandlerController::FreeInstance();
        OcaBlock::FreeRootBlock();
        OcaSubscriptionManager::FreeInstance();
        OcaSecurityManager::FreeInstance();
        static_cast<void>(OcaDeviceManager::GetInstance().Shutdown());
        OcaDeviceManager::FreeInstance();
        OcaNetworkManager::FreeInstance();
        Ocp1HostInterface::GetInstance().Terminate();
        Ocp1HostInterface::FreeInstance();
        OcfHostInterface::GetInstance().Terminate();
        OcfHostInterface::FreeInstance();
        static_cast<void>(std::remove(m_configFile.c_str()));
    }

    std::uint16_t Port() const { return m_network->GetInsecureListenSocketPort(); }

    OcaSessionID Connect(std::uint16_t port, OcaUint16 heartbeatSeconds = OcaCommandHandlerController::DEFAULTHEARTBEATTIMEOUT)
    {
        OcaCommandHandlerController::GetInstance().SetHeartbeatTime(heartbeatSeconds);
        const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port, IPV4, nullptr, OcaString("bench"), false,
                                               OcaString());
        return OcaCommandHandlerController::GetInstance().Connect(gs_networkONo, parameters);
    }

    // One blocking command round trip; false when it did not succeed.
    bool RoundTrip(OcaSessionID session, OcaMessageParameters& parmsIn, OcaMessageParameters& parmsOut)
    {
        return OCASTATUS_OK == OcaCommandHandlerController::GetInstance().SendCommandWithResponse(
                                   session, gs_targetONo, OcaMethodID(gs_methodLevel, gs_methodIndex), parmsIn,
                                   parmsOut);
    }

    void Disconnect(OcaSessionID session)
    {
        static_cast<void>(OcaCommandHandlerController::GetInstance().Disconnect(session));
    }

    Ocp1Network& Network() { return *m_network; }

private:
    static void Fail(const char* what)
    {
        std::fprintf(stderr, "Ocp1Path_bench: setting up the %s failed\n", what);
        std::exit(1);
    }

    std::string m_configFile;
    OcfHostInterfaceLinuxFactory m_ocfFactory;
    BenchOcp1Factory m_ocp1Factory;
    std::unique_ptr<Ocp1Network> m_network;
    std::atomic<bool> m_stop{false};
    std::thread m_loop;
};

// ---------------------------------------------------------------------------
// Child processes

void RaiseDescriptorLimit()
{
    rlimit limit{};
    if (0 == ::getrlimit(RLIMIT_NOFILE, &limit))
    {
        limit.rlim_cur = limit.rlim_max;
        static_cast<void>(::setrlimit(RLIMIT_NOFILE, &limit));
    }
}

// Runs until its standard input closes (the parent ended or is done).
int Serve(const std::string& kind, const std::string& responseHex)
{
    if (0 == kind.compare(0, 6, "device"))
    {
        // "device" runs passes of 5 ms, "device:N" of N ms.
        Stack stack((std::string::npos == kind.find(':')) ? 5 : std::atoi(kind.c_str() + kind.find(':') + 1));
        std::printf("PORT %u\n", static_cast<unsigned>(stack.Port()));
        std::fflush(stdout);
        char byte;
        while (::read(0, &byte, 1) > 0)
        {
        }
        return 0;
    }
    const int listenFd(Listen());
    std::printf("PORT %u\n", static_cast<unsigned>(PortOf(listenFd)));
    std::fflush(stdout);
    if (0 == kind.compare(0, 14, "raw-keepalive:"))
    {
        std::thread(&ServeKeepAlives, listenFd, std::atoi(kind.c_str() + 14)).detach();
    }
    else
    {
        std::thread(&AcceptLoop, listenFd, ServerOfKind(kind), ParseHex(responseHex)).detach();
    }
    char byte;
    while (::read(0, &byte, 1) > 0)
    {
    }
    return 0;
}

// A server in a child process: this program again with --serve.
class Child
{
public:
    Child(const char* self, const std::string& kind, const std::string& responseHex)
    {
        int toChild[2];
        int fromChild[2];
        if ((0 != ::pipe2(toChild, O_CLOEXEC)) || (0 != ::pipe2(fromChild, O_CLOEXEC)))
        {
            std::perror("pipe");
            std::exit(1);
        }
        m_pid = ::fork();
        if (0 == m_pid)
        {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            // Nothing of this process (our own sockets are not close-on-exec)
            // may live on in the server.
            const long last(::sysconf(_SC_OPEN_MAX));
            for (long fd(3); fd < last; ++fd)
            {
                ::close(static_cast<int>(fd));
            }
            ::execl(self, self, "--serve", kind.c_str(), responseHex.empty() ? "-" : responseHex.c_str(),
                    static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_toChild = toChild[1];
        std::string line;
        char byte;
        while ((::read(fromChild[0], &byte, 1) > 0) && ('\n' != byte))
        {
            line += byte;
        }
        ::close(fromChild[0]);
        unsigned port(0);
        if (1 != std::sscanf(line.c_str(), "PORT %u", &port))
        {
            std::fprintf(stderr, "Ocp1Path_bench: the %s server did not start\n", kind.c_str());
            std::exit(1);
        }
        m_port = static_cast<std::uint16_t>(port);
    }

    ~Child()
    {
        ::close(m_toChild);
        int status(0);
        const Clock::time_point end(Clock::now() + std::chrono::seconds(10));
        while ((0 == ::waitpid(m_pid, &status, WNOHANG)) && (Clock::now() < end))
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (0 == ::waitpid(m_pid, &status, WNOHANG))
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
        }
    }

    std::uint16_t Port() const { return m_port; }
    pid_t Pid() const { return m_pid; }

    // CPU time the process's threads have used, in seconds: the scheduler's
    // own count in nanoseconds, not the sampled ticks of /proc/<pid>/stat,
    // which a process that wakes briefly 200 times a second fools.
    double CpuSeconds() const
    {
        const std::string process(std::to_string(m_pid));
        unsigned long long total(0);
        for (pid_t task : Tasks(process))
        {
            std::ifstream schedstat("/proc/" + process + "/task/" + std::to_string(task) + "/schedstat");
            unsigned long long onCpu(0);
            if (schedstat >> onCpu)
            {
                total += onCpu;
            }
        }
        return static_cast<double>(total) / 1e9;
    }

private:
    pid_t m_pid = -1;
    int m_toChild = -1;
    std::uint16_t m_port = 0;
};

// ---------------------------------------------------------------------------
// Measurements

// p50 of round trips of the command over a plain socket, in microseconds:
// one send and one blocking read per round trip, or, with polling, the
// earlier reference's reads.
double RawRoundTripP50(std::uint16_t port, int count, std::size_t responseSize, bool polling = false,
                       Work* work = nullptr)
{
    const int fd(ConnectTo(port));
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(count));
    std::vector<std::uint8_t> command(CommandPdu(1));
    std::vector<std::uint8_t> response(responseSize);
    // Counted from the second round trip on, when every thread that serves
    // the connection (a raw server's is made as it accepts) is there.
    std::unique_ptr<WorkCounter> counter;
    for (int index(0); index < count; ++index)
    {
        PutU32(&command[gs_handleOffset], static_cast<std::uint32_t>(index + 1));
        const Clock::time_point start(Clock::now());
        if (!SendAll(fd, command.data(), command.size()) ||
            !(polling ? ReadAllPolling(fd, response.data(), response.size())
                      : ReadAll(fd, response.data(), response.size())))
        {
            std::fprintf(stderr, "Ocp1Path_bench: raw round trip failed\n");
            std::exit(1);
        }
        times.push_back(Micros(Clock::now() - start));
        if ((0 == index) && (nullptr != work))
        {
            counter.reset(new WorkCounter());
        }
    }
    if ((nullptr != counter) && (count > 1))
    {
        *work = counter->PerRoundTrip(count - 1);
    }
    ::close(fd);
    return Median(times);
}

double OurRoundTripP50(Stack& stack, OcaSessionID session, int count, Work* work = nullptr)
{
    OcaMessageParameters parmsIn(gs_bufferSize);
    OcaMessageParameters parmsOut(gs_bufferSize);
    static_cast<void>(parmsIn.WriteParameters(std::tuple<>(), stack.Network().GetWriter()));
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(count));
    // Counted from the second round trip on, when every thread that serves
    // the connection (a raw server's is made as it accepts) is there.
    std::unique_ptr<WorkCounter> counter;
    for (int index(0); index < count; ++index)
    {
        const Clock::time_point start(Clock::now());
        if (!stack.RoundTrip(session, parmsIn, parmsOut))
        {
            std::fprintf(stderr, "Ocp1Path_bench: blocking command failed\n");
            std::exit(1);
        }
        times.push_back(Micros(Clock::now() - start));
        if ((0 == index) && (nullptr != work))
        {
            counter.reset(new WorkCounter());
        }
    }
    if ((nullptr != counter) && (count > 1))
    {
        *work = counter->PerRoundTrip(count - 1);
    }
    return Median(times);
}

// Microseconds per command with inFlight commands sent at once and their
// responses awaited, as the median of batches.
double PipelinedPerCommand(std::uint16_t port, int inFlight, int batches, std::size_t responseSize)
{
    const int fd(ConnectTo(port));
    const int size(4 * 1024 * 1024);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    std::vector<std::uint8_t> commands;
    commands.reserve(static_cast<std::size_t>(inFlight) * gs_commandSize);
    for (int index(0); index < inFlight; ++index)
    {
        const std::vector<std::uint8_t> command(CommandPdu(static_cast<std::uint32_t>(index + 1)));
        commands.insert(commands.end(), command.begin(), command.end());
    }
    std::vector<std::uint8_t> responses(static_cast<std::size_t>(inFlight) * responseSize);
    std::vector<double> perCommand;
    for (int batch(0); batch < batches; ++batch)
    {
        const Clock::time_point start(Clock::now());
        if (!SendAll(fd, commands.data(), commands.size()) || !ReadAll(fd, responses.data(), responses.size()))
        {
            std::fprintf(stderr, "Ocp1Path_bench: pipelined commands failed\n");
            std::exit(1);
        }
        perCommand.push_back(Micros(Clock::now() - start) / inFlight);
    }
    ::close(fd);
    return Median(perCommand);
}

struct IdleResult
{
    int served = 0;
    int refused = 0;
    int hung = 0;
    double cpuPercent = 0.0;
    // The same device without any session: what its main loop's period
    // costs alone.
    double emptyCpuPercent = 0.0;
};

// Percent of one core the process uses over the window.
double CpuPercent(const Child& process, std::chrono::milliseconds window)
{
    const double cpuBefore(process.CpuSeconds());
    const Clock::time_point start(Clock::now());
    std::this_thread::sleep_for(window);
    const double wall(std::chrono::duration<double>(Clock::now() - start).count());
    return 100.0 * (process.CpuSeconds() - cpuBefore) / wall;
}

// Opens the sessions, proves each is served with one command, keeps them
// idle and measures the device's CPU meanwhile.
IdleResult IdleSessions(const Child& device, int sessions, std::size_t responseSize)
{
    IdleResult result;
    result.emptyCpuPercent = CpuPercent(device, std::chrono::seconds(3));
    std::vector<int> open;
    open.reserve(static_cast<std::size_t>(sessions));
    const std::vector<std::uint8_t> command(CommandPdu(7));
    std::vector<std::uint8_t> response(responseSize);
    // Connects are paced below the device's listen backlog, so that none
    // waits for a SYN to be sent again.
    const int batch(8);
    for (int first(0); first < sessions; first += batch)
    {
        std::vector<int> fds;
        for (int index(first); (index < sessions) && (index < (first + batch)); ++index)
        {
            const int fd(ConnectTo(device.Port()));
            if ((fd < 0) || !SendAll(fd, command.data(), command.size()))
            {
                ++result.refused;
                if (fd >= 0)
                {
                    ::close(fd);
                }
                continue;
            }
            fds.push_back(fd);
        }
        for (int fd : fds)
        {
            if (ReadAllPolling(fd, response.data(), response.size(), 5000))
            {
                ++result.served;
                open.push_back(fd);
                continue;
            }
            // Closed by the device, or no answer at all.
            char byte;
            const ssize_t got(::recv(fd, &byte, 1, MSG_DONTWAIT));
            if ((0 == got) || ((got < 0) && (EAGAIN != errno)))
            {
                ++result.refused;
            }
            else
            {
                ++result.hung;
            }
            ::close(fd);
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    result.cpuPercent = CpuPercent(device, std::chrono::seconds(3));
    for (int fd : open)
    {
        ::close(fd);
    }
    return result;
}

// ---------------------------------------------------------------------------
// What a device process costs (--device-cpu)

// User and system time of the process from /proc/<pid>/stat, in seconds (in
// steps of the clock tick).
double StatCpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close(line.rfind(')'));
    if (std::string::npos == close)
    {
        return 0.0;
    }
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // Fields 3 to 13 come before utime (14) and stime (15).
    for (int index(3); index <= 13; ++index)
    {
        fields >> field;
    }
    unsigned long long user(0);
    unsigned long long system(0);
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A process's CPU over a window, as a percentage of one core: from
// /proc/<pid>/stat and from the scheduler's nanoseconds.
struct CpuShare
{
    double stat = 0.0;
    double scheduler = 0.0;
};

// The shares of two processes over the same window.
void MeasureCpuShares(const Child& first, const Child& second, std::chrono::milliseconds window, CpuShare& firstShare,
                      CpuShare& secondShare)
{
    const double statBefore[2] = {StatCpuSeconds(first.Pid()), StatCpuSeconds(second.Pid())};
    const double schedulerBefore[2] = {first.CpuSeconds(), second.CpuSeconds()};
    const Clock::time_point start(Clock::now());
    std::this_thread::sleep_for(window);
    const double wall(std::chrono::duration<double>(Clock::now() - start).count());
    firstShare.stat = 100.0 * (StatCpuSeconds(first.Pid()) - statBefore[0]) / wall;
    firstShare.scheduler = 100.0 * (first.CpuSeconds() - schedulerBefore[0]) / wall;
    secondShare.stat = 100.0 * (StatCpuSeconds(second.Pid()) - statBefore[1]) / wall;
    secondShare.scheduler = 100.0 * (second.CpuSeconds() - schedulerBefore[1]) / wall;
}

// Microseconds of the server process's CPU per blocking round trip of a
// plain client on one connection.
double ServerMicrosPerRoundTrip(const Child& server, int count, std::size_t responseSize)
{
    const int fd(ConnectTo(server.Port()));
    std::vector<std::uint8_t> command(CommandPdu(1));
    std::vector<std::uint8_t> response(responseSize);
    // The first one sets the session up.
    if (!SendAll(fd, command.data(), command.size()) || !ReadAll(fd, response.data(), response.size()))
    {
        std::fprintf(stderr, "Ocp1Path_bench: round trip failed\n");
        std::exit(1);
    }
    const double before(server.CpuSeconds());
    for (int index(0); index < count; ++index)
    {
        PutU32(&command[gs_handleOffset], static_cast<std::uint32_t>(index + 2));
        if (!SendAll(fd, command.data(), command.size()) || !ReadAll(fd, response.data(), response.size()))
        {
            std::fprintf(stderr, "Ocp1Path_bench: round trip failed\n");
            std::exit(1);
        }
    }
    const double used(server.CpuSeconds() - before);
    ::close(fd);
    return 1e6 * used / count;
}

// Keeps sessions open to a device, each announcing a heartbeat of
// intervalSeconds and sending a keep-alive that often (from the moment it is
// open, so that none falls silent while the others connect), spread evenly
// over the interval; what the device sends is left unread.
class KeepAliveSessions
{
public:
    KeepAliveSessions(std::uint16_t port, int count, int intervalSeconds)
        : m_interval(std::chrono::seconds(intervalSeconds)),
          m_keepAlive{0x3B, 0x00, 0x01, 0x00, 0x00, 0x00, 0x0B, 0x04, 0x00, 0x01,
                      0x00, static_cast<std::uint8_t>(intervalSeconds)},
          m_count(count)
    {
        m_sender = std::thread([this]() { SendLoop(); });
        // Connects are paced below the device's listen backlog: each batch
        // is in once the device answers every keep-alive of it with its own.
        const int batch(8);
        for (int first(0); first < count; first += batch)
        {
            std::vector<int> fds;
            for (int index(first); (index < count) && (index < (first + batch)); ++index)
            {
                const int fd(ConnectTo(port));
                if ((fd < 0) || !SendAll(fd, m_keepAlive.data(), m_keepAlive.size()))
                {
                    if (fd >= 0)
                    {
                        ::close(fd);
                    }
                    ++m_lost;
                    continue;
                }
                fds.push_back(fd);
            }
            for (int fd : fds)
            {
                std::vector<std::uint8_t> answer(m_keepAlive.size());
                if (!ReadAllPolling(fd, answer.data(), answer.size(), 5000))
                {
                    ::close(fd);
                    ++m_lost;
                    continue;
                }
                std::lock_guard<std::mutex> lock(m_mutex);
                m_sessions.push_back(Session{fd, Clock::now()});
            }
        }
    }

    ~KeepAliveSessions()
    {
        m_stop = true;
        m_sender.join();
        for (const Session& session : m_sessions)
        {
            ::close(session.fd);
        }
    }

    std::size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sessions.size();
    }
    // Sessions that could not be opened, or that a device closed.
    int Lost() const { return m_lost.load(); }

private:
    struct Session
    {
        int fd;
        Clock::time_point sent;
    };

    // Visits the sessions in turn, a full round per interval once all are
    // open, and sends each a keep-alive unless it sent one within half an
    // interval (while the others connect).
    void SendLoop()
    {
        const Clock::duration step(std::chrono::duration_cast<Clock::duration>(m_interval) / m_count);
        Clock::time_point next(Clock::now());
        std::size_t at(0);
        while (!m_stop)
        {
            next += step;
            std::this_thread::sleep_until(next);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_sessions.empty())
            {
                continue;
            }
            at %= m_sessions.size();
            Session& session(m_sessions[at++]);
            if ((Clock::now() - session.sent) < (m_interval / 2))
            {
                continue;
            }
            session.sent = Clock::now();
            if (!SendAll(session.fd, m_keepAlive.data(), m_keepAlive.size()))
            {
                ++m_lost;
            }
        }
    }

    std::chrono::seconds m_interval;
    // A keep-alive PDU with the heartbeat in seconds.
    std::vector<std::uint8_t> m_keepAlive;
    int m_count;
    std::mutex m_mutex;
    std::vector<Session> m_sessions;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_lost{0};
    std::thread m_sender;
};

void PrintShares(const char* what, const CpuShare& ours, const CpuShare& raw, const char* judgement)
{
    std::printf("%-46s %7.3f%% %7.3f%%   %7.3f%% %7.3f%%  %s\n", what, ours.stat, ours.scheduler, raw.stat,
                raw.scheduler, judgement);
}

CpuShare Difference(const CpuShare& more, const CpuShare& less)
{
    CpuShare difference;
    difference.stat = more.stat - less.stat;
    difference.scheduler = more.scheduler - less.scheduler;
    return difference;
}

// The device's response to the benchmark's command, asked on a session of
// its own; false (with a line) when it does not answer.
bool AskDevice(const Child& device, std::vector<std::uint8_t>& response)
{
    const int fd(ConnectTo(device.Port()));
    const std::vector<std::uint8_t> command(CommandPdu(1));
    std::uint8_t head[10];
    bool answered(SendAll(fd, command.data(), command.size()) && ReadAll(fd, head, sizeof(head)));
    if (answered)
    {
        const std::uint32_t size((static_cast<std::uint32_t>(head[3]) << 24) |
                                 (static_cast<std::uint32_t>(head[4]) << 16) |
                                 (static_cast<std::uint32_t>(head[5]) << 8) | head[6]);
        response.assign(head, head + sizeof(head));
        response.resize(size + 1);
        answered = ReadAll(fd, &response[sizeof(head)], response.size() - sizeof(head));
    }
    if (fd >= 0)
    {
        ::close(fd);
    }
    if (!answered)
    {
        std::fprintf(stderr, "Ocp1Path_bench: the device does not answer\n");
    }
    return answered;
}

// The device's CPU: per blocking round trip against a plain blocking server
// answering the same bytes, then idle with passes of 10 ms, without and
// with 1,000 sessions that keep alive, and the idle sessions of the main
// run at the device's own pass length.
int DeviceCpu(const char* self, int rounds, double windowSeconds, int idleSessions)
{
    Child device(self, "device:10", std::string());
    std::vector<std::uint8_t> response;
    if (!AskDevice(device, response))
    {
        return 1;
    }
    Child plain(self, "raw-pingpong", ToHex(response));
    const std::chrono::milliseconds window(static_cast<long>(windowSeconds * 1000.0));
    std::printf("Device CPU: command %zu bytes, response %zu bytes, %d rounds, loopback; load average %s\n",
                gs_commandSize, response.size(), rounds, LoadAverage().c_str());

    // Short rounds, alternating, so that both see the same machine.
    const int roundTrips(2000);
    std::vector<double> ours, raw, ratio;
    for (int round(0); round < (4 * rounds); ++round)
    {
        ours.push_back(ServerMicrosPerRoundTrip(device, roundTrips, response.size()));
        raw.push_back(ServerMicrosPerRoundTrip(plain, roundTrips, response.size()));
        ratio.push_back(ours.back() / raw.back());
    }
    std::printf("%-54s %10.2f us %10.2f us %7.2fx  <= 1.3x %s\n",
                "device CPU per blocking round trip (against a plain blocking server)", Median(ours), Median(raw),
                Median(ratio), (Median(ratio) <= 1.3) ? "ok" : "MISSED");

    // The same idle work by the plainest event loop, measured in the same
    // windows.
    Child loop(self, "raw-keepalive:10", std::string());
    std::printf("%-46s %17s   %17s\n", "passes of 10 ms, CPU over one window",
                "ours stat  sched", "epoll loop stat  sched");
    CpuShare emptyOurs, emptyRaw;
    MeasureCpuShares(device, loop, window, emptyOurs, emptyRaw);
    PrintShares("  no session", emptyOurs, emptyRaw, (emptyOurs.stat <= 0.5) ? "<= 0.5% ok" : "<= 0.5% MISSED");
    {
        KeepAliveSessions sessions(device.Port(), 1000, 4);
        KeepAliveSessions rawSessions(loop.Port(), 1000, 4);
        // Every session's heartbeat adopted and the device's own
        // keep-alives under way before the window opens.
        std::this_thread::sleep_for(std::chrono::seconds(5));
        CpuShare busyOurs, busyRaw;
        MeasureCpuShares(device, loop, window, busyOurs, busyRaw);
        char what[96];
        std::snprintf(what, sizeof(what), "  %zu sessions, a keep-alive each every 4 s", sessions.Count());
        PrintShares(what, busyOurs, busyRaw, "");
        const CpuShare added(Difference(busyOurs, emptyOurs));
        PrintShares("  added by the sessions", added, Difference(busyRaw, emptyRaw),
                    ((sessions.Count() == 1000) && (0 == sessions.Lost()) && (added.stat <= 0.1))
                        ? "<= 0.1% ok"
                        : "<= 0.1% MISSED");
        if ((0 != sessions.Lost()) || (0 != rawSessions.Lost()))
        {
            std::printf("  sessions lost: %d of ours, %d of the epoll loop\n", sessions.Lost(), rawSessions.Lost());
        }
    }
    if (0 != idleSessions)
    {
        Child idleDevice(self, "device", std::string());
        const IdleResult idle(IdleSessions(idleDevice, idleSessions, response.size()));
        std::printf("%d idle sessions, device with passes of 5 ms: %d served, %d refused, %d hung; CPU %.2f%% of a "
                    "core (%.2f%% without sessions)\n",
                    idleSessions, idle.served, idle.refused, idle.hung, idle.cpuPercent, idle.emptyCpuPercent);
    }
    return 0;
}

void PrintHeading()
{
    std::printf("%-54s %14s %14s %8s\n", "case", "ours", "raw limit", "ratio");
}

void PrintRow(const Ocp1PathRow& row)
{
    char target[48] = "";
    if (row.target > 0.0)
    {
        const bool met(row.ratio <= row.target);
        std::snprintf(target, sizeof(target), "<= %.1fx %s", row.target,
                      row.judged ? (met ? "ok" : "MISSED") : (met ? "(would be met)" : "(would be missed)"));
    }
    std::printf("%-54s %10.2f %-3s %10.2f %-3s %7.2fx  %s\n", row.name.c_str(), row.ours, row.unit.c_str(),
                row.limit, row.unit.c_str(), row.ratio, target);
}

int Usage()
{
    std::fprintf(stderr, "usage: Ocp1Path_bench [--rounds N] [--sessions N] [--only-round-trips N] "
                         "[--only-local-round-trips N] [--only-codec] [--codec-loop blob|floats|minimal N] "
                         "[--device-cpu [--window S]]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    ::signal(SIGPIPE, SIG_IGN);
    if ((argc >= 4) && (0 == std::strcmp(argv[1], "--serve")))
    {
        RaiseDescriptorLimit();
        return Serve(argv[2], ('-' == argv[3][0]) ? std::string() : std::string(argv[3]));
    }
    int rounds(5);
    int sessions(5000);
    int onlyRoundTrips(0);
    bool onlyLocal(false);
    bool onlyCodec(false);
    bool deviceCpu(false);
    double window(6.0);
    for (int index(1); index < argc; ++index)
    {
        if ((0 == std::strcmp(argv[index], "--rounds")) && ((index + 1) < argc))
        {
            rounds = std::max(1, std::atoi(argv[++index]));
        }
        else if ((0 == std::strcmp(argv[index], "--only-round-trips")) && ((index + 1) < argc))
        {
            onlyRoundTrips = std::max(1, std::atoi(argv[++index]));
        }
        else if ((0 == std::strcmp(argv[index], "--only-local-round-trips")) && ((index + 1) < argc))
        {
            onlyRoundTrips = std::max(1, std::atoi(argv[++index]));
            onlyLocal = true;
        }
        else if (0 == std::strcmp(argv[index], "--only-codec"))
        {
            onlyCodec = true;
        }
        else if ((0 == std::strcmp(argv[index], "--codec-loop")) && ((index + 2) < argc))
        {
            // No sockets, no threads, no clock: one codec alone.
            const char* const kind(argv[index + 1]);
            return RunOcp1PathCodecLoop(kind, std::max(0, std::atoi(argv[index + 2]))) ? 0 : 1;
        }
        else if ((0 == std::strcmp(argv[index], "--sessions")) && ((index + 1) < argc))
        {
            sessions = std::max(0, std::atoi(argv[++index]));
        }
        else if (0 == std::strcmp(argv[index], "--device-cpu"))
        {
            deviceCpu = true;
        }
        else if ((0 == std::strcmp(argv[index], "--window")) && ((index + 1) < argc))
        {
            window = std::max(1.0, std::atof(argv[++index]));
        }
        else
        {
            return Usage();
        }
    }
    if (onlyCodec)
    {
        // No sockets, no threads: the codec rows alone.
        std::vector<Ocp1PathRow> rows;
        AddOcp1PathCodecRows(rounds, rows);
        PrintHeading();
        for (const Ocp1PathRow& row : rows)
        {
            PrintRow(row);
        }
        std::printf("%s\n", Ocp1PathCodecReference());
        return 0;
    }
    RaiseDescriptorLimit();
    if (deviceCpu)
    {
        return DeviceCpu(argv[0], rounds, window, sessions);
    }
    if (onlyLocal)
    {
        // The controller and the device share this process and its run thread.
        Stack stack;
        const OcaSessionID local(stack.Connect(stack.Port()));
        if (OCA_INVALID_SESSIONID == local)
        {
            return 1;
        }
        Work work;
        const double p50(OurRoundTripP50(stack, local, onlyRoundTrips, &work));
        std::printf("%d round trips in one process, p50 %.2f us; per round trip: %.3f system calls, voluntary "
                    "switches of the caller %.3f and of the process's other threads %.3f\n",
                    onlyRoundTrips, p50, work.syscalls, work.callerSwitches, work.otherSwitches);
        stack.Disconnect(local);
        return 0;
    }
    const int roundTrips(2000);
    const int inFlight(1000);
    const int batches(20);

    // The device answers; its response is what the raw servers send back.
    Child device(argv[0], "device", std::string());
    std::vector<std::uint8_t> response;
    if (!AskDevice(device, response))
    {
        return 1;
    }
    if (0 != onlyRoundTrips)
    {
        // Nothing but blocking round trips to the device in its own process,
        // for counting what they cost under strace or perf.
        Stack controller;
        const OcaSessionID remote(controller.Connect(device.Port()));
        if (OCA_INVALID_SESSIONID == remote)
        {
            return 1;
        }
        Work work;
        const double p50(OurRoundTripP50(controller, remote, onlyRoundTrips, &work));
        std::printf("%d round trips, p50 %.2f us; per round trip in the controller process: %.3f system calls, "
                    "voluntary switches of the caller %.3f and of its other threads %.3f\n",
                    onlyRoundTrips, p50, work.syscalls, work.callerSwitches, work.otherSwitches);
        controller.Disconnect(remote);
        return 0;
    }
    const std::string responseHex(ToHex(response));
    Child rawPingPong(argv[0], "raw-pingpong", responseHex);
    Child rawPolling(argv[0], "raw-pingpong-polling", responseHex);
    Child rawPipelined(argv[0], "raw-pipelined", responseHex);

    // The raw ping-pong in this process: a server thread (and the earlier
    // reference's polling one).
    const int localListen(Listen());
    std::thread localServer(&AcceptLoop, localListen, &ServePingPong, response);
    const int localPollingListen(Listen());
    std::thread localPollingServer(&AcceptLoop, localPollingListen, &ServePingPongPolling, response);

    std::printf("OCP.1 path: command %zu bytes, response %zu bytes, %d rounds, loopback\n", gs_commandSize,
                response.size(), rounds);
    Stack controller;
    const OcaSessionID remote(controller.Connect(device.Port()));
    const OcaSessionID local(controller.Connect(controller.Port()));
    // Our controller against the raw server: where the round trip goes.
    // (without keep-alives, which the raw server does not expect).
    const OcaSessionID toRaw(controller.Connect(rawPingPong.Port(), 0));
    if ((OCA_INVALID_SESSIONID == remote) || (OCA_INVALID_SESSIONID == local) || (OCA_INVALID_SESSIONID == toRaw))
    {
        std::fprintf(stderr, "Ocp1Path_bench: connecting failed\n");
        return 1;
    }

    std::vector<double> rawTwo, oursTwo, ratioTwo, rawOne, oursOne, ratioOne, rawFlight, oursFlight, ratioFlight,
        floorFlight, ratioFloor, controllerHalf, ratioControllerHalf, deviceHalf, ratioDeviceHalf, pollingTwo,
        ratioPollingTwo, pollingOne, ratioPollingOne;
    // What the round trips cost this process, counted rather than timed.
    std::vector<double> callsOursTwo, callsRawTwo, callsRatioTwo, passOursTwo, passRawTwo, callsOursOne, callsRawOne,
        callsRatioOne;
    for (int round(0); round < rounds; ++round)
    {
        Work rawTwoWork, oursTwoWork, rawOneWork, oursOneWork;
        rawTwo.push_back(RawRoundTripP50(rawPingPong.Port(), roundTrips, response.size(), false, &rawTwoWork));
        oursTwo.push_back(OurRoundTripP50(controller, remote, roundTrips, &oursTwoWork));
        ratioTwo.push_back(oursTwo.back() / rawTwo.back());
        callsOursTwo.push_back(oursTwoWork.syscalls);
        callsRawTwo.push_back(rawTwoWork.syscalls);
        callsRatioTwo.push_back(oursTwoWork.syscalls / rawTwoWork.syscalls);
        passOursTwo.push_back(oursTwoWork.otherSwitches);
        passRawTwo.push_back(rawTwoWork.otherSwitches);
        controllerHalf.push_back(OurRoundTripP50(controller, toRaw, roundTrips));
        ratioControllerHalf.push_back(controllerHalf.back() / rawTwo.back());
        deviceHalf.push_back(RawRoundTripP50(device.Port(), roundTrips, response.size()));
        ratioDeviceHalf.push_back(deviceHalf.back() / rawTwo.back());
        pollingTwo.push_back(RawRoundTripP50(rawPolling.Port(), roundTrips, response.size(), true));
        ratioPollingTwo.push_back(oursTwo.back() / pollingTwo.back());
        rawOne.push_back(RawRoundTripP50(PortOf(localListen), roundTrips, response.size(), false, &rawOneWork));
        oursOne.push_back(OurRoundTripP50(controller, local, roundTrips, &oursOneWork));
        ratioOne.push_back(oursOne.back() / rawOne.back());
        callsOursOne.push_back(oursOneWork.syscalls);
        callsRawOne.push_back(rawOneWork.syscalls);
        callsRatioOne.push_back(oursOneWork.syscalls / rawOneWork.syscalls);
        pollingOne.push_back(RawRoundTripP50(PortOf(localPollingListen), roundTrips, response.size(), true));
        ratioPollingOne.push_back(oursOne.back() / pollingOne.back());
        // The raw server answers each command with a read and a send of its
        // own, as a plain C server does; the batching one is the floor.
        rawFlight.push_back(PipelinedPerCommand(rawPingPong.Port(), inFlight, batches, response.size()));
        oursFlight.push_back(PipelinedPerCommand(device.Port(), inFlight, batches, response.size()));
        ratioFlight.push_back(oursFlight.back() / rawFlight.back());
        floorFlight.push_back(PipelinedPerCommand(rawPipelined.Port(), inFlight, batches, response.size()));
        ratioFloor.push_back(oursFlight.back() / floorFlight.back());
    }
    controller.Disconnect(remote);
    controller.Disconnect(local);
    controller.Disconnect(toRaw);

    std::vector<Ocp1PathRow> rows;
    rows.push_back({"blocking round trip p50, two processes", Median(oursTwo), Median(rawTwo), Median(ratioTwo), "us",
                    1.3});
    rows.push_back({"  the same vs polling raw ping-pong (old reference)", Median(oursTwo), Median(pollingTwo),
                    Median(ratioPollingTwo), "us", 1.3, false});
    rows.push_back({"  our controller against the raw server", Median(controllerHalf), Median(rawTwo),
                    Median(ratioControllerHalf), "us", 0.0});
    rows.push_back({"  a raw client against our device", Median(deviceHalf), Median(rawTwo), Median(ratioDeviceHalf),
                    "us", 0.0});
    rows.push_back({"blocking round trip p50, one process", Median(oursOne), Median(rawOne), Median(ratioOne), "us",
                    1.3});
    rows.push_back({"  the same vs polling raw ping-pong (old reference)", Median(oursOne), Median(pollingOne),
                    Median(ratioPollingOne), "us", 1.3, false});
    // Counts, not times. Two processes: a blocking call costs the controller
    // process one send and one receive, as the raw client's round trip does
    // (target: at most 0.2 system calls more, 1.1x), and wakes no other
    // thread of it. One process: the device's pass wakes once per command,
    // as the raw server's thread does.
    if (callsRawTwo.front() > 0.0)
    {
        rows.push_back({"system calls per round trip, two processes", Median(callsOursTwo), Median(callsRawTwo),
                        Median(callsRatioTwo), "", 1.1});
        rows.push_back({"system calls per round trip, one process", Median(callsOursOne), Median(callsRawOne),
                        Median(callsRatioOne), "", 0.0});
    }
    else
    {
        std::printf("(system calls cannot be counted here: no raw_syscalls tracepoint through perf_event_open)\n");
    }
    rows.push_back({"  switches of the controller's other threads (the pass)", Median(passOursTwo),
                    Median(passRawTwo), 0.0, "", 0.0});
    rows.push_back({"1,000 commands in flight, per command", Median(oursFlight), Median(rawFlight),
                    Median(ratioFlight), "us", 1.5});
    rows.push_back({"  the same against a server batching its answers", Median(oursFlight), Median(floorFlight),
                    Median(ratioFloor), "us", 0.0});
    AddOcp1PathCodecRows(rounds, rows);

    PrintHeading();
    for (const Ocp1PathRow& row : rows)
    {
        PrintRow(row);
    }
    std::printf("round-trip rows: the raw ping-pong client and server each make one blocking read and one send per\n"
                "  round trip (TCP_NODELAY, the same bytes), in a second process or on a thread of this one; the\n"
                "  polling ping-pong (the old reference) reads without blocking and polls when nothing has arrived.\n"
                "count rows: per round trip, the system calls of every thread of this process (the kernel's\n"
                "  raw_syscalls:sys_enter count): the controller's caller and its pass thread running passes of\n"
                "  5 ms, against the raw client (and in one process the raw server's thread); and the voluntary\n"
                "  context switches of the controller's threads other than the caller, from /proc/self/task.\n");
    std::printf("%s\n", Ocp1PathCodecReference());

    if (0 != sessions)
    {
        // A fresh device, so that the sessions above do not count.
        Child idleDevice(argv[0], "device", std::string());
        const IdleResult idle(IdleSessions(idleDevice, sessions, response.size()));
        std::printf("%d idle sessions on one device: %d served, %d refused cleanly, %d hung; idle CPU %.2f%% of a "
                    "core (%.2f%% without sessions; target < 3%%) %s\n",
                    sessions, idle.served, idle.refused, idle.hung, idle.cpuPercent, idle.emptyCpuPercent,
                    ((idle.served == sessions) && (idle.cpuPercent < 3.0)) ? "ok" : "MISSED");
    }

    ::shutdown(localListen, SHUT_RDWR);
    ::close(localListen);
    localServer.join();
    ::shutdown(localPollingListen, SHUT_RDWR);
    ::close(localPollingListen);
    localPollingServer.join();
    return 0;
}
