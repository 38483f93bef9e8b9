#ifndef OCAFILTERFIR_H
#define OCAFILTERFIR_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuator.h"

#define OCA_FILTER_FIR_CLASSID OCA_ACTUATOR_CLASSID, 12

// FIR filter. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaFilterFIR, OCA_FILTER_FIR_CLASSID);

#endif // OCAFILTERFIR_H
