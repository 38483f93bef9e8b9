#ifndef LINUX_ABSOLUTE_TIMEOUT_H
#define LINUX_ABSOLUTE_TIMEOUT_H

#include <time.h>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// Deadline on the real-time clock, timeout ms from now, for the timed POSIX
// waits. False (errno set) when the clock cannot be read.
bool LinuxAbsoluteTimeout(INT32 timeout, timespec& deadline);

#endif // LINUX_ABSOLUTE_TIMEOUT_H
