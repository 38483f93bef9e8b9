#ifndef OCP1ADVERTISEMENT_H
#define OCP1ADVERTISEMENT_H

#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCP.1/Ocp1NetworkSystemInterfaceID.h"

class OcaDeviceManager;

class IOcp1Service;

// The network's DNS-SD registrations, insecure ("_oca._tcp") and secure
// ("_ocasec._tcp"): one on all interfaces, or one per interface of the
// network, and their withdrawal.
class Ocp1Advertisement
{
public:
    typedef std::vector<IOcp1Service*> ServiceList;

    // What one kind of registration carries.
    struct Registration
    {
        bool secure;
        // "_oca._tcp" or "_ocasec._tcp".
        std::string type;
        std::string nodeName;
        UINT16 port;
        std::vector<std::string> txtRecords;
        // The domain to register in; empty per interface: the interface's
        // own.
        std::string domain;
    };

    Ocp1Advertisement() = default;
    ~Ocp1Advertisement();

    // One registration on all interfaces (index 0). 10 when no registration
    // service can be had; 0 also when the DNS-SD layer refuses (logged, the
    // registration dropped).
    OcaStatus RegisterOnAll(const Registration& registration);
    // One registration per interface, in order; stops at the first that
    // answers other than 0.
    OcaStatus RegisterPerInterface(const Registration& registration,
                                   const OcaList<Ocp1NetworkSystemInterfaceID>& interfaces);
    // Withdraws the insecure registrations, and the secure ones too unless
    // insecureOnly.
    void UnregisterAll(bool insecureOnly);
    // Withdraws one registration and gives its service back.
    static void Unregister(IOcp1Service* service);
    // The records every registration carries ("txtvers=1", "protovers=" and
    // the device's OCA version), then the extra ones; fails when the version
    // cannot be read.
    static OcaStatus FillTxtRecords(const OcaDeviceManager& deviceManager, const std::vector<std::string>& extra,
                                    std::vector<std::string>& txtRecords);

    bool HasInsecure() const
    {
        return !m_insecure.empty();
    }
    bool HasSecure() const
    {
        return !m_secure.empty();
    }

private:
    Ocp1Advertisement(const Ocp1Advertisement&) = delete;
    Ocp1Advertisement& operator=(const Ocp1Advertisement&) = delete;

    OcaStatus RegisterOn(const Registration& registration, UINT32 interfaceIndex, const std::string& domain,
                         bool perInterface);

    ServiceList m_insecure;
    ServiceList m_secure;
};

#endif // OCP1ADVERTISEMENT_H
