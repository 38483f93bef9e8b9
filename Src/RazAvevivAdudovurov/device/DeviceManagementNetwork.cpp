// Network details of an endpoint or a gateway as text for the host: its MAC
// address and the peers it reports.
#include <string>

#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "korvell/ZavEduziveAgentProxies/KorvellNetworkProxy.h"
#include "RazAvevivAdudovurov/device/DeviceManagement.h"
#include "RazAvevivAdudovurov/dsp/DspCall.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"

namespace
{
// Asks for the MAC address of the host the device knows as hostIP.
typedef OcaStatus (*MacRead)(OcaSessionID session, const OcaString& hostIP, OcaString& macAddr);

OcaStatus EndpointMac(OcaSessionID session, const OcaString& hostIP, OcaString& macAddr)
{
    return KorvellNetworkProxy::GetMacAddress(session, ONO_NETWORK_AGENT, hostIP, macAddr);
}

OcaStatus GatewayMac(OcaSessionID session, const OcaString& hostIP, OcaString& macAddr)
{
    return KorvellMetadataProxy::GetGwyMacAddress(session, ONO_METADATA_AGENT, hostIP, macAddr);
}

// The device is asked with its own address as the registry recorded it
// (empty when none is); the answer is handed on unchecked.
int ReadMac(const char* functionName, const char* deviceName, char** macAddress, MacRead read)
{
    char* const buffer(ExportedCall::HandOutText(macAddress, TEXT_SIZE_NAME));
    ExportedCall frame(functionName);
    if ((nullptr == deviceName) || (nullptr == buffer))
    {
        return 0;
    }
    const std::string name(deviceName);
    OcaSessionID session(OCA_INVALID_SESSIONID);
    std::string address;
    // One critical section: the session and its address belong together.
    static_cast<void>(frame.Locked([&]() {
        const NameSessionMap::const_iterator entry(sessionMap2.find(name));
        if (sessionMap2.end() == entry)
        {
            return;
        }
        session = entry->second;
        const SessionNameMap::const_iterator recorded(sessionIpAdressMap.find(session));
        if (sessionIpAdressMap.end() != recorded)
        {
            address = recorded->second;
        }
    }));
    if (OCA_INVALID_SESSIONID == session)
    {
        return 0;
    }
    const OcaString hostIP(address);
    OcaString mac;
    if (OCASTATUS_OK != frame.Remote([&]() { return read(session, hostIP, mac); }))
    {
        return 0;
    }
    ExportedCall::CopyText(buffer, TEXT_SIZE_NAME, mac.GetString());
    return 1;
}

// Asks for the peer list.
typedef OcaStatus (*PeerRead)(OcaSessionID session, OcaList<OcaBlob>& peers);

OcaStatus EndpointPeers(OcaSessionID session, OcaList<OcaBlob>& peers)
{
    return KorvellNetworkProxy::GetPeerInfo(session, ONO_NETWORK_AGENT, peers);
}

OcaStatus GatewayPeers(OcaSessionID session, OcaList<OcaBlob>& peers)
{
    return KorvellNetworkProxy::GetGwyPeerInfo(session, ONO_NETWORK_AGENT, peers);
}

// 1 when the device answered a list of four entries; the text stays empty
// otherwise.
int ReadPeers(const char* functionName, const char* deviceName, char** val, PeerRead read)
{
    char* const buffer(ExportedCall::HandOutText(val, TEXT_SIZE_PEER_INFO));
    return RemoteByName(functionName, Registry::Devices, deviceName, [&](OcaSessionID session) {
        if (nullptr == buffer)
        {
            return DSP_NOTHING_TO_READ;
        }
        OcaList<OcaBlob> peers;
        const OcaStatus status(read(session, peers));
        std::string text;
        if (OCASTATUS_OK != status)
        {
            return status;
        }
        if (!PeerInfoText(peers, text))
        {
            return DSP_NOTHING_TO_READ;
        }
        ExportedCall::CopyText(buffer, TEXT_SIZE_PEER_INFO, text);
        return OCASTATUS_OK;
    });
}
} // namespace

extern "C" {

OCA_CONTROLLER_API int getMac(const char* deviceName, char** macAddress)
{
    return ReadMac("getMac", deviceName, macAddress, &EndpointMac);
}

OCA_CONTROLLER_API int getGwyMac(const char* deviceName, char** macAddress)
{
    return ReadMac("getGwyMac", deviceName, macAddress, &GatewayMac);
}

OCA_CONTROLLER_API int getPeerInfo(const char* deviceName, char** val)
{
    return ReadPeers("getPeerInfo", deviceName, val, &EndpointPeers);
}

OCA_CONTROLLER_API int getGwyPeerInfo(const char* deviceName, char** val)
{
    return ReadPeers("getGwyPeerInfo", deviceName, val, &GatewayPeers);
}

} // extern "C"
