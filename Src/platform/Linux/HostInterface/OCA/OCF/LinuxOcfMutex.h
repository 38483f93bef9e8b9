#ifndef LINUX_OCF_MUTEX_H
#define LINUX_OCF_MUTEX_H

#include <pthread.h>

#include <atomic>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"

// POSIX mutex, not recursive; it records its holder to catch a second Take by
// the same thread.
class LinuxOcfMutex : public IOcfMutex
{
public:
    LinuxOcfMutex();
    ~LinuxOcfMutex() override;

    bool Take() override;
    void Release() override;

private:
    LinuxOcfMutex(const LinuxOcfMutex&) = delete;
    LinuxOcfMutex& operator=(const LinuxOcfMutex&) = delete;

    static const pthread_t NO_THREADID = 0;

    pthread_mutex_t m_mutexHandle;
    bool m_mutexInitialized;
    // The holder, read by any thread: atomic rather than a second mutex,
    // which each Take and Release would take besides the first.
    std::atomic<pthread_t> m_lockedThreadId;
};

#endif // LINUX_OCF_MUTEX_H
