#ifndef OCASENSOR_H
#define OCASENSOR_H

#include "common/OCA/OCC/ControlClasses/Workers/OcaWorker.h"

#define OCA_SENSOR_CLASSID OCA_WORKER_CLASSID, 2

// Base of the sensors. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaSensor, OCA_SENSOR_CLASSID);

#endif // OCASENSOR_H
