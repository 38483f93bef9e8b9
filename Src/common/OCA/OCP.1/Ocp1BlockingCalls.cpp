#include "common/OCA/OCP.1/Ocp1BlockingCalls.h"

#include "common/HostInterface/OCA/OCF/IOcfThread.h"
#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Socket.h"
#include "common/OCA/OCF/Messages/OcaMessageCommand.h"
#include "common/OCA/OCF/Messages/OcaMessageResponse.h"
#include "common/OCA/OCP.1/Ocp1MessageDelivery.h"
#include "common/OCA/OCP.1/Ocp1SessionTable.h"
#include "common/OCA/OCP.1/Ocp1SocketConnection.h"
#include "common/Utilities/OcaAssert.h"

const INT32 Ocp1BlockingCalls::AWAIT_SLICE_MS;

namespace
{
// The wait of one thread's blocking callers: one set per thread keeps the
// socket registered from one command to the next. A command that has just
// gone out leaves its session and connection here.
struct ResponseWait
{
    OcfSelectableSet set;
    OcaSessionID preparedFor = OCA_INVALID_SESSIONID;
    Ocp1SocketConnection* connection = nullptr;
    // How soon the connection's supervision is due, as it was when the
    // command went out.
    OcaUint32 dueMs = 0;
};

ResponseWait& ThisThreadsResponseWait()
{
    static thread_local ResponseWait wait;
    return wait;
}

// Milliseconds left of a wait of timeout ms (negative: no bound) that began
// at the tick count start; 0 once it has passed.
INT32 RemainingMs(OcaUint32 start, INT32 timeout)
{
    if (timeout <= 0)
    {
        return (timeout < 0) ? -1 : 0;
    }
    const OcaUint32 elapsed(IOcfTimer::GetTimerTickCount() - start);
    return (elapsed >= static_cast<OcaUint32>(timeout)) ? 0
                                                        : static_cast<INT32>(static_cast<OcaUint32>(timeout) - elapsed);
}
} // namespace

Ocp1BlockingCalls::Ocp1BlockingCalls(const IOcp1NetworkLock& lock, IOcaControlNetwork& network, Ocp1SessionTable& table,
                                     Ocp1MessageDelivery& delivery)
    : m_lock(lock), m_network(network), m_table(table), m_delivery(delivery)
{
}

OcaStatus Ocp1BlockingCalls::SendCommandForResponse(OcaSessionID sessionID, OcaUint32 handle, OcaONo targetONo,
                                                    const OcaMethodID& methodID,
                                                    const OcaParameterSource& parameters, bool& reserved)
{
    reserved = false;
    OcaMessageGeneral* message(m_network.RetrieveMessage(OcaHeader::OCA_MSG_CMD_RRQ));
    if (nullptr == message)
    {
        OCA_LOG_WARNING_PARAMS("%s", "No message could be retrieved from the command pool, no command is sent");
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaMessageCommand* command(static_cast<OcaMessageCommand*>(message));
    command->CarryParameters(handle, targetONo, methodID, parameters);
    OcaUint32 dueMs(0);
    Ocp1SocketConnection* reservedConnection(nullptr);
    const OcaStatus status(Send(sessionID, *command, reserved, dueMs, reservedConnection));
    if (nullptr != reservedConnection)
    {
        ResponseWait& wait(ThisThreadsResponseWait());
        wait.preparedFor = sessionID;
        wait.connection = reservedConnection;
        wait.dueMs = dueMs;
    }
    command->DropCarriedParameters();
    m_network.ReturnMessage(message);
    return status;
}

OcaStatus Ocp1BlockingCalls::Send(OcaSessionID sessionID, const OcaMessageGeneral& command, bool& reserved,
                                  OcaUint32& dueMs, Ocp1SocketConnection*& reservedConnection)
{
    Ocp1ScopedLock lock(m_lock);
    Ocp1SocketConnection* connection(m_table.Find(sessionID));
    if (nullptr == connection)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    // Only a plain connection with nothing held or waiting, and whose
    // supervision is not due, can be handed over: the pass has nothing of it
    // to deliver or do first, and the caller's wait sees every byte the
    // socket brings.
    bool handOver(!m_table.IsSecure(sessionID) && !m_table.IsReserved(sessionID) && !connection->NeedsRun() &&
                  !connection->GetSocket()->IsOptimizedForReceiveSelect());
    if (handOver)
    {
        dueMs = connection->GetNextTimerMs(m_table.GetSilentConnectionTimeout());
        handOver = (0 != dueMs);
    }
    if (!handOver)
    {
        const OcaStatus status(connection->SendOcaMessage(&command, m_network.GetWriter(), 0, nullptr));
        m_delivery.FinishSend(sessionID, *connection);
        return status;
    }
    m_table.Reserve(sessionID, connection);
    OcaStatus status(connection->QueueOcaMessage(&command, m_network.GetWriter()));
    if (OCASTATUS_OK == status)
    {
        // Sent with the lock released, so that the peer it wakes (in this
        // process, the pass) does not find the network locked; the
        // reservation keeps the connection meanwhile.
        lock.unlock();
        bool drained(false);
        status = connection->FlushQueued(drained);
        reserved = (OCASTATUS_OK == status) && drained;
        if (reserved)
        {
            // The lock stays released: the caller waits next.
            reservedConnection = connection;
            return status;
        }
        lock.lock();
    }
    // The pass takes it back, with what waits to be sent, or closes it if a
    // disconnect came meanwhile.
    m_table.EndReservation(sessionID);
    return status;
}

IOcaDirectResponseNetwork::AwaitOutcome Ocp1BlockingCalls::AwaitResponse(OcaSessionID sessionID, OcaUint32 handle,
                                                                         INT32 timeoutMs,
                                                                         const std::atomic<bool>& wake,
                                                                         OcaMessageResponse*& response)
{
    response = nullptr;
    ResponseWait& wait(ThisThreadsResponseWait());
    const OcaUint32 start(IOcfTimer::GetTimerTickCount());
    // Whether the socket brought something, and whether the wait read it
    // already (else the socket is readable and a run reads it).
    bool readable(false);
    bool read(false);
    if ((sessionID == wait.preparedFor) && !wake.load(std::memory_order_acquire))
    {
        // The command has just gone out: its response is awaited first,
        // without the network's lock, which the pass needs now.
        WaitSlice(*wait.connection, wait.set, start, timeoutMs, wait.dueMs, readable, read);
    }
    wait.preparedFor = OCA_INVALID_SESSIONID;
    for (;;)
    {
        IOcaDirectResponseNetwork::AwaitOutcome outcome(IOcaDirectResponseNetwork::AWAIT_TIMEOUT);
        Ocp1SocketConnection* waited(nullptr);
        OcaUint32 dueMs(0);
        if (Look(sessionID, handle, start, timeoutMs, wake, readable, read, response, outcome, waited, dueMs))
        {
            return outcome;
        }
        // Waits without the network's lock; the socket stays open while the
        // reservation lasts (a disconnect leaves closing it to here).
        WaitSlice(*waited, wait.set, start, timeoutMs, dueMs, readable, read);
    }
}

void Ocp1BlockingCalls::EndAll(const std::function<bool()>& wanted)
{
    for (int round(0); round < 100; ++round)
    {
        {
            Ocp1ScopedLock lock(m_lock);
            if (!m_table.HasReservations() || !wanted())
            {
                return;
            }
            m_table.CloseReservations();
        }
        IOcfThread::ThreadSleep(AWAIT_SLICE_MS);
    }
}

bool Ocp1BlockingCalls::Look(OcaSessionID sessionID, OcaUint32 handle, OcaUint32 start, INT32 timeoutMs,
                             const std::atomic<bool>& wake, bool readable, bool read, OcaMessageResponse*& response,
                             IOcaDirectResponseNetwork::AwaitOutcome& outcome, Ocp1SocketConnection*& waited,
                             OcaUint32& dueMs)
{
    Ocp1ScopedLock lock(m_lock);
    Ocp1SessionTable::Reservation* reservation(m_table.FindReservation(sessionID));
    OCA_ASSERT(nullptr != reservation);
    Ocp1SocketConnection& connection(*reservation->connection);
    bool done(reservation->closing);
    if (done)
    {
        outcome = IOcaDirectResponseNetwork::AWAIT_CLOSED;
    }
    else if (readable)
    {
        if (!read)
        {
            static_cast<void>(connection.Run(true, false, 0, nullptr));
        }
        bool forThePass(false);
        response = TakeResponse(connection, handle, forThePass);
        if (nullptr != response)
        {
            outcome = IOcaDirectResponseNetwork::AWAIT_RESPONSE;
            done = true;
        }
        else if (!connection.IsConnected())
        {
            outcome = IOcaDirectResponseNetwork::AWAIT_LOST;
            done = true;
        }
        else if (forThePass)
        {
            outcome = IOcaDirectResponseNetwork::AWAIT_PASS;
            done = true;
        }
    }
    if (!done && wake.load(std::memory_order_acquire))
    {
        outcome = IOcaDirectResponseNetwork::AWAIT_WOKEN;
        done = true;
    }
    done = done || (0 == RemainingMs(start, timeoutMs));
    if (!done)
    {
        // Keep-alives to send or a silence to judge: the pass supervises the
        // connection from here on, as any other.
        dueMs = connection.GetNextTimerMs(m_table.GetSilentConnectionTimeout());
        if (0 == dueMs)
        {
            outcome = IOcaDirectResponseNetwork::AWAIT_PASS;
            done = true;
        }
    }
    if (done)
    {
        m_table.EndReservation(sessionID);
        return true;
    }
    waited = &connection;
    return false;
}

void Ocp1BlockingCalls::WaitSlice(Ocp1SocketConnection& connection, OcfSelectableSet& readSet, OcaUint32 start,
                                  INT32 timeoutMs, OcaUint32 dueMs, bool& readable, bool& read)
{
    const INT32 left(RemainingMs(start, timeoutMs));
    INT32 slice(((left < 0) || (left > AWAIT_SLICE_MS)) ? AWAIT_SLICE_MS : left);
    if (dueMs < static_cast<OcaUint32>(slice))
    {
        slice = static_cast<INT32>(dueMs);
    }
    IOcp1Socket& socket(*connection.GetSocket());
    if (socket.CanReceiveWithin())
    {
        // The receive waits itself: one system call instead of a select and
        // a receive. Only this caller reads the reserved connection.
        static_cast<void>(connection.RunWithin(slice, readable));
        read = true;
        return;
    }
    readSet.Clear();
    static_cast<void>(readSet.Add(socket));
    readable = OcfSelectableSet::Select(&readSet, nullptr, nullptr, slice, false) > 0;
    read = false;
}

OcaMessageResponse* Ocp1BlockingCalls::TakeResponse(Ocp1SocketConnection& connection, OcaUint32 handle,
                                                    bool& forThePass)
{
    forThePass = false;
    OcaHeader::OcaMessageType messageType(OcaHeader::OCA_MSG_RSP);
    OcaUint32 heldHandle(0);
    while (connection.PeekPendingMessage(messageType, heldHandle))
    {
        if ((OcaHeader::OCA_MSG_RSP != messageType) || (heldHandle != handle))
        {
            // Not the caller's: it stays held, with what follows it, for the
            // pass to deliver in order.
            forThePass = true;
            return nullptr;
        }
        const OcaUint32 held(connection.GetHeldByteCount());
        OcaMessageGeneral* message(connection.GetFirstPendingMessage());
        if (nullptr != message)
        {
            return static_cast<OcaMessageResponse*>(message);
        }
        if (held == connection.GetHeldByteCount())
        {
            // No free message object: the pass takes it later.
            forThePass = true;
            return nullptr;
        }
        // Undecodable: gone, as the pass would drop it.
    }
    return nullptr;
}
