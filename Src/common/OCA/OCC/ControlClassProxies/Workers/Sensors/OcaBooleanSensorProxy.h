#ifndef OCABOOLEANSENSORPROXY_H
#define OCABOOLEANSENSORPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBasicValueSensorProxy.h"

// Proxy of a boolean sensor (clip indication).
class OcaBooleanSensorProxy : public OcaBasicValueSensorProxy<OcaBooleanSensorDeclaration>
{
};

#endif // OCABOOLEANSENSORPROXY_H
