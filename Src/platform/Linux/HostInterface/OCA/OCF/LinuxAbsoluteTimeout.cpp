/*
 * Adds a millisecond time-out to the current real-time clock, split into whole seconds and
 * nanoseconds.
 */
#include "platform/Linux/HostInterface/OCA/OCF/LinuxAbsoluteTimeout.h"

bool LinuxAbsoluteTimeout(INT32 timeout, timespec& deadline)
{
    if (0 != ::clock_gettime(CLOCK_REALTIME, &deadline))
    {
        return false;
    }
    deadline.tv_sec += timeout / 1000;
    deadline.tv_nsec += static_cast<long>(timeout % 1000) * 1000000L;
    // 1500 ms added at 0.7 s gives 1.2 s, carried to one more second and 0.2 s.
    if (deadline.tv_nsec >= 1000000000L)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    return true;
}
