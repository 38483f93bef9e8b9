/*
 * Checks the conversion between the C host records and the vendor records they are sent as.
 * ToVendor builds a vendor record from host fields and their isNull flags, EncodeToHex and
 * DecodeFromHex pin the exact wire bytes, and FromVendor fills a host record back from a decoded
 * one. A flag turns a field into zero bytes plus a name in the null-key map, and on the way back,
 * keys set flags without clearing any the host already set. Array records carry their boxes in a
 * trailing block sized by the caller. Both directions must either succeed whole or leave the
 * target untouched.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "ControllerAtSimulator.h"
#include "MetadataHostRecords.h"
#include "MetadataRecordBytes.h"
#include "RazAvevivAdudovurov/metadata/MetadataRecords.h"
#include "support/ValueCodec.h"

namespace
{
using namespace MetadataHostRecords;
using namespace MetadataRecordBytes;


Point3dParam Point(float x, float y, float z)
{
    return Point3dParam{x, y, z};
}

// A box whose encoding is SAMPLE_BOX. Only preset and hangingPoint become null keys: the flagged
// hangingPoint goes out as zeros, while the flagged delay is still sent as 1.0 and produces no
// key.
BoxParam SampleBox()
{
    BoxParam box{};
    box.type = const_cast<char*>("T");
    box.preset = nullptr;
    box.isNull.preset = 1;
    box.zoneID = const_cast<char*>("Z");
    box.endPointID = const_cast<char*>("E");
    box.angleStep = 3;
    box.polarity = 1;
    box.delay = 1.0F;
    box.gain = 2.0F;
    box.gap = Point(1, 2, 3);
    box.hangingPoint = Point(9, 9, 9);
    box.isNull.hangingPoint = 1;
    box.centerOfGravity = Point(4, 5, 6);
    box.referencePoint = Point(1, 2, 3);
    box.twoDReferencePoint = Point(4, 5, 6);
    box.angle = AngleParam{1, 2, 3};
    // Only 1 counts as set.
    box.isNull.angle = 2;
    box.isNull.delay = 1;
    return box;
}

// Box fields in wire order, ending with the null keys in ascending order; the hanging point slot
// holds ZERO_POINT.
const std::string SAMPLE_BOX(Join({"00 01 54", "00 00", "00 01 5A", "00 01 45", "00 00 00 03", "01", "3F 80 00 00",
                                   "40 00 00 00", F123, ZERO_POINT, F456, F123, F456, F123,
                                   NullKeys({"hangingPoint", "preset"})}));
} // namespace

// The records are shared with C hosts: their layout is the interface.
TEST(MetadataRecords, LayoutOfTheHostRecords)
{
    // Exact sizes and offsets pin the host layout, so a reordered or resized field fails here
    // rather than in a C host.
    EXPECT_EQ(12U, sizeof(Point3dParam));
    EXPECT_EQ(12U, sizeof(AngleParam));
    EXPECT_EQ(24U, sizeof(RefLocParam));
    EXPECT_EQ(48U, sizeof(RefAxisParam));
    EXPECT_EQ(16U, offsetof(RefAxisParam, linkedWith));
    EXPECT_EQ(40U, offsetof(RefAxisParam, linkedWithIsNull));
    EXPECT_EQ(56U, sizeof(BoxParamFlag));
    EXPECT_EQ(176U, sizeof(BoxParam));
    EXPECT_EQ(32U, offsetof(BoxParam, angleStep));
    EXPECT_EQ(108U, offsetof(BoxParam, angle));
    EXPECT_EQ(120U, offsetof(BoxParam, isNull));
    EXPECT_EQ(124U, sizeof(YArrayParamFlag));
    EXPECT_EQ(124U, sizeof(SubParamFlag));
    // YArrayParam's size equals the offset of boxes: boxes has no size of its own, and ArrayRecord
    // allocates the room after the struct.
    EXPECT_EQ(424U, sizeof(YArrayParam));
    EXPECT_EQ(40U, offsetof(YArrayParam, numBoxes));
    EXPECT_EQ(72U, offsetof(YArrayParam, refAxis));
    EXPECT_EQ(120U, offsetof(YArrayParam, refLoc));
    EXPECT_EQ(152U, offsetof(YArrayParam, hangingTypeDesc));
    EXPECT_EQ(288U, offsetof(YArrayParam, oneBracket));
    EXPECT_EQ(300U, offsetof(YArrayParam, isNull));
    EXPECT_EQ(424U, offsetof(YArrayParam, boxes));
    EXPECT_EQ(424U, sizeof(SubParam));
    EXPECT_EQ(424U, offsetof(SubParam, boxes));
    EXPECT_EQ(68U, sizeof(PointParamFlag));
    EXPECT_EQ(448U, sizeof(PointParam));
    EXPECT_EQ(204U, offsetof(PointParam, isNull));
    EXPECT_EQ(272U, offsetof(PointParam, box));
    EXPECT_EQ(32U, sizeof(PdsPatchParam));
    EXPECT_EQ(8U, offsetof(PdsPatchParam, groupName));
    EXPECT_EQ(24U, offsetof(PdsPatchParam, boxIdx));
}

// A point source with flags, to the wire and back.
TEST(MetadataRecords, APointSourceRoundTripsThroughItsGoldenBytes)
{
    PointParam host{};
    host.name = const_cast<char*>("P");
    host.groupName = const_cast<char*>("G");
    host.cabinetType = nullptr;
    host.isNull.cabinetType = 1;
    host.frameName = const_cast<char*>("F");
    host.installationType = const_cast<char*>("I");
    // Any non-zero activated value goes out as 01.
    host.activated = 2;
    host.polarity = 0;
    host.mainGain = 1.5F;
    host.mainDelay = 2.0F;
    host.centerOfGravity = Point(1, 2, 3);
    // The axis flag linkedWithIsNull travels as a 4-byte field inside the axis, not as a null key.
    host.refAxis = RefAxisParam{const_cast<char*>("A"), 1, nullptr, 0, 4.0F, 5.0F, 6.0F, 1};
    host.refLoc = RefLocParam{1, 2, 3, 4, 5, 6};
    host.reference1 = Point(1, 2, 3);
    host.reference2 = Point(7, 7, 7);
    host.isNull.reference2 = 1;
    host.worldReference1 = Point(4, 5, 6);
    host.worldReference2 = Point(1, 2, 3);
    host.bottomLinePoint = Point(4, 5, 6);
    // Flags of fields that are always sent change nothing.
    host.isNull.mainGain = 1;
    host.isNull.refAxis = 1;
    host.box = SampleBox();

    const std::string golden(Join({"00 01 50", "00 01 47", "00 00", "00 01 46", "00 01 49", "01", "00",
                                   "3F C0 00 00", "40 00 00 00", F123,
                                   // reference axis: name, linkedWith, linkedWithIsNull, isLinked, isCenter, x, y, angle
                                   "00 01 41", "00 00", "00 00 00 01", "01", "00", F456, F123, F456, SAMPLE_BOX, F123,
                                   ZERO_POINT, F456, F123, F456, NullKeys({"cabinetType", "reference2"})}));
    // Encoding must match the golden text byte for byte.
    EXPECT_EQ(golden, EncodeToHex(ToVendor(host)));

    KorvellPoint vendor;
    const DecodeOutcome decoded(DecodeFromHex(vendor, golden));
    ASSERT_TRUE(decoded.result);
    EXPECT_EQ(0U, decoded.bytesLeft);
    PointParam back{};
    // Preset so the flag checks below can show that decoding does not clear a flag the host
    // already set.
    back.isNull.activated = 1;
    ASSERT_TRUE(FromVendor(vendor, back));
    EXPECT_EQ("P", Text(back.name));
    // A null text decodes as an empty string, not a null pointer.
    EXPECT_EQ("", Text(back.cabinetType));
    EXPECT_EQ("I", Text(back.installationType));
    // The 2 that was sent as 01 comes back as 1.
    EXPECT_EQ(1, back.activated);
    EXPECT_EQ(0, back.polarity);
    EXPECT_EQ(1.5F, back.mainGain);
    EXPECT_EQ(3.0F, back.centerOfGravity.z);
    EXPECT_EQ("A", Text(back.refAxis.name));
    EXPECT_EQ("", Text(back.refAxis.linkedWith));
    EXPECT_EQ(1, back.refAxis.isLinked);
    EXPECT_EQ(1, back.refAxis.linkedWithIsNull);
    EXPECT_EQ(6.0F, back.refAxis.angle);
    EXPECT_EQ(6.0F, back.refLoc.sAngle);
    // reference2 was sent as zeros because it was flagged, so it returns as 0, not 7.
    EXPECT_EQ(0.0F, back.reference2.x);
    EXPECT_EQ(6.0F, back.bottomLinePoint.z);
    // Flags from the keys; a flag already set stays set.
    EXPECT_EQ(1, back.isNull.cabinetType);
    EXPECT_EQ(1, back.isNull.reference2);
    EXPECT_EQ(1, back.isNull.activated);
    EXPECT_EQ(0, back.isNull.name);
    EXPECT_EQ(0, back.isNull.mainGain);
    // The box: the keys the setters write come back as flags.
    EXPECT_EQ("T", Text(back.box.type));
    EXPECT_EQ("", Text(back.box.preset));
    EXPECT_EQ(3, back.box.angleStep);
    EXPECT_EQ(1, back.box.polarity);
    EXPECT_EQ(0.0F, back.box.hangingPoint.y);
    EXPECT_EQ(2.0F, back.box.angle.realValue);
    EXPECT_EQ(1, back.box.isNull.preset);
    EXPECT_EQ(1, back.box.isNull.hangingPoint);
    // The angle flag of 2 and the delay flag produced no key, so both come back clear.
    EXPECT_EQ(0, back.box.isNull.angle);
    EXPECT_EQ(0, back.box.isNull.delay);
    // FromVendor hands out new texts, which are released here.
    for (char* text : {back.name, back.groupName, back.cabinetType, back.frameName, back.installationType,
                       back.refAxis.name, back.refAxis.linkedWith, back.box.type, back.box.preset, back.box.zoneID,
                       back.box.endPointID})
    {
        clearPointer(text);
    }
}

TEST(MetadataRecords, PdsPatchBothWays)
{
    const PdsPatchParam host{3, const_cast<char*>("G"), nullptr, 2};
    // The null cabinet pointer goes out as an empty text between the group and the box index.
    EXPECT_EQ("00 00 00 03 00 01 47 00 00 00 00 00 02", EncodeToHex(ToVendor(host)));

    KorvellPdsPatch vendor;
    vendor.channelID = 7;
    vendor.cabinetName = OcaString(std::string(300, 'c'));
    // Only channelID and cabinetName are set on the vendor record, so the rest is what a default
    // record decodes to.
    PdsPatchParam back{0, nullptr, nullptr, 0};
    ASSERT_TRUE(FromVendor(vendor, back));
    EXPECT_EQ(7, back.channelID);
    EXPECT_EQ("", Text(back.groupName));
    // 300 characters come back whole: record texts are not cut.
    EXPECT_EQ(std::string(300, 'c'), Text(back.cabinetName));
    // The box index a default vendor record holds comes back as -1.
    EXPECT_EQ(-1, back.boxIdx);
    clearPointer(back.groupName);
    clearPointer(back.cabinetName);
}

TEST(MetadataRecords, ArrayBoxesGoUnderTheirIndexes)
{
    // Room for three boxes after the struct, all zero-filled.
    ArrayRecord<YArrayParam> host(3);
    // Flagged and null, name goes out as an empty text and appears among the null keys.
    host->isNull.name = 1;
    host->name = nullptr;
    host->hangingTypeDesc = nullptr;
    host->isNull.hangingTypeDesc = 1;
    // mainGain is still sent as -3 despite its flag, and neither it nor hangingTypeDesc appears in
    // the key count.
    host->mainGain = -3.0F;
    host->isNull.mainGain = 1;
    // oneBracket's flag zeroes the sent point, which is why the 1s set below do not appear in
    // vendor.oneBracket.
    host->isNull.oneBracket = 1;
    host->oneBracket = Point(1, 1, 1);
    host->stackTopArrayPoint = Point(1, 2, 3);
    host->numBoxes = 3;
    for (int index(0); index < 3; ++index)
    {
        host->boxes[index] = SampleBox();
        // A distinct angleStep per box shows that box i lands under key i.
        host->boxes[index].angleStep = 10 + index;
    }
    KorvellYArray vendor;
    ASSERT_TRUE(ToVendor(*host, vendor));
    EXPECT_EQ(OcaString(""), vendor.name);
    EXPECT_EQ(OcaString(""), vendor.hangingTypeDesc);
    EXPECT_EQ(-3.0F, vendor.mainGain);
    EXPECT_EQ(0.0F, vendor.oneBracket.x);
    EXPECT_EQ(3.0F, vendor.stackTopArrayPoint.z);
    EXPECT_EQ(2U, vendor.isNull.GetCount());
    EXPECT_TRUE(vendor.isNull.ContainsKey(OcaString("name")));
    EXPECT_TRUE(vendor.isNull.ContainsKey(OcaString("oneBracket")));
    ASSERT_EQ(3U, vendor.boxes.GetCount());
    for (int index(0); index < 3; ++index)
    {
        EXPECT_EQ(10 + index, vendor.boxes.GetValue(index).angleStep);
        KorvellBox box(vendor.boxes.GetValue(index));
        // With angleStep reset to 3, each box must encode exactly as SAMPLE_BOX.
        box.angleStep = 3;
        EXPECT_EQ(SAMPLE_BOX, EncodeToHex(box));
    }

    // No boxes for a count of 0 or below; none at all above what a map holds.
    ArrayRecord<SubParam> noBoxes(0);
    // A negative count gives an empty box map, and the conversion still succeeds.
    noBoxes->numBoxes = -1;
    KorvellSub sub;
    ASSERT_TRUE(ToVendor(*noBoxes, sub));
    EXPECT_EQ(0U, sub.boxes.GetCount());
    // 65536 is above what a map holds, so ToVendor fails and the target's fields keep their
    // values.
    host->numBoxes = 65536;
    KorvellYArray untouched;
    untouched.hangingType = 5;
    EXPECT_FALSE(ToVendor(*host, untouched));
    EXPECT_EQ(5, untouched.hangingType);
}

TEST(MetadataRecords, ArraysComeBackWholeOrNotAtAll)
{
    KorvellSub vendor;
    vendor.name = OcaString("Sub1");
    vendor.hangingTypeDesc = OcaString("ground");
    vendor.hangingNotPossible = false;
    vendor.maxConstraint2 = 4.5F;
    // A key present with false still sets the flag, as the check on mainGain below shows.
    vendor.isNull.Add(OcaMapItem<OcaString, bool>(OcaString("mainGain"), false));
    vendor.isNull.Add(OcaMapItem<OcaString, bool>(OcaString("hangingTypeDesc"), true));
    // A key that names no host field is ignored.
    vendor.isNull.Add(OcaMapItem<OcaString, bool>(OcaString("noSuchField"), true));
    for (int index(0); index < 3; ++index)
    {
        KorvellBox box;
        box.zoneID = OcaString("Z" + std::to_string(index));
        box.isNull.Add(OcaMapItem<OcaString, bool>(OcaString("angle"), true));
        box.isNull.Add(OcaMapItem<OcaString, bool>(OcaString("endPointID"), true));
        vendor.boxes.Add(OcaMapItem<int, KorvellBox>(index, box));
    }

    // More boxes than the room the caller has: nothing written.
    ArrayRecord<SubParam> small(2);
    small->numBoxes = 2;
    // Three boxes do not fit in room for two, so nothing is written and numBoxes keeps the
    // caller's 2.
    EXPECT_FALSE(FromVendor(vendor, *small, small->numBoxes));
    EXPECT_EQ(nullptr, small->name);
    EXPECT_EQ(2, small->numBoxes);
    EXPECT_EQ(0, small->isNull.mainGain);

    ArrayRecord<SubParam> host(3);
    // Preset so the result can show that decoding keeps a flag already set.
    host->isNull.frontLength = 1;
    ASSERT_TRUE(FromVendor(vendor, *host, 3));
    EXPECT_EQ("Sub1", Text(host->name));
    // A name never set on the vendor side comes back as an empty text.
    EXPECT_EQ("", Text(host->groupName));
    EXPECT_EQ("ground", Text(host->hangingTypeDesc));
    EXPECT_EQ(0, host->hangingNotPossible);
    EXPECT_EQ(4.5F, host->maxConstraint2);
    EXPECT_EQ(1, host->isNull.mainGain);
    EXPECT_EQ(1, host->isNull.hangingTypeDesc);
    EXPECT_EQ(1, host->isNull.frontLength);
    EXPECT_EQ(0, host->isNull.name);
    ASSERT_EQ(3, host->numBoxes);
    EXPECT_EQ("Z2", Text(host->boxes[2].zoneID));
    EXPECT_EQ(1, host->boxes[2].angleStep);
    // Box keys become the box's own flags, and fields without a key stay clear.
    EXPECT_EQ(1, host->boxes[1].isNull.angle);
    EXPECT_EQ(1, host->boxes[1].isNull.endPointID);
    EXPECT_EQ(0, host->boxes[1].isNull.type);
    // Releases every text FromVendor handed out, boxes included.
    ReleaseArrayTexts(*host);

    // A box map with a gap in its keys cannot fill entries 0 to count - 1.
    KorvellSub gapped(vendor);
    gapped.boxes.Remove(1);
    gapped.boxes.Add(OcaMapItem<int, KorvellBox>(7, KorvellBox()));
    ArrayRecord<SubParam> room(3);
    EXPECT_FALSE(FromVendor(gapped, *room, 3));
    EXPECT_EQ(nullptr, room->name);
    EXPECT_EQ(0, room->numBoxes);
}
