#ifndef LINUX_OCP1_SERVICE_H
#define LINUX_OCP1_SERVICE_H

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <dns_sd.h>

#include "common/HostInterface/OCA/OCF/IOcfThread.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Service.h"

class LinuxOcfThread;

// A DNS-SD service over the DNS-SD client library: our own registration with
// its TXT record and reply thread, or the record of a browsed service whose
// reference the browser uses for its resolve and address queries.
class LinuxOcp1Service : public IOcp1Service, public IOcfThread::IOcfThreadStart
{
public:
    LinuxOcp1Service();
    ~LinuxOcp1Service() override;

    ZeroConfStatusCode Register(UINT32 interfaceIndex, const std::string& name,
                                const std::string& registrationType, UINT16 port,
                                const std::vector<std::string>& txtRecordList,
                                const std::string& domain,
                                IOcp1ServiceRegisterReply* callbackObject) override;

    std::string GetName() const override;
    std::string GetRegistrationType() const override;
    std::string GetFullName() override;
    std::string GetHostName() const override;
    std::string GetHostIpAddress() const override;
    UINT16 GetPort() const override;
    std::vector<std::string> GetTxtRecord() const override;
    std::string GetDomainName() const override;
    UINT32 GetInterfaceIndex() const override;

    void Dispose() override;

    void SetBrowsedParameters(UINT32 interfaceIndex, const std::string& name,
                              const std::string& registrationType,
                              const std::string& domain) override;
    bool SetParameters(const std::string& fullName, const std::string& hostName, UINT16 port,
                       const std::vector<std::string>& txtRecord) override;
    void SetIPAddress(const std::string& ipAddress) override;

    // Used by the browser on its own thread.
    bool IsAgedOut(UINT32 timeout) const;
    void Refresh();
    DNSServiceRef* GetServiceReference();
    void DeallocateDNSServiceRef();

    static ZeroConfStatusCode ConvertErrorCode(DNSServiceErrorType error);
    static const char* DNSServiceErrToString(int error);
    static bool FindNoCase(const std::string& string1, const std::string& string2);

    // The register reply thread's body.
    UINT32 OnThreadExecute() override;

    // Size of the TXT record buffer; a record holds at most one byte less.
    static const std::size_t MAXIMUM_TXT_RECORD_LENGTH = 255;

private:
    LinuxOcp1Service(const LinuxOcp1Service&) = delete;
    LinuxOcp1Service& operator=(const LinuxOcp1Service&) = delete;

    static void DNSSD_API OnServiceRegisterReplyHelper(DNSServiceRef sdRef, DNSServiceFlags flags,
                                                       DNSServiceErrorType errorCode,
                                                       const char* name, const char* regtype,
                                                       const char* domain, void* context);
    void OnServiceRegisterReply(DNSServiceRef sdRef, DNSServiceErrorType errorCode,
                                const char* name, const char* regtype, const char* domain);
    void Shutdown();

    // Seconds the reply thread waits per round; milliseconds Dispose waits
    // before it warns (it then waits on until the thread has ended).
    static const INT32 m_selectTime = 1;
    static const INT32 m_joinTime = 5000;

    // Owned, but not a UniqueDnsServiceRef: the library writes it through
    // its address (Register, and the browser's resolve through
    // GetServiceReference), and DeallocateDNSServiceRef gives it back at a
    // point the reply thread and the browser agree on.
    DNSServiceRef m_dnsService;
    // Not owned: the caller of the registration, told of the daemon's reply.
    IOcp1ServiceRegisterReply* m_serviceRegisterReply;
    // A copy of one of the fields below, taken under their mutex.
    template <class Field>
    Field Guarded(const Field& field) const
    {
        std::lock_guard<std::mutex> lock(m_fieldsMutex);
        return field;
    }

    // Guards the fields below it that the daemon's answers change: they are
    // written on DNS-SD threads and read by any thread.
    mutable std::mutex m_fieldsMutex;
    std::string m_name;
    std::string m_registrationType;
    std::string m_fullName;
    std::string m_domain;
    std::string m_hostName;
    std::string m_hostIpAddress;
    UINT16 m_port;
    UINT32 m_interfaceIndex;
    std::vector<std::string> m_txtRecord;
    UINT32 m_createdTime;
    // Owned: made by a registration, joined (or terminated) and deleted when
    // the service is unregistered; null while no reply thread runs. The
    // join with its time-out must come before the delete, on that one path.
    LinuxOcfThread* m_checkForRegisterReplyThread;
    bool m_threadStarted;
    std::atomic<bool> m_keepCheckingForRegisterReply;
};

#endif // LINUX_OCP1_SERVICE_H
