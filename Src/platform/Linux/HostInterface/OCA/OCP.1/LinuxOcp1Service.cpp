/*
 * Registers a DNS-SD service through LinuxDnsServiceApi and watches for the daemon's reply on a
 * worker thread, and also holds the parameters of services found by browsing. For registration,
 * Register builds the TXT record, stores the fields, calls the daemon and starts a LinuxOcfThread
 * that runs OnThreadExecute. That thread waits on the reference's socket and calls ProcessResult,
 * which delivers the reply through OnServiceRegisterReplyHelper to OnServiceRegisterReply. That
 * method updates the fields under m_fieldsMutex and notifies the caller's callback object.
 * Shutdown has to stop the thread before it frees the reference and clears the fields. For browsed
 * services, SetBrowsedParameters, SetParameters, SetIPAddress and Refresh fill the same fields,
 * and IsAgedOut judges staleness from m_createdTime.
 */
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Service.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "common/HostInterface/OCA/OCF/HostInterfaceFunctions.h"
#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1ByteOrder.h"
#include "common/Utilities/OcaAssert.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfThread.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsSdUnreachableHint.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsServiceApi.h"

namespace
{
// The largest TXT record the daemon is given: the buffer less one byte.
const std::size_t gs_maximumTxtRecordSize = LinuxOcp1Service::MAXIMUM_TXT_RECORD_LENGTH - 1;

// Pairs a library error code with its printable name, for DNSServiceErrToString.
struct ErrorName
{
    int code;
    const char* name;
};

// Searched linearly, so the order of entries does not matter; a code not listed here prints as
// "unknown error".
const ErrorName gs_errorNames[] = {
    {kDNSServiceErr_NoError, "kDNSServiceErr_NoError"},
    {kDNSServiceErr_Unknown, "kDNSServiceErr_Unknown"},
    {kDNSServiceErr_NoSuchName, "kDNSServiceErr_NoSuchName"},
    {kDNSServiceErr_NoMemory, "kDNSServiceErr_NoMemory"},
    {kDNSServiceErr_BadParam, "kDNSServiceErr_BadParam"},
    {kDNSServiceErr_BadReference, "kDNSServiceErr_BadReference"},
    {kDNSServiceErr_BadState, "kDNSServiceErr_BadState"},
    {kDNSServiceErr_BadFlags, "kDNSServiceErr_BadFlags"},
    {kDNSServiceErr_Unsupported, "kDNSServiceErr_Unsupported"},
    {kDNSServiceErr_NotInitialized, "kDNSServiceErr_NotInitialized"},
    {kDNSServiceErr_AlreadyRegistered, "kDNSServiceErr_AlreadyRegistered"},
    {kDNSServiceErr_NameConflict, "kDNSServiceErr_NameConflict"},
    {kDNSServiceErr_Invalid, "kDNSServiceErr_Invalid"},
    {kDNSServiceErr_Firewall, "kDNSServiceErr_Firewall"},
    {kDNSServiceErr_Incompatible, "kDNSServiceErr_Incompatible"},
    {kDNSServiceErr_BadInterfaceIndex, "kDNSServiceErr_BadInterfaceIndex"},
    {kDNSServiceErr_Refused, "kDNSServiceErr_Refused"},
    {kDNSServiceErr_NoSuchRecord, "kDNSServiceErr_NoSuchRecord"},
    {kDNSServiceErr_NoAuth, "kDNSServiceErr_NoAuth"},
    {kDNSServiceErr_NoSuchKey, "kDNSServiceErr_NoSuchKey"},
    {kDNSServiceErr_NATTraversal, "kDNSServiceErr_NATTraversal"},
    {kDNSServiceErr_DoubleNAT, "kDNSServiceErr_DoubleNAT"},
    {kDNSServiceErr_BadTime, "kDNSServiceErr_BadTime"},
    {kDNSServiceErr_BadSig, "kDNSServiceErr_BadSig"},
    {kDNSServiceErr_BadKey, "kDNSServiceErr_BadKey"},
    {kDNSServiceErr_Transient, "kDNSServiceErr_Transient"},
    {kDNSServiceErr_ServiceNotRunning, "kDNSServiceErr_ServiceNotRunning"},
    {kDNSServiceErr_NATPortMappingUnsupported, "kDNSServiceErr_NATPortMappingUnsupported"},
    {kDNSServiceErr_NATPortMappingDisabled, "kDNSServiceErr_NATPortMappingDisabled"},
    {kDNSServiceErr_NoRouter, "kDNSServiceErr_NoRouter"},
    {kDNSServiceErr_PollingMode, "kDNSServiceErr_PollingMode"},
    {kDNSServiceErr_Timeout, "kDNSServiceErr_Timeout"},
};

// The library takes a null pointer for "default" where we keep empty text.
const char* OrNull(const std::string& text)
{
    // The pointer refers into the string's own buffer, so it is valid only while that string lives
    // unchanged; Register's arguments outlive the library call.
    return text.empty() ? nullptr : text.c_str();
}
}

// Starts with no reference, no thread and no callback; m_createdTime 0 means IsAgedOut stays false
// until a time is stored.
LinuxOcp1Service::LinuxOcp1Service()
    : m_dnsService(nullptr),
      m_serviceRegisterReply(nullptr),
      m_fieldsMutex(),
      m_name(),
      m_registrationType(),
      m_fullName(),
      m_domain(),
      m_hostName(),
      m_hostIpAddress(),
      m_port(0),
      m_interfaceIndex(0),
      m_txtRecord(),
      m_createdTime(0),
      m_checkForRegisterReplyThread(nullptr),
      m_threadStarted(false),
      m_keepCheckingForRegisterReply(false)
{
}

// Shutdown joins the worker thread first, so it cannot touch members while they are destroyed.
LinuxOcp1Service::~LinuxOcp1Service()
{
    Shutdown();
}

ZeroConfStatusCode LinuxOcp1Service::Register(UINT32 interfaceIndex, const std::string& name,
                                              const std::string& registrationType, UINT16 port,
                                              const std::vector<std::string>& txtRecordList,
                                              const std::string& domain,
                                              IOcp1ServiceRegisterReply* callbackObject)
{
    OCA_LOG_TRACE_PARAMS("Register(interfaceIndex = %u, name = %s, registrationType = %s, port = %u, "
                         "txtRecordList.size() = %u, domain = %s, callbackObject = %p)",
                         static_cast<unsigned>(interfaceIndex), name.c_str(), registrationType.c_str(),
                         static_cast<unsigned>(port), static_cast<unsigned>(txtRecordList.size()),
                         domain.c_str(), static_cast<void*>(callbackObject));

    // Each later step runs only while result is still NoError, so the first failure decides the
    // status that is returned.
    DNSServiceErrorType result = kDNSServiceErr_NoError;
    UINT8 txtRecord[MAXIMUM_TXT_RECORD_LENGTH];
    std::memset(txtRecord, 0, sizeof(txtRecord));
    // The TXT wire form is a length byte followed by the entry's bytes; for {"txtvers=1", "a"}
    // that is 1+10 + 1+1 = 13 bytes. An empty list leaves the size at 0, and a zeroed buffer of
    // length 0 is passed.
    std::size_t txtRecordSize = 0;
    if (!txtRecordList.empty())
    {
        for (const std::string& entry : txtRecordList)
        {
            txtRecordSize += entry.size() + 1;
        }
        if (txtRecordSize > gs_maximumTxtRecordSize)
        {
            OCA_LOG_ERROR("TXT Record is too large");
            result = kDNSServiceErr_BadParam;
        }
        else
        {
            // The sum above bounds every entry, so each length fits one byte
            // and the copies stay inside the buffer.
            std::size_t position = 0;
            for (const std::string& entry : txtRecordList)
            {
                txtRecord[position++] = static_cast<UINT8>(entry.size());
                std::memcpy(&txtRecord[position], entry.data(), entry.size());
                position += entry.size();
            }
        }
    }

    // A second Register is refused while the thread object exists; Shutdown sets it back to null,
    // so the object can then be registered again.
    if ((kDNSServiceErr_NoError == result) && (nullptr != m_checkForRegisterReplyThread))
    {
        OCA_LOG_ERROR("Calling Register twice on the same service object");
        result = kDNSServiceErr_Refused;
    }

    if (kDNSServiceErr_NoError == result)
    {
        // m_fullName is cleared so that GetFullName rebuilds it from the new name, type and
        // domain.
        m_serviceRegisterReply = callbackObject;
        std::lock_guard<std::mutex> lock(m_fieldsMutex);
        m_fullName.clear();
        m_registrationType = registrationType;
        m_port = port;
        m_name = name;
        m_domain = domain;
        m_createdTime = IOcfTimer::GetTimerTickCount();
        m_interfaceIndex = interfaceIndex;
        m_txtRecord = txtRecordList;
    }

    if (kDNSServiceErr_NoError == result)
    {
        // The port goes to the library in network byte order; null name and domain let the daemon
        // pick defaults, and this is the context that the helper casts back.
        result = LinuxDnsServiceApi::GetCurrent().Register(
            &m_dnsService, 0, interfaceIndex, OrNull(name), registrationType.c_str(), OrNull(domain),
            nullptr, ConvertFromHostByteOrderToNetworkOrder(static_cast<std::uint16_t>(port)),
            static_cast<uint16_t>(txtRecordSize), txtRecord, &OnServiceRegisterReplyHelper, this);
        if (kDNSServiceErr_NoError != result)
        {
            OCA_LOG_ERROR_PARAMS("Registering the service failed (service name \"%s\", regtype \"%s\", "
                                 "port %u, domain \"%s\"), error=%s (%d)",
                                 name.c_str(), registrationType.c_str(), static_cast<unsigned>(port),
                                 domain.c_str(), DNSServiceErrToString(result), static_cast<int>(result));
        }
        LinuxDnsSdUnreachableHint::AfterCall(result);
    }

    if (kDNSServiceErr_NoError == result)
    {
        // The thread is created only after the reference exists, because OnThreadExecute asserts
        // it and reads its socket. On a failure below, the object is kept with m_threadStarted
        // false; Shutdown then deletes it without joining.
        m_checkForRegisterReplyThread = new LinuxOcfThread();
        if (!m_checkForRegisterReplyThread->Initialize(*this))
        {
            OCA_LOG_ERROR("Initializing the register reply checking thread failed");
            result = kDNSServiceErr_Unknown;
        }
        else
        {
            // The flag is set before Start so the new thread's loop does not end at once.
            m_keepCheckingForRegisterReply = true;
            m_threadStarted = m_checkForRegisterReplyThread->Start();
            if (!m_threadStarted)
            {
                OCA_LOG_ERROR("Starting the register reply checking thread failed");
                result = kDNSServiceErr_Unknown;
            }
        }
    }

    // For example, an oversized TXT list gives BadParam, which is returned as ZC_SC_BAD_PARAM.
    return ConvertErrorCode(result);
}

// The body of the worker thread. Each wait passes m_selectTime * 1000 as its timeout, so the stop
// flag is checked after every timeout or reply. A timeout returns 0 and just loops. The return
// value is the last wait result, or the library error that ended the loop.
UINT32 LinuxOcp1Service::OnThreadExecute()
{
    OCA_ASSERT(nullptr != m_dnsService);
    LinuxDnsServiceApi& api = LinuxDnsServiceApi::GetCurrent();
    const int descriptor = api.RefSockFD(m_dnsService);
    // Without a socket there is nothing to wait on, so the thread ends at once with 0.
    if (-1 == descriptor)
    {
        OCA_LOG_ERROR("Error in retrieving underlying socket from DNS service reference");
        return 0;
    }

    const std::vector<int> descriptors(1, descriptor);
    std::vector<bool> ready;
    int result = 0;
    while (m_keepCheckingForRegisterReply)
    {
        result = LinuxDnsServiceApi::WaitReadable(descriptors, ready, m_selectTime * 1000);
        if (result > 0)
        {
            // ProcessResult reads the daemon's message and calls the reply callback on this
            // thread.
            const DNSServiceErrorType error = api.ProcessResult(m_dnsService);
            if (kDNSServiceErr_NoError != error)
            {
                OCA_LOG_ERROR_PARAMS("Error when processing register result, error=%s (%d)",
                                     DNSServiceErrToString(error), static_cast<int>(error));
                result = error;
                break;
            }
        }
        else if (result < 0)
        {
            OCA_LOG_ERROR_PARAMS("Select failed, errorcode=%d", HostInterfaceGetLastSelectError());
            break;
        }
    }
    return static_cast<UINT32>(result);
}

// A static bridge with the library's calling convention; context is the this pointer given to the
// library in Register.
void DNSSD_API LinuxOcp1Service::OnServiceRegisterReplyHelper(DNSServiceRef sdRef,
                                                              DNSServiceFlags /*flags*/,
                                                              DNSServiceErrorType errorCode,
                                                              const char* name, const char* regtype,
                                                              const char* domain, void* context)
{
    OCA_ASSERT(nullptr != context);
    static_cast<LinuxOcp1Service*>(context)->OnServiceRegisterReply(sdRef, errorCode, name, regtype,
                                                                    domain);
}

// Runs on the worker thread, inside ProcessResult. On an error, the port and TXT record are
// zeroed, so getters show the service as unusable. On success, the names the daemon reports are
// kept, and the host is set to loopback values for this local service. The callback runs after the
// lock is released, so it can call GetFullName, which takes the same non-recursive mutex.
void LinuxOcp1Service::OnServiceRegisterReply(DNSServiceRef sdRef, DNSServiceErrorType errorCode,
                                              const char* name, const char* regtype,
                                              const char* domain)
{
    OCA_ASSERT(sdRef == m_dnsService);
    {
        std::lock_guard<std::mutex> lock(m_fieldsMutex);
        if (kDNSServiceErr_NoError != errorCode)
        {
            m_port = 0;
            m_txtRecord.clear();
        }
        else
        {
            // After a name conflict the daemon may have chosen another name.
            m_fullName.clear();
            m_name = (nullptr != name) ? name : "";
            m_registrationType = (nullptr != regtype) ? regtype : "";
            m_domain = (nullptr != domain) ? domain : "";
            m_hostName = "localhost";
            m_hostIpAddress = "127.0.0.1";
        }
    }
    if (nullptr != m_serviceRegisterReply)
    {
        m_serviceRegisterReply->OnServiceRegisterReply(ConvertErrorCode(errorCode), this);
    }
}

std::string LinuxOcp1Service::GetName() const
{
    return Guarded(m_name);
}

std::string LinuxOcp1Service::GetRegistrationType() const
{
    return Guarded(m_registrationType);
}

// Builds the full name once and caches it, but only when name, type and domain are all set;
// otherwise it returns the cache, which may be empty. If the library fails, it falls back to plain
// joining: "Dev", "_oca._tcp." and "local." give "Dev._oca._tcp.local.".
std::string LinuxOcp1Service::GetFullName()
{
    std::lock_guard<std::mutex> lock(m_fieldsMutex);
    if (m_fullName.empty() && !m_name.empty() && !m_registrationType.empty() && !m_domain.empty())
    {
        char fullName[DNS_SERVICE_FULL_NAME_SIZE];
        std::memset(fullName, 0, sizeof(fullName));
        if (0 == LinuxDnsServiceApi::GetCurrent().ConstructFullName(
                     fullName, m_name.c_str(), m_registrationType.c_str(), m_domain.c_str()))
        {
            // Forces termination, so the copy below cannot read past the buffer.
            fullName[sizeof(fullName) - 1] = '\0';
            m_fullName = fullName;
        }
        else
        {
            m_fullName = m_name + "." + m_registrationType + m_domain;
        }
    }
    return m_fullName;
}

std::string LinuxOcp1Service::GetHostName() const
{
    return Guarded(m_hostName);
}

std::string LinuxOcp1Service::GetHostIpAddress() const
{
    return Guarded(m_hostIpAddress);
}

UINT16 LinuxOcp1Service::GetPort() const
{
    return Guarded(m_port);
}

std::vector<std::string> LinuxOcp1Service::GetTxtRecord() const
{
    return Guarded(m_txtRecord);
}

std::string LinuxOcp1Service::GetDomainName() const
{
    return Guarded(m_domain);
}

UINT32 LinuxOcp1Service::GetInterfaceIndex() const
{
    return Guarded(m_interfaceIndex);
}

void LinuxOcp1Service::Dispose()
{
    Shutdown();
}

// The order matters: clear the flag, join the thread, then free the reference, then clear the
// fields. Callers who use Dispose and then destroy the object run this twice, and each step
// tolerates that. m_interfaceIndex and m_createdTime are left as they were.
void LinuxOcp1Service::Shutdown()
{
    m_keepCheckingForRegisterReply = false;
    if (nullptr != m_checkForRegisterReplyThread)
    {
        if (m_threadStarted)
        {
            // The first join is bounded by m_joinTime; only if it fails does the code block until
            // the thread has ended.
            if (!m_checkForRegisterReplyThread->Join(m_joinTime))
            {
                OCA_LOG_WARNING("Joining the register reply checking thread failed");
                // The thread uses the reference and the fields: it must have
                // ended before they go. It looks at the flag every second.
                m_checkForRegisterReplyThread->Join(TIMEOUT_BLOCK);
            }
        }
        // Also reached when the thread never started after a failed Register.
        m_checkForRegisterReplyThread->Terminate();
        delete m_checkForRegisterReplyThread;
        m_checkForRegisterReplyThread = nullptr;
        m_threadStarted = false;
    }
    DeallocateDNSServiceRef();

    std::lock_guard<std::mutex> lock(m_fieldsMutex);
    m_name.clear();
    m_registrationType.clear();
    m_fullName.clear();
    m_domain.clear();
    m_hostName.clear();
    m_hostIpAddress.clear();
    m_port = 0;
    m_txtRecord.clear();
    // With the callback cleared, no further replies are reported.
    m_serviceRegisterReply = nullptr;
}

// Prepares the object for a browsed service: no thread (asserted), no reference and no callback.
// The timestamp starts its age from now, and the host, port and TXT record wait for SetParameters.
void LinuxOcp1Service::SetBrowsedParameters(UINT32 interfaceIndex, const std::string& name,
                                            const std::string& registrationType,
                                            const std::string& domain)
{
    OCA_ASSERT(nullptr == m_checkForRegisterReplyThread);
    m_keepCheckingForRegisterReply = false;
    m_dnsService = nullptr;
    m_serviceRegisterReply = nullptr;
    std::lock_guard<std::mutex> lock(m_fieldsMutex);
    m_name = name;
    m_registrationType = registrationType;
    m_domain = domain;
    m_fullName.clear();
    m_hostName.clear();
    m_hostIpAddress.clear();
    m_port = 0;
    m_interfaceIndex = interfaceIndex;
    m_txtRecord.clear();
    m_createdTime = IOcfTimer::GetTimerTickCount();
}

// An all-empty argument set clears the resolved fields and succeeds, keeping name, type and
// domain. Otherwise the full name must contain each of them, compared without case. For example,
// type "_oca._tcp." and domain "local." match "dev._oca._tcp.local" once the final dot is dropped.
// An empty part always matches.
bool LinuxOcp1Service::SetParameters(const std::string& fullName, const std::string& hostName,
                                     UINT16 port, const std::vector<std::string>& txtRecord)
{
    std::lock_guard<std::mutex> lock(m_fieldsMutex);
    if (fullName.empty() && hostName.empty() && (0 == port) && txtRecord.empty())
    {
        m_fullName.clear();
        m_hostName.clear();
        m_port = 0;
        m_txtRecord.clear();
        return true;
    }
    // The library gives full names without a final dot: a type or domain
    // written with one still counts as part of it.
    auto withoutFinalDot = [](const std::string& part) {
        return (!part.empty() && ('.' == part.back())) ? part.substr(0, part.size() - 1) : part;
    };
    if (!FindNoCase(fullName, m_name))
    {
        OCA_LOG_ERROR_PARAMS("Service name \"%s\" not part of full name \"%s\"", m_name.c_str(),
                             fullName.c_str());
        return false;
    }
    if (!FindNoCase(fullName, withoutFinalDot(m_registrationType)))
    {
        OCA_LOG_ERROR_PARAMS("Registration type \"%s\" not part of full name \"%s\"",
                             m_registrationType.c_str(), fullName.c_str());
        return false;
    }
    if (!FindNoCase(fullName, withoutFinalDot(m_domain)))
    {
        OCA_LOG_ERROR_PARAMS("Domain \"%s\" not part of full name \"%s\"", m_domain.c_str(),
                             fullName.c_str());
        return false;
    }
    // Clearing the cache makes GetFullName compose the name again from the stored parts.
    m_fullName.clear();
    m_hostName = hostName;
    m_port = port;
    m_txtRecord = txtRecord;
    return true;
}

// Zeroing the time stops the entry from aging out until Refresh stamps it again.
void LinuxOcp1Service::SetIPAddress(const std::string& ipAddress)
{
    std::lock_guard<std::mutex> lock(m_fieldsMutex);
    m_hostIpAddress = ipAddress;
    m_createdTime = 0;
}

// The time is copied under the lock and compared outside it; 0 means the entry never ages out.
bool LinuxOcp1Service::IsAgedOut(UINT32 timeout) const
{
    UINT32 createdTime;
    {
        std::lock_guard<std::mutex> lock(m_fieldsMutex);
        createdTime = m_createdTime;
    }
    return (0 != createdTime) && IOcfTimer::IsTimerElapsed(createdTime, timeout);
}

void LinuxOcp1Service::Refresh()
{
    std::lock_guard<std::mutex> lock(m_fieldsMutex);
    m_createdTime = IOcfTimer::GetTimerTickCount();
}

// Gives the library the member's address to fill in; this object frees it in
// DeallocateDNSServiceRef.
DNSServiceRef* LinuxOcp1Service::GetServiceReference()
{
    return &m_dnsService;
}

// Nulling after the free makes a repeated Shutdown harmless.
void LinuxOcp1Service::DeallocateDNSServiceRef()
{
    if (nullptr != m_dnsService)
    {
        LinuxDnsServiceApi::GetCurrent().RefDeallocate(m_dnsService);
        m_dnsService = nullptr;
    }
}

// Maps six library codes; ServiceNotRunning reports as refused, and any other code is logged and
// becomes unknown.
ZeroConfStatusCode LinuxOcp1Service::ConvertErrorCode(DNSServiceErrorType error)
{
    switch (error)
    {
    case kDNSServiceErr_NoError:
        return ZC_SC_NO_ERROR;
    case kDNSServiceErr_Refused:
    case kDNSServiceErr_ServiceNotRunning:
        return ZC_SC_REFUSED;
    case kDNSServiceErr_Incompatible:
        return ZC_SC_INCOMPATIBLE;
    case kDNSServiceErr_BadParam:
        return ZC_SC_BAD_PARAM;
    case kDNSServiceErr_NoMemory:
        return ZC_SC_NO_MEMORY;
    case kDNSServiceErr_Unknown:
        return ZC_SC_UNKNOWN;
    default:
        OCA_LOG_ERROR_PARAMS("DNS specific error %d received", static_cast<int>(error));
        return ZC_SC_UNKNOWN;
    }
}

const char* LinuxOcp1Service::DNSServiceErrToString(int error)
{
    for (const ErrorName& entry : gs_errorNames)
    {
        if (entry.code == error)
        {
            return entry.name;
        }
    }
    return "unknown error";
}

// Lowercases copies of both strings byte by byte with std::tolower, then searches. It is true when
// string2 occurs anywhere in string1, so an empty string2 always matches.
bool LinuxOcp1Service::FindNoCase(const std::string& string1, const std::string& string2)
{
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    return std::string::npos != lower(string1).find(lower(string2));
}
