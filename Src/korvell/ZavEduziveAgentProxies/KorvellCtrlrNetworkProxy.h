#ifndef KORVELLCTRLRNETWORKPROXY_H
#define KORVELLCTRLRNETWORKPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaAgentProxy.h"
#include "korvell/ZavEduziveAgents/KorvellNetworkDeclarations.h"

// Proxy of another controller's controller-network agent.
class KorvellCtrlrNetworkProxy : public OcaAgentProxy
{
public:
    // Hands another controller the list of endpoint names; it answers
    // without results.
    static constexpr OcaProxyOperation<KorvellCtrlrNetworkDeclaration::DataExported> DataExported{};

    // Turns the announcement of a controller-network agent (its property
    // 3.1) into OnEndPointListSet; other levels go to the agent handler.
    // 0 when the callback ran; 6 for another index of level 3 or a payload
    // that does not decode exactly.
    class EventHandler : public OcaProxyPropertyDecoder<EventHandler, OcaAgentProxy::EventHandler,
                                                        KorvellCtrlrNetworkDeclaration::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The announcement, with its callback.
        static Rows PropertyRows();

        virtual void OnEndPointListSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                       const OcaList<OcaString>& endPointList,
                                       OcaPropertyChangeType changeType) = 0;
    };

protected:
    KorvellCtrlrNetworkProxy() = delete;
};

#endif // KORVELLCTRLRNETWORKPROXY_H
