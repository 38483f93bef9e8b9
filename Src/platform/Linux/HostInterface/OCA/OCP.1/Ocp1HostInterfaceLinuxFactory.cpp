/*
 * Each Create call returns a new heap object of the Linux implementation; the caller owns it and
 * must delete it.
 */
#include "platform/Linux/HostInterface/OCA/OCP.1/Ocp1HostInterfaceLinuxFactory.h"

#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Network.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Service.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1ServiceBrowser.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Socket.h"

IOcp1Socket* Ocp1HostInterfaceLinuxFactory::CreateSocket() const
{
    return new LinuxOcp1Socket();
}

IOcp1Service* Ocp1HostInterfaceLinuxFactory::CreateRegistrationService() const
{
    return new LinuxOcp1Service();
}

IOcp1ServiceBrowser* Ocp1HostInterfaceLinuxFactory::CreateServiceBrowser(UINT16 nrServices) const
{
    // The count is passed straight to the browser's constructor.
    return new LinuxOcp1ServiceBrowser(nrServices);
}

IOcp1Network* Ocp1HostInterfaceLinuxFactory::CreateNetworkObject() const
{
    return new LinuxOcp1Network();
}
