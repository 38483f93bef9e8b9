/*
 * Unit tests for OcaClassID cover its wire form (a 16-bit field count followed by that many 16-bit
 * fields), text output, copying of long IDs, the path rules checked by AreFieldsValid, prefix
 * tests with StartsWith, and the assertions that fire on bad arguments. Values are built with the
 * helpers MakeClassID and CountedFieldsHex, then passed through DecodeFromHex and EncodeToHex from
 * the shared codec support and compared as hex strings. A failed decode is expected to leave the
 * ID empty rather than half filled.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaClassID.h"
#include "support/ValueCodec.h"

namespace
{
// Wraps the count-and-pointer constructor so that cases can be written as brace lists; the
// vector's size is narrowed to OcaUint16 to match the count field.
OcaClassID MakeClassID(const std::vector<OcaUint16>& fields)
{
    return OcaClassID(static_cast<OcaUint16>(fields.size()), fields.data());
}

// Wire bytes of a class ID with the fields 1, 2, 3 ... count.
std::string CountedFieldsHex(OcaUint16 count)
{
    // The count goes out big-endian, high byte first; a count of 11 gives 00 0B.
    std::vector<OcaUint8> bytes{static_cast<OcaUint8>(count >> 8), static_cast<OcaUint8>(count & 0xFF)};
    // Each field also takes two big-endian bytes, so the string holds 2 + 2 * count bytes; count 3
    // gives 00 03 00 01 00 02 00 03.
    for (OcaUint16 i(1); i <= count; ++i)
    {
        bytes.push_back(static_cast<OcaUint8>(i >> 8));
        bytes.push_back(static_cast<OcaUint8>(i & 0xFF));
    }
    // Produces the same spaced hex form that EncodeToHex returns, so the test below can compare an
    // encoding directly against this string.
    return ToHex(bytes);
}

// Each case decodes into an ID that already holds 1.1.1, so empty text after a failure shows the
// old value was cleared and not kept.
TEST(OcaClassIDTest, DecodesWireForms)
{
    struct Case
    {
        const char* hex;
        bool result;
        // Bytes the decoder read, which stays nonzero on failure: 4 when the path does not start
        // at the root, 6 for the truncated case.
        OcaUint32 consumed;
        const char* text;
    } const cases[] = {
        {"00 00", true, 2, ""},
        {"00 01 00 01", true, 4, "1"},
        {"00 03 00 01 00 01 00 02", true, 8, "1.1.2"},
        // The path must start at the root class.
        {"00 01 00 02", false, 4, ""},
        // Truncated: the count promises three fields, two are there.
        {"00 03 00 01 00 01", false, 6, ""},
        {"00", false, 0, ""},
        // Proprietary fields from a peer are taken as they come.
        {"00 03 00 01 80 00 00 05", true, 8, "1.32768.5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hex);
        // The ID is rebuilt for each case so that a value left by an earlier case cannot hide a
        // missing reset.
        OcaClassID id(MakeClassID({1, 1, 1}));
        const DecodeOutcome outcome(DecodeFromHex(id, c.hex));
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.consumed, c.consumed);
        EXPECT_EQ(id.ToString().GetString(), c.text);
        // On failure the field count must drop to 0 as well as the text, so no leftover fields can
        // be read.
        if (!c.result)
        {
            EXPECT_EQ(id.GetFieldCount(), 0u);
        }
    }
}

TEST(OcaClassIDTest, LongIDUsesHeapStorageAndCopies)
{
    OcaClassID id;
    // The trailing EE byte must stay unread: 2 count bytes + 11 * 2 field bytes = 24 consumed, not
    // 25.
    const DecodeOutcome outcome(DecodeFromHex(id, CountedFieldsHex(11) + " EE"));
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.consumed, 24u);
    EXPECT_EQ(id.GetFieldCount(), 11u);
    // Index 10 is the last of the 11 fields, which CountedFieldsHex set to 11.
    EXPECT_EQ(id.GetFields()[10], 11u);
    EXPECT_EQ(id.ToString().GetString(), "1.2.3.4.5.6.7.8.9.10.11");

    const OcaClassID copy(id);
    EXPECT_EQ(copy, id);
    OcaClassID assigned(MakeClassID({1, 2}));
    assigned = id;
    EXPECT_EQ(assigned, id);
    // Different field pointers after assignment show that the assigned ID does not share the
    // source's storage.
    EXPECT_NE(assigned.GetFields(), id.GetFields()) << "copies own their fields";

    // Back to inline storage after a shorter assignment, and self-assignment
    // keeps the value.
    assigned = MakeClassID({1, 1});
    EXPECT_EQ(assigned.ToString().GetString(), "1.1");
    // *&id sends the copy assignment the same object on both sides; the checks that follow show
    // all 11 fields survive.
    id = *&id;
    EXPECT_EQ(id.GetFieldCount(), 11u);
    // Re-encoding must give back the decoded input without its trailing EE byte.
    EXPECT_EQ(EncodeToHex(id), CountedFieldsHex(11));
}

TEST(OcaClassIDTest, TextOfManyLongFieldsHasNoLimit)
{
    // 65535 fields of five digits each: far beyond any fixed text buffer.
    std::vector<OcaUint8> bytes{0xFF, 0xFF, 0x00, 0x01};
    // After the count FFFF (65535) and a first field of 1, this loop adds 65534 fields of FFFE,
    // each 65534.
    for (int i(1); i < 65535; ++i)
    {
        bytes.push_back(0xFF);
        bytes.push_back(0xFE);
    }
    OcaClassID id;
    // ASSERT ends the test here if decoding fails, since the text checks below would mean nothing.
    ASSERT_TRUE(DecodeFromHex(id, ToHex(bytes)).result);
    const std::string text(id.ToString().GetString());
    // Each 65534 adds a dot and five digits (6 characters) and the leading 1 adds one more: 1 +
    // 65534 * 6 = 393205.
    EXPECT_EQ(text.size(), 1u + 65534u * 6u);
    EXPECT_EQ(text.substr(0, 14), "1.65534.65534.");
    EXPECT_EQ(text.substr(text.size() - 6), ".65534");
}

TEST(OcaClassIDTest, FailedDecodeOfLongIDLeavesItEmpty)
{
    OcaClassID id;
    // The count 0C promises 12 fields but only two follow; the decoder still reports the 6 bytes
    // it read.
    const DecodeOutcome outcome(DecodeFromHex(id, "00 0C 00 01 00 02"));
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.consumed, 6u);
    EXPECT_EQ(id, OcaClassID());
    // A default ID encodes as a bare zero count.
    EXPECT_EQ(EncodeToHex(id), "00 00");
}

TEST(OcaClassIDTest, EncodesCountThenFields)
{
    EXPECT_EQ(EncodeToHex(OcaClassID()), "00 00");
    EXPECT_EQ(EncodeToHex(MakeClassID({1, 3, 1})), "00 03 00 01 00 03 00 01");
    const Ocp1Writer writer;
    // Two count bytes plus two per field: 2 + 4 * 2 = 10.
    EXPECT_EQ(MakeClassID({1, 1, 1, 5}).GetSize(writer), 10u);
}

// The table shows which paths pass: the path must start at 1; {1,0x8000,5} fails while
// {1,0x8000,0x8001} passes; {1,0xFF00,0x8001} fails while {1,0xFF00,0xFF01} passes; and a 0xFFFF
// field needs two more fields after it unless allowPartial is set.
TEST(OcaClassIDTest, AreFieldsValidFollowsThePathRules)
{
    struct Case
    {
        std::vector<OcaUint16> fields;
        bool allowPartial;
        bool valid;
    } const cases[] = {
        {{1}, false, true},
        {{1, 1, 2}, false, true},
        {{}, false, false},
        {{2, 1}, false, false},
        {{1, 0x8000, 5}, false, false},
        {{1, 0x8000, 0x8001}, false, true},
        {{1, 0xFF00, 0x8001}, false, false},
        {{1, 0xFF00, 0xFF01}, false, true},
        {{1, 0xFFFF, 0x00FA, 0x2EE9}, false, true},
        {{1, 0xFFFF, 0x00FA}, false, false},
        {{1, 0xFFFF, 0x00FA}, true, true},
        {{1, 0x8000, 0xFFFF, 0x00FA, 0x2EE9}, false, false},
        {{1, 2, OCA_CLASS_ID_PROPRIETARY_MANUFACTURER_ID(OCA_ALLIANCE_COMPANY_ID), 0x8000}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.fields) + (c.allowPartial ? " partial" : ""));
        EXPECT_EQ(OcaClassID::AreFieldsValid(static_cast<OcaUint16>(c.fields.size()), c.fields.data(),
                                             c.allowPartial),
                  c.valid);
    }
    // A nonzero count with a null array is refused, even when partial paths are allowed.
    EXPECT_FALSE(OcaClassID::AreFieldsValid(1, nullptr, true));
}

TEST(OcaClassIDTest, StartsWithComparesLeadingFields)
{
    const OcaClassID id112(MakeClassID({1, 1, 2}));
    const OcaClassID id11(MakeClassID({1, 1}));
    // An empty ID and the ID itself both count as prefixes; a longer ID is not a prefix of a
    // shorter one, and a differing field fails the test.
    EXPECT_TRUE(id112.StartsWith(id11));
    EXPECT_TRUE(id112.StartsWith(OcaClassID()));
    EXPECT_TRUE(id112.StartsWith(id112));
    EXPECT_FALSE(id11.StartsWith(id112));
    EXPECT_FALSE(id112.StartsWith(MakeClassID({1, 2})));
    EXPECT_NE(id112, id11);
    EXPECT_NE(id11, MakeClassID({1, 2}));
}

// These death tests match the text of the failed assertion, so renaming the asserted expression or
// its arguments breaks them; the patterns accept both NULL and nullptr spellings.
TEST(OcaClassIDDeathTest, InvalidFieldsAreAProgrammingError)
{
    const OcaUint16 fields[] = {2, 1};
    EXPECT_DEATH(OcaClassID(2, fields), "AreFieldsValid\\(fieldCount, fields, false\\)");
    EXPECT_DEATH(OcaClassID(1, nullptr), "(NULL|nullptr) != fields");
    OcaClassID id;
    const Ocp1Reader reader;
    OcaUint32 bytesLeft(0);
    // bytesLeft is 0, yet the null-source assertion still fires, so it is checked before the
    // remaining length.
    EXPECT_DEATH(id.Unmarshal(bytesLeft, nullptr, reader), "(NULL|nullptr) != source");
    EXPECT_DEATH(id.Marshal(nullptr, Ocp1Writer()), "(NULL|nullptr) != destination");
}
}
