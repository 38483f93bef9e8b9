#ifndef KORVELLOCAIDENTIFYPROXY_H
#define KORVELLOCAIDENTIFYPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaActuatorProxy.h"
#include "korvell/ZavEduziveWorkers/KorvellWorkerDeclarations.h"

// Proxy of a device's identify actuator.
class KorvellOcaIdentifyProxy : public OcaActuatorProxy
{
public:
    // Starts (true) or stops the identification, blinking at blinkRate.
    static constexpr OcaProxyOperation<KorvellOcaIdentifyDeclaration::SetActive> SetActive{};

protected:
    KorvellOcaIdentifyProxy() = delete;
};

#endif // KORVELLOCAIDENTIFYPROXY_H
