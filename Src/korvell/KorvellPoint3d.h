#ifndef KORVELLPOINT3D_H
#define KORVELLPOINT3D_H

#include <tuple>

#include "korvell/KorvellRecord.h"

// A point in space; 12 bytes on the wire.
class KorvellPoint3d : public KorvellRecord<KorvellPoint3d>
{
public:
    OcaFloat32 x{0.0F};
    OcaFloat32 y{0.0F};
    OcaFloat32 z{0.0F};

    auto Fields() const { return std::tie(x, y, z); }
    auto Fields() { return std::tie(x, y, z); }
};

#endif // KORVELLPOINT3D_H
