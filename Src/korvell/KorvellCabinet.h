#ifndef KORVELLCABINET_H
#define KORVELLCABINET_H

#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "korvell/KorvellPoint3d.h"
#include "korvell/KorvellRecord.h"
#include "korvell/KorvellRefAxis.h"
#include "korvell/KorvellReferenceLocation.h"

// The part common to every rig record; never sent alone. The rig records
// extend it and put its fields first on the wire.
class KorvellCabinet : public KorvellRecord<KorvellCabinet>
{
public:
    OcaString name;
    OcaString groupName;
    OcaString cabinetType;
    OcaString frameName;
    OcaString installationType;
    OcaBoolean activated{false};
    OcaBoolean polarity{false};
    OcaFloat32 mainGain{0.0F};
    OcaFloat32 mainDelay{0.0F};
    KorvellPoint3d centerOfGravity;
    KorvellRefAxis refAxis;
    KorvellReferenceLocation refLoc;

    auto Fields() const
    {
        return std::tie(name, groupName, cabinetType, frameName, installationType, activated, polarity, mainGain,
                        mainDelay, centerOfGravity, refAxis, refLoc);
    }
    auto Fields()
    {
        return std::tie(name, groupName, cabinetType, frameName, installationType, activated, polarity, mainGain,
                        mainDelay, centerOfGravity, refAxis, refLoc);
    }
};

#endif // KORVELLCABINET_H
