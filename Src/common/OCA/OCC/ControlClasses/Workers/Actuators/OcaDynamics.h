#ifndef OCADYNAMICS_H
#define OCADYNAMICS_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuator.h"

#define OCA_DYNAMICS_CLASSID OCA_ACTUATOR_CLASSID, 14

// Dynamics processor (limiter, compressor). Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaDynamics, OCA_DYNAMICS_CLASSID);

#endif // OCADYNAMICS_H
