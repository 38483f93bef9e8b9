/*
 * Handles each DNS-SD browse reply under the administration mutex. An added service is reported
 * with its address, port and TXT records and queued for the connection threads; a removed one is
 * reported and taken out of the queue.
 */
#include "RazAvevivAdudovurov/runtime/InsecureTcpBrowseCallback.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCP.1/IOcp1Service.h"
#include "RazAvevivAdudovurov/runtime/ApplicationMutexLock.h"

InsecureTcpBrowseCallback::InsecureTcpBrowseCallback(ServicesList& connectionQueue, IOcfMutex& administrationLock)
    : m_connectionQueue(connectionQueue), m_administrationLock(administrationLock)
{
}

void InsecureTcpBrowseCallback::OnServiceBrowseReply(ZeroConfStatusCode, bool serviceAdded, IOcp1Service* service)
{
    if (nullptr == service)
    {
        // A null service is ignored with no lock and no output.
        return;
    }
    const ApplicationMutexLock lock(&m_administrationLock,
                                    "Mutex could not be taken, service browse reply not processed");
    if (!lock)
    {
        // When the mutex fails, the reply is dropped without printing and the queue is unchanged.
        return;
    }
    // A text ends at its first zero byte, as it would printed with "%s".
    const auto field([](const std::string& text) { return std::string(text.c_str()); });
    const std::string fullName(field(service->GetFullName()));
    // The report goes out in one write, so that no other thread's output
    // lands inside its lines.
    std::string report;
    if (serviceAdded)
    {
        const std::string address(field(service->GetHostIpAddress()));
        // Any colon marks IPv6, which is bracketed before the port: "fe80::1" with port 65000
        // prints "[fe80::1]:65000".
        const bool ipv6(std::string::npos != address.find(':'));
        report = "Discovered insecure TCP service " + fullName + " on " + (ipv6 ? "[" + address + "]" : address) +
                 ":" + std::to_string(service->GetPort()) + "\nTXT records:";
        for (const std::string& record : service->GetTxtRecord())
        {
            report += "  - " + field(record) + "\n";
        }
        // Queued even when it is already queued or connected; TakeService skips full names it
        // already holds.
        m_connectionQueue.push_back(service);
    }
    else
    {
        report = "Removed insecure TCP service " + fullName + "\n";
        m_connectionQueue.remove(service);
    }
    std::fputs(report.c_str(), stdout);
    std::fflush(stdout);
}
