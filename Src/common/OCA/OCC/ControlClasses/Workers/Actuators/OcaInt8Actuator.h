#ifndef OCAINT8ACTUATOR_H
#define OCAINT8ACTUATOR_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaBasicActuator.h"

#define OCA_INT8_ACTUATOR_CLASSID OCA_BASIC_ACTUATOR_CLASSID, 2

// Actuator of one 8-bit integer setting. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaInt8Actuator, OCA_INT8_ACTUATOR_CLASSID);

#endif // OCAINT8ACTUATOR_H
