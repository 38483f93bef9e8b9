#ifndef KORVELLNETWORKPROXY_H
#define KORVELLNETWORKPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaAgentProxy.h"
#include "korvell/ZavEduziveAgents/KorvellNetworkDeclarations.h"

// Proxy of the devices' vendor network agents: an endpoint's peers, MAC
// address, LAN state and output count, a gateway's role and peers. What the
// numbers and blobs mean is the device's; they are passed on unchanged.
class KorvellNetworkProxy : public OcaAgentProxy
{
public:
    static constexpr OcaProxyOperation<KorvellNetworkDeclaration::GetPeerInfo> GetPeerInfo{};
    static constexpr OcaProxyOperation<KorvellNetworkDeclaration::GetMacAddress> GetMacAddress{};
    static constexpr OcaProxyOperation<KorvellNetworkDeclaration::GetLanStatInfo> GetLanStatInfo{};
    static constexpr OcaProxyOperation<KorvellNetworkDeclaration::GetNumOutputChannels> GetNumOutputChannels{};
    static constexpr OcaProxyOperation<KorvellNetworkGwyDeclaration::GetRoleGwy> GetRoleGwy{};
    static constexpr OcaProxyOperation<KorvellNetworkGwyDeclaration::SetRoleGwy> SetRoleGwy{};
    static constexpr OcaProxyOperation<KorvellNetworkGwyDeclaration::GetGwyPeerInfo> GetGwyPeerInfo{};

protected:
    KorvellNetworkProxy() = delete;
};

#endif // KORVELLNETWORKPROXY_H
