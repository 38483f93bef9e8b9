/*
 * Tests the metadata proxy against the fake control network in ProxyTestBench. Each test queues a
 * canned answer and calls a static proxy operation with the bench's session. It then checks the
 * message the network recorded (target, level and method index, parameter count, parameter bytes)
 * along with the status and outputs returned. The table test walks every row from
 * KorvellMetadataRows.h, where Exercise supplies numbered samples and compares the decoded
 * outputs. The other tests cover hand-written byte strings, how many results each kind of
 * operation accepts, the stdout notices of filter getters, and a session that sends nothing.
 */
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "korvell/ZavEduziveAgentProxies/KorvellMetadataProxy.h"
#include "support/HexBytes.h"
#include "support/ProxyTestBench.h"
#include "support/ValueCodec.h"

#include "KorvellMetadataRows.h"

namespace
{
// Pairs a definition level with a method index, so an expected and a sent method ID compare, and
// print on failure, as one value.
typedef std::pair<int, int> LevelAndIndex;

LevelAndIndex Method(int level, int index)
{
    return LevelAndIndex(level, index);
}

// Only the level and index are taken from the sent ID, so tests built on this pair never check
// which class the method belongs to.
LevelAndIndex Method(const FakeControlNetwork::SentMessage& sent)
{
    return LevelAndIndex(sent.methodID.GetDefLevel(), sent.methodID.GetMethodIndex());
}

// Adds the items in the order written, so ListOf<int>({0, 1}) holds 0 then 1, the order the wire
// bytes follow.
template <class T>
OcaList<T> ListOf(std::initializer_list<T> items)
{
    OcaList<T> list;
    for (const T& item : items)
    {
        list.Add(item);
    }
    return list;
}

class KorvellMetadataProxyTest : public ::testing::Test
{
protected:
    // Copies the recorded messages and returns the newest. With none recorded it logs a failure
    // and returns a default message rather than calling back() on an empty vector, so the test
    // carries on.
    FakeControlNetwork::SentMessage LastSent() const
    {
        const std::vector<FakeControlNetwork::SentMessage> sent(m_bench.Sent());
        EXPECT_FALSE(sent.empty());
        return sent.empty() ? FakeControlNetwork::SentMessage{} : sent.back();
    }

    // gtest builds a fresh fixture for each test, so answers queued here and a changed timeout end
    // with the test. It is mutable so that the const LastSent can use it.
    mutable ProxyTestBench m_bench;
};

// Walks every row: each call must send exactly one message to gs_metadataONo at level 3 with the
// row's index and the encoded input samples, and it must decode a matching answer into outputs
// equal to the result samples.
TEST_F(KorvellMetadataProxyTest, EveryOperationSendsItsRowAndTakesItsResults)
{
    std::set<std::string> names;
    std::set<OcaUint16> endpointIndexes;
    std::set<OcaUint16> gatewayIndexes;
    for (const Row& row : Rows())
    {
        SCOPED_TRACE(row.name);
        // Row names must be unique; the class ID then sorts each index into the endpoint or the
        // gateway set.
        EXPECT_TRUE(names.insert(row.name).second) << "named twice";
        (std::string(row.classID) == "1.2.32768" ? endpointIndexes : gatewayIndexes).insert(row.index);

        // The answer carries the result samples from position 101, with one parameter per code;
        // results "F F F" give three floats from positions 101, 102 and 103, the values Exercise
        // compares the outputs with.
        const std::string resultHex(EncodeSamples(row.results, FIRST_RESULT));
        m_bench.Network().AnswerNextRaw(OCASTATUS_OK, static_cast<OcaUint8>(Split(row.results).size()), resultHex);
        // Counting before and after proves each call sends exactly one message. ASSERT_EQ ends the
        // whole test on a mismatch, because LastSent would otherwise read an older row's message.
        const std::size_t sentBefore(m_bench.Sent().size());
        const Outcome outcome(row.exercise(m_bench.Session()));

        EXPECT_EQ(row.classID, outcome.classID);
        EXPECT_EQ(row.inputs, outcome.inputCodes);
        EXPECT_EQ(row.results, outcome.resultCodes);
        EXPECT_EQ(OCASTATUS_OK, outcome.status);
        EXPECT_TRUE(outcome.resultsAreTheAnswer);
        ASSERT_EQ(sentBefore + 1, m_bench.Sent().size());
        const FakeControlNetwork::SentMessage sent(LastSent());
        EXPECT_EQ(gs_metadataONo, sent.targetONo);
        EXPECT_EQ(Method(3, row.index), Method(sent));
        EXPECT_EQ(Split(row.inputs).size(), sent.parameterCount);
        EXPECT_EQ(EncodeSamples(row.inputs, FIRST_INPUT), ToHex(sent.parameters));
    }
    // Sets drop duplicates, so 135 plus 50 distinct indexes adding up to the 185 rows means no
    // index repeats within either class.
    EXPECT_EQ(185u, Rows().size());
    EXPECT_EQ(135u, endpointIndexes.size());
    EXPECT_EQ(50u, gatewayIndexes.size());
    // Every gateway index from 1 to 50; every endpoint index to 152 but those
    // the proxy never sends.
    const std::set<OcaUint16> unsent = {3, 6, 28, 36, 60, 80, 81, 111, 119, 124, 125, 130, 131, 132, 133, 134, 144};
    // For the endpoint class, 152 indexes less the 17 in unsent leaves 135, the count checked
    // above.
    for (OcaUint16 index(1); index <= 152; ++index)
    {
        EXPECT_EQ(unsent.count(index) == 0, endpointIndexes.count(index) == 1) << index;
        EXPECT_EQ(index <= 50, gatewayIndexes.count(index) == 1) << index;
    }
}

// Pins the exact parameter bytes, count and target for a few operations, including ones with no
// inputs, a boolean, a gateway index and lists.
TEST_F(KorvellMetadataProxyTest, WireBytesOfChosenOperations)
{
    // One call with the target, method, parameter count and hex parameter bytes its message must
    // carry.
    struct Case
    {
        const char* what;
        std::function<OcaStatus(OcaSessionID)> call;
        OcaONo target;
        LevelAndIndex method;
        OcaUint8 count;
        const char* hex;
    };
    const OcaString zone("Z1");
    const OcaString controller("Ctl");
    // The lambdas hold zone and controller by reference, and both outlive the loop. No case queues
    // an answer, yet each expects OCASTATUS_OK. SetZoneID and SetGwyZoneID both expect index 1,
    // which passes because only level and index are checked.
    const Case cases[] = {
        {"BeginDataExport", [](OcaSessionID s) { return Proxy::BeginDataExport(s, gs_metadataONo); }, gs_metadataONo,
         Method(3, 149), 0, ""},
        {"BeginGwyDataExport", [](OcaSessionID s) { return Proxy::BeginGwyDataExport(s, gs_metadataONo); },
         gs_metadataONo, Method(3, 44), 0, ""},
        {"SetZoneMuted", [&](OcaSessionID s) { return Proxy::SetZoneMuted(s, gs_metadataONo, zone, true, controller); },
         gs_metadataONo, Method(3, 82), 3, "00 02 5A 31 01 00 03 43 74 6C"},
        {"SetZoneID", [&](OcaSessionID s) { return Proxy::SetZoneID(s, gs_metadataONo, zone, controller); },
         gs_metadataONo, Method(3, 1), 2, "00 02 5A 31 00 03 43 74 6C"},
        {"SetGwyZoneID", [&](OcaSessionID s) { return Proxy::SetGwyZoneID(s, gs_metadataONo, 2, zone, controller); },
         gs_metadataONo, Method(3, 1), 3, "00 00 00 02 00 02 5A 31 00 03 43 74 6C"},
        {"SetYArrayStrData",
         [](OcaSessionID s) { return Proxy::SetYArrayStrData(s, gs_metadataONo, OcaString("a"), OcaString("b")); },
         gs_metadataONo, Method(3, 8), 2, "00 01 61 00 01 62"},
        {"SetSubStrData",
         [](OcaSessionID s) { return Proxy::SetSubStrData(s, gs_metadataONo, OcaString("a"), OcaString("b")); },
         gs_metadataONo, Method(3, 91), 2, "00 01 61 00 01 62"},
        {"CreateZoneIIR",
         [](OcaSessionID s)
         {
             return Proxy::CreateZoneIIR(s, gs_metadataONo, 1000.0F, -3.0F, 0.5F, ListOf<OcaString>({OcaString("1")}),
                                         ListOf<int>({0, 1}));
         },
         gs_metadataONo, Method(3, 53), 5,
         "44 7A 00 00 C0 40 00 00 3F 00 00 00 00 01 00 01 31 00 02 00 00 00 00 00 00 00 01"},
        {"SetInputDmMuted, any target",
         [&](OcaSessionID s) { return Proxy::SetInputDmMuted(s, 0x12345678, false, OcaString("")); }, 0x12345678,
         Method(3, 145), 2, "00 00 00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OCASTATUS_OK, c.call(m_bench.Session()));
        const FakeControlNetwork::SentMessage sent(LastSent());
        // Each operation must go out as a command that expects a response.
        EXPECT_EQ(OcaHeader::OCA_MSG_CMD_RRQ, sent.type);
        // The last case passes 0x12345678 and expects it as the target, so the proxy sends to the
        // object number it is given.
        EXPECT_EQ(c.target, sent.targetONo);
        EXPECT_EQ(c.method, Method(sent));
        EXPECT_EQ(c.count, sent.parameterCount);
        EXPECT_EQ(c.hex, ToHex(sent.parameters));
    }
}

// Unlike the other getters, GetInputDMGain and GetInputDMDelayTime accept an OK answer with no
// result. All other bad shapes still fail with a parameter error.
TEST_F(KorvellMetadataProxyTest, InputDMGettersAcceptAnAnswerWithoutResult)
{
    // A plain function pointer type; the captureless lambdas below convert to it.
    typedef OcaStatus (*Getter)(OcaSessionID, OcaONo, OcaFloat32&);
    struct Case
    {
        const char* what;
        OcaStatus status;
        OcaUint8 count;
        const char* hex;
        OcaStatus expected;
        OcaFloat32 value;
    };
    // Each call starts value at 7.0. "no result" expects 0.0, so an empty OK answer writes zero.
    // Every failing case expects 7.0, so failure leaves the output alone. A device status is
    // returned unchanged.
    const Case cases[] = {
        {"no result", OCASTATUS_OK, 0, "", OCASTATUS_OK, 0.0F},
        {"one float", OCASTATUS_OK, 1, "C0 60 00 00", OCASTATUS_OK, -3.5F},
        {"two results", OCASTATUS_OK, 2, "3F 80 00 00 40 00 00 00", OCASTATUS_PARAMETER_ERROR, 7.0F},
        {"a short float", OCASTATUS_OK, 1, "C0 60", OCASTATUS_PARAMETER_ERROR, 7.0F},
        {"device status", OCASTATUS_LOCKED, 0, "", OCASTATUS_LOCKED, 7.0F},
    };
    // Each getter with the method index its request must carry.
    const std::pair<Getter, int> getters[] = {
        {[](OcaSessionID s, OcaONo t, OcaFloat32& v) { return Proxy::GetInputDMGain(s, t, v); }, 42},
        {[](OcaSessionID s, OcaONo t, OcaFloat32& v) { return Proxy::GetInputDMDelayTime(s, t, v); }, 44},
    };
    for (const std::pair<Getter, int>& getter : getters)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + ", index " + std::to_string(getter.second));
            m_bench.Network().AnswerNextRaw(c.status, c.count, c.hex);
            OcaFloat32 value(7.0F);
            EXPECT_EQ(c.expected, getter.first(m_bench.Session(), gs_metadataONo, value));
            EXPECT_EQ(c.value, value);
            EXPECT_EQ(Method(3, getter.second), Method(LastSent()));
            // These getters send no parameters.
            EXPECT_EQ(0, LastSent().parameterCount);
        }
    }
}

// Other getters need exactly their declared results and setters need none; any other answer
// becomes OCASTATUS_PARAMETER_ERROR.
TEST_F(KorvellMetadataProxyTest, OtherOperationsNeedExactlyTheirResults)
{
    struct Case
    {
        const char* what;
        OcaStatus status;
        OcaUint8 count;
        const char* hex;
        OcaStatus expected;
    };
    // Unlike the InputDM getters, GetZoneGain turns an empty OK answer into a parameter error. A
    // count of one with five bytes fails as well, so left-over bytes are rejected, not ignored.
    const Case getterCases[] = {
        {"no result", OCASTATUS_OK, 0, "", OCASTATUS_PARAMETER_ERROR},
        {"two floats", OCASTATUS_OK, 2, "3F 80 00 00 40 00 00 00", OCASTATUS_PARAMETER_ERROR},
        {"a byte left over", OCASTATUS_OK, 1, "3F 80 00 00 00", OCASTATUS_PARAMETER_ERROR},
        {"device status", OCASTATUS_PROCESSING_FAILED, 0, "", OCASTATUS_PROCESSING_FAILED},
    };
    for (const Case& c : getterCases)
    {
        SCOPED_TRACE(c.what);
        m_bench.Network().AnswerNextRaw(c.status, c.count, c.hex);
        // Every case, even the one whose bytes start with a whole float, expects gain still at
        // 7.0.
        OcaDB gain(7.0F);
        EXPECT_EQ(c.expected, Proxy::GetZoneGain(m_bench.Session(), gs_metadataONo, OcaString("Z1"), gain));
        EXPECT_EQ(7.0F, gain);
    }

    // A setter whose answer carries anything at all.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "3F 80 00 00");
    // SetZoneGain and ClearAllGwyFilters declare no results, so a single float in an OK answer is
    // enough to make them fail.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR,
              Proxy::SetZoneGain(m_bench.Session(), gs_metadataONo, OcaString("Z1"), -6.0F, OcaString("Ctl")));
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "00 00 00 01");
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, Proxy::ClearAllGwyFilters(m_bench.Session(), gs_metadataONo));
}

// The five outputs of a filter getter, filled with values no answer gives.
struct FilterOutputs
{
    // Each default differs from every value the answers in these tests hold, so equality with a
    // fresh FilterOutputs proves nothing was written.
    OcaFrequency freq{1.0F};
    OcaDB gain{2.0F};
    OcaFloat32 q{3.0F};
    FloatList eqParams{ListOf<float>({9.0F})};
    StringList strList{ListOf<OcaString>({OcaString("keep")})};
    IntList iList{ListOf<int>({42})};

    // Compares all six members in one tuple comparison, so EXPECT_EQ can judge a whole
    // FilterOutputs at once.
    bool operator==(const FilterOutputs& rhs) const
    {
        return std::tie(freq, gain, q, eqParams, strList, iList) ==
               std::tie(rhs.freq, rhs.gain, rhs.q, rhs.eqParams, rhs.strList, rhs.iList);
    }
};

// On a failing status each filter getter prints its notice followed by the ID, with no trailing
// newline, returns the status and leaves every output as it was.
TEST_F(KorvellMetadataProxyTest, FilterGettersPrintTheirNoticeOnFailureAndKeepTheirOutputs)
{
    // Wrapping each getter in this one signature lets IIR getters (which take q) and FIR getters
    // (which take eqParams) share one loop.
    typedef std::function<OcaStatus(OcaSessionID, const OcaString&, FilterOutputs&)> Getter;
    struct Case
    {
        const char* what;
        Getter getter;
        const char* notice;
    };
    const Case cases[] = {
        {"GetZoneIIR",
         [](OcaSessionID s, const OcaString& id, FilterOutputs& o)
         { return Proxy::GetZoneIIR(s, gs_metadataONo, id, o.freq, o.gain, o.q, o.strList, o.iList); },
         "\nNo Zone Filter with ID = "},
        {"GetGroupIIR",
         [](OcaSessionID s, const OcaString& id, FilterOutputs& o)
         { return Proxy::GetGroupIIR(s, gs_metadataONo, id, o.freq, o.gain, o.q, o.strList, o.iList); },
         "\nNo Group Filter with ID = "},
        {"GetEPIIR",
         [](OcaSessionID s, const OcaString& id, FilterOutputs& o)
         { return Proxy::GetEPIIR(s, gs_metadataONo, id, 2, o.freq, o.gain, o.q, o.strList, o.iList); },
         "\nNo DM Filter with ID = "},
        {"GetZoneFIR",
         [](OcaSessionID s, const OcaString& id, FilterOutputs& o)
         { return Proxy::GetZoneFIR(s, gs_metadataONo, id, o.freq, o.gain, o.eqParams, o.strList, o.iList); },
         "\nNo Zone Filter with ID = "},
        {"GetGroupFIR",
         [](OcaSessionID s, const OcaString& id, FilterOutputs& o)
         { return Proxy::GetGroupFIR(s, gs_metadataONo, id, o.freq, o.gain, o.eqParams, o.strList, o.iList); },
         "\nNo Group Filter with ID = "},
        {"GetEPFIR",
         [](OcaSessionID s, const OcaString& id, FilterOutputs& o)
         { return Proxy::GetEPFIR(s, gs_metadataONo, id, 0, o.freq, o.gain, o.eqParams, o.strList, o.iList); },
         "\nNo DM Filter with ID = "},
        {"GetCOFIR",
         [](OcaSessionID s, const OcaString& id, FilterOutputs& o)
         { return Proxy::GetCOFIR(s, gs_metadataONo, id, 1, o.freq, o.gain, o.eqParams, o.strList, o.iList); },
         "\nNo Cross Over Filter with ID = "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // OCASTATUS_BAD_ONO comes back from the getter unchanged.
        m_bench.Network().AnswerNext(OCASTATUS_BAD_ONO);
        FilterOutputs outputs;
        testing::internal::CaptureStdout();
        EXPECT_EQ(OCASTATUS_BAD_ONO, c.getter(m_bench.Session(), OcaString("17"), outputs));
        // Only the notice and the ID "17" may appear on stdout.
        EXPECT_EQ(std::string(c.notice) + "17", testing::internal::GetCapturedStdout());
        EXPECT_EQ(FilterOutputs(), outputs);
    }

    // No answer at all: the time-out status, and the same line.
    m_bench.Controller().SetResponseTimeout(50);
    m_bench.Network().StaySilentNext();
    FilterOutputs outputs;
    testing::internal::CaptureStdout();
    // An ID containing "%s" must come out verbatim in the printed line.
    EXPECT_EQ(OCASTATUS_TIMEOUT, cases[0].getter(m_bench.Session(), OcaString("%s 9"), outputs));
    EXPECT_EQ("\nNo Zone Filter with ID = %s 9", testing::internal::GetCapturedStdout());
    EXPECT_EQ(FilterOutputs(), outputs);
}

// A successful filter getter prints nothing, and a non-filter getter prints nothing even when it
// fails.
TEST_F(KorvellMetadataProxyTest, FilterGettersPrintNothingOnSuccessNorOtherGettersOnFailure)
{
    // The answer's five values match GetZoneIIR's results in order: three floats, a string list
    // and an int list.
    m_bench.Network().AnswerNextWith(OCASTATUS_OK,
                                     std::make_tuple(OcaFloat32(100.0F), OcaFloat32(-2.0F), OcaFloat32(0.7F),
                                                     ListOf<OcaString>({OcaString("3")}), ListOf<int>({0, 1, 1})));
    FilterOutputs outputs;
    testing::internal::CaptureStdout();
    EXPECT_EQ(OCASTATUS_OK, Proxy::GetZoneIIR(m_bench.Session(), gs_metadataONo, OcaString("3"), outputs.freq,
                                              outputs.gain, outputs.q, outputs.strList, outputs.iList));
    // GetCoIirObj fails with a device status and must keep its filter equal to the sample it
    // started with.
    m_bench.Network().AnswerNext(OCASTATUS_INVALID_REQUEST);
    KorvellDSPFilter filter(Sample<KorvellDSPFilter>(1));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST,
              Proxy::GetCoIirObj(m_bench.Session(), gs_metadataONo, OcaString("3"), 1, filter));
    // Both calls run inside one capture, so output from either would fail this check.
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(100.0F, outputs.freq);
    EXPECT_EQ(ListOf<int>({0, 1, 1}), outputs.iList);
    EXPECT_EQ(Sample<KorvellDSPFilter>(1), filter);
}

TEST_F(KorvellMetadataProxyTest, SessionWithoutNetworkSendsNothing)
{
    OcaString zoneID("unchanged");
    // Session 77 yields OCASTATUS_DEVICE_ERROR for a getter and for an operation with no
    // parameters. Neither writes its output or records a message.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, Proxy::GetZoneID(77, gs_metadataONo, zoneID));
    EXPECT_EQ("unchanged", zoneID.GetString());
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, Proxy::BeginGwyDataExport(77, gs_metadataONo));
    EXPECT_TRUE(m_bench.Sent().empty());
}

} // namespace
