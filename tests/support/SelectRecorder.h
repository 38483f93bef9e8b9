#ifndef TESTS_SUPPORT_SELECTRECORDER_H
#define TESTS_SUPPORT_SELECTRECORDER_H

#include <vector>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

class OcfSelectableSet;

// Stands in for the command handler's wait while installed: notes the
// time-out every pass asks for and then polls the sets without waiting, so a
// test sees what a pass would have waited for without spending the time.
class SelectRecorder
{
public:
    SelectRecorder();
    ~SelectRecorder();

    // The time-outs asked for since installation, in order.
    std::vector<INT32> Timeouts() const;
    void Clear();

private:
    SelectRecorder(const SelectRecorder&) = delete;
    SelectRecorder& operator=(const SelectRecorder&) = delete;

    static INT32 Select(OcfSelectableSet* readSet, OcfSelectableSet* writeSet, OcfSelectableSet* exceptSet,
                        INT32 timeout, bool handleEvents);
};

#endif
