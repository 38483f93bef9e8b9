#ifndef OCAINT8ACTUATORPROXY_H
#define OCAINT8ACTUATORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaBasicActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"

// Proxy of an actuator with a signed 8-bit setting.
class OcaInt8ActuatorProxy : public OcaBasicActuatorProxy
{
public:
    typedef OcaInt8ActuatorDeclaration Declaration;

    static constexpr OcaProxyOperation<Declaration::SetSetting> SetSetting{};
};

#endif // OCAINT8ACTUATORPROXY_H
