#ifndef KORVELLCTRLRNETWORKPROXY_H
#define KORVELLCTRLRNETWORKPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaAgentProxy.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "korvell/ZavEduziveAgents/KorvellCtrlrNetwork.h"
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
    class EventHandler : public OcaAgentProxy::EventHandler
    {
    public:
        EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
        ~EventHandler() override;

        // 0 when the callback ran; 6 for another index of level 3 or a
        // payload that does not decode exactly.
        OcaStatus OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const OcaPropertyID& propertyID, const IOcaReader& reader,
                                         const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override;

        virtual void OnEndPointListSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                       const OcaList<OcaString>& endPointList,
                                       OcaPropertyChangeType changeType) = 0;
    };

protected:
    KorvellCtrlrNetworkProxy() = delete;
};

#endif // KORVELLCTRLRNETWORKPROXY_H
