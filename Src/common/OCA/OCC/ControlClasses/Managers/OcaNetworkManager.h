#ifndef OCANETWORKMANAGER_H
#define OCANETWORKMANAGER_H

#include <map>

#include "common/OCA/OCC/ControlClasses/Managers/OcaManager.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"

#define OCA_NETWORK_MANAGER_CLASSID OCA_MANAGER_CLASSID, 6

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

private:
    OcaNetworkManager();
    virtual ~OcaNetworkManager();

    static OcaNetworkManager* m_pSingleton;

    NetworkList m_networks;
};

#endif // OCANETWORKMANAGER_H
