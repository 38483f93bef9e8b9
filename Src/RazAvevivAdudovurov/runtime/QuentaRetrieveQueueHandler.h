#ifndef RAZAVEVIVADUDOVUROV_QUENTARETRIEVEQUEUEHANDLER_H
#define RAZAVEVIVADUDOVUROV_QUENTARETRIEVEQUEUEHANDLER_H

#include <atomic>

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCF/OcaSessionList.h"
#include "RazAvevivAdudovurov/runtime/QuentaPollingThread.h"

class IOcfMutex;

// The retrieve thread: runs a diagnostic sequence of reads and writes
// against the device manager of each session taken from the retrieve
// queue. Nothing in the controller fills the queue, so in operation it only
// polls (until retrieveRunning is cleared).
class QuentaRetrieveQueueHandler : public QuentaPollingThread
{
public:
    QuentaRetrieveQueueHandler(OcaSessionList& retrieveQueue, std::atomic<bool>& retrieveRunning,
                               IOcfMutex& administrationLock);

    // The sequence on one session (each step printed with its status).
    static void RunDiagnostics(OcaSessionID session);

private:
    void RunPass() override;

    OcaSessionList& m_retrieveQueue;
    IOcfMutex& m_administrationLock;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTARETRIEVEQUEUEHANDLER_H
