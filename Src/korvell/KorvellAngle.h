#ifndef KORVELLANGLE_H
#define KORVELLANGLE_H

#include <tuple>

#include "korvell/KorvellRecord.h"

// An angle as shown, as applied, and a running sum; 12 bytes on the wire.
class KorvellAngle : public KorvellRecord<KorvellAngle>
{
public:
    OcaFloat32 displayValue{0.0F};
    OcaFloat32 realValue{0.0F};
    OcaFloat32 sum{0.0F};

    auto Fields() const { return std::tie(displayValue, realValue, sum); }
    auto Fields() { return std::tie(displayValue, realValue, sum); }
};

#endif // KORVELLANGLE_H
