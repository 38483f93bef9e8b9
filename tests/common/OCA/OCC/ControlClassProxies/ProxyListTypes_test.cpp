/*
 * Checks that each named proxy list type encodes, decodes, prints, copies and compares exactly
 * like the plain OcaList it is named after. ListSample ties each named type to its plain list, to
 * a fill routine used on both, and to the expected bytes. The typed tests run once per type in
 * NamedLists. The second test wraps both lists in property-changed event data and expects
 * identical bytes but unequal payloads.
 */
#include <string>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClassProxies/Managers/OcaDeviceManagerProxyManagerDescriptorList.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaSwitchProxyBooleanList.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaSwitchProxyStringList.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/OcaWorkerProxyPortList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyChangedEventData.h"
#include "support/ValueCodec.h"

namespace
{
// Its fields 1, 3, 1 appear in the expected bytes right after the field count 00 03.
OcaClassID DeviceManagerClassID()
{
    const OcaUint16 fields[] = {1, 3, 1};
    return OcaClassID(3, fields);
}

// Each named list next to the list it is named after, filled alike.
template <typename Named>
struct ListSample;

template <>
struct ListSample<OcaDeviceManagerProxyManagerDescriptorList>
{
    // Fill must add the same items to the named and the plain list, so that one Hex string checks
    // both encodings.
    typedef OcaList<OcaManagerDescriptor> List;
    static void Fill(List& list) { list.Add(OcaManagerDescriptor(1, OcaString("DM"), DeviceManagerClassID(), 2)); }
    static const char* Hex() { return "00 01 00 00 00 01 00 02 44 4D 00 03 00 01 00 03 00 01 00 02"; }
};

template <>
struct ListSample<OcaSwitchProxyStringList>
{
    typedef OcaList<OcaString> List;
    static void Fill(List& list)
    {
        list.Add(OcaString("A"));
        list.Add(OcaString("BC"));
    }
    // Two strings follow the 16-bit count 00 02, and each string carries its own 16-bit length.
    static const char* Hex() { return "00 02 00 01 41 00 02 42 43"; }
};

template <>
struct ListSample<OcaSwitchProxyBooleanList>
{
    typedef OcaList<bool> List;
    static void Fill(List& list)
    {
        list.Add(true);
        list.Add(false);
        list.Add(true);
    }
    // One byte per boolean follows the count 00 03.
    static const char* Hex() { return "00 03 01 00 01"; }
};

template <>
struct ListSample<OcaWorkerProxyPortList>
{
    typedef OcaList<OcaPort> List;
    static void Fill(List& list) { list.Add(OcaPort(4096, OcaPortID(OCAPORTMODE_OUTPUT, 1), OcaString("Out1"))); }
    static const char* Hex() { return "00 01 00 00 10 00 02 00 01 00 04 4F 75 74 31"; }
};

template <typename Named>
class ProxyListTypesTest : public ::testing::Test
{
};

// TYPED_TEST_SUITE instantiates both tests below once for each type listed here.
typedef ::testing::Types<OcaDeviceManagerProxyManagerDescriptorList, OcaSwitchProxyStringList,
                         OcaSwitchProxyBooleanList, OcaWorkerProxyPortList>
    NamedLists;
TYPED_TEST_SUITE(ProxyListTypesTest, NamedLists);
} // namespace

TYPED_TEST(ProxyListTypesTest, BehavesExactlyAsItsList)
{
    typedef typename ListSample<TypeParam>::List List;
    TypeParam named;
    // A default-constructed named list encodes as two zero bytes, its empty count.
    EXPECT_EQ(EncodeToHex(named), "00 00");
    ListSample<TypeParam>::Fill(named);
    List plain;
    ListSample<TypeParam>::Fill(plain);

    EXPECT_EQ(EncodeToHex(named), ListSample<TypeParam>::Hex());
    EXPECT_EQ(EncodeToHex(plain), ListSample<TypeParam>::Hex());
    EXPECT_EQ(ValueToString(named).GetString(), ValueToString(plain).GetString());

    TypeParam decoded;
    // The decode must use every byte of the sample, so consumed equals the byte count of Hex().
    const DecodeOutcome outcome = DecodeFromHex(decoded, ListSample<TypeParam>::Hex());
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.consumed, HexBytes(ListSample<TypeParam>::Hex()).size());
    EXPECT_TRUE(CompareValue(decoded, named));

    TypeParam copy(named);
    EXPECT_TRUE(copy == named);
    TypeParam assigned;
    assigned = named;
    EXPECT_TRUE(assigned == named);
    // Assigning a default-constructed list must drop the earlier items and leave the count at 0.
    assigned = TypeParam();
    EXPECT_EQ(assigned.GetCount(), 0);
}

TYPED_TEST(ProxyListTypesTest, PayloadsOfNamedListAndListShareBytesButNotClass)
{
    typedef typename ListSample<TypeParam>::List List;
    TypeParam named;
    ListSample<TypeParam>::Fill(named);
    List plain;
    ListSample<TypeParam>::Fill(plain);
    // Both payloads use emitter 4096, property 2.2 and ItemAdded, so their bytes could differ only
    // in how the list is written.
    const OcaPropertyChangedEventData<TypeParam> namedPayload(4096, OcaPropertyID(2, 2), named,
                                                              OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    const OcaPropertyChangedEventData<List> plainPayload(4096, OcaPropertyID(2, 2), plain,
                                                         OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    const std::string hex = EncodeToHex(namedPayload);
    // The list is preceded by emitter 4096 as 00 00 10 00, event ID 1.1 and property ID 2.2. The
    // trailing 04 is the ItemAdded change type.
    EXPECT_EQ(hex, std::string("00 00 10 00 00 01 00 01 00 02 00 02 ") + ListSample<TypeParam>::Hex() + " 04");
    EXPECT_EQ(EncodeToHex(plainPayload), hex);
    // The bytes are equal but the value types differ, and the test expects comparing the two
    // payloads to yield false.
    EXPECT_FALSE(namedPayload == plainPayload);

    OcaPropertyChangedEventData<TypeParam> decoded;
    ASSERT_TRUE(DecodeFromHex(decoded, hex).result);
    EXPECT_TRUE(decoded == namedPayload);
    // The value prints only its item count, so the expected text is the same for every list type
    // apart from that number.
    EXPECT_EQ(decoded.ToString().GetString(),
              "event: {emitterONo: 4096,eventID: {level: 1,index: 1}},propertyID: {level: 2,index: 2},value: {count: " +
                  std::to_string(named.GetCount()) + "},change: ItemAdded");
}
