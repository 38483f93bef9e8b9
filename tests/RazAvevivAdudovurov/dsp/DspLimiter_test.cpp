/*
 * Checks the limiter setters and getters of the exported interface against a simulated endpoint
 * and a simulated gateway. Each setter must send one exact command, written as object number,
 * level.index and parameter bytes. Each getter reads a stored or scripted answer and must return
 * 1, write only the value, and send one request with no parameters. The endpoint functions address
 * a limiter by output and instance, and the gateway ones by one number and an RMS or peak limiter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RazAvevivAdudovurov/OcaController.h"
#include "SimulatedDeviceBench.h"
#include "support/HexBytes.h"

namespace
{
// An alias, so the suite carries its own name while it reuses the bench's devices and helpers.
typedef SimulatedDeviceBench DspLimiterTest;
} // namespace

TEST_F(DspLimiterTest, SettersWriteOneLiveLimiterWithSecondsAndAZeroReference)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    // Object numbers follow the arguments. setRelease(ep, 200, 3, 2) gives 0x12020602: the output
    // less one goes in the third byte and the instance in the last. So output 0 wraps to FF, and
    // instance 257 keeps only its low byte, 01. On the gateway, setGwyKnee(gw, 3, 15) puts 15 as
    // 0F in the second byte; the RMS limiter is instance 00 and the peak limiter 01. The threshold
    // carries eight bytes, its value and then a zero reference, while attack, release and knee
    // carry four.
    const std::vector<SendCase> cases = {
        {"threshold: value and reference 0", [&]() { setThreshold(ep, -6, 1, 0); }, m_endpoint,
         {"0x12000600 4.8 C0 C0 00 00 00 00 00 00"}},
        {"attack 5 ms on output 2, instance 1", [&]() { setAttack(ep, 5, 2, 1); }, m_endpoint,
         {"0x12010601 4.14 3B A3 D7 0A"}},
        {"release 200 ms", [&]() { setRelease(ep, 200, 3, 2); }, m_endpoint, {"0x12020602 4.16 3E 4C CC CD"}},
        {"knee unchanged", [&]() { setKnee(ep, 3, 1, 0); }, m_endpoint, {"0x12000600 4.24 40 40 00 00"}},
        {"output channel 0 is channel byte FF", [&]() { setThreshold(ep, -6, 0, 257); }, m_endpoint,
         {"0x12FF0601 4.8 C0 C0 00 00 00 00 00 00"}},
        {"gateway RMS threshold: instance 0", [&]() { setGwyRMS(gw, -6, 3); }, m_gateway,
         {"0x18030600 4.8 C0 C0 00 00 00 00 00 00"}},
        {"gateway peak threshold: instance 1", [&]() { setGwyPeak(gw, -6, 3); }, m_gateway,
         {"0x18030601 4.8 C0 C0 00 00 00 00 00 00"}},
        {"gateway attack on the RMS limiter", [&]() { setGwyAttack(gw, 5, 3); }, m_gateway,
         {"0x18030600 4.14 3B A3 D7 0A"}},
        {"gateway release on the RMS limiter", [&]() { setGwyRelease(gw, 200, 3); }, m_gateway,
         {"0x18030600 4.16 3E 4C CC CD"}},
        {"gateway knee on the RMS limiter", [&]() { setGwyKnee(gw, 3, 15); }, m_gateway,
         {"0x180F0600 4.24 40 40 00 00"}},
    };
    ExpectSends(cases);
}

TEST_F(DspLimiterTest, GettersReturnTheValueAloneInTheHostsUnits)
{
    const char* ep(m_endpoint->GetName().c_str());
    const char* gw(m_gateway->GetName().c_str());
    // Attack, release and knee are written first, so the getters below read back what was stored;
    // the three thresholds are scripted instead.
    setAttack(ep, 5, 2, 1);
    setRelease(ep, 200, 2, 1);
    setKnee(ep, 3, 2, 1);
    setGwyAttack(gw, 5, 3);
    setGwyRelease(gw, 200, 3);
    setGwyKnee(gw, 3, 3);
    // Clears the setters' commands, so each case below sees only its own request.
    m_endpoint->ClearCommands();
    m_gateway->ClearCommands();
    // A threshold answered with reference 4 and no range: its value only.
    m_endpoint->ScriptAnswer(0x12010601, 4, 7, 1, HexBytes("C0 C0 00 00 40 80 00 00"));
    // The gateway's RMS and peak thresholds answer with different bytes, which the expected -12
    // and -9 in the table must match.
    m_gateway->ScriptAnswer(0x18030600, 4, 7, 1, HexBytes("C1 40 00 00 00 00 00 00"));
    m_gateway->ScriptAnswer(0x18030601, 4, 7, 1, HexBytes("C1 10 00 00 3F 80 00 00"));

    struct Case
    {
        std::string what;
        std::function<int(float*)> read;
        SimulatedDevice* device;
        std::string sent;
        float value;
    };
    // Each getter's index is its setter's index less one, as 4.13 for attack against 4.14.
    const Case cases[] = {
        {"threshold", [&](float* v) { return getThreshold(ep, v, 2, 1); }, m_endpoint, "0x12010601 4.7", -6},
        {"attack", [&](float* v) { return getAttack(ep, v, 2, 1); }, m_endpoint, "0x12010601 4.13", 5},
        {"release", [&](float* v) { return getRelease(ep, v, 2, 1); }, m_endpoint, "0x12010601 4.15", 200},
        {"knee", [&](float* v) { return getKnee(ep, v, 2, 1); }, m_endpoint, "0x12010601 4.23", 3},
        {"gateway RMS", [&](float* v) { return getGwyRMS(gw, v, 3); }, m_gateway, "0x18030600 4.7", -12},
        {"gateway peak", [&](float* v) { return getGwyPeak(gw, v, 3); }, m_gateway, "0x18030601 4.7", -9},
        {"gateway attack", [&](float* v) { return getGwyAttack(gw, v, 3); }, m_gateway, "0x18030600 4.13", 5},
        {"gateway release", [&](float* v) { return getGwyRelease(gw, v, 3); }, m_gateway, "0x18030600 4.15", 200},
        {"gateway knee", [&](float* v) { return getGwyKnee(gw, v, 3); }, m_gateway, "0x18030600 4.23", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        float value(123.0f);
        EXPECT_EQ(1, c.read(&value));
        EXPECT_FLOAT_EQ(c.value, value);
        // Exactly one request per read, carrying no parameter bytes.
        EXPECT_EQ(std::vector<std::string>{c.sent}, Received(*c.device));
    }

    // Failures leave the caller's value alone.
    float value(123.0f);
    // Four refusals in a row, each returning 0: a LOCKED status; a release answer whose fourth
    // ScriptAnswer argument is 2 instead of 1; a threshold answer of four bytes instead of eight;
    // and a BAD_ONO status.
    m_endpoint->ScriptStatus(0x12010601, 4, 13, OCASTATUS_LOCKED);
    EXPECT_EQ(0, getAttack(ep, &value, 2, 1));
    m_endpoint->ScriptAnswer(0x12010601, 4, 15, 2, HexBytes("3F 80 00 00 3F 80 00 00"));
    EXPECT_EQ(0, getRelease(ep, &value, 2, 1));
    m_endpoint->ScriptAnswer(0x12010601, 4, 7, 1, HexBytes("C0 C0 00 00"));
    EXPECT_EQ(0, getThreshold(ep, &value, 2, 1));
    m_gateway->ScriptStatus(0x18030600, 4, 23, OCASTATUS_BAD_ONO);
    EXPECT_EQ(0, getGwyKnee(gw, &value, 3));
    // One check after all four refusals shows that none of them wrote the shared value.
    EXPECT_EQ(123.0f, value);
}
