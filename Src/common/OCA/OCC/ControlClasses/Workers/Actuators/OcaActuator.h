#ifndef OCAACTUATOR_H
#define OCAACTUATOR_H

#include "common/OCA/OCC/ControlClasses/Workers/OcaWorker.h"

#define OCA_ACTUATOR_CLASSID OCA_WORKER_CLASSID, 1

// Base of the actuators. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaActuator, OCA_ACTUATOR_CLASSID);

#endif // OCAACTUATOR_H
