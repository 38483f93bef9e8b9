#ifndef HOST_INTERFACE_FUNCTIONS_H
#define HOST_INTERFACE_FUNCTIONS_H

// Thin layer over the operating-system calls that the platform services need
// outside their own classes.

// The calling thread's last system error number.
int HostInterfaceGetLastError();
int HostInterfaceGetLastSelectError();

// select() on platform descriptor sets (fd_set) with a timeval time-out
// (null waits for ever); returns the call's result as is.
int HostInterfaceSelect(int nfds, void* readfds, void* writefds, void* exceptfds,
                        const void* timeout);

// Whether the descriptor's bit is set in a platform descriptor set.
bool HostInterfaceIsSet(int descriptor, void* pSet);

// Flushes the file systems and restarts the machine, through the installed
// soft-reset action.
void HostInterfaceSoftReset();

// The soft reset is replaceable so that programs that must never restart the
// machine (the tests) can install a recorder. Null restores the real call.
// Returns the action that was installed before.
typedef void (*HostInterfaceSoftResetAction)();
HostInterfaceSoftResetAction HostInterfaceSetSoftResetAction(HostInterfaceSoftResetAction action);

#endif // HOST_INTERFACE_FUNCTIONS_H
