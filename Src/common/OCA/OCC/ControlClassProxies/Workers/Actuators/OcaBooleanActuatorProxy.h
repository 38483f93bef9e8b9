#ifndef OCABOOLEANACTUATORPROXY_H
#define OCABOOLEANACTUATORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaBasicActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"

// Proxy of a boolean actuator (a switch that is on or off).
class OcaBooleanActuatorProxy : public OcaBasicActuatorProxy
{
public:
    typedef OcaBooleanActuatorDeclaration Declaration;

    static constexpr OcaProxyOperation<Declaration::SetSetting> SetSetting{};
};

#endif // OCABOOLEANACTUATORPROXY_H
