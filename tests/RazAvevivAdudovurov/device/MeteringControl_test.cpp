/*
 * Drives the metering-control functions against a simulated endpoint and gateway and checks the
 * commands each device receives, in order. Received returns only the commands recorded since the
 * previous check, so each expectation covers exactly one call. Scripted answers and statuses stay
 * in force for later calls in the same test. That is why the third refresh still finds the meters
 * and LAN lists triggered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RazAvevivAdudovurov/OcaController.h"
#include "SimulatedDeviceBench.h"

namespace
{
// These are the object numbers of the endpoint's three lists. refreshEPtimers visits them in this
// order: meters, speaker, LAN.
constexpr OcaONo EP_METERS = 0x20000502;
constexpr OcaONo EP_SPEAKER = 0x20000500;
constexpr OcaONo EP_LAN = 0x20000504;

// Periods on the wire (32-bit floats, in seconds).
const char* const PERIOD_0_1 = "3D CC CC CD";
const char* const PERIOD_0_25 = "3E 80 00 00";
const char* const PERIOD_5 = "40 A0 00 00";
const char* const PERIOD_5000 = "45 9C 40 00";

class MeteringControlTest : public SimulatedDeviceBench
{
protected:
    // Scripts the list's method 3.2 to answer the single byte 1. refreshEPtimers reads that as a
    // triggered list and sends it no 3.14 period.
    void Triggered(OcaONo list) { m_endpoint->ScriptAnswer(list, 3, 2, 1, SimCodec::U8(1)); }

    std::string Ep() const { return m_endpoint->GetName(); }
};

TEST_F(MeteringControlTest, RefreshingAnEndpointRestartsOnlyTheListsThatAreNotTriggered)
{
    // Ep returns a string by value, so its c_str pointer is used only within this one statement.
    // With nothing scripted, each list gets its state query 3.2 and then a 3.14 period: 0.1 s for
    // meters, 5 s for speaker and 0.25 s for LAN.
    refreshEPtimers(Ep().c_str());
    EXPECT_EQ((std::vector<std::string>{"0x20000502 3.2", std::string("0x20000502 3.14 ") + PERIOD_0_1,
                                        "0x20000500 3.2", std::string("0x20000500 3.14 ") + PERIOD_5,
                                        "0x20000504 3.2", std::string("0x20000504 3.14 ") + PERIOD_0_25}),
              Received(*m_endpoint));

    Triggered(EP_METERS);
    Triggered(EP_LAN);
    refreshEPtimers(Ep().c_str());
    EXPECT_EQ((std::vector<std::string>{"0x20000502 3.2", "0x20000500 3.2",
                                        std::string("0x20000500 3.14 ") + PERIOD_5, "0x20000504 3.2"}),
              Received(*m_endpoint));

    // A list that cannot tell its state is left alone; the next still runs.
    m_endpoint->ScriptStatus(EP_SPEAKER, 3, 2, OCASTATUS_DEVICE_ERROR);
    refreshEPtimers(Ep().c_str());
    EXPECT_EQ((std::vector<std::string>{"0x20000502 3.2", "0x20000500 3.2", "0x20000504 3.2"}),
              Received(*m_endpoint));
}

TEST_F(MeteringControlTest, EachFunctionSendsItsPeriodsToTheNamedDevice)
{
    // The functions do not check the kind of device they are given.
    const char* const ep(m_endpoint->GetName().c_str());
    const char* const gw(m_gateway->GetName().c_str());
    // Each entry gives a call, the device whose commands are checked and the exact commands
    // expected. The PDS functions act on object 0x20000500 of whatever device they are named, and
    // a negative period goes out unchanged.
    ExpectSends({
        {"refresh PDS", [&]() { refreshPDStimer(gw); }, m_gateway,
         {"0x20000500 3.2", std::string("0x20000500 3.14 ") + PERIOD_5}},
        {"set PDS period", [&]() { setPDStimerPeriod(gw, 2.5f); }, m_gateway, {"0x20000500 3.14 40 20 00 00"}},
        {"set PDS period unchecked", [&]() { setPDStimerPeriod(gw, -1.0f); }, m_gateway,
         {"0x20000500 3.14 BF 80 00 00"}},
        {"hold", [&]() { holdSendingMeterdata(ep); }, m_endpoint, {std::string("0x20000502 3.14 ") + PERIOD_5000}},
        {"resume", [&]() { resumeSendingMeterdata(ep); }, m_endpoint, {std::string("0x20000502 3.14 ") + PERIOD_0_1}},
        {"unknown names", [&]() {
             // Unknown device names and a null name send nothing to the endpoint.
             refreshEPtimers("nobody");
             refreshPDStimer("nobody");
             setPDStimerPeriod("nobody", 1.0f);
             holdSendingMeterdata("nobody");
             resumeSendingMeterdata(nullptr);
         }, m_endpoint, {}},
    });
}

TEST_F(MeteringControlTest, ThePdsPeriodIsReadOnlyOnSuccess)
{
    const char* const gw(m_gateway->GetName().c_str());
    // Method 3.13 is the period read; here it is scripted to answer 5.0.
    m_gateway->ScriptAnswer(0x20000500, 3, 13, 1, SimCodec::F32(5.0f));
    float period(-1.0f);
    EXPECT_EQ(1, getPDStimerPeriod(gw, &period));
    EXPECT_EQ(5.0f, period);
    EXPECT_EQ((std::vector<std::string>{"0x20000500 3.13"}), Received(*m_gateway));

    period = -1.0f;
    m_gateway->ScriptStatus(0x20000500, 3, 13, OCASTATUS_PROCESSING_FAILED);
    // A failed read and an unknown name both return 0 without writing period, so it keeps -1.
    EXPECT_EQ(0, getPDStimerPeriod(gw, &period));
    EXPECT_EQ(0, getPDStimerPeriod("nobody", &period));
    EXPECT_EQ(-1.0f, period);
}

TEST_F(MeteringControlTest, HoldingPrintsItsLineOnlyWhenTheDeviceAccepted)
{
    // The line stands inside the call's frame, between its entry and exit.
    testing::internal::CaptureStdout();
    holdSendingMeterdata(Ep().c_str());
    std::string printed(testing::internal::GetCapturedStdout());
    EXPECT_EQ("\n+++ holdSendingMeterdata +++\n*** Pause Metering ***\n--- holdSendingMeterdata ---", printed);

    // Once the 3.14 hold request fails, only the entry and exit lines are printed.
    m_endpoint->ScriptStatus(EP_METERS, 3, 14, OCASTATUS_DEVICE_ERROR);
    testing::internal::CaptureStdout();
    holdSendingMeterdata(Ep().c_str());
    printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ("\n+++ holdSendingMeterdata +++\n--- holdSendingMeterdata ---", printed);
}
} // namespace
