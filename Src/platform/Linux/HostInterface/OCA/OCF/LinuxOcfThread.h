#ifndef LINUX_OCF_THREAD_H
#define LINUX_OCF_THREAD_H

#include <pthread.h>

#include "common/HostInterface/OCA/OCF/IOcfThread.h"

// Detached POSIX thread running one body once. Cancellation stays deferred;
// a thread that is cancelled is waited for until it has really ended, so the
// object and the body can be reused or freed afterwards.
class LinuxOcfThread : public IOcfThread
{
public:
    LinuxOcfThread();
    ~LinuxOcfThread() override;

    bool Initialize(IOcfThreadStart& callbackObject) override;
    void Terminate() override;
    bool Start() override;
    bool Join(INT32 timeout) override;

private:
    LinuxOcfThread(const LinuxOcfThread&) = delete;
    LinuxOcfThread& operator=(const LinuxOcfThread&) = delete;

    static void* Execute(void* argument);
    void Shutdown();
    // Cancels a thread whose body has not returned and waits for its end.
    void CancelAndWait();

    IOcfThreadStart* m_threadStart;
    pthread_t m_threadHandle;
    pthread_mutex_t m_threadMutex;
    bool m_threadExiting;
    pthread_cond_t m_exitCondition;
    bool m_threadInitialized;
    bool m_threadCreated;
    // The OS thread has run its exit path (body returned or cancelled).
    bool m_threadEnded;
    bool m_syncObjectsCreated;
};

#endif // LINUX_OCF_THREAD_H
