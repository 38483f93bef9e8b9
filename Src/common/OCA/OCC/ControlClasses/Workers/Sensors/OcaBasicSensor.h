#ifndef OCABASICSENSOR_H
#define OCABASICSENSOR_H

#include "common/OCA/OCC/ControlClasses/Workers/Sensors/OcaSensor.h"

#define OCA_BASIC_SENSOR_CLASSID OCA_SENSOR_CLASSID, 1

// Base of the sensors of one basic value type. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaBasicSensor, OCA_BASIC_SENSOR_CLASSID);

#endif // OCABASICSENSOR_H
