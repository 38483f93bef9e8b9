#include "common/OCA/OCP.1/Ocp1MessageDelivery.h"

#include "common/OCA/OCP.1/Ocp1NotificationSocket.h"
#include "common/OCA/OCP.1/Ocp1SessionTable.h"
#include "common/OCA/OCP.1/Ocp1SocketConnection.h"

Ocp1MessageDelivery::Ocp1MessageDelivery(Ocp1SessionTable& table) : m_table(table)
{
}

void Ocp1MessageDelivery::Next(OcaMessageSessionID& messageSession, OcaBoolean& moreComing,
                               Ocp1ScopedLock& lock, Ocp1NotificationSocket& notifications)
{
    while ((nullptr == messageSession.message) && moreComing)
    {
        if (NextOfSessions(messageSession))
        {
            continue;
        }
        m_output.clear();
        TakeCorkedOutput(m_output);
        static_cast<void>(notifications.TakeQueued(messageSession));
        moreComing = false;
        SendCorkedOutput(m_output, lock);
    }
}

bool Ocp1MessageDelivery::NextOfSessions(OcaMessageSessionID& messageSession)
{
    OcaSessionID sessionID(OCA_INVALID_SESSIONID);
    if (!m_table.FirstWithMessages(sessionID))
    {
        return false;
    }
    // A reserved connection's messages are its caller's to take.
    Ocp1SocketConnection* connection(m_table.IsReserved(sessionID) ? nullptr : m_table.Find(sessionID));
    OcaMessageGeneral* message((nullptr != connection) ? connection->GetFirstPendingMessage() : nullptr);
    // A connection gives every complete message it holds in this pass; its
    // answers queue until the last is handled and then leave in one send.
    if ((nullptr == message) || !connection->HasMessageReady())
    {
        m_table.PopFirstWithMessages();
    }
    if (nullptr != message)
    {
        messageSession.sessionID = sessionID;
        messageSession.message = message;
        if (m_corkedSessions.empty() || (m_corkedSessions.back() != sessionID))
        {
            connection->Cork();
            m_corkedSessions.push_back(sessionID);
            m_anyCorked.store(true, std::memory_order_release);
            m_deliveryThread = std::this_thread::get_id();
        }
    }
    return true;
}

void Ocp1MessageDelivery::UncorkAll()
{
    if (m_corkedSessions.empty())
    {
        return;
    }
    std::vector<CorkedOutput> output;
    TakeCorkedOutput(output);
    for (const CorkedOutput& corked : output)
    {
        static_cast<void>(corked.connection->Uncork());
        m_table.WatchOutput(corked.sessionID, *corked.connection);
    }
}

void Ocp1MessageDelivery::FinishSend(OcaSessionID sessionID, Ocp1SocketConnection& connection)
{
    if (!m_corkedSessions.empty() && (std::this_thread::get_id() != m_deliveryThread))
    {
        static_cast<void>(connection.FlushQueued());
    }
    m_table.WatchOutput(sessionID, connection);
}

void Ocp1MessageDelivery::TakeCorkedOutput(std::vector<CorkedOutput>& output)
{
    for (OcaSessionID sessionID : m_corkedSessions)
    {
        Ocp1SocketConnection* connection(m_table.Find(sessionID));
        if (nullptr == connection)
        {
            continue;
        }
        if (connection->HasQueuedOutput())
        {
            // Stays corked until sent: other senders meanwhile only queue.
            output.push_back(CorkedOutput{sessionID, connection});
        }
        else
        {
            static_cast<void>(connection->Uncork());
            m_table.WatchOutput(sessionID, *connection);
        }
    }
    m_corkedSessions.clear();
    m_anyCorked.store(false, std::memory_order_release);
}

void Ocp1MessageDelivery::SendCorkedOutput(const std::vector<CorkedOutput>& output, Ocp1ScopedLock& lock)
{
    if (output.empty())
    {
        return;
    }
    // The connections are not given back to the pool before their send
    // lock is free, and a connection that ended or went to another session
    // meanwhile sends nothing.
    lock.unlock();
    std::vector<CorkedOutput> waiting;
    for (const CorkedOutput& corked : output)
    {
        bool drained(false);
        static_cast<void>(corked.connection->UncorkSession(corked.sessionID, drained));
        if (!drained)
        {
            waiting.push_back(corked);
        }
    }
    if (waiting.empty())
    {
        // The delivery is over: nothing more to do under the lock.
        return;
    }
    lock.lock();
    for (const CorkedOutput& corked : waiting)
    {
        if (corked.connection == m_table.Find(corked.sessionID))
        {
            m_table.WatchOutput(corked.sessionID, *corked.connection);
        }
    }
}
