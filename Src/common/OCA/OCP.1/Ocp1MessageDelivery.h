#ifndef OCP1MESSAGEDELIVERY_H
#define OCP1MESSAGEDELIVERY_H

#include <atomic>
#include <thread>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCF/OcaMessageSessionID.h"
#include "common/OCA/OCF/OcaSessionList.h"
#include "common/OCA/OCP.1/Ocp1NetworkLock.h"

class Ocp1NotificationSocket;
class Ocp1SessionTable;
class Ocp1SocketConnection;

// Hands the complete messages of a pass to the command handler one at a
// time, each session's in the order found, then at most one queued fast
// notification. A session's answers to what it sent queue (its connection
// is corked) until its last message of the pass is handled and then leave
// in one send, with the network's lock released, so that a peer in this
// process that the answer wakes does not find the network locked.
class Ocp1MessageDelivery
{
public:
    explicit Ocp1MessageDelivery(Ocp1SessionTable& table);

    // The next message: from the sessions holding messages, else a queued
    // notification (moreComing then false). Called with the lock held,
    // which the sending of what was corked releases for a while.
    void Next(OcaMessageSessionID& messageSession, OcaBoolean& moreComing, Ocp1ScopedLock& lock,
              Ocp1NotificationSocket& notifications);
    // Sends the answers of a delivery that was not taken to its end.
    void UncorkAll();
    // After a send on the session's connection: only the thread that handles
    // the pass's messages waits for their end; a message from any other
    // thread leaves at once.
    void FinishSend(OcaSessionID sessionID, Ocp1SocketConnection& connection);
    // Whether answers may be held back; read without the lock.
    bool MayHaveCorked() const
    {
        return m_anyCorked.load(std::memory_order_acquire);
    }
    // Forgets what a torn down network corked.
    void Clear()
    {
        m_corkedSessions.clear();
        m_anyCorked.store(false, std::memory_order_release);
    }

private:
    Ocp1MessageDelivery(const Ocp1MessageDelivery&) = delete;
    Ocp1MessageDelivery& operator=(const Ocp1MessageDelivery&) = delete;

    // A corked connection with answers waiting, to be sent with the lock
    // released.
    struct CorkedOutput
    {
        OcaSessionID sessionID;
        Ocp1SocketConnection* connection;
    };
    // The next message of a session; false when none is left.
    bool NextOfSessions(OcaMessageSessionID& messageSession);
    // Takes the cork off the connections without answers waiting, and hands
    // over the others for SendCorkedOutput.
    void TakeCorkedOutput(std::vector<CorkedOutput>& output);
    // Sends what TakeCorkedOutput handed over with the lock released; the
    // lock is taken again only for what the socket did not take at once.
    void SendCorkedOutput(const std::vector<CorkedOutput>& output, Ocp1ScopedLock& lock);

    Ocp1SessionTable& m_table;
    // Sessions whose answers queue until the pass's messages are handled,
    // and the thread that handles them.
    OcaSessionList m_corkedSessions;
    std::atomic<bool> m_anyCorked{false};
    std::thread::id m_deliveryThread;
    // What the last delivery had corked, kept to reuse its storage.
    std::vector<CorkedOutput> m_output;
};

#endif // OCP1MESSAGEDELIVERY_H
