/*
 * Holds the fields that line-array and subwoofer-array records share, placed after the cabinet
 * fields. A derived record passes itself as Derived and gets KorvellCabinet as its base part
 * through KorvellRecord. Fields returns one tuple of references: the cabinet's fields first, then
 * this class's own in declaration order. Adding, removing or reordering a field changes the
 * record's layout, so the const and non-const lists must change together.
 */
#ifndef KORVELLARRAYRECORD_H
#define KORVELLARRAYRECORD_H

#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "korvell/KorvellBox.h"
#include "korvell/KorvellCabinet.h"
#include "korvell/KorvellPoint3d.h"
#include "korvell/KorvellRecord.h"

// The fields that a line array and a subwoofer array share (they differ
// only in name), after the cabinet part.
template <typename Derived>
class KorvellArrayRecord : public KorvellRecord<Derived, KorvellCabinet>
{
public:
    OcaInt32 hangingType{0};
    OcaString hangingTypeDesc;
    // Starts true, so a default record says hanging is not possible.
    OcaBoolean hangingNotPossible{true};
    OcaFloat32 constraint1{0.0F};
    OcaFloat32 constraint2{0.0F};
    OcaFloat32 twoDConstraint1{0.0F};
    OcaFloat32 twoDConstraint2{0.0F};
    OcaFloat32 frontLength{0.0F};
    OcaFloat32 maxConstraint1{0.0F};
    OcaFloat32 maxConstraint2{0.0F};
    KorvellPoint3d stackTopArrayPoint;
    KorvellPoint3d bottomArrayPoint;
    KorvellPoint3d reference1;
    KorvellPoint3d reference2;
    KorvellPoint3d worldReference1;
    KorvellPoint3d worldReference2;
    KorvellPoint3d twoDCenterOfGravity;
    KorvellPoint3d hangingPoint;
    KorvellPoint3d oneBracket;
    // The array's boxes keyed by their index in the array.
    OcaMap<int, KorvellBox> boxes;
    // Field name to true for each field that holds no value, as in KorvellBox.
    OcaMap<OcaString, bool> isNull;

    auto Fields() const
    {
        // The qualified call picks the cabinet's Fields; an unqualified one would find this Fields
        // and recurse.
        return std::tuple_cat(this->KorvellCabinet::Fields(),
                              std::tie(hangingType, hangingTypeDesc, hangingNotPossible, constraint1, constraint2,
                                       twoDConstraint1, twoDConstraint2, frontLength, maxConstraint1, maxConstraint2,
                                       stackTopArrayPoint, bottomArrayPoint, reference1, reference2, worldReference1,
                                       worldReference2, twoDCenterOfGravity, hangingPoint, oneBracket, boxes, isNull));
    }
    auto Fields()
    {
        // Must list the same fields in the same order as the const overload, or reading and
        // writing would disagree.
        return std::tuple_cat(this->KorvellCabinet::Fields(),
                              std::tie(hangingType, hangingTypeDesc, hangingNotPossible, constraint1, constraint2,
                                       twoDConstraint1, twoDConstraint2, frontLength, maxConstraint1, maxConstraint2,
                                       stackTopArrayPoint, bottomArrayPoint, reference1, reference2, worldReference1,
                                       worldReference2, twoDCenterOfGravity, hangingPoint, oneBracket, boxes, isNull));
    }

protected:
    // Protected, so only a derived array record can construct one.
    KorvellArrayRecord() = default;
};

#endif // KORVELLARRAYRECORD_H
