/*
 * Checks that number lists injected into simulated endpoint, gateway and power-distribution
 * devices turn into host callbacks at the right list positions. SetUp subscribes every emitter
 * under a handler id, and that id decides which decoder reads the list. Observe runs one injection
 * inside Deliver and returns CallTexts, the recorded calls as "name(device, values)". Positions(n)
 * makes each value equal its index, so every expected call shows which list slot fed it. Endpoint
 * meter, speaker and LAN callbacks only fire once Assign has put the endpoint on the assigned
 * list.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "LocalEventBench.h"
#include "RazAvevivAdudovurov/OcaController.h"

namespace
{
// The same object number names different emitters on the endpoint and on the gateway, so
// subscriptions and lookups depend on the device as well as the number.
constexpr OcaONo EP_METERS = 0x20000502;
constexpr OcaONo EP_SPEAKER = 0x20000500;
constexpr OcaONo EP_LAN = 0x20000504;
constexpr OcaONo GW_METERS = 0x20000500;
constexpr OcaONo GW_LAN = 0x20000502;
constexpr OcaONo PDS_READINGS = 0x20000500;

// These hold the raw values the two callbacks below receive, so a test can compare exact float and
// double bits rather than formatted text.
std::atomic<float> gs_inputLevel(0.0f);
std::atomic<double> gs_temperature(0.0);

void ExactInputLevel(const char*, float value)
{
    gs_inputLevel = value;
}

void ExactTemperature(const char*, double value)
{
    gs_temperature = value;
}

// Value i sits at index i. For example, Positions(3) gives {0, 1, 2}.
std::vector<double> Positions(unsigned count)
{
    std::vector<double> values;
    for (unsigned i(0); i < count; ++i)
    {
        values.push_back(static_cast<double>(i));
    }
    return values;
}

class ObserverEventTest : public LocalEventBench
{
protected:
    // Each test starts with all five subscriptions in place, so a test only has to inject and
    // compare.
    void SetUp() override
    {
        LocalEventBench::SetUp();
        Subscribe(*m_endpoint, EP_METERS, 3, HANDLER_METER);
        Subscribe(*m_endpoint, EP_SPEAKER, 3, HANDLER_SPEAKER_INFO);
        Subscribe(*m_endpoint, EP_LAN, 3, HANDLER_LAN_STATUS);
        Subscribe(*m_gateway, GW_METERS, 3, HANDLER_GWY_METER);
        Subscribe(*m_gateway, GW_LAN, 3, HANDLER_GWY_LAN_STATUS);
    }

    std::vector<std::string> Observe(SimulatedDevice& device, OcaONo emitter, const std::vector<double>& values)
    {
        return CallTexts(Deliver([&]() { device.InjectObservation(emitter, values); }));
    }

    // Endpoint callbacks are gated on the device name being in the assigned list. Tests that call
    // this only after a first Observe show nothing arrives before it.
    void Assign() { addToAssignedDvcList(m_endpoint->GetName().c_str()); }

    std::string Ep() const { return m_endpoint->GetName(); }
    std::string Gw() const { return m_gateway->GetName(); }
};

TEST_F(ObserverEventTest, EndpointMetersGoToTheInputsAndToTheRegisteredOutputChannels)
{
    // Registers output channel 2 for all three output callbacks. The expected list then carries
    // positions 4–6 and 10–12, while 7–9 are never delivered.
    for (auto setter : {&setOutputLevelCB, &setOutputLevelPeakCB, &setOutputLimiterCB})
    {
        setter(nullptr, 2);
    }
    // The endpoint is not yet assigned, so a full list yields no calls at all.
    EXPECT_EQ(std::vector<std::string>(), Observe(*m_endpoint, EP_METERS, Positions(13)));
    Assign();
    const std::string ep(Ep());
    EXPECT_EQ((std::vector<std::string>{
                  "setInputLevelCB(" + ep + ", 0)", "setInputLevelPeakCB(" + ep + ", 1)",
                  "setInput2LevelCB(" + ep + ", 2)", "setInput2LevelPeakCB(" + ep + ", 3)",
                  "setOutputLevelCB(" + ep + ", 4)", "setOutputLevelPeakCB(" + ep + ", 5)",
                  "setOutputLimiterCB(" + ep + ", 6)", "setOutputLevelCB(" + ep + ", 10)",
                  "setOutputLevelPeakCB(" + ep + ", 11)", "setOutputLimiterCB(" + ep + ", 12)"}),
              Observe(*m_endpoint, EP_METERS, Positions(13)));
    // A short list delivers what it has; a long one what the channels take.
    EXPECT_EQ((std::vector<std::string>{"setInputLevelCB(" + ep + ", 0)", "setInputLevelPeakCB(" + ep + ", 1)"}),
              Observe(*m_endpoint, EP_METERS, Positions(2)));
    // Forty values still give exactly the ten calls of the layout; positions past the channels are
    // ignored.
    EXPECT_EQ(10u, Observe(*m_endpoint, EP_METERS, Positions(40)).size());
    EXPECT_EQ(std::vector<std::string>(), Observe(*m_endpoint, EP_METERS, {}));
}

TEST_F(ObserverEventTest, GatewayMetersNameTheDspEngineAndStopAtTheSixteenth)
{
    const char* const names[] = {"setGwyLvlPkCB", "setGwyLvlCB", "setGwyLvl2PkCB", "setGwyLvl2CB"};
    // 64 is the exact length and 70 overshoots; both must give 64 calls.
    for (unsigned count : {64u, 70u})
    {
        const std::vector<std::string> calls(Observe(*m_gateway, GW_METERS, Positions(count)));
        ASSERT_EQ(64u, calls.size()) << count;
        for (unsigned p(0); p < 64; ++p)
        {
            // Four callbacks repeat per group of four, and p / 4 is the engine index. For example,
            // p = 6 gives setGwyLvl2PkCB(gw, 1, 6) and p = 63 gives setGwyLvl2CB(gw, 15, 63).
            EXPECT_EQ(std::string(names[p % 4]) + "(" + Gw() + ", " + std::to_string(p / 4) + ", " +
                          std::to_string(p) + ")",
                      calls[p]);
        }
    }
    // Beyond the float range: an infinity, not an undefined conversion.
    EXPECT_EQ((std::vector<std::string>{"setGwyLvlPkCB(" + Gw() + ", 0, inf)", "setGwyLvlCB(" + Gw() + ", 0, -inf)"}),
              Observe(*m_gateway, GW_METERS, {1e300, -1e300}));
}

TEST_F(ObserverEventTest, SpeakerInformationFollowsTheModuleAndChannelLayout)
{
    Assign();
    const std::vector<std::string> calls(Observe(*m_endpoint, EP_SPEAKER, Positions(24)));
    const std::string ep(Ep());
    // Positions 1, 3, 10, 12 and 19–23 produce nothing. Channel 1 reads temperature at 2 and
    // output info at 4–9, and channel 2 at 11 and 13–18.
    EXPECT_EQ((std::vector<std::string>{
                  "setTemperatureCB(" + ep + ", 0)",    "setTemperatureCh1CB(" + ep + ", 2)",
                  "setSpInfCO1CB(" + ep + ", 4)",       "setSpInfPwrO1CB(" + ep + ", 5)",
                  "setSpInfImpO1CB(" + ep + ", 6)",     "setSpInfTempO1CB(" + ep + ", 7)",
                  "setSpInfDisplO1CB(" + ep + ", 8)",   "setSpInfVO1CB(" + ep + ", 9)",
                  "setTemperatureCh2CB(" + ep + ", 11)", "setSpInfCO2CB(" + ep + ", 13)",
                  "setSpInfPwrO2CB(" + ep + ", 14)",    "setSpInfImpO2CB(" + ep + ", 15)",
                  "setSpInfTempO2CB(" + ep + ", 16)",   "setSpInfDisplO2CB(" + ep + ", 17)",
                  "setSpInfVO2CB(" + ep + ", 18)"}),
              calls);
}

TEST_F(ObserverEventTest, PowerDistributionReadingsReachTheHostFromAnyDevice)
{
    const std::string pds(m_pds->GetName());
    // No Assign is done here, yet the calls still arrive. The thirteenth value, position 12, is
    // dropped.
    const std::vector<std::string> calls(Observe(*m_pds, PDS_READINGS, Positions(13)));
    std::vector<std::string> expected;
    for (unsigned i(0); i < 12; ++i)
    {
        // The first six positions are voltages 1–6 and the next six currents 1–6. For example, i =
        // 7 gives setPdsC2CB(pds, 7).
        expected.push_back(std::string((i < 6) ? "setPdsV" : "setPdsC") + std::to_string(i % 6 + 1) + "CB(" + pds +
                           ", " + std::to_string(i) + ")");
    }
    EXPECT_EQ(expected, calls);
}

TEST_F(ObserverEventTest, LanStatusIsUsedOnlyAtItsExactLengthAndTruncatedToInt)
{
    EXPECT_EQ(std::vector<std::string>(), Observe(*m_endpoint, EP_LAN, {2.9, -2.9, 1}));
    Assign();
    const std::string ep(Ep());
    struct Case
    {
        SimulatedDevice* device;
        OcaONo emitter;
        std::vector<double> values;
        std::vector<std::string> calls;
    };
    // The endpoint takes exactly three values and the gateway exactly five; any other length gives
    // no call. Values are cut toward zero, so 2.9 becomes 2 and -2.9 becomes -2. Out-of-range
    // values clamp to the int limits, and NaN becomes 0.
    const Case cases[] = {
        {m_endpoint, EP_LAN, {2.9, -2.9, 1}, {"setLanStatusCB(" + ep + ", 2, -2, 1)"}},
        {m_endpoint, EP_LAN, {1, 2, 3, 4}, {}},
        {m_endpoint, EP_LAN, {1, 2}, {}},
        {m_endpoint, EP_LAN, {1e12, -1e12, std::nan("")}, {"setLanStatusCB(" + ep + ", 2147483647, -2147483648, 0)"}},
        {m_gateway, GW_LAN, {1, 2, 3.5, 4, 5.99}, {"setLanStatusGwyCB(" + Gw() + ", 1, 2, 3, 4, 5)"}},
        {m_gateway, GW_LAN, {1, 2, 3}, {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.calls, Observe(*c.device, c.emitter, c.values)) << c.values.size();
    }
    // Clearing the callback suppresses delivery even for a valid three-value list.
    setLanStatusCB(nullptr);
    EXPECT_EQ(std::vector<std::string>(), Observe(*m_endpoint, EP_LAN, {2.9, -2.9, 1}));
}

TEST_F(ObserverEventTest, DisabledMeteringStopsOnlyTheMeters)
{
    Assign();
    // Only endpoint and gateway meter lists are muted. Speaker, LAN and power-distribution lists
    // still reach the host, as the expected list below shows.
    disableMetering();
    const std::string ep(Ep());
    const std::vector<std::string> calls(CallTexts(Deliver([&]() {
        m_endpoint->InjectObservation(EP_METERS, Positions(13));
        m_gateway->InjectObservation(GW_METERS, Positions(64));
        // A one-value speaker list fills only position 0, so the result is a single temperature
        // call.
        m_endpoint->InjectObservation(EP_SPEAKER, {7.0});
        m_endpoint->InjectObservation(EP_LAN, {1, 2, 3});
        m_gateway->InjectObservation(GW_LAN, {1, 2, 3, 4, 5});
        m_pds->InjectObservation(PDS_READINGS, {1.0, 2.0});
    })));
    EXPECT_EQ((std::vector<std::string>{"setTemperatureCB(" + ep + ", 7)", "setLanStatusCB(" + ep + ", 1, 2, 3)",
                                        "setLanStatusGwyCB(" + Gw() + ", 1, 2, 3, 4, 5)",
                                        "setPdsV1CB(" + m_pds->GetName() + ", 1)",
                                        "setPdsV2CB(" + m_pds->GetName() + ", 2)"}),
              calls);
    enableMetering();
    // Re-enabling restores meters at once: the single value lands in the first input level.
    EXPECT_EQ(std::vector<std::string>{"setInputLevelCB(" + ep + ", 5)"}, Observe(*m_endpoint, EP_METERS, {5.0}));
}

TEST_F(ObserverEventTest, MetersArriveAsFloatAndSpeakerValuesAsDoubleOfFloatPrecision)
{
    Assign();
    setInputLevelCB(&ExactInputLevel);
    setTemperatureCB(&ExactTemperature);
    static_cast<void>(Deliver([&]() {
        m_endpoint->InjectObservation(EP_METERS, {0.1});
        m_endpoint->InjectObservation(EP_SPEAKER, {0.1});
    }));
    // Meters are narrowed to float. The temperature is the float value widened back to double, so
    // it differs from the literal 0.1.
    EXPECT_EQ(0.1f, gs_inputLevel.load());
    EXPECT_EQ(static_cast<double>(0.1f), gs_temperature.load());
    EXPECT_NE(0.1, gs_temperature.load());
}

TEST_F(ObserverEventTest, AListThatDoesNotDecodeDeliversNothing)
{
    Assign();
    // The context is the endpoint's session number, high byte first.
    const SimBytes context{static_cast<std::uint8_t>(SessionOf(*m_endpoint) >> 8),
                           static_cast<std::uint8_t>(SessionOf(*m_endpoint) & 0xFF)};
    SimCodec codec;
    SimBytes whole(SimCodec::ObservationPayload({2.0, 3.0, 4.0}));
    // The count says three, two values follow; then the count alone.
    SimBytes shortList(whole.begin(), whole.end() - 8);
    // Only the two-byte count is kept, with none of its values.
    SimBytes countOnly(whole.begin(), whole.begin() + 2);
    const std::vector<std::string> calls(CallTexts(Deliver([&]() {
        SendDatagram(codec.EncodeNotification(HANDLER_LAN_STATUS, 3, 1, context, EP_LAN, 3, 1, shortList));
        SendDatagram(codec.EncodeNotification(HANDLER_METER, 3, 1, context, EP_METERS, 3, 1, countOnly));
        SendDatagram(codec.EncodeNotification(HANDLER_LAN_STATUS, 3, 1, context, EP_LAN, 3, 1, whole));
    })));
    // Only the intact payload produces a call; each malformed one is logged instead.
    EXPECT_EQ(std::vector<std::string>{"setLanStatusCB(" + Ep() + ", 2, 3, 4)"}, calls);
    EXPECT_TRUE(Log().Contains("Invalid event data"));
}
} // namespace
