/*
 * Counts soft resets in an atomic counter that the installed soft reset action increments.
 */
#include "support/SoftResetRecorder.h"

#include <atomic>

#include "common/HostInterface/OCA/OCF/HostInterfaceFunctions.h"

namespace
{
std::atomic<int> gs_count(0);

void RecordSoftReset()
{
    ++gs_count;
}
}

void SoftResetRecorder::Install()
{
    HostInterfaceSetSoftResetAction(&RecordSoftReset);
}

int SoftResetRecorder::Count()
{
    return gs_count.load();
}

void SoftResetRecorder::Clear()
{
    gs_count = 0;
}
