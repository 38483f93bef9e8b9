#ifndef KORVELLPDSPATCH_H
#define KORVELLPDSPATCH_H

#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "korvell/KorvellRecord.h"

// Which rig box a channel of a power-distribution unit feeds; -1 in
// channelID or boxIdx means unset.
class KorvellPdsPatch : public KorvellRecord<KorvellPdsPatch>
{
public:
    OcaInt32 channelID{-1};
    OcaString groupName;
    OcaString cabinetName;
    OcaInt32 boxIdx{-1};

    auto Fields() const { return std::tie(channelID, groupName, cabinetName, boxIdx); }
    auto Fields() { return std::tie(channelID, groupName, cabinetName, boxIdx); }
};

#endif // KORVELLPDSPATCH_H
