#ifndef OCAIDENTIFICATIONACTUATOR_H
#define OCAIDENTIFICATIONACTUATOR_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuator.h"

#define OCA_IDENTIFICATION_ACTUATOR_CLASSID OCA_ACTUATOR_CLASSID, 21

// Identification actuator (makes a device show itself). Only its identity
// exists in this device.
OCA_CLASS_IDENTITY(OcaIdentificationActuator, OCA_IDENTIFICATION_ACTUATOR_CLASSID);

#endif // OCAIDENTIFICATIONACTUATOR_H
