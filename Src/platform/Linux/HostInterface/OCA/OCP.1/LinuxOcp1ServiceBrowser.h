#ifndef LINUX_OCP1_SERVICE_BROWSER_H
#define LINUX_OCP1_SERVICE_BROWSER_H

#include <atomic>
#include <string>
#include <vector>

#include <dns_sd.h>

#include "common/HostInterface/OCA/OCF/IOcfThread.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1ServiceBrowser.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfMutex.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfThread.h"

class LinuxOcp1Service;

// DNS-SD browser over the DNS-SD client library. One thread per browser does
// all the library work: browse replies, up to NUMBER_OF_PARALLEL_QUESTIONS
// resolutions with their address queries, time-outs and reconfirmations.
// Found services are records taken from the OCP.1 host interface's service
// pool; they belong to the browser until it releases them.
class LinuxOcp1ServiceBrowser : public IOcp1ServiceBrowser, public IOcfThread::IOcfThreadStart
{
public:
    explicit LinuxOcp1ServiceBrowser(UINT16 nrServices);
    ~LinuxOcp1ServiceBrowser() override;

    ZeroConfStatusCode Browse(UINT32 interfaceIndex, const std::string& registrationType,
                              const std::string& registrationDomain, bool resolve,
                              IOcp1ServiceBrowseReply& callbackObject) override;
    bool ReconfirmService(const std::string& deviceName) override;
    void Terminate(bool notifyLostServices) override;

    // The browser thread's body.
    UINT32 OnThreadExecute() override;

    // Decoders of what the library hands over; all stay within the given lengths.
    // "a\.b\032c" gives "a.b c"; a malformed escape is kept as it is.
    static std::string UnescapeFullName(const std::string& fullName);
    // Entries of a TXT record without their length bytes; empty entries are skipped.
    static std::vector<std::string> SplitTxtRecord(const unsigned char* txtRecord, UINT16 txtLength);
    // A name in wire form (length-prefixed labels) as dotted text.
    static std::string DecodeDottedName(const unsigned char* data, UINT16 length);

    static const UINT32 NUMBER_OF_PARALLEL_QUESTIONS = 10;
    static const UINT32 ALL_INTERFACE = 0;

private:
    LinuxOcp1ServiceBrowser(const LinuxOcp1ServiceBrowser&) = delete;
    LinuxOcp1ServiceBrowser& operator=(const LinuxOcp1ServiceBrowser&) = delete;

    // A found service and how far its resolution got.
    struct ServiceRecord
    {
        LinuxOcp1Service* service;
        // The resolution answered with host, port and TXT record.
        bool resolveAnswered;
        // The address query has been started.
        bool querying;
    };
    typedef std::vector<ServiceRecord> ServiceList;

    static void DNSSD_API OnServiceBrowseReplyHelper(DNSServiceRef sdRef, DNSServiceFlags flags,
                                                     uint32_t interfaceIndex,
                                                     DNSServiceErrorType errorCode,
                                                     const char* serviceName, const char* regtype,
                                                     const char* replyDomain, void* context);
    static void DNSSD_API OnServiceResolveReplyHelper(DNSServiceRef sdRef, DNSServiceFlags flags,
                                                      uint32_t interfaceIndex,
                                                      DNSServiceErrorType errorCode,
                                                      const char* fullname, const char* hosttarget,
                                                      uint16_t port, uint16_t txtLen,
                                                      const unsigned char* txtRecord, void* context);
    static void DNSSD_API OnDNSServiceQueryResultARecordReplyHelper(
        DNSServiceRef sdRef, DNSServiceFlags flags, uint32_t interfaceIndex,
        DNSServiceErrorType errorCode, const char* fullname, uint16_t rrtype, uint16_t rrclass,
        uint16_t rdlen, const void* rdata, uint32_t ttl, void* context);
    static void DNSSD_API OnServiceQueryRecordResponse(DNSServiceRef sdRef, DNSServiceFlags flags,
                                                       uint32_t interfaceIndex,
                                                       DNSServiceErrorType errorCode,
                                                       const char* fullname, uint16_t rrtype,
                                                       uint16_t rrclass, uint16_t rdlen,
                                                       const void* rdata, uint32_t ttl,
                                                       void* context);

    void OnServiceBrowseReply(DNSServiceRef sdRef, DNSServiceFlags flags, uint32_t interfaceIndex,
                              DNSServiceErrorType errorCode, const char* serviceName,
                              const char* regtype, const char* domain);
    void OnServiceResolveReply(DNSServiceRef sdRef, DNSServiceErrorType errorCode,
                               const char* fullname, const char* hosttarget, uint16_t port,
                               uint16_t txtLen, const unsigned char* txtRecord);
    void OnDNSServiceQueryResultARecord(DNSServiceRef sdRef, DNSServiceErrorType errorCode,
                                        uint16_t rrtype, uint16_t rdlen, const void* rdata);

    DNSServiceErrorType StartBrowsing();
    void StartResolutions();
    void ProcessServiceResult(LinuxOcp1Service* service);
    void HandleTimeOuts();
    void ReconfirmLocal();
    // Waits at most a second for the query's answers and processes one.
    bool ProcessQueryResult(DNSServiceRef query);
    bool IsFullNameToReconfirm(const std::string& name);
    void StopProcessingDnsResults();

    void FireBrowseReply(ZeroConfStatusCode statusCode, bool serviceAdded, IOcp1Service* service);
    static void ReleaseService(LinuxOcp1Service* service);
    ServiceList::iterator FindUnresolved(DNSServiceRef sdRef);
    ServiceList::iterator FindUnresolved(const LinuxOcp1Service* service);

    // Seconds per wait of the thread; milliseconds Terminate waits before it
    // warns (it then waits on until the thread has ended); milliseconds a
    // resolution may take.
    static const INT32 m_selectTime = 1;
    static const INT32 m_joinTime = 1500;
    static const UINT32 m_resolveTimeout = 20000;

    // Owned, but not a UniqueDnsServiceRef: the library writes it through
    // its address, and the browse thread gives it back (and clears it) while
    // Terminate may look at it.
    DNSServiceRef m_dnsServiceBrowser;
    ServiceList m_unresolvedServiceList;
    ServiceList m_shouldResolveServiceList;
    ServiceList m_resolvedServiceList;
    std::vector<std::string> m_servicesToReconfirm;
    std::vector<std::string> m_fullNamesToReconfirm;
    LinuxOcfMutex m_reconfirmMutex;
    UINT32 m_interfaceIndex;
    bool m_bResolve;
    std::atomic<bool> m_bKeepProcessingPtrRecords;
    IOcp1ServiceBrowseReply* m_serviceBrowseReply;
    LinuxOcfThread m_checkForBrowseResolveReplyThread;
    bool m_threadStarted;
    std::atomic<bool> m_keepCheckingForBrowseResolveReply;
    std::string m_registrationDomain;
    std::string m_registrationType;
};

#endif // LINUX_OCP1_SERVICE_BROWSER_H
