#ifndef RAZAVEVIVADUDOVUROV_QUENTACONNECTIONESTABLISHEDDELEGATE_H
#define RAZAVEVIVADUDOVUROV_QUENTACONNECTIONESTABLISHEDDELEGATE_H

#include "common/OCA/OCF/OcaCommandHandler.h"

class IOcfMutex;
class UnregisteredLosses;

// Prints each new connection. A new session cannot have been lost before,
// so an old loss remembered under its number is dropped. Runs on the
// main-loop thread, before any loss of the same session is reported.
class QuentaConnectionEstablishedDelegate : public OcaCommandHandler::IConnectionEstablishedDelegate
{
public:
    QuentaConnectionEstablishedDelegate(IOcfMutex& administrationLock, UnregisteredLosses& losses);

    void OnConnectionEstablished(OcaSessionID sessionID) override;

private:
    QuentaConnectionEstablishedDelegate(const QuentaConnectionEstablishedDelegate&) = delete;
    QuentaConnectionEstablishedDelegate& operator=(const QuentaConnectionEstablishedDelegate&) = delete;

    IOcfMutex& m_administrationLock;
    UnregisteredLosses& m_losses;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTACONNECTIONESTABLISHEDDELEGATE_H
