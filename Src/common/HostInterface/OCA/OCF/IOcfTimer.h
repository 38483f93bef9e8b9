#ifndef IOCF_TIMER_H
#define IOCF_TIMER_H

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// A platform timer, plus the clocks of the stack.
class IOcfTimer
{
public:
    class IOcfTimerElapse
    {
    public:
        virtual void OnTimerElapsed(void* context) = 0;
        virtual ~IOcfTimerElapse() {}
    };

    virtual ~IOcfTimer() {}

    virtual bool Initialize(bool autoReset, UINT32 period, IOcfTimerElapse& callbackObject) = 0;
    virtual void Terminate() = 0;
    virtual bool Start(void* context) = 0;
    virtual bool Stop() = 0;
    virtual void Run() = 0;
    virtual bool IsRunning() = 0;

    // Milliseconds of the monotonic clock, wrapping after 2^32 ms.
    static UINT32 GetTimerTickCount();
    // Wall-clock time: seconds since 1970-01-01 UTC and nanoseconds.
    static bool GetTimeNow(UINT64& seconds, UINT32& nanoSeconds);
    // Whether period ms have passed since the tick count startTime (across
    // one wrap of the counter).
    static bool IsTimerElapsed(UINT32 startTime, UINT32 period);
};

#endif // IOCF_TIMER_H
