#ifndef OCAINT8SENSOR_H
#define OCAINT8SENSOR_H

#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaBasicSensor.h"

#define OCA_INT8_SENSOR_CLASSID OCA_BASIC_SENSOR_CLASSID, 2

// Sensor of one 8-bit integer reading. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaInt8Sensor, OCA_INT8_SENSOR_CLASSID);

#endif // OCAINT8SENSOR_H
