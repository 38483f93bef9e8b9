#ifndef RAZAVEVIVADUDOVUROV_QUENTACTRLRNETWORKEVENTHANDLER_H
#define RAZAVEVIVADUDOVUROV_QUENTACTRLRNETWORKEVENTHANDLER_H

#include "korvell/ZavEduziveAgentProxies/KorvellCtrlrNetworkProxy.h"
#include "RazAvevivAdudovurov/runtime/events/QuentaIgnoredEvents.h"

// The endpoint list another controller exported to this one (through this
// controller's own controller-network agent): handed to the host as a heap
// holder of one heap text "EP1;EP2;", both released by the host with
// clearPointer (the text first).
class QuentaCtrlrNetworkEventHandler : public QuentaAgentEvents<KorvellCtrlrNetworkProxy::EventHandler>
{
public:
    // Longest entry and longest text, in bytes.
    static const std::size_t MAX_ENTRY_LENGTH = 98;
    static const std::size_t TEXT_SIZE = 2000;

    QuentaCtrlrNetworkEventHandler(OcaONo objectNumber, OcaBoolean lockable);

    void OnEndPointListSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                           const OcaList<OcaString>& endPointList, OcaPropertyChangeType changeType) override;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTACTRLRNETWORKEVENTHANDLER_H
