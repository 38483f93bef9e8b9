#ifndef IOCF_THREAD_H
#define IOCF_THREAD_H

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// A platform thread that runs one body once.
class IOcfThread
{
public:
    class IOcfThreadStart
    {
    public:
        // The thread body; its result is not used.
        virtual UINT32 OnThreadExecute() = 0;
        virtual ~IOcfThreadStart() {}
    };

    virtual ~IOcfThread() {}

    virtual bool Initialize(IOcfThreadStart& callbackObject) = 0;
    virtual void Terminate() = 0;
    virtual bool Start() = 0;
    virtual bool Join(INT32 timeout) = 0;

    // Suspends the calling thread; TIMEOUT_BLOCK sleeps for ever.
    static void ThreadSleep(INT32 interval);
};

#endif // IOCF_THREAD_H
