#ifndef OCABOOLEANACTUATORPROXY_H
#define OCABOOLEANACTUATORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaBasicActuatorProxy.h"
#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaBooleanActuator.h"

// Proxy of a boolean actuator (a switch that is on or off).
class OcaBooleanActuatorProxy : public OcaBasicActuatorProxy
{
public:
    enum MethodIndex
    {
        GET_SETTING = 1,
        SET_SETTING = 2
    };

    static constexpr OcaProxySetter<OcaBooleanActuator, SET_SETTING, OcaBoolean> SetSetting{};
};

#endif // OCABOOLEANACTUATORPROXY_H
