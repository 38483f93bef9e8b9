#ifndef LINUX_DNS_SERVICE_CONSTANTS_H
#define LINUX_DNS_SERVICE_CONSTANTS_H

#include <cstddef>

#include <dns_sd.h>

// Values of the DNS-SD C interface that the compatibility library's header
// does not define. The library answers some of them with
// kDNSServiceErr_Unsupported, which callers handle.

static const DNSServiceFlags kDNSServiceFlagsForce = 0x800;
static const DNSServiceFlags kDNSServiceFlagsReturnIntermediates = 0x1000;

static const DNSServiceErrorType kDNSServiceErr_BadSig = -65560;
static const DNSServiceErrorType kDNSServiceErr_BadKey = -65561;
static const DNSServiceErrorType kDNSServiceErr_Transient = -65562;
static const DNSServiceErrorType kDNSServiceErr_ServiceNotRunning = -65563;
static const DNSServiceErrorType kDNSServiceErr_NATPortMappingUnsupported = -65564;
static const DNSServiceErrorType kDNSServiceErr_NATPortMappingDisabled = -65565;
static const DNSServiceErrorType kDNSServiceErr_NoRouter = -65566;
static const DNSServiceErrorType kDNSServiceErr_PollingMode = -65567;
static const DNSServiceErrorType kDNSServiceErr_Timeout = -65568;

// Room for an escaped full name and its terminator. Larger than the
// compatibility header's own limit, so no library can overrun it.
static const std::size_t DNS_SERVICE_FULL_NAME_SIZE = 1009;

#endif // LINUX_DNS_SERVICE_CONSTANTS_H
