/*
 * Maps the host interface onto POSIX: errors come from errno, select works on a copy of the
 * caller's time-out, descriptor sets are tested bit by bit, and the soft reset runs a replaceable
 * action that by default syncs and reboots the system.
 */
#include "common/HostInterface/OCA/OCF/HostInterfaceFunctions.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <sys/reboot.h>
#include <sys/select.h>
#include <unistd.h>

#include "common/HostInterface/OCA/OCF/OcfLog.h"

namespace
{
void RealSoftReset()
{
    ::sync();
    // sync runs first so buffered file data reaches storage; reboot returns only when it fails.
    if (0 != ::reboot(RB_AUTOBOOT))
    {
        OCA_LOG_ERROR_PARAMS("Rebooting the system failed, errorcode=%d", errno);
    }
}

std::atomic<HostInterfaceSoftResetAction> gs_softResetAction(&RealSoftReset);
}

int HostInterfaceGetLastError()
{
    return errno;
}

int HostInterfaceGetLastSelectError()
{
    return errno;
}

int HostInterfaceSelect(int nfds, void* readfds, void* writefds, void* exceptfds,
                        const void* timeout)
{
    // select() may shorten the time-out it is given, so it works on a copy.
    timeval copy;
    timeval* pTimeout = nullptr;
    if (nullptr != timeout)
    {
        copy = *static_cast<const timeval*>(timeout);
        pTimeout = &copy;
    }
    return ::select(nfds, static_cast<fd_set*>(readfds), static_cast<fd_set*>(writefds),
                    static_cast<fd_set*>(exceptfds), pTimeout);
}

bool HostInterfaceIsSet(int descriptor, void* pSet)
{
    if ((nullptr == pSet) || (descriptor < 0) || (descriptor >= FD_SETSIZE))
    {
        return false;
    }
    const std::uint64_t* words = static_cast<const std::uint64_t*>(pSet);
    // Descriptor 70 tests bit 6 of word 1.
    return 0 != (words[descriptor / 64] & (std::uint64_t(1) << (descriptor % 64)));
}

void HostInterfaceSoftReset()
{
    HostInterfaceSoftResetAction action = gs_softResetAction.load();
    action();
}

HostInterfaceSoftResetAction HostInterfaceSetSoftResetAction(HostInterfaceSoftResetAction action)
{
    // Null puts the reboot back; the previous action is returned so a caller can restore it.
    return gs_softResetAction.exchange((nullptr == action) ? &RealSoftReset : action);
}
