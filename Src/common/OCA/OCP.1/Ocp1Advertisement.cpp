#include "common/OCA/OCP.1/Ocp1Advertisement.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Service.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"

Ocp1Advertisement::~Ocp1Advertisement()
{
}

OcaStatus Ocp1Advertisement::RegisterOnAll(const Registration& registration)
{
    return RegisterOn(registration, 0, registration.domain, false);
}

OcaStatus Ocp1Advertisement::RegisterPerInterface(const Registration& registration,
                                                  const OcaList<Ocp1NetworkSystemInterfaceID>& interfaces)
{
    OcaStatus result(OCASTATUS_OK);
    for (OcaUint16 position(0); (position < interfaces.GetCount()) && (OCASTATUS_OK == result); ++position)
    {
        const Ocp1NetworkSystemInterfaceID& item(interfaces.GetItem(position));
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
        Unregister(service);
        return OCASTATUS_OK;
    }
    (registration.secure ? m_secure : m_insecure).push_back(service);
    return OCASTATUS_OK;
}

void Ocp1Advertisement::Unregister(IOcp1Service* service)
{
    service->Dispose();
    Ocp1HostInterface::GetInstance().ReleaseRegistrationService(service);
}

void Ocp1Advertisement::UnregisterAll(bool insecureOnly)
{
    for (IOcp1Service* service : m_insecure)
    {
        Unregister(service);
    }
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
