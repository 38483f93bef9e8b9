#ifndef OCABOOLEANSENSOR_H
#define OCABOOLEANSENSOR_H

#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaBasicSensor.h"

#define OCA_BOOLEAN_SENSOR_CLASSID OCA_BASIC_SENSOR_CLASSID, 1

// Sensor of one boolean reading. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaBooleanSensor, OCA_BOOLEAN_SENSOR_CLASSID);

#endif // OCABOOLEANSENSOR_H
