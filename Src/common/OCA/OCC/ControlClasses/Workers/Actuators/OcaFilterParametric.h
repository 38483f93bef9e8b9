#ifndef OCAFILTERPARAMETRIC_H
#define OCAFILTERPARAMETRIC_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuator.h"

#define OCA_FILTER_PARAMETRIC_CLASSID OCA_ACTUATOR_CLASSID, 10

// Parametric equaliser section. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaFilterParametric, OCA_FILTER_PARAMETRIC_CLASSID);

#endif // OCAFILTERPARAMETRIC_H
