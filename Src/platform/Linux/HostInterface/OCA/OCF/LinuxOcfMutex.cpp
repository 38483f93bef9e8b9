#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfMutex.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/Utilities/OcaAssert.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxCancellationGuard.h"

LinuxOcfMutex::LinuxOcfMutex()
    : m_mutexHandle(), m_mutexInitialized(false), m_lockedThreadIdMutex(), m_lockedThreadId(NO_THREADID)
{
    int result = ::pthread_mutex_init(&m_mutexHandle, nullptr);
    if (0 != result)
    {
        OCA_LOG_ERROR_PARAMS("Creating the mutex object failed, errorcode=%d", result);
        return;
    }
    m_mutexInitialized = true;
    result = ::pthread_mutex_init(&m_lockedThreadIdMutex, nullptr);
    if (0 != result)
    {
        OCA_LOG_ERROR_PARAMS("Creating the debug thread id mutex object failed, errorcode=%d", result);
        m_mutexInitialized = false;
        ::pthread_mutex_destroy(&m_mutexHandle);
    }
}

LinuxOcfMutex::~LinuxOcfMutex()
{
    if (!m_mutexInitialized)
    {
        return;
    }
    int result = ::pthread_mutex_destroy(&m_mutexHandle);
    if (0 != result)
    {
        OCA_LOG_ERROR_PARAMS("Mutex object close handle failure, errorcode=%d", result);
        return;
    }
    result = ::pthread_mutex_destroy(&m_lockedThreadIdMutex);
    if (0 != result)
    {
        OCA_LOG_ERROR_PARAMS("Debug thread id mutex object close handle failure, errorcode=%d", result);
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
    ::pthread_mutex_lock(&m_lockedThreadIdMutex);
    OCA_ASSERT(m_lockedThreadId != ::pthread_self());
    ::pthread_mutex_unlock(&m_lockedThreadIdMutex);

    // No cancellation while this thread holds the lock.
    LinuxCancellationGuard::Enter();
    int result = ::pthread_mutex_lock(&m_mutexHandle);
    if (0 != result)
    {
        LinuxCancellationGuard::Leave();
        OCA_LOG_ERROR_PARAMS("Waiting for the mutex object failed, errorcode=%d", result);
        return false;
    }
    ::pthread_mutex_lock(&m_lockedThreadIdMutex);
    m_lockedThreadId = ::pthread_self();
    ::pthread_mutex_unlock(&m_lockedThreadIdMutex);
    return true;
}

void LinuxOcfMutex::Release()
{
    OCA_ASSERT(m_mutexInitialized);
    // Clear the holder first: once unlocked, another thread may record itself.
    ::pthread_mutex_lock(&m_lockedThreadIdMutex);
    const bool heldByCaller = (m_lockedThreadId == ::pthread_self());
    if (heldByCaller)
    {
        m_lockedThreadId = NO_THREADID;
    }
    ::pthread_mutex_unlock(&m_lockedThreadIdMutex);
    int result = ::pthread_mutex_unlock(&m_mutexHandle);
    if (0 != result)
    {
        if (heldByCaller)
        {
            ::pthread_mutex_lock(&m_lockedThreadIdMutex);
            m_lockedThreadId = ::pthread_self();
            ::pthread_mutex_unlock(&m_lockedThreadIdMutex);
        }
        OCA_LOG_ERROR_PARAMS("Could not release the mutex, errorcode=%d", result);
        return;
    }
    if (heldByCaller)
    {
        LinuxCancellationGuard::Leave();
    }
}
