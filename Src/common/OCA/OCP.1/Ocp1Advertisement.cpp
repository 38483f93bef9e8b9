/*
 * Makes and withdraws DNS-SD registrations of the OCP.1 service through registration services
 * taken from the host interface. Each registration the DNS-SD layer accepts keeps its service in
 * the secure or insecure list, chosen by the registration's secure flag. UnregisterAll disposes
 * those services, gives them back and empties the lists. FillTxtRecords builds the TXT records
 * that a Registration carries.
 */
#include "common/OCA/OCP.1/Ocp1Advertisement.h"

#include <cstdio>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Service.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"

Ocp1Advertisement::~Ocp1Advertisement()
{
}

OcaStatus Ocp1Advertisement::RegisterOnAll(const Registration& registration)
{
    // Interface index 0 with the registration's own domain; a failure is logged without an
    // interface number.
    return RegisterOn(registration, 0, registration.domain, false);
}

OcaStatus Ocp1Advertisement::RegisterPerInterface(const Registration& registration,
                                                  const OcaList<Ocp1NetworkSystemInterfaceID>& interfaces)
{
    OcaStatus result(OCASTATUS_OK);
    // Ends at the first non-OK status. With three interfaces and no service for the second, 10
    // comes back and the first registration stays kept.
    for (OcaUint16 position(0); (position < interfaces.GetCount()) && (OCASTATUS_OK == result); ++position)
    {
        const Ocp1NetworkSystemInterfaceID& item(interfaces.GetItem(position));
        // An empty domain takes each interface's DNS domain name; a set domain applies to every
        // interface.
        const std::string domain(registration.domain.empty() ? item.GetDnsDomainName().GetString()
                                                             : registration.domain);
        result = RegisterOn(registration, item.GetInterfaceIndex(), domain, true);
    }
    return result;
}

OcaStatus Ocp1Advertisement::RegisterOn(const Registration& registration, UINT32 interfaceIndex,
                                        const std::string& domain, bool perInterface)
{
    IOcp1Service* service(Ocp1HostInterface::GetInstance().RetrieveRegistrationService(true));
    if (nullptr == service)
    {
        OCA_LOG_ERROR_PARAMS("%s", "No registration service available");
        return OCASTATUS_PROCESSING_FAILED;
    }
    const ZeroConfStatusCode code(service->Register(interfaceIndex, registration.nodeName, registration.type,
                                                    registration.port, registration.txtRecords, domain, nullptr));
    if (ZC_SC_NO_ERROR != code)
    {
        if (perInterface)
        {
            OCA_LOG_ERROR_PARAMS("Failed to register service on interface %u", static_cast<unsigned>(interfaceIndex));
        }
        else
        {
            OCA_LOG_ERROR_PARAMS("%s", "Failed to register service");
        }
        // A refused service is disposed and given back at once. Returning OK lets
        // RegisterPerInterface go on to the next interface.
        Unregister(service);
        return OCASTATUS_OK;
    }
    (registration.secure ? m_secure : m_insecure).push_back(service);
    return OCASTATUS_OK;
}

void Ocp1Advertisement::Unregister(IOcp1Service* service)
{
    // Dispose first, then hand the service back to the host interface that gave it out.
    service->Dispose();
    Ocp1HostInterface::GetInstance().ReleaseRegistrationService(service);
}

void Ocp1Advertisement::UnregisterAll(bool insecureOnly)
{
    for (IOcp1Service* service : m_insecure)
    {
        Unregister(service);
    }
    // Clearing makes HasInsecure report false and keeps a later call from releasing the same
    // services again.
    m_insecure.clear();
    if (!insecureOnly)
    {
        for (IOcp1Service* service : m_secure)
        {
            Unregister(service);
        }
        m_secure.clear();
    }
}

OcaStatus Ocp1Advertisement::FillTxtRecords(const OcaDeviceManager& deviceManager,
                                            const std::vector<std::string>& extra,
                                            std::vector<std::string>& txtRecords)
{
    // Cleared first, so the list is left empty when the version cannot be read.
    txtRecords.clear();
    // Room for the two fixed records plus the extras.
    txtRecords.reserve(extra.size() + 2);
    OcaUint16 version(0);
    const OcaStatus rc(deviceManager.GetOcaVersion(version));
    if (OCASTATUS_OK != rc)
    {
        return rc;
    }
    txtRecords.push_back("txtvers=1");
    // 32 bytes hold "protovers=" plus any 16-bit value, which has at most 5 digits.
    char protocolVersion[32];
    static_cast<void>(
        std::snprintf(protocolVersion, sizeof(protocolVersion), "protovers=%u", static_cast<unsigned>(version)));
    txtRecords.push_back(protocolVersion);
    // Extras follow the two fixed records, in their given order.
    txtRecords.insert(txtRecords.end(), extra.begin(), extra.end());
    return OCASTATUS_OK;
}
