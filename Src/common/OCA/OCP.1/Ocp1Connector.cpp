/*
 * Opens an outgoing OCP.1 session for the controller role. Connect counts itself as pending under
 * the network lock, takes a fresh session ID and calls ConnectSocket, which draws a connection
 * from the pool and has PrepareSocket open, connect and greet its socket. Enter then registers the
 * connection in the session table, under the lock again. Each failure after a connection is drawn
 * shuts it down and returns it to the pool. The slow socket work runs outside the lock.
 */
#include "common/OCA/OCP.1/Ocp1Connector.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1ServiceBrowser.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Socket.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1SessionTable.h"
#include "common/Utilities/OcaAssert.h"

Ocp1Connector::Ocp1Connector(const IOcp1NetworkLock& lock, Ocp1SessionTable& sessions, OcaUint32& pending)
    : m_lock(lock), m_sessions(sessions), m_pending(pending)
{
}

OcaStatus Ocp1Connector::Connect(Ocp1SocketConnection::Pool& pool, OcaUint32 timeout, bool heartBeatInSeconds,
                                 const OcaConnectParameters& connectParameters, OcaSessionID& sessionID)
{
    // Cleared first so every failing path leaves the invalid ID; the result starts as a parameter
    // error, which is what parameters of another protocol return.
    sessionID = OCA_INVALID_SESSIONID;
    OcaStatus result(OCASTATUS_PARAMETER_ERROR);
    {
        // The scope releases the lock before the blocking connect; the pending count rises first
        // so the network sees the attempt in progress.
        Ocp1ScopedLock lock(m_lock);
        ++m_pending;
    }
    const Ocp1ConnectParameters* parameters(dynamic_cast<const Ocp1ConnectParameters*>(&connectParameters));
    if (nullptr != parameters)
    {
        // A full table gives the invalid ID, which ConnectSocket turns into an invalid-request
        // status.
        const OcaSessionID newSessionID(m_sessions.CreateSessionID());
        Ocp1SocketConnection* connection(
            ConnectSocket(pool, newSessionID, timeout, heartBeatInSeconds, *parameters, result));
        if (nullptr != connection)
        {
            // A connected session must take an ID above the local session's.
            OCA_ASSERT(OCA_LOCAL_SESSIONID < newSessionID);
            result = Enter(pool, newSessionID, connection, parameters->GetSecure());
            sessionID = (OCASTATUS_OK == result) ? newSessionID : OCA_INVALID_SESSIONID;
        }
    }
    // Taken on every path, so each increment of the pending count is matched by exactly one
    // decrement.
    Ocp1ScopedLock lock(m_lock);
    --m_pending;
    return result;
}

OcaStatus Ocp1Connector::Enter(Ocp1SocketConnection::Pool& pool, OcaSessionID sessionID,
                               Ocp1SocketConnection* connection, bool secure)
{
    Ocp1ScopedLock lock(m_lock);
    if (m_sessions.Enter(secure, sessionID, connection))
    {
        return OCASTATUS_OK;
    }
    // On refusal the connection is shut down and pooled here, so the caller has nothing left to
    // release.
    OCA_LOG_ERROR_PARAMS("The event loop cannot watch the connection of session %u", static_cast<unsigned>(sessionID));
    connection->Shutdown();
    pool.ReturnObject(connection);
    return OCASTATUS_PROCESSING_FAILED;
}

Ocp1SocketConnection* Ocp1Connector::ConnectSocket(Ocp1SocketConnection::Pool& pool, OcaSessionID sessionID,
                                                   OcaUint32 timeout, bool heartBeatInSeconds,
                                                   const Ocp1ConnectParameters& parameters, OcaStatus& result)
{
    if (OCA_INVALID_SESSIONID == sessionID)
    {
        // Every session ID is in use: a state of the moment, not a fault.
        OCA_LOG_WARNING_PARAMS("%s", "New connection cannot be opened, since there is no free session ID");
        result = OCASTATUS_INVALID_REQUEST;
        return nullptr;
    }
    // The flag picks the unit of the timeout: seconds, narrowed to 16 bits, or milliseconds in
    // full.
    Ocp1SocketConnection* connection(
        heartBeatInSeconds ? pool.RetrieveSocketConnection(sessionID, static_cast<OcaUint16>(timeout), true)
                           : pool.RetrieveSocketConnectionWithKeepAliveInMs(sessionID, timeout, true));
    if (nullptr == connection)
    {
        OCA_LOG_WARNING_PARAMS("%s",
                               "New connection cannot be opened, since there are no more socket connections available");
        result = OCASTATUS_INVALID_REQUEST;
        return nullptr;
    }
    result = PrepareSocket(*connection, parameters);
    if (OCASTATUS_OK == result)
    {
        return connection;
    }
    // Only a device error from a browsed device leads to reconfirmation; a failed reconfirm is
    // logged and leaves the status unchanged.
    IOcp1ServiceBrowser* browser(parameters.GetServiceBrowser());
    // A device that cannot be reached may be a stale advertisement.
    if ((OCASTATUS_DEVICE_ERROR == result) && (nullptr != browser) &&
        !browser->ReconfirmService(parameters.GetDeviceName().GetString()))
    {
        OCA_LOG_ERROR_PARAMS("Failed to reconfirm service for host %s", parameters.GetDeviceName().GetString().c_str());
    }
    // Whatever the cause, the drawn connection is shut down and returned before null is reported.
    connection->Shutdown();
    pool.ReturnObject(connection);
    return nullptr;
}

OcaStatus Ocp1Connector::PrepareSocket(Ocp1SocketConnection& connection, const Ocp1ConnectParameters& parameters)
{
    IOcp1Socket* pSocket(connection.GetSocket());
    // The protocol type is set before Open; a failure of either step is a device error.
    if (!pSocket->SetNetworkProtocolType(parameters.GetSocketNetworkType()))
    {
        OCA_LOG_ERROR_PARAMS("%s", "Socket network protocol type could not be set");
        return OCASTATUS_DEVICE_ERROR;
    }
    if (!pSocket->Open())
    {
        OCA_LOG_ERROR_PARAMS("%s", "Socket could not be opened");
        return OCASTATUS_DEVICE_ERROR;
    }
    const std::string& host(parameters.GetDestHostOrIPAddress().GetString());
    bool connected(false);
    // Plain when not secure; secure with the pre-shared key when one is held; otherwise secure by
    // identity alone.
    if (!parameters.GetSecure())
    {
        connected = pSocket->Connect(host, parameters.GetPort());
    }
    else if (0 != parameters.GetPskLength())
    {
        connected = pSocket->ConnectSecure(host, parameters.GetPort(), parameters.GetPskIdentity().GetString(),
                                           parameters.GetPskLength(), parameters.GetpPsk());
    }
    else
    {
        connected = pSocket->ConnectSecure(host, parameters.GetPort(), parameters.GetPskIdentity().GetString());
    }
    if (!connected)
    {
        return OCASTATUS_DEVICE_ERROR;
    }
    // Only a connected socket is tuned and sent its first keep-alive; a keep-alive that cannot be
    // sent fails the connect although the socket is up.
    pSocket->OptimizeForReceiveSelect();
    if (!connection.SendKeepAlive())
    {
        OCA_LOG_ERROR_PARAMS("%s", "Keep alive message could not be sent to device");
        return OCASTATUS_DEVICE_ERROR;
    }
    // Browsed parameters are recorded only for a connection found through a browser.
    if (nullptr != parameters.GetServiceBrowser())
    {
        connection.SetBrowsedParameters(parameters.GetServiceBrowser(), parameters.GetDeviceName());
    }
    return OCASTATUS_OK;
}
