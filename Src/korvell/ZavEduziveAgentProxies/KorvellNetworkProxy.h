#ifndef KORVELLNETWORKPROXY_H
#define KORVELLNETWORKPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaAgentProxy.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "korvell/ZavEduziveAgents/KorvellNetwork.h"
#include "korvell/ZavEduziveAgents/KorvellNetworkGwy.h"

// Proxy of the devices' vendor network agents: an endpoint's peers, MAC
// address, LAN state and output count, a gateway's role and peers. What the
// numbers and blobs mean is the device's; they are passed on unchanged.
class KorvellNetworkProxy : public OcaAgentProxy
{
public:
    static constexpr OcaProxyGetter<KorvellNetwork, KorvellNetwork::GET_PEER_INFO, OcaList<OcaBlob>> GetPeerInfo{};
    static constexpr OcaProxyMethod<KorvellNetwork, KorvellNetwork::GET_MAC_ADDRESS, OcaProxyInputs<OcaString>,
                                    OcaProxyResults<OcaString>>
        GetMacAddress{};
    static constexpr OcaProxyGetter<KorvellNetwork, KorvellNetwork::GET_LAN_STATUS, OcaInt32> GetLanStatInfo{};
    static constexpr OcaProxyGetter<KorvellNetwork, KorvellNetwork::GET_NUM_OUTPUT_CHANNELS, OcaInt32>
        GetNumOutputChannels{};

    static constexpr OcaProxyGetter<KorvellNetworkGwy, KorvellNetworkGwy::GET_GATEWAY_ROLE, OcaInt32> GetRoleGwy{};
    static constexpr OcaProxySetter<KorvellNetworkGwy, KorvellNetworkGwy::SET_GATEWAY_ROLE, OcaInt32> SetRoleGwy{};
    static constexpr OcaProxyGetter<KorvellNetworkGwy, KorvellNetworkGwy::GET_PEER_INFO, OcaList<OcaBlob>>
        GetGwyPeerInfo{};

protected:
    KorvellNetworkProxy() = delete;
};

#endif // KORVELLNETWORKPROXY_H
