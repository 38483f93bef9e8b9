// One controller against many simulated endpoints, all advertised through a
// private DNS-SD daemon (the program runs itself inside
// scripts/with-private-dnssd.sh when it is not there yet).
//
// Every scenario runs in a process of its own (a controller starts once per
// process) and forks a helper process first that serves the simulated
// endpoints, so that what the figures count of the controller (CPU from the
// scheduler's times, resident memory, threads, descriptors) holds nothing of
// the simulators. Per scenario it prints:
//  - how long the DNS-SD library alone takes to browse and resolve the same
//    services (resolution and address query of each, as many at a time as
//    the controller's browser runs), in a process of its own before the
//    controller starts and after it has stopped: the fastest plain program
//    doing discovery's work; and the same with one registration held
//    meanwhile, as the controller holds its own;
//  - the time from the controller's start until every endpoint was
//    discovered, connected and subscribed (23 subscriptions each), and that
//    time as a ratio to each of the library's two times;
//  - with every endpoint assigned and metering on, each endpoint sending its
//    meter observation list R times a second over UDP: the controller's CPU
//    share (its threads' scheduler times, the benchmark's own two threads
//    taken out), the busiest controller threads, and the lists the
//    simulators sent against the lists that reached the host callback;
//  - resident memory per connected device (growth from before the start to
//    all subscribed, divided by the devices);
//  - the stop's duration with every device connected, and the threads and
//    descriptors left behind.
//
//   ControllerScale_bench [--devices 100,1000] [--rate 10] [--window 10]
//
// Timings only mean something in an optimised build without sanitizers.

#include <dns_sd.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <dirent.h>
#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RazAvevivAdudovurov/OcaController.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsServiceConstants.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1ServiceBrowser.h"
#include "simulator/DeviceSimulator.h"
#include "support/DirectoryEntries.h"

namespace
{
using Clock = std::chrono::steady_clock;

const unsigned SUBSCRIPTIONS_PER_ENDPOINT = 23;
const OcaONo ENDPOINT_METER_LIST = 0x20000502;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double CpuSeconds(clockid_t clock)
{
    timespec used{};
    ::clock_gettime(clock, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

double ThreadCpuSeconds(pthread_t thread)
{
    clockid_t clock;
    return (0 == ::pthread_getcpuclockid(thread, &clock)) ? CpuSeconds(clock) : 0.0;
}

std::string LoadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    std::string one, five, fifteen;
    loadavg >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double ResidentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long size(0);
    long resident(0);
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The scheduler's CPU seconds of each thread of this process, by thread id.
std::map<long, double> ThreadTimes()
{
    std::map<long, double> times;
    const double tick(static_cast<double>(::sysconf(_SC_CLK_TCK)));
    DIR* dir(::opendir("/proc/self/task"));
    if (nullptr == dir)
    {
        return times;
    }
    while (dirent* entry = ::readdir(dir))
    {
        if ('.' == entry->d_name[0])
        {
            continue;
        }
        std::ifstream stat(std::string("/proc/self/task/") + entry->d_name + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close(line.rfind(')'));
        if (std::string::npos == close)
        {
            continue;
        }
        std::istringstream fields(line.substr(close + 2));
        std::string field;
        unsigned long user(0);
        unsigned long system(0);
        // Fields 3 to 13 come before utime (14) and stime (15).
        for (int i(3); i <= 13; ++i)
        {
            fields >> field;
        }
        fields >> user >> system;
        times[std::atol(entry->d_name)] = static_cast<double>(user + system) / tick;
    }
    ::closedir(dir);
    return times;
}

// --- The helper process that serves the simulated endpoints.

struct Pipes
{
    int toHelper = -1;
    int fromHelper = -1;
};

bool ReadLine(int fd, std::string& line)
{
    line.clear();
    char c(0);
    while (1 == ::read(fd, &c, 1))
    {
        if ('\n' == c)
        {
            return true;
        }
        line += c;
    }
    return false;
}

void WriteLine(int fd, const std::string& line)
{
    const std::string text(line + "\n");
    static_cast<void>(::write(fd, text.data(), text.size()));
}

std::string Ask(const Pipes& pipes, const std::string& command)
{
    WriteLine(pipes.toHelper, command);
    std::string answer;
    ReadLine(pipes.fromHelper, answer);
    return answer;
}

// Runs a program with fixed arguments and waits for it.
bool RunProgram(const std::vector<const char*>& arguments)
{
    const pid_t child(::fork());
    if (0 == child)
    {
        std::vector<char*> copy;
        for (const char* argument : arguments)
        {
            copy.push_back(const_cast<char*>(argument));
        }
        copy.push_back(nullptr);
        ::execvp(copy[0], copy.data());
        std::_Exit(127);
    }
    int status(0);
    return (child > 0) && (child == ::waitpid(child, &status, 0)) && WIFEXITED(status) && (0 == WEXITSTATUS(status));
}

// The endpoints are published by the daemon from static service files, as
// devices on other hosts would be by theirs: a DNS-SD registration through
// the library is a D-Bus client of its own, and a thousand of them would
// make every signal of the daemon wake a thousand threads on this machine.
std::string ServiceFile(const std::string& directory, const std::string& name)
{
    return directory + "/" + name + ".service";
}

bool Publish(const std::string& directory, DeviceSimulator& simulator)
{
    for (std::size_t i(0); i < simulator.DeviceCount(); ++i)
    {
        SimulatedDevice& device(simulator.Device(i));
        std::ofstream file(ServiceFile(directory, device.GetName()));
        file << "<?xml version=\"1.0\" standalone='no'?>\n"
             << "<!DOCTYPE service-group SYSTEM \"avahi-service.dtd\">\n"
             << "<service-group>\n  <name>" << device.GetName() << "</name>\n"
             << "  <service>\n    <type>_oca._tcp</type>\n    <port>" << device.GetTcpPort()
             << "</port>\n    <txt-record>txtvers=1</txt-record>\n  </service>\n</service-group>\n";
        if (!file)
        {
            return false;
        }
    }
    return RunProgram({"avahi-daemon", "--reload"});
}

void Withdraw(const std::string& directory, DeviceSimulator& simulator)
{
    for (std::size_t i(0); i < simulator.DeviceCount(); ++i)
    {
        static_cast<void>(::unlink(ServiceFile(directory, simulator.Device(i).GetName()).c_str()));
    }
    static_cast<void>(RunProgram({"avahi-daemon", "--reload"}));
}

[[noreturn]] void ServeEndpoints(unsigned devices, const std::string& prefix, int commands, int answers)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Its log lines (sessions opened and closed) would bury the figures.
    const int quiet(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    ::dup2(quiet, STDERR_FILENO);
    ::dup2(quiet, STDOUT_FILENO);
    const char* const serviceDirectory(std::getenv("OCA_DNSSD_SERVICE_DIR"));
    DeviceSimulator simulator;
    for (unsigned i(1); i <= devices; ++i)
    {
        simulator.AddDevice(SimulatedDeviceKind::ENDPOINT,
                            DeviceSimulator::MakeName(prefix, SimulatedDeviceKind::ENDPOINT, i));
    }
    const bool started((nullptr != serviceDirectory) && simulator.Start() && Publish(serviceDirectory, simulator));
    WriteLine(answers, started ? "ready" : "failed");
    std::string command;
    while (started && ReadLine(commands, command))
    {
        if (0 == command.compare(0, 5, "rate "))
        {
            simulator.SetObservationRate(std::atof(command.c_str() + 5), {ENDPOINT_METER_LIST});
            WriteLine(answers, "ok");
        }
        else if ("stats" == command)
        {
            std::uint64_t subscriptions(0);
            std::uint64_t sent(0);
            std::uint64_t sessions(0);
            for (std::size_t i(0); i < simulator.DeviceCount(); ++i)
            {
                SimulatedDevice& device(simulator.Device(i));
                subscriptions += device.SubscriptionCount();
                sent += device.NotificationsSent();
                sessions += device.SessionCount();
            }
            WriteLine(answers, std::to_string(subscriptions) + " " + std::to_string(sent) + " " +
                                   std::to_string(sessions) + " " + std::to_string(simulator.LoopCpuSeconds()));
        }
        else
        {
            break;
        }
    }
    if (nullptr != serviceDirectory)
    {
        Withdraw(serviceDirectory, simulator);
    }
    simulator.Stop();
    WriteLine(answers, "stopped");
    std::_Exit(0);
}

// How many of the services with this prefix the daemon lists.
unsigned Advertised(const std::string& prefix)
{
    FILE* browse(::popen("avahi-browse -t -p _oca._tcp 2>/dev/null", "r"));
    if (nullptr == browse)
    {
        return 0;
    }
    unsigned count(0);
    char line[512];
    while (nullptr != std::fgets(line, sizeof(line), browse))
    {
        count += ('+' == line[0]) && (nullptr != std::strstr(line, prefix.c_str())) ? 1 : 0;
    }
    ::pclose(browse);
    return count;
}

bool WaitFor(const std::function<bool()>& condition, double seconds, double stepSeconds = 0.01)
{
    const Clock::time_point start(Clock::now());
    while (!condition())
    {
        if (Since(start) > seconds)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(stepSeconds));
    }
    return true;
}

// --- The DNS-SD library alone: browse, then for each service found a
// resolution and, once it has answered, a query for the host's address, as
// many services at a time as the controller's browser resolves. Nothing else:
// no records, no callbacks, no connections.

class LibraryResolver
{
public:
    LibraryResolver(const std::string& prefix, unsigned wanted, unsigned parallel)
        : m_prefix(prefix), m_wanted(wanted), m_parallel(parallel)
    {
    }

    ~LibraryResolver()
    {
        for (const Question& question : m_inFlight)
        {
            DNSServiceRefDeallocate(question.reference);
        }
        if (nullptr != m_browse)
        {
            DNSServiceRefDeallocate(m_browse);
        }
    }

    // Seconds until every wanted service had its address; negative when
    // they did not within the time allowed.
    double Run(double allowedSeconds)
    {
        const Clock::time_point start(Clock::now());
        if (kDNSServiceErr_NoError !=
            DNSServiceBrowse(&m_browse, 0, 0, "_oca._tcp", nullptr, &LibraryResolver::OnBrowse, this))
        {
            m_browse = nullptr;
            return -1.0;
        }
        while (m_resolved < m_wanted)
        {
            if (Since(start) > allowedSeconds)
            {
                return -1.0;
            }
            StartQuestions();
            std::vector<pollfd> entries(1, pollfd{DNSServiceRefSockFD(m_browse), POLLIN, 0});
            for (const Question& question : m_inFlight)
            {
                entries.push_back(pollfd{DNSServiceRefSockFD(question.reference), POLLIN, 0});
            }
            if (::poll(entries.data(), entries.size(), 1000) <= 0)
            {
                continue;
            }
            if (0 != (entries[0].revents & POLLIN))
            {
                static_cast<void>(DNSServiceProcessResult(m_browse));
            }
            // Answers first, then what they lead to: a question may end or
            // be replaced while its reply is processed.
            std::vector<DNSServiceRef> ready;
            for (std::size_t i(1); i < entries.size(); ++i)
            {
                if (0 != (entries[i].revents & (POLLIN | POLLHUP | POLLERR)))
                {
                    ready.push_back(m_inFlight[i - 1].reference);
                }
            }
            for (DNSServiceRef reference : ready)
            {
                Process(reference);
            }
        }
        return Since(start);
    }

private:
    struct Pending
    {
        std::string name;
        std::string type;
        std::string domain;
        uint32_t interfaceIndex;
    };

    struct Question
    {
        DNSServiceRef reference;
        uint32_t interfaceIndex;
        // Set by the resolution's answer; then the address is asked for.
        std::string host;
        bool querying;
        bool answered;
    };

    static void DNSSD_API OnBrowse(DNSServiceRef, DNSServiceFlags flags, uint32_t interfaceIndex,
                                   DNSServiceErrorType error, const char* name, const char* type,
                                   const char* domain, void* context)
    {
        LibraryResolver& self(*static_cast<LibraryResolver*>(context));
        if ((kDNSServiceErr_NoError == error) && (0 != (flags & kDNSServiceFlagsAdd)) &&
            (0 == std::string(name).compare(0, self.m_prefix.size(), self.m_prefix)) &&
            self.m_seen.insert(name).second)
        {
            self.m_pending.push_back(Pending{name, type, domain, interfaceIndex});
        }
    }

    static void DNSSD_API OnResolve(DNSServiceRef reference, DNSServiceFlags, uint32_t, DNSServiceErrorType error,
                                    const char*, const char* host, uint16_t, uint16_t, const unsigned char*,
                                    void* context)
    {
        Question* question(static_cast<LibraryResolver*>(context)->Find(reference));
        if ((kDNSServiceErr_NoError == error) && (nullptr != question) && (nullptr != host))
        {
            question->host = host;
        }
    }

    static void DNSSD_API OnAddress(DNSServiceRef reference, DNSServiceFlags, uint32_t, DNSServiceErrorType error,
                                    const char*, uint16_t type, uint16_t, uint16_t length, const void* data, uint32_t,
                                    void* context)
    {
        Question* question(static_cast<LibraryResolver*>(context)->Find(reference));
        if ((kDNSServiceErr_NoError == error) && (nullptr != question) && (kDNSServiceType_A == type) &&
            (4 == length) && (nullptr != data))
        {
            question->answered = true;
        }
    }

    Question* Find(DNSServiceRef reference)
    {
        for (Question& question : m_inFlight)
        {
            if (question.reference == reference)
            {
                return &question;
            }
        }
        return nullptr;
    }

    void StartQuestions()
    {
        while (!m_pending.empty() && (m_inFlight.size() < m_parallel))
        {
            const Pending service(m_pending.front());
            m_pending.pop_front();
            DNSServiceRef reference(nullptr);
            if (kDNSServiceErr_NoError == DNSServiceResolve(&reference, 0, service.interfaceIndex,
                                                            service.name.c_str(), service.type.c_str(),
                                                            service.domain.c_str(), &LibraryResolver::OnResolve,
                                                            this))
            {
                m_inFlight.push_back(Question{reference, service.interfaceIndex, std::string(), false, false});
            }
        }
    }

    void Process(DNSServiceRef reference)
    {
        if (kDNSServiceErr_NoError != DNSServiceProcessResult(reference))
        {
            return;
        }
        Question* question(Find(reference));
        if (nullptr == question)
        {
            return;
        }
        if (question->answered)
        {
            DNSServiceRefDeallocate(reference);
            m_inFlight.erase(m_inFlight.begin() + (question - m_inFlight.data()));
            ++m_resolved;
        }
        else if (!question->querying && !question->host.empty())
        {
            // The resolution has answered: the address query takes its place,
            // with the flags the controller's browser asks for first.
            DNSServiceRefDeallocate(reference);
            question->reference = nullptr;
            DNSServiceErrorType result(DNSServiceQueryRecord(&question->reference, kDNSServiceFlagsReturnIntermediates,
                                                             question->interfaceIndex, question->host.c_str(),
                                                             kDNSServiceType_A, kDNSServiceClass_IN,
                                                             &LibraryResolver::OnAddress, this));
            if (kDNSServiceErr_Unsupported == result)
            {
                result = DNSServiceQueryRecord(&question->reference, 0, question->interfaceIndex,
                                               question->host.c_str(), kDNSServiceType_A, kDNSServiceClass_IN,
                                               &LibraryResolver::OnAddress, this);
            }
            question->querying = true;
            if (kDNSServiceErr_NoError != result)
            {
                m_inFlight.erase(m_inFlight.begin() + (question - m_inFlight.data()));
            }
        }
    }

    std::string m_prefix;
    unsigned m_wanted;
    unsigned m_parallel;
    DNSServiceRef m_browse = nullptr;
    std::set<std::string> m_seen;
    std::deque<Pending> m_pending;
    std::vector<Question> m_inFlight;
    unsigned m_resolved = 0;
};

// A registration of a service of the controller's type, held and served by a
// thread of its own, as the controller holds its own from its start on. The
// library makes each reference a D-Bus client of its own, and the bus tells
// every client about every other client that connects or leaves: a resolved
// service takes two short-lived clients, so a reference held meanwhile gets
// four signals per service to process. This is the plain program's discovery
// with the one reference more that the controller cannot do without.
class HeldRegistration
{
public:
    HeldRegistration()
    {
        if (kDNSServiceErr_NoError != DNSServiceRegister(&m_reference, 0, 0, "ScaleReference", "_oca._tcp",
                                                         nullptr, nullptr, htons(9), 0, nullptr, nullptr,
                                                         nullptr))
        {
            m_reference = nullptr;
            return;
        }
        m_serving = true;
        m_thread = std::thread([this]() {
            while (m_serving)
            {
                pollfd entry{DNSServiceRefSockFD(m_reference), POLLIN, 0};
                if ((::poll(&entry, 1, 100) > 0) && m_serving)
                {
                    static_cast<void>(DNSServiceProcessResult(m_reference));
                }
            }
        });
    }

    ~HeldRegistration()
    {
        m_serving = false;
        if (m_thread.joinable())
        {
            m_thread.join();
        }
        if (nullptr != m_reference)
        {
            DNSServiceRefDeallocate(m_reference);
        }
    }

    bool Held() const { return nullptr != m_reference; }

private:
    HeldRegistration(const HeldRegistration&) = delete;
    HeldRegistration& operator=(const HeldRegistration&) = delete;

    DNSServiceRef m_reference = nullptr;
    std::atomic<bool> m_serving{false};
    std::thread m_thread;
};

// The library's time in a child process, so that nothing of it stays in the
// controller's process; negative when it failed. With holdRegistration a
// HeldRegistration is in place for a second before the browse starts and
// until the last address has arrived.
double LibraryResolveSeconds(const std::string& prefix, unsigned devices, unsigned parallel, double allowedSeconds,
                             bool holdRegistration = false)
{
    int result[2];
    if (0 != ::pipe2(result, O_CLOEXEC))
    {
        return -1.0;
    }
    const pid_t child(::fork());
    if (0 == child)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The compatibility library warns on standard error about every
        // address query.
        const int quiet(::open("/dev/null", O_WRONLY | O_CLOEXEC));
        ::dup2(quiet, STDERR_FILENO);
        double seconds(-1.0);
        {
            std::unique_ptr<HeldRegistration> registration;
            if (holdRegistration)
            {
                registration.reset(new HeldRegistration());
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
            if (!holdRegistration || registration->Held())
            {
                LibraryResolver resolver(prefix, devices, parallel);
                seconds = resolver.Run(allowedSeconds);
            }
        }
        static_cast<void>(::write(result[1], &seconds, sizeof(seconds)));
        std::_Exit(0);
    }
    ::close(result[1]);
    double seconds(-1.0);
    if ((child < 0) || (sizeof(seconds) != ::read(result[0], &seconds, sizeof(seconds))))
    {
        seconds = -1.0;
    }
    ::close(result[0]);
    if (child > 0)
    {
        ::waitpid(child, nullptr, 0);
    }
    return seconds;
}

// --- What the controller says on standard output, counted.

// Prints the counts every 5 s while the endpoints are connected.
bool gs_progress(false);
std::atomic<unsigned> gs_discovered(0);
std::atomic<unsigned> gs_connected(0);
std::string gs_prefix;

void CountOutput(int fd)
{
    const std::string discovered("Discovered insecure TCP service " + gs_prefix);
    const std::string connected("** Connection established for " + gs_prefix);
    std::string pending;
    char buffer[65536];
    ssize_t length(0);
    while ((length = ::read(fd, buffer, sizeof(buffer))) > 0)
    {
        pending.append(buffer, static_cast<std::size_t>(length));
        std::size_t start(0);
        std::size_t end(0);
        while (std::string::npos != (end = pending.find('\n', start)))
        {
            // Another trace may precede a line without its own newline.
            const std::string line(pending, start, end - start);
            if (std::string::npos != line.find(discovered))
            {
                ++gs_discovered;
            }
            else if (std::string::npos != line.find(connected))
            {
                ++gs_connected;
            }
            start = end + 1;
        }
        pending.erase(0, start);
    }
}

// --- Host callbacks.

std::atomic<std::uint64_t> gs_meterLists(0);
std::atomic<std::uint64_t> gs_meterCalls(0);

void CountList(const char*, float)
{
    ++gs_meterLists;
    ++gs_meterCalls;
}

void CountCall(const char*, float)
{
    ++gs_meterCalls;
}

struct Stats
{
    std::uint64_t subscriptions = 0;
    std::uint64_t sent = 0;
    std::uint64_t sessions = 0;
    double simulatorCpu = 0.0;
};

Stats ReadStats(const Pipes& pipes)
{
    Stats stats;
    std::istringstream answer(Ask(pipes, "stats"));
    answer >> stats.subscriptions >> stats.sent >> stats.sessions >> stats.simulatorCpu;
    return stats;
}

int RunScenario(unsigned devices, double rate, double window, FILE* report)
{
    gs_prefix = "Scale" + std::to_string(::getpid()) + "x";
    int commands[2];
    int answers[2];
    if ((0 != ::pipe2(commands, O_CLOEXEC)) || (0 != ::pipe2(answers, O_CLOEXEC)))
    {
        return 1;
    }
    const pid_t helper(::fork());
    if (0 == helper)
    {
        ServeEndpoints(devices, gs_prefix, commands[0], answers[1]);
    }
    ::close(commands[0]);
    ::close(answers[1]);
    const Pipes pipes{commands[1], answers[0]};
    std::string line;
    if (!ReadLine(pipes.fromHelper, line) || ("ready" != line))
    {
        std::fprintf(report, "the simulated endpoints did not start (or could not be published)\n");
        return 1;
    }
    const Clock::time_point advertising(Clock::now());
    const bool listed(WaitFor([&]() { return Advertised(gs_prefix) >= devices; }, 300.0, 0.5));
    std::fprintf(report, "  %u endpoints advertised%s after %.1f s (simulators in a helper process)\n", devices,
                 listed ? "" : " (NOT all listed by the daemon)", Since(advertising));
    std::fflush(report);
    if (!listed)
    {
        Ask(pipes, "stop");
        ::waitpid(helper, nullptr, 0);
        return 1;
    }

    // Measured before the controller's start and again after its stop, so
    // that a change of the machine's load during the run weighs on both.
    // For some seconds after the services are listed the daemon still
    // announces them, and a resolution pass then takes up to twice as long:
    // a first pass, not counted, waits that out, so that the reference is
    // the library's steady time and does not flatter the controller.
    const unsigned parallel(LinuxOcp1ServiceBrowser::NUMBER_OF_PARALLEL_QUESTIONS);
    const double allowedSeconds(devices * 0.2 + 60.0);
    const double settling(LibraryResolveSeconds(gs_prefix, devices, parallel, allowedSeconds));
    const double libraryBefore(LibraryResolveSeconds(gs_prefix, devices, parallel, allowedSeconds));
    const double heldBefore(LibraryResolveSeconds(gs_prefix, devices, parallel, allowedSeconds, true));
    std::fprintf(report, "  the DNS-SD library alone browses and resolves them (%u at a time, as the controller's "
                         "browser) in %.2f s (a first pass, not counted, %.2f s); with a registration held, as the "
                         "controller holds its own, in %.2f s\n",
                 parallel, libraryBefore, settling, heldBefore);
    std::fflush(report);

    // The controller's standard output goes to a counting thread.
    int output[2];
    if (0 != ::pipe2(output, O_CLOEXEC))
    {
        return 1;
    }
    std::fflush(stdout);
    ::dup2(output[1], STDOUT_FILENO);
    // The DNS-SD library's warnings as well.
    ::dup2(output[1], STDERR_FILENO);
    ::close(output[1]);
    std::thread reader(CountOutput, output[0]);

    setInputLevelCB(&CountList);
    setInputLevelPeakCB(&CountCall);
    setInput2LevelCB(&CountCall);
    setInput2LevelPeakCB(&CountCall);
    for (int channel(1); channel <= 3; ++channel)
    {
        setOutputLevelCB(&CountCall, channel);
        setOutputLevelPeakCB(&CountCall, channel);
        setOutputLimiterCB(&CountCall, channel);
    }
    const std::size_t threadsBefore(CountEntries("/proc/self/task"));
    const std::size_t descriptorsBefore(CountEntries("/proc/self/fd"));
    const double residentBefore(ResidentMiB());
    // The controller's CPU until all is subscribed: what its own work takes
    // from the daemons that discovery waits for, on a busy machine.
    const pthread_t self(::pthread_self());
    const pthread_t readerThread(reader.native_handle());
    const double startProcessCpu(CpuSeconds(CLOCK_PROCESS_CPUTIME_ID));
    const double startBenchCpu(ThreadCpuSeconds(self) + ThreadCpuSeconds(readerThread));
    const Clock::time_point start(Clock::now());
    std::thread controller([]() { static_cast<void>(startOcaController()); });

    double firstDiscoveredAt(-1.0);
    double discoveredAt(-1.0);
    double connectedAt(-1.0);
    double subscribedAt(-1.0);
    Stats stats;
    double progressAt(5.0);
    WaitFor(
        [&]() {
            if (gs_progress && (Since(start) >= progressAt))
            {
                std::fprintf(report, "    %.0f s: discovered %u, connected %u, subscriptions %llu\n", progressAt,
                             gs_discovered.load(), gs_connected.load(),
                             static_cast<unsigned long long>(stats.subscriptions));
                std::fflush(report);
                progressAt += 5.0;
            }
            if ((firstDiscoveredAt < 0.0) && (gs_discovered.load() > 0))
            {
                firstDiscoveredAt = Since(start);
            }
            if ((discoveredAt < 0.0) && (gs_discovered.load() >= devices))
            {
                discoveredAt = Since(start);
            }
            if ((connectedAt < 0.0) && (gs_connected.load() >= devices))
            {
                connectedAt = Since(start);
            }
            stats = ReadStats(pipes);
            if ((subscribedAt < 0.0) && (stats.subscriptions >= devices * SUBSCRIPTIONS_PER_ENDPOINT))
            {
                subscribedAt = Since(start);
            }
            return subscribedAt >= 0.0;
        },
        devices * 0.2 + 60.0);
    const double startCpu((CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - startProcessCpu) -
                          (ThreadCpuSeconds(self) + ThreadCpuSeconds(readerThread) - startBenchCpu));
    const double residentConnected(ResidentMiB());
    const std::size_t threadsConnected(CountEntries("/proc/self/task"));
    const std::size_t descriptorsConnected(CountEntries("/proc/self/fd"));
    const double target((devices <= 100) ? 2.0 : 20.0 * devices / 1000.0);
    std::fprintf(report, "  discovered the first after %.2f s, %u/%u after %.2f s, connected %u/%u after %.2f s\n",
                 firstDiscoveredAt, gs_discovered.load(), devices, discoveredAt, gs_connected.load(), devices,
                 connectedAt);
    std::fprintf(report, "  subscribed %llu/%u after %.2f s (target %.0f s: %s)\n",
                 static_cast<unsigned long long>(stats.subscriptions), devices * SUBSCRIPTIONS_PER_ENDPOINT,
                 subscribedAt, target, ((subscribedAt >= 0.0) && (subscribedAt <= target)) ? "met" : "MISSED");
    std::fprintf(report, "  controller CPU from its start until all were subscribed: %.2f s (%.2f cores)\n", startCpu,
                 (subscribedAt > 0.0) ? startCpu / subscribedAt : 0.0);
    std::fprintf(report, "  resident %.1f MiB before the start, %.1f MiB connected: %.1f KiB per device "
                         "(target 128: %s); %zu threads, %zu descriptors\n",
                 residentBefore, residentConnected, (residentConnected - residentBefore) * 1024.0 / devices,
                 ((residentConnected - residentBefore) * 1024.0 / devices <= 128.0) ? "met" : "MISSED",
                 threadsConnected, descriptorsConnected);
    std::fflush(report);

    // Metering: every endpoint assigned, so that every meter list is for a
    // callback; the controller's CPU share and what reached the callbacks.
    for (unsigned i(1); i <= devices; ++i)
    {
        addToAssignedDvcList(DeviceSimulator::MakeName(gs_prefix, SimulatedDeviceKind::ENDPOINT, i).c_str());
    }
    const long selfId(::syscall(SYS_gettid));
    Ask(pipes, "rate " + std::to_string(rate));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Stats sentBefore(ReadStats(pipes));
    const std::uint64_t receivedBefore(gs_meterLists.load());
    const std::uint64_t callsBefore(gs_meterCalls.load());
    const double processBefore(CpuSeconds(CLOCK_PROCESS_CPUTIME_ID));
    const double benchBefore(ThreadCpuSeconds(self) + ThreadCpuSeconds(readerThread));
    const std::map<long, double> threadsAtStart(ThreadTimes());
    const Clock::time_point windowStart(Clock::now());
    std::this_thread::sleep_for(std::chrono::duration<double>(window));
    const double wall(Since(windowStart));
    const double controllerCpu((CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore) -
                               (ThreadCpuSeconds(self) + ThreadCpuSeconds(readerThread) - benchBefore));
    const std::map<long, double> threadsAtEnd(ThreadTimes());
    const Stats sentAfter(ReadStats(pipes));
    const std::uint64_t receivedInWindow(gs_meterLists.load() - receivedBefore);
    const std::uint64_t callsInWindow(gs_meterCalls.load() - callsBefore);
    Ask(pipes, "rate 0");
    // Whatever is still on its way arrives; then sent and received compare.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Stats sentTotal(ReadStats(pipes));
    const std::uint64_t receivedTotal(gs_meterLists.load());
    std::vector<std::pair<double, long>> busiest;
    for (const auto& thread : threadsAtEnd)
    {
        const auto before(threadsAtStart.find(thread.first));
        if (thread.first != selfId)
        {
            busiest.push_back(std::make_pair(
                thread.second - ((threadsAtStart.end() == before) ? 0.0 : before->second), thread.first));
        }
    }
    std::sort(busiest.rbegin(), busiest.rend());
    const double share(controllerCpu / wall);
    std::fprintf(report, "  metering %u endpoints x %.0f lists/s for %.1f s: controller CPU %.3f cores (target <= 0.2: "
                         "%s); simulators %.3f cores; load average %s\n",
                 devices, rate, wall, share, (share <= 0.2) ? "met" : "MISSED",
                 (sentAfter.simulatorCpu - sentBefore.simulatorCpu) / wall, LoadAverage().c_str());
    std::fprintf(report, "    lists in the window: sent %llu, received %llu (%.0f/s; %llu meter callbacks)\n",
                 static_cast<unsigned long long>(sentAfter.sent - sentBefore.sent),
                 static_cast<unsigned long long>(receivedInWindow), receivedInWindow / wall,
                 static_cast<unsigned long long>(callsInWindow));
    std::fprintf(report, "    lists over the whole run: sent %llu, received %llu: %s\n",
                 static_cast<unsigned long long>(sentTotal.sent), static_cast<unsigned long long>(receivedTotal),
                 (sentTotal.sent == receivedTotal) ? "none lost (met)" : "LOST OR DUPLICATED (MISSED)");
    std::fprintf(report, "    busiest threads (CPU s in the window):");
    for (std::size_t i(0); (i < busiest.size()) && (i < 4); ++i)
    {
        std::fprintf(report, " %.2f", busiest[i].first);
    }
    std::fprintf(report, "\n");
    std::fflush(report);

    // The stop with everything connected.
    const Clock::time_point stopStart(Clock::now());
    endOcaController();
    int ended(0);
    const bool stopped(WaitFor(
        [&]() {
            isProgEnded(&ended);
            return 1 == ended;
        },
        120.0));
    const double stopSeconds(Since(stopStart));
    if (stopped)
    {
        controller.join();
    }
    // Threads of the DNS-SD library end a moment after their references.
    WaitFor([&]() { return CountEntries("/proc/self/task") <= threadsBefore; }, 5.0);
    std::fprintf(report, "  stop with %u connected: %.2f s (target 15 s: %s); left behind: %ld threads, %ld "
                         "descriptors; resident %.1f MiB\n",
                 devices, stopSeconds, (stopped && (stopSeconds <= 15.0)) ? "met" : "MISSED",
                 static_cast<long>(CountEntries("/proc/self/task")) - static_cast<long>(threadsBefore),
                 static_cast<long>(CountEntries("/proc/self/fd")) - static_cast<long>(descriptorsBefore),
                 ResidentMiB());
    std::fflush(report);

    // The library again, with the controller gone, in the reverse order;
    // each reference is the mean of its two passes.
    const double heldAfter(LibraryResolveSeconds(gs_prefix, devices, parallel, allowedSeconds, true));
    const double libraryAfter(LibraryResolveSeconds(gs_prefix, devices, parallel, allowedSeconds));
    const auto mean([](double before, double after) {
        return ((before > 0.0) && (after > 0.0)) ? (before + after) / 2.0 : -1.0;
    });
    const double library(mean(libraryBefore, libraryAfter));
    const double held(mean(heldBefore, heldAfter));
    const double ratio(((subscribedAt >= 0.0) && (library > 0.0)) ? subscribedAt / library : -1.0);
    const double heldRatio(((subscribedAt >= 0.0) && (held > 0.0)) ? subscribedAt / held : -1.0);
    std::fprintf(report, "  the library again after the stop: %.2f s, with a registration held %.2f s; subscribed "
                         "after %.2f s = %.2fx the library's mean %.2f s (target 1.15x: %s), %.2fx its mean with a "
                         "registration held %.2f s\n",
                 libraryAfter, heldAfter, subscribedAt, ratio, library,
                 ((ratio > 0.0) && (ratio <= 1.15)) ? "met" : "MISSED", heldRatio, held);
    std::fflush(report);

    Ask(pipes, "stop");
    int status(0);
    ::waitpid(helper, &status, 0);
    std::fflush(stdout);
    ::close(STDOUT_FILENO);
    ::close(STDERR_FILENO);
    reader.join();
    if (!stopped)
    {
        std::_Exit(2);
    }
    return 0;
}

void RaiseDescriptorLimit()
{
    rlimit limit{};
    if (0 == ::getrlimit(RLIMIT_NOFILE, &limit))
    {
        limit.rlim_cur = limit.rlim_max;
        static_cast<void>(::setrlimit(RLIMIT_NOFILE, &limit));
    }
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<unsigned> counts{100, 1000};
    double rate(10.0);
    double window(10.0);
    for (int i(1); i + 1 < argc; i += 2)
    {
        const std::string option(argv[i]);
        if ("--devices" == option)
        {
            counts.clear();
            std::istringstream list(argv[i + 1]);
            std::string item;
            while (std::getline(list, item, ','))
            {
                counts.push_back(static_cast<unsigned>(std::atoi(item.c_str())));
            }
        }
        else if ("--rate" == option)
        {
            rate = std::atof(argv[i + 1]);
        }
        else if ("--progress" == option)
        {
            gs_progress = (0 != std::atoi(argv[i + 1]));
        }
        else if ("--window" == option)
        {
            window = std::atof(argv[i + 1]);
        }
        else
        {
            std::fprintf(stderr, "usage: %s [--devices 100,1000] [--rate 10] [--window 10] [--progress 0|1]\n", argv[0]);
            return 2;
        }
    }
    if (nullptr == std::getenv("OCA_PRIVATE_DNSSD"))
    {
        // Never against the machine's own daemon and network.
        std::vector<char*> arguments{const_cast<char*>("bash"),
                                     const_cast<char*>(OCA_SOURCE_DIR "/scripts/with-private-dnssd.sh")};
        for (int i(0); i < argc; ++i)
        {
            arguments.push_back(argv[i]);
        }
        arguments.push_back(nullptr);
        ::execvp("bash", arguments.data());
        std::perror("bash");
        return 1;
    }
    RaiseDescriptorLimit();
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    std::printf("Controller scale benchmark: descriptor limit %llu\n", static_cast<unsigned long long>(limit.rlim_cur));
    int failures(0);
    for (unsigned devices : counts)
    {
        std::printf("%u endpoints:\n", devices);
        std::fflush(stdout);
        const pid_t scenario(::fork());
        if (0 == scenario)
        {
            // The controller's run directory: its configuration file and logs.
            char directory[] = "/tmp/oca-scale-XXXXXX";
            if ((nullptr == ::mkdtemp(directory)) || (0 != ::chdir(directory)))
            {
                std::_Exit(1);
            }
            FILE* report(::fdopen(::dup(STDOUT_FILENO), "w"));
            const int result(RunScenario(devices, rate, window, report));
            std::fclose(report);
            static_cast<void>(::unlink((std::string(directory) + "/OcfConfig.ini").c_str()));
            static_cast<void>(::rmdir(directory));
            std::_Exit(result);
        }
        int status(0);
        ::waitpid(scenario, &status, 0);
        if (!WIFEXITED(status) || (0 != WEXITSTATUS(status)))
        {
            std::printf("  the scenario failed (status %d)\n", status);
            ++failures;
        }
    }
    return (0 == failures) ? 0 : 1;
}
