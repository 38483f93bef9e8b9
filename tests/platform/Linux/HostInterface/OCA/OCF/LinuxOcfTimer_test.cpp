/*
 * Exercises IOcfTimer's static clock helpers and the LinuxOcfTimer life cycle. The clock tests
 * drive a FakeClockSource, so the 32-bit tick wrap and the failure paths are checked at exact
 * values. The timer tests run real timer threads and are skipped under ThreadSanitizer. They learn
 * of each elapse through CountingElapse, whose semaphore is signalled from the callback, and every
 * wait is bounded at 10 s. The order of calls used is Initialize, then Start, then Stop or
 * Terminate. After Stop the timer counts as uninitialized, so a later Start is refused.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfEventSemaphore.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfTimer.h"
#include "support/FakeClockSource.h"
#include "support/ThreadSanitizerSkip.h"

namespace
{
// Fields are atomic because OnTimerElapsed writes them on the timer's thread while the test thread
// reads them.
class CountingElapse : public IOcfTimer::IOcfTimerElapse
{
public:
    // Stores the context and bumps the count before signalling, so a waiter woken by the signal
    // already sees both updated.
    void OnTimerElapsed(void* context) override
    {
        m_context = context;
        ++m_count;
        m_elapsed.Signal();
    }

    std::atomic<void*> m_context{nullptr};
    std::atomic<int> m_count{0};
    LinuxOcfEventSemaphore m_elapsed;
};

// 2^32 ms, the monotonic time at which the 32-bit tick count comes back to zero.
const UINT64 WRAP_MS = UINT64(1) << 32;
}

TEST(IOcfTimerClockTest, TickCountWrapsAfter32Bits)
{
    FakeClockSource clock;
    clock.SetMonotonicMilliseconds(WRAP_MS - 1);
    // The tick count is the monotonic milliseconds modulo 2^32: 2^32 - 1 gives 0xFFFFFFFF, and
    // 2^32 + 5 gives 5.
    EXPECT_EQ(0xFFFFFFFFu, IOcfTimer::GetTimerTickCount());
    clock.SetMonotonicMilliseconds(WRAP_MS + 5);
    EXPECT_EQ(5u, IOcfTimer::GetTimerTickCount());
    clock.SetFailing(true);
    // A failing clock reads as tick 0 rather than an error.
    EXPECT_EQ(0u, IOcfTimer::GetTimerTickCount());
}

TEST(IOcfTimerClockTest, ElapsedAcrossTheWrap)
{
    FakeClockSource clock;
    clock.SetMonotonicMilliseconds(WRAP_MS + 15);
    // Started 16 ms before the wrap, with tick now 15: 15 - 0xFFFFFFF0 taken modulo 2^32 is 31,
    // which is below the period of 32.
    EXPECT_FALSE(IOcfTimer::IsTimerElapsed(0xFFFFFFF0u, 32));
    clock.SetMonotonicMilliseconds(WRAP_MS + 16);
    // At tick 16 the unsigned difference reaches 32, so a period is elapsed once the difference is
    // at least the period.
    EXPECT_TRUE(IOcfTimer::IsTimerElapsed(0xFFFFFFF0u, 32));
    clock.SetMonotonicMilliseconds(1000);
    // A period of 0 counts as elapsed at once, while a period of 1 at the same tick does not.
    EXPECT_TRUE(IOcfTimer::IsTimerElapsed(1000, 0));
    EXPECT_FALSE(IOcfTimer::IsTimerElapsed(1000, 1));
}

TEST(IOcfTimerClockTest, TimeNowReadsTheWallClockAndKeepsOutputsOnFailure)
{
    FakeClockSource clock;
    clock.SetRealTime(1700000000u, 123u);
    UINT64 seconds = 0;
    UINT32 nanoSeconds = 0;
    EXPECT_TRUE(IOcfTimer::GetTimeNow(seconds, nanoSeconds));
    EXPECT_EQ(1700000000u, seconds);
    EXPECT_EQ(123u, nanoSeconds);

    clock.SetFailing(true);
    // Non-zero presets show that a failed read leaves both outputs untouched.
    seconds = 7;
    nanoSeconds = 8;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(IOcfTimer::GetTimeNow(seconds, nanoSeconds));
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("Error:")) << out;
    EXPECT_EQ(7u, seconds);
    EXPECT_EQ(8u, nanoSeconds);
}

TEST(IOcfTimerClockDeathTest, PeriodOfAllOnesIsAProgrammingError)
{
    // The text must match the failed assertion's message; the largest period is refused.
    EXPECT_DEATH(IOcfTimer::IsTimerElapsed(0, 0xFFFFFFFFu), "period < 0xFFFFFFFF");
}

TEST(LinuxOcfTimerTest, ZeroPeriodIsRefused)
{
    CountingElapse elapse;
    LinuxOcfTimer timer;
    // A zero period fails Initialize and leaves the timer not running.
    EXPECT_FALSE(timer.Initialize(false, 0, elapse));
    EXPECT_FALSE(timer.IsRunning());
}

TEST(LinuxOcfTimerTest, OneShotFiresWithItsContextAndStoppedTimerRefusesStart)
{
    OCA_SKIP_UNDER_TSAN(OCA_TSAN_CANNOT_RUN_TIMER_THREADS);
    CountingElapse elapse;
    LinuxOcfTimer timer;
    int context = 0;
    ASSERT_TRUE(timer.Initialize(false, 10, elapse));
    // IsRunning is already true after Initialize, before Start is called.
    EXPECT_TRUE(timer.IsRunning());
    ASSERT_TRUE(timer.Start(&context));
    EXPECT_TRUE(elapse.m_elapsed.Wait(10000));
    EXPECT_EQ(&context, elapse.m_context.load());

    EXPECT_TRUE(timer.Stop());
    EXPECT_FALSE(timer.IsRunning());
    ::testing::internal::CaptureStdout();
    // Start after Stop is refused with the "uninitialized" message, so Stop undoes Initialize as
    // well.
    EXPECT_FALSE(timer.Start(&context));
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find(") Trying to start an uninitialized timer\n")) << out;
}

TEST(LinuxOcfTimerTest, PeriodicTimerRepeats)
{
    OCA_SKIP_UNDER_TSAN(OCA_TSAN_CANNOT_RUN_TIMER_THREADS);
    CountingElapse elapse;
    LinuxOcfTimer timer;
    ASSERT_TRUE(timer.Initialize(true, 5, elapse));
    ASSERT_TRUE(timer.Start(nullptr));
    EXPECT_TRUE(elapse.m_elapsed.Wait(10000));
    EXPECT_TRUE(elapse.m_elapsed.Wait(10000));
    timer.Terminate();
    EXPECT_FALSE(timer.IsRunning());
    // Terminate has waited for callbacks under way: none comes any more, and
    // the timer and the callback object may go at once.
    const int count = elapse.m_count;
    // Passes unless a signal arrives within 30 ms and the count has also changed since Terminate
    // returned.
    EXPECT_FALSE(elapse.m_elapsed.Wait(30) && (elapse.m_count != count));
}

TEST(LinuxOcfTimerTest, FastTimersCanBeDestroyedRightAfterStopping)
{
    OCA_SKIP_UNDER_TSAN(OCA_TSAN_CANNOT_RUN_TIMER_THREADS);
    // Twenty rounds with a 1 ms period raise the chance that a callback is under way when the
    // timer is destroyed.
    for (int round = 0; round < 20; ++round)
    {
        auto elapse = std::make_unique<CountingElapse>();
        auto timer = std::make_unique<LinuxOcfTimer>();
        ASSERT_TRUE(timer->Initialize(true, 1, *elapse));
        ASSERT_TRUE(timer->Start(nullptr));
        EXPECT_TRUE(elapse->m_elapsed.Wait(10000));
        // The timer goes first because it holds a reference to the callback object, which must
        // outlive it.
        timer.reset();
        elapse.reset();
    }
}

namespace
{
// Stops its own timer from inside the callback.
class SelfStoppingElapse : public IOcfTimer::IOcfTimerElapse
{
public:
    void OnTimerElapsed(void* context) override
    {
        LinuxOcfTimer* pTimer = static_cast<LinuxOcfTimer*>(context);
        // exchange lets only the first elapse stop the timer and signal, even if another elapse is
        // already running.
        if (!m_stopped.exchange(true))
        {
            pTimer->Stop();
            m_done.Signal();
        }
    }
    std::atomic<bool> m_stopped{false};
    LinuxOcfEventSemaphore m_done;
};
}

TEST(LinuxOcfTimerTest, CallbackMayStopItsOwnTimer)
{
    OCA_SKIP_UNDER_TSAN(OCA_TSAN_CANNOT_RUN_TIMER_THREADS);
    SelfStoppingElapse elapse;
    LinuxOcfTimer timer;
    ASSERT_TRUE(timer.Initialize(true, 2, elapse));
    // The timer's own address is the context, so the callback can reach the timer it must stop.
    ASSERT_TRUE(timer.Start(&timer));
    EXPECT_TRUE(elapse.m_done.Wait(10000));
    EXPECT_FALSE(timer.IsRunning());
}
