#ifndef OCASUBSCRIPTIONMANAGERPROXY_H
#define OCASUBSCRIPTIONMANAGERPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Managers/OcaManagerProxy.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaManagerDeclarations.h"

// Proxy of a device's subscription manager; every operation targets object 4.
class OcaSubscriptionManagerProxy : public OcaManagerProxy
{
public:
    // Asks the device to deliver ocaEvent by calling subscriber (a method of a
    // local event handler) with context, reliably on the session or fast as
    // datagrams to the destination.
    static constexpr OcaProxyFixedTargetOperation<OcaSubscriptionManagerDeclaration::AddSubscription>
        AddSubscription{};
};

#endif // OCASUBSCRIPTIONMANAGERPROXY_H
