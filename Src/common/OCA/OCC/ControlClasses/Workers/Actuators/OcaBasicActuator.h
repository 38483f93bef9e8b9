#ifndef OCABASICACTUATOR_H
#define OCABASICACTUATOR_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuator.h"

#define OCA_BASIC_ACTUATOR_CLASSID OCA_ACTUATOR_CLASSID, 1

// Base of the actuators of one basic value type. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaBasicActuator, OCA_BASIC_ACTUATOR_CLASSID);

#endif // OCABASICACTUATOR_H
