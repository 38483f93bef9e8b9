#ifndef RAZAVEVIVADUDOVUROV_QUENTAPOLLINGTHREAD_H
#define RAZAVEVIVADUDOVUROV_QUENTAPOLLINGTHREAD_H

#include <atomic>

#include "common/HostInterface/OCA/OCF/IOcfThread.h"

// The body of a worker thread: one pass every 5 ms while its running flag
// is set, then 0. HasEnded tells the stop that the body has returned, so
// that the join is immediate.
class QuentaPollingThread : public IOcfThread::IOcfThreadStart
{
public:
    UINT32 OnThreadExecute() override
    {
        while (m_running.load())
        {
            RunPass();
            IOcfThread::ThreadSleep(5);
        }
        m_ended = true;
        return 0;
    }

    bool HasEnded() const { return m_ended.load(); }

protected:
    explicit QuentaPollingThread(std::atomic<bool>& running) : m_running(running) {}

    bool KeepGoing() const { return m_running.load(); }
    virtual void RunPass() = 0;

private:
    QuentaPollingThread(const QuentaPollingThread&) = delete;
    QuentaPollingThread& operator=(const QuentaPollingThread&) = delete;

    std::atomic<bool>& m_running;
    std::atomic<bool> m_ended{false};
};

#endif // RAZAVEVIVADUDOVUROV_QUENTAPOLLINGTHREAD_H
