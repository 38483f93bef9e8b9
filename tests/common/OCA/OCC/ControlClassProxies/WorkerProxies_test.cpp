/*
 * Checks how worker proxies turn answers into outputs, using ProxyTestBench to script the status,
 * result count and raw bytes of the next answer and to record what was sent and logged. Range
 * getters accept one result, filling the range with defaults that depend on the getter, or three
 * results. Any other count, a failed status or a decoding error returns an error and resets every
 * output to zero. Plain getters such as GetState keep their output on failure. Warnings collects
 * the logged warnings so each case can compare them exactly.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaDelayProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaDynamicsProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaFilterFIRProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaGainProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaMuteProxy.h"
#include "common/OCA/OCC/ControlClassProxies/Workers/Actuators/OcaSwitchProxy.h"
#include "support/ProxyTestBench.h"

namespace
{

const OcaONo T(0x12000100);
const float INF(std::numeric_limits<float>::infinity());
const char* const gs_countWarning = "The application has returned %u parameters, it must return either 1 or 3.";

// Fills the %u of gs_countWarning with count, so CountWarning(2) reads "The application has
// returned 2 parameters, ..."; it relies on the text containing %u.
std::string CountWarning(unsigned int count)
{
    std::string text(gs_countWarning);
    return text.replace(text.find("%u"), 2, std::to_string(count));
}

class WorkerProxiesTest : public ::testing::Test
{
protected:
    // Keeps, in logged order, the messages of lines whose level is OCA_LOG_LVL_WARNING or a lower
    // value, stripped by MessageOf.
    std::vector<std::string> Warnings()
    {
        std::vector<std::string> texts;
        for (const RecordingLogSink::Line& line : m_bench.Log().Lines())
        {
            if (line.level <= OCA_LOG_LVL_WARNING)
            {
                texts.push_back(RecordingLogSink::MessageOf(line.text));
            }
        }
        return texts;
    }

    ProxyTestBench m_bench;
};

TEST_F(WorkerProxiesTest, RangeGetterTakesOneOrThreeResultsAndResetsOnAnythingElse)
{
    struct Case
    {
        const char* what;
        OcaStatus answerStatus;
        OcaUint8 answerCount;
        const char* answer;
        OcaStatus status;
        float gain, minimum, maximum;
        std::vector<std::string> warnings;
    };
    // Two and zero results log the count warning; four results fail earlier, while unmarshaling,
    // with two other warnings; a locked status with a valid value logs nothing but still resets.
    const Case cases[] = {
        {"the value alone", OCASTATUS_OK, 1, "40 60 00 00", OCASTATUS_OK, 3.5f, -INF, INF, {}},
        {"value and range", OCASTATUS_OK, 3, "40 60 00 00 C2 A0 00 00 41 40 00 00", OCASTATUS_OK, 3.5f, -80.0f, 12.0f,
         {}},
        {"two results", OCASTATUS_OK, 2, "40 60 00 00 C2 A0 00 00", OCASTATUS_PARAMETER_ERROR, 0.0f, 0.0f, 0.0f,
         {CountWarning(2)}},
        {"no result", OCASTATUS_OK, 0, "", OCASTATUS_PARAMETER_ERROR, 0.0f, 0.0f, 0.0f, {CountWarning(0)}},
        {"four results", OCASTATUS_OK, 4, "40 60 00 00 C2 A0 00 00 41 40 00 00 00 00 00 00", OCASTATUS_PARAMETER_ERROR,
         0.0f, 0.0f, 0.0f,
         {"Requested to read 3 parameters, but class holds 4 parameters", "The response could not be unmarshaled"}},
        {"locked", OCASTATUS_LOCKED, 1, "40 60 00 00", OCASTATUS_LOCKED, 0.0f, 0.0f, 0.0f, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clearing first keeps one case's warnings out of the next case's comparison.
        m_bench.Log().Clear();
        m_bench.Network().AnswerNextRaw(c.answerStatus, c.answerCount, c.answer);
        // Outputs start at 7 so that both a reset to zero and an untouched output are visible.
        float gain(7.0f), minimum(7.0f), maximum(7.0f);
        EXPECT_EQ(c.status, OcaGainProxy::GetGain(m_bench.Session(), T, gain, minimum, maximum));
        EXPECT_EQ(c.gain, gain);
        EXPECT_EQ(c.minimum, minimum);
        EXPECT_EQ(c.maximum, maximum);
        EXPECT_EQ(c.warnings, Warnings());
    }
}

TEST_F(WorkerProxiesTest, RangeDefaultsFollowTheGetter)
{
    // One result, 0.001f, so the delay range falls back to 0 to INF, unlike the gain's -INF to
    // INF.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "3A 83 12 6F");
    float time(0), minimum(7), maximum(7);
    EXPECT_EQ(OCASTATUS_OK, OcaDelayProxy::GetDelayTime(m_bench.Session(), T, time, minimum, maximum));
    EXPECT_EQ(0.001f, time);
    EXPECT_EQ(0.0f, minimum);
    EXPECT_EQ(INF, maximum);

    // A position alone gives the full OcaUint16 range, 0 to 65535.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "00 02");
    OcaUint16 position(9), minPosition(9), maxPosition(9);
    EXPECT_EQ(OCASTATUS_OK, OcaSwitchProxy::GetPosition(m_bench.Session(), T, position, minPosition, maxPosition));
    EXPECT_EQ(2, position);
    EXPECT_EQ(0, minPosition);
    EXPECT_EQ(65535, maxPosition);

    // The two floats form a single OcaDBr result of -6 and 1, so the count is still 1 and the
    // range defaults to -INF to INF.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "C0 C0 00 00 3F 80 00 00");
    OcaDBr threshold;
    float knee(0);
    EXPECT_EQ(OCASTATUS_OK, OcaDynamicsProxy::GetThreshold(m_bench.Session(), T, threshold, minimum, maximum));
    EXPECT_EQ(OcaDBr(-6.0f, 1.0f), threshold);
    EXPECT_EQ(-INF, minimum);
    EXPECT_EQ(INF, maximum);
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "3F 80 00 00");
    EXPECT_EQ(OCASTATUS_OK, OcaDynamicsProxy::GetKneeParameter(m_bench.Session(), T, knee, minimum, maximum));
    EXPECT_EQ(-INF, minimum);
}

TEST_F(WorkerProxiesTest, FailedRangeGetterResetsToTypeDefaultsButPlainGetterKeepsTheValue)
{
    // A status-only answer; the range getter then zeroes the threshold and both bounds.
    m_bench.Network().AnswerNext(OCASTATUS_LOCKED);
    OcaDBr threshold(-6.0f, 1.0f);
    float minimum(7), maximum(7);
    EXPECT_EQ(OCASTATUS_LOCKED, OcaDynamicsProxy::GetThreshold(m_bench.Session(), T, threshold, minimum, maximum));
    EXPECT_EQ(OcaDBr(0.0f, 0.0f), threshold);
    EXPECT_EQ(0.0f, minimum);
    EXPECT_EQ(0.0f, maximum);

    m_bench.Network().AnswerNext(OCASTATUS_LOCKED);
    OcaUint16 position(9), minPosition(9), maxPosition(9);
    EXPECT_EQ(OCASTATUS_LOCKED, OcaSwitchProxy::GetPosition(m_bench.Session(), T, position, minPosition, maxPosition));
    EXPECT_EQ(0, position + minPosition + maxPosition);

    // The answer carries 01, but the LOCKED status makes GetState return without touching state.
    m_bench.Network().AnswerNextRaw(OCASTATUS_LOCKED, 1, "01");
    OcaMuteState state(OCAMUTESTATE_UNMUTED);
    EXPECT_EQ(OCASTATUS_LOCKED, OcaMuteProxy::GetState(m_bench.Session(), T, state));
    EXPECT_EQ(OCAMUTESTATE_UNMUTED, state);

    // A mute state out of range does not decode.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "03");
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, OcaMuteProxy::GetState(m_bench.Session(), T, state));
    // state keeps UNMUTED through the decoding failure; the next answer, 01, decodes to MUTED.
    EXPECT_EQ(OCAMUTESTATE_UNMUTED, state);
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "01");
    EXPECT_EQ(OCASTATUS_OK, OcaMuteProxy::GetState(m_bench.Session(), T, state));
    EXPECT_EQ(OCAMUTESTATE_MUTED, state);
}

TEST_F(WorkerProxiesTest, CoefficientsTooLargeForTheBufferAreNotSent)
{
    OcaList<OcaFloat32> coefficients;
    // 300 coefficients of 4 bytes each, 1200 bytes, overflow the parameter buffer, so
    // SetCoefficients fails while writing parameters and sends nothing.
    for (int index(0); index < 300; ++index)
    {
        coefficients.Add(0.5f);
    }
    EXPECT_EQ(OCASTATUS_BUFFER_OVERFLOW, OcaFilterFIRProxy::SetCoefficients(m_bench.Session(), T, coefficients));
    EXPECT_TRUE(m_bench.Sent().empty());
    EXPECT_TRUE(m_bench.Log().HasMessage("The parameters could not be written to the parameter buffer"));
}

} // namespace
