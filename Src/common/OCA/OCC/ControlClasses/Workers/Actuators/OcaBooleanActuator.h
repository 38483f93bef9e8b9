#ifndef OCABOOLEANACTUATOR_H
#define OCABOOLEANACTUATOR_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaBasicActuator.h"

#define OCA_BOOLEAN_ACTUATOR_CLASSID OCA_BASIC_ACTUATOR_CLASSID, 1

// Actuator of one boolean setting. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaBooleanActuator, OCA_BOOLEAN_ACTUATOR_CLASSID);

#endif // OCABOOLEANACTUATOR_H
