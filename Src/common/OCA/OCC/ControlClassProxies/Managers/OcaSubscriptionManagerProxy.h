#ifndef OCASUBSCRIPTIONMANAGERPROXY_H
#define OCASUBSCRIPTIONMANAGERPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Managers/OcaManagerProxy.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEvent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventSubscriptionDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethod.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"

// Proxy of a device's subscription manager; every operation targets object 4.
class OcaSubscriptionManagerProxy : public OcaManagerProxy
{
public:
    // Asks the device to deliver ocaEvent by calling subscriber (a method of a
    // local event handler) with context, reliably on the session or fast as
    // datagrams to the destination.
    static constexpr OcaProxyFixedTargetMethod<
        OcaSubscriptionManager, OcaSubscriptionManager::ADD_SUBSCRIPTION,
        OcaProxyInputs<OcaEvent, OcaMethod, OcaBlob, OcaNotificationDeliveryMode, OcaNetworkAddress>>
        AddSubscription{};
};

#endif // OCASUBSCRIPTIONMANAGERPROXY_H
