#ifndef OCAFILTERARBITRARYCURVE_H
#define OCAFILTERARBITRARYCURVE_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuator.h"

#define OCA_FILTER_ARBITRARY_CURVE_CLASSID OCA_ACTUATOR_CLASSID, 13

// Filter with an arbitrary curve. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaFilterArbitraryCurve, OCA_FILTER_ARBITRARY_CURVE_CLASSID);

#endif // OCAFILTERARBITRARYCURVE_H
