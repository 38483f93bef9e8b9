#ifndef OCANETWORKMANAGER_H
#define OCANETWORKMANAGER_H

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "common/OCA/OCC/ControlClasses/Managers/OcaManager.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/Utilities/Singleton.h"

#define OCA_NETWORK_MANAGER_CLASSID OCA_MANAGER_CLASSID, 6

class IOcaControlNetwork;
class IOcaSelectableNetwork;
class OcaNetwork;

// The device's network agents (object number 6). Network agents register
// themselves; the command handler finds and polls the control networks
// through this manager, and the device-reset key is fanned out to them.
class OcaNetworkManager : public OcaControlClass<OcaNetworkManager, OcaManager>, public Singleton<OcaNetworkManager>
{
public:
    typedef std::map<OcaONo, OcaNetwork*> NetworkList;
    // Only network agents and control networks are added in this device;
    // the other collections stay empty but are walked like them.
    typedef std::map<OcaONo, OcaRoot*> StreamNetworkList;
    typedef std::map<OcaONo, IOcaControlNetwork*> ControlNetworkList;
    typedef std::map<OcaONo, IOcaSelectableNetwork*> MediaTransportNetworkList;
    typedef std::vector<IOcaSelectableNetwork*> SelectableNetworkList;

    enum MethodIndex
    {
        GET_NETWORKS = 1,
        GET_STREAM_NETWORKS = 2,
        GET_CONTROL_NETWORKS = 3,
        GET_MEDIA_TRANSPORT_NETWORKS = 4
    };

    enum PropertyIndex
    {
        OCA_PROP_NETWORKS = 1,
        OCA_PROP_STREAM_NETWORKS = 2,
        OCA_PROP_CONTROL_NETWORKS = 3,
        OCA_PROP_MEDIA_TRANSPORT_NETWORKS = 4
    };

    static const OcaONo OBJECT_NUMBER = 6;
    static const OcaClassID CLASS_ID;
    static const OcaMethodTable<OcaNetworkManager> METHODS;

    // Object numbers of each kind of network, ascending.
    OcaStatus GetNetworks(OcaList<OcaONo>& networks) const;
    OcaStatus GetStreamNetworks(OcaList<OcaONo>& networks) const;
    OcaStatus GetControlNetworks(OcaList<OcaONo>& networks) const;
    OcaStatus GetMediaTransportNetworks(OcaList<OcaONo>& networks) const;

    // Called by a network agent from its Initialize and Teardown. AddNetwork
    // is false when a network of that object number is registered already.
    OcaBoolean AddNetwork(const OcaNetwork& network);
    void RemoveNetwork(const OcaNetwork& network);

    // Control networks that are not network agents, by object number; false
    // when the number is taken.
    OcaBoolean AddControlNetwork(OcaONo objectNumber, IOcaControlNetwork& network);
    void RemoveControlNetwork(OcaONo objectNumber);

    // Look-ups for the command handler; null when not registered.
    OcaNetwork* GetNetwork(OcaONo objectNumber) const;
    IOcaControlNetwork* GetControlNetwork(OcaONo objectNumber) const;
    // Every network agent, then every other control network.
    void GetControlNetworks(std::vector<IOcaControlNetwork*>& networks) const;
    void GetSelectableNetworks(std::vector<IOcaSelectableNetwork*>& networks) const;
    // Whether the object is registered (compared by identity), so that a
    // network removed between passes is skipped.
    bool IsValidNetwork(const IOcaControlNetwork* network) const;
    bool IsValidNetwork(const IOcaSelectableNetwork* network) const;
    // Changes whenever a network is added or removed (or a manager made or
    // freed), so that the command handler looks the networks up only then;
    // read without the lock.
    static std::uint32_t GetGeneration()
    {
        return s_generation.load(std::memory_order_acquire);
    }

    // Switches every network; on a failure those already switched are
    // switched back and the result is false.
    OcaBoolean EnableControlSecurity();
    OcaBoolean DisableControlSecurity();

    // Hands the reset key to every network, stopping at the first failure;
    // 0 when there is none. The session is the one that sets the key.
    OcaStatus SetResetKey(const OcaBlobFixedLen<16>& key, const OcaNetworkAddress& address,
                          OcaSessionID sessionID) const;

private:
    friend class Singleton<OcaNetworkManager>;
    OcaNetworkManager();
    virtual ~OcaNetworkManager();

    // Switches the network agents on (enable) or off; undoes on a failure.
    OcaBoolean SwitchControlSecurity(bool enable);
    // Raises the Networks event with the whole list.
    void NotifyNetworksChanged(ScopedMutex& lock, OcaPropertyChangeType changeType);

    NetworkList m_networks;
    StreamNetworkList m_streamNetworks;
    ControlNetworkList m_controlNetworks;
    MediaTransportNetworkList m_mediaTransportNetworks;
    SelectableNetworkList m_selectableNetworks;
    // Process-wide, so that a generation never comes back with another
    // manager.
    static std::atomic<std::uint32_t> s_generation;
};

#endif // OCANETWORKMANAGER_H
