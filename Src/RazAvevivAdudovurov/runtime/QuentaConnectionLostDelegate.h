#ifndef RAZAVEVIVADUDOVUROV_QUENTACONNECTIONLOSTDELEGATE_H
#define RAZAVEVIVADUDOVUROV_QUENTACONNECTIONLOSTDELEGATE_H

#include <cstddef>
#include <deque>

#include "common/OCA/OCF/OcaCommandHandler.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"

class IOcfMutex;

// Sessions whose loss arrived before a connection thread had recorded them
// (Connect had returned, the record was not made yet). Guarded by the
// application mutex. A session is forgotten when it is established again
// (its number reused), and losses of sessions that no connection thread
// opened (peers that connected to this controller) land here too, so only
// the latest few are kept.
class UnregisteredLosses
{
public:
    static constexpr std::size_t CAPACITY = 64;

    void Remember(OcaSessionID session);
    // True (and forgotten) when the session was lost before it was recorded.
    bool Take(OcaSessionID session);

private:
    std::deque<OcaSessionID> m_sessions;
};

// The one place that takes a lost device or controller out of the registry
// and tells the host. Runs on the main-loop thread.
class QuentaConnectionLostDelegate : public OcaCommandHandler::IConnectionLostDelegate
{
public:
    QuentaConnectionLostDelegate(ServicesMap& services, IOcfMutex& administrationLock, UnregisteredLosses& losses);

    void OnConnectionLost(OcaSessionID sessionID) override;

private:
    QuentaConnectionLostDelegate(const QuentaConnectionLostDelegate&) = delete;
    QuentaConnectionLostDelegate& operator=(const QuentaConnectionLostDelegate&) = delete;

    ServicesMap& m_services;
    IOcfMutex& m_administrationLock;
    UnregisteredLosses& m_losses;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTACONNECTIONLOSTDELEGATE_H
