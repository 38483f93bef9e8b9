#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsServiceApi.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <poll.h>

namespace
{
LinuxDnsServiceApi gs_libraryApi;
std::atomic<LinuxDnsServiceApi*> gs_currentApi(&gs_libraryApi);
}

LinuxDnsServiceApi::~LinuxDnsServiceApi()
{
}

DNSServiceErrorType LinuxDnsServiceApi::Register(DNSServiceRef* sdRef, DNSServiceFlags flags,
                                                 uint32_t interfaceIndex, const char* name,
                                                 const char* regtype, const char* domain,
                                                 const char* host, uint16_t port, uint16_t txtLen,
                                                 const void* txtRecord,
                                                 DNSServiceRegisterReply callBack, void* context)
{
    return ::DNSServiceRegister(sdRef, flags, interfaceIndex, name, regtype, domain, host, port,
                                txtLen, txtRecord, callBack, context);
}

DNSServiceErrorType LinuxDnsServiceApi::Browse(DNSServiceRef* sdRef, DNSServiceFlags flags,
                                               uint32_t interfaceIndex, const char* regtype,
                                               const char* domain, DNSServiceBrowseReply callBack,
                                               void* context)
{
    return ::DNSServiceBrowse(sdRef, flags, interfaceIndex, regtype, domain, callBack, context);
}

// The library is avahi's compatibility layer, the only one the build links.
// It honours no flag of a resolution or a record query and refuses any with
// kDNSServiceErr_Unsupported, and it has no reconfirmation at all; each such
// call writes a three-line banner to standard error that no setting
// silences. So the flags are left out here, as the callers' retry without
// them would do, and a reconfirmation is refused here as the library would.
DNSServiceErrorType LinuxDnsServiceApi::Resolve(DNSServiceRef* sdRef, DNSServiceFlags /*flags*/,
                                                uint32_t interfaceIndex, const char* name,
                                                const char* regtype, const char* domain,
                                                DNSServiceResolveReply callBack, void* context)
{
    return ::DNSServiceResolve(sdRef, 0, interfaceIndex, name, regtype, domain, callBack,
                               context);
}

DNSServiceErrorType LinuxDnsServiceApi::QueryRecord(DNSServiceRef* sdRef, DNSServiceFlags /*flags*/,
                                                    uint32_t interfaceIndex, const char* fullname,
                                                    uint16_t rrtype, uint16_t rrclass,
                                                    DNSServiceQueryRecordReply callBack,
                                                    void* context)
{
    return ::DNSServiceQueryRecord(sdRef, 0, interfaceIndex, fullname, rrtype, rrclass,
                                   callBack, context);
}

DNSServiceErrorType LinuxDnsServiceApi::ReconfirmRecord(DNSServiceFlags /*flags*/,
                                                        uint32_t /*interfaceIndex*/,
                                                        const char* /*fullname*/, uint16_t /*rrtype*/,
                                                        uint16_t /*rrclass*/, uint16_t /*rdlen*/,
                                                        const void* /*rdata*/)
{
    return kDNSServiceErr_Unsupported;
}

int LinuxDnsServiceApi::ConstructFullName(char* fullName, const char* service, const char* regtype,
                                          const char* domain)
{
    return ::DNSServiceConstructFullName(fullName, service, regtype, domain);
}

int LinuxDnsServiceApi::RefSockFD(DNSServiceRef sdRef)
{
    return ::DNSServiceRefSockFD(sdRef);
}

DNSServiceErrorType LinuxDnsServiceApi::ProcessResult(DNSServiceRef sdRef)
{
    return ::DNSServiceProcessResult(sdRef);
}

void LinuxDnsServiceApi::RefDeallocate(DNSServiceRef sdRef)
{
    ::DNSServiceRefDeallocate(sdRef);
}

void LinuxDnsServiceApi::QuietCompatibilityBanner()
{
    static_cast<void>(::setenv("AVAHI_COMPAT_NOWARN", "1", 0));
}

LinuxDnsServiceApi& LinuxDnsServiceApi::GetCurrent()
{
    return *gs_currentApi.load();
}

LinuxDnsServiceApi* LinuxDnsServiceApi::SetCurrent(LinuxDnsServiceApi* api)
{
    LinuxDnsServiceApi* previous = gs_currentApi.exchange((nullptr == api) ? &gs_libraryApi : api);
    return (previous == &gs_libraryApi) ? nullptr : previous;
}

int LinuxDnsServiceApi::WaitReadable(const std::vector<int>& descriptors, std::vector<bool>& ready,
                                     INT32 timeout)
{
    std::vector<pollfd> polled(descriptors.size());
    for (std::size_t i = 0; i < descriptors.size(); ++i)
    {
        polled[i].fd = descriptors[i];
        polled[i].events = POLLIN;
        polled[i].revents = 0;
    }
    int result = ::poll(polled.data(), polled.size(), timeout);
    ready.assign(descriptors.size(), false);
    if ((result < 0) && (EINTR == errno))
    {
        // A signal is no failure of the wait: the caller simply waits again.
        result = 0;
    }
    if (result > 0)
    {
        for (std::size_t i = 0; i < polled.size(); ++i)
        {
            // An error or hang-up is reported as readable: processing the
            // result then reports the failure.
            ready[i] = (0 != (polled[i].revents & (POLLIN | POLLERR | POLLHUP | POLLNVAL)));
        }
    }
    return result;
}
