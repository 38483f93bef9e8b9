/*
 * Maps a notification's context to the registered name of the peer it concerns. SessionFromContext
 * decodes the session from the context's first two bytes; ResolveEventDevice then takes the
 * application mutex, runs the caller's admit step and looks the session up, filtering by
 * assignment for endpoint sources. Short contexts are logged through one shared rate limiter.
 */
#include "RazAvevivAdudovurov/runtime/events/QuentaEventResolution.h"

#include <mutex>

#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/Utilities/LogRateLimiter.h"
#include "RazAvevivAdudovurov/runtime/ApplicationMutexLock.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"

namespace
{
// A peer may repeat a malformed context on every notification.
std::mutex gs_contextLogMutex;
LogRateLimiter gs_contextLog;

void LogShortContext(OcaUint16 size)
{
    // The limiter is global state, so this separate mutex serializes handlers that log at once.
    std::lock_guard<std::mutex> lock(gs_contextLogMutex);
    UINT32 suppressed(0);
    // Admit reports how many warnings it held back since the last admitted one, and that count
    // goes into the warning.
    if (gs_contextLog.Admit(IOcfTimer::GetTimerTickCount(), suppressed))
    {
        OCA_LOG_WARNING_ADMITTED(suppressed, "Notification with a context of %u bytes dropped",
                                 static_cast<unsigned>(size));
    }
}

// Under the application mutex: the name registered for the session, kept
// only when it passes the source's filter.
bool FindName(OcaSessionID session, EventSource source, std::string& name)
{
    // Controllers have their own map; endpoint and any-device sources share the device map.
    const SessionNameMap& names((EventSource::Controller == source) ? sessionCtrlrDvcMap : sessionDvcMap);
    const SessionNameMap::const_iterator entry(names.find(session));
    if (names.end() == entry)
    {
        return false;
    }
    // The assignment check uses the registered name, so a known session whose device is not
    // assigned is still dropped.
    if ((EventSource::AssignedEndpoint == source) && !assignedDevices.Contains(entry->second))
    {
        return false;
    }
    name = entry->second;
    return true;
}
} // namespace

OcaSessionID SessionFromContext(const OcaBlob& context)
{
    if (context.GetDataSize() < 2)
    {
        LogShortContext(context.GetDataSize());
        return OCA_INVALID_SESSIONID;
    }
    const OcaUint8* bytes(context.GetData());
    // Example: bytes 0x01 0x2C give session 300; any bytes after the second are ignored.
    return static_cast<OcaSessionID>((static_cast<unsigned>(bytes[0]) << 8) | static_cast<unsigned>(bytes[1]));
}

bool ResolveEventDevice(const OcaBlob& context, EventSource source, std::string& name,
                        const std::function<bool()>& admit)
{
    name.clear();
    const OcaSessionID session(SessionFromContext(context));
    if (OCA_INVALID_SESSIONID == session)
    {
        return false;
    }
    bool kept(false);
    {
        // The mutex exists only while the controller runs.
        const ApplicationMutexLock lock(bpt_cmd_mutex);
        // The lock fails when the mutex no longer exists; admit does not run and nothing is
        // resolved.
        if (!lock)
        {
            return false;
        }
        // An empty admit counts as passing; admit returning false skips the lookup, so no name is
        // kept.
        if (!admit || admit())
        {
            kept = FindName(session, source, name);
        }
    }
    if (!kept)
    {
        name.clear();
    }
    return kept;
}
