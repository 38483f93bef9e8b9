#ifndef OCP1_HOST_INTERFACE_FACTORY_H
#define OCP1_HOST_INTERFACE_FACTORY_H

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

class IOcp1Network;
class IOcp1Service;
class IOcp1ServiceBrowser;
class IOcp1Socket;

// Makes the platform objects of the OCP.1 host interface. The caller owns
// what it gets.
class Ocp1HostInterfaceFactory
{
public:
    virtual ~Ocp1HostInterfaceFactory() {}

    virtual IOcp1Socket* CreateSocket() const = 0;
    virtual IOcp1Service* CreateRegistrationService() const = 0;
    virtual IOcp1ServiceBrowser* CreateServiceBrowser(UINT16 nrServices) const = 0;
    virtual IOcp1Network* CreateNetworkObject() const = 0;
};

#endif // OCP1_HOST_INTERFACE_FACTORY_H
