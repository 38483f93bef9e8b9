/*
 * Benchmarks OcfSelectableSet::Select: an empty wait that should sleep its 50 ms time-out, and a
 * zero time-out pass over 16 or 256 bound UDP sockets with one datagram waiting on the first.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Socket.h"

// A wait without objects sleeps for its time-out (50 ms expected per pass).
static void BM_SelectWithoutSets(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(OcfSelectableSet::Select(nullptr, nullptr, nullptr, 50, true));
    }
}
BENCHMARK(BM_SelectWithoutSets)->Unit(benchmark::kMillisecond)->Iterations(10);

// One network pass over many idle sockets and one with data waiting.
static void BM_SelectOneReadableAmongMany(benchmark::State& state)
{
    std::vector<std::unique_ptr<LinuxOcp1Socket>> sockets;
    for (int i = 0; i < state.range(0); i++)
    {
        sockets.emplace_back(new LinuxOcp1Socket());
        sockets.back()->SetTransportProtocolType(PROTOCOL_UDP);
        sockets.back()->Open();
        sockets.back()->Bind(0);
    }
    const char data[] = "x";
    // The last socket sends one byte to the first; nothing in the loop receives it, so it stays
    // waiting for every pass.
    sockets.back()->SendTo(data, 1, "127.0.0.1", sockets.front()->GetPort());
    for (auto _ : state)
    {
        // The set is rebuilt each pass, so adding every socket is timed together with Select.
        OcfSelectableSet readSet;
        for (auto& socket : sockets)
        {
            readSet.Add(*socket);
        }
        benchmark::DoNotOptimize(OcfSelectableSet::Select(&readSet, nullptr, nullptr, 0, true));
    }
}
BENCHMARK(BM_SelectOneReadableAmongMany)->Arg(16)->Arg(256);
