#ifndef OCP1LISTENER_H
#define OCP1LISTENER_H

#include "common/HostInterface/OCA/OCF/OcfTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCP.1/Ocp1LimitedWarning.h"
#include "common/OCA/OCP.1/Ocp1SocketConnection.h"

class IOcp1Socket;
class OcfSelectableSet;
class Ocp1RetiredSockets;
class Ocp1SessionTable;

// The network's two TCP listen sockets (insecure and secure) and the
// accepting of the connections that arrive on them: a session ID and a
// connection from the pool for each, or the connection refused at once when
// either is out; after an accept that failed (as when the process is out of
// descriptors) the listen sockets rest for ACCEPT_PAUSE_MS instead of waking
// every pass.
class Ocp1Listener
{
public:
    // How long the listen sockets are not watched after an accept failed,
    // in milliseconds.
    static const OcaUint32 ACCEPT_PAUSE_MS = 250;

    explicit Ocp1Listener(Ocp1RetiredSockets& retired);

    // Opens, binds (0: a port of the system's choice) and listens; false
    // when any of it fails (the socket is then given back), with
    // retrieveFailure logged when no socket can be had.
    bool Open(bool secure, OcaUint16 requestedPort, UINT8 backlog, const char* retrieveFailure);
    // Closes the listen socket, when there is one.
    void Close(bool secure);
    IOcp1Socket* GetSocket(bool secure) const;
    // The port the socket got when it was opened last.
    OcaUint16 GetActualPort(bool secure) const;

    // The listen sockets join the read set unless they rest.
    void AddTo(OcfSelectableSet& readSet, Ocp1LimitedWarning& readSetWarning);
    // Accepts one pending connection on each listen socket the set found
    // readable.
    // Each gets a new session ID and a connection from the pool and enters
    // the session table.
    void Accept(const OcfSelectableSet& readSet, OcaUint32 now, Ocp1SocketConnection::Pool& pool,
                Ocp1SessionTable& sessions);

private:
    Ocp1Listener(const Ocp1Listener&) = delete;
    Ocp1Listener& operator=(const Ocp1Listener&) = delete;

    void AcceptOn(IOcp1Socket& listenSocket, bool secure, OcaUint32 now, Ocp1SocketConnection::Pool& pool,
                  Ocp1SessionTable& sessions);
    // Stops watching the listen sockets for ACCEPT_PAUSE_MS; logs once per
    // burst of failures.
    void Pause(const char* failure, OcaUint32 now);
    // Reads the clock only while they rest.
    bool IsPaused();

    Ocp1RetiredSockets& m_retired;
    IOcp1Socket* m_pSocket[2] = {nullptr, nullptr};
    OcaUint16 m_actualPort[2] = {0, 0};
    bool m_paused = false;
    OcaUint32 m_pausedAt = 0;
    Ocp1LimitedWarning m_rejectedWarning;
    Ocp1LimitedWarning m_unwatchableWarning;
    Ocp1LimitedWarning m_failedWarning;
};

#endif // OCP1LISTENER_H
