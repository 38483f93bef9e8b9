#ifndef OCF_HOST_INTERFACE_LINUX_FACTORY_H
#define OCF_HOST_INTERFACE_LINUX_FACTORY_H

#include <string>

#include "common/HostInterface/OCA/OCF/OcfHostInterfaceFactory.h"

// Makes the POSIX platform objects, the logger and the "OcfConfig.ini" store.
class OcfHostInterfaceLinuxFactory : public OcfHostInterfaceFactory
{
public:
    // An empty name keeps the store's default file name.
    explicit OcfHostInterfaceLinuxFactory(const std::string& configFileName);
    ~OcfHostInterfaceLinuxFactory() override;

    IOcfConfigure* CreateConfigurationObject() const override;
    IOcfTimer* CreateTimer() const override;
    IOcfLog* CreateLogger() const override;
    IOcfEventSemaphore* CreateEventSemaphore() const override;
    IOcfMutex* CreateMutex() const override;
    IOcfThread* CreateThread() const override;

private:
    std::string m_configFileName;
};

#endif // OCF_HOST_INTERFACE_LINUX_FACTORY_H
