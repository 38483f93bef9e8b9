#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsSdUnreachableHint.h"

#include <atomic>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsServiceConstants.h"

namespace
{
// One daemon serves the whole process: registrations and browsers on any
// thread share whether the hint was given for the current outage.
std::atomic<bool> gs_hintGiven(false);

// The compatibility library answers "unknown" when it cannot make its D-Bus
// client, whether the bus or the daemon is missing; "not running" is the
// interface's own error for it.
bool MeansUnreachable(DNSServiceErrorType result)
{
    return (kDNSServiceErr_Unknown == result) || (kDNSServiceErr_ServiceNotRunning == result);
}
}

const char* const LinuxDnsSdUnreachableHint::TEXT =
    "Check that the avahi-daemon service is running (systemctl status avahi-daemon): DNS-SD reaches it "
    "through the system D-Bus";

void LinuxDnsSdUnreachableHint::AfterCall(DNSServiceErrorType result)
{
    if (kDNSServiceErr_NoError == result)
    {
        gs_hintGiven = false;
    }
    else if (MeansUnreachable(result) && !gs_hintGiven.exchange(true))
    {
        // At the failure's own level, so that it shows wherever that line does.
        OCA_LOG_ERROR(TEXT);
    }
}
