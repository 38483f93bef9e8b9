#ifndef OCAMUTE_H
#define OCAMUTE_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuator.h"

#define OCA_MUTE_CLASSID OCA_ACTUATOR_CLASSID, 2

// Signal mute. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaMute, OCA_MUTE_CLASSID);

#endif // OCAMUTE_H
