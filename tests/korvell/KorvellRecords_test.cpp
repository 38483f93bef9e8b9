/*
 * Checks how the Korvell records encode to bytes, using the shared hex helpers. It covers default
 * sizes from GetSize with an Ocp1Writer, hand-worked golden bytes, field layout, map key order,
 * and decoding back into equal records. Builder functions give every field its own value.
 * Filled<T> picks one such value per record type, so the typed tests can round-trip, copy, move
 * and truncate each type the same way. Other tests cover counts that promise too much, what a
 * partly decoded record keeps, which filter fields equality ignores, the filter constructors and
 * the text forms.
 */
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "korvell/KorvellAngle.h"
#include "korvell/KorvellBox.h"
#include "korvell/KorvellCabinet.h"
#include "korvell/KorvellDSPFilter.h"
#include "korvell/KorvellFilterTypes.h"
#include "korvell/KorvellPdsPatch.h"
#include "korvell/KorvellPoint.h"
#include "korvell/KorvellPoint3d.h"
#include "korvell/KorvellRefAxis.h"
#include "korvell/KorvellReferenceLocation.h"
#include "korvell/KorvellSub.h"
#include "korvell/KorvellYArray.h"
#include "support/ValueCodec.h"

namespace
{
// Hex text of count zero bytes, used for runs of default fields; Zeros(12) is a default
// KorvellPoint3d.
std::string Zeros(std::size_t count)
{
    return ToHex(std::vector<OcaUint8>(count, 0));
}

// Joins hex fragments with one space. The golden constants end without a trailing space, so they
// can be passed as parts directly.
std::string Join(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string& part : parts)
    {
        // An empty part adds neither text nor separator, so optional pieces can be passed as empty
        // strings.
        if (!part.empty())
        {
            text += (text.empty() ? "" : " ") + part;
        }
    }
    return text;
}

// Sets x, y and z to base, base+1 and base+2. Callers step base by 3, so neighbouring points never
// share a value; base 100 gives 100, 101, 102.
KorvellPoint3d FilledPoint3d(float base)
{
    KorvellPoint3d point;
    point.x = base;
    point.y = base + 1.0F;
    point.z = base + 2.0F;
    return point;
}

// Records whose every field holds a value of its own (no two fields alike,
// none at its default where another value fits), so that fields swapped,
// skipped or written twice change the bytes. The expected bytes below were
// worked out by hand from the field tables, one line per field.
KorvellBox DistinctBox(const std::string& digit, float base, OcaInt32 angleStep)
{
    KorvellBox box;
    // The digit keeps the four texts apart from each other and from the other box's; digit "1"
    // gives T1, P1, Z1 and E1.
    box.type = OcaString("T" + digit);
    box.preset = OcaString("P" + digit);
    box.zoneID = OcaString("Z" + digit);
    box.endPointID = OcaString("E" + digit);
    box.angleStep = angleStep;
    box.polarity = true;
    // Values climb from base: delay base+0.5, gain negated, the five points from base+1 to
    // base+15, and the angle at base+16 to base+18. For base 100 nothing from 100.5 to 118
    // repeats.
    box.delay = base + 0.5F;
    box.gain = -(base + 6.0F);
    box.gap = FilledPoint3d(base + 1.0F);
    box.hangingPoint = FilledPoint3d(base + 4.0F);
    box.centerOfGravity = FilledPoint3d(base + 7.0F);
    box.referencePoint = FilledPoint3d(base + 10.0F);
    box.twoDReferencePoint = FilledPoint3d(base + 13.0F);
    box.angle.displayValue = base + 16.0F;
    box.angle.realValue = base + 17.0F;
    box.angle.sum = base + 18.0F;
    // One isNull entry, so the map's count, key and flag all show in the bytes.
    box.isNull.Add(OcaMapItem<OcaString, bool>(OcaString("gain"), true));
    return box;
}

KorvellRefAxis DistinctRefAxis()
{
    // The golden bytes show the second argument as isLinked (01) and the fourth as isCenter (00).
    KorvellRefAxis axis(OcaString("Axis"), true, OcaString("Right"), false, 23.0F, 24.0F, 45.0F);
    // A non-default value, so the 4 bytes between linkedWith and isLinked are checked.
    axis.linkedWithIsNull = 7;
    return axis;
}

// Takes a KorvellCabinet reference, so it also fills the cabinet part of an array or point source
// in place. Its numbers 20 to 30 and 45 stay clear of the array values, which start at 31.
void FillDistinctCabinet(KorvellCabinet& cabinet)
{
    cabinet.name = OcaString("Left");
    cabinet.groupName = OcaString("Main");
    cabinet.cabinetType = OcaString("K2");
    cabinet.frameName = OcaString("Frame");
    cabinet.installationType = OcaString("Flown");
    cabinet.activated = true;
    cabinet.polarity = false;
    cabinet.mainGain = -3.0F;
    cabinet.mainDelay = 0.25F;
    cabinet.centerOfGravity = FilledPoint3d(20.0F);
    cabinet.refAxis = DistinctRefAxis();
    cabinet.refLoc = KorvellReferenceLocation(25.0F, 26.0F, 27.0F, 28.0F, 29.0F, 30.0F);
}

// A template, so KorvellYArray and KorvellSub, which share these field names, get identical
// values; the tests expect their bytes to match.
template <typename ArrayRecord>
ArrayRecord DistinctArray()
{
    ArrayRecord array;
    FillDistinctCabinet(array);
    // Array scalars take 31 to 37 and the nine points take 38 to 64, continuing from the cabinet's
    // 30.
    array.hangingType = 2;
    array.hangingTypeDesc = OcaString("Bumper");
    array.hangingNotPossible = false;
    array.constraint1 = 31.0F;
    array.constraint2 = 32.0F;
    array.twoDConstraint1 = 33.0F;
    array.twoDConstraint2 = 34.0F;
    array.frontLength = 35.0F;
    array.maxConstraint1 = 36.0F;
    array.maxConstraint2 = 37.0F;
    array.stackTopArrayPoint = FilledPoint3d(38.0F);
    array.bottomArrayPoint = FilledPoint3d(41.0F);
    array.reference1 = FilledPoint3d(44.0F);
    array.reference2 = FilledPoint3d(47.0F);
    array.worldReference1 = FilledPoint3d(50.0F);
    array.worldReference2 = FilledPoint3d(53.0F);
    array.twoDCenterOfGravity = FilledPoint3d(56.0F);
    array.hangingPoint = FilledPoint3d(59.0F);
    array.oneBracket = FilledPoint3d(62.0F);
    // Key 1 is added before key 0, so the encoder must sort the keys. The two boxes differ in
    // digit, base and angleStep, so a swap changes the bytes.
    array.boxes.Add(OcaMapItem<int, KorvellBox>(1, DistinctBox("2", 200.0F, 5)));
    array.boxes.Add(OcaMapItem<int, KorvellBox>(0, DistinctBox("1", 100.0F, 4)));
    // frontLength is added before constraint1, the reverse of name order, and the two flags
    // differ.
    array.isNull.Add(OcaMapItem<OcaString, bool>(OcaString("frontLength"), true));
    array.isNull.Add(OcaMapItem<OcaString, bool>(OcaString("constraint1"), false));
    return array;
}

// The point fields take 65 to 79, after the array range. The box equals array key 0's box, so
// GOLDEN_BOX_100 serves both records.
KorvellPoint DistinctPoint()
{
    KorvellPoint point;
    FillDistinctCabinet(point);
    point.box = DistinctBox("1", 100.0F, 4);
    point.reference1 = FilledPoint3d(65.0F);
    point.reference2 = FilledPoint3d(68.0F);
    point.worldReference1 = FilledPoint3d(71.0F);
    point.worldReference2 = FilledPoint3d(74.0F);
    point.bottomLinePoint = FilledPoint3d(77.0F);
    point.isNull.Add(OcaMapItem<OcaString, bool>(OcaString("box"), true));
    return point;
}

// A text is a 2-byte count followed by its bytes, as 00 04 before the four bytes of "Axis" shows.
const char* const GOLDEN_REF_AXIS =
    "00 04 41 78 69 73 " // name
    "00 05 52 69 67 68 74 " // linkedWith
    "00 00 00 07 " // linkedWithIsNull
    "01 " // isLinked
    "00 " // isCenter
    "41 B8 00 00 " // x
    "41 C0 00 00 " // y
    "42 34 00 00" // angle
    ;
const char* const GOLDEN_REF_LOCATION =
    "41 C8 00 00 " // x
    "41 D0 00 00 " // y
    "41 D8 00 00 " // z
    "41 E0 00 00 " // vAngle
    "41 E8 00 00 " // hAngle
    "41 F0 00 00" // sAngle
    ;
// The refAxis and refLoc lines repeat GOLDEN_REF_AXIS and GOLDEN_REF_LOCATION byte for byte:
// nested records are written inline with no count or key.
const char* const GOLDEN_CABINET =
    "00 04 4C 65 66 74 " // name
    "00 04 4D 61 69 6E " // groupName
    "00 02 4B 32 " // cabinetType
    "00 05 46 72 61 6D 65 " // frameName
    "00 05 46 6C 6F 77 6E " // installationType
    "01 " // activated
    "00 " // polarity
    "C0 40 00 00 " // mainGain
    "3E 80 00 00 " // mainDelay
    "41 A0 00 00 41 A8 00 00 41 B0 00 00 " // centerOfGravity
    "00 04 41 78 69 73 00 05 52 69 67 68 74 00 00 00 07 01 00 41 B8 00 00 41 C0 00 00 42 34 00 00 " // refAxis
    "41 C8 00 00 41 D0 00 00 41 D8 00 00 41 E0 00 00 41 E8 00 00 41 F0 00 00" // refLoc
    ;
// 110 bytes: four 4-byte texts, angleStep, one polarity byte, delay and gain, 72 bytes of points
// and angle, and a 9-byte isNull map with one entry.
const char* const GOLDEN_BOX_100 =
    "00 02 54 31 " // type
    "00 02 50 31 " // preset
    "00 02 5A 31 " // zoneID
    "00 02 45 31 " // endPointID
    "00 00 00 04 " // angleStep
    "01 " // polarity
    "42 C9 00 00 " // delay
    "C2 D4 00 00 " // gain
    "42 CA 00 00 42 CC 00 00 42 CE 00 00 " // gap
    "42 D0 00 00 42 D2 00 00 42 D4 00 00 " // hangingPoint
    "42 D6 00 00 42 D8 00 00 42 DA 00 00 " // centerOfGravity
    "42 DC 00 00 42 DE 00 00 42 E0 00 00 " // referencePoint
    "42 E2 00 00 42 E4 00 00 42 E6 00 00 " // twoDReferencePoint
    "42 E8 00 00 42 EA 00 00 42 EC 00 00 " // angle
    "00 01 00 04 67 61 69 6E 01" // isNull
    ;
// Same layout as GOLDEN_BOX_100, with digit 2, base 200 and angleStep 5.
const char* const GOLDEN_BOX_200 =
    "00 02 54 32 " // type
    "00 02 50 32 " // preset
    "00 02 5A 32 " // zoneID
    "00 02 45 32 " // endPointID
    "00 00 00 05 " // angleStep
    "01 " // polarity
    "43 48 80 00 " // delay
    "C3 4E 00 00 " // gain
    "43 49 00 00 43 4A 00 00 43 4B 00 00 " // gap
    "43 4C 00 00 43 4D 00 00 43 4E 00 00 " // hangingPoint
    "43 4F 00 00 43 50 00 00 43 51 00 00 " // centerOfGravity
    "43 52 00 00 43 53 00 00 43 54 00 00 " // referencePoint
    "43 55 00 00 43 56 00 00 43 57 00 00 " // twoDReferencePoint
    "43 58 00 00 43 59 00 00 43 5A 00 00 " // angle
    "00 01 00 04 67 61 69 6E 01" // isNull
    ;
// The 149 bytes between the cabinet part and the box map: hangingType, the 8-byte Bumper text, one
// flag, seven floats and nine points.
const char* const GOLDEN_ARRAY_FIELDS =
    "00 00 00 02 " // hangingType
    "00 06 42 75 6D 70 65 72 " // hangingTypeDesc
    "00 " // hangingNotPossible
    "41 F8 00 00 " // constraint1
    "42 00 00 00 " // constraint2
    "42 04 00 00 " // twoDConstraint1
    "42 08 00 00 " // twoDConstraint2
    "42 0C 00 00 " // frontLength
    "42 10 00 00 " // maxConstraint1
    "42 14 00 00 " // maxConstraint2
    "42 18 00 00 42 1C 00 00 42 20 00 00 " // stackTopArrayPoint
    "42 24 00 00 42 28 00 00 42 2C 00 00 " // bottomArrayPoint
    "42 30 00 00 42 34 00 00 42 38 00 00 " // reference1
    "42 3C 00 00 42 40 00 00 42 44 00 00 " // reference2
    "42 48 00 00 42 4C 00 00 42 50 00 00 " // worldReference1
    "42 54 00 00 42 58 00 00 42 5C 00 00 " // worldReference2
    "42 60 00 00 42 64 00 00 42 68 00 00 " // twoDCenterOfGravity
    "42 6C 00 00 42 70 00 00 42 74 00 00 " // hangingPoint
    "42 78 00 00 42 7C 00 00 42 80 00 00" // oneBracket
    ;
// The 60 bytes of the five points that follow a point source's inline box; the isNull map comes
// after them.
const char* const GOLDEN_POINT_FIELDS =
    "42 82 00 00 42 84 00 00 42 86 00 00 " // reference1
    "42 88 00 00 42 8A 00 00 42 8C 00 00 " // reference2
    "42 8E 00 00 42 90 00 00 42 92 00 00 " // worldReference1
    "42 94 00 00 42 96 00 00 42 98 00 00 " // worldReference2
    "42 9A 00 00 42 9C 00 00 42 9E 00 00" // bottomLinePoint
    ;

// Declared but never defined, so a record type without a specialization below fails to link. The
// typed tests need each specialization to differ from a default-constructed value.
template <typename T>
T Filled();

template <>
KorvellPoint3d Filled<KorvellPoint3d>()
{
    return FilledPoint3d(1.0F);
}

// Three distinct non-zero values, so a swapped or dropped angle field changes the bytes.
template <>
KorvellAngle Filled<KorvellAngle>()
{
    KorvellAngle angle;
    angle.displayValue = 10.0F;
    angle.realValue = 9.5F;
    angle.sum = 19.5F;
    return angle;
}

template <>
KorvellReferenceLocation Filled<KorvellReferenceLocation>()
{
    return KorvellReferenceLocation(1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F);
}

// Unlike DistinctRefAxis, both flags are true and linkedWithIsNull is 1. GoldenBytes checks these
// as 01 01 and 00 00 00 01.
template <>
KorvellRefAxis Filled<KorvellRefAxis>()
{
    KorvellRefAxis axis(OcaString("axis"), true, OcaString("Right"), true, 1.0F, 2.0F, 45.0F);
    axis.linkedWithIsNull = 1;
    return axis;
}

template <>
KorvellCabinet Filled<KorvellCabinet>()
{
    KorvellCabinet cabinet;
    FillDistinctCabinet(cabinet);
    return cabinet;
}

template <>
KorvellBox Filled<KorvellBox>()
{
    return DistinctBox("1", 100.0F, 4);
}

template <>
KorvellYArray Filled<KorvellYArray>()
{
    return DistinctArray<KorvellYArray>();
}

template <>
KorvellSub Filled<KorvellSub>()
{
    return DistinctArray<KorvellSub>();
}

template <>
KorvellPoint Filled<KorvellPoint>()
{
    return DistinctPoint();
}

// Every field differs from the default, whose channelID and boxIdx both encode as FF FF FF FF.
// This lets AShortRecord tell fields that were read from fields left untouched.
template <>
KorvellPdsPatch Filled<KorvellPdsPatch>()
{
    KorvellPdsPatch patch;
    patch.channelID = 3;
    patch.groupName = OcaString("Main");
    patch.cabinetName = OcaString("Left");
    patch.boxIdx = 4;
    return patch;
}

// The filter of the golden bytes below.
KorvellDSPFilter GoldenFilter()
{
    // The arguments fill filterID, b_filterID, zoneID and groupID, then two integers, the last
    // being the channel. zoneID is three bytes, yet its golden count is 00 02, so text counts are
    // not byte counts.
    KorvellDSPFilter filter(OcaString("7"), OcaString("b"), OcaString("Z\xC3\xA9"), OcaString(), 1, 2);
    filter.freq = 1000.0F;
    filter.gain = -3.0F;
    filter.q = 2.0F;
    filter.q1 = 0.5F;
    filter.q2 = 1.5F;
    filter.w1 = 0.25F;
    filter.w2 = 4.0F;
    filter.firDelay = -1.0F;
    filter.filterType = Linkwitz_Riley_4th_Order_Low_Pass_24dB;
    // -1 gives the only all-FF 4 bytes in the golden encoding; equality ignores msgID.
    filter.msgID = -1;
    return filter;
}

template <>
KorvellDSPFilter Filled<KorvellDSPFilter>()
{
    return GoldenFilter();
}

// Decodes hex text into value from an exact-size heap copy, so that a read
// past the end is an AddressSanitizer error.
template <typename T>
DecodeOutcome Decode(T& value, const std::string& hex)
{
    return DecodeFromHex(value, hex);
}
} // namespace

// Each size is the sum of its field sizes. A cabinet's 78 is five empty texts (10), two flags (2),
// two floats (8), a point (12), the ref axis (22) and the reference location (24).
TEST(KorvellRecords, DefaultSizesWithTheOcp1Writer)
{
    const Ocp1Writer writer;
    EXPECT_EQ(KorvellPoint3d().GetSize(writer), 12u);
    EXPECT_EQ(KorvellAngle().GetSize(writer), 12u);
    EXPECT_EQ(KorvellReferenceLocation().GetSize(writer), 24u);
    EXPECT_EQ(KorvellRefAxis().GetSize(writer), 22u);
    EXPECT_EQ(KorvellCabinet().GetSize(writer), 78u);
    // 95 is four empty texts (8), angleStep (4), polarity (1), delay and gain (8), five points and
    // an angle (72), and an empty isNull count (2).
    EXPECT_EQ(KorvellBox().GetSize(writer), 95u);
    // 225 is the cabinet's 78 plus hangingType (4), an empty text (2), one flag (1), seven floats
    // (28), nine points (108) and two empty map counts (4).
    EXPECT_EQ(KorvellYArray().GetSize(writer), 225u);
    EXPECT_EQ(KorvellSub().GetSize(writer), 225u);
    // 235 is the cabinet's 78, a default box's 95, five points (60) and an empty isNull count (2).
    EXPECT_EQ(KorvellPoint().GetSize(writer), 235u);
    EXPECT_EQ(KorvellPdsPatch().GetSize(writer), 12u);
    // 56 is eight floats (32), four empty texts (8) and four 4-byte integers (16).
    EXPECT_EQ(KorvellDSPFilter().GetSize(writer), 56u);

    // A box in an array adds its 4-byte key and its own size; an isNull
    // entry adds its key's string and one byte.
    KorvellYArray array;
    array.boxes.Add(OcaMapItem<int, KorvellBox>(0, KorvellBox()));
    EXPECT_EQ(array.GetSize(writer), 225u + 99u);
    array.boxes.Add(OcaMapItem<int, KorvellBox>(7, KorvellBox()));
    EXPECT_EQ(array.GetSize(writer), 225u + 2u * 99u);
    array.isNull.Add(OcaMapItem<OcaString, bool>(OcaString("gain"), true));
    EXPECT_EQ(array.GetSize(writer), 225u + 2u * 99u + 6u + 1u);
}

TEST(KorvellRecords, GoldenBytes)
{
    // A default patch's channelID and boxIdx both encode as FF FF FF FF, around two empty texts.
    EXPECT_EQ(EncodeToHex(KorvellPdsPatch()), "FF FF FF FF 00 00 00 00 FF FF FF FF");
    EXPECT_EQ(EncodeToHex(KorvellPoint3d()), Zeros(12));
    // The eight floats come first (32 bytes), then the four texts, then the four integers.
    EXPECT_EQ(EncodeToHex(GoldenFilter()),
              "44 7A 00 00 C0 40 00 00 40 00 00 00 3F 00 00 00 3F C0 00 00 3E 80 00 00 40 80 00 00 BF 80 00 00 "
              "00 01 37 00 01 62 00 02 5A C3 A9 00 00 "
              "00 00 00 14 00 00 00 01 00 00 00 02 FF FF FF FF");
    EXPECT_EQ(EncodeToHex(Filled<KorvellRefAxis>()),
              "00 04 61 78 69 73 00 05 52 69 67 68 74 00 00 00 01 01 01 3F 80 00 00 40 00 00 00 42 34 00 00");
    // angleStep 1 and polarity false after the four empty texts.
    EXPECT_EQ(EncodeToHex(KorvellBox()), Join({Zeros(8), "00 00 00 01", "00", Zeros(8), Zeros(72), "00 00"}));
}

TEST(KorvellRecords, ArrayDefaultsAndLayout)
{
    // Converted to raw bytes so fixed offsets can be checked. Offsets 221 to 224 are the two map
    // counts, the last 4 of the 225 bytes.
    const std::vector<OcaUint8> bytes(HexBytes(EncodeToHex(KorvellYArray())));
    ASSERT_EQ(bytes.size(), 225u);
    // Cabinet part (78), hangingType (4), empty hangingTypeDesc (2), then
    // hangingNotPossible, true by default.
    EXPECT_EQ(ToHex(bytes.data() + 78, 7), "00 00 00 00 00 00 01");
    // An empty box map, then the empty isNull map.
    EXPECT_EQ(ToHex(bytes.data() + 221, 4), "00 00 00 00");
    // A subwoofer array's default encoding matches the line array's byte for byte.
    EXPECT_EQ(EncodeToHex(KorvellSub()), ToHex(bytes));

    // Line and subwoofer arrays with the same values give the same bytes.
    EXPECT_EQ(EncodeToHex(Filled<KorvellYArray>()), EncodeToHex(Filled<KorvellSub>()));

    // Boxes go in ascending key order, each key before its box.
    KorvellYArray array;
    array.boxes.Add(OcaMapItem<int, KorvellBox>(5, KorvellBox()));
    array.boxes.Add(OcaMapItem<int, KorvellBox>(-1, KorvellBox()));
    const std::vector<OcaUint8> withBoxes(HexBytes(EncodeToHex(array)));
    ASSERT_EQ(withBoxes.size(), 225u + 2u * 99u);
    // The count 00 02 sits at 221, then key -1 as FF FF FF FF: -1 sorts first even though it was
    // added second.
    EXPECT_EQ(ToHex(withBoxes.data() + 221, 6), "00 02 FF FF FF FF");
    // The second key starts after the count (2) and the first key with its box (99).
    EXPECT_EQ(ToHex(withBoxes.data() + 221 + 2 + 99, 4), "00 00 00 05");
}

TEST(KorvellRecords, APointCarriesItsBoxInline)
{
    // The cabinet part stays at its default, so the box starts at offset 78.
    KorvellPoint point;
    point.box = DistinctBox("9", 900.0F, 12);
    const std::vector<OcaUint8> bytes(HexBytes(EncodeToHex(point)));
    const std::string box(EncodeToHex(point.box));
    // The box follows the cabinet part directly, with no count or key.
    EXPECT_EQ(ToHex(bytes.data() + 78, HexBytes(box).size()), box);
    // 78 cabinet bytes, the box, five points (60) and an empty isNull count (2).
    EXPECT_EQ(bytes.size(), 78u + HexBytes(box).size() + 60u + 2u);
}

TEST(KorvellRecords, GoldenBytesOfRecordsWithEveryFieldSet)
{
    EXPECT_EQ(EncodeToHex(FilledPoint3d(1.5F)), "3F C0 00 00 40 20 00 00 40 60 00 00");
    EXPECT_EQ(EncodeToHex(DistinctRefAxis()), GOLDEN_REF_AXIS);
    EXPECT_EQ(EncodeToHex(KorvellReferenceLocation(25.0F, 26.0F, 27.0F, 28.0F, 29.0F, 30.0F)), GOLDEN_REF_LOCATION);
    KorvellCabinet cabinet;
    FillDistinctCabinet(cabinet);
    EXPECT_EQ(EncodeToHex(cabinet), GOLDEN_CABINET);
    EXPECT_EQ(EncodeToHex(DistinctBox("1", 100.0F, 4)), GOLDEN_BOX_100);
    EXPECT_EQ(EncodeToHex(DistinctBox("2", 200.0F, 5)), GOLDEN_BOX_200);

    // Boxes by ascending key, each key before its box; isNull by name.
    const std::string array(Join({GOLDEN_CABINET, GOLDEN_ARRAY_FIELDS, "00 02", "00 00 00 00", GOLDEN_BOX_100,
                                  "00 00 00 01", GOLDEN_BOX_200,
                                  "00 02 00 0B 63 6F 6E 73 74 72 61 69 6E 74 31 00 "
                                  "00 0B 66 72 6F 6E 74 4C 65 6E 67 74 68 01"}));
    // Both array types must produce the same golden text.
    EXPECT_EQ(EncodeToHex(DistinctArray<KorvellYArray>()), array);
    EXPECT_EQ(EncodeToHex(DistinctArray<KorvellSub>()), array);
    // 516 is the cabinet's 107, the array fields' 149, the box count (2), two keys of 4 each with
    // boxes of 110, and 30 for the isNull map: its count plus two 14-byte entries.
    EXPECT_EQ(HexBytes(array).size(), 516u);

    // The point source's one box inline, with no count or key.
    const std::string point(Join({GOLDEN_CABINET, GOLDEN_BOX_100, GOLDEN_POINT_FIELDS, "00 01 00 03 62 6F 78 01"}));
    EXPECT_EQ(EncodeToHex(DistinctPoint()), point);
    // 285 is the cabinet's 107, the box's 110, the point fields' 60 and the 8-byte isNull map.
    EXPECT_EQ(HexBytes(point).size(), 285u);

    // Each decodes back to the same record.
    KorvellYArray decodedArray;
    // Decoding must rebuild both boxes under their keys and both isNull entries, or the equality
    // checks fail.
    ASSERT_TRUE(Decode(decodedArray, array).result);
    EXPECT_TRUE(decodedArray == DistinctArray<KorvellYArray>());
    KorvellPoint decodedPoint;
    ASSERT_TRUE(Decode(decodedPoint, point).result);
    EXPECT_TRUE(decodedPoint == DistinctPoint());
}

// An empty fixture; each typed test runs once for every type in KorvellRecordTypes.
template <typename T>
class KorvellRecordCodec : public ::testing::Test
{
};

// Every record type with a Filled specialization. A type added here needs one too, or the suite
// fails to link.
typedef ::testing::Types<KorvellPoint3d, KorvellAngle, KorvellReferenceLocation, KorvellRefAxis, KorvellCabinet,
                         KorvellBox, KorvellYArray, KorvellSub, KorvellPoint, KorvellPdsPatch, KorvellDSPFilter>
    KorvellRecordTypes;
TYPED_TEST_SUITE(KorvellRecordCodec, KorvellRecordTypes);

TYPED_TEST(KorvellRecordCodec, RoundTripsCopiesAndLeavesTrailingBytes)
{
    // Plain values: the compiler's copies and moves, and moves cannot throw.
    static_assert(std::is_nothrow_move_constructible<TypeParam>::value, "moves must not throw");
    static_assert(std::is_nothrow_move_assignable<TypeParam>::value, "moves must not throw");
    static_assert(std::is_copy_constructible<TypeParam>::value && std::is_copy_assignable<TypeParam>::value,
                  "values copy");

    // Filled must differ from the default, so an encoder or decoder that skips fields cannot pass.
    const TypeParam filled(Filled<TypeParam>());
    EXPECT_FALSE(filled == TypeParam());
    const std::string hex(EncodeToHex(filled));

    TypeParam decoded;
    // Two extra bytes follow the record. Decoding must succeed and report them as left over, not
    // reject them.
    const DecodeOutcome outcome(Decode(decoded, hex + " AB CD"));
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.bytesLeft, 2u);
    EXPECT_TRUE(decoded == filled);
    // Re-encoding the decoded value reproduces the original text, so no field is lost or reordered
    // in the round trip.
    EXPECT_EQ(EncodeToHex(decoded), hex);

    // A copy, an assignment and a move of the decoded value must all equal the filled value.
    TypeParam copy(decoded);
    TypeParam assigned;
    assigned = copy;
    TypeParam moved(std::move(copy));
    EXPECT_TRUE(assigned == filled);
    EXPECT_TRUE(moved == filled);
}

TYPED_TEST(KorvellRecordCodec, EveryTruncationFailsWithinTheBytesGiven)
{
    const std::vector<OcaUint8> bytes(HexBytes(EncodeToHex(Filled<TypeParam>())));
    // Every prefix, from empty up to one byte short, must fail. consumed never exceeds the prefix
    // length, and with Decode's exact-size copy any read past it would be reported.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        TypeParam decoded;
        const DecodeOutcome outcome(Decode(decoded, ToHex(bytes.data(), length)));
        EXPECT_FALSE(outcome.result) << "prefix of " << length << " bytes";
        EXPECT_LE(outcome.consumed, length);
    }
}

TEST(KorvellRecords, CountsThatPromiseMoreThanArrivesFail)
{
    // A box map that claims 65535 boxes, with one truncated box behind it.
    std::vector<OcaUint8> array(HexBytes(EncodeToHex(KorvellYArray())));
    // Bytes 221 and 222 are the box map's count in a default array.
    array[221] = 0xFF;
    array[222] = 0xFF;
    // The record starts filled, so the empty map afterwards shows that the failed decode cleared
    // the old boxes.
    KorvellYArray decodedArray(Filled<KorvellYArray>());
    // Behind the count come a 4-byte key 1 and two bytes of a box, far short of the 95 a box
    // needs.
    EXPECT_FALSE(Decode(decodedArray, ToHex(array) + " 00 00 00 01 00 00").result);
    EXPECT_EQ(decodedArray.boxes.GetCount(), 0);

    // A filter whose first text claims far more code points than follow.
    std::vector<OcaUint8> filter(HexBytes(EncodeToHex(GoldenFilter())));
    // Bytes 32 and 33 are the first text's count, right after the eight floats.
    filter[32] = 0xFF;
    filter[33] = 0xFF;
    KorvellDSPFilter decodedFilter;
    EXPECT_FALSE(Decode(decodedFilter, ToHex(filter)).result);

    // An isNull map that claims two entries and carries one.
    KorvellBox box;
    // A default box with angleStep 1 up to the isNull map. The map's count is 00 02, but only one
    // entry with a one-byte key follows.
    EXPECT_FALSE(Decode(box, Join({Zeros(8), "00 00 00 01 00", Zeros(8), Zeros(72), "00 02 00 01 61 01"})).result);
    // After the failure the map is empty and keeps no partial entry.
    EXPECT_EQ(box.isNull.GetCount(), 0);
}

TEST(KorvellRecords, AShortRecordKeepsWhatWasReadAndWhatCameAfter)
{
    KorvellPdsPatch patch(Filled<KorvellPdsPatch>());
    // channelID, then a groupName count with none of its bytes.
    const DecodeOutcome outcome(Decode(patch, "00 00 00 07 00 05"));
    EXPECT_FALSE(outcome.result);
    // Fields read before the failure hold the new values, the text that failed ends empty, and
    // fields after it keep their earlier values.
    EXPECT_EQ(patch.channelID, 7);
    EXPECT_EQ(patch.groupName, OcaString());
    EXPECT_EQ(patch.cabinetName, OcaString("Left"));
    EXPECT_EQ(patch.boxIdx, 4);
}

TEST(KorvellDSPFilter, EqualityIgnoresOnlyTheBookkeepingFields)
{
    const KorvellDSPFilter base(GoldenFilter());
    struct Case
    {
        const char* what;
        void (*change)(KorvellDSPFilter&);
        bool equal;
    };
    // Each case changes one field of a copy; equal says whether == must still hold.
    const Case cases[] = {
        {"msgID", [](KorvellDSPFilter& f) { f.msgID = 99; }, true},
        {"b_filterID", [](KorvellDSPFilter& f) { f.b_filterID = OcaString("other"); }, true},
        {"firDelay", [](KorvellDSPFilter& f) { f.firDelay = 2.0F; }, false},
        {"freq", [](KorvellDSPFilter& f) { f.freq = 999.0F; }, false},
        {"gain", [](KorvellDSPFilter& f) { f.gain = 0.0F; }, false},
        {"q", [](KorvellDSPFilter& f) { f.q = 0.0F; }, false},
        {"q1", [](KorvellDSPFilter& f) { f.q1 = 0.0F; }, false},
        {"q2", [](KorvellDSPFilter& f) { f.q2 = 0.0F; }, false},
        {"w1", [](KorvellDSPFilter& f) { f.w1 = 0.0F; }, false},
        {"w2", [](KorvellDSPFilter& f) { f.w2 = 0.0F; }, false},
        {"filterID", [](KorvellDSPFilter& f) { f.filterID = OcaString("8"); }, false},
        {"zoneID", [](KorvellDSPFilter& f) { f.zoneID = OcaString("Z"); }, false},
        {"groupID", [](KorvellDSPFilter& f) { f.groupID = OcaString("G"); }, false},
        {"filterType", [](KorvellDSPFilter& f) { f.filterType = 21; }, false},
        {"byPass", [](KorvellDSPFilter& f) { f.byPass = 0; }, false},
        {"channel", [](KorvellDSPFilter& f) { f.channel = 3; }, false},
        {"NaN", [](KorvellDSPFilter& f) { f.q = std::numeric_limits<float>::quiet_NaN(); }, false},
    };
    for (const Case& c : cases)
    {
        KorvellDSPFilter changed(base);
        c.change(changed);
        // != is checked too, so both operators must follow the same rule.
        EXPECT_EQ(changed == base, c.equal) << c.what;
        EXPECT_EQ(changed != base, !c.equal) << c.what;
    }

    // A NaN does not even equal itself; 0 equals -0.
    KorvellDSPFilter withNaN(base);
    withNaN.gain = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(withNaN == withNaN);
    KorvellDSPFilter zero;
    KorvellDSPFilter negativeZero;
    negativeZero.freq = -0.0F;
    // The floats compare with ==, under which -0 and 0 match.
    EXPECT_TRUE(zero == negativeZero);

    // Maps of filters compare by the same rule.
    OcaMap<OcaString, KorvellDSPFilter> left;
    OcaMap<OcaString, KorvellDSPFilter> right;
    left.Add(OcaMapItem<OcaString, KorvellDSPFilter>(OcaString("7"), base));
    KorvellDSPFilter renumbered(base);
    renumbered.msgID = 5;
    right.Add(OcaMapItem<OcaString, KorvellDSPFilter>(OcaString("7"), renumbered));
    // The maps are equal despite different msgIDs, so map equality uses the filter's == for each
    // value.
    EXPECT_TRUE(left == right);
}

TEST(KorvellDSPFilter, ConstructorsAndText)
{
    // The arguments are filterID, filterType, freq, byPass and channel; the other fields keep
    // their defaults.
    const KorvellDSPFilter byType(OcaString("3"), Butterworth_4th_Order_High_Pass_24dB, 120.0F, 1, 2);
    EXPECT_EQ(byType.filterID, OcaString("3"));
    // Butterworth_4th_Order_High_Pass_24dB has the value 15.
    EXPECT_EQ(byType.filterType, 15);
    EXPECT_EQ(byType.freq, 120.0F);
    EXPECT_EQ(byType.byPass, 1);
    EXPECT_EQ(byType.channel, 2);
    EXPECT_EQ(byType.gain, 0.0F);
    EXPECT_EQ(byType.b_filterID, OcaString());

    const KorvellDSPFilter byIds(OcaString("4"), OcaString("b4"), OcaString("Zone"), OcaString("Group"), 0, 1);
    EXPECT_EQ(byIds.b_filterID, OcaString("b4"));
    EXPECT_EQ(byIds.zoneID, OcaString("Zone"));
    EXPECT_EQ(byIds.groupID, OcaString("Group"));
    EXPECT_EQ(byIds.channel, 1);
    EXPECT_EQ(byIds.filterType, 0);
    EXPECT_EQ(byIds.freq, 0.0F);

    // The text form shows only filterID, whether produced by ToString or by ValueToString.
    EXPECT_EQ(byType.ToString().GetString(), "filterID: 3");
    EXPECT_EQ(ValueToString(byIds).GetString(), "filterID: 4");
}

TEST(KorvellRecords, TextFormListsTheFields)
{
    // Floats print with six decimals, and records print as braced, comma-separated fields.
    EXPECT_EQ(Filled<KorvellPoint3d>().ToString().GetString(), "{1.000000, 2.000000, 3.000000}");
    EXPECT_EQ(Filled<KorvellPdsPatch>().ToString().GetString(), "{3, Main, Left, 4}");
}
