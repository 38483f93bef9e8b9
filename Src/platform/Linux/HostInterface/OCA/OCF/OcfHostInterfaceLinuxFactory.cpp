/*
 * Builds the Linux implementations of the host interface objects; each Create call returns a new
 * heap object that the caller must delete, since the factory keeps no reference to it.
 */
#include "platform/Linux/HostInterface/OCA/OCF/OcfHostInterfaceLinuxFactory.h"

#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfConfiguration.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfEventSemaphore.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfLogger.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfMutex.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfThread.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfTimer.h"

// The name is copied into the member, so the caller's string need not outlive the factory.
OcfHostInterfaceLinuxFactory::OcfHostInterfaceLinuxFactory(const std::string& configFileName)
    : m_configFileName(configFileName)
{
}

OcfHostInterfaceLinuxFactory::~OcfHostInterfaceLinuxFactory()
{
}

IOcfConfigure* OcfHostInterfaceLinuxFactory::CreateConfigurationObject() const
{
    LinuxOcfConfiguration* pConfiguration = new LinuxOcfConfiguration();
    if (!m_configFileName.empty())
    {
        pConfiguration->SetConfigFileName(m_configFileName);
    }
    return pConfiguration;
}

IOcfTimer* OcfHostInterfaceLinuxFactory::CreateTimer() const
{
    return new LinuxOcfTimer();
}

IOcfLog* OcfHostInterfaceLinuxFactory::CreateLogger() const
{
    return new LinuxOcfLogger();
}

IOcfEventSemaphore* OcfHostInterfaceLinuxFactory::CreateEventSemaphore() const
{
    return new LinuxOcfEventSemaphore();
}

IOcfMutex* OcfHostInterfaceLinuxFactory::CreateMutex() const
{
    return new LinuxOcfMutex();
}

IOcfThread* OcfHostInterfaceLinuxFactory::CreateThread() const
{
    return new LinuxOcfThread();
}
