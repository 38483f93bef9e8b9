#ifndef RAZAVEVIVADUDOVUROV_INSECURETCPBROWSECALLBACK_H
#define RAZAVEVIVADUDOVUROV_INSECURETCPBROWSECALLBACK_H

#include "common/HostInterface/OCA/OCP.1/IOcp1ServiceBrowser.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"

class IOcfMutex;

// Turns the DNS-SD browser's reports into the discovery queue that the
// connection threads work from. Runs on the browser's reply thread.
class InsecureTcpBrowseCallback : public IOcp1ServiceBrowser::IOcp1ServiceBrowseReply
{
public:
    InsecureTcpBrowseCallback(ServicesList& connectionQueue, IOcfMutex& administrationLock);

    // A found service is queued (also again); a removed one is taken out of
    // the queue, since the browser discards its record after this call.
    void OnServiceBrowseReply(ZeroConfStatusCode statusCode, bool serviceAdded, IOcp1Service* service) override;

private:
    InsecureTcpBrowseCallback(const InsecureTcpBrowseCallback&) = delete;
    InsecureTcpBrowseCallback& operator=(const InsecureTcpBrowseCallback&) = delete;

    ServicesList& m_connectionQueue;
    IOcfMutex& m_administrationLock;
};

#endif // RAZAVEVIVADUDOVUROV_INSECURETCPBROWSECALLBACK_H
