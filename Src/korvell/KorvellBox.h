#ifndef KORVELLBOX_H
#define KORVELLBOX_H

#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "korvell/KorvellAngle.h"
#include "korvell/KorvellPoint3d.h"
#include "korvell/KorvellRecord.h"

// One loudspeaker box of a rig.
class KorvellBox : public KorvellRecord<KorvellBox>
{
public:
    OcaString type;
    OcaString preset;
    OcaString zoneID;
    OcaString endPointID;
    OcaInt32 angleStep{1};
    OcaBoolean polarity{false};
    OcaFloat32 delay{0.0F};
    OcaFloat32 gain{0.0F};
    KorvellPoint3d gap;
    KorvellPoint3d hangingPoint;
    KorvellPoint3d centerOfGravity;
    KorvellPoint3d referencePoint;
    KorvellPoint3d twoDReferencePoint;
    KorvellAngle angle;
    // Field name to true for each field that holds no value (sent with its
    // default); filled and read by the application, not by the record.
    OcaMap<OcaString, bool> isNull;

    auto Fields() const
    {
        return std::tie(type, preset, zoneID, endPointID, angleStep, polarity, delay, gain, gap, hangingPoint,
                        centerOfGravity, referencePoint, twoDReferencePoint, angle, isNull);
    }
    auto Fields()
    {
        return std::tie(type, preset, zoneID, endPointID, angleStep, polarity, delay, gain, gap, hangingPoint,
                        centerOfGravity, referencePoint, twoDReferencePoint, angle, isNull);
    }
};

#endif // KORVELLBOX_H
