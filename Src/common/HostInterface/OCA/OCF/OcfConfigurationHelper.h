#ifndef OCF_CONFIGURATION_HELPER_H
#define OCF_CONFIGURATION_HELPER_H

#include <string>

#include "common/HostInterface/OCA/OCF/OcfHostInterfaceEventHelper.h"

// Delivers configuration changes made by the host platform to the one
// registered handler (the device manager). This platform makes no changes.
class OcfConfigurationHelper
{
public:
    enum UpgradeStatus
    {
        UPGRADE_NONE = 0,
        UPGRADE_START = 1,
        UPGRADE_FINISHED_CORRECT = 2,
        UPGRADE_FINISHED_INCORRECT = 3
    };

    class IConfigurationChangedEventHandler
    {
    public:
        virtual void OnModelDescriptionChanged(const std::string& manufacturer, const std::string& name,
                                               const std::string& version) = 0;
        virtual void OnDeviceRevisionIDChanged(const std::string& deviceRevisionID) = 0;
        virtual void OnUpgradeStatusChanged(UpgradeStatus status) = 0;
        virtual ~IConfigurationChangedEventHandler() {}
    };

    static bool Initialize();
    static void Shutdown();

    // False when a handler is already registered.
    static bool RegisterEventHandler(IConfigurationChangedEventHandler& eventHandler);
    static void UnregisterEventHandler(const IConfigurationChangedEventHandler& eventHandler);

private:
    class EventHandlerDelegate : public OcfHostInterfaceEventHelper::IEventHandler
    {
    public:
        void HandleEvent(INT32 eventId, const UINT8* eventData) override;
    };

    static EventHandlerDelegate m_delegate;
    static IConfigurationChangedEventHandler* m_eventHandler;
};

#endif // OCF_CONFIGURATION_HELPER_H
