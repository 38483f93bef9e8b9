#ifndef OCP1_NETWORK_HELPER_H
#define OCP1_NETWORK_HELPER_H

#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfHostInterfaceEventHelper.h"
#include "common/HostInterface/OCA/OCF/OcfTypes.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Network.h"

// Passes the platform's network-interface events on to the one registered
// receiver (the OCP.1 network).
class Ocp1NetworkHelper
{
public:
    class INetworkChangedEventHandler
    {
    public:
        virtual void OnInterfaceStatusChanged(UINT32 interfaceIndex,
                                              IPParametersType ipParametersType,
                                              const std::string& ipAddress,
                                              UINT8 subnetMaskLength,
                                              const std::string& defaultGateway,
                                              const std::string& dnsServer,
                                              const std::string& domainName, UINT64 networkSpeed,
                                              bool isInterfaceUp) = 0;
        virtual void OnInterfaceParametersChanged(
            UINT32 interfaceIndex, const std::string& ipAddress, UINT8 subnetMaskLength,
            const std::string& defaultGateway, const std::vector<std::string>& dnsServers,
            const std::string& domainName, bool isUp, UINT64 networkSpeed,
            IPParametersType ipParametersType, IPNetworkLinkType linkType,
            const std::string& adapterName, UINT16 vlanId) = 0;
        virtual ~INetworkChangedEventHandler() {}
    };

    // Registers for the platform's network events; true when every
    // registration succeeded.
    static bool Initialize();
    static void Shutdown();

    // False when a receiver is already registered (it stays).
    static bool RegisterEventHandler(INetworkChangedEventHandler& eventHandler);
    static void UnregisterEventHandler(const INetworkChangedEventHandler& eventHandler);

    // Decodes one platform network event (a record of MAX_EVENT_SIZE bytes)
    // for the receiver; nothing without a receiver.
    static void HandleOcp1NetworkEvent(INetworkChangedEventHandler* handler, INT32 eventId,
                                       const UINT8* eventData);

private:
    class EventHandlerDelegate : public OcfHostInterfaceEventHelper::IEventHandler
    {
    public:
        void HandleEvent(INT32 eventId, const UINT8* eventData) override;
    };

    static std::vector<INT32> GetOcp1NetworkPlatformEventIDs();

    static INetworkChangedEventHandler* m_eventHandler;
    static EventHandlerDelegate m_delegate;
};

#endif // OCP1_NETWORK_HELPER_H
