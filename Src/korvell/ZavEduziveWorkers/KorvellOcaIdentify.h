#ifndef KORVELLOCAIDENTIFY_H
#define KORVELLOCAIDENTIFY_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaIdentificationActuator.h"
#include "korvell/KorvellClassIdentity.h"

#define KORVELL_OCAIDENTIFY_CLASSID OCA_IDENTIFICATION_ACTUATOR_CLASSID, 32773

// The devices' identify actuator (object number 0x40000000). Its methods sit
// at definition level 5, not 3 like the vendor agents'.
class KorvellOcaIdentify
{
public:
    KORVELL_CLASS_IDENTITY_MEMBERS(OcaIdentificationActuator, KORVELL_OCAIDENTIFY_CLASSID)

    // The one vendor method the controller sends.
    enum MethodIndex
    {
        SET_ACTIVE = 2
    };
};

#endif // KORVELLOCAIDENTIFY_H
