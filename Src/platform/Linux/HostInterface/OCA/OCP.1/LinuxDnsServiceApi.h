#ifndef LINUX_DNS_SERVICE_API_H
#define LINUX_DNS_SERVICE_API_H

#include <memory>
#include <type_traits>
#include <vector>

#include <dns_sd.h>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsServiceConstants.h"

// The nine calls of the DNS-SD client library that registration and browsing
// use. The default forwards to the library, leaving out what the library
// refuses (see Resolve in the source); tests install a fake that records
// the arguments and drives the stored callbacks, so no daemon is needed.
class LinuxDnsServiceApi
{
public:
    virtual ~LinuxDnsServiceApi();

    virtual DNSServiceErrorType Register(DNSServiceRef* sdRef, DNSServiceFlags flags,
                                         uint32_t interfaceIndex, const char* name,
                                         const char* regtype, const char* domain,
                                         const char* host, uint16_t port, uint16_t txtLen,
                                         const void* txtRecord, DNSServiceRegisterReply callBack,
                                         void* context);
    virtual DNSServiceErrorType Browse(DNSServiceRef* sdRef, DNSServiceFlags flags,
                                       uint32_t interfaceIndex, const char* regtype,
                                       const char* domain, DNSServiceBrowseReply callBack,
                                       void* context);
    virtual DNSServiceErrorType Resolve(DNSServiceRef* sdRef, DNSServiceFlags flags,
                                        uint32_t interfaceIndex, const char* name,
                                        const char* regtype, const char* domain,
                                        DNSServiceResolveReply callBack, void* context);
    virtual DNSServiceErrorType QueryRecord(DNSServiceRef* sdRef, DNSServiceFlags flags,
                                            uint32_t interfaceIndex, const char* fullname,
                                            uint16_t rrtype, uint16_t rrclass,
                                            DNSServiceQueryRecordReply callBack, void* context);
    virtual DNSServiceErrorType ReconfirmRecord(DNSServiceFlags flags, uint32_t interfaceIndex,
                                                const char* fullname, uint16_t rrtype,
                                                uint16_t rrclass, uint16_t rdlen,
                                                const void* rdata);
    // fullName must hold DNS_SERVICE_FULL_NAME_SIZE bytes; 0 on success.
    virtual int ConstructFullName(char* fullName, const char* service, const char* regtype,
                                  const char* domain);
    virtual int RefSockFD(DNSServiceRef sdRef);
    virtual DNSServiceErrorType ProcessResult(DNSServiceRef sdRef);
    virtual void RefDeallocate(DNSServiceRef sdRef);

    // The installed calls; the library's own unless a test installed others.
    static LinuxDnsServiceApi& GetCurrent();
    // Null restores the library's calls; returns what was installed before.
    static LinuxDnsServiceApi* SetCurrent(LinuxDnsServiceApi* api);

    // The platform's DNS-SD library is a compatibility layer that writes a
    // three-line banner to standard error on its first call unless
    // AVAHI_COMPAT_NOWARN is in the environment. A program's main calls this
    // before it starts any thread, since changing the environment races with
    // threads that read it; a host that loads the controller sets it itself.
    // A value already present stays.
    static void QuietCompatibilityBanner();

    // Waits at most timeout ms until one of the descriptors is readable and
    // marks the readable ones: the number ready, 0 on time-out, -1 on failure
    // (errno tells why). Any descriptor value works, unlike select sets.
    static int WaitReadable(const std::vector<int>& descriptors, std::vector<bool>& ready,
                            INT32 timeout);

    // Calls with the given flags and, when the library does not support
    // them, once more with flags 0.
    template <typename Call>
    static DNSServiceErrorType CallWithFlagsFallback(DNSServiceFlags flags, Call call)
    {
        DNSServiceErrorType result = call(flags);
        if ((kDNSServiceErr_Unsupported == result) && (0 != flags))
        {
            result = call(0);
        }
        return result;
    }
};

// Gives a service reference back through the installed calls when its owner
// goes, on every path.
struct DnsServiceRefDeallocator
{
    void operator()(DNSServiceRef sdRef) const { LinuxDnsServiceApi::GetCurrent().RefDeallocate(sdRef); }
};

typedef std::unique_ptr<std::remove_pointer<DNSServiceRef>::type, DnsServiceRefDeallocator> UniqueDnsServiceRef;

#endif // LINUX_DNS_SERVICE_API_H
