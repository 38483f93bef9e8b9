/*
 * Tests OcaMap on the OCP.1 codec: pairs are kept and encoded in key order after a two-byte count,
 * a repeated key keeps its first value whether it comes from Add or from the wire, and decoding
 * replaces the contents and leaves trailing bytes. A failed decode leaves the map empty.
 * Iteration, editing by key, copying, equality and the count-only text form are checked. Death
 * tests cover a missing key, the 16-bit capacity limit and null buffers.
 */
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "support/HexBytes.h"
#include "ValueCodecCheck.h"

namespace
{
    const Ocp1Writer gs_writer;
    const Ocp1Reader gs_reader;

    typedef OcaMap<OcaUint16, OcaUint32> NumberMap;
    typedef OcaMapItem<OcaUint16, OcaUint32> NumberItem;

    void AddPastCapacity()
    {
        // Keys 0 to 65534 fill the map to 65535 entries. The extra key 70000 is new, so it is the
        // capacity assertion that fires, not the rule for a repeated key.
        OcaMap<OcaUint32, OcaUint8> full;
        for (OcaUint32 i = 0; i < 65535; ++i)
        {
            full.Add(OcaMapItem<OcaUint32, OcaUint8>(i, 0));
        }
        full.Add(OcaMapItem<OcaUint32, OcaUint8>(70000, 0));
    }
}

TEST(OcaMap, MarshalsPairsInKeyOrder)
{
    NumberMap map;
    map.Add(NumberItem(3, 30));
    map.Add(NumberItem(1, 10));
    map.Add(NumberItem(2, 20));
    // Pairs are written in key order, whatever the order they were added in, as a two-byte key and
    // a four-byte value each; 10, 20 and 30 appear as 0A, 14 and 1E.
    EXPECT_EQ(EncodeToHex(map), "00 03 00 01 00 00 00 0A 00 02 00 00 00 14 00 03 00 00 00 1E");
    EXPECT_EQ(EncodeToHex(NumberMap()), "00 00");

    OcaMap<OcaString, bool> flags;
    flags.Add(OcaMapItem<OcaString, bool>(OcaString("b"), true));
    flags.Add(OcaMapItem<OcaString, bool>(OcaString("B"), false));
    flags.Add(OcaMapItem<OcaString, bool>(OcaString("a"), true));
    // String keys sort by their bytes, so "B" (0x42) comes before "a" and "b".
    EXPECT_EQ(EncodeToHex(flags), "00 03 00 01 42 00 00 01 61 01 00 01 62 01");
}

TEST(OcaMap, AddOfAnExistingKeyKeepsTheFirstValue)
{
    OcaMap<OcaString, bool> flags;
    flags.Add(OcaMapItem<OcaString, bool>(OcaString("name"), false));
    // The second Add with the same key is ignored, so the value stays false.
    flags.Add(OcaMapItem<OcaString, bool>(OcaString("name"), true));
    EXPECT_EQ(flags.GetCount(), 1);
    EXPECT_FALSE(flags.GetValue(OcaString("name")));
}

TEST(OcaMap, WireRepeatingAKeyKeepsTheFirstValueAndConsumesAll)
{
    const std::vector<OcaUint8> wire = HexBytes("00 02 00 07 00 00 00 01 00 07 00 00 00 02");
    NumberMap map;
    OcaUint32 consumed = 0;
    // Both pairs for key 7 are read, so all 14 bytes are consumed, but only the first value, 1, is
    // kept.
    EXPECT_TRUE(ValueCodecCheck::DecodePrefix(map, wire, wire.size(), consumed));
    EXPECT_EQ(consumed, 14u);
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_EQ(map.GetValue(7), 1u);
    EXPECT_EQ(EncodeToHex(map), "00 01 00 07 00 00 00 01");
}

TEST(OcaMap, UnmarshalRoundTripsIntoKeyOrder)
{
    const std::vector<OcaUint8> wire = HexBytes("00 02 00 09 00 00 00 01 00 04 00 00 00 02 EE");
    NumberMap map;
    map.Add(NumberItem(100, 100));
    OcaUint32 consumed = 0;
    EXPECT_TRUE(ValueCodecCheck::DecodePrefix(map, wire, wire.size(), consumed));
    EXPECT_EQ(consumed, 14u);
    EXPECT_FALSE(map.ContainsKey(100));
    // The earlier entry 100 is gone, the keys are re-sorted to 4 then 9, and the trailing EE was
    // not consumed.
    EXPECT_EQ(EncodeToHex(map), "00 02 00 04 00 00 00 02 00 09 00 00 00 01");
}

TEST(OcaMap, EveryTruncationOfAValidEncodingFailsEmpty)
{
    // The second key has length 00 01 yet spans the two bytes C3 A9, so its length counts
    // characters; the full decode below succeeds with two entries.
    const std::vector<OcaUint8> full = HexBytes("00 02 00 01 61 01 00 01 C3 A9 00");
    for (std::size_t length = 0; length < full.size(); ++length)
    {
        OcaMap<OcaString, bool> map;
        map.Add(OcaMapItem<OcaString, bool>(OcaString("x"), true));
        OcaUint32 consumed = 0;
        EXPECT_FALSE(ValueCodecCheck::DecodePrefix(map, full, length, consumed)) << length;
        EXPECT_EQ(map.GetCount(), 0) << length;
    }
    OcaMap<OcaString, bool> map;
    OcaUint32 consumed = 0;
    EXPECT_TRUE(ValueCodecCheck::DecodePrefix(map, full, full.size(), consumed));
    EXPECT_EQ(map.GetCount(), 2);
}

TEST(OcaMap, BadKeyOrValueFailsTheWholeMap)
{
    // The first pair (1 → 01) is valid, but 0x10 is not an OcaBaseDataType, so all 8 bytes are
    // consumed and the map is emptied.
    const std::vector<OcaUint8> badValue = HexBytes("00 02 00 01 01 00 02 10");
    OcaMap<OcaUint16, OcaBaseDataType> map;
    OcaUint32 consumed = 0;
    EXPECT_FALSE(ValueCodecCheck::DecodePrefix(map, badValue, badValue.size(), consumed));
    EXPECT_EQ(consumed, 8u);
    EXPECT_EQ(map.GetCount(), 0);
}

TEST(OcaMap, IteratesInKeyOrderAndEditsByKey)
{
    NumberMap map;
    map.Add(NumberItem(5, 50));
    map.Add(NumberItem(2, 20));
    std::vector<OcaUint16> keys;
    std::vector<OcaUint32> values;
    for (NumberMap::Iterator it = map.Begin(); it != map.End(); ++it)
    {
        keys.push_back(it.GetKey());
        values.push_back(it.GetValue());
    }
    // Iteration visits the keys in ascending order, 2 then 5, whichever was added first.
    EXPECT_EQ(keys, (std::vector<OcaUint16>{2, 5}));
    EXPECT_EQ(values, (std::vector<OcaUint32>{20, 50}));
    EXPECT_EQ((*map.Begin()).GetValue(), 20u);

    NumberMap empty;
    EXPECT_TRUE(empty.Begin() == empty.End());

    // GetValue returns a modifiable reference to the stored value.
    map.GetValue(5) = 55;
    EXPECT_EQ(map.GetValue(5), 55u);
    NumberMap copy(map);
    map.Remove(2);
    // Removing the absent key 3 changes nothing, so only the removal of 2 affects the count.
    map.Remove(3);
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_NE(map, copy);
    map = copy;
    EXPECT_EQ(map, copy);
    map.Clear();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(copy.ToString().GetString(), "count: 2");
    EXPECT_EQ(ValueToString(empty).GetString(), "count: 0");
}

TEST(OcaMapDeathTest, MissingKeyAndCapacityAreChecked)
{
    NumberMap map;
    map.Add(NumberItem(1, 1));
    // GetValue asserts that the key exists instead of returning a default value.
    EXPECT_DEATH(map.GetValue(2), "it != m_items.end\\(\\)");
    EXPECT_DEATH(AddPastCapacity(),
        "static_cast< ::OcaUint16>\\(m_items.size\\(\\)\\) < \\(std::numeric_limits< ::OcaUint16>::max\\)\\(\\)");
    OcaUint32 bytesLeft = 0;
    EXPECT_DEATH(map.Marshal(nullptr, gs_writer), "(NULL|nullptr) != destination");
    EXPECT_DEATH(map.Unmarshal(bytesLeft, nullptr, gs_reader), "(NULL|nullptr) != source");
}
