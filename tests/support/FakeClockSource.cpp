/*
 * Installs itself as the current Linux clock source on construction and restores the previous one
 * on destruction, so nested instances must end in reverse order. Reads return what the test set,
 * from atomics, so other threads may read while the test writes.
 */
#include "support/FakeClockSource.h"

#include <cerrno>

FakeClockSource::FakeClockSource()
    : m_monotonicMilliseconds(0), m_realSeconds(0), m_realNanoSeconds(0), m_failing(false), m_pPrevious(nullptr)
{
    m_pPrevious = LinuxOcfClockSource::SetCurrent(this);
}

FakeClockSource::~FakeClockSource()
{
    LinuxOcfClockSource::SetCurrent(m_pPrevious);
}

bool FakeClockSource::GetMonotonicTime(UINT64& seconds, UINT32& nanoSeconds) const
{
    if (m_failing)
    {
        // Fails with errno set, so callers' error paths run.
        errno = EINVAL;
        return false;
    }
    const UINT64 ms = m_monotonicMilliseconds.load();
    seconds = ms / 1000u;
    // Example: 1500 ms gives 1 s and 500000000 ns.
    nanoSeconds = static_cast<UINT32>((ms % 1000u) * 1000000u);
    return true;
}

bool FakeClockSource::GetRealTime(UINT64& seconds, UINT32& nanoSeconds) const
{
    if (m_failing)
    {
        errno = EINVAL;
        return false;
    }
    seconds = m_realSeconds.load();
    nanoSeconds = m_realNanoSeconds.load();
    return true;
}

void FakeClockSource::SetMonotonicMilliseconds(UINT64 milliseconds)
{
    m_monotonicMilliseconds = milliseconds;
}

void FakeClockSource::SetRealTime(UINT64 seconds, UINT32 nanoSeconds)
{
    m_realSeconds = seconds;
    m_realNanoSeconds = nanoSeconds;
}

void FakeClockSource::SetFailing(bool failing)
{
    m_failing = failing;
}
