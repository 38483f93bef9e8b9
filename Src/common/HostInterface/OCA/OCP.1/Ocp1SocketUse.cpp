/*
 * Starts the socket library when constructed and cleans it up when destroyed, and only logs a
 * nonzero result from either, so neither constructing nor destroying ever fails.
 */
#include "common/HostInterface/OCA/OCP.1/Ocp1SocketUse.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1SocketFunctions.h"

Ocp1SocketUse::Ocp1SocketUse()
{
    const int result = HostInterfaceSocketLibraryStartup();
    if (0 != result)
    {
        OCA_LOG_ERROR_PARAMS("Initialisation SSL and Linux socket library failed, errorcode=%d", result);
    }
}

Ocp1SocketUse::~Ocp1SocketUse()
{
    const int result = HostInterfaceSocketLibraryCleanup();
    if (0 != result)
    {
        OCA_LOG_ERROR_PARAMS("Cleanup SSL and Linux socket library failed, errorcode=%d", result);
    }
}
