/*
 * Index 0 of both arrays holds the insecure listen socket and index 1 the secure one. Open fills a
 * slot, AddTo and Accept use it on each pass, and Close hands it to the retired sockets. AcceptOn
 * takes a session ID, then a pooled connection, then accepts into that connection's socket and
 * enters it in the session table. Each failed step undoes the steps before it. A failed reject or
 * accept starts the pause, and IsPaused ends it once ACCEPT_PAUSE_MS has elapsed.
 */
#include "common/OCA/OCP.1/Ocp1Listener.h"

#include <cstdio>

#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Socket.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "common/OCA/OCP.1/Ocp1RetiredSockets.h"
#include "common/OCA/OCP.1/Ocp1SessionTable.h"

// Out-of-class definition that gives the in-class initialised constant storage for any use that
// needs its address.
const OcaUint32 Ocp1Listener::ACCEPT_PAUSE_MS;

Ocp1Listener::Ocp1Listener(Ocp1RetiredSockets& retired) : m_retired(retired)
{
}

bool Ocp1Listener::Open(bool secure, OcaUint16 requestedPort, UINT8 backlog, const char* retrieveFailure)
{
    IOcp1Socket* pSocket(Ocp1HostInterface::GetInstance().RetrieveSocket(IPV4, PROTOCOL_TCP));
    if (nullptr == pSocket)
    {
        OCA_LOG_ERROR_PARAMS("%s", retrieveFailure);
        return false;
    }
    // The calls short-circuit, so a failed Open skips Bind and Listen. On any failure the slot is
    // left as it was, and the socket is closed and released back to the host interface.
    if (pSocket->Open() && pSocket->Bind(requestedPort) && pSocket->Listen(backlog))
    {
        // The port is read after Listen, so a requested port of 0 records the port the system
        // chose. RegisterRegistrationServices later advertises this port.
        m_actualPort[secure ? 1 : 0] = pSocket->GetPort();
        m_pSocket[secure ? 1 : 0] = pSocket;
        return true;
    }
    static_cast<void>(pSocket->Close());
    Ocp1HostInterface::GetInstance().ReleaseSocket(pSocket);
    return false;
}

void Ocp1Listener::Close(bool secure)
{
    m_retired.CloseAndRetire(m_pSocket[secure ? 1 : 0]);
}

IOcp1Socket* Ocp1Listener::GetSocket(bool secure) const
{
    return m_pSocket[secure ? 1 : 0];
}

OcaUint16 Ocp1Listener::GetActualPort(bool secure) const
{
    return m_actualPort[secure ? 1 : 0];
}

void Ocp1Listener::AddTo(OcfSelectableSet& readSet, Ocp1LimitedWarning& readSetWarning)
{
    // While paused, neither listen socket joins the set, so connections that arrive wait in the
    // system's backlog until the pause ends.
    if (IsPaused())
    {
        return;
    }
    readSetWarning.AddToReadSet(readSet, m_pSocket[0], "Failed to add insecure TCP listen socket to read SelectableSet");
    readSetWarning.AddToReadSet(readSet, m_pSocket[1], "Failed to add secure TCP listen socket to read SelectableSet");
}

void Ocp1Listener::Accept(const OcfSelectableSet& readSet, OcaUint32 now, Ocp1SocketConnection::Pool& pool,
                          Ocp1SessionTable& sessions)
{
    // The insecure socket is served first, then the secure one. Each readable socket yields at
    // most one connection per pass.
    for (bool secure : {false, true})
    {
        IOcp1Socket* listenSocket(m_pSocket[secure ? 1 : 0]);
        if ((nullptr != listenSocket) && readSet.Contains(*listenSocket))
        {
            AcceptOn(*listenSocket, secure, now, pool, sessions);
        }
    }
}

void Ocp1Listener::AcceptOn(IOcp1Socket& listenSocket, bool secure, OcaUint32 now, Ocp1SocketConnection::Pool& pool,
                            Ocp1SessionTable& sessions)
{
    const OcaSessionID sessionID(sessions.CreateSessionID());
    Ocp1SocketConnection* connection(nullptr);
    // Without a valid session ID no connection is retrieved, so the arrival is rejected below
    // exactly as when the pool is empty.
    if (OCA_INVALID_SESSIONID != sessionID)
    {
        connection = pool.RetrieveSocketConnection(sessionID, 0, false);
    }
    if (nullptr == connection)
    {
        // Reject removes the pending connection and only warns. Only when even the reject fails
        // does the listener pause, so that the socket does not wake every pass.
        if (listenSocket.Reject())
        {
            m_rejectedWarning.Write("New connection is rejected, since there are no more socket connections available");
        }
        else
        {
            Pause("Rejecting new connection failed", now);
        }
        return;
    }
    IOcp1Socket& socket(*connection->GetSocket());
    // The accept fills the pooled connection's own socket. On failure the unused connection goes
    // straight back to the pool before the pause.
    if (!(secure ? listenSocket.AcceptSecure(socket) : listenSocket.Accept(socket)))
    {
        pool.ReturnObject(connection);
        Pause(secure ? "Accepting secure connection failed" : "Accepting connection failed", now);
        return;
    }
    if (!sessions.Enter(secure, sessionID, connection))
    {
        // Kept, it would never be read nor closed: refused at once instead.
        char text[160];
        // snprintf cuts the text to fit the 160-byte buffer, so a long remote address shortens the
        // warning instead of overrunning it.
        static_cast<void>(std::snprintf(text, sizeof(text),
                                        "Refused connection from %s:%u: the event loop cannot watch its descriptor %d",
                                        socket.GetRemoteAddress().c_str(), static_cast<unsigned>(socket.GetRemotePort()),
                                        static_cast<int>(socket.GetDescriptor())));
        // The accepted connection is shut down before its object returns to the pool, so the pool
        // never gets back a live peer.
        connection->Shutdown();
        pool.ReturnObject(connection);
        m_unwatchableWarning.Write(text);
        return;
    }
    if (secure)
    {
        OCA_LOG_TRACE_PARAMS("Established secure connection session id = %u", static_cast<unsigned>(sessionID));
    }
    else
    {
        OCA_LOG_TRACE_PARAMS("Established connection session id = %u, Remote Address %s:%u",
                             static_cast<unsigned>(sessionID), socket.GetRemoteAddress().c_str(),
                             static_cast<unsigned>(socket.GetRemotePort()));
    }
}

void Ocp1Listener::Pause(const char* failure, OcaUint32 now)
{
    // m_pausedAt takes the pass's single clock reading, so the pause is measured from the pass
    // that failed.
    m_paused = true;
    m_pausedAt = now;
    char text[160];
    static_cast<void>(std::snprintf(text, sizeof(text), "%s; new connections wait %u ms", failure,
                                    static_cast<unsigned>(ACCEPT_PAUSE_MS)));
    m_failedWarning.Write(text);
}

bool Ocp1Listener::IsPaused()
{
    // The clock is consulted only while paused. Once ACCEPT_PAUSE_MS has passed since m_pausedAt,
    // the flag clears and the same call already reports false, so AddTo watches both sockets again
    // in that pass.
    if (m_paused && IOcfTimer::IsTimerElapsed(m_pausedAt, ACCEPT_PAUSE_MS))
    {
        m_paused = false;
    }
    return m_paused;
}
