#include "common/HostInterface/OCA/OCF/OcfConfigurationHelper.h"

OcfConfigurationHelper::EventHandlerDelegate OcfConfigurationHelper::m_delegate;
OcfConfigurationHelper::IConfigurationChangedEventHandler* OcfConfigurationHelper::m_eventHandler = nullptr;

bool OcfConfigurationHelper::Initialize()
{
    return true;
}

void OcfConfigurationHelper::Shutdown()
{
}

bool OcfConfigurationHelper::RegisterEventHandler(IConfigurationChangedEventHandler& eventHandler)
{
    if (nullptr != m_eventHandler)
    {
        return false;
    }
    m_eventHandler = &eventHandler;
    return true;
}

void OcfConfigurationHelper::UnregisterEventHandler(const IConfigurationChangedEventHandler& eventHandler)
{
    if (&eventHandler == m_eventHandler)
    {
        m_eventHandler = nullptr;
    }
}

void OcfConfigurationHelper::EventHandlerDelegate::HandleEvent(INT32 /*eventId*/, const UINT8* /*eventData*/)
{
}
