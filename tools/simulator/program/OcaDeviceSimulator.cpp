// OcaDeviceSimulator: serves simulated AES70 devices on 127.0.0.1 until
// SIGINT or SIGTERM.

#include <getopt.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsServiceApi.h"
#include "simulator/DeviceSimulator.h"

namespace
{
// Help text, printed to standard output by -h or --help, after which the program exits with status
// 0 without starting any device.
const char* const gs_usage =
    "Usage: OcaDeviceSimulator [OPTION]...\n"
    "Serves simulated AES70 devices over OCP.1 on 127.0.0.1, each on its own TCP\n"
    "and UDP port, until interrupted (SIGINT or SIGTERM).\n"
    "\n"
    "  -e, --endpoints=N     endpoints to simulate (default 1)\n"
    "  -g, --gateways=N      gateways to simulate (default 0)\n"
    "  -p, --pds=N           power-distribution units to simulate (default 0)\n"
    "  -c, --controllers=N   other controllers to simulate (default 0)\n"
    "  -n, --name-prefix=P   instance names are P<Kind><n> (default \"Test\")\n"
    "  -r, --meter-rate=R    observation lists per second per subscribed\n"
    "                        observer list (default 0: none)\n"
    "  -a, --advertise       register every device with DNS-SD as \"_oca._tcp\"\n"
    "      --no-advertise    do not register (the default)\n"
    "  -h, --help            show this text and exit\n"
    "\n"
    "Prints one line per device: name, TCP port, UDP port.\n";

// The options that count the devices of each kind, in the order of counts.
const char gs_countOptions[] = "egpc";

// Parses a decimal device count and returns false unless the whole text was consumed, the text was
// not empty and the value is at most 100000; for example "12" gives 12 and true, while "12x" stops
// at 'x' and gives false.
bool ParseCount(const char* text, unsigned long& value)
{
    char* end(nullptr);
    value = std::strtoul(text, &end, 10);
    return (nullptr != end) && ('\0' == *end) && ('\0' != *text) && (value <= 100000);
}
} // namespace

int main(int argc, char** argv)
{
    LinuxDnsServiceApi::QuietCompatibilityBanner();
    // Indexed like gs_countOptions: endpoints, gateways, PDS units, controllers; only endpoints
    // default to one.
    unsigned long counts[4] = {1, 0, 0, 0};
    std::string prefix("Test");
    double rate(0.0);
    bool advertise(false);
    const option options[] = {{"endpoints", required_argument, nullptr, 'e'},
                              {"gateways", required_argument, nullptr, 'g'},
                              {"pds", required_argument, nullptr, 'p'},
                              {"controllers", required_argument, nullptr, 'c'},
                              {"name-prefix", required_argument, nullptr, 'n'},
                              {"meter-rate", required_argument, nullptr, 'r'},
                              {"advertise", no_argument, nullptr, 'a'},
                              {"no-advertise", no_argument, nullptr, 'A'},
                              {"help", no_argument, nullptr, 'h'},
                              {nullptr, 0, nullptr, 0}};
    int option(0);
    // The short-option string has no 'A', so --no-advertise exists only in long form; unknown
    // options come back as '?' and fall to the default case.
    while (-1 != (option = ::getopt_long(argc, argv, "e:g:p:c:n:r:ah", options, nullptr)))
    {
        bool valid(true);
        switch (option)
        {
        case 'n':
            prefix = optarg;
            break;
        case 'r':
        {
            char* end(nullptr);
            rate = std::strtod(optarg, &end);
            // The rate must be a complete number from 0 to 1000; otherwise the usage hint is
            // printed and the program exits.
            valid = (nullptr != end) && ('\0' == *end) && (rate >= 0.0) && (rate <= 1000.0);
            break;
        }
        case 'a':
            advertise = true;
            break;
        case 'A':
            advertise = false;
            break;
        case 'h':
            std::fputs(gs_usage, stdout);
            return 0;
        default:
        {
            // The zero check matters because strchr finds the string's terminating null for 0,
            // which would give index 4, past the end of counts; any option not in "egpc", such as
            // '?', yields null and fails.
            const char* const kind((0 != option) ? std::strchr(gs_countOptions, option) : nullptr);
            // The offset into "egpc" picks the count, so 'p' lands on counts[2].
            valid = (nullptr != kind) && ParseCount(optarg, counts[kind - gs_countOptions]);
            break;
        }
        }
        if (!valid)
        {
            std::fprintf(stderr, "Try 'OcaDeviceSimulator --help' for more information.\n");
            // Status 2 marks a command-line error; status 1 is kept for failures once the
            // simulator is built.
            return 2;
        }
    }
    if (optind < argc)
    {
        std::fprintf(stderr, "OcaDeviceSimulator: unexpected argument '%s'\n", argv[optind]);
        return 2;
    }

    // Two sockets per device: a thousand devices need more than the usual
    // soft limit of descriptors.
    rlimit files{};
    // Raises only the soft limit up to the hard one; any failure is ignored and startup continues.
    if ((0 == ::getrlimit(RLIMIT_NOFILE, &files)) && (files.rlim_cur < files.rlim_max))
    {
        files.rlim_cur = files.rlim_max;
        static_cast<void>(::setrlimit(RLIMIT_NOFILE, &files));
    }

    // The serving thread must not take the stop signals: main waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before the simulator exists, so threads it starts inherit the mask; sigwait below
    // also needs the signals blocked to receive them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    SimulatorOptions simulatorOptions;
    simulatorOptions.advertise = advertise;
    // Alone in its process, the simulator logs where the stack logs: with no
    // host interface set up, to standard output.
    simulatorOptions.log = &OcfHostInterface::GetLogger();
    try
    {
        DeviceSimulator simulator(simulatorOptions);
        const SimulatedDeviceKind kinds[4] = {SimulatedDeviceKind::ENDPOINT, SimulatedDeviceKind::GATEWAY,
                                              SimulatedDeviceKind::PDS, SimulatedDeviceKind::CONTROLLER};
        for (int k(0); k < 4; ++k)
        {
            // Devices of each kind are numbered from 1, so with the default prefix the second
            // gateway becomes TestGateway2 per the usage text.
            for (unsigned long n(1); n <= counts[k]; ++n)
            {
                simulator.AddDevice(kinds[k],
                                    DeviceSimulator::MakeName(prefix, kinds[k], static_cast<unsigned>(n)));
            }
        }
        // All devices are added before Start, and the observation rate is applied only after Start
        // succeeds.
        if (!simulator.Start())
        {
            std::fprintf(stderr, "OcaDeviceSimulator: cannot start\n");
            return 1;
        }
        simulator.SetObservationRate(rate);
        for (std::size_t i(0); i < simulator.DeviceCount(); ++i)
        {
            SimulatedDevice& device(simulator.Device(i));
            std::printf("%s %u %u\n", device.GetName().c_str(), device.GetTcpPort(), device.GetUdpPort());
        }
        // Flushed so a reader on a pipe gets every device line before the program blocks waiting
        // for a signal.
        std::fflush(stdout);
        int received(0);
        // Blocks until SIGINT or SIGTERM arrives; which one it was does not change the shutdown.
        sigwait(&stopSignals, &received);
        simulator.Stop();
    }
    catch (const std::exception& error)
    {
        // Any standard exception from building, adding, starting or stopping ends the program with
        // status 1.
        std::fprintf(stderr, "OcaDeviceSimulator: %s\n", error.what());
        return 1;
    }
    return 0;
}
