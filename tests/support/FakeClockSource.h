#ifndef TESTS_SUPPORT_FAKECLOCKSOURCE_H
#define TESTS_SUPPORT_FAKECLOCKSOURCE_H

#include <atomic>

#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfClockSource.h"

// A clock the test drives: tick counts, wall-clock reads and log time stamps
// come from here while it is installed (from construction to destruction).
class FakeClockSource : public LinuxOcfClockSource
{
public:
    FakeClockSource();
    ~FakeClockSource() override;

    bool GetMonotonicTime(UINT64& seconds, UINT32& nanoSeconds) const override;
    bool GetRealTime(UINT64& seconds, UINT32& nanoSeconds) const override;

    // Monotonic time in milliseconds since boot.
    void SetMonotonicMilliseconds(UINT64 milliseconds);
    // Wall clock: seconds since 1970-01-01 UTC and nanoseconds.
    void SetRealTime(UINT64 seconds, UINT32 nanoSeconds);
    // Makes the clocks unreadable.
    void SetFailing(bool failing);

private:
    std::atomic<UINT64> m_monotonicMilliseconds;
    std::atomic<UINT64> m_realSeconds;
    std::atomic<UINT32> m_realNanoSeconds;
    std::atomic<bool> m_failing;
    const LinuxOcfClockSource* m_pPrevious;
};

#endif
