#ifndef OCP1SESSIONTABLE_H
#define OCP1SESSIONTABLE_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfSelectableGroup.h"
#include "common/OCA/OCF/OcaSessionList.h"
#include "common/OCA/OCP.1/Ocp1DeadlineQueue.h"
#include "common/OCA/OCP.1/Ocp1LimitedWarning.h"
#include "common/OCA/OCP.1/Ocp1SocketConnection.h"

class OcfSelectableSet;

// The network's sessions and their connections, insecure and secure, with
// what the pass reports of them (new, lost, kept alive, holding messages).
//
// A pass costs what is ready or due, not what is open: every connected
// socket is watched through one descriptor (a selectable group) whose watch
// changes only when the connection's state does (joined for reading, for
// writing too while a send waits, left while a caller reads its response or
// the session is lost); the next moment each connection's supervision acts
// (our keep-alive, the peer's silence, the bound of a connection without a
// complete PDU) waits in one deadline queue; and the few connections that
// must run again whatever their socket does are listed. A pass runs just
// those, the insecure sessions first, each kind in ascending session order.
//
// The network's lock guards the table; the owner calls it with the lock
// held unless said otherwise.
class Ocp1SessionTable
{
public:
    typedef std::function<void(OcaUint16 total)> CountChanged;
    // A fresh session ID, 0 when none is free.
    typedef std::function<OcaSessionID()> SessionIDSource;

    // How long an accepted session without heartbeat may stay without a
    // complete PDU, or hold part of one, before it is closed.
    static const OcaUint32 DEFAULT_SILENT_CONNECTION_TIMEOUT_MS = 30000;

    // A connection reserved to a caller that reads its response from it.
    // A disconnect or shutdown meanwhile leaves closing its socket (and,
    // once it has left its list, giving it back) to the caller.
    struct Reservation
    {
        Ocp1SocketConnection* connection;
        bool closing;
        bool detached;
    };

    // What the passes did, counted since the table was made.
    struct Counters
    {
        std::uint64_t passes;
        // Connections run.
        std::uint64_t runs;
        // Changes of a connection's watch in the group (joined, left, or
        // the writing side changed).
        std::uint64_t watchChanges;
    };

    // createSessionID: hands out the IDs of new sessions; countChanged:
    // called whenever the number of sessions changed, with the new total.
    Ocp1SessionTable(const SessionIDSource& createSessionID, const CountChanged& countChanged);
    ~Ocp1SessionTable();

    // The pool connections come from and go back to; null outside
    // Initialize to Teardown.
    void SetPool(Ocp1SocketConnection::Pool* pool)
    {
        m_pool = pool;
    }
    // The bound after which an accepted session without heartbeat that sent
    // no complete PDU (or holds part of one) is closed.
    void SetSilentConnectionTimeout(OcaUint32 milliseconds);
    OcaUint32 GetSilentConnectionTimeout() const
    {
        return m_silentConnectionTimeoutMs;
    }

    // ---- Sessions ----
    OcaSessionID CreateSessionID()
    {
        return m_createSessionID();
    }
    // Enters the connection under the session and reports the session new;
    // false (nothing entered) when its socket cannot be watched.
    bool Enter(bool secure, OcaSessionID sessionID, Ocp1SocketConnection* connection);
    // The session's connection; null when it has none.
    Ocp1SocketConnection* Find(OcaSessionID sessionID) const;
    bool IsSecure(OcaSessionID sessionID) const;
    OcaUint16 Total() const
    {
        return static_cast<OcaUint16>(m_sessions.size());
    }
    bool IsEmpty(bool secure) const;
    // Ends the session: its connection is closed and goes back to the pool
    // (a reserved one is left to its caller). False when it has none. The
    // session is no longer one whose loss is yet to be reported.
    bool Disconnect(OcaSessionID sessionID);
    // Closes every connection, keeping it listed: the next pass reports the
    // sessions lost.
    void ShutdownAll();
    // Closes the connections of one kind and gives them back; their sessions
    // are reported lost when asked.
    void Drop(bool secure, bool reportLost);
    // Forgets every session and every report (the network is torn down).
    void Clear();

    // ---- Peers ----
    // Whether the host is the peer address of the session's connection.
    bool IsSessionPeer(OcaSessionID sessionID, const std::string& host) const;
    // Whether the host is the peer of a session this process opened.
    bool IsPeerOfOutgoingSession(const std::string& host) const;
    // The peer address of the session's connection; empty when none.
    std::string PeerOf(OcaSessionID sessionID) const;

    // ---- The pass ----
    void AddTo(OcfSelectableSet& readSet, Ocp1LimitedWarning& readSetWarning);
    // Runs the connections that are ready (per the set), due at the tick
    // now, or listed to run.
    void Run(const OcfSelectableSet& readSet, OcaUint32 now);
    const Counters& GetCounters() const
    {
        return m_counters;
    }
    // Whether a session holds a complete message to deliver, or was given
    // back by its caller and waits for a pass to take it back.
    bool HasPendingMessage();
    // The same without the lock, for the common answer: false when no
    // session can be in either state.
    bool MayHavePendingMessage() const
    {
        return m_anyListed.load(std::memory_order_acquire) || m_anyMessageAvailable.load(std::memory_order_acquire);
    }

    // ---- What the pass reports ----
    void TakeNew(OcaSessionList& sessions);
    void TakeLost(OcaSessionList& sessions);
    void TakeKeptAlive(OcaSessionList& sessions);
    // Whether the list may hold a session; read without the lock, so that a
    // pass with nothing to report takes no lock for it.
    bool MayHaveNew() const
    {
        return m_anyNew.load(std::memory_order_acquire);
    }
    bool MayHaveLost() const
    {
        return m_anyLost.load(std::memory_order_acquire);
    }
    bool MayHaveKeptAlive() const
    {
        return m_anyKeptAlive.load(std::memory_order_acquire);
    }
    bool MayHaveMessages() const
    {
        return m_anyMessageAvailable.load(std::memory_order_acquire);
    }
    // The first of the sessions whose connection holds complete messages,
    // in the order found; false when there is none.
    bool FirstWithMessages(OcaSessionID& sessionID) const;
    // The delivery is done with the first session; one whose connection
    // still holds a message (no message object could be had) runs on the
    // next pass.
    void PopFirstWithMessages();

    // ---- Sending ----
    // After a send on the session: a send that waits is watched for the
    // socket to take it; a connection that broke runs on the next pass.
    void WatchOutput(OcaSessionID sessionID, Ocp1SocketConnection& connection);

    // ---- Connections reserved to a caller ----
    // Hands the session's connection to a caller: neither watched nor run
    // by the pass until the reservation ends.
    void Reserve(OcaSessionID sessionID, Ocp1SocketConnection* connection);
    bool IsReserved(OcaSessionID sessionID) const
    {
        return !m_reservations.empty() && (m_reservations.end() != m_reservations.find(sessionID));
    }
    Reservation* FindReservation(OcaSessionID sessionID);
    bool HasReservations() const
    {
        return !m_reservations.empty();
    }
    // Asks every caller to give its connection back.
    void CloseReservations();
    // Ends the reservation: the connection is closed if asked, a detached
    // one goes back to the pool, any other back to the pass, which takes it
    // into its wait on its next pass (no pass sleeps first) and runs it only
    // when it holds something to deliver or report, or its supervision is
    // due.
    void EndReservation(OcaSessionID sessionID);

private:
    Ocp1SessionTable(const Ocp1SessionTable&) = delete;
    Ocp1SessionTable& operator=(const Ocp1SessionTable&) = delete;

    struct Session
    {
        Ocp1SocketConnection* connection;
        bool secure;
        // In the group, and for writing too.
        bool joined;
        bool joinedForWriting;
        // Listed to run on the next pass.
        bool listed;
        // Given back by a caller, out of the group until a pass takes it.
        bool parked;
        // Its socket was found readable in this pass.
        bool readable;
        // The peer host of an outgoing session, as it was entered under it.
        std::string outgoingPeer;
    };
    typedef std::map<OcaSessionID, Session> SessionMap;

    // Runs the sessions of m_order, each once, in its order.
    void VisitInOrder(OcaUint32 now);
    // Runs one connection; the entry is gone when the session ended.
    void Visit(SessionMap::iterator entry, OcaUint32 now);
    // Reports and handles the loss; the entry is gone for an accepted one.
    void HandleLoss(SessionMap::iterator entry, bool countChanged);
    // After a run, or for a session given back with nothing to run: the
    // watch where the state changed, the listing and the deadline.
    void Reschedule(OcaSessionID sessionID, Session& session, OcaUint32 now);
    // The session is due in inMs (NO_TIMER: never) from the tick now.
    void Schedule(OcaSessionID sessionID, OcaUint32 inMs, OcaUint32 now);
    void Watch(Session& session, bool forWriting);
    void Unwatch(Session& session);
    void List(OcaSessionID sessionID, Session& session);
    // Forgets what the pass keeps about a session that leaves; called before
    // its socket closes.
    void Forget(SessionMap::iterator entry);
    // Takes the session out of the table: its connection is closed and goes
    // back to the pool, or is left to the caller it is reserved to.
    SessionMap::iterator ReleaseSession(SessionMap::iterator entry);
    // Collects the sessions whose sockets are ready into m_visit.
    void CollectReady();
    void PushReport(OcaSessionList& list, std::atomic<bool>& flag, OcaSessionID sessionID);

    SessionIDSource m_createSessionID;
    CountChanged m_countChanged;
    Ocp1SocketConnection::Pool* m_pool = nullptr;
    OcaUint32 m_silentConnectionTimeoutMs;
    SessionMap m_sessions;
    std::unordered_map<const IOcfSelectable*, OcaSessionID> m_bySocket;
    // The connections of outgoing sessions by peer host, for the check of
    // datagram senders (which takes the first of them that is connected,
    // mostly the first), without a lookup of the session.
    std::unordered_map<std::string, std::vector<const Ocp1SocketConnection*> > m_outgoingByPeer;

    OcfSelectableGroup m_group;
    Ocp1DeadlineQueue m_deadlines;
    Ocp1PassClock m_clock;
    OcaSessionList m_listed;

    OcaSessionList m_newConnections;
    OcaSessionList m_lostConnections;
    OcaSessionList m_notifiedLostConnections;
    OcaSessionList m_sessionsWithReceivedKeepAlive;
    OcaSessionList m_messageAvailable;
    std::atomic<bool> m_anyNew{false};
    std::atomic<bool> m_anyLost{false};
    std::atomic<bool> m_anyKeptAlive{false};
    std::atomic<bool> m_anyListed{false};
    std::atomic<bool> m_anyMessageAvailable{false};

    std::map<OcaSessionID, Reservation> m_reservations;

    // Scratch of a pass, kept to reuse their storage.
    std::vector<IOcfSelectable*> m_readySockets;
    std::vector<IOcfSelectable*> m_writableSockets;
    std::vector<OcaSessionID> m_visit;
    std::vector<std::pair<std::uint32_t, SessionMap::iterator> > m_order;
    Ocp1LimitedWarning m_silentWarning;
    Counters m_counters = Counters{0, 0, 0};
};

#endif // OCP1SESSIONTABLE_H
