/*
 * Wraps a default, non-recursive pthread mutex and ties it to the thread's cancellation state.
 * Take disables cancellation before locking, and Release re-enables it after unlocking, so a
 * thread cannot be cancelled while it holds the lock. The recorded holder lets Take assert that no
 * thread locks twice, and lets Release call Leave only on the thread that called Enter.
 */
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfMutex.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/Utilities/OcaAssert.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxCancellationGuard.h"

LinuxOcfMutex::LinuxOcfMutex()
    : m_mutexHandle(), m_mutexInitialized(false), m_lockedThreadId(NO_THREADID)
{
    const int result = ::pthread_mutex_init(&m_mutexHandle, nullptr);
    if (0 != result)
    {
        OCA_LOG_ERROR_PARAMS("Creating the mutex object failed, errorcode=%d", result);
        return;
    }
    m_mutexInitialized = true;
}

LinuxOcfMutex::~LinuxOcfMutex()
{
    if (!m_mutexInitialized)
    {
        return;
    }
    const int result = ::pthread_mutex_destroy(&m_mutexHandle);
    if (0 != result)
    {
        OCA_LOG_ERROR_PARAMS("Mutex object close handle failure, errorcode=%d", result);
        return;
    }
    m_mutexInitialized = false;
}

bool LinuxOcfMutex::Take()
{
    if (!m_mutexInitialized)
    {
        OCA_LOG_WARNING("Trying to take an invalid mutex object");
        return false;
    }
    // A second Take by the holder would deadlock on this non-recursive mutex.
    OCA_ASSERT(m_lockedThreadId != ::pthread_self());

    // No cancellation while this thread holds the lock.
    LinuxCancellationGuard::Enter();
    const int result = ::pthread_mutex_lock(&m_mutexHandle);
    if (0 != result)
    {
        // Balances the Enter above, since no Release will follow a failed lock.
        LinuxCancellationGuard::Leave();
        OCA_LOG_ERROR_PARAMS("Waiting for the mutex object failed, errorcode=%d", result);
        return false;
    }
    m_lockedThreadId.store(::pthread_self(), std::memory_order_relaxed);
    return true;
}

void LinuxOcfMutex::Release()
{
    OCA_ASSERT(m_mutexInitialized);
    // Clear the holder first: once unlocked, another thread may record itself.
    const bool heldByCaller = (m_lockedThreadId.load(std::memory_order_relaxed) == ::pthread_self());
    if (heldByCaller)
    {
        m_lockedThreadId.store(NO_THREADID, std::memory_order_relaxed);
    }
    const int result = ::pthread_mutex_unlock(&m_mutexHandle);
    if (0 != result)
    {
        if (heldByCaller)
        {
            // The mutex is still held, so the holder record is put back.
            m_lockedThreadId.store(::pthread_self(), std::memory_order_relaxed);
        }
        OCA_LOG_ERROR_PARAMS("Could not release the mutex, errorcode=%d", result);
        return;
    }
    if (heldByCaller)
    {
        LinuxCancellationGuard::Leave();
    }
}
