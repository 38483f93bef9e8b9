/*
 * Keeps the connection queue in step with DNS-SD browse replies for insecure TCP services: an
 * added service is printed with its address, port and TXT records and queued, a removed one is
 * printed and dropped. Queue and lock are held by reference, so both must outlive the callback.
 */
#include "RazAvevivAdudovurov/InsecureTcpBrowseCallback.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Service.h"

InsecureTcpBrowseCallback::InsecureTcpBrowseCallback(ServicesList& connectionQueue, IOcfMutex& administrationLock)
    : m_connectionQueue(connectionQueue), m_administrationLock(administrationLock)
{
}

void InsecureTcpBrowseCallback::OnServiceBrowseReply(ZeroConfStatusCode, bool serviceAdded, IOcp1Service* service)
{
    if (nullptr == service)
    {
        return;
    }
    // When the lock cannot be taken the reply is lost, and the queue misses that addition or
    // removal.
    if (!m_administrationLock.Take())
    {
        std::printf("Mutex could not be taken, service browse reply not processed");
        return;
    }
    const std::string fullName(service->GetFullName());
    if (serviceAdded)
    {
        const std::string address(service->GetHostIpAddress());
        // A colon marks an IPv6 address, which is bracketed before the port, e.g.
        // "[fe80::1]:5000".
        const bool ipv6(std::string::npos != address.find(':'));
        std::printf("Discovered insecure TCP service %s on %s%s%s:%u\n", fullName.c_str(), ipv6 ? "[" : "",
                    address.c_str(), ipv6 ? "]" : "", static_cast<unsigned>(service->GetPort()));
        std::printf("TXT records:");
        for (const std::string& record : service->GetTxtRecord())
        {
            std::printf("  - %s\n", record.c_str());
        }
        m_connectionQueue.push_back(service);
    }
    else
    {
        std::printf("Removed insecure TCP service %s\n", fullName.c_str());
        m_connectionQueue.remove(service);
    }
    std::fflush(stdout);
    m_administrationLock.Release();
}
