#ifndef LINUX_DNS_SD_UNREACHABLE_HINT_H
#define LINUX_DNS_SD_UNREACHABLE_HINT_H

#include <dns_sd.h>

// When the DNS-SD daemon cannot be reached (no avahi-daemon, or no system
// D-Bus to reach it through) the library's calls fail with no more than
// "unknown error" or "service not running", which does not tell a user what
// to look at. After such a failure's own error line one more line names it.
// While the calls keep failing (the browser tries again every second) the
// line is not repeated; once a call has worked, the next failure gives it
// again.
class LinuxDnsSdUnreachableHint
{
public:
    // Takes the result of a registration or browse call, after the caller
    // has logged its failure.
    static void AfterCall(DNSServiceErrorType result);

    static const char* const TEXT;
};

#endif // LINUX_DNS_SD_UNREACHABLE_HINT_H
