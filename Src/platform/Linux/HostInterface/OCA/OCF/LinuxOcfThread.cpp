#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfThread.h"

#include <cerrno>
#include <time.h>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/Utilities/OcaAssert.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxAbsoluteTimeout.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxCancellationGuard.h"

namespace
{
// Marks the end of the OS thread on every way out of the body, a cancel
// included (the unwinding of a cancelled thread runs destructors).
class ExitNotifier
{
public:
    ExitNotifier(pthread_mutex_t& mutex, pthread_cond_t& condition, bool& exiting, bool& ended)
        : m_mutex(mutex), m_condition(condition), m_exiting(exiting), m_ended(ended)
    {
    }

    ~ExitNotifier()
    {
        // From here on the thread touches its object only under the mutex
        // and never after the last unlock.
        int ignored = 0;
        ::pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &ignored);
        int result = ::pthread_mutex_lock(&m_mutex);
        if (0 != result)
        {
            OCA_LOG_ERROR_PARAMS("Locking the thread mutex failed, errorcode=%d", result);
            return;
        }
        m_exiting = true;
        m_ended = true;
        result = ::pthread_cond_broadcast(&m_condition);
        if (0 != result)
        {
            OCA_LOG_WARNING_PARAMS("Signalling the thread exit condition failed, errorcode=%d", result);
        }
        result = ::pthread_mutex_unlock(&m_mutex);
        if (0 != result)
        {
            OCA_LOG_ERROR_PARAMS("Unlocking the thread mutex failed, errorcode=%d", result);
        }
    }

private:
    pthread_mutex_t& m_mutex;
    pthread_cond_t& m_condition;
    bool& m_exiting;
    bool& m_ended;
};
}

void IOcfThread::ThreadSleep(INT32 interval)
{
    OCA_ASSERT((TIMEOUT_BLOCK == interval) || (interval >= 0));
    if (TIMEOUT_BLOCK == interval)
    {
        timespec step = {60000, 0};
        while (0 == ::nanosleep(&step, nullptr))
        {
            step.tv_sec = 60000;
            step.tv_nsec = 0;
        }
        return;
    }
    timespec duration;
    duration.tv_sec = interval / 1000;
    duration.tv_nsec = static_cast<long>(interval % 1000) * 1000000L;
    if (0 != ::nanosleep(&duration, nullptr))
    {
        OCA_LOG_ERROR_PARAMS("Nanosleep failed, errorcode=%d", errno);
    }
}

LinuxOcfThread::LinuxOcfThread()
    : m_threadStart(nullptr),
      m_threadHandle(),
      m_threadMutex(),
      m_threadExiting(false),
      m_exitCondition(),
      m_threadInitialized(false),
      m_threadCreated(false),
      m_threadEnded(true),
      m_syncObjectsCreated(false)
{
}

LinuxOcfThread::~LinuxOcfThread()
{
    // The object is going away: a thread still running its body must have
    // ended before its memory is freed.
    if (m_threadInitialized && m_threadCreated)
    {
        CancelAndWait();
    }
    m_threadStart = nullptr;
    m_threadInitialized = false;
    m_threadCreated = false;
    if (m_syncObjectsCreated)
    {
        ::pthread_cond_destroy(&m_exitCondition);
        ::pthread_mutex_destroy(&m_threadMutex);
    }
}

bool LinuxOcfThread::Initialize(IOcfThreadStart& callbackObject)
{
    if (m_threadInitialized)
    {
        Shutdown();
    }
    m_threadStart = &callbackObject;
    m_threadInitialized = true;
    m_threadExiting = false;
    return true;
}

void LinuxOcfThread::Terminate()
{
    Shutdown();
}

bool LinuxOcfThread::Start()
{
    if (!m_threadInitialized)
    {
        OCA_LOG_WARNING("Trying to start an uninitialized thread");
        return false;
    }
    OCA_ASSERT(nullptr != m_threadStart);
    // The mutex and condition are made once and kept: a previous OS thread of
    // this object has always ended before a new one starts.
    if (!m_syncObjectsCreated)
    {
        int result = ::pthread_mutex_init(&m_threadMutex, nullptr);
        if (0 != result)
        {
            OCA_LOG_ERROR_PARAMS("Initializing the thread mutex failed, errorcode=%d", result);
            return false;
        }
        result = ::pthread_cond_init(&m_exitCondition, nullptr);
        if (0 != result)
        {
            ::pthread_mutex_destroy(&m_threadMutex);
            OCA_LOG_ERROR_PARAMS("Initializing the thread exit condition failed, errorcode=%d", result);
            return false;
        }
        m_syncObjectsCreated = true;
    }
    m_threadExiting = false;
    m_threadEnded = false;
    int result = ::pthread_create(&m_threadHandle, nullptr, &LinuxOcfThread::Execute, this);
    if (0 != result)
    {
        m_threadEnded = true;
        OCA_LOG_ERROR_PARAMS("Starting the thread failed, errorcode=%d", result);
        return false;
    }
    m_threadCreated = true;
    result = ::pthread_detach(m_threadHandle);
    if (0 != result)
    {
        OCA_LOG_ERROR_PARAMS("Detaching the thread failed, errorcode=%d", result);
        return false;
    }
    return true;
}

void* LinuxOcfThread::Execute(void* argument)
{
    OCA_ASSERT(nullptr != argument);
    LinuxOcfThread* pThread = static_cast<LinuxOcfThread*>(argument);
    OCA_ASSERT(nullptr != pThread->m_threadStart);
    {
        ExitNotifier notifier(pThread->m_threadMutex, pThread->m_exitCondition, pThread->m_threadExiting,
                              pThread->m_threadEnded);
        // Cancellation stays deferred: it only acts at cancellation points
        // outside platform locks and the logger.
        static_cast<void>(pThread->m_threadStart->OnThreadExecute());
    }
    return nullptr;
}

bool LinuxOcfThread::Join(INT32 timeout)
{
    OCA_ASSERT(m_threadInitialized && m_threadCreated);
    OCA_ASSERT((TIMEOUT_BLOCK == timeout) || (timeout >= 0));
    // A joiner is not cancelled while it holds the thread mutex.
    LinuxCancellationGuard noCancel;
    int result = ::pthread_mutex_lock(&m_threadMutex);
    if (0 != result)
    {
        OCA_LOG_ERROR_PARAMS("Locking the thread mutex failed, errorcode=%d", result);
        return false;
    }
    bool joined = false;
    if (TIMEOUT_BLOCK == timeout)
    {
        while (!m_threadExiting)
        {
            ::pthread_cond_wait(&m_exitCondition, &m_threadMutex);
        }
        joined = true;
    }
    else
    {
        timespec deadline;
        if (!LinuxAbsoluteTimeout(timeout, deadline))
        {
            OCA_LOG_ERROR_PARAMS("Unable to calculate absolute timeout, errorcode=%d", errno);
        }
        else
        {
            int waitResult = 0;
            while (!m_threadExiting && (0 == waitResult))
            {
                waitResult = ::pthread_cond_timedwait(&m_exitCondition, &m_threadMutex, &deadline);
            }
            joined = m_threadExiting;
            if (!joined)
            {
                if ((0 == waitResult) || (ETIMEDOUT == waitResult))
                {
                    OCA_LOG_WARNING_PARAMS("Joining the thread did not succeed within the specified timeout of %d ms",
                                           timeout);
                }
                else
                {
                    OCA_LOG_ERROR_PARAMS("Joining the thread gave unexpected result %d", waitResult);
                }
            }
        }
    }
    result = ::pthread_mutex_unlock(&m_threadMutex);
    if (0 != result)
    {
        OCA_LOG_ERROR_PARAMS("Unlocking the thread mutex failed, errorcode=%d", result);
        return false;
    }
    return joined;
}

void LinuxOcfThread::Shutdown()
{
    if (m_threadInitialized)
    {
        OCA_ASSERT(nullptr != m_threadStart);
        if (m_threadCreated && !Join(TIMEOUT_NOWAIT))
        {
            CancelAndWait();
        }
        m_threadStart = nullptr;
    }
    else
    {
        OCA_ASSERT(nullptr == m_threadStart);
    }
    m_threadInitialized = false;
    m_threadCreated = false;
}

void LinuxOcfThread::CancelAndWait()
{
    if (::pthread_equal(m_threadHandle, ::pthread_self()))
    {
        // A body that ends its own thread object goes on until it returns.
        return;
    }
    LinuxCancellationGuard noCancel;
    ::pthread_mutex_lock(&m_threadMutex);
    if (!m_threadEnded)
    {
        // Cancelled under the thread mutex: the thread cannot pass its exit
        // path meanwhile, so its handle is still valid. Whether the cancel
        // acts or the body returns on its own, nothing may free this object
        // before the thread has gone through its exit path.
        int result = ::pthread_cancel(m_threadHandle);
        if (0 != result)
        {
            OCA_LOG_ERROR_PARAMS("Terminating the OS thread failed, errorcode=%d", result);
        }
        while (!m_threadEnded)
        {
            ::pthread_cond_wait(&m_exitCondition, &m_threadMutex);
        }
    }
    ::pthread_mutex_unlock(&m_threadMutex);
}
