/*
 * Point-source rig record: the KorvellCabinet fields, then one box held inline, five 3-D points
 * and a map from string to bool, marshalled, compared and printed in that order.
 */
#ifndef KORVELLPOINT_H
#define KORVELLPOINT_H

#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "korvell/KorvellBox.h"
#include "korvell/KorvellCabinet.h"
#include "korvell/KorvellPoint3d.h"
#include "korvell/KorvellRecord.h"

// A point-source rig of one box, which it carries inline.
class KorvellPoint : public KorvellRecord<KorvellPoint, KorvellCabinet>
{
public:
    KorvellBox box;
    KorvellPoint3d reference1;
    KorvellPoint3d reference2;
    KorvellPoint3d worldReference1;
    KorvellPoint3d worldReference2;
    KorvellPoint3d bottomLinePoint;
    OcaMap<OcaString, bool> isNull;

    auto Fields() const
    {
        // tuple_cat puts the base fields first, so the wire order is the cabinet fields, then
        // these. The const and non-const lists must name the same fields in the same order.
        return std::tuple_cat(KorvellCabinet::Fields(), std::tie(box, reference1, reference2, worldReference1,
                                                                 worldReference2, bottomLinePoint, isNull));
    }
    auto Fields()
    {
        return std::tuple_cat(KorvellCabinet::Fields(), std::tie(box, reference1, reference2, worldReference1,
                                                                 worldReference2, bottomLinePoint, isNull));
    }
};

#endif // KORVELLPOINT_H
