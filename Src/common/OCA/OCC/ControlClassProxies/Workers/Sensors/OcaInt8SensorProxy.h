#ifndef OCAINT8SENSORPROXY_H
#define OCAINT8SENSORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBasicValueSensorProxy.h"

// Proxy of a signed 8-bit sensor (status flags).
class OcaInt8SensorProxy : public OcaBasicValueSensorProxy<OcaInt8SensorDeclaration>
{
};

#endif // OCAINT8SENSORPROXY_H
