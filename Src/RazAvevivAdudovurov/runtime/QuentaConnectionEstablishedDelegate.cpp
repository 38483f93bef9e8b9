#include "RazAvevivAdudovurov/runtime/QuentaConnectionEstablishedDelegate.h"

#include <cstdio>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "RazAvevivAdudovurov/runtime/QuentaConnectionLostDelegate.h"

QuentaConnectionEstablishedDelegate::QuentaConnectionEstablishedDelegate(IOcfMutex& administrationLock,
                                                                         UnregisteredLosses& losses)
    : m_administrationLock(administrationLock), m_losses(losses)
{
}

void QuentaConnectionEstablishedDelegate::OnConnectionEstablished(OcaSessionID sessionID)
{
    std::printf("Connection established for session %u\n", static_cast<unsigned>(sessionID));
    std::fflush(stdout);
    if (m_administrationLock.Take())
    {
        static_cast<void>(m_losses.Take(sessionID));
        m_administrationLock.Release();
    }
}
