#ifndef OCANUMERICOBSERVERLIST_H
#define OCANUMERICOBSERVERLIST_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"

#define OCA_NUMERICOBSERVERLIST_CLASSID OCA_AGENT_CLASSID, 9

// Observer of a list of numeric properties. Only its identity exists in this device.
OCA_CLASS_IDENTITY(OcaNumericObserverList, OCA_NUMERICOBSERVERLIST_CLASSID);

#endif // OCANUMERICOBSERVERLIST_H
