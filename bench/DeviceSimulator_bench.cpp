/*
 * Benchmarks a DeviceSimulator with Google Benchmark. One benchmark fills a simulator with
 * endpoint devices, each given the same fast subscription that sends observation notifications
 * over UDP to one loopback receiver. It counts the datagrams, the simulator loop's CPU time and
 * its wakeups over a 3-second window. It then compares that CPU time with one thread making the
 * same number of plain sendto calls of a single encoded notification. The other benchmark times
 * adding and starting 1,000 endpoints.
 */
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "simulator/DeviceSimulator.h"

namespace
{
double ProcessCpuSeconds()
{
    timespec used{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

// Counts only the calling thread's CPU, so the raw sendto loop is measured apart from the
// simulator's thread.
double ThreadCpuSeconds()
{
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

int UdpSocket(OcaUint16& port)
{
    const int fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    socklen_t length(sizeof(address));
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // Asks for an 8 MiB receive buffer so datagrams arriving between drains can queue; the kernel
    // may cap the size it grants.
    const int buffer(8 * 1024 * 1024);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof(buffer));
    return fd;
}

// Receives what arrives within the given wall time; returns the datagrams.
std::uint64_t Drain(int fd, std::chrono::milliseconds window)
{
    std::uint64_t received(0);
    const auto end(std::chrono::steady_clock::now() + window);
    std::uint8_t buffer[2048];
    while (std::chrono::steady_clock::now() < end)
    {
        pollfd entry{fd, POLLIN, 0};
        // Waits at most 10 ms, so the deadline is checked again at least that often; a time-out or
        // error just loops.
        if (1 != ::poll(&entry, 1, 10))
        {
            continue;
        }
        // Non-blocking reads empty the queue; recv returns -1 once nothing is left, which ends the
        // inner loop.
        while (::recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT) > 0)
        {
            ++received;
        }
    }
    return received;
}
} // namespace

// 1,000 simulated endpoints, each sending 10 observation lists a second (13
// doubles, the endpoint meter list) to one UDP receiver. Reports the CPU
// share of the simulator's one thread, and as the raw limit the CPU time of
// plain sendto calls of the same datagrams from one thread.
static void BM_ThousandEndpointsTenObservationListsPerSecond(benchmark::State& state)
{
    const int devices(static_cast<int>(state.range(0)));
    const double rate(10.0);
    OcaUint16 port(0);
    const int receiver(UdpSocket(port));
    for (auto _ : state)
    {
        DeviceSimulator simulator;
        const SimSubscriptionRequest meters(SimFastSubscription(0x20000502, 3, 1, 9966, "127.0.0.1", port, SimBytes{0x00, 0x01}));
        for (int i(0); i < devices; ++i)
        {
            simulator.AddDevice(SimulatedDeviceKind::ENDPOINT).AddSubscription(meters);
        }
        simulator.Start();
        simulator.SetObservationRate(rate);
        // Throws away the first 500 ms, so datagrams from start-up and the rate change fall
        // outside the measured window.
        Drain(receiver, std::chrono::milliseconds(500));
        // The loop counters are cumulative, so only their differences across the window are
        // reported.
        const double cpuBefore(simulator.LoopCpuSeconds());
        const std::uint64_t wakeupsBefore(simulator.LoopWakeups());
        const auto wallBefore(std::chrono::steady_clock::now());
        const std::uint64_t received(Drain(receiver, std::chrono::milliseconds(3000)));
        const double wall(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count());
        const double cpu(simulator.LoopCpuSeconds() - cpuBefore);
        const std::uint64_t wakeups(simulator.LoopWakeups() - wakeupsBefore);
        simulator.Stop();

        // The raw limit: the same number of datagrams of the same size sent
        // by plain sendto calls.
        const SimBytes datagram(SimCodec().EncodeNotification(
            9966, 3, 1, meters.context, 0x20000502, 3, 1, SimCodec::ObservationPayload(std::vector<double>(13, 1.0))));
        OcaUint16 senderPort(0);
        const int sender(UdpSocket(senderPort));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        // The raw loop sends as many datagrams as the simulator should have sent, for example 1000
        // × 10 × 3.0 s = 30,000 sends, with any fraction truncated.
        const std::uint64_t sends(static_cast<std::uint64_t>(devices * rate * wall));
        const double rawBefore(ThreadCpuSeconds());
        for (std::uint64_t i(0); i < sends; ++i)
        {
            ::sendto(sender, datagram.data(), datagram.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&address),
                     sizeof(address));
            // Empties the receiver at i = 0, 1000, 2000 and so on so its buffer does not fill;
            // these recv calls count in the raw CPU time too.
            if (0 == (i % 1000))
            {
                std::uint8_t buffer[2048];
                while (::recv(receiver, buffer, sizeof(buffer), MSG_DONTWAIT) > 0)
                {
                }
            }
        }
        const double raw(ThreadCpuSeconds() - rawBefore);
        ::close(sender);

        state.counters["devices"] = devices;
        state.counters["datagrams_per_s"] = static_cast<double>(received) / wall;
        state.counters["expected_per_s"] = devices * rate;
        state.counters["sim_cpu_s_per_s"] = cpu / wall;
        state.counters["raw_sendto_cpu_s_per_s"] = raw / wall;
        // Simulator loop CPU per unit of raw sendto CPU; 0 when no raw time was measured, which
        // avoids a division by zero.
        state.counters["cpu_vs_raw"] = (raw > 0.0) ? cpu / raw : 0.0;
        state.counters["wakeups_per_s"] = static_cast<double>(wakeups) / wall;
    }
    ::close(receiver);
}
// Real time is used because the simulated sending runs on the simulator's own thread, not the
// benchmark thread.
BENCHMARK(BM_ThousandEndpointsTenObservationListsPerSecond)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Start (sockets bound, thread running) and stop of 1,000 endpoints.
static void BM_StartAndStopThousandEndpoints(benchmark::State& state)
{
    double startSeconds(0.0);
    for (auto _ : state)
    {
        const auto begin(std::chrono::steady_clock::now());
        DeviceSimulator simulator;
        for (int i(0); i < 1000; ++i)
        {
            simulator.AddDevice(SimulatedDeviceKind::ENDPOINT);
        }
        simulator.Start();
        // Covers construction, AddDevice and Start but not Stop; only the last iteration's value
        // is kept.
        startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        simulator.Stop();
    }
    state.counters["start_s"] = startSeconds;
    // Process CPU time since the process began, not per iteration.
    state.counters["process_cpu_s"] = ProcessCpuSeconds();
}
BENCHMARK(BM_StartAndStopThousandEndpoints)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
