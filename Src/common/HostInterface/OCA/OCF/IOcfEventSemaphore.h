#ifndef IOCF_EVENT_SEMAPHORE_H
#define IOCF_EVENT_SEMAPHORE_H

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// A counting event semaphore, initially 0.
class IOcfEventSemaphore
{
public:
    virtual ~IOcfEventSemaphore() {}

    // Takes one from the count, waiting up to the time-out for it.
    virtual bool Wait(INT32 timeout) = 0;
    // Adds one to the count.
    virtual bool Signal() = 0;
};

#endif // IOCF_EVENT_SEMAPHORE_H
