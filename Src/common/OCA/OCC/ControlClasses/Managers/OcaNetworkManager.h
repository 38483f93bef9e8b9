#ifndef OCANETWORKMANAGER_H
#define OCANETWORKMANAGER_H

#include <map>
#include <vector>

#include "common/OCA/OCC/ControlClasses/Managers/OcaManager.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"

#define OCA_NETWORK_MANAGER_CLASSID OCA_MANAGER_CLASSID, 6

class IOcaControlNetwork;
class IOcaSelectableNetwork;
class OcaNetwork;

// The device's network agents (object number 6). Network agents register
// themselves; the command handler finds and polls the control networks
// through this manager, and the device-reset key is fanned out to them.
class OcaNetworkManager : public OcaManager
{
public:
    typedef std::map<OcaONo, OcaNetwork*> NetworkList;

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

    static OcaNetworkManager& GetInstance();
    static void FreeInstance();

    OcaStatus Execute(const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                      const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                      OcaMessageResponse* response) override;
    const OcaClassID& GetClassID() const override;
    OcaClassVersionNumber GetClassVersion() const override;

    // Object numbers of each kind of network, ascending.
    OcaStatus GetNetworks(OcaList<OcaONo>& networks) const;
    OcaStatus GetStreamNetworks(OcaList<OcaONo>& networks) const;
    OcaStatus GetControlNetworks(OcaList<OcaONo>& networks) const;
    OcaStatus GetMediaTransportNetworks(OcaList<OcaONo>& networks) const;

    // Hands the reset key to every network; 0 when there is none.
    OcaStatus SetResetKey(const OcaBlobFixedLen<16>& key, const OcaNetworkAddress& address) const;

    // ---- What the command handler asks on every pass ----
    // Control networks that are not network agents, by object number; false
    // when the number is taken.
    OcaBoolean AddControlNetwork(OcaONo objectNumber, IOcaControlNetwork& network);
    void RemoveControlNetwork(OcaONo objectNumber);
    // The registered control network with that number, or null.
    IOcaControlNetwork* GetControlNetwork(OcaONo objectNumber) const;
    // Every control network, and every other object that takes part in the
    // handler's wait; the vectors are cleared first.
    void GetControlNetworks(std::vector<IOcaControlNetwork*>& networks) const;
    void GetSelectableNetworks(std::vector<IOcaSelectableNetwork*>& networks) const;
    // Whether the object is registered (compared by identity), so that a
    // network removed between passes is skipped.
    bool IsValidNetwork(const IOcaControlNetwork* network) const;
    bool IsValidNetwork(const IOcaSelectableNetwork* network) const;

private:
    OcaNetworkManager();
    virtual ~OcaNetworkManager();

    static OcaNetworkManager* m_pSingleton;

    typedef std::map<OcaONo, IOcaControlNetwork*> ControlNetworkList;
    typedef std::vector<IOcaSelectableNetwork*> SelectableNetworkList;

    NetworkList m_networks;
    ControlNetworkList m_controlNetworks;
    // Nothing of this system adds to it; walked so that one could.
    SelectableNetworkList m_selectableNetworks;
};

#endif // OCANETWORKMANAGER_H
