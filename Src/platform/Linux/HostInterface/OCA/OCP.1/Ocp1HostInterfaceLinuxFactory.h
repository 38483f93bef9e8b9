#ifndef OCP1_HOST_INTERFACE_LINUX_FACTORY_H
#define OCP1_HOST_INTERFACE_LINUX_FACTORY_H

#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterfaceFactory.h"

// Makes the Linux sockets, DNS-SD services and browsers, and network object.
class Ocp1HostInterfaceLinuxFactory : public Ocp1HostInterfaceFactory
{
public:
    IOcp1Socket* CreateSocket() const override;
    IOcp1Service* CreateRegistrationService() const override;
    IOcp1ServiceBrowser* CreateServiceBrowser(UINT16 nrServices) const override;
    IOcp1Network* CreateNetworkObject() const override;
};

#endif // OCP1_HOST_INTERFACE_LINUX_FACTORY_H
