/*
 * Reads the monotonic and real-time system clocks behind a virtual interface and keeps one
 * process-wide replacement source in an atomic pointer; GetCurrent returns that source or, when
 * none is installed, a built-in one that reads the system clocks.
 */
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfClockSource.h"

#include <atomic>
#include <time.h>

namespace
{
bool ReadClock(clockid_t clock, UINT64& seconds, UINT32& nanoSeconds)
{
    timespec now;
    if (0 != ::clock_gettime(clock, &now))
    {
        return false;
    }
    seconds = static_cast<UINT64>(now.tv_sec);
    // tv_nsec stays below one billion, so it fits 32 bits.
    nanoSeconds = static_cast<UINT32>(now.tv_nsec);
    return true;
}

std::atomic<const LinuxOcfClockSource*> gs_pCurrent(nullptr);
}

LinuxOcfClockSource::~LinuxOcfClockSource()
{
}

bool LinuxOcfClockSource::GetMonotonicTime(UINT64& seconds, UINT32& nanoSeconds) const
{
    return ReadClock(CLOCK_MONOTONIC, seconds, nanoSeconds);
}

bool LinuxOcfClockSource::GetRealTime(UINT64& seconds, UINT32& nanoSeconds) const
{
    return ReadClock(CLOCK_REALTIME, seconds, nanoSeconds);
}

const LinuxOcfClockSource& LinuxOcfClockSource::GetCurrent()
{
    static const LinuxOcfClockSource s_systemClock;
    const LinuxOcfClockSource* pCurrent = gs_pCurrent.load();
    return (nullptr == pCurrent) ? s_systemClock : *pCurrent;
}

const LinuxOcfClockSource* LinuxOcfClockSource::SetCurrent(const LinuxOcfClockSource* source)
{
    // Returns the previous source so a caller can put it back.
    return gs_pCurrent.exchange(source);
}
