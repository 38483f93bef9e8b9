/*
 * Puts a recorder in place of the command handler's select while an instance lives; the time-outs
 * sit in one global vector under a mutex, shared by all instances.
 */
#include "support/SelectRecorder.h"

#include <mutex>

#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/OCA/OCF/OcaCommandHandler.h"

namespace
{
std::mutex gs_mutex;
std::vector<INT32> gs_timeouts;
} // namespace

SelectRecorder::SelectRecorder()
{
    // Clearing before installation makes the record start empty.
    Clear();
    OcaCommandHandler::SetSelectFunction(&SelectRecorder::Select);
}

SelectRecorder::~SelectRecorder()
{
    OcaCommandHandler::SetSelectFunction(nullptr);
}

std::vector<INT32> SelectRecorder::Timeouts() const
{
    std::lock_guard<std::mutex> lock(gs_mutex);
    return gs_timeouts;
}

void SelectRecorder::Clear()
{
    std::lock_guard<std::mutex> lock(gs_mutex);
    gs_timeouts.clear();
}

INT32 SelectRecorder::Select(OcfSelectableSet* readSet, OcfSelectableSet* writeSet, OcfSelectableSet* exceptSet,
                             INT32 timeout, bool handleEvents)
{
    {
        std::lock_guard<std::mutex> lock(gs_mutex);
        gs_timeouts.push_back(timeout);
    }
    // The time-out is replaced by 0, so the sets are polled and the call returns at once.
    return OcfSelectableSet::Select(readSet, writeSet, exceptSet, 0, handleEvents);
}
