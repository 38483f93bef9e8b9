#ifndef OCAFLOAT32SENSORPROXY_H
#define OCAFLOAT32SENSORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBasicValueSensorProxy.h"

// Proxy of a 32-bit float sensor (rail voltages, angles).
class OcaFloat32SensorProxy : public OcaBasicValueSensorProxy<OcaFloat32SensorDeclaration>
{
};

#endif // OCAFLOAT32SENSORPROXY_H
