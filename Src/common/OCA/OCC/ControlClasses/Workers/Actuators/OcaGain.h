#ifndef OCAGAIN_H
#define OCAGAIN_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuator.h"

#define OCA_GAIN_CLASSID OCA_ACTUATOR_CLASSID, 5

// Gain. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaGain, OCA_GAIN_CLASSID);

#endif // OCAGAIN_H
