/*
 * Prints each established session and, under the administration mutex, drops any loss remembered
 * under the same number.
 */
#include "RazAvevivAdudovurov/runtime/QuentaConnectionEstablishedDelegate.h"

#include <cstdio>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "RazAvevivAdudovurov/runtime/ApplicationMutexLock.h"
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
    const ApplicationMutexLock lock(&m_administrationLock);
    if (lock)
    {
        // Otherwise Record would take that stale loss for the new session and drop its fresh
        // connection.
        static_cast<void>(m_losses.Take(sessionID));
    }
}
