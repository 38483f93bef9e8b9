#ifndef KORVELLREFAXIS_H
#define KORVELLREFAXIS_H

#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "korvell/KorvellRecord.h"

// The reference axis of a rig and what it is linked with.
class KorvellRefAxis : public KorvellRecord<KorvellRefAxis>
{
public:
    KorvellRefAxis() = default;
    // The flag comes before the text it qualifies, unlike the field order;
    // linkedWithIsNull starts at 0 and is set by the caller.
    KorvellRefAxis(const OcaString& name_, OcaBoolean isLinked_, const OcaString& linkedWith_, OcaBoolean isCenter_,
                   OcaFloat32 x_, OcaFloat32 y_, OcaFloat32 angle_)
        : name(name_), linkedWith(linkedWith_), isLinked(isLinked_), isCenter(isCenter_), x(x_), y(y_), angle(angle_)
    {
    }

    OcaString name;
    OcaString linkedWith;
    OcaInt32 linkedWithIsNull{0}; // non-zero: linkedWith carries no value
    OcaBoolean isLinked{false};
    OcaBoolean isCenter{false};
    OcaFloat32 x{0.0F};
    OcaFloat32 y{0.0F};
    OcaFloat32 angle{0.0F};

    auto Fields() const { return std::tie(name, linkedWith, linkedWithIsNull, isLinked, isCenter, x, y, angle); }
    auto Fields() { return std::tie(name, linkedWith, linkedWithIsNull, isLinked, isCenter, x, y, angle); }
};

#endif // KORVELLREFAXIS_H
