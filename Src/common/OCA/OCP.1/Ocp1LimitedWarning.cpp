/*
 * Writes a warning only when the rate limiter admits it at the current tick count, and logs the
 * number of warnings held back since the last one written.
 */
#include "common/OCA/OCP.1/Ocp1LimitedWarning.h"

#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"

void Ocp1LimitedWarning::Write(const std::string& text)
{
    UINT32 suppressed(0);
    // Admit fills in the held-back count, which is logged together with this text.
    if (m_limiter.Admit(IOcfTimer::GetTimerTickCount(), suppressed))
    {
        OCA_LOG_WARNING_ADMITTED(suppressed, "%s", text.c_str());
    }
}

void Ocp1LimitedWarning::AddToReadSet(OcfSelectableSet& readSet, IOcfSelectable* selectable, const char* failure)
{
    if ((nullptr != selectable) && !readSet.Add(*selectable))
    {
        Write(failure);
    }
}
