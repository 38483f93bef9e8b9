/*
 * Exercises the lifecycle of the Linux thread wrapper: Initialize with a body, Start, then Join
 * with a bounded, zero or blocking timeout, then Terminate. Terminate cancels a body that is still
 * running. Each body signals an event semaphore when it starts, so a test joins or cancels only
 * once the thread is running. Tests that cancel are skipped under ThreadSanitizer, and the death
 * tests check the assertions on misuse.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfEventSemaphore.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfMutex.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfThread.h"
#include "support/ScopedHostInterface.h"
#include "support/ThreadSanitizerSkip.h"

namespace
{
const INT32 BOUND_MS = 10000;  // bound of every wait for something that must happen


// A body that signals when it starts and sleeps for the given time.
class SleepingBody : public IOcfThread::IOcfThreadStart
{
public:
    explicit SleepingBody(INT32 sleepMs) : m_sleepMs(sleepMs), m_finished(false) {}

    UINT32 OnThreadExecute() override
    {
        // The signal comes before the sleep, so a join or cancel that follows finds the body
        // inside ThreadSleep.
        m_started.Signal();
        IOcfThread::ThreadSleep(m_sleepMs);
        // This stays false when a cancel cuts the sleep short, which the terminate test checks.
        m_finished = true;
        return 0;
    }

    INT32 m_sleepMs;
    LinuxOcfEventSemaphore m_started;
    std::atomic<bool> m_finished;
};

// Holds a platform mutex across a cancellation point, then waits for ever.
class LockHoldingBody : public IOcfThread::IOcfThreadStart
{
public:
    explicit LockHoldingBody(IOcfMutex& mutex) : m_mutex(mutex), m_released(false) {}

    UINT32 OnThreadExecute() override
    {
        m_mutex.Take();
        m_holding.Signal();
        IOcfThread::ThreadSleep(100);  // a cancel may arrive here
        // The cancel test expects m_released to be true after Terminate, so a cancel requested
        // during the sleep above must not end the body before this Release.
        m_mutex.Release();
        m_released = true;
        // This never returns on its own, so Terminate always has a running thread to end.
        IOcfThread::ThreadSleep(TIMEOUT_BLOCK);
        return 0;
    }

    IOcfMutex& m_mutex;
    LinuxOcfEventSemaphore m_holding;
    std::atomic<bool> m_released;
};
}

TEST(LinuxOcfThreadTest, JoinTimesOutWithItsWarningThenTerminateEndsTheThread)
{
    OCA_SKIP_UNDER_TSAN(OCA_TSAN_CANNOT_FOLLOW_CANCEL);
    auto body = std::make_unique<SleepingBody>(1000);
    auto thread = std::make_unique<LinuxOcfThread>();
    ASSERT_TRUE(thread->Initialize(*body));
    ASSERT_TRUE(thread->Start());
    ASSERT_TRUE(body->m_started.Wait(BOUND_MS));

    ScopedHostInterface host;
    // 200 ms is shorter than the body's 1000 ms sleep, so the join fails and logs exactly one
    // warning to the scoped host's sink.
    EXPECT_FALSE(thread->Join(200));
    ASSERT_EQ(1u, host.Sink().Count());
    EXPECT_EQ(OCA_LOG_LVL_WARNING, host.Sink().Lines()[0].level);
    EXPECT_TRUE(host.Sink().Contains(" Warning:"));
    EXPECT_TRUE(host.Sink().HasMessage("Joining the thread did not succeed within the specified timeout of 200 ms"));

    // Terminate waits until the cancelled thread is gone: freeing the object
    // and its body right afterwards must be safe (checked by the sanitizers).
    thread->Terminate();
    // The cancel cut the 1000 ms sleep short, so the body never reached its end.
    EXPECT_FALSE(body->m_finished);
    thread.reset();
    body.reset();
}

TEST(LinuxOcfThreadTest, JoinNoWaitAndBlock)
{
    OCA_SKIP_UNDER_TSAN(OCA_TSAN_CANNOT_FOLLOW_CANCEL);
    SleepingBody body(50);
    LinuxOcfThread thread;
    ASSERT_TRUE(thread.Initialize(body));
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(body.m_started.Wait(BOUND_MS));
    EXPECT_TRUE(thread.Join(TIMEOUT_BLOCK));
    EXPECT_TRUE(body.m_finished);
    // A join after the thread has ended succeeds even with no wait.
    EXPECT_TRUE(thread.Join(TIMEOUT_NOWAIT));
    thread.Terminate();

    // The object is reused after Terminate with a body that sleeps for the whole bound, so the
    // zero-timeout join fails and prints its warning.
    SleepingBody longBody(BOUND_MS);
    ASSERT_TRUE(thread.Initialize(longBody));
    ASSERT_TRUE(thread.Start());
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(thread.Join(TIMEOUT_NOWAIT));
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("within the specified timeout of 0 ms\n")) << out;
    ::testing::internal::CaptureStdout();
    // The output is captured and discarded so whatever Terminate prints stays out of the test log.
    thread.Terminate();
    static_cast<void>(::testing::internal::GetCapturedStdout());
}

TEST(LinuxOcfThreadTest, ObjectCanBeReusedAfterTerminate)
{
    OCA_SKIP_UNDER_TSAN(OCA_TSAN_CANNOT_FOLLOW_CANCEL);
    LinuxOcfThread thread;
    for (int round = 0; round < 3; ++round)
    {
        // This body returns at once; three rounds show that Initialize and Start work again after
        // each Terminate.
        SleepingBody body(0);
        ASSERT_TRUE(thread.Initialize(body));
        ASSERT_TRUE(thread.Start());
        EXPECT_TRUE(thread.Join(BOUND_MS));
        thread.Terminate();
    }
}

TEST(LinuxOcfThreadTest, StartWithoutInitializeIsRefused)
{
    LinuxOcfThread thread;
    ::testing::internal::CaptureStdout();
    // Start refuses an object that was never initialized and prints a warning instead.
    EXPECT_FALSE(thread.Start());
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("Warning:")) << out;
    EXPECT_NE(std::string::npos, out.find(") Trying to start an uninitialized thread\n")) << out;
}

TEST(LinuxOcfThreadTest, CancelNeverLeavesAPlatformMutexTaken)
{
    OCA_SKIP_UNDER_TSAN(OCA_TSAN_CANNOT_FOLLOW_CANCEL);
    LinuxOcfMutex mutex;
    LockHoldingBody body(mutex);
    LinuxOcfThread thread;
    ASSERT_TRUE(thread.Initialize(body));
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(body.m_holding.Wait(BOUND_MS));
    ::testing::internal::CaptureStdout();
    thread.Terminate();  // cancel requested while the body holds the mutex
    static_cast<void>(::testing::internal::GetCapturedStdout());
    // The flag is set only after Release, so true means the cancel did not end the body while it
    // held the mutex, and the Take below succeeds.
    EXPECT_TRUE(body.m_released);
    EXPECT_TRUE(mutex.Take());
    mutex.Release();
}

TEST(LinuxOcfThreadTest, DestroyingARunningThreadWaitsForItsEnd)
{
    OCA_SKIP_UNDER_TSAN(OCA_TSAN_CANNOT_FOLLOW_CANCEL);
    auto body = std::make_unique<SleepingBody>(TIMEOUT_BLOCK);
    auto thread = std::make_unique<LinuxOcfThread>();
    ASSERT_TRUE(thread->Initialize(*body));
    ASSERT_TRUE(thread->Start());
    ASSERT_TRUE(body->m_started.Wait(BOUND_MS));
    // The body sleeps without end, so destroying the wrapper must wait for the thread to end
    // before the body is freed on the next line.
    thread.reset();
    body.reset();
}

TEST(LinuxOcfThreadTest, SleepZeroReturns)
{
    IOcfThread::ThreadSleep(TIMEOUT_NOWAIT);
}

TEST(LinuxOcfThreadDeathTest, JoinOfAThreadNeverStartedIsAProgrammingError)
{
    LinuxOcfThread thread;
    // Join before Initialize and Start fails the assertion on both flags.
    EXPECT_DEATH(thread.Join(0), "m_threadInitialized && m_threadCreated");
}

TEST(LinuxOcfThreadDeathTest, NegativeTimeOutOtherThanBlockIsAProgrammingError)
{
    // Only TIMEOUT_BLOCK may be negative, so -2 fails the assertion.
    EXPECT_DEATH(IOcfThread::ThreadSleep(-2), "TIMEOUT_BLOCK == interval");
}
