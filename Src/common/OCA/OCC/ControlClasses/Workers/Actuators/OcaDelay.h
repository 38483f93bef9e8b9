#ifndef OCADELAY_H
#define OCADELAY_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuator.h"

#define OCA_DELAY_CLASSID OCA_ACTUATOR_CLASSID, 7

// Signal delay. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaDelay, OCA_DELAY_CLASSID);

#endif // OCADELAY_H
