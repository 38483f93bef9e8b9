/*
 * Tests the Linux event semaphore: signals are counted and each wait consumes one; a timed wait
 * with no signal fails without printing; a signal from another thread ends a blocking wait; and a
 * negative timeout such as -5 stops the process with an assertion on TIMEOUT_BLOCK.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfEventSemaphore.h"

TEST(LinuxOcfEventSemaphoreTest, CountsSignals)
{
    LinuxOcfEventSemaphore semaphore;
    EXPECT_TRUE(semaphore.Signal());
    EXPECT_TRUE(semaphore.Signal());
    EXPECT_TRUE(semaphore.Wait(TIMEOUT_NOWAIT));
    EXPECT_TRUE(semaphore.Wait(TIMEOUT_NOWAIT));
    // Two signals allow exactly two waits; the third finds the count at zero.
    EXPECT_FALSE(semaphore.Wait(TIMEOUT_NOWAIT));
}

TEST(LinuxOcfEventSemaphoreTest, TimedWaitWithoutSignalFailsSilently)
{
    LinuxOcfEventSemaphore semaphore;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(semaphore.Wait(50));
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
}

TEST(LinuxOcfEventSemaphoreTest, SignalFromAnotherThreadEndsABlockingWait)
{
    LinuxOcfEventSemaphore semaphore;
    std::thread signaller([&] { semaphore.Signal(); });
    EXPECT_TRUE(semaphore.Wait(TIMEOUT_BLOCK));
    signaller.join();
}

TEST(LinuxOcfEventSemaphoreDeathTest, NegativeTimeOutIsAProgrammingError)
{
    LinuxOcfEventSemaphore semaphore;
    EXPECT_DEATH(semaphore.Wait(-5), "TIMEOUT_BLOCK == timeout");
}
