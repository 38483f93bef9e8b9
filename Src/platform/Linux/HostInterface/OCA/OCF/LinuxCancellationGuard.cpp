/*
 * Counts guard regions per thread, so that only the outermost Enter turns cancellation off and
 * saves the state it found, and only the Leave that ends the outermost region restores that state.
 */
#include "platform/Linux/HostInterface/OCA/OCF/LinuxCancellationGuard.h"

#include <pthread.h>

namespace
{
thread_local unsigned gs_depth = 0;
thread_local int gs_previousState = PTHREAD_CANCEL_ENABLE;
}

LinuxCancellationGuard::LinuxCancellationGuard()
{
    Enter();
}

LinuxCancellationGuard::~LinuxCancellationGuard()
{
    Leave();
}

void LinuxCancellationGuard::Enter()
{
    if (0 == gs_depth)
    {
        int previous = PTHREAD_CANCEL_ENABLE;
        ::pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &previous);
        gs_previousState = previous;
    }
    ++gs_depth;
}

void LinuxCancellationGuard::Leave()
{
    // An unmatched Leave changes nothing instead of wrapping the counter.
    if (0 == gs_depth)
    {
        return;
    }
    --gs_depth;
    if (0 == gs_depth)
    {
        int ignored = 0;
        ::pthread_setcancelstate(gs_previousState, &ignored);
    }
}
