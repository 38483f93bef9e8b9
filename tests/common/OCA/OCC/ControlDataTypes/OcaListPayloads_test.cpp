/*
 * Tests three payload types built from lists: event data carrying a list of object numbers, event
 * data carrying a list of double readings, and a transfer function made of three float lists that
 * must have equal lengths. Each test checks the exact OCP.1 bytes, the size from GetSize, the text
 * form (which gives only each list's count) and the shared round-trip helper. The event payloads
 * also check that Clone keeps the dynamic type and how equality behaves across types. Death tests
 * cover the constructor's length assertions and the null-buffer assertions.
 */
#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaObjectListEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObservationListEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTransferFunction.h"
#include "ValueCodecCheck.h"

using namespace ValueCodecCheck;

namespace
{
// Emitter object 4 and event id level 3, index 2; these encode as 00 00 00 04 00 03 00 02, the
// first eight bytes of each payload that uses this event.
const OcaEvent gs_syncEvent(4, OcaEventID(3, 2));
} // namespace

TEST(OcaObjectListEventData, EncodesTheEventThenTheObjectNumbers)
{
    const OcaObjectListEventData empty(gs_syncEvent, OcaList<OcaUint32>());
    // Ten bytes: the eight-byte event plus a zero list count.
    EXPECT_EQ(EncodeToHex(empty), "00 00 00 04 00 03 00 02 00 00");
    EXPECT_EQ(empty.GetSize(Writer()), 10u);

    const OcaObjectListEventData data(gs_syncEvent, ListOf<OcaUint32>({0x1000, 0x1001, 100}));
    // Each object number takes four bytes, so 0x1000, 0x1001 and 100 add 12 bytes to the 10.
    EXPECT_EQ(EncodeToHex(data), "00 00 00 04 00 03 00 02 00 03 00 00 10 00 00 00 10 01 00 00 00 64");
    EXPECT_EQ(data.GetSize(Writer()), 10u + 4u * 3);
    EXPECT_EQ(data.ToString().GetString(), "event: {emitterONo: 4,eventID: {level: 3,index: 2}},objectList: {count: 3}");
    ExpectRoundTripAndTruncationsReset(data);
    ExpectRoundTripAndTruncationsReset(empty);

    std::unique_ptr<OcaEventData> clone(data.Clone());
    const OcaEventData& cloned(*clone);
    // Clone returns an OcaEventData pointer, and typeid on the dereferenced object shows it is
    // still the derived type.
    EXPECT_EQ(typeid(cloned), typeid(OcaObjectListEventData));
    EXPECT_TRUE(*clone == data);
    EXPECT_FALSE(data == empty);
    // Across types, equality is not symmetric: the derived payload is unequal to a plain
    // OcaEventData, yet the plain event on the left compares equal to it.
    EXPECT_FALSE(data == OcaEventData(gs_syncEvent));
    EXPECT_TRUE(OcaEventData(gs_syncEvent) == data);
}

TEST(OcaObservationListEventData, TakesTenPlusEightBytesPerReading)
{
    // Counts 0, 1 and 5 give sizes of 10, 18 and 50 bytes.
    for (OcaUint16 count : {0, 1, 5})
    {
        OcaList<OcaFloat64> readings;
        for (OcaUint16 i = 0; i < count; ++i)
        {
            readings.Add(-1.5 * i);
        }
        const OcaObservationListEventData data(OcaEvent(0x20000500, OcaEventID(3, 1)), readings);
        EXPECT_EQ(data.GetSize(Writer()), 10u + 8u * count);
        ExpectRoundTripAndTruncationsReset(data);
    }
    const OcaObservationListEventData data(OcaEvent(0x20000500, OcaEventID(3, 1)), ListOf<OcaFloat64>({-0.25}));
    // The emitter 0x20000500 prints as 536872192. The reading -0.25 is the big-endian double BF D0
    // 00 00 00 00 00 00.
    EXPECT_EQ(EncodeToHex(data), "20 00 05 00 00 03 00 01 00 01 BF D0 00 00 00 00 00 00");
    EXPECT_EQ(data.ToString().GetString(),
              "event: {emitterONo: 536872192,eventID: {level: 3,index: 1}},readings: {count: 1}");

    std::unique_ptr<OcaEventData> clone(data.Clone());
    const OcaEventData& cloned(*clone);
    EXPECT_EQ(typeid(cloned), typeid(OcaObservationListEventData));
    EXPECT_TRUE(*clone == data);

    // Same bytes as an object list of one number: still never equal.
    const OcaObjectListEventData objects(OcaEvent(0x20000500, OcaEventID(3, 1)), OcaList<OcaUint32>());
    const OcaObservationListEventData noReadings(OcaEvent(0x20000500, OcaEventID(3, 1)), OcaList<OcaFloat64>());
    // With both lists empty, the encodings are the same ten bytes; the next two checks show that
    // the differing payload types alone make them unequal.
    EXPECT_EQ(EncodeToHex(objects), EncodeToHex(noReadings));
    EXPECT_FALSE(objects == noReadings);
    EXPECT_FALSE(noReadings == objects);
}

TEST(OcaTransferFunction, EncodesThreeListsOfEqualLength)
{
    const OcaTransferFunction function(ListOf<OcaFloat32>({100.0f, 1000.0f}), ListOf<OcaFloat32>({0.0f, -3.0f}),
                                       ListOf<OcaFloat32>({0.0f, 90.0f}));
    // Each list is a two-byte count followed by big-endian floats: 100 is 42 C8 00 00, 1000 is 44
    // 7A 00 00, -3 is C0 40 00 00 and 90 is 42 B4 00 00.
    EXPECT_EQ(EncodeToHex(function),
              "00 02 42 C8 00 00 44 7A 00 00 00 02 00 00 00 00 C0 40 00 00 00 02 00 00 00 00 42 B4 00 00");
    // Six bytes for the three counts, plus twelve bytes (three floats) per index.
    EXPECT_EQ(function.GetSize(Writer()), 6u + 12u * 2);
    EXPECT_EQ(function.ToString().GetString(), "frequency: {count: 2},amplitude: {count: 2},phase: {count: 2}");
    ExpectRoundTripAndTruncationsReset(function);
}

TEST(OcaTransferFunction, ListsOfUnequalLengthFailAsAWhole)
{
    // The first wire has counts 2, 2 and 1; the second has counts 1, 2 and 1. Each list is
    // complete on its own, so only the length rule can fail them.
    const char* const wires[] = {
        // The phase list has one entry fewer than the frequency list.
        "00 02 42 C8 00 00 44 7A 00 00 00 02 00 00 00 00 C0 40 00 00 00 01 00 00 00 00",
        // The amplitude list has one entry more.
        "00 01 42 C8 00 00 00 02 00 00 00 00 C0 40 00 00 00 01 00 00 00 00",
    };
    for (const char* wire : wires)
    {
        OcaTransferFunction function(ListOf<OcaFloat32>({1.0f}), ListOf<OcaFloat32>({2.0f}),
                                     ListOf<OcaFloat32>({3.0f}));
        const DecodeOutcome outcome = DecodeFromHex(function, wire);
        EXPECT_FALSE(outcome.result) << wire;
        // Every byte is consumed, yet the decode fails and all three lists are cleared, not just
        // the one that differs.
        EXPECT_EQ(outcome.consumed, HexBytes(wire).size());
        EXPECT_EQ(function.GetFrequency().GetCount(), 0);
        EXPECT_EQ(function.GetAmplitude().GetCount(), 0);
        EXPECT_EQ(function.GetPhase().GetCount(), 0);
    }
}

TEST(OcaListPayloadsDeathTest, ProgrammingErrors)
{
    // The amplitude check fires when the amplitude is short, and the phase check fires when only
    // the phase is short.
    EXPECT_DEATH(OcaTransferFunction(ListOf<OcaFloat32>({1.0f}), OcaList<OcaFloat32>(), ListOf<OcaFloat32>({1.0f})),
                 "m_frequency.GetCount\\(\\) == m_amplitude.GetCount\\(\\)");
    EXPECT_DEATH(OcaTransferFunction(ListOf<OcaFloat32>({1.0f}), ListOf<OcaFloat32>({1.0f}), OcaList<OcaFloat32>()),
                 "m_frequency.GetCount\\(\\) == m_phase.GetCount\\(\\)");
    OcaObjectListEventData objects;
    OcaObservationListEventData readings;
    OcaUint32 bytesLeft = 0;
    EXPECT_DEATH(objects.Marshal(nullptr, Writer()), "(NULL|nullptr) != destination");
    EXPECT_DEATH(objects.Unmarshal(bytesLeft, nullptr, Reader()), "(NULL|nullptr) != source");
    EXPECT_DEATH(readings.Marshal(nullptr, Writer()), "(NULL|nullptr) != destination");
    EXPECT_DEATH(readings.Unmarshal(bytesLeft, nullptr, Reader()), "(NULL|nullptr) != source");
}
