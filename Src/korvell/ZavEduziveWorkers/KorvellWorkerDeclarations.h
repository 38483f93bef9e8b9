#ifndef KORVELLWORKERDECLARATIONS_H
#define KORVELLWORKERDECLARATIONS_H

#include "common/OCA/OCC/ControlClasses/Workers/Actuators/OcaActuatorDeclarations.h"
#include "korvell/ZavEduziveWorkers/KorvellOcaIdentify.h"

// The vendor workers (see OcaDeclaration.h).

// The identify actuator: starts (true) or stops the identification at a
// blink rate.
struct KorvellOcaIdentifyDeclaration : OcaClassDeclaration<KorvellOcaIdentify>
{
    typedef Method<KorvellOcaIdentify::SET_ACTIVE, OcaTypes<OcaBoolean, OcaInt32>, OcaTypes<>, OcaChanges<>> SetActive;

    static constexpr OcaMethodRow METHODS[] = {SetActive::ROW};
    static constexpr OcaClassRow CLASS{"KorvellOcaIdentify", LEVEL, Rows(METHODS), NoProperties(), NoEvents(),
                                       &OcaIdentificationActuatorDeclaration::CLASS};
};

// What the devices add to the standard mute, at its level: a temporary
// state, set by a command without response.
struct KorvellOcaMuteDeclaration : OcaClassDeclaration<OcaMute>
{
    typedef Property<2, OcaMuteState> TempState;
    typedef Setter<3, TempState> SetTempState;

    static constexpr OcaMethodRow METHODS[] = {SetTempState::ROW};
    static constexpr OcaPropertyRow PROPERTIES[] = {TempState::ROW};
    static constexpr OcaClassRow CLASS{"KorvellOcaMute", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaMuteDeclaration::CLASS};
};

#endif // KORVELLWORKERDECLARATIONS_H
