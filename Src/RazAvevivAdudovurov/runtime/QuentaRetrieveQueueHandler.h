#ifndef RAZAVEVIVADUDOVUROV_QUENTARETRIEVEQUEUEHANDLER_H
#define RAZAVEVIVADUDOVUROV_QUENTARETRIEVEQUEUEHANDLER_H

#include <atomic>

#include "common/HostInterface/OCA/OCF/IOcfThread.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCF/OcaSessionList.h"

class IOcfMutex;

// The retrieve thread: runs a diagnostic sequence of reads and writes
// against the device manager of each session taken from the retrieve
// queue. Nothing in the controller fills the queue, so in operation it only
// polls.
class QuentaRetrieveQueueHandler : public IOcfThread::IOcfThreadStart
{
public:
    QuentaRetrieveQueueHandler(OcaSessionList& retrieveQueue, std::atomic<bool>& retrieveRunning,
                               IOcfMutex& administrationLock);

    // Passes until retrieveRunning is cleared; 0.
    UINT32 OnThreadExecute() override;
    bool HasEnded() const { return m_ended.load(); }

    // The sequence on one session (each step printed with its status).
    static void RunDiagnostics(OcaSessionID session);

private:
    QuentaRetrieveQueueHandler(const QuentaRetrieveQueueHandler&) = delete;
    QuentaRetrieveQueueHandler& operator=(const QuentaRetrieveQueueHandler&) = delete;

    void RunPass();

    OcaSessionList& m_retrieveQueue;
    std::atomic<bool>& m_retrieveRunning;
    IOcfMutex& m_administrationLock;
    std::atomic<bool> m_ended{false};
};

#endif // RAZAVEVIVADUDOVUROV_QUENTARETRIEVEQUEUEHANDLER_H
