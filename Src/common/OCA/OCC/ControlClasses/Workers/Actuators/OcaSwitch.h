#ifndef OCASWITCH_H
#define OCASWITCH_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuator.h"

#define OCA_SWITCH_CLASSID OCA_ACTUATOR_CLASSID, 4

// Multi-position switch. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaSwitch, OCA_SWITCH_CLASSID);

#endif // OCASWITCH_H
