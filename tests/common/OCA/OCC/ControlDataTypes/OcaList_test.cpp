/*
 * Tests the generic OcaList on the OCP.1 codec: the encoding as a two-byte count followed by each
 * element in its own encoding, decoding that replaces the list's contents and leaves trailing
 * bytes, and failure that always leaves the list empty. It also covers the editing calls, exact
 * equality and the text form, and conversion from a list of another element type. Death tests
 * check position bounds, the 16-bit capacity limit and the null-buffer assertions.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"
#include "ValueCodecCheck.h"

namespace
{
    // Namespace-scope codec used directly by the death tests below.
    const Ocp1Writer gs_writer;
    const Ocp1Reader gs_reader;

    using ValueCodecCheck::ListOf;

    // A value type derived from another, as the OCP.1 interface identifiers
    // derive from the AES70 ones.
    class TaggedBlob : public OcaBlob
    {
    public:
        // Adds nothing to OcaBlob; it exists only to give OcaList a derived element type to
        // convert from.
        TaggedBlob() {}
        TaggedBlob(OcaUint16 size, const OcaUint8* data)
            : OcaBlob(size, data)
        {
        }
    };
}

TEST(OcaList, MarshalsCountThenElementsInTheirOwnEncoding)
{
    EXPECT_EQ(EncodeToHex(ListOf<OcaUint32>({1, 2})), "00 02 00 00 00 01 00 00 00 02");
    EXPECT_EQ(EncodeToHex(OcaList<OcaUint32>()), "00 00");
    // Booleans and the enum below each take one byte; 0C and 0E are the enum's wire values for
    // STRING and BLOB.
    EXPECT_EQ(EncodeToHex(ListOf<bool>({true, false})), "00 02 01 00");
    EXPECT_EQ(EncodeToHex(ListOf<OcaInt16>({-2})), "00 01 FF FE");
    EXPECT_EQ(EncodeToHex(ListOf<OcaBaseDataType>({OCABASEDATATYPE_STRING, OCABASEDATATYPE_BLOB})), "00 02 0C 0E");
    // Strings carry a two-byte length, so the empty string is 00 00.
    EXPECT_EQ(EncodeToHex(ListOf<OcaString>({OcaString("A"), OcaString("")})), "00 02 00 01 41 00 00");
    const OcaUint8 bytes[] = {0xAB};
    EXPECT_EQ(EncodeToHex(ListOf<OcaBlob>({OcaBlob(1, bytes)})), "00 01 00 01 AB");
}

TEST(OcaList, UnmarshalRoundTripsAndLeavesTrailingBytes)
{
    const std::vector<OcaUint8> wire = HexBytes("00 02 00 00 00 01 00 00 00 02 77");
    // Prefilled with 9, so the check after decoding shows that the decoded elements replaced it.
    OcaList<OcaUint32> list = ListOf<OcaUint32>({9});
    OcaUint32 consumed = 0;
    EXPECT_TRUE(ValueCodecCheck::DecodePrefix(list, wire, wire.size(), consumed));
    // 2 count bytes + 2 × 4 = 10 consumed; the trailing 77 is left unread.
    EXPECT_EQ(consumed, 10u);
    EXPECT_EQ(list, ListOf<OcaUint32>({1, 2}));

    // The third byte is 02, yet it decodes to true, so any nonzero byte reads as true.
    const std::vector<OcaUint8> bools = HexBytes("00 03 01 00 02");
    OcaList<bool> boolList;
    EXPECT_TRUE(ValueCodecCheck::DecodePrefix(boolList, bools, bools.size(), consumed));
    EXPECT_EQ(boolList, ListOf<bool>({true, false, true}));

    const std::vector<OcaUint8> empty = HexBytes("00 00");
    EXPECT_TRUE(ValueCodecCheck::DecodePrefix(list, empty, empty.size(), consumed));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(OcaList, ShortInputFailsEmptyAndKeepsWhatWasConsumed)
{
    // Count 3, two elements, then one stray byte.
    const std::vector<OcaUint8> wire = HexBytes("00 03 00 00 00 01 00 00 00 02 05");
    OcaList<OcaUint32> list = ListOf<OcaUint32>({9});
    OcaUint32 consumed = 0;
    EXPECT_FALSE(ValueCodecCheck::DecodePrefix(list, wire, wire.size(), consumed));
    // The two complete elements account for the 10 bytes; the single stray byte cannot form a
    // third OcaUint32, so the list fails and is emptied.
    EXPECT_EQ(consumed, 10u);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(OcaList, EveryTruncationOfAValidEncodingFailsEmpty)
{
    const std::vector<OcaUint8> full = HexBytes("00 02 00 02 41 42 00 01 C3 A9");
    // Every proper prefix, from 0 bytes to one short of the full ten, must fail and clear the
    // one-element list.
    for (std::size_t length = 0; length < full.size(); ++length)
    {
        OcaList<OcaString> list = ListOf<OcaString>({OcaString("x")});
        OcaUint32 consumed = 0;
        EXPECT_FALSE(ValueCodecCheck::DecodePrefix(list, full, length, consumed)) << length;
        EXPECT_EQ(list.GetCount(), 0) << length;
    }
}

TEST(OcaList, BadElementFailsTheWholeList)
{
    // 0x10 is not a valid OcaBaseDataType. The first element 01 is accepted, all four bytes are
    // consumed, and the whole list still fails.
    const std::vector<OcaUint8> badEnum = HexBytes("00 02 01 10");
    OcaList<OcaBaseDataType> types;
    OcaUint32 consumed = 0;
    EXPECT_FALSE(ValueCodecCheck::DecodePrefix(types, badEnum, badEnum.size(), consumed));
    EXPECT_EQ(consumed, 4u);
    EXPECT_EQ(types.GetCount(), 0);

    // FF cannot appear in UTF-8, so the one-character string is refused.
    const std::vector<OcaUint8> badText = HexBytes("00 01 00 01 FF");
    OcaList<OcaString> texts;
    EXPECT_FALSE(ValueCodecCheck::DecodePrefix(texts, badText, badText.size(), consumed));
    EXPECT_EQ(texts.GetCount(), 0);
}

TEST(OcaList, EditingOperations)
{
    OcaList<OcaUint16> list = ListOf<OcaUint16>({1, 2, 1, 3});
    // Insert at GetCount appends, and at 0 it prepends, giving {0, 1, 2, 1, 3, 4}.
    list.Insert(list.GetCount(), 4);
    list.Insert(0, 0);
    EXPECT_EQ(list, ListOf<OcaUint16>({0, 1, 2, 1, 3, 4}));
    // RemoveElement removes by value, and only the first match: the earlier 1 goes and the later 1
    // stays. The absent value 7 changes nothing.
    list.RemoveElement(1);
    EXPECT_EQ(list, ListOf<OcaUint16>({0, 2, 1, 3, 4}));
    list.RemoveElement(7);
    EXPECT_EQ(list.GetCount(), 5);
    // RemovePosition removes by index, leaving {2, 1, 3, 4}.
    list.RemovePosition(0);
    EXPECT_TRUE(list.Contains(3));
    EXPECT_FALSE(list.Contains(0));
    // GetItem returns a modifiable reference.
    list.GetItem(0) = 20;
    EXPECT_EQ(list.GetItem(0), 20);
    list.Reserve(10);
    EXPECT_EQ(list.GetCount(), 4);
    // The copy is independent: clearing the original leaves the copy's four elements.
    OcaList<OcaUint16> copy(list);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(copy.GetCount(), 4);
    list = copy;
    EXPECT_EQ(list, copy);

    OcaList<bool> flags = ListOf<bool>({false});
    flags.Add(true);
    EXPECT_TRUE(flags.GetItem(1));
    EXPECT_TRUE(flags.Contains(true));
}

TEST(OcaList, EqualityIsExactForFloatsAndTextCountsElements)
{
    // Floats are compared exactly, with no tolerance, so 0 and 1e-20 differ.
    EXPECT_NE(ListOf<float>({0.0f}), ListOf<float>({1e-20f}));
    EXPECT_EQ(ListOf<double>({1.5}), ListOf<double>({1.5}));
    EXPECT_EQ(OcaList<OcaUint32>().ToString().GetString(), "count: 0");
    EXPECT_EQ(ValueToString(ListOf<OcaUint32>({5, 6})).GetString(), "count: 2");
}

TEST(OcaList, ConvertsFromAListOfAnotherElementType)
{
    const OcaUint8 bytes[] = {0x01, 0x02};
    OcaList<TaggedBlob> tagged;
    tagged.Add(TaggedBlob(2, bytes));
    // A list of a derived element type converts to a list of its base type, and a list of
    // OcaUint16 widens to a list of OcaUint32.
    OcaList<OcaBlob> plain(tagged);
    ASSERT_EQ(plain.GetCount(), 1);
    EXPECT_EQ(plain.GetItem(0), OcaBlob(2, bytes));

    OcaList<OcaUint32> widened(ListOf<OcaUint16>({7, 8}));
    EXPECT_EQ(widened, ListOf<OcaUint32>({7, 8}));
}

TEST(OcaListDeathTest, PositionsAndCapacityAreChecked)
{
    OcaList<OcaUint8> list = ListOf<OcaUint8>({1, 2});
    // GetItem and RemovePosition need a position below the count, while Insert also allows a
    // position equal to the count.
    EXPECT_DEATH(list.GetItem(2), "position < static_cast< ::OcaUint16>\\(m_items.size\\(\\)\\)");
    EXPECT_DEATH(list.RemovePosition(2), "position < static_cast< ::OcaUint16>");
    EXPECT_DEATH(list.Insert(3, 9), "position <= static_cast< ::OcaUint16>\\(m_items.size\\(\\)\\)");
    // The count is a 16-bit field, so 65535 elements is the maximum and the next Add dies.
    EXPECT_DEATH(
        {
            OcaList<OcaUint8> full;
            for (OcaUint32 i = 0; i < 65535; ++i)
            {
                full.Add(0);
            }
            full.Add(0);
        },
        "static_cast< ::OcaUint16>\\(m_items.size\\(\\)\\) < \\(std::numeric_limits< ::OcaUint16>::max\\)\\(\\)");
    OcaUint32 bytesLeft = 0;
    EXPECT_DEATH(list.Marshal(nullptr, gs_writer), "(NULL|nullptr) != destination");
    EXPECT_DEATH(list.Unmarshal(bytesLeft, nullptr, gs_reader), "(NULL|nullptr) != source");
}
