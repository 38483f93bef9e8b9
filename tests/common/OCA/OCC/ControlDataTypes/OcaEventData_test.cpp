/*
 * Tests for the event payload types: OcaEvent, the bare OcaEventData, OcaLibVolChangedEventData,
 * and the library volume identifier and parameter set. They check byte layout, printed text and
 * round trips, with truncated input resetting the value through
 * ExpectRoundTripAndTruncationsReset. They also check that Clone keeps the dynamic type, that
 * equality covers every field, and that invalid arguments hit assertions. The bare payload is
 * expected to read only its leading eight-byte event and leave any bytes after it unread.
 */
#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaEvent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolChangedEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolData_ParamSet.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolIdentifier.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyChangedEventData.h"
#include "ValueCodecCheck.h"

using namespace ValueCodecCheck;

TEST(OcaEvent, EncodesEmitterThenEventIDAndResetsOnFailure)
{
    const OcaEvent event(0x1000, OcaEventID(3, 1));
    // The four-byte emitter object number comes first, then the event ID's level and index at two
    // bytes each; 0x1000 gives 00 00 10 00.
    EXPECT_EQ(EncodeToHex(event), "00 00 10 00 00 03 00 01");
    EXPECT_EQ(event.ToString().GetString(), "emitterONo: 4096,eventID: {level: 3,index: 1}");
    ExpectRoundTripAndTruncationsReset(event);

    // An emitter of 0 comes only from the wire and is accepted there.
    OcaEvent decoded;
    EXPECT_TRUE(DecodeFromHex(decoded, "00 00 00 00 00 01 00 01").result);
    // Zero reads back as OCA_INVALID_ONO, the same value the constructor refuses in the death test
    // below.
    EXPECT_EQ(decoded.GetEmitterONo(), OCA_INVALID_ONO);
}

TEST(OcaEventData, BarePayloadIsTheEventAndReadsOnlyItsEightBytes)
{
    const OcaEventData data(OcaEvent(4, OcaEventID(3, 2)));
    EXPECT_EQ(EncodeToHex(data), "00 00 00 04 00 03 00 02");
    EXPECT_EQ(data.ToString().GetString(), "event: {emitterONo: 4,eventID: {level: 3,index: 2}}");
    ExpectRoundTripAndTruncationsReset(data);

    // A receiver reads the head of any payload as a bare event.
    OcaEventData head;
    // Seventeen bytes are offered, but only the first eight, the event, are read; the rest stays
    // for the caller.
    const DecodeOutcome outcome = DecodeFromHex(head, "00 00 10 00 00 01 00 01 00 04 00 01 C0 D0 00 00 01");
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.consumed, 8u);
    EXPECT_EQ(head.GetEvent(), OcaEvent(0x1000, OcaEventID(1, 1)));

    // Clone returns a new object through a base pointer; the unique_ptr frees it at the end of the
    // test.
    std::unique_ptr<OcaEventData> clone(data.Clone());
    const OcaEventData& cloned(*clone);
    // typeid on a reference gives the dynamic type, so a Clone that returned a plain base object
    // would fail here.
    EXPECT_EQ(typeid(cloned), typeid(OcaEventData));
    EXPECT_TRUE(*clone == data);
}

TEST(OcaLibVolChangedEventData, EncodesEventVolumeAndChangeIn13Bytes)
{
    const OcaLibVolChangedEventData data(OcaEvent(0x1000, OcaEventID(3, 1)), 0x0A0B0C0D,
                                         OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    // The event's 8 bytes, a four-byte volume ID and one byte for the change type (04 for
    // ITEM_ADDED) make 13 bytes.
    EXPECT_EQ(EncodeToHex(data), "00 00 10 00 00 03 00 01 0A 0B 0C 0D 04");
    EXPECT_EQ(data.ToString().GetString(),
              "event: {emitterONo: 4096,eventID: {level: 3,index: 1}},volumeID: 168496141,change: ItemAdded");
    ExpectRoundTripAndTruncationsReset(data);

    std::unique_ptr<OcaEventData> clone(data.Clone());
    const OcaEventData& cloned(*clone);
    EXPECT_EQ(typeid(cloned), typeid(OcaLibVolChangedEventData));
    EXPECT_TRUE(*clone == data);
    // Equality covers every field: changing only the volume ID, or only the change type, makes the
    // values unequal.
    EXPECT_FALSE(data == OcaLibVolChangedEventData(data.GetEvent(), 1, OCAPROPERTYCHANGETYPE_ITEM_ADDED));
    EXPECT_FALSE(data == OcaLibVolChangedEventData(data.GetEvent(), 0x0A0B0C0D, OCAPROPERTYCHANGETYPE_ITEM_DELETED));

    // Built from values the change type is not checked; on the wire 0 and 7
    // are refused and reset the payload.
    const OcaLibVolChangedEventData unchecked(data.GetEvent(), 1, static_cast<OcaPropertyChangeType>(0));
    // The encoder writes the unchecked 0 as it is.
    EXPECT_EQ(EncodeToHex(unchecked), "00 00 10 00 00 03 00 01 00 00 00 01 00");
    for (const char* wire : {"00 00 10 00 00 03 00 01 00 00 00 01 00", "00 00 10 00 00 03 00 01 00 00 00 01 07"})
    {
        // Starts from a non-default value, so that the reset after the refusal is visible.
        OcaLibVolChangedEventData decoded(data.GetEvent(), 9, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
        EXPECT_FALSE(DecodeFromHex(decoded, wire).result) << wire;
        // Comparing against a default shows that the event and volume ID were cleared too, and not
        // only the change type.
        EXPECT_TRUE(decoded == OcaLibVolChangedEventData()) << decoded.ToString().GetString();
    }
}

TEST(OcaLibVolIdentifierAndParamSet, EncodeTheirFields)
{
    const OcaLibVolIdentifier identifier(0x1000, 7);
    // The library object number and the id take four bytes each, for 8 in total.
    EXPECT_EQ(EncodeToHex(identifier), "00 00 10 00 00 00 00 07");
    EXPECT_EQ(identifier.ToString().GetString(), "library: 4096,id: 7");
    ExpectRoundTripAndTruncationsReset(identifier);

    const OcaUint8 parameters[] = {0xAA, 0xBB};
    const OcaLibVolData_ParamSet paramSet(0x2000, OcaBlob(2, parameters));
    // The target block type takes four bytes, then the blob with its two-byte length: 4 + 2 + 2 =
    // 8 bytes.
    EXPECT_EQ(EncodeToHex(paramSet), "00 00 20 00 00 02 AA BB");
    EXPECT_EQ(paramSet.ToString().GetString(), "targetBlockType: 8192,parData: {size: 2}");
    ExpectRoundTripAndTruncationsReset(paramSet);
}

TEST(OcaEventDataDeathTest, ProgrammingErrors)
{
    // The pattern is the text of the asserted expression and has to match it as written.
    EXPECT_DEATH(OcaEvent(OCA_INVALID_ONO, OcaEventID(1, 1)), "OCA_INVALID_ONO != emitterONo");
    OcaEventData data;
    OcaLibVolChangedEventData libVol;
    OcaUint32 bytesLeft = 0;
    // Both payload types assert on a null cursor in Marshal and Unmarshal, even with bytesLeft at
    // 0.
    EXPECT_DEATH(data.Marshal(nullptr, Writer()), "(NULL|nullptr) != destination");
    EXPECT_DEATH(data.Unmarshal(bytesLeft, nullptr, Reader()), "(NULL|nullptr) != source");
    EXPECT_DEATH(libVol.Marshal(nullptr, Writer()), "(NULL|nullptr) != destination");
    EXPECT_DEATH(libVol.Unmarshal(bytesLeft, nullptr, Reader()), "(NULL|nullptr) != source");
}
