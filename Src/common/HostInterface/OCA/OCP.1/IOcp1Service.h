#ifndef IOCP1_SERVICE_H
#define IOCP1_SERVICE_H

#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// Result of every DNS-SD operation.
enum ZeroConfStatusCode
{
    ZC_SC_NO_ERROR = 0,
    ZC_SC_UNKNOWN = 1,
    ZC_SC_NO_MEMORY = 2,
    ZC_SC_BAD_PARAM = 3,
    ZC_SC_INCOMPATIBLE = 4,
    ZC_SC_REFUSED = 5
};

// One DNS-SD service instance: either our own registration, or the record of
// a service found by browsing, filled in as its resolution goes on.
//
// The text getters return copies: the daemon's answers are written on the
// object's DNS-SD thread while other threads read.
class IOcp1Service
{
public:
    class IOcp1ServiceRegisterReply
    {
    public:
        // Called on the registration's reply thread once the daemon answered.
        virtual void OnServiceRegisterReply(ZeroConfStatusCode statusCode, IOcp1Service* service) = 0;
        virtual ~IOcp1ServiceRegisterReply() {}
    };

    virtual ~IOcp1Service() {}

    virtual void Run() {}

    virtual ZeroConfStatusCode Register(UINT32 interfaceIndex, const std::string& name,
                                        const std::string& registrationType, UINT16 port,
                                        const std::vector<std::string>& txtRecordList,
                                        const std::string& domain,
                                        IOcp1ServiceRegisterReply* callbackObject) = 0;

    virtual std::string GetName() const = 0;
    virtual std::string GetRegistrationType() const = 0;
    // Instance, type and domain as one escaped name; empty while a part is missing.
    virtual std::string GetFullName() = 0;
    virtual std::string GetHostName() const = 0;
    virtual std::string GetHostIpAddress() const = 0;
    // Port in host order.
    virtual UINT16 GetPort() const = 0;
    virtual std::vector<std::string> GetTxtRecord() const = 0;
    virtual std::string GetDomainName() const = 0;
    virtual UINT32 GetInterfaceIndex() const = 0;

    virtual void PrepareDispose() {}
    // Ends the current use (withdraws a registration); the object can be used again.
    virtual void Dispose() = 0;

    // Makes the object the record of a service just found by browsing.
    virtual void SetBrowsedParameters(UINT32 interfaceIndex, const std::string& name,
                                      const std::string& registrationType,
                                      const std::string& domain) = 0;
    // Stores what resolution found; false when the full name does not hold the
    // record's name, type and domain.
    virtual bool SetParameters(const std::string& fullName, const std::string& hostName, UINT16 port,
                               const std::vector<std::string>& txtRecord) = 0;
    virtual void SetIPAddress(const std::string& ipAddress) = 0;
};

#endif // IOCP1_SERVICE_H
