#ifndef OCAFILTERCLASSICAL_H
#define OCAFILTERCLASSICAL_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuator.h"

#define OCA_FILTER_CLASSICAL_CLASSID OCA_ACTUATOR_CLASSID, 9

// Classical filter. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaFilterClassical, OCA_FILTER_CLASSICAL_CLASSID);

#endif // OCAFILTERCLASSICAL_H
