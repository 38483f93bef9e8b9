/*
 * A record of six floats: a rig reference's position (x, y, z) and its three angles, marshalled,
 * compared and printed in that order.
 */
#ifndef KORVELLREFERENCELOCATION_H
#define KORVELLREFERENCELOCATION_H

#include <tuple>

#include "korvell/KorvellRecord.h"

// Position and orientation of a rig's reference; 24 bytes on the wire.
class KorvellReferenceLocation : public KorvellRecord<KorvellReferenceLocation>
{
public:
    KorvellReferenceLocation() = default;
    // The arguments follow the field and wire order, so a positional call and Fields() agree field
    // by field.
    KorvellReferenceLocation(OcaFloat32 x_, OcaFloat32 y_, OcaFloat32 z_, OcaFloat32 vAngle_, OcaFloat32 hAngle_,
                             OcaFloat32 sAngle_)
        : x(x_), y(y_), z(z_), vAngle(vAngle_), hAngle(hAngle_), sAngle(sAngle_)
    {
    }

    OcaFloat32 x{0.0F};
    OcaFloat32 y{0.0F};
    OcaFloat32 z{0.0F};
    OcaFloat32 vAngle{0.0F};
    OcaFloat32 hAngle{0.0F};
    OcaFloat32 sAngle{0.0F};

    auto Fields() const { return std::tie(x, y, z, vAngle, hAngle, sAngle); }
    auto Fields() { return std::tie(x, y, z, vAngle, hAngle, sAngle); }
};

#endif // KORVELLREFERENCELOCATION_H
