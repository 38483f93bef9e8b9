/*
 * Checks the zone, group and endpoint FIR creators and getters against the simulated endpoint. A
 * creator sends two requests in order. First comes a metadata call to object 0x80000000 with
 * frequency, gain, a float list, texts and an integer list. Then comes a write of a five-float
 * slot on an object chosen by the filter ID. A getter reads the metadata entry first and reads the
 * slot only if the entry decodes. It takes the frequency from the entry, and takes gain, q and w
 * from the slot when the slot holds five floats.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DspAnswerBytes.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ExportedCall.h"
#include "SimulatedDeviceBench.h"
#include "support/HexBytes.h"

namespace
{
typedef SimulatedDeviceBench DspFirFiltersTest;
typedef SimCodec C;

// The controller name as hex bytes, sent as the last text by every creator.
const std::string N(SimulatedDeviceBench::CONTROLLER_NAME_HEX);
const std::string META("0x80000000 ");
// Frequency 1000 Hz and gain 6 dB as they go on the wire.
const std::string F1000_G6("44 7A 00 00 40 C0 00 00 ");
// q1 2, q2 3, w1 0.5, w2 0.25 as the metadata float list.
const std::string QW_LIST("00 04 40 00 00 00 40 40 00 00 3F 00 00 00 3E 80 00 00 ");
// The slot's list of five: w1 0.5, w2 0.25, gain 6, then q1 and q2.
const std::string SLOT_HEAD("00 05 3F 00 00 00 3E 80 00 00 40 C0 00 00 ");
// q1 2 and q2 3 as the slot holds them when the filter is not bypassed.
const std::string SLOT_Q("40 00 00 00 40 40 00 00");
// q1 and q2, both written as 0 when the filter is bypassed.
const std::string SLOT_BYPASSED("00 00 00 00 00 00 00 00");

// Ordered as the calls take them: frequency, gain, q1, q2, w1, w2; the getters hand values back in
// the same order.
const float PARAMS[6] = {1000.0f, 6.0f, 2.0f, 3.0f, 0.5f, 0.25f};


// Out-values of a getter, set to sentinels so that any write is seen.
struct FirResults
{
    // getEPFIR has only one text and no second out pointer, so false nulls second.p and Untouched
    // then skips it.
    explicit FirResults(bool twoTexts = true)
    {
        if (!twoTexts)
        {
            second.p = nullptr;
        }
    }

    TextResult first;
    TextResult second;
    TextResult type;
    float values[6] = {-1, -1, -1, -1, -1, -1};
    int list[2] = {-7, -7};

    std::vector<float> Values() const { return std::vector<float>(values, values + 6); }
    bool Untouched() const
    {
        // True only if nothing was written: floats still -1, ints still -7, and every text buffer
        // zero through 50 bytes.
        return (std::vector<float>(6, -1.0f) == Values()) && (-7 == list[0]) && (-7 == list[1]) &&
               first.ZeroFrom(0, 50) && ((nullptr == second.p) || second.ZeroFrom(0, 50)) && type.ZeroFrom(0, 50);
    }
};
} // namespace

TEST_F(DspFirFiltersTest, CreatorsStoreTheFilterThenWriteItsSlot)
{
    const char* ep(m_endpoint->GetName().c_str());
    // Five texts for zone filter 7: the ID, the three host texts and the controller name.
    const std::string texts7("00 05 00 01 37 00 02 62 37 00 01 5A 00 01 47 " + N + " ");
    // The integer list ending each metadata call holds the bypass flag, the creator's last
    // argument, then the type code. For example, a bypassed FIR PEQ sends 1, 2, 5; "FIR Raised
    // Cosine" is 6 and the lowercase "fir peq" is 0. The slot object's last byte follows the ID:
    // 263 is 0x107 and writes 0x11003907 like 7 does, and "x" writes 0x11003900.
    const std::vector<SendCase> cases = {
        {"zone filter 7, bypassed: the slot gets q1 and q2 at 0, the metadata the host's values",
         [&]() { createZoneFIR(ep, "7", "b7", "Z", "G", PARAMS, "FIR PEQ", 1, 2); },
         m_endpoint,
         {META + "3.61 " + F1000_G6 + QW_LIST + texts7 + "00 03 00 00 00 01 00 00 00 02 00 00 00 05",
          "0x11003907 4.3 " + SLOT_HEAD + SLOT_BYPASSED}},
        {"group filter 263 addresses slot 7 as well; not bypassed",
         [&]() { createGroupFIR(ep, "263", "", "", "", PARAMS, "FIR Raised Cosine", 0, 0); },
         m_endpoint,
         {META + "3.63 " + F1000_G6 + QW_LIST + "00 05 00 03 32 36 33 00 00 00 00 00 00 " + N +
              " 00 03 00 00 00 00 00 00 00 00 00 00 00 06",
          "0x11003907 4.3 " + SLOT_HEAD + SLOT_Q}},
        {"endpoint filter on channel 2: the same input slot; an unknown type is code 0",
         [&]() { createEPFIR(ep, "7", "b7", "Z", "G", PARAMS, "fir peq", 0, 2); },
         m_endpoint,
         {META + "3.65 " + F1000_G6 + QW_LIST + texts7 + "00 03 00 00 00 00 00 00 00 02 00 00 00 00",
          "0x11003907 4.3 " + SLOT_HEAD + SLOT_Q}},
        {"an ID without digits is slot 0",
         [&]() { createZoneFIR(ep, "x", "", "", "", PARAMS, "FIR PEQ", 0, 0); },
         m_endpoint,
         {META + "3.61 " + F1000_G6 + QW_LIST + "00 05 00 01 78 00 00 00 00 00 00 " + N +
              " 00 03 00 00 00 00 00 00 00 00 00 00 00 05",
          "0x11003900 4.3 " + SLOT_HEAD + SLOT_Q}},
        {"no parameters: nothing sent",
         [&]() { createEPFIR(ep, "7", "", "", "", nullptr, "FIR PEQ", 0, 1); },
         m_endpoint,
         {}},
    };
    ExpectSends(cases);
}

TEST_F(DspFirFiltersTest, TheSlotIsWrittenEvenWhenTheMetadataCallFails)
{
    const char* ep(m_endpoint->GetName().c_str());
    // Only the metadata call fails; the creator still goes on to write the slot.
    m_endpoint->ScriptStatus(0x80000000, 3, 61, OCASTATUS_DEVICE_ERROR);
    createZoneFIR(ep, "3", "", "", "", PARAMS, "FIR PEQ", 0, 0);
    const std::vector<std::string> sent(Received(*m_endpoint));
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ("0x11003903 4.3 " + SLOT_HEAD + SLOT_Q, sent[1]);
    // The slot's five floats stay on the simulated device even though the metadata call failed.
    EXPECT_EQ(SLOT_HEAD + SLOT_Q, ToHex(m_endpoint->GetValue(0x11003903, 4, 2)));
}

TEST_F(DspFirFiltersTest, GettersTakeTheStoredFrequencyAndTheSlotsOtherValues)
{
    const char* ep(m_endpoint->GetName().c_str());
    // The slot holds the bypassed form of filter 7: w1, w2, gain 6, 0, 0.
    createZoneFIR(ep, "7", "b7", "Z", "", PARAMS, "FIR PEQ", 1, 0);
    m_endpoint->ClearCommands();

    m_endpoint->ScriptAnswer(0x80000000, 3, 62, 5, StoredFir({1, 2, 3, 4}, {"Z", "b7"}, {1, 0, 5}));
    FirResults zone;
    EXPECT_EQ(1, getZoneFIR(ep, "7", &zone.first.p, &zone.second.p, &zone.type.p, zone.values, zone.list));
    // The entry's frequency, 900, is kept. The slot list w1, w2, gain, q1, q2 = 0.5, 0.25, 6, 0, 0
    // is moved into places 1 to 5 as gain, q1, q2, w1, w2.
    EXPECT_EQ((std::vector<float>{900.0f, 6.0f, 0.0f, 0.0f, 0.5f, 0.25f}), zone.Values());
    EXPECT_EQ("Z", zone.first.Value());
    EXPECT_EQ("b7", zone.second.Value());
    EXPECT_EQ("FIR PEQ", zone.type.Value());
    // list takes the entry's first two integers, 1 and 0; the third, 5, becomes the type text.
    EXPECT_EQ(1, zone.list[0]);
    EXPECT_EQ(0, zone.list[1]);
    // The getter asks for the entry by its ID first, then reads slot 7.
    EXPECT_EQ((std::vector<std::string>{META + "3.62 00 01 37", "0x11003907 4.2"}), Received(*m_endpoint));

    // The group's texts in their own order; a code outside the table is an
    // empty type; 263 reads the same slot.
    m_endpoint->ScriptAnswer(0x80000000, 3, 64, 5, StoredFir({1, 2, 3, 4}, {"b7", "G"}, {0, 2, 99}));
    FirResults group;
    EXPECT_EQ(1, getGroupFIR(ep, "263", &group.first.p, &group.second.p, &group.type.p, group.values, group.list));
    EXPECT_EQ("b7", group.first.Value());
    EXPECT_EQ("G", group.second.Value());
    EXPECT_EQ("", group.type.Value());
    EXPECT_EQ(0, group.list[0]);
    EXPECT_EQ(2, group.list[1]);
    EXPECT_EQ((std::vector<std::string>{META + "3.64 00 03 32 36 33", "0x11003907 4.2"}), Received(*m_endpoint));

    // The endpoint getter sends the channel; its one text is b_filterID.
    m_endpoint->ScriptAnswer(0x80000000, 3, 66, 5, StoredFir({1, 2, 3, 4}, {"b9"}, {0, 3, 6}));
    FirResults endpoint(false);
    EXPECT_EQ(1, getEPFIR(ep, "7", 3, &endpoint.first.p, &endpoint.type.p, endpoint.values, endpoint.list));
    EXPECT_EQ("b9", endpoint.first.Value());
    EXPECT_EQ("FIR Raised Cosine", endpoint.type.Value());
    // The entry's second integer, 3, lands in list[1], and type code 6 gives "FIR Raised Cosine".
    EXPECT_EQ(3, endpoint.list[1]);
    EXPECT_EQ((std::vector<std::string>{META + "3.66 00 01 37 00 00 00 03", "0x11003907 4.2"}),
              Received(*m_endpoint));
}

TEST_F(DspFirFiltersTest, ASlotThatCannotBeReadOrHoldsTooFewValuesLeavesTheStoredOnes)
{
    const char* ep(m_endpoint->GetName().c_str());
    // The entry's frequency and gain, 900 and -3, followed by its four floats: what the getter
    // hands out when the slot gives nothing usable.
    const std::vector<float> stored{900.0f, -3.0f, 1.0f, 2.0f, 3.0f, 4.0f};
    m_endpoint->ScriptAnswer(0x80000000, 3, 62, 5, StoredFir({1, 2, 3, 4}, {"Z", "b7"}, {0, 0, 5}));

    // Four floats are one short of the slot's five, so the slot is ignored and the call still
    // returns 1.
    m_endpoint->ScriptAnswer(0x11003907, 4, 2, 1, C::F32List({9, 9, 9, 9}));
    FirResults four;
    EXPECT_EQ(1, getZoneFIR(ep, "7", &four.first.p, &four.second.p, &four.type.p, four.values, four.list));
    EXPECT_EQ(stored, four.Values());

    m_endpoint->ScriptStatus(0x11003907, 4, 2, OCASTATUS_DEVICE_ERROR);
    FirResults failed;
    EXPECT_EQ(1, getZoneFIR(ep, "7", &failed.first.p, &failed.second.p, &failed.type.p, failed.values, failed.list));
    EXPECT_EQ(stored, failed.Values());
    // The texts come from the entry, so a failed slot read does not change them.
    EXPECT_EQ("b7", failed.second.Value());
}

TEST_F(DspFirFiltersTest, AFailedOrShortAnswerGivesZeroAndWritesNothing)
{
    const char* ep(m_endpoint->GetName().c_str());
    // Each answer lacks something the getter must decode: a float, an integer, the second text, or
    // everything after the float list.
    const std::vector<std::pair<std::string, SimBytes>> answers = {
        {"three floats", StoredFir({1, 2, 3}, {"Z", "b"}, {0, 0, 5})},
        {"two integers", StoredFir({1, 2, 3, 4}, {"Z", "b"}, {0, 0})},
        {"one text for a getter that copies two", StoredFir({1, 2, 3, 4}, {"Z"}, {0, 0, 5})},
        {"truncated", C::Concat({C::F32(900.0f), C::F32(-3.0f), C::F32List({1, 2, 3, 4})})},
    };
    for (const auto& answer : answers)
    {
        SCOPED_TRACE(answer.first);
        m_endpoint->ScriptAnswer(0x80000000, 3, 62, 5, answer.second);
        FirResults zone;
        EXPECT_EQ(0, getZoneFIR(ep, "7", &zone.first.p, &zone.second.p, &zone.type.p, zone.values, zone.list));
        // A short answer makes the getter return 0 without writing any value or any text.
        EXPECT_TRUE(zone.Untouched());
    }
    m_endpoint->ClearCommands();
    m_endpoint->ScriptStatus(0x80000000, 3, 66, OCASTATUS_PARAMETER_ERROR);
    FirResults endpoint(false);
    EXPECT_EQ(0, getEPFIR(ep, "7", 1, &endpoint.first.p, &endpoint.type.p, endpoint.values, endpoint.list));
    EXPECT_TRUE(endpoint.Untouched());
    // No slot is read for a failed entry.
    EXPECT_EQ((std::vector<std::string>{META + "3.66 00 01 37 00 00 00 01"}), Received(*m_endpoint));
}

TEST_F(DspFirFiltersTest, LongTextsAreCutToFortyNineBytes)
{
    const char* ep(m_endpoint->GetName().c_str());
    const std::string longText(80, 'z');
    m_endpoint->ScriptAnswer(0x80000000, 3, 64, 5, StoredFir({1, 2, 3, 4}, {longText, longText}, {0, 0, 5}));
    FirResults group;
    EXPECT_EQ(1, getGroupFIR(ep, "1", &group.first.p, &group.second.p, &group.type.p, group.values, group.list));
    // Each 80-byte text comes back as its first 49 bytes, with a terminating zero in byte 49 of
    // the 50-byte buffer.
    EXPECT_EQ(std::string(49, 'z'), group.first.Value());
    EXPECT_EQ(std::string(49, 'z'), group.second.Value());
    EXPECT_TRUE(group.first.ZeroFrom(49, 50));
}
