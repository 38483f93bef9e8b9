#ifndef OCAINT8ACTUATORPROXY_H
#define OCAINT8ACTUATORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaBasicActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaInt8Actuator.h"

// Proxy of an actuator with a signed 8-bit setting.
class OcaInt8ActuatorProxy : public OcaBasicActuatorProxy
{
public:
    enum MethodIndex
    {
        GET_SETTING = 1,
        SET_SETTING = 2
    };

    static constexpr OcaProxySetter<OcaInt8Actuator, SET_SETTING, OcaInt8> SetSetting{};
};

#endif // OCAINT8ACTUATORPROXY_H
