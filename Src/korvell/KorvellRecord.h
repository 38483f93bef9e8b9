#ifndef KORVELLRECORD_H
#define KORVELLRECORD_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"

// The vendor records are records like the AES70 ones: their public fields
// plus one Fields() list of them (std::tie, in wire order) that the codec,
// the comparison and the text form walk. Base is IOcaMarshal, or the record a
// derived record extends (whose Fields() the derived list starts with).
//
// Their own rules:
// - Unmarshal stops at the first field that cannot be read: the fields before
//   it keep their new values, the ones after it their old values. Every read
//   is bounded by bytesLeft, so a short record fails whatever its counts say.
// - Fields compare exactly; floats as numbers (a NaN equals nothing, 0 equals
//   -0).
// - The text is the fields' texts in order: "{1, 2, {3, 4}}".
// - No assertion on the cursors.
struct KorvellRecordRules
{
    static constexpr bool ResetOnFailedRead = false;
    static constexpr bool AssertCursors = false;
    static constexpr bool ExactFields = true;
    static constexpr bool NamedFields = false;
};

template <typename Derived, typename Base = IOcaMarshal>
using KorvellRecord = OcaRecord<Derived, Base, KorvellRecordRules>;

#endif // KORVELLRECORD_H
