#ifndef OCAFLOAT32SENSOR_H
#define OCAFLOAT32SENSOR_H

#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaBasicSensor.h"

#define OCA_FLOAT32_SENSOR_CLASSID OCA_BASIC_SENSOR_CLASSID, 10

// Sensor of one 32-bit float reading. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaFloat32Sensor, OCA_FLOAT32_SENSOR_CLASSID);

#endif // OCAFLOAT32SENSOR_H
