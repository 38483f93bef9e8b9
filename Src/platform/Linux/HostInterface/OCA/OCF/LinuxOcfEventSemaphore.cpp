/*
 * Wraps an unnamed POSIX semaphore that starts at zero, so a Wait passes only after a matching
 * Signal. If creation fails, the object stays inert rather than broken: Wait and Signal warn and
 * return false, and the destructor skips sem_destroy. Both wait forms retry when a signal
 * interrupts them.
 */
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfEventSemaphore.h"

#include <cerrno>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/Utilities/OcaAssert.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxAbsoluteTimeout.h"

LinuxOcfEventSemaphore::LinuxOcfEventSemaphore() : m_eventHandle(), m_eventInitialized(false)
{
    // The second argument 0 shares it only between this process's threads; the count starts at 0.
    if (0 != ::sem_init(&m_eventHandle, 0, 0))
    {
        OCA_LOG_ERROR_PARAMS("Creating the event object failed, errorcode=%d", errno);
        return;
    }
    m_eventInitialized = true;
}

LinuxOcfEventSemaphore::~LinuxOcfEventSemaphore()
{
    if (m_eventInitialized && (0 != ::sem_destroy(&m_eventHandle)))
    {
        OCA_LOG_ERROR_PARAMS("Event object close handle failure, errorcode=%d", errno);
    }
}

bool LinuxOcfEventSemaphore::Wait(INT32 timeout)
{
    OCA_ASSERT((TIMEOUT_BLOCK == timeout) || (timeout >= 0));
    if (!m_eventInitialized)
    {
        OCA_LOG_WARNING("Trying to have an invalid event object wait");
        return false;
    }
    if (TIMEOUT_BLOCK == timeout)
    {
        int result;
        do
        {
            result = ::sem_wait(&m_eventHandle);
        } while ((0 != result) && (EINTR == errno));
        if (0 != result)
        {
            OCA_LOG_ERROR_PARAMS("Infinite waiting for the event object failed, errorcode=%d", errno);
            return false;
        }
        return true;
    }
    // An absolute deadline means a retry after EINTR keeps the original end time instead of
    // waiting the full timeout again.
    timespec deadline;
    if (!LinuxAbsoluteTimeout(timeout, deadline))
    {
        OCA_LOG_ERROR_PARAMS("Unable to calculate absolute timeout, errorcode=%d", errno);
        return false;
    }
    int result;
    do
    {
        result = ::sem_timedwait(&m_eventHandle, &deadline);
    } while ((0 != result) && (EINTR == errno));
    // A time-out and any other failure both return false, without logging.
    return 0 == result;
}

bool LinuxOcfEventSemaphore::Signal()
{
    if (!m_eventInitialized)
    {
        OCA_LOG_WARNING("Trying to signal an invalid event object");
        return false;
    }
    // Posts add up: two Signals with no waiter let the next two Waits pass at once.
    if (0 != ::sem_post(&m_eventHandle))
    {
        OCA_LOG_ERROR_PARAMS("Signaling for the event object failed, errorcode=%d", errno);
        return false;
    }
    return true;
}
