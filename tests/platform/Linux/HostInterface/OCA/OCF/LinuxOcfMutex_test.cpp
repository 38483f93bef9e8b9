/*
 * Checks that a mutex taken by one thread keeps another thread's Take waiting until it is
 * released. It also checks that a second Take by the holding thread fails the assertion on the
 * holder's thread id.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfEventSemaphore.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfMutex.h"

TEST(LinuxOcfMutexTest, TakeByAnotherThreadWaitsForRelease)
{
    LinuxOcfMutex mutex;
    LinuxOcfEventSemaphore taken;
    std::atomic<bool> released(false);
    std::atomic<bool> sawRelease(false);
    ASSERT_TRUE(mutex.Take());
    std::thread other([&] {
        EXPECT_TRUE(mutex.Take());
        sawRelease = released.load();
        taken.Signal();
        mutex.Release();
    });
    // The 50 ms wait times out while the other thread is still blocked in Take.
    EXPECT_FALSE(taken.Wait(50));
    // This is set before Release, so the other thread must see true once it gets the mutex.
    released = true;
    mutex.Release();
    EXPECT_TRUE(taken.Wait(10000));
    other.join();
    EXPECT_TRUE(sawRelease);
    EXPECT_TRUE(mutex.Take());
    mutex.Release();
}

TEST(LinuxOcfMutexDeathTest, SecondTakeBySameThreadIsAProgrammingError)
{
    LinuxOcfMutex mutex;
    EXPECT_DEATH(
        {
            mutex.Take();
            mutex.Take();
        },
        "m_lockedThreadId != ::pthread_self\\(\\)");
}
