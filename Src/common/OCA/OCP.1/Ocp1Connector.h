#ifndef OCP1CONNECTOR_H
#define OCP1CONNECTOR_H

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCP.1/Ocp1NetworkLock.h"
#include "common/OCA/OCP.1/Ocp1SocketConnection.h"

class OcaConnectParameters;
class Ocp1ConnectParameters;
class Ocp1SessionTable;

// The outgoing connection of the controller role: a connection from the
// pool for a new session, its socket opened and connected to the device
// (plain, or secure with or without a pre-shared key), the first keep-alive
// sent, and the session entered. Runs without the network's lock but to
// count itself and enter the session: a connect blocks for as long as the
// platform's connect takes, and the network's pass goes on meanwhile.
class Ocp1Connector
{
public:
    // pending: the network's count of connects in progress, kept under its
    // lock.
    Ocp1Connector(const IOcp1NetworkLock& lock, Ocp1SessionTable& sessions, OcaUint32& pending);

    // Connects for a new session and enters it in the session table: 6 for
    // parameters that are no OCP.1 parameters, 9 when no session ID is free
    // or the pool is out, 2 when the socket cannot be prepared or connected
    // (a browsed device is then reconfirmed with its browser) or its first
    // keep-alive cannot be sent, 10 when its socket cannot be watched. The
    // session ID stays 0 on failure.
    OcaStatus Connect(Ocp1SocketConnection::Pool& pool, OcaUint32 timeout, bool heartBeatInSeconds,
                      const OcaConnectParameters& connectParameters, OcaSessionID& sessionID);

private:
    Ocp1Connector(const Ocp1Connector&) = delete;
    Ocp1Connector& operator=(const Ocp1Connector&) = delete;

    // The connection, connected; null with the failure status otherwise.
    static Ocp1SocketConnection* ConnectSocket(Ocp1SocketConnection::Pool& pool, OcaSessionID sessionID,
                                               OcaUint32 timeout, bool heartBeatInSeconds,
                                               const Ocp1ConnectParameters& parameters, OcaStatus& result);
    static OcaStatus PrepareSocket(Ocp1SocketConnection& connection, const Ocp1ConnectParameters& parameters);
    OcaStatus Enter(Ocp1SocketConnection::Pool& pool, OcaSessionID sessionID, Ocp1SocketConnection* connection,
                    bool secure);

    const IOcp1NetworkLock& m_lock;
    Ocp1SessionTable& m_sessions;
    OcaUint32& m_pending;
};

#endif // OCP1CONNECTOR_H
