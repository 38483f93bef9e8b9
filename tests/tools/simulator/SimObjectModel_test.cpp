/*
 * Checks the object table of each simulated device kind by asking FindSimClass for object numbers
 * just inside and just outside each family's range and comparing class names. A null result is
 * shown as "none". It also checks the ordered list of observer-list object numbers each kind
 * reports. The table is static, so the cases are independent of one another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/SimObjectModel.h"

// Which object each kind of simulated device has, at the edges of each
// family: the class by name, or none.

namespace
{
// One probe: a device kind, an object number, and the expected class name or "none".
struct ObjectCase
{
    SimulatedDeviceKind kind;
    OcaONo objectNumber;
    const char* className;
};

// Maps a null spec to "none", so a missing object can be expected in the same table as a present
// one.
std::string ClassName(SimulatedDeviceKind kind, OcaONo objectNumber)
{
    const SimClassSpec* spec(FindSimClass(kind, objectNumber));
    return (nullptr == spec) ? "none" : spec->name;
}
} // namespace

TEST(SimObjectModel, EachDeviceKindHasTheObjectsOfItsFamilies)
{
    typedef SimulatedDeviceKind K;
    // Pairs of cases differ by one step at a range edge (for example 0x11000427 and 0x11000428),
    // so an off-by-one in a range shows here.
    const ObjectCase cases[] = {
        {K::ENDPOINT, 1, "OcaDeviceManager"},
        {K::CONTROLLER, 3, "OcaFirmwareManager"},
        {K::PDS, 4, "OcaSubscriptionManager"},
        {K::ENDPOINT, 2, "none"},
        {K::ENDPOINT, 0x20002000, "OcaFloat32Sensor"},
        {K::ENDPOINT, 0x20002200, "OcaFloat32Sensor"},
        {K::ENDPOINT, 0x20002300, "none"},
        {K::ENDPOINT, 0x20003700, "OcaInt8Sensor"},
        {K::ENDPOINT, 0x21000400, "OcaBooleanSensor"},
        {K::ENDPOINT, 0x20000504, "OcaNumericObserverList"},
        {K::ENDPOINT, 0x20000501, "none"},
        {K::ENDPOINT, 0x11000800, "OcaSwitch"},
        {K::ENDPOINT, 0x11000427, "OcaFilterParametric"},
        {K::ENDPOINT, 0x11000428, "none"},
        {K::ENDPOINT, 0x110039FF, "OcaFilterFIR"},
        {K::ENDPOINT, 0x11010100, "none"},
        {K::ENDPOINT, 0x1202041F, "OcaFilterParametric"},
        {K::ENDPOINT, 0x12020420, "none"},
        {K::ENDPOINT, 0x12030100, "none"},
        {K::ENDPOINT, 0x12000101, "none"},
        {K::ENDPOINT, 0x120206FF, "OcaDynamics"},
        {K::ENDPOINT, 0x12020903, "OcaFilterClassical"},
        {K::ENDPOINT, 0x12020904, "none"},
        {K::ENDPOINT, 0x12023C00, "OcaBooleanActuator"},
        {K::ENDPOINT, 0x22023F00, "OcaFilterArbitraryCurve"},
        {K::ENDPOINT, 0x30003800, "OcaInt8Actuator"},
        {K::ENDPOINT, 0x40000000, "KorvellOcaIdentify"},
        {K::ENDPOINT, 0x20003200, "KorvellNetwork"},
        {K::ENDPOINT, 0x80000000, "KorvellMetadata"},
        {K::GATEWAY, 0x80000000, "KorvellGwyMetadata"},
        {K::GATEWAY, 0x20003200, "KorvellNetworkGwy"},
        {K::GATEWAY, 0x20000500, "OcaNumericObserverList"},
        {K::GATEWAY, 0x20000504, "none"},
        {K::GATEWAY, 0x11070700, "OcaSwitch"},
        {K::GATEWAY, 0x11080700, "none"},
        {K::GATEWAY, 0x19070702, "OcaSwitch"},
        {K::GATEWAY, 0x19070703, "none"},
        {K::GATEWAY, 0x1A0F0700, "OcaSwitch"},
        {K::GATEWAY, 0x1A100700, "none"},
        {K::GATEWAY, 0x180F0100, "OcaGain"},
        {K::GATEWAY, 0x18100100, "none"},
        {K::GATEWAY, 0x180F0409, "OcaFilterParametric"},
        {K::GATEWAY, 0x180F040A, "none"},
        {K::GATEWAY, 0x18000601, "OcaDynamics"},
        {K::GATEWAY, 0x18000602, "none"},
        {K::GATEWAY, 0x18000901, "OcaFilterClassical"},
        {K::GATEWAY, 0x11000800, "none"},
        {K::PDS, 0x20000500, "OcaNumericObserverList"},
        {K::PDS, 0x80000000, "KorvellMetadata"},
        {K::PDS, 0x20000502, "none"},
        {K::CONTROLLER, 0x30000B00, "KorvellCtrlrNetwork"},
        {K::CONTROLLER, 0x80000000, "none"},
    };
    for (const ObjectCase& c : cases)
    {
        // The object number is printed in hex so it can be matched with the table.
        EXPECT_EQ(c.className, ClassName(c.kind, c.objectNumber)) << std::hex << c.objectNumber;
    }
    // The order is not ascending, so the comparison checks the exact sequence of entries, not just
    // which entries are present.
    EXPECT_EQ((std::vector<OcaONo>{0x20000502, 0x20000500, 0x20000504}), SimObserverLists(K::ENDPOINT));
    EXPECT_EQ((std::vector<OcaONo>{0x20000500, 0x20000502}), SimObserverLists(K::GATEWAY));
    EXPECT_EQ((std::vector<OcaONo>{0x20000500}), SimObserverLists(K::PDS));
    // The controller kind has no observer lists.
    EXPECT_TRUE(SimObserverLists(K::CONTROLLER).empty());
}
