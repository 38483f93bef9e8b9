/*
 * Checks the whole-record metadata calls against a simulated device. Setters for line arrays,
 * subwoofer arrays and points are compared byte for byte with what the device receives, and
 * getters are checked on what they write into host records. FillArray and Box build one fixed host
 * record, and ARRAY_BYTES and BoxHex spell out the bytes it must produce. ArrayFunctions lets one
 * round-trip lambda drive both array kinds. Answer and Refuse script the device's reply to a
 * method before the call that uses it. Getters allocate the texts they return, so every test that
 * reads a record releases those texts afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaMapItem.h"
#include "ControllerAtSimulator.h"
#include "korvell/KorvellPoint.h"
#include "korvell/KorvellSub.h"
#include "korvell/KorvellYArray.h"
#include "MetadataHostRecords.h"
#include "MetadataRecordBytes.h"
#include "korvell/ZavEduziveAgents/KorvellMetadata.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "support/ValueCodec.h"

namespace
{
// Alias so these tests run under their own suite name on the simulator fixture.
typedef ControllerAtSimulatorTest MetadataWholeRecordsTest;

using namespace MetadataHostRecords;
using namespace MetadataRecordBytes;

// Four zero bytes: the value of each float field the host record leaves unset, here the constraint
// fields.
const std::string ZERO_FLOAT("00 00 00 00");

// Compared by address only and never read: a field that still holds it after a call shows that the
// call did not write it.
char* const UNTOUCHED(reinterpret_cast<char*>(0x1));

// Releases each text that getPoint allocated, so it is used only on records the getter filled;
// host records here point at literals. The record's own fields keep their old values, so the
// record is dropped right after.
void ReleasePointTexts(PointParam& record)
{
    for (char* text : {record.name, record.groupName, record.cabinetType, record.frameName, record.installationType,
                       record.refAxis.name, record.refAxis.linkedWith, record.box.type, record.box.preset,
                       record.box.zoneID, record.box.endPointID})
    {
        clearPointer(text);
    }
}

// Box types by index; Box, BoxHex and the round-trip checks all index this table so they stay in
// step.
const char* const BOX_TYPES[3] = {"T0", "T1", "T2"};

// Box i: entry 1 has a null preset (its pointer is not read), entry 2 a
// null angle; a NULL endPointID whose flag is clear is sent empty.
BoxParam Box(int index)
{
    // Zero-initialised, so every flag not set below is clear and every point not set below goes
    // out as ZERO_POINT.
    BoxParam box{};
    box.type = const_cast<char*>(BOX_TYPES[index]);
    box.preset = (1 == index) ? nullptr : const_cast<char*>("P");
    box.isNull.preset = (1 == index) ? 1 : 0;
    box.zoneID = const_cast<char*>("Z");
    box.endPointID = nullptr;
    // angleStep is 10, 11 and 12 for boxes 0 to 2, and polarity alternates 0, 1, 0.
    box.angleStep = 10 + index;
    box.polarity = index % 2;
    box.delay = 0.5F;
    box.gain = -1.0F;
    box.gap = Point3dParam{1, 2, 3};
    box.angle = AngleParam{4, 5, 6};
    box.isNull.angle = (2 == index) ? 1 : 0;
    // Flags of fields that are always sent change nothing.
    box.isNull.gain = 1;
    return box;
}

// Expected bytes of Box(index) in field order: the texts, endPointID as an empty text, angleStep
// as four bytes ending in 10+index, then polarity, delay, gain, gap and four unset points. The
// angle follows and goes as ZERO_POINT for box 2, whose angle is flagged null. The trailing
// null-key map is empty for box 0, holds preset for box 1 and angle for box 2. The gain flag that
// Box sets never appears.
std::string BoxHex(int index)
{
    return Join({HexText(BOX_TYPES[index]), HexText((1 == index) ? "" : "P"), HexText("Z"), "00 00",
                 ToHex(std::vector<OcaUint8>{0, 0, 0, static_cast<OcaUint8>(10 + index)}),
                 (1 == index) ? "01" : "00", "3F 00 00 00", "BF 80 00 00", F123, ZERO_POINT, ZERO_POINT, ZERO_POINT,
                 ZERO_POINT, (2 == index) ? ZERO_POINT : F456,
                 (0 == index) ? "00 00" : NullKeys({(1 == index) ? "preset" : "angle"})});
}

// The array every array test stores: only its name flag counts.
template <class Param>
void FillArray(Param& host)
{
    host.name = nullptr;
    host.isNull.name = 1;
    host.groupName = nullptr;
    host.cabinetType = const_cast<char*>("C");
    // A flag of 2 on a field that has text still keeps cabinetType out of the null-key map.
    host.isNull.cabinetType = 2;
    host.frameName = const_cast<char*>("F");
    host.installationType = const_cast<char*>("I");
    // numBoxes is both the count written and the room of the box array, so it must not exceed the
    // 3 boxes every ArrayRecord given to FillArray holds.
    host.numBoxes = 3;
    // Sent as a plain true flag: the round trip reads activated back as 1, not 5.
    host.activated = 5;
    host.polarity = 0;
    host.mainGain = 1.5F;
    // mainGain is always sent, so this flag is dropped and comes back clear.
    host.isNull.mainGain = 1;
    host.mainDelay = 2.0F;
    host.centerOfGravity = Point3dParam{1, 2, 3};
    // linkedWith is null here, and the struct's own linkedWithIsNull flag carries that, apart from
    // the isNull map.
    host.refAxis = RefAxisParam{const_cast<char*>("A"), 1, nullptr, 0, 4.0F, 5.0F, 6.0F, 1};
    host.refAxis.linkedWithIsNull = 1;
    host.refLoc = RefLocParam{1, 2, 3, 4, 5, 6};
    host.hangingType = 7;
    // Null with its flag set, yet sent as an empty text with no key; the getter returns an empty
    // text and a clear flag.
    host.hangingTypeDesc = nullptr;
    host.isNull.hangingTypeDesc = 1;
    host.hangingNotPossible = 0;
    host.frontLength = 10.0F;
    host.stackTopArrayPoint = Point3dParam{1, 2, 3};
    host.oneBracket = Point3dParam{4, 5, 6};
    // Three boxes to match numBoxes; in the box map they sit under the keys 0, 1 and 2.
    for (int index(0); index < 3; ++index)
    {
        host.boxes[index] = Box(index);
    }
}

// The bytes of that array, written from the vendor record's field order.
const std::string ARRAY_BYTES(Join(
    {// name, groupName, cabinetType, frameName, installationType
     "00 00", "00 00", HexText("C"), HexText("F"), HexText("I"),
     // activated, polarity, mainGain, mainDelay, centerOfGravity
     "01", "00", "3F C0 00 00", "40 00 00 00", F123,
     // refAxis: name, linkedWith, linkedWithIsNull, isLinked, isCenter, x, y, angle
     HexText("A"), "00 00", "00 00 00 01", "01", "00", F456,
     // refLoc
     F123, F456,
     // hangingType, hangingTypeDesc, hangingNotPossible
     "00 00 00 07", "00 00", "00",
     // constraint1, constraint2, twoDConstraint1, twoDConstraint2, frontLength, maxConstraint1, maxConstraint2
     ZERO_FLOAT, ZERO_FLOAT, ZERO_FLOAT, ZERO_FLOAT, "41 20 00 00", ZERO_FLOAT, ZERO_FLOAT,
     // stackTopArrayPoint, bottomArrayPoint, reference1, reference2, worldReference1, worldReference2,
     // twoDCenterOfGravity, hangingPoint, oneBracket
     F123, ZERO_POINT, ZERO_POINT, ZERO_POINT, ZERO_POINT, ZERO_POINT, ZERO_POINT, ZERO_POINT, F456,
     // boxes under the keys 0, 1, 2
     "00 03", "00 00 00 00", BoxHex(0), "00 00 00 01", BoxHex(1), "00 00 00 02", BoxHex(2),
     // isNull
     NullKeys({"name"})}));

// One array function set, for the line array and the subwoofer array alike.
template <class Param>
struct ArrayFunctions
{
    // Setter taking the device name and the record. The getter and the numBoxes query return 1 on
    // success and 0 on failure, as the tests assert.
    void (*set)(const char*, const Param*);
    int (*get)(const char*, Param*);
    int (*numBoxes)(const char*, int*);
    // Method index of the count query. Answer uses it to script the reply, because the simulator
    // keeps no box count of its own.
    OcaUint16 numBoxesIndex;
};

const ArrayFunctions<YArrayParam> YARRAY{setYArray, getYArray, getYArrayNumBoxes,
                                         KorvellMetadata::GET_YARRAY_NUM_BOXES};
const ArrayFunctions<SubParam> SUB{setSub, getSub, getSubNumBoxes, KorvellMetadata::GET_SUB_NUM_BOXES};
} // namespace

// The same filled record must give identical bytes from both setters, so line and subwoofer arrays
// share one field order.
TEST_F(MetadataWholeRecordsTest, ArraySettersSendTheRecordInTheVendorFieldOrder)
{
    ArrayRecord<YArrayParam> yArray(3);
    FillArray(*yArray);
    setYArray(Device(), &*yArray);
    EXPECT_EQ(ARRAY_BYTES, Sent(KorvellMetadata::SET_YARRAY));

    ArrayRecord<SubParam> sub(3);
    FillArray(*sub);
    setSub(Device(), &*sub);
    EXPECT_EQ(ARRAY_BYTES, Sent(KorvellMetadata::SET_SUB));
}

TEST_F(MetadataWholeRecordsTest, ArraySettersSendNoBoxesForACountOfZeroOrBelowAndNothingAboveTheMapsLimit)
{
    // Room for 3 boxes: reading past them would show under the sanitizers.
    ArrayRecord<YArrayParam> host(3);
    FillArray(*host);
    // Above the map's limit: the setter sends no command at all rather than a cut-down map.
    host->numBoxes = 65536;
    setYArray(Device(), &*host);
    // An unknown device and a null record send nothing either; the loop at the end covers all
    // three calls.
    setYArray("NoSuchDevice", &*host);
    setYArray(Device(), nullptr);
    ArrayRecord<SubParam> sub(3);
    FillArray(*sub);
    // A negative count goes out as a map with zero boxes, as the decoded Sub shows.
    sub->numBoxes = -4;
    setSub(Device(), &*sub);

    KorvellSub sent;
    // Decoding the bytes back into the device type checks both that they parse and how many boxes
    // they hold.
    const DecodeOutcome decoded(DecodeFromHex(sent, Sent(KorvellMetadata::SET_SUB)));
    ASSERT_TRUE(decoded.result);
    EXPECT_EQ(0U, sent.boxes.GetCount());
    // Everything before the Sub command has been answered: no line array went out.
    for (const SimReceivedCommand& command : m_endpoint->Commands())
    {
        EXPECT_NE(KorvellMetadata::SET_YARRAY, command.methodIndex);
    }
}

TEST_F(MetadataWholeRecordsTest, ArraysComeBackFromTheDeviceWithTheirBoxesFlagsAndTexts)
{
    // Stores the filled record, then reads it into a second one and asserts on each kind of field:
    // texts, flags, nested structs and every box.
    auto roundTrip = [this](const auto& functions, auto& stored, auto& back) {
        FillArray(*stored);
        functions.set(Device(), &*stored);
        // The simulated device counts no boxes of its own: the host's step
        // before the getter is scripted.
        Answer(functions.numBoxesIndex, 1, "00 00 00 03");
        int count(0);
        ASSERT_EQ(1, functions.numBoxes(Device(), &count));
        ASSERT_EQ(3, count);
        // The queried count becomes the room the getter may fill; the room test below covers other
        // values.
        back->numBoxes = count;
        back->isNull.frontLength = 1;
        ASSERT_EQ(1, functions.get(Device(), &*back));

        // The null name and groupName come back as empty texts, not as null pointers.
        EXPECT_EQ("", Text(back->name));
        EXPECT_EQ("", Text(back->groupName));
        EXPECT_EQ("C", Text(back->cabinetType));
        EXPECT_EQ("I", Text(back->installationType));
        EXPECT_EQ(1, back->activated);
        EXPECT_EQ(1.5F, back->mainGain);
        EXPECT_EQ(3.0F, back->centerOfGravity.z);
        EXPECT_EQ("A", Text(back->refAxis.name));
        EXPECT_EQ("", Text(back->refAxis.linkedWith));
        EXPECT_EQ(1, back->refAxis.linkedWithIsNull);
        EXPECT_EQ(6.0F, back->refLoc.sAngle);
        EXPECT_EQ(7, back->hangingType);
        EXPECT_EQ("", Text(back->hangingTypeDesc));
        EXPECT_EQ(10.0F, back->frontLength);
        EXPECT_EQ(5.0F, back->oneBracket.y);
        // Only the name went as null; a flag the host had set stays set.
        EXPECT_EQ(1, back->isNull.name);
        EXPECT_EQ(0, back->isNull.mainGain);
        EXPECT_EQ(0, back->isNull.hangingTypeDesc);
        EXPECT_EQ(1, back->isNull.frontLength);
        ASSERT_EQ(3, back->numBoxes);
        for (int index(0); index < 3; ++index)
        {
            const BoxParam& box(back->boxes[index]);
            EXPECT_EQ(BOX_TYPES[index], Text(box.type));
            EXPECT_EQ((1 == index) ? "" : "P", Text(box.preset));
            EXPECT_EQ("", Text(box.endPointID));
            EXPECT_EQ(10 + index, box.angleStep);
            EXPECT_EQ(index % 2, box.polarity);
            EXPECT_EQ(-1.0F, box.gain);
            EXPECT_EQ(2.0F, box.gap.y);
            // Box 2's null angle went as ZERO_POINT, so its realValue reads 0.
            EXPECT_EQ((2 == index) ? 0.0F : 5.0F, box.angle.realValue);
            // The preset key the setter wrote comes back as its flag.
            EXPECT_EQ((1 == index) ? 1 : 0, box.isNull.preset);
            EXPECT_EQ((2 == index) ? 1 : 0, box.isNull.angle);
            // The gain flag that Box set never reached the device.
            EXPECT_EQ(0, box.isNull.gain);
        }
        // Texts the getter allocated are freed before the records go out of scope.
        ReleaseArrayTexts(*back);
    };
    ArrayRecord<YArrayParam> yArray(3);
    ArrayRecord<YArrayParam> yArrayBack(3);
    roundTrip(YARRAY, yArray, yArrayBack);
    ArrayRecord<SubParam> sub(3);
    ArrayRecord<SubParam> subBack(3);
    roundTrip(SUB, sub, subBack);
}

// The host's numBoxes on entry is the room of its box array.
TEST_F(MetadataWholeRecordsTest, ArrayGettersWriteOnlyIntoTheRoomTheHostDeclares)
{
    ArrayRecord<YArrayParam> stored(3);
    FillArray(*stored);
    setYArray(Device(), &*stored);

    struct Case
    {
        int room;
        int result;
    };
    // Rooms below the device's 3 boxes fail, 0 and -1 included; rooms of 3 or more succeed and
    // write exactly 3 boxes.
    for (const Case& c : {Case{2, 0}, Case{0, 0}, Case{-1, 0}, Case{3, 1}, Case{5, 1}})
    {
        SCOPED_TRACE(c.room);
        // Room for five boxes, so a write past the third box would show in boxes[3].
        ArrayRecord<YArrayParam> host(5);
        host->numBoxes = c.room;
        host->name = UNTOUCHED;
        host->boxes[3].type = UNTOUCHED;
        EXPECT_EQ(c.result, getYArray(Device(), &*host));
        // On failure nothing is written: not the name, not numBoxes, not the name flag the stored
        // record would set, and no box.
        if (0 == c.result)
        {
            EXPECT_EQ(UNTOUCHED, host->name);
            EXPECT_EQ(c.room, host->numBoxes);
            EXPECT_EQ(0, host->isNull.name);
            EXPECT_EQ(nullptr, host->boxes[0].type);
            continue;
        }
        // numBoxes is rewritten from the room to the count actually filled.
        EXPECT_EQ(3, host->numBoxes);
        EXPECT_EQ("T2", Text(host->boxes[2].type));
        EXPECT_EQ(UNTOUCHED, host->boxes[3].type);
        ReleaseArrayTexts(*host);
    }

    // A device without boxes fits any room, a negative one too.
    ArrayRecord<SubParam> empty(0);
    // The subwoofer array is not stored in this test, so the device answers its defaults: no boxes
    // and hangingNotPossible 1.
    empty->numBoxes = -1;
    ASSERT_EQ(1, getSub(Device(), &*empty));
    EXPECT_EQ(0, empty->numBoxes);
    EXPECT_EQ(1, empty->hangingNotPossible);
    ReleaseArrayTexts(*empty);
}

TEST_F(MetadataWholeRecordsTest, GettersTurnEveryKeyOfTheDevicesMapsIntoFlags)
{
    KorvellYArray device;
    device.hangingTypeDesc = OcaString("hook");
    // The key is present with false, yet the getter sets the flag from the key alone, so mainGain
    // reads 1.
    device.isNull.Add(OcaMapItem<OcaString, bool>(OcaString("mainGain"), false));
    device.isNull.Add(OcaMapItem<OcaString, bool>(OcaString("hangingTypeDesc"), true));
    // A key with no matching field in the record is ignored.
    device.isNull.Add(OcaMapItem<OcaString, bool>(OcaString("noSuchField"), true));
    KorvellBox box;
    for (const char* key : {"angle", "endPointID", "preset", "angleStep", "gain"})
    {
        box.isNull.Add(OcaMapItem<OcaString, bool>(OcaString(key), true));
    }
    device.boxes.Add(OcaMapItem<int, KorvellBox>(0, box));
    // Scripts the reply to GET_YARRAY with this encoded record in place of anything stored.
    Answer(KorvellMetadata::GET_YARRAY, 1, EncodeToHex(device));

    ArrayRecord<YArrayParam> host(1);
    // Room and count of one, matching the single box in the map.
    host->numBoxes = 1;
    ASSERT_EQ(1, getYArray(Device(), &*host));
    EXPECT_EQ(1, host->isNull.mainGain);
    EXPECT_EQ(1, host->isNull.hangingTypeDesc);
    EXPECT_EQ("hook", Text(host->hangingTypeDesc));
    EXPECT_EQ(0, host->isNull.name);
    const BoxParamFlag& flags(host->boxes[0].isNull);
    EXPECT_EQ(1, flags.angle);
    EXPECT_EQ(1, flags.endPointID);
    EXPECT_EQ(1, flags.preset);
    // Fields that are always sent are never reported as null.
    EXPECT_EQ(0, flags.angleStep);
    EXPECT_EQ(0, flags.gain);
    ReleaseArrayTexts(*host);
}

TEST_F(MetadataWholeRecordsTest, FailedGettersLeaveTheRecordAsItWas)
{
    // Both getters are refused by the device. The unknown device and the null record fail as well.
    Refuse(KorvellMetadata::GET_YARRAY);
    Refuse(KorvellMetadata::GET_POINT);
    ArrayRecord<YArrayParam> array(1);
    array->numBoxes = 1;
    array->name = UNTOUCHED;
    EXPECT_EQ(0, getYArray(Device(), &*array));
    EXPECT_EQ(0, getYArray("NoSuchDevice", &*array));
    EXPECT_EQ(0, getYArray(Device(), nullptr));
    // None of the three failures wrote into the record.
    EXPECT_EQ(UNTOUCHED, array->name);
    EXPECT_EQ(1, array->numBoxes);
    EXPECT_EQ(nullptr, array->boxes[0].type);

    PointParam point{};
    point.name = UNTOUCHED;
    EXPECT_EQ(0, getPoint(Device(), &point));
    EXPECT_EQ(0, getPoint("NoSuchDevice", &point));
    EXPECT_EQ(UNTOUCHED, point.name);
    EXPECT_EQ(nullptr, point.box.type);
}

TEST_F(MetadataWholeRecordsTest, APointSourceCarriesItsBoxsNullTypeInTheBoxsOwnMap)
{
    // Before anything is stored the device answers its defaults: empty
    // texts, each still a buffer of its own.
    PointParam fresh{};
    ASSERT_EQ(1, getPoint(Device(), &fresh));
    EXPECT_EQ("", Text(fresh.name));
    EXPECT_EQ("", Text(fresh.box.endPointID));
    // Distinct pointers: each text is an allocation of its own, so ReleasePointTexts can free
    // every one.
    EXPECT_NE(fresh.name, fresh.groupName);
    ReleasePointTexts(fresh);

    PointParam host{};
    host.name = const_cast<char*>("Point");
    host.groupName = const_cast<char*>("G");
    host.cabinetType = const_cast<char*>("C");
    host.frameName = const_cast<char*>("F");
    host.installationType = const_cast<char*>("I");
    host.refAxis.name = const_cast<char*>("A");
    host.refAxis.linkedWith = const_cast<char*>("B");
    host.bottomLinePoint = Point3dParam{4, 5, 6};
    host.box = Box(0);
    host.box.type = nullptr;
    // Box(0) also sets the gain flag, yet the box map ends up with type as its one key.
    host.box.isNull.type = 1;
    setPoint(Device(), &host);

    KorvellPoint sent;
    ASSERT_TRUE(DecodeFromHex(sent, Sent(KorvellMetadata::SET_POINT)).result);
    EXPECT_EQ(OcaString(""), sent.box.type);
    EXPECT_EQ(1U, sent.box.isNull.GetCount());
    EXPECT_TRUE(sent.box.isNull.ContainsKey(OcaString("type")));
    // The point-level map stays empty because no point field was flagged.
    EXPECT_EQ(0U, sent.isNull.GetCount());
    EXPECT_EQ(OcaString("B"), sent.refAxis.linkedWith);

    PointParam back{};
    ASSERT_EQ(1, getPoint(Device(), &back));
    EXPECT_EQ("Point", Text(back.name));
    EXPECT_EQ("B", Text(back.refAxis.linkedWith));
    EXPECT_EQ(6.0F, back.bottomLinePoint.z);
    EXPECT_EQ("", Text(back.box.type));
    EXPECT_EQ(1, back.box.isNull.type);
    EXPECT_EQ(0, back.isNull.name);
    // Box(0)'s angleStep of 10 survives the round trip.
    EXPECT_EQ(10, back.box.angleStep);
    ReleasePointTexts(back);
}
