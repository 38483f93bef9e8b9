#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalEventBench.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"
#include "support/HexBytes.h"

namespace
{
constexpr OcaONo METADATA_AGENT = 0x80000000;

typedef std::vector<std::string> Calls;

// The metadata agents of the endpoint and the gateway send their changes to
// the controller's metadata handler (9966), as the connection threads
// subscribe it; this controller is "Ctl".
class MetadataEventHandlerTest : public LocalEventBench
{
protected:
    void SetUp() override
    {
        LocalEventBench::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        SetControllerName(OcaString("Ctl"));
        Subscribe(*m_endpoint, METADATA_AGENT, 1, HANDLER_METADATA);
        Subscribe(*m_gateway, METADATA_AGENT, 1, HANDLER_METADATA);
    }

    void TearDown() override
    {
        SetControllerName(OcaString());
        LocalEventBench::TearDown();
    }

    // A property of level 3 of a metadata agent changes to the value bytes.
    Calls Change(SimulatedDevice& device, OcaUint16 index, const std::string& valueHex)
    {
        return CallTexts(Deliver([&]() { device.InjectPropertyChange(METADATA_AGENT, 3, index, HexBytes(valueHex)); }));
    }

    Calls After(const std::function<void()>& write) { return CallTexts(Deliver(write)); }

    std::string Ep() const { return m_endpoint->GetName(); }
    std::string Gw() const { return m_gateway->GetName(); }
};
} // namespace

TEST_F(MetadataEventHandlerTest, ThisControllersOwnWritesComeBackWithItsName)
{
    const std::string ep(Ep());
    addToAssignedDvcList(ep.c_str());
    // Input gain and delay (milliseconds, stored as seconds), the zone ID and
    // a group of that zone: each write comes back as one callback.
    EXPECT_EQ(Calls{"setGainCB(" + ep + ", 0, 3, , -3.5, Ctl)"},
              After([&]() { setGain(ep.c_str(), -3.5F, 5, 0, 3, "", -3.5F); }));
    EXPECT_EQ(Calls{"setDelayCB(" + ep + ", 0, 3, , 2.5, Ctl)"},
              After([&]() { setDelay(ep.c_str(), 2.5F, 5, 0, 3, "", 2.5F); }));
    EXPECT_EQ(Calls{"setZoneIDsetCB(" + ep + ", Z1, Ctl)"}, After([&]() { setZoneID(ep.c_str(), "Z1"); }));
    EXPECT_EQ(Calls{"setZoneGroupCB(1, Z1, G1, Ctl)"}, After([&]() { AssignGroup(ep.c_str(), "G1"); }));
    EXPECT_EQ(Calls{"setZoneGroupCB(2, Z1, G1, Ctl)"}, After([&]() { UnAssignGroup(ep.c_str(), "G1"); }));

    // Once the endpoint is no longer assigned only its mutes are reported.
    removeFromAssignedDvcList(ep.c_str());
    EXPECT_EQ(Calls{"setMuteCB(" + ep + ", 0, 1, Z1, 1, Ctl)"}, After([&]() {
                  setGain(ep.c_str(), -1.0F, 5, 0, 3, "", -1.0F);
                  setZoneMuted(ep.c_str(), "Z1", 1);
              }));
}

TEST_F(MetadataEventHandlerTest, ListsFromTheWire)
{
    const std::string ep(Ep());
    const std::string gw(Gw());
    addToAssignedDvcList(ep.c_str());
    // EP_GAIN_SET ["2", "-3.5", "CtrlA"]: output channel 2.
    EXPECT_EQ(Calls{"setGainCB(" + ep + ", 2, 3, , -3.5, CtrlA)"},
              Change(*m_endpoint, 17, "00 03 00 01 32 00 04 2D 33 2E 35 00 05 43 74 72 6C 41"));
    // One or four items: nothing.
    EXPECT_EQ(Calls{}, Change(*m_endpoint, 17, "00 01 00 04 2D 33 2E 35"));
    EXPECT_EQ(Calls{}, Change(*m_endpoint, 17, "00 04 00 01 32 00 01 32 00 04 2D 33 2E 35 00 01 58"));
    // GWY_ZN_GAIN ["Z1", "2", "Ctl"]: a gateway zone reports channel -1.
    EXPECT_EQ(Calls{"setGwyGainCB(" + gw + ", -1, 1, Z1, 2, Ctl)"},
              Change(*m_gateway, 1013, "00 03 00 02 5A 31 00 01 32 00 03 43 74 6C"));
    // GWY_DM_DLY ["5", "2.5", "X"]: engine 5, the delay as sent.
    EXPECT_EQ(Calls{"setGwyDlyCB(" + gw + ", 5, 4, , 2.5, X)"},
              Change(*m_gateway, 1017, "00 03 00 01 35 00 03 32 2E 35 00 01 58"));
    // GWY_ZONE_IIR_DELETED of six items: engine and message number as
    // integers; of five items nothing.
    EXPECT_EQ(Calls{"setGwyZoneIirDeleteCB(" + gw + ", b1, Z1, IIR High Shelf, 4, X, 17)"},
              Change(*m_gateway, 1006, "00 06 00 02 62 31 00 02 5A 31 00 01 33 00 01 34 00 01 58 00 02 31 37"));
    EXPECT_EQ(Calls{}, Change(*m_gateway, 1006, "00 05 00 02 62 31 00 02 5A 31 00 01 33 00 01 34 00 01 58"));
    // An index the agents do not have reaches no handler.
    EXPECT_EQ(Calls{}, Change(*m_endpoint, 25, "00 02 00 01 31 00 01 58"));
    // GROUP_ASSIGNED from the gateway.
    EXPECT_EQ(Calls{"setZoneGroupCB(1, Z1, G1, X)"},
              Change(*m_gateway, 1010, "00 03 00 02 5A 31 00 02 47 31 00 01 58"));
}

TEST_F(MetadataEventHandlerTest, FilterRecordsFromTheWire)
{
    const std::string ep(Ep());
    addToAssignedDvcList(ep.c_str());
    // ZONE_IIR: "CtrlA" to a record of 1000 Hz, -2 dB, q 1.4, filter "3",
    // b_filterID "b3", zone "Z1", type 1, not bypassed.
    const std::string record("44 7A 00 00 C0 00 00 00 3F B3 33 33 00 00 00 00 00 00 00 00 00 00 00 00 "
                             "00 00 00 00 00 00 00 00 00 01 33 00 02 62 33 00 02 5A 31 00 00 "
                             "00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00");
    const std::string ctrlA("00 05 43 74 72 6C 41 ");
    EXPECT_EQ(Calls{"setZoneIirCB(" + ep + ", 3, b3, IIR PEQ, Z1, 1000, -2, 1.4, 0, CtrlA)"},
              Change(*m_endpoint, 3, "00 01 " + ctrlA + record));
    // Two entries: nothing.
    EXPECT_EQ(Calls{}, Change(*m_endpoint, 3, "00 02 " + ctrlA + record + " 00 05 43 74 72 6C 42 " + record));
}
