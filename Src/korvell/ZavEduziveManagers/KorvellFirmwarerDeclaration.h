#ifndef KORVELLFIRMWARERDECLARATION_H
#define KORVELLFIRMWARERDECLARATION_H

#include "common/OCA/OCC/ControlClasses/Managers/OcaManagerDeclarations.h"

// What the devices add to the firmware manager (object 3), at its level,
// after the standard eight methods (see OcaDeclaration.h).
struct KorvellFirmwarerDeclaration : OcaClassDeclaration<OcaFirmwareManager>
{
    typedef Method<9, OcaTypes<>, OcaTypes<OcaString>, OcaReads<>> GetFwRevNo;
    typedef Method<10, OcaTypes<>, OcaTypes<>, OcaChanges<>> BoardReset;
    // status, tftRetCode, flashRetCode, percentComplete: the device's codes.
    typedef Method<11, OcaTypes<>, OcaTypes<OcaInt32, OcaInt32, OcaInt32, OcaInt32>, OcaReads<>> GetFwUpdStatus;
    typedef Method<12, OcaTypes<>, OcaTypes<>, OcaChanges<>> FactoryDefaultReset;

    static constexpr OcaMethodRow METHODS[] = {GetFwRevNo::ROW, BoardReset::ROW, GetFwUpdStatus::ROW,
                                               FactoryDefaultReset::ROW};
    static constexpr OcaClassRow CLASS{"KorvellFirmwarer", LEVEL, Rows(METHODS), NoProperties(), NoEvents(),
                                       &OcaFirmwareManagerDeclaration::CLASS};
};

#endif // KORVELLFIRMWARERDECLARATION_H
