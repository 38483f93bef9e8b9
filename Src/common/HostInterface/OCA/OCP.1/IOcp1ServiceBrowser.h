#ifndef IOCP1_SERVICE_BROWSER_H
#define IOCP1_SERVICE_BROWSER_H

#include <string>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Service.h"

// Finds the instances of one DNS-SD service type in one domain, optionally
// resolves them, and reports each found or vanished instance.
class IOcp1ServiceBrowser
{
public:
    class IOcp1ServiceBrowseReply
    {
    public:
        // Called on the browser's thread (by Terminate(true) on the
        // terminating thread). The receiver takes what it needs from the
        // record during the call and keeps no pointer to a removed record.
        virtual void OnServiceBrowseReply(ZeroConfStatusCode statusCode, bool serviceAdded,
                                          IOcp1Service* service) = 0;
        virtual ~IOcp1ServiceBrowseReply() {}
    };

    virtual ~IOcp1ServiceBrowser() {}

    virtual ZeroConfStatusCode Browse(UINT32 interfaceIndex, const std::string& registrationType,
                                      const std::string& registrationDomain, bool resolve,
                                      IOcp1ServiceBrowseReply& callbackObject) = 0;
    // Asks the daemon to check again the records of a device (host name,
    // address text or instance name) that could not be reached.
    virtual bool ReconfirmService(const std::string& deviceName) = 0;
    virtual void PreTerminate() {}
    // Ends browsing and releases every record, reporting each as gone when asked.
    virtual void Terminate(bool notifyLostServices) = 0;
};

#endif // IOCP1_SERVICE_BROWSER_H
