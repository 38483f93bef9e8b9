#include "common/OCA/OCP.1/Ocp1SessionTable.h"

#include <algorithm>
#include <cstdio>

#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Socket.h"
#include "common/Utilities/OcaAssert.h"

const OcaUint32 Ocp1SessionTable::DEFAULT_SILENT_CONNECTION_TIMEOUT_MS;

namespace
{
bool Contains(const OcaSessionList& list, OcaSessionID sessionID)
{
    return list.end() != std::find(list.begin(), list.end(), sessionID);
}

void Remove(OcaSessionList& list, OcaSessionID sessionID)
{
    list.erase(std::remove(list.begin(), list.end(), sessionID), list.end());
}

bool IsPeer(const Ocp1SocketConnection* connection, const std::string& host)
{
    return !host.empty() && (nullptr != connection) && connection->IsConnected() &&
           (host == const_cast<Ocp1SocketConnection*>(connection)->GetSocket()->GetRemoteAddress());
}

// The order of a pass: the insecure sessions, then the secure ones, each in
// ascending session order.
std::uint32_t VisitKey(bool secure, OcaSessionID sessionID)
{
    return (secure ? 0x10000u : 0u) | sessionID;
}
} // namespace

Ocp1SessionTable::Ocp1SessionTable(const SessionIDSource& createSessionID, const CountChanged& countChanged)
    : m_createSessionID(createSessionID),
      m_countChanged(countChanged),
      m_silentConnectionTimeoutMs(DEFAULT_SILENT_CONNECTION_TIMEOUT_MS)
{
}

Ocp1SessionTable::~Ocp1SessionTable()
{
}

void Ocp1SessionTable::SetSilentConnectionTimeout(OcaUint32 milliseconds)
{
    m_silentConnectionTimeoutMs = milliseconds;
    // Deadlines of the old bound may come too late now: the next pass looks
    // at every session once.
    for (const SessionMap::value_type& entry : m_sessions)
    {
        m_deadlines.Schedule(entry.first, 0);
    }
}

// ---------------------------------------------------------------------------
// Sessions

bool Ocp1SessionTable::Enter(bool secure, OcaSessionID sessionID, Ocp1SocketConnection* connection)
{
    IOcp1Socket& socket(*connection->GetSocket());
    ++m_counters.watchChanges;
    if (!m_group.Join(socket, false))
    {
        return false;
    }
    Session& session(m_sessions[sessionID]);
    session = Session{connection, secure, true, false, false, false, false, std::string()};
    m_bySocket[&socket] = sessionID;
    if (connection->IsApplicationConnectionRequest())
    {
        session.outgoingPeer = socket.GetRemoteAddress();
        m_outgoingByPeer[session.outgoingPeer].push_back(connection);
    }
    // Its first pass starts its supervision.
    List(sessionID, session);
    PushReport(m_newConnections, m_anyNew, sessionID);
    m_countChanged(Total());
    return true;
}

Ocp1SocketConnection* Ocp1SessionTable::Find(OcaSessionID sessionID) const
{
    const SessionMap::const_iterator found(m_sessions.find(sessionID));
    return (m_sessions.end() == found) ? nullptr : found->second.connection;
}

bool Ocp1SessionTable::IsSecure(OcaSessionID sessionID) const
{
    const SessionMap::const_iterator found(m_sessions.find(sessionID));
    return (m_sessions.end() != found) && found->second.secure;
}

bool Ocp1SessionTable::IsEmpty(bool secure) const
{
    for (const SessionMap::value_type& entry : m_sessions)
    {
        if (entry.second.secure == secure)
        {
            return false;
        }
    }
    return true;
}

bool Ocp1SessionTable::Disconnect(OcaSessionID sessionID)
{
    bool result(false);
    const SessionMap::iterator found(m_sessions.find(sessionID));
    if (m_sessions.end() != found)
    {
        static_cast<void>(ReleaseSession(found));
        m_countChanged(Total());
        result = true;
    }
    Remove(m_notifiedLostConnections, sessionID);
    return result;
}

Ocp1SessionTable::SessionMap::iterator Ocp1SessionTable::ReleaseSession(SessionMap::iterator entry)
{
    Ocp1SocketConnection* connection(entry->second.connection);
    Forget(entry);
    Reservation* reservation(FindReservation(entry->first));
    if (nullptr != reservation)
    {
        // Its caller is waiting on the socket: not given back under its
        // feet, the caller closes it and gives the connection back.
        reservation->closing = true;
        reservation->detached = true;
    }
    else
    {
        connection->Shutdown();
        m_pool->ReturnObject(connection);
    }
    return m_sessions.erase(entry);
}

void Ocp1SessionTable::ShutdownAll()
{
    // The connections stay listed: the next pass runs them and reports them
    // lost.
    for (SessionMap::value_type& entry : m_sessions)
    {
        List(entry.first, entry.second);
        Reservation* reservation(FindReservation(entry.first));
        if (nullptr != reservation)
        {
            // Its caller is waiting on the socket: it closes it.
            reservation->closing = true;
            continue;
        }
        Unwatch(entry.second);
        entry.second.connection->Shutdown();
    }
}

void Ocp1SessionTable::Drop(bool secure, bool reportLost)
{
    SessionMap::iterator it(m_sessions.begin());
    while (m_sessions.end() != it)
    {
        if (it->second.secure != secure)
        {
            ++it;
            continue;
        }
        const OcaSessionID sessionID(it->first);
        if (reportLost && !Contains(m_notifiedLostConnections, sessionID) && !Contains(m_lostConnections, sessionID))
        {
            PushReport(m_lostConnections, m_anyLost, sessionID);
        }
        it = ReleaseSession(it);
    }
}

void Ocp1SessionTable::Clear()
{
    OCA_ASSERT(m_sessions.empty());
    m_bySocket.clear();
    m_outgoingByPeer.clear();
    m_deadlines.Clear();
    m_listed.clear();
    // The sessions went with their connections.
    m_newConnections.clear();
    m_lostConnections.clear();
    m_notifiedLostConnections.clear();
    m_sessionsWithReceivedKeepAlive.clear();
    m_messageAvailable.clear();
    m_anyNew = false;
    m_anyLost = false;
    m_anyKeptAlive = false;
    m_anyListed = false;
    m_anyMessageAvailable = false;
}

// ---------------------------------------------------------------------------
// Peers

bool Ocp1SessionTable::IsSessionPeer(OcaSessionID sessionID, const std::string& host) const
{
    return IsPeer(Find(sessionID), host);
}

bool Ocp1SessionTable::IsPeerOfOutgoingSession(const std::string& host) const
{
    const auto found(m_outgoingByPeer.find(host));
    if (m_outgoingByPeer.end() == found)
    {
        return false;
    }
    for (const Ocp1SocketConnection* connection : found->second)
    {
        if (IsPeer(connection, host))
        {
            return true;
        }
    }
    return false;
}

std::string Ocp1SessionTable::PeerOf(OcaSessionID sessionID) const
{
    Ocp1SocketConnection* connection(Find(sessionID));
    return (nullptr == connection) ? std::string() : connection->GetSocket()->GetRemoteAddress();
}

// ---------------------------------------------------------------------------
// The pass

void Ocp1SessionTable::AddTo(OcfSelectableSet& readSet, Ocp1LimitedWarning& readSetWarning)
{
    // Every connected session is watched through one descriptor.
    if ((0 != m_group.GetCount()) && !readSet.Add(m_group))
    {
        readSetWarning.Write("Failed to add insecure controller socket to read SelectableSet");
    }
}

void Ocp1SessionTable::Run(const OcfSelectableSet& readSet, OcaUint32 now)
{
    const std::uint64_t time(m_clock.Advance(now));
    ++m_counters.passes;
    m_order.clear();
    if ((0 != m_group.GetCount()) && readSet.Contains(m_group))
    {
        CollectReady();
    }
    m_visit.clear();
    m_deadlines.TakeDue(time, m_visit);
    m_visit.insert(m_visit.end(), m_listed.begin(), m_listed.end());
    m_listed.clear();
    for (OcaSessionID sessionID : m_visit)
    {
        const SessionMap::iterator found(m_sessions.find(sessionID));
        if (m_sessions.end() != found)
        {
            found->second.listed = false;
            m_order.emplace_back(VisitKey(found->second.secure, sessionID), found);
        }
    }
    if (!m_order.empty())
    {
        VisitInOrder(now);
    }
    m_anyListed.store(!m_listed.empty(), std::memory_order_release);
    m_anyMessageAvailable.store(!m_messageAvailable.empty(), std::memory_order_release);
}

void Ocp1SessionTable::VisitInOrder(OcaUint32 now)
{
    std::sort(m_order.begin(), m_order.end(),
              [](const std::pair<std::uint32_t, SessionMap::iterator>& left,
                 const std::pair<std::uint32_t, SessionMap::iterator>& right) { return left.first < right.first; });
    std::uint32_t last(0xFFFFFFFFu);
    for (const std::pair<std::uint32_t, SessionMap::iterator>& visit : m_order)
    {
        // Each once; a visit may end its own session only.
        if (visit.first != last)
        {
            last = visit.first;
            Visit(visit.second, now);
        }
    }
}

void Ocp1SessionTable::CollectReady()
{
    m_group.Collect(m_readySockets, m_writableSockets);
    for (const std::vector<IOcfSelectable*>* ready : {&m_readySockets, &m_writableSockets})
    {
        const bool readable(&m_readySockets == ready);
        for (IOcfSelectable* socket : *ready)
        {
            const auto bySocket(m_bySocket.find(socket));
            if (m_bySocket.end() == bySocket)
            {
                continue;
            }
            const SessionMap::iterator found(m_sessions.find(bySocket->second));
            if (m_sessions.end() != found)
            {
                found->second.readable = found->second.readable || readable;
                m_order.emplace_back(VisitKey(found->second.secure, found->first), found);
            }
        }
    }
}

void Ocp1SessionTable::Visit(SessionMap::iterator entry, OcaUint32 now)
{
    const OcaSessionID sessionID(entry->first);
    Session& session(entry->second);
    Ocp1SocketConnection* connection(session.connection);
    const bool readable(session.readable);
    session.readable = false;
    if (IsReserved(sessionID))
    {
        // Its caller reads it now; the end of the reservation lists it.
        return;
    }
    if (session.parked && !readable && !connection->NeedsRun() &&
        !connection->GetSocket()->ReceiveDataPending() &&
        (0 != connection->GetNextTimerMs(m_silentConnectionTimeoutMs, now)))
    {
        // Its caller took its response and left nothing to deliver or
        // report, and its supervision is not due: it only goes back into the
        // wait, so that a caller's back-to-back commands cost the pass no run.
        // Anything that came meanwhile makes the socket ready at once.
        Reschedule(sessionID, session, now);
        return;
    }
    ++m_counters.runs;
    bool lost(!connection->IsConnected());
    bool countChanged(false);
    if (!lost)
    {
        IOcp1Socket* socket(connection->GetSocket());
        const Ocp1SocketConnection::OcaSocketRetVal result(
            connection->RunAt(now, readable || socket->ReceiveDataPending(), true));
        // A keep-alive that came with a message is reported in the same
        // pass: left unreported, it would keep the session from being
        // handed to a blocking caller for as long as messages keep coming.
        if (((Ocp1SocketConnection::NO_MESSAGE_RECEIVED == result) ||
             (Ocp1SocketConnection::MESSAGE_RECEIVED == result)) &&
            connection->HasReceivedKeepAliveMessage())
        {
            PushReport(m_sessionsWithReceivedKeepAlive, m_anyKeptAlive, sessionID);
        }
        switch (result)
        {
        case Ocp1SocketConnection::NO_MESSAGE_RECEIVED:
            break;
        case Ocp1SocketConnection::MESSAGE_RECEIVED:
            m_messageAvailable.push_back(sessionID);
            break;
        case Ocp1SocketConnection::CONNECTION_LOST:
        case Ocp1SocketConnection::CONNECTION_CORRUPT:
            lost = true;
            countChanged = true;
            break;
        default:
            OCA_LOG_ERROR_PARAMS("Unknown return from Ocp1SocketConnection::Run for controller %u",
                                 static_cast<unsigned>(sessionID));
            OCA_ASSERT(false);
            break;
        }
    }
    if (!lost && connection->IsSilentBeyond(m_silentConnectionTimeoutMs, now))
    {
        // A peer that holds a slot without speaking would starve real
        // controllers of connections.
        char text[128];
        static_cast<void>(std::snprintf(text, sizeof(text), "Closing session %u: no complete PDU for %u ms",
                                        static_cast<unsigned>(sessionID),
                                        static_cast<unsigned>(m_silentConnectionTimeoutMs)));
        m_silentWarning.Write(text);
        lost = true;
        countChanged = true;
    }
    if (lost)
    {
        HandleLoss(entry, countChanged);
        return;
    }
    Reschedule(sessionID, session, now);
}

void Ocp1SessionTable::HandleLoss(SessionMap::iterator entry, bool countChanged)
{
    const OcaSessionID sessionID(entry->first);
    Ocp1SocketConnection* connection(entry->second.connection);
    const bool notified(Contains(m_notifiedLostConnections, sessionID));
    if (!notified)
    {
        OCA_ASSERT(!Contains(m_lostConnections, sessionID));
        PushReport(m_lostConnections, m_anyLost, sessionID);
    }
    if (!connection->IsApplicationConnectionRequest())
    {
        Forget(entry);
        connection->Shutdown();
        m_pool->ReturnObject(connection);
        m_sessions.erase(entry);
    }
    else
    {
        // An outgoing session is reported once and kept until Disconnect;
        // nothing to run or watch until then.
        if (!notified)
        {
            m_notifiedLostConnections.push_back(sessionID);
        }
        Unwatch(entry->second);
        entry->second.parked = false;
        m_deadlines.Cancel(sessionID);
    }
    if (countChanged)
    {
        m_countChanged(Total());
    }
}

void Ocp1SessionTable::Reschedule(OcaSessionID sessionID, Session& session, OcaUint32 now)
{
    Ocp1SocketConnection& connection(*session.connection);
    const bool forWriting(connection.IsWaitingToSend());
    if (!session.joined || session.parked || (forWriting != session.joinedForWriting))
    {
        Watch(session, forWriting);
    }
    if (connection.NeedsPass() || connection.GetSocket()->IsOptimizedForReceiveSelect())
    {
        List(sessionID, session);
    }
    Schedule(sessionID, connection.GetNextTimerMs(m_silentConnectionTimeoutMs, now), now);
}

void Ocp1SessionTable::Watch(Session& session, bool forWriting)
{
    ++m_counters.watchChanges;
    session.joined = m_group.Join(*session.connection->GetSocket(), forWriting);
    session.joinedForWriting = session.joined && forWriting;
    session.parked = false;
}

void Ocp1SessionTable::Unwatch(Session& session)
{
    if (session.joined)
    {
        ++m_counters.watchChanges;
        m_group.Leave(*session.connection->GetSocket());
        session.joined = false;
        session.joinedForWriting = false;
    }
}

void Ocp1SessionTable::List(OcaSessionID sessionID, Session& session)
{
    if (!session.listed)
    {
        session.listed = true;
        m_listed.push_back(sessionID);
        m_anyListed.store(true, std::memory_order_release);
    }
}

void Ocp1SessionTable::Forget(SessionMap::iterator entry)
{
    const OcaSessionID sessionID(entry->first);
    IOcp1Socket* socket(entry->second.connection->GetSocket());
    Unwatch(entry->second);
    m_bySocket.erase(socket);
    const auto found(m_outgoingByPeer.find(entry->second.outgoingPeer));
    if (m_outgoingByPeer.end() != found)
    {
        std::vector<const Ocp1SocketConnection*>& connections(found->second);
        connections.erase(std::remove(connections.begin(), connections.end(), entry->second.connection),
                          connections.end());
        if (connections.empty())
        {
            m_outgoingByPeer.erase(found);
        }
    }
    m_deadlines.Cancel(sessionID);
}

bool Ocp1SessionTable::HasPendingMessage()
{
    if (!m_messageAvailable.empty())
    {
        return true;
    }
    // Otherwise only a listed session can hold anything to deliver.
    for (OcaSessionID sessionID : m_listed)
    {
        const SessionMap::iterator found(m_sessions.find(sessionID));
        if ((m_sessions.end() == found) || IsReserved(sessionID))
        {
            continue;
        }
        // A session its caller gave back waits, unwatched, for a pass to
        // take it back into the wait: the next pass must not sleep first.
        if (found->second.parked || found->second.connection->HasPendingMessage())
        {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// What the pass reports

void Ocp1SessionTable::PushReport(OcaSessionList& list, std::atomic<bool>& flag, OcaSessionID sessionID)
{
    list.push_back(sessionID);
    flag.store(true, std::memory_order_release);
}

void Ocp1SessionTable::TakeNew(OcaSessionList& sessions)
{
    sessions = m_newConnections;
    m_newConnections.clear();
    m_anyNew.store(false, std::memory_order_release);
}

void Ocp1SessionTable::TakeLost(OcaSessionList& sessions)
{
    sessions = m_lostConnections;
    m_lostConnections.clear();
    m_anyLost.store(false, std::memory_order_release);
}

void Ocp1SessionTable::TakeKeptAlive(OcaSessionList& sessions)
{
    sessions = m_sessionsWithReceivedKeepAlive;
    m_sessionsWithReceivedKeepAlive.clear();
    m_anyKeptAlive.store(false, std::memory_order_release);
}

bool Ocp1SessionTable::FirstWithMessages(OcaSessionID& sessionID) const
{
    if (m_messageAvailable.empty())
    {
        return false;
    }
    sessionID = m_messageAvailable.front();
    return true;
}

void Ocp1SessionTable::PopFirstWithMessages()
{
    const SessionMap::iterator found(m_sessions.find(m_messageAvailable.front()));
    if ((m_sessions.end() != found) && found->second.connection->HasMessageReady())
    {
        List(found->first, found->second);
    }
    m_messageAvailable.erase(m_messageAvailable.begin());
    m_anyMessageAvailable.store(!m_messageAvailable.empty(), std::memory_order_release);
}

// ---------------------------------------------------------------------------
// Sending

void Ocp1SessionTable::WatchOutput(OcaSessionID sessionID, Ocp1SocketConnection& connection)
{
    if (IsReserved(sessionID))
    {
        // Its caller watches it; the pass takes it back afterwards.
        return;
    }
    const SessionMap::iterator found(m_sessions.find(sessionID));
    if ((m_sessions.end() == found) || (found->second.connection != &connection))
    {
        return;
    }
    Session& session(found->second);
    if (!connection.IsConnected())
    {
        // The send broke it: the next pass reports the loss, once.
        if (!Contains(m_notifiedLostConnections, sessionID))
        {
            List(sessionID, session);
        }
        return;
    }
    // What waits for the socket goes out when it becomes writable; what a
    // cork holds goes out when the pass's messages are handled, so watching
    // for it would only cost two changes of the watch per message.
    const bool forWriting(connection.IsWaitingToSend());
    if (!session.joined || session.parked || (forWriting != session.joinedForWriting))
    {
        Watch(session, forWriting);
    }
    if (connection.NeedsPass())
    {
        List(sessionID, session);
    }
    // A complete send puts our next keep-alive off: the pass need not look
    // at the connection before then.
    const OcaUint32 now(IOcfTimer::GetTimerTickCount());
    Schedule(sessionID, connection.GetNextTimerMs(m_silentConnectionTimeoutMs, now), now);
}

void Ocp1SessionTable::Schedule(OcaSessionID sessionID, OcaUint32 inMs, OcaUint32 now)
{
    if (Ocp1SocketConnection::NO_TIMER == inMs)
    {
        m_deadlines.Cancel(sessionID);
        return;
    }
    // The clock of the table moves on with the passes; a tick read since
    // the last one counts from there.
    const OcaUint32 sincePass(now - m_clock.LastTick());
    const std::uint64_t base(m_clock.Now() + ((sincePass > 0x7FFFFFFFu) ? 0 : sincePass));
    m_deadlines.Schedule(sessionID, base + inMs);
}

// ---------------------------------------------------------------------------
// Connections reserved to a caller

void Ocp1SessionTable::Reserve(OcaSessionID sessionID, Ocp1SocketConnection* connection)
{
    // Out of the pass's wait before the command leaves, so that its
    // response wakes only the caller. A session its last caller gave back
    // is out of it still, unless a pass took it back meanwhile: back-to-back
    // commands change no watch.
    const SessionMap::iterator found(m_sessions.find(sessionID));
    if (m_sessions.end() != found)
    {
        Unwatch(found->second);
    }
    m_reservations[sessionID] = Reservation{connection, false, false};
}

Ocp1SessionTable::Reservation* Ocp1SessionTable::FindReservation(OcaSessionID sessionID)
{
    const std::map<OcaSessionID, Reservation>::iterator found(m_reservations.find(sessionID));
    return (m_reservations.end() == found) ? nullptr : &found->second;
}

void Ocp1SessionTable::CloseReservations()
{
    for (std::map<OcaSessionID, Reservation>::value_type& entry : m_reservations)
    {
        entry.second.closing = true;
    }
}

void Ocp1SessionTable::EndReservation(OcaSessionID sessionID)
{
    const std::map<OcaSessionID, Reservation>::iterator found(m_reservations.find(sessionID));
    if (m_reservations.end() == found)
    {
        return;
    }
    const Reservation reservation(found->second);
    m_reservations.erase(found);
    if (reservation.closing)
    {
        reservation.connection->Shutdown();
    }
    if (reservation.detached)
    {
        m_pool->ReturnObject(reservation.connection);
        return;
    }
    // The next pass takes it back into its wait (this caller's next command
    // mostly comes first and finds it out already, so that neither changes
    // the watch); it runs the connection only to report what the caller read
    // besides the response (keep-alives, a loss), to deliver what waits or
    // when its supervision is due. Until then its socket is not watched: a
    // pass asleep already takes it when its period ends, and no later pass
    // sleeps first.
    const SessionMap::iterator session(m_sessions.find(sessionID));
    if (m_sessions.end() != session)
    {
        session->second.parked = true;
        List(sessionID, session->second);
    }
}
