/*
 * Keeps at most one configuration-change handler. On this platform initialization always succeeds,
 * shutdown does nothing and the delegate ignores every platform event, so no handler method is
 * called from this file.
 */
#include "common/HostInterface/OCA/OCF/OcfConfigurationHelper.h"

OcfConfigurationHelper::EventHandlerDelegate OcfConfigurationHelper::m_delegate;
OcfConfigurationHelper::IConfigurationChangedEventHandler* OcfConfigurationHelper::m_eventHandler = nullptr;

bool OcfConfigurationHelper::Initialize()
{
    // There is nothing to prepare, so this step never makes the host interface's initialization
    // fail.
    return true;
}

void OcfConfigurationHelper::Shutdown()
{
}

bool OcfConfigurationHelper::RegisterEventHandler(IConfigurationChangedEventHandler& eventHandler)
{
    return RegisterSoleHandler(m_eventHandler, eventHandler);
}

void OcfConfigurationHelper::UnregisterEventHandler(const IConfigurationChangedEventHandler& eventHandler)
{
    UnregisterSoleHandler(m_eventHandler, eventHandler);
}

void OcfConfigurationHelper::EventHandlerDelegate::HandleEvent(INT32 /*eventId*/, const UINT8* /*eventData*/)
{
}
