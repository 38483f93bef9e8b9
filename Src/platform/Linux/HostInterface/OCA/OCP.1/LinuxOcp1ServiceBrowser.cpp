/*
 * Browses for DNS-SD instances of one registration type and, when asked to, resolves each one to a
 * host, port, TXT entries and IPv4 address, telling one IOcp1ServiceBrowseReply of each change.
 * Browse starts the library's browse reference and a reply thread, and that thread alone runs
 * OnThreadExecute, the library callbacks, resolution and reconfirmation. Service objects are
 * borrowed from Ocp1HostInterface, and each one sits in one of three lists: queued for resolution,
 * in flight (or merely browsed when not resolving), or resolved. ReleaseService hands a service
 * back when it is dropped. ReconfirmService may be called from any thread and only queues a name
 * under m_reconfirmMutex. Terminate stops the thread before it frees the lists and the browse
 * reference.
 */
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1ServiceBrowser.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCF/OcfMutexLock.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "common/Utilities/OcaAssert.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsSdUnreachableHint.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsServiceApi.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Service.h"

namespace
{
// ReconfirmLocal acts only when the registration domain is exactly one of these two spellings;
// queued names for any other domain are discarded.
const char* const RECONFIRM_DOMAIN_LOCAL = "local";
const char* const RECONFIRM_DOMAIN_LOCAL_DOT = "local.";

// Length of an IPv4 address in an A record.
const UINT16 IPV4_ADDRESS_LENGTH = 4;

// Example: "host.local." becomes "host.local"; a name without a final dot, or an empty one, comes
// back unchanged.
std::string WithoutFinalDot(const std::string& name)
{
    if (!name.empty() && ('.' == name.back()))
    {
        return name.substr(0, name.size() - 1);
    }
    return name;
}

// The library may hand null strings to callbacks; null becomes an empty string so the result can
// be compared and logged.
std::string TextOf(const char* text)
{
    return (nullptr != text) ? std::string(text) : std::string();
}

// Waits at most a second for one descriptor; true when it is readable.
bool WaitOneSecondFor(int descriptor)
{
    // A negative descriptor (RefSockFD gives -1 when there is no socket) counts as "no reply"
    // without waiting.
    if (descriptor < 0)
    {
        return false;
    }
    std::vector<bool> ready;
    return LinuxDnsServiceApi::WaitReadable(std::vector<int>(1, descriptor), ready, 1000) > 0;
}
}

// nrServices only reserves capacity in the in-flight and resolved lists; it sets no limit, and the
// resolution queue is not reserved.
LinuxOcp1ServiceBrowser::LinuxOcp1ServiceBrowser(UINT16 nrServices)
    : m_dnsServiceBrowser(nullptr),
      m_unresolvedServiceList(),
      m_shouldResolveServiceList(),
      m_resolvedServiceList(),
      m_servicesToReconfirm(),
      m_fullNamesToReconfirm(),
      m_reconfirmMutex(),
      m_interfaceIndex(ALL_INTERFACE),
      m_bResolve(false),
      m_bKeepProcessingPtrRecords(false),
      m_serviceBrowseReply(nullptr),
      m_checkForBrowseResolveReplyThread(),
      m_threadStarted(false),
      m_keepCheckingForBrowseResolveReply(false),
      m_registrationDomain(),
      m_registrationType()
{
    m_unresolvedServiceList.reserve(nrServices);
    m_resolvedServiceList.reserve(nrServices);
}

// Expects Terminate to have run, or Browse never to have succeeded: no browse reference, no
// records and no callback may remain.
LinuxOcp1ServiceBrowser::~LinuxOcp1ServiceBrowser()
{
    OCA_ASSERT(nullptr == m_dnsServiceBrowser);
    OCA_ASSERT(m_unresolvedServiceList.empty() && m_shouldResolveServiceList.empty() &&
               m_resolvedServiceList.empty());
    OCA_ASSERT(m_servicesToReconfirm.empty() && m_fullNamesToReconfirm.empty());
    OCA_ASSERT(nullptr == m_serviceBrowseReply);
}

ZeroConfStatusCode LinuxOcp1ServiceBrowser::Browse(UINT32 interfaceIndex,
                                                   const std::string& registrationType,
                                                   const std::string& registrationDomain,
                                                   bool resolve,
                                                   IOcp1ServiceBrowseReply& callbackObject)
{
    DNSServiceErrorType result = kDNSServiceErr_NoError;
    // A non-null callback marks a browse in progress, so each object browses once until Terminate
    // clears it.
    if (nullptr != m_serviceBrowseReply)
    {
        OCA_LOG_ERROR("Calling Browse twice on the same service browser");
        result = kDNSServiceErr_Refused;
    }
    else
    {
        m_serviceBrowseReply = &callbackObject;
        m_bResolve = resolve;
        m_interfaceIndex = interfaceIndex;
        m_registrationDomain = registrationDomain;
        m_registrationType = registrationType;
        result = StartBrowsing();
        if (kDNSServiceErr_NoError != result)
        {
            // Each failure path clears the callback, so the guard above lets a later Browse call
            // through.
            m_serviceBrowseReply = nullptr;
        }
        else
        {
            // Set before the thread starts, otherwise OnThreadExecute could see false and leave
            // its loop at once.
            m_keepCheckingForBrowseResolveReply = true;
            if (!m_checkForBrowseResolveReplyThread.Initialize(*this))
            {
                m_serviceBrowseReply = nullptr;
                OCA_LOG_ERROR("Initializing the browse reply checking thread failed");
                result = kDNSServiceErr_Unknown;
            }
            else
            {
                // m_threadStarted tells Terminate whether there is a thread to join.
                m_threadStarted = m_checkForBrowseResolveReplyThread.Start();
                if (!m_threadStarted)
                {
                    m_serviceBrowseReply = nullptr;
                    OCA_LOG_ERROR("Starting the browse reply checking thread failed");
                    result = kDNSServiceErr_Unknown;
                }
            }
        }
    }
    // Library error codes, including the local ones chosen above, are reported as
    // ZeroConfStatusCode.
    return LinuxOcp1Service::ConvertErrorCode(result);
}

// Opens the browse reference in m_dnsServiceBrowser, whose replies arrive through
// OnServiceBrowseReplyHelper with this browser as context. An empty domain is passed as null,
// which lets the library choose the browse domains.
DNSServiceErrorType LinuxOcp1ServiceBrowser::StartBrowsing()
{
    // Always on all interfaces: replies from other interfaces are dropped.
    const DNSServiceErrorType result = LinuxDnsServiceApi::GetCurrent().Browse(
        &m_dnsServiceBrowser, 0, ALL_INTERFACE, m_registrationType.c_str(),
        m_registrationDomain.empty() ? nullptr : m_registrationDomain.c_str(),
        &OnServiceBrowseReplyHelper, this);
    if (kDNSServiceErr_NoError != result)
    {
        // A null reference is what OnThreadExecute checks each round to call StartBrowsing again.
        m_dnsServiceBrowser = nullptr;
        OCA_LOG_ERROR_PARAMS("Browsing for services of type %s failed, error=%s (%d)",
                             m_registrationType.c_str(), LinuxOcp1Service::DNSServiceErrToString(result),
                             static_cast<int>(result));
    }
    LinuxDnsSdUnreachableHint::AfterCall(result);
    return result;
}

// Only queues the name under the mutex; the reply thread takes the queue in its next
// ReconfirmLocal pass. Returning true means the name was queued, not that anything was
// reconfirmed.
bool LinuxOcp1ServiceBrowser::ReconfirmService(const std::string& deviceName)
{
    OcfMutexLock lock(&m_reconfirmMutex);
    m_servicesToReconfirm.push_back(deviceName);
    return true;
}

void LinuxOcp1ServiceBrowser::Terminate(bool notifyLostServices)
{
    // Cleared first so the reply thread leaves its loop, and so the A-record callback stops
    // reporting services.
    m_keepCheckingForBrowseResolveReply = false;
    if (m_threadStarted)
    {
        if (!m_checkForBrowseResolveReplyThread.Join(m_joinTime))
        {
            OCA_LOG_WARNING("Joining the browse/resolve reply checking thread failed");
            // The thread works on the lists and references freed below: it
            // must have ended first. It looks at its stop flag every second.
            m_checkForBrowseResolveReplyThread.Join(TIMEOUT_BLOCK);
        }
        m_threadStarted = false;
    }
    // Called whether or not a thread ran, for example after Initialize succeeded but Start failed.
    m_checkForBrowseResolveReplyThread.Terminate();

    // The resolved list is emptied first, then the in-flight list, then the queue, so lost
    // services are reported in that order.
    ServiceList* const lists[] = {&m_resolvedServiceList, &m_unresolvedServiceList,
                                  &m_shouldResolveServiceList};
    for (ServiceList* list : lists)
    {
        ServiceList records;
        // The member list is emptied before any callback runs, so a callback that looks at the
        // browser sees no records that are about to be released.
        records.swap(*list);
        for (const ServiceRecord& record : records)
        {
            if (notifyLostServices)
            {
                // With notifyLostServices, each held service is reported as removed (serviceAdded
                // false) before it goes back to the pool.
                FireBrowseReply(ZC_SC_NO_ERROR, false, record.service);
            }
            ReleaseService(record.service);
        }
    }

    // Freed only after the thread has ended, since the thread processes this reference.
    if (nullptr != m_dnsServiceBrowser)
    {
        LinuxDnsServiceApi::GetCurrent().RefDeallocate(m_dnsServiceBrowser);
        m_dnsServiceBrowser = nullptr;
    }

    {
        OcfMutexLock lock(&m_reconfirmMutex);
        m_servicesToReconfirm.clear();
        m_fullNamesToReconfirm.clear();
        m_bKeepProcessingPtrRecords = false;
    }
    // Cleared last so the lost-service reports above still reach the caller.
    m_serviceBrowseReply = nullptr;
}

// Each round gathers the descriptors to watch, waits at most m_selectTime seconds, processes what
// is readable, then handles time-outs, restarts a lost browse and runs a reconfirm pass. The
// result is the last positive wait count, a negative wait result, or the last browse processing
// error, cast to UINT32.
UINT32 LinuxOcp1ServiceBrowser::OnThreadExecute()
{
    OCA_ASSERT(nullptr != m_dnsServiceBrowser);
    LinuxDnsServiceApi& api = LinuxDnsServiceApi::GetCurrent();
    int lastResult = 0;
    while (m_keepCheckingForBrowseResolveReply)
    {
        // The descriptors to wait on, with the service each belongs to (null
        // for the browse reference).
        std::vector<int> descriptors;
        std::vector<LinuxOcp1Service*> owners;
        if (nullptr != m_dnsServiceBrowser)
        {
            const int descriptor = api.RefSockFD(m_dnsServiceBrowser);
            if (-1 != descriptor)
            {
                descriptors.push_back(descriptor);
                owners.push_back(nullptr);
            }
        }

        // Service references are watched only when resolving; without resolution the in-flight
        // list holds browsed services that have no query.
        if (m_bResolve)
        {
            // Started before the descriptors are gathered, so resolutions begun now are waited on
            // in this same round.
            StartResolutions();
            // Iterates a copy because failing records are erased from the member list inside the
            // loop.
            ServiceList records(m_unresolvedServiceList);
            for (const ServiceRecord& record : records)
            {
                OCA_ASSERT(nullptr != record.service);
                const DNSServiceRef reference = *record.service->GetServiceReference();
                const int descriptor = (nullptr != reference) ? api.RefSockFD(reference) : -1;
                if (-1 == descriptor)
                {
                    OCA_LOG_ERROR("Error in retrieving underlying socket from DNS service reference");
                    // A record whose reference has no socket is dropped and its service returned
                    // to the pool, without telling the callback.
                    m_unresolvedServiceList.erase(FindUnresolved(record.service));
                    ReleaseService(record.service);
                }
                else
                {
                    descriptors.push_back(descriptor);
                    owners.push_back(record.service);
                }
            }
        }

        std::vector<bool> ready;
        const int waitResult =
            LinuxDnsServiceApi::WaitReadable(descriptors, ready, m_selectTime * 1000);
        // Two passes: the browse reference first, then the services. Browse replies can add or
        // remove services, so the service pass checks that each one is still in flight.
        if (waitResult > 0)
        {
            lastResult = waitResult;
            for (std::size_t i = 0; i < descriptors.size(); ++i)
            {
                // The first pass handles only the browse descriptor; its owner is null.
                if (!ready[i] || (nullptr != owners[i]))
                {
                    continue;
                }
                // Processing runs OnServiceBrowseReply on this thread for each reply the library
                // has read.
                const DNSServiceErrorType error = api.ProcessResult(m_dnsServiceBrowser);
                if (kDNSServiceErr_NoError != error)
                {
                    // After a processing error the reference is freed and set to null; the check
                    // further down restarts browsing in this same round.
                    api.RefDeallocate(m_dnsServiceBrowser);
                    m_dnsServiceBrowser = nullptr;
                    OCA_LOG_ERROR_PARAMS("Error when processing browse result, error=%s (%d)",
                                         LinuxOcp1Service::DNSServiceErrToString(error),
                                         static_cast<int>(error));
                    lastResult = error;
                }
            }
            for (std::size_t i = 0; i < descriptors.size(); ++i)
            {
                // A browse reply may have removed the service meanwhile.
                if (ready[i] && (nullptr != owners[i]) &&
                    (m_unresolvedServiceList.end() != FindUnresolved(owners[i])))
                {
                    ProcessServiceResult(owners[i]);
                }
            }
        }
        else if (waitResult < 0)
        {
            // A zero result is a plain time-out and needs no handling.
            lastResult = waitResult;
            OCA_LOG_ERROR_PARAMS("Select failed, errorcode=%d", errno);
        }

        // Runs every round, even with nothing readable, so a silent resolution still ages out.
        if (m_bResolve)
        {
            HandleTimeOuts();
        }

        if (nullptr == m_dnsServiceBrowser)
        {
            OCA_LOG_ERROR_PARAMS("The service browser got corrupted for service type %s domain %s. "
                                 "Try to re-instate",
                                 m_registrationType.c_str(), m_registrationDomain.c_str());
            StartBrowsing();
        }

        // May block this thread: its PTR loop waits up to a second for each reply.
        ReconfirmLocal();
    }
    // Negative values wrap when cast to UINT32.
    return static_cast<UINT32>(lastResult);
}

// Moves services from the front of the queue into the in-flight list, first in first out, until
// the in-flight list holds NUMBER_OF_PARALLEL_QUESTIONS records. Anything left waits for a later
// round, when time-outs or completions have made room.
void LinuxOcp1ServiceBrowser::StartResolutions()
{
    LinuxDnsServiceApi& api = LinuxDnsServiceApi::GetCurrent();
    while (!m_shouldResolveServiceList.empty() &&
           (m_unresolvedServiceList.size() < NUMBER_OF_PARALLEL_QUESTIONS))
    {
        LinuxOcp1Service* service = m_shouldResolveServiceList.front().service;
        m_shouldResolveServiceList.erase(m_shouldResolveServiceList.begin());
        const std::string name = service->GetName();
        const std::string type = service->GetRegistrationType();
        const std::string domain = service->GetDomainName();
        const DNSServiceErrorType result = LinuxDnsServiceApi::CallWithFlagsFallback(
            kDNSServiceFlagsDefault, [&](DNSServiceFlags flags) {
                // The resolve writes its reference into the service, and FindUnresolved later maps
                // the reply back to the record through that reference.
                return api.Resolve(service->GetServiceReference(), flags, service->GetInterfaceIndex(),
                                   name.c_str(), type.c_str(), domain.c_str(),
                                   &OnServiceResolveReplyHelper, this);
            });
        if (kDNSServiceErr_NoError == result)
        {
            // Refreshed as it enters the in-flight list, whose records HandleTimeOuts checks with
            // IsAgedOut.
            service->Refresh();
            m_unresolvedServiceList.push_back(ServiceRecord{service, false, false});
        }
        else
        {
            // A failed call leaves no reference to give back.
            *service->GetServiceReference() = nullptr;
            // The service returns to the pool and is not reported to the callback.
            ReleaseService(service);
            OCA_LOG_ERROR_PARAMS("Resolving the service failed, error=%s (%d)",
                                 LinuxOcp1Service::DNSServiceErrToString(result), static_cast<int>(result));
        }
    }
}

// Moves one in-flight record a step on after its reference is readable: the resolve reply sets
// resolveAnswered; the record then trades its resolve for an A query; once an address arrives it
// moves to the resolved list. The processing call runs the resolve or A-record callback on this
// thread, so the checks after it see what that callback set.
void LinuxOcp1ServiceBrowser::ProcessServiceResult(LinuxOcp1Service* service)
{
    LinuxDnsServiceApi& api = LinuxDnsServiceApi::GetCurrent();
    OCA_ASSERT(nullptr != *service->GetServiceReference());
    const DNSServiceErrorType error = api.ProcessResult(*service->GetServiceReference());
    ServiceList::iterator record = FindUnresolved(service);
    // A record no longer in flight is left alone.
    if (m_unresolvedServiceList.end() == record)
    {
        return;
    }
    // Any processing error drops the record and returns the service to the pool; the callback is
    // not told.
    if (kDNSServiceErr_NoError != error)
    {
        const std::string name = service->GetName();
        OCA_LOG_ERROR_PARAMS("Error when processing result for %s, error=%s (%d)", name.c_str(),
                             LinuxOcp1Service::DNSServiceErrToString(error), static_cast<int>(error));
        m_unresolvedServiceList.erase(record);
        ReleaseService(service);
    }
    else if (!service->GetHostIpAddress().empty())
    {
        // The address answer has arrived: the query is no longer needed.
        service->DeallocateDNSServiceRef();
        // The reference was freed first, so a resolved record keeps no query and is no longer
        // watched.
        m_unresolvedServiceList.erase(record);
        m_resolvedServiceList.push_back(ServiceRecord{service, true, true});
    }
    else if (record->resolveAnswered && !record->querying)
    {
        // The resolution has answered: ask for the host's address in its place.
        service->DeallocateDNSServiceRef();
        // Copied before the query, since the query needs the host name from the resolve reply. The
        // query writes into the slot the resolve used, so the A-record callback finds this record.
        const std::string hostName = service->GetHostName();
        const DNSServiceErrorType result = LinuxDnsServiceApi::CallWithFlagsFallback(
            kDNSServiceFlagsReturnIntermediates, [&](DNSServiceFlags flags) {
                return api.QueryRecord(service->GetServiceReference(), flags,
                                       service->GetInterfaceIndex(), hostName.c_str(),
                                       kDNSServiceType_A, kDNSServiceClass_IN,
                                       &OnDNSServiceQueryResultARecordReplyHelper, this);
            });
        if (kDNSServiceErr_NoError == result)
        {
            // Marks that the A query is running, so the next readable round does not start a
            // second one.
            record->querying = true;
        }
        else
        {
            *service->GetServiceReference() = nullptr;
            const std::string name = service->GetName();
            OCA_LOG_ERROR_PARAMS("Failed to send query for A record of device %s error=%s (%d)",
                                 name.c_str(), LinuxOcp1Service::DNSServiceErrToString(result),
                                 static_cast<int>(result));
            // A failed address query sends the service to the back of the resolution queue, with
            // both flags cleared, to be resolved from the start.
            m_unresolvedServiceList.erase(record);
            m_shouldResolveServiceList.push_back(ServiceRecord{service, false, false});
        }
    }
}

// Collects every in-flight record older than m_resolveTimeout first, and only then starts each one
// again, because starting again adds to the lists. Aged-out services are not reported as lost;
// they are treated as newly browsed.
void LinuxOcp1ServiceBrowser::HandleTimeOuts()
{
    std::vector<LinuxOcp1Service*> agedOut;
    for (ServiceList::iterator record = m_unresolvedServiceList.begin();
         record != m_unresolvedServiceList.end();)
    {
        if (record->service->IsAgedOut(m_resolveTimeout))
        {
            const std::string fullName = record->service->GetFullName();
            OCA_LOG_ERROR_PARAMS("Timed out resolving device %s", fullName.c_str());
            agedOut.push_back(record->service);
            record = m_unresolvedServiceList.erase(record);
        }
        else
        {
            ++record;
        }
    }
    for (LinuxOcp1Service* service : agedOut)
    {
        // Copied before ReleaseService, since the same object can come straight back from the pool
        // in the call below and have these fields set again.
        const std::string name = service->GetName();
        const std::string type = service->GetRegistrationType();
        const std::string domain = service->GetDomainName();
        ReleaseService(service);
        // As if the daemon had reported the instance again: it gets a new
        // record and waits for resolution again.
        OnServiceBrowseReply(m_dnsServiceBrowser, kDNSServiceFlagsAdd, 0, kDNSServiceErr_NoError,
                             name.c_str(), type.c_str(), domain.c_str());
    }
}

// Library callback: context is the browser given as this in StartBrowsing.
void DNSSD_API LinuxOcp1ServiceBrowser::OnServiceBrowseReplyHelper(
    DNSServiceRef sdRef, DNSServiceFlags flags, uint32_t interfaceIndex,
    DNSServiceErrorType errorCode, const char* serviceName, const char* regtype,
    const char* replyDomain, void* context)
{
    OCA_ASSERT(nullptr != context);
    static_cast<LinuxOcp1ServiceBrowser*>(context)->OnServiceBrowseReply(
        sdRef, flags, interfaceIndex, errorCode, serviceName, regtype, replyDomain);
}

// Runs on the reply thread, either inside the processing call or directly from HandleTimeOuts.
void LinuxOcp1ServiceBrowser::OnServiceBrowseReply(DNSServiceRef sdRef, DNSServiceFlags flags,
                                                   uint32_t interfaceIndex,
                                                   DNSServiceErrorType errorCode,
                                                   const char* serviceName, const char* regtype,
                                                   const char* domain)
{
    // A reply is kept when either side is ALL_INTERFACE or both indexes match. Example: browsing
    // on interface 3, a reply from interface 2 is dropped and one from interface 3 is kept.
    if ((ALL_INTERFACE != m_interfaceIndex) && (ALL_INTERFACE != interfaceIndex) &&
        (interfaceIndex != m_interfaceIndex))
    {
        return;
    }
    OCA_ASSERT(sdRef == m_dnsServiceBrowser);
    if (kDNSServiceErr_NoError != errorCode)
    {
        // A browse error is passed on with no service.
        FireBrowseReply(LinuxOcp1Service::ConvertErrorCode(errorCode), false, nullptr);
        return;
    }

    const std::string name = TextOf(serviceName);
    if (0 != (flags & kDNSServiceFlagsAdd))
    {
        // When no object can be borrowed, or it is not a LinuxOcp1Service, the instance is dropped
        // with a warning and never reported.
        Ocp1ServiceLoan pooled(Ocp1HostInterface::GetInstance().RetrieveRegistrationService(false));
        LinuxOcp1Service* service = dynamic_cast<LinuxOcp1Service*>(pooled.get());
        if (nullptr == service)
        {
            pooled.reset();
            OCA_LOG_WARNING_PARAMS("Unable to resolve service %s, no more service objects available",
                                   name.c_str());
            return;
        }
        // One of the lists below holds it from here on.
        static_cast<void>(pooled.release());
        // From here the list holds the service, and ReleaseService hands it back when the record
        // is dropped.
        service->SetBrowsedParameters(interfaceIndex, name, TextOf(regtype), TextOf(domain));
        if (m_bResolve)
        {
            // When resolving, the caller hears of the service only once its address is known.
            m_shouldResolveServiceList.push_back(ServiceRecord{service, false, false});
        }
        else
        {
            // Without resolution the service is reported at once with its browsed fields only.
            m_unresolvedServiceList.push_back(ServiceRecord{service, false, false});
            FireBrowseReply(ZC_SC_NO_ERROR, true, service);
        }
        return;
    }

    // A removal is matched by instance name alone across all three lists; only the first match is
    // removed per reply.
    ServiceList* const lists[] = {&m_resolvedServiceList, &m_unresolvedServiceList,
                                  &m_shouldResolveServiceList};
    for (ServiceList* list : lists)
    {
        for (ServiceList::iterator record = list->begin(); record != list->end(); ++record)
        {
            OCA_ASSERT(nullptr != record->service);
            if (record->service->GetName() == name)
            {
                LinuxOcp1Service* service = record->service;
                // Reported before it is erased and released, so the callback still gets a live
                // service.
                FireBrowseReply(ZC_SC_NO_ERROR, false, service);
                list->erase(record);
                ReleaseService(service);
                return;
            }
        }
    }
    // Reached when no list holds the name, for example after a time-out or failure already dropped
    // it.
    OCA_LOG_WARNING_PARAMS("Removed a service that was not discovered by browsing (servicename %s)",
                           name.c_str());
}

void DNSSD_API LinuxOcp1ServiceBrowser::OnServiceResolveReplyHelper(
    DNSServiceRef sdRef, DNSServiceFlags /*flags*/, uint32_t /*interfaceIndex*/,
    DNSServiceErrorType errorCode, const char* fullname, const char* hosttarget, uint16_t port,
    uint16_t txtLen, const unsigned char* txtRecord, void* context)
{
    OCA_ASSERT(nullptr != context);
    static_cast<LinuxOcp1ServiceBrowser*>(context)->OnServiceResolveReply(
        sdRef, errorCode, fullname, hosttarget, port, txtLen, txtRecord);
}

// Matches the reply to its in-flight record through the resolve reference and stores host, port
// and TXT entries. On success resolveAnswered is set, and ProcessServiceResult starts the A query
// after the callback returns.
void LinuxOcp1ServiceBrowser::OnServiceResolveReply(DNSServiceRef sdRef,
                                                    DNSServiceErrorType errorCode,
                                                    const char* fullname, const char* hosttarget,
                                                    uint16_t port, uint16_t txtLen,
                                                    const unsigned char* txtRecord)
{
    // A resolve error is reported with no service, and the record stays in flight until it ages
    // out.
    if (kDNSServiceErr_NoError != errorCode)
    {
        FireBrowseReply(LinuxOcp1Service::ConvertErrorCode(errorCode), false, nullptr);
        return;
    }
    ServiceList::iterator record = FindUnresolved(sdRef);
    if (m_unresolvedServiceList.end() == record)
    {
        OCA_LOG_WARNING_PARAMS("Resolved a service that was not discovered by browsing (fullname %s, hosttarget %s)",
                               TextOf(fullname).c_str(), TextOf(hosttarget).c_str());
        return;
    }
    // Example: "My\032Device._svc._tcp.local." is stored as "My Device._svc._tcp.local.".
    const std::string unescaped = UnescapeFullName(TextOf(fullname));
    const std::vector<std::string> entries = SplitTxtRecord(txtRecord, txtLen);
    // The library gives the port in network byte order.
    if (record->service->SetParameters(unescaped, TextOf(hosttarget),
                                       Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(
                                           static_cast<UINT16>(port)),
                                       entries))
    {
        record->resolveAnswered = true;
    }
    else
    {
        // On rejected parameters the service is reported with ZC_SC_BAD_PARAM and resolveAnswered
        // stays false, so no address query starts and the record waits for its time-out.
        FireBrowseReply(ZC_SC_BAD_PARAM, true, record->service);
    }
}

void DNSSD_API LinuxOcp1ServiceBrowser::OnDNSServiceQueryResultARecordReplyHelper(
    DNSServiceRef sdRef, DNSServiceFlags /*flags*/, uint32_t /*interfaceIndex*/,
    DNSServiceErrorType errorCode, const char* /*fullname*/, uint16_t rrtype, uint16_t /*rrclass*/,
    uint16_t rdlen, const void* rdata, uint32_t /*ttl*/, void* context)
{
    OCA_ASSERT(nullptr != context);
    static_cast<LinuxOcp1ServiceBrowser*>(context)->OnDNSServiceQueryResultARecord(
        sdRef, errorCode, rrtype, rdlen, rdata);
}

void LinuxOcp1ServiceBrowser::OnDNSServiceQueryResultARecord(DNSServiceRef sdRef,
                                                             DNSServiceErrorType errorCode,
                                                             uint16_t rrtype, uint16_t rdlen,
                                                             const void* rdata)
{
    // Errors and record types other than A are ignored; an intermediate reply without an answer
    // leaves the record waiting.
    if ((kDNSServiceErr_NoError != errorCode) || (kDNSServiceType_A != rrtype))
    {
        return;
    }
    ServiceList::iterator record = FindUnresolved(sdRef);
    if (m_unresolvedServiceList.end() == record)
    {
        OCA_LOG_ERROR("Service cannot be found in unresolved list");
        return;
    }
    // Only a 4-byte IPv4 address is taken; other lengths leave the record waiting for another
    // answer.
    if ((IPV4_ADDRESS_LENGTH != rdlen) || (nullptr == rdata))
    {
        const std::string name = record->service->GetName();
        OCA_LOG_WARNING_PARAMS("Ignoring an address record of %u bytes for %s", static_cast<unsigned>(rdlen),
                               name.c_str());
        return;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(rdata);
    char address[16];
    std::snprintf(address, sizeof(address), "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
    record->service->SetIPAddress(address);
    // Once Terminate has cleared the flag, the address is stored but no longer reported.
    if (m_keepCheckingForBrowseResolveReply)
    {
        FireBrowseReply(ZC_SC_NO_ERROR, true, record->service);
    }
    // The thread deallocates the query and moves the record once the
    // processing call has returned: the library is still using the query.
}

// Takes the queued names and, for the local domain only, asks the daemon to reconfirm the matching
// records. Each name that matches a host name, IP address or instance name in the resolved or
// in-flight lists has its full name listed; when resolving, one SRV reply for it is reconfirmed at
// once. A PTR query for the type and domain follows, and its answers are reconfirmed with force
// when they point at a listed name.
void LinuxOcp1ServiceBrowser::ReconfirmLocal()
{
    std::vector<std::string> names;
    {
        OcfMutexLock lock(&m_reconfirmMutex);
        if (m_servicesToReconfirm.empty())
        {
            return;
        }
        // Swapped out under the lock, so ReconfirmService callers are held only briefly and names
        // queued meanwhile wait for the next pass.
        names.swap(m_servicesToReconfirm);
    }
    // The queue is already cleared, so names queued for another domain are dropped, not kept.
    if ((RECONFIRM_DOMAIN_LOCAL != m_registrationDomain) && (RECONFIRM_DOMAIN_LOCAL_DOT != m_registrationDomain))
    {
        return;
    }

    LinuxDnsServiceApi& api = LinuxDnsServiceApi::GetCurrent();
    for (const std::string& deviceName : names)
    {
        // Names stop being handled once Terminate has cleared the flag.
        if (deviceName.empty() || !m_keepCheckingForBrowseResolveReply)
        {
            continue;
        }
        LinuxOcp1Service* found = nullptr;
        // Queued services are not searched; the first match wins, with resolved records searched
        // before in-flight ones.
        const ServiceList* const lists[] = {&m_resolvedServiceList, &m_unresolvedServiceList};
        for (const ServiceList* list : lists)
        {
            for (const ServiceRecord& record : *list)
            {
                if ((record.service->GetHostName() == deviceName) ||
                    (record.service->GetHostIpAddress() == deviceName) ||
                    (record.service->GetName() == deviceName))
                {
                    found = record.service;
                    break;
                }
            }
            if (nullptr != found)
            {
                break;
            }
        }
        if (nullptr == found)
        {
            continue;
        }

        const std::string name = found->GetName();
        char escapedFullName[DNS_SERVICE_FULL_NAME_SIZE];
        std::memset(escapedFullName, 0, sizeof(escapedFullName));
        // ConstructFullName gives 0 on success and an escaped full name for the query below.
        const int built = api.ConstructFullName(escapedFullName, name.c_str(),
                                                found->GetRegistrationType().c_str(),
                                                found->GetDomainName().c_str());
        if (0 != built)
        {
            OCA_LOG_ERROR_PARAMS("Error building escaped full name for %s, result %d", name.c_str(), built);
            continue;
        }
        // Ensures a terminator even when the library filled the whole buffer.
        escapedFullName[sizeof(escapedFullName) - 1] = '\0';
        // The service's own full name is listed; IsFullNameToReconfirm compares it in unescaped
        // form with the PTR targets.
        const std::string fullName = found->GetFullName();
        {
            OcfMutexLock lock(&m_reconfirmMutex);
            m_fullNamesToReconfirm.push_back(fullName);
        }
        if (m_bResolve)
        {
            DNSServiceRef query = nullptr;
            // The query is made with a null context, so its callback forces the SRV reconfirmation
            // and has no loop to stop.
            const DNSServiceErrorType result = LinuxDnsServiceApi::CallWithFlagsFallback(
                kDNSServiceFlagsReturnIntermediates, [&](DNSServiceFlags flags) {
                    return api.QueryRecord(&query, flags, found->GetInterfaceIndex(), escapedFullName,
                                           kDNSServiceType_SRV, kDNSServiceClass_IN,
                                           &OnServiceQueryRecordResponse, nullptr);
                });
            if (kDNSServiceErr_NoError != result)
            {
                OCA_LOG_ERROR_PARAMS("Error querying SVR record for device %s, result %d", fullName.c_str(),
                                     static_cast<int>(result));
            }
            else
            {
                // The query reference is given back at the end of this block, after one reply has
                // been waited for at most a second.
                const UniqueDnsServiceRef owned(query);
                ProcessQueryResult(owned.get());
            }
        }
    }

    // Example: type "_svc._tcp" and domain "local." give "_svc._tcp.local."; a type already ending
    // in a dot gets no second one.
    std::string ptrName = m_registrationType;
    if (ptrName.empty() || ('.' != ptrName.back()))
    {
        ptrName += ".";
    }
    ptrName += m_registrationDomain;
    // Set before the query so its callback can clear it; the query runs even when no name matched,
    // and then reconfirms each PTR answer without force.
    m_bKeepProcessingPtrRecords = true;
    DNSServiceRef query = nullptr;
    const DNSServiceErrorType result = LinuxDnsServiceApi::CallWithFlagsFallback(
        kDNSServiceFlagsDefault, [&](DNSServiceFlags flags) {
            return api.QueryRecord(&query, flags, 0, ptrName.c_str(), kDNSServiceType_PTR,
                                   kDNSServiceClass_IN, &OnServiceQueryRecordResponse, this);
        });
    // Given back when this pass ends, after the names to reconfirm are gone.
    const UniqueDnsServiceRef owned((kDNSServiceErr_NoError == result) ? query : nullptr);
    if (kDNSServiceErr_NoError != result)
    {
        OCA_LOG_ERROR_PARAMS("Error querying PTR record type %s domain %s, result %d",
                             m_registrationType.c_str(), m_registrationDomain.c_str(), static_cast<int>(result));
    }
    else
    {
        // Ends when a reply arrives without kDNSServiceFlagsMoreComing, when no reply comes within
        // a second, on a processing error, or when stopping.
        while (m_bKeepProcessingPtrRecords && m_keepCheckingForBrowseResolveReply)
        {
            if (!ProcessQueryResult(query))
            {
                break;
            }
        }
    }
    {
        // Emptied after each pass, so a later PTR answer is not forced for names from this pass.
        OcfMutexLock lock(&m_reconfirmMutex);
        m_fullNamesToReconfirm.clear();
    }
}

// True only when a reply came within a second and was processed without error; a reference with no
// socket gives false at once.
bool LinuxOcp1ServiceBrowser::ProcessQueryResult(DNSServiceRef query)
{
    LinuxDnsServiceApi& api = LinuxDnsServiceApi::GetCurrent();
    return WaitOneSecondFor(api.RefSockFD(query)) &&
           (kDNSServiceErr_NoError == api.ProcessResult(query));
}

// Shared by the SRV query (null context) and the PTR query (this browser as context). SRV records
// are always reconfirmed with force; a PTR record only when it points at a listed full name. The
// reply's error code is ignored.
void DNSSD_API LinuxOcp1ServiceBrowser::OnServiceQueryRecordResponse(
    DNSServiceRef /*sdRef*/, DNSServiceFlags flags, uint32_t interfaceIndex,
    DNSServiceErrorType /*errorCode*/, const char* fullname, uint16_t rrtype, uint16_t rrclass,
    uint16_t rdlen, const void* rdata, uint32_t /*ttl*/, void* context)
{
    LinuxOcp1ServiceBrowser* browser = static_cast<LinuxOcp1ServiceBrowser*>(context);
    bool forced = (kDNSServiceType_SRV == rrtype);
    if ((nullptr != browser) && (kDNSServiceType_PTR == rrtype))
    {
        // Pointer data is a sequence of length-prefixed labels, so it is decoded into dotted text
        // before the name comparison.
        const std::string pointed =
            DecodeDottedName(static_cast<const unsigned char*>(rdata), (nullptr != rdata) ? rdlen : 0);
        forced = browser->IsFullNameToReconfirm(pointed);
    }
    const DNSServiceErrorType result = LinuxDnsServiceApi::CallWithFlagsFallback(
        forced ? kDNSServiceFlagsForce : static_cast<DNSServiceFlags>(kDNSServiceFlagsDefault),
        [&](DNSServiceFlags reconfirmFlags) {
            return LinuxDnsServiceApi::GetCurrent().ReconfirmRecord(reconfirmFlags, interfaceIndex, fullname,
                                                                   rrtype, rrclass, rdlen, rdata);
        });
    if (kDNSServiceErr_NoError != result)
    {
        OCA_LOG_WARNING_PARAMS("Failed to reconfirm the %s record of %s",
                               (kDNSServiceType_SRV == rrtype) ? "service" : "pointer",
                               TextOf(fullname).c_str());
    }
    // The last reply of a batch, one without kDNSServiceFlagsMoreComing, ends the PTR loop in
    // ReconfirmLocal.
    if ((0 == (flags & kDNSServiceFlagsMoreComing)) && (nullptr != browser))
    {
        browser->StopProcessingDnsResults();
    }
}

// Example: a listed "My\032Device._svc._tcp.local" and a target "My Device._svc._tcp.local." both
// become "My Device._svc._tcp.local" and match.
bool LinuxOcp1ServiceBrowser::IsFullNameToReconfirm(const std::string& name)
{
    // The library builds full names escaped and without a final dot, while
    // pointer data holds the plain labels: compare the plain forms.
    const std::string wanted = WithoutFinalDot(name);
    OcfMutexLock lock(&m_reconfirmMutex);
    for (const std::string& fullName : m_fullNamesToReconfirm)
    {
        if (WithoutFinalDot(UnescapeFullName(fullName)) == wanted)
        {
            return true;
        }
    }
    return false;
}

void LinuxOcp1ServiceBrowser::StopProcessingDnsResults()
{
    // Ends the PTR loop in ReconfirmLocal after its current reply.
    m_bKeepProcessingPtrRecords = false;
}

void LinuxOcp1ServiceBrowser::FireBrowseReply(ZeroConfStatusCode statusCode, bool serviceAdded,
                                              IOcp1Service* service)
{
    // Does nothing before Browse has set a callback or after Terminate has cleared it.
    if (nullptr != m_serviceBrowseReply)
    {
        m_serviceBrowseReply->OnServiceBrowseReply(statusCode, serviceAdded, service);
    }
}

void LinuxOcp1ServiceBrowser::ReleaseService(LinuxOcp1Service* service)
{
    // Hands the service back to the host interface's pool; the caller must already have removed it
    // from every list.
    Ocp1HostInterface::GetInstance().ReleaseRegistrationService(service);
}

// Maps a library callback's reference to its in-flight record; records in the other lists are not
// searched.
LinuxOcp1ServiceBrowser::ServiceList::iterator LinuxOcp1ServiceBrowser::FindUnresolved(DNSServiceRef sdRef)
{
    return std::find_if(m_unresolvedServiceList.begin(), m_unresolvedServiceList.end(),
                        [sdRef](const ServiceRecord& record) {
                            return *record.service->GetServiceReference() == sdRef;
                        });
}

LinuxOcp1ServiceBrowser::ServiceList::iterator LinuxOcp1ServiceBrowser::FindUnresolved(
    const LinuxOcp1Service* service)
{
    return std::find_if(m_unresolvedServiceList.begin(), m_unresolvedServiceList.end(),
                        [service](const ServiceRecord& record) { return record.service == service; });
}

// Undoes DNS-SD escapes: "\\" and "\." become the character itself, and a backslash followed by
// three decimal digits up to 255 becomes that byte. Example: "a\.b" gives "a.b" and "\065" gives
// "A". Any other backslash, including "\300", is copied as it stands.
std::string LinuxOcp1ServiceBrowser::UnescapeFullName(const std::string& fullName)
{
    std::string result;
    result.reserve(fullName.size());
    for (std::size_t i = 0; i < fullName.size(); ++i)
    {
        const char c = fullName[i];
        if (('\\' == c) && (i + 1 < fullName.size()))
        {
            const char next = fullName[i + 1];
            if (('\\' == next) || ('.' == next))
            {
                result += next;
                ++i;
                continue;
            }
            // All three digits must be present; a shorter run at the end is copied unchanged.
            if ((i + 3 < fullName.size()) && std::isdigit(static_cast<unsigned char>(next)) &&
                std::isdigit(static_cast<unsigned char>(fullName[i + 2])) &&
                std::isdigit(static_cast<unsigned char>(fullName[i + 3])))
            {
                const int value = (next - '0') * 100 + (fullName[i + 2] - '0') * 10 + (fullName[i + 3] - '0');
                if (value <= 255)
                {
                    result += static_cast<char>(value);
                    i += 3;
                    continue;
                }
            }
        }
        result += c;
    }
    return result;
}

// Splits a TXT record into its length-prefixed entries. Example: the 8 bytes
// 3,'a','=','1',0,2,'b','c' give "a=1" and "bc"; empty entries are skipped.
std::vector<std::string> LinuxOcp1ServiceBrowser::SplitTxtRecord(const unsigned char* txtRecord,
                                                                 UINT16 txtLength)
{
    std::vector<std::string> entries;
    // A null record gives no entries, whatever length is passed.
    if (nullptr == txtRecord)
    {
        return entries;
    }
    std::size_t position = 0;
    while (position < txtLength)
    {
        const std::size_t length = txtRecord[position++];
        // An entry that claims more than the record holds is cut at its end.
        const std::size_t available = std::min<std::size_t>(length, txtLength - position);
        if (available > 0)
        {
            entries.push_back(std::string(reinterpret_cast<const char*>(&txtRecord[position]), available));
        }
        position += available;
    }
    return entries;
}

// Turns length-prefixed labels into dotted text with a final dot, stopping at a zero-length label
// or at the end of the data. Example: 2,'a','b',3,'c','d','e',0 gives "ab.cde.".
std::string LinuxOcp1ServiceBrowser::DecodeDottedName(const unsigned char* data, UINT16 length)
{
    std::string name;
    if (nullptr == data)
    {
        return name;
    }
    std::size_t position = 0;
    while (position < length)
    {
        const std::size_t labelLength = data[position++];
        if (0 == labelLength)
        {
            break;
        }
        const std::size_t available = std::min<std::size_t>(labelLength, length - position);
        name.append(reinterpret_cast<const char*>(&data[position]), available);
        // Dots inside a label are not escaped, so such a label reads as two in the result.
        name += '.';
        position += available;
    }
    return name;
}
