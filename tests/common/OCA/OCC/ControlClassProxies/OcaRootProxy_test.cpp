/*
 * Tests the command path of OcaRootProxy and the proxy event-handler root. OcaRootProxyTest runs
 * calls through a ProxyTestBench whose fake network scripts answers, limits parameter buffers and
 * records sent messages. Its cases cover the local session, sessions without a network, buffer
 * shortage, oversize arguments, remote statuses, undecodable or optional results, timeouts and
 * commands without response. ProxyEventHandlerRootTest feeds encoded property notifications
 * straight to an AgentHandler through a CommandRunner and checks its callback notes and warnings.
 * Outputs are preset to known values so each test can tell whether a failing call left them alone.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaAgentProxy.h"
#include "common/OCA/OCC/ControlClassProxies/OcaRootProxy.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "support/ControlObjectHarness.h"
#include "support/HexBytes.h"
#include "support/ProxyTestBench.h"
#include "ProxyEventNotes.h"

namespace
{

// Every remote call in these tests is addressed here; the root-operations test checks that each
// sent message carries it.
const OcaONo gs_target(0x11000100);
// Exact warning texts the log is searched for: the first when arguments cannot be marshaled, the
// second when an answer cannot be decoded.
const char* const gs_writeWarning = "The parameters could not be written to the parameter buffer";
const char* const gs_readWarning = "The response could not be unmarshaled";

// Three 16-bit results, preset to 7, 8 and 9 so it is visible which of them a call overwrote.
typedef std::tuple<OcaUint16, OcaUint16, OcaUint16> ThreeResults;

class OcaRootProxyTest : public ::testing::Test
{
protected:
    // Keeps only lines at OCA_LOG_LVL_WARNING or a lower level and reduces each to its message
    // text, so tests can compare whole lists of warnings.
    std::vector<std::string> Warnings() const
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

    // Mutable so that the const Warnings can reach the bench's log.
    mutable ProxyTestBench m_bench;
};

TEST_F(OcaRootProxyTest, LocalSessionRunsInProcessWithoutNetworkOrBuffer)
{
    OcaString role("unchanged");
    EXPECT_EQ(OCASTATUS_OK, OcaRootProxy::GetRole(OCA_LOCAL_SESSIONID, OcaDeviceManager::OBJECT_NUMBER, role));
    EXPECT_EQ("DeviceManager", role.GetString());

    // With optional results allowed, GetRole yields only one result: count becomes 1, and the
    // second element keeps its preset 7.
    std::tuple<OcaString, OcaUint16, OcaUint16> results(OcaString(""), 7, 8);
    OcaUint8 count(9);
    EXPECT_EQ(OCASTATUS_OK,
              OcaRootProxy::SendCommandWithResponse(OCA_LOCAL_SESSIONID, OcaDeviceManager::OBJECT_NUMBER,
                                                    OcaRootProxy::GetRole.GetMethodID(), NullTuple(), results, true,
                                                    count));
    EXPECT_EQ(1, count);
    EXPECT_EQ(7, std::get<1>(results));

    // An object the controller does not host: the local status, still no network.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, OcaRootProxy::Lock(OCA_LOCAL_SESSIONID, 4242));
    EXPECT_EQ(0, m_bench.Network().ParameterPoolRequests());
    EXPECT_TRUE(m_bench.Sent().empty());
    EXPECT_FALSE(m_bench.Log().Contains(gs_writeWarning));
    EXPECT_FALSE(m_bench.Log().Contains(gs_readWarning));
}

TEST_F(OcaRootProxyTest, SessionWithoutNetworkGivesDeviceErrorAndTakesNothing)
{
    // Neither session 0 nor session 77 has a network: the call fails, the output keeps true,
    // nothing is sent and nothing is warned.
    for (OcaSessionID sessionID : {OcaSessionID(0), OcaSessionID(77)})
    {
        OcaBoolean lockable(true);
        EXPECT_EQ(OCASTATUS_DEVICE_ERROR, OcaRootProxy::GetLockable(sessionID, gs_target, lockable));
        EXPECT_TRUE(lockable);
        EXPECT_FALSE(OcaRootProxy::SendCommand(sessionID, gs_target, OcaMethodID(1, 3), NullTuple()));
    }
    EXPECT_EQ(0, m_bench.Network().ParameterPoolRequests());
    EXPECT_TRUE(m_bench.Sent().empty());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(OcaRootProxyTest, MissingSecondBufferGivesDeviceErrorAndReturnsTheFirst)
{
    // With only one buffer, a command with response cannot get its second. GetRole returns
    // DEVICE_ERROR and gives back the buffer it took, so the pool count is 1 again.
    m_bench.Network().LimitParameterBuffers(1);
    OcaString role("unchanged");
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, OcaRootProxy::GetRole(m_bench.Session(), gs_target, role));
    EXPECT_EQ("unchanged", role.GetString());
    EXPECT_EQ(1, m_bench.Network().ParameterPool().GetObjectCount());
    EXPECT_TRUE(m_bench.Sent().empty());

    // One buffer is all a command without response needs.
    EXPECT_TRUE(OcaRootProxy::SendCommand(m_bench.Session(), gs_target, OcaMethodID(1, 3), NullTuple()));
    EXPECT_EQ(1, m_bench.Network().ParameterPool().GetObjectCount());
    // Holding the only buffer makes the next SendCommand fail. Returning it afterwards keeps the
    // pool whole, and the single sent message is the earlier successful one.
    OcaMessageParameters* pHeld(m_bench.Network().ParameterPool().RetrieveObject());
    EXPECT_FALSE(OcaRootProxy::SendCommand(m_bench.Session(), gs_target, OcaMethodID(1, 3), NullTuple()));
    m_bench.Network().ParameterPool().ReturnObject(pHeld);
    EXPECT_EQ(1u, m_bench.Sent().size());
}

TEST_F(OcaRootProxyTest, OversizeArgumentsGiveBufferOverflowAndSendNothing)
{
    m_bench.Network().LimitParameterBuffers(2);
    // 2000 characters marshal to 2002 bytes, as the warning shows, which exceeds the 1024-byte
    // buffer.
    const std::tuple<OcaString> tooLarge(OcaString(std::string(2000, 'x')));
    NullTuple results;
    EXPECT_EQ(OCASTATUS_BUFFER_OVERFLOW,
              OcaRootProxy::SendCommandWithResponse(m_bench.Session(), gs_target, OcaMethodID(3, 5), tooLarge, results));
    const std::vector<std::string> expected = {"Marshaled parameters (size 2002) do not fit in internal buffer (size 1024)",
                                               gs_writeWarning};
    EXPECT_EQ(expected, Warnings());
    // Both buffers come back after the failed call.
    EXPECT_EQ(2, m_bench.Network().ParameterPool().GetObjectCount());

    // The log is cleared so SendCommand is checked alone; it logs the same two warnings and sends
    // nothing.
    m_bench.Log().Clear();
    EXPECT_FALSE(OcaRootProxy::SendCommand(m_bench.Session(), gs_target, OcaMethodID(3, 5), tooLarge));
    EXPECT_EQ(expected, Warnings());
    EXPECT_EQ(2, m_bench.Network().ParameterPool().GetObjectCount());
    EXPECT_TRUE(m_bench.Sent().empty());
}

TEST_F(OcaRootProxyTest, RemoteStatusPassesThroughAndLeavesOutputs)
{
    // The remote status LOCKED is returned as it is; the result in the answer is not read, so role
    // is unchanged and no warning is logged.
    m_bench.Network().AnswerNextWith(OCASTATUS_LOCKED, std::make_tuple(OcaString("ignored")));
    OcaString role("unchanged");
    EXPECT_EQ(OCASTATUS_LOCKED, OcaRootProxy::GetRole(m_bench.Session(), gs_target, role));
    EXPECT_EQ("unchanged", role.GetString());
    EXPECT_TRUE(Warnings().empty());

    m_bench.Network().AnswerNext(OCASTATUS_LOCKED);
    EXPECT_EQ(OCASTATUS_LOCKED, OcaRootProxy::Lock(m_bench.Session(), gs_target));
}

TEST_F(OcaRootProxyTest, ResultsThatDoNotDecodeGiveParameterError)
{
    struct Case
    {
        const char* what;
        OcaUint8 count;
        const char* hex;
        bool allowOptional;
    };
    // Every case gives PARAMETER_ERROR: four results for three slots, even with optional results
    // allowed; a byte left over; a value cut short; two of three without optional results.
    const Case cases[] = {
        {"one result too many", 4, "00 01 00 02 00 03 00 04", false},
        {"one result too many, optional", 4, "00 01 00 02 00 03 00 04", true},
        {"bytes left over", 3, "00 01 00 02 00 03 FF", false},
        {"a short value", 3, "00 01 00 02 00", true},
        {"two of three", 2, "00 01 00 02", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_bench.Log().Clear();
        m_bench.Network().AnswerNextRaw(OCASTATUS_OK, c.count, c.hex);
        ThreeResults results(7, 8, 9);
        OcaUint8 count(0);
        EXPECT_EQ(OCASTATUS_PARAMETER_ERROR,
                  OcaRootProxy::SendCommandWithResponse(m_bench.Session(), gs_target, OcaMethodID(4, 1), NullTuple(),
                                                        results, c.allowOptional, count));
        // The count is left at 0 and the read warning is logged whenever decoding fails.
        EXPECT_EQ(0, count);
        EXPECT_TRUE(m_bench.Log().HasMessage(gs_readWarning));
    }

    // A method without results answered with one.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "01");
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, OcaRootProxy::Unlock(m_bench.Session(), gs_target));
    OcaBoolean lockable(false);
    // Two bytes for one boolean leave one byte over, so decoding fails and lockable keeps false.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "01 00");
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, OcaRootProxy::GetLockable(m_bench.Session(), gs_target, lockable));
    EXPECT_FALSE(lockable);
}

TEST_F(OcaRootProxyTest, OptionalResultsMayBeMissing)
{
    // One of three results with optional results allowed: the first becomes 1, the others keep 8
    // and 9, and count is 1.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "00 01");
    ThreeResults results(7, 8, 9);
    OcaUint8 count(0);
    EXPECT_EQ(OCASTATUS_OK, OcaRootProxy::SendCommandWithResponse(m_bench.Session(), gs_target, OcaMethodID(4, 1),
                                                                  NullTuple(), results, true, count));
    EXPECT_EQ(1, count);
    EXPECT_EQ(ThreeResults(1, 8, 9), results);

    // The second call overwrites all three values, and the count follows the number of results in
    // the answer.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 3, "00 01 00 02 00 03");
    EXPECT_EQ(OCASTATUS_OK, OcaRootProxy::SendCommandWithResponse(m_bench.Session(), gs_target, OcaMethodID(4, 1),
                                                                  NullTuple(), results, true, count));
    EXPECT_EQ(3, count);
    EXPECT_EQ(ThreeResults(1, 2, 3), results);
}

TEST_F(OcaRootProxyTest, NoAnswerTimesOut)
{
    // With no answer the call times out, role stays unchanged, and no dynamically created pool
    // objects remain outstanding.
    m_bench.Controller().SetResponseTimeout(50);
    m_bench.Network().StaySilentNext();
    OcaString role("unchanged");
    EXPECT_EQ(OCASTATUS_TIMEOUT, OcaRootProxy::GetRole(m_bench.Session(), gs_target, role));
    EXPECT_EQ("unchanged", role.GetString());
    EXPECT_EQ(0u, m_bench.Network().ParameterPool().GetCurrentDynamicObjectCount());
}

TEST_F(OcaRootProxyTest, RootOperationsSendTheirMethodToTheGivenObject)
{
    OcaClassIdentification identification;
    OcaBoolean lockable(false);
    OcaString role;
    // Only methods with results get a scripted answer; Lock and Unlock still return OK without
    // one.
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "00 02 00 01 00 05 00 02");
    EXPECT_EQ(OCASTATUS_OK, OcaRootProxy::GetClassIdentification(m_bench.Session(), gs_target, identification));
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "01");
    EXPECT_EQ(OCASTATUS_OK, OcaRootProxy::GetLockable(m_bench.Session(), gs_target, lockable));
    EXPECT_EQ(OCASTATUS_OK, OcaRootProxy::Lock(m_bench.Session(), gs_target));
    EXPECT_EQ(OCASTATUS_OK, OcaRootProxy::Unlock(m_bench.Session(), gs_target));
    m_bench.Network().AnswerNextRaw(OCASTATUS_OK, 1, "00 04 47 61 69 6E");
    EXPECT_EQ(OCASTATUS_OK, OcaRootProxy::GetRole(m_bench.Session(), gs_target, role));

    EXPECT_EQ(2u, identification.GetClassID().GetFieldCount());
    EXPECT_EQ(2, identification.GetClassVersion());
    EXPECT_TRUE(lockable);
    EXPECT_EQ("Gain", role.GetString());

    const std::vector<FakeControlNetwork::SentMessage> sent(m_bench.Sent());
    ASSERT_EQ(5u, sent.size());
    // The five calls were made in this order, so index + 1 gives each expected method:
    // GetClassIdentification 1.1, GetLockable 1.2, Lock 1.3, Unlock 1.4, GetRole 1.5, all without
    // parameters.
    for (std::size_t index(0); index < sent.size(); ++index)
    {
        EXPECT_EQ(OcaHeader::OCA_MSG_CMD_RRQ, sent[index].type);
        EXPECT_EQ(m_bench.Session(), sent[index].sessionID);
        EXPECT_EQ(gs_target, sent[index].targetONo);
        EXPECT_EQ(OcaMethodID(1, static_cast<OcaUint16>(index + 1)), sent[index].methodID);
        EXPECT_EQ(0, sent[index].parameterCount);
    }
    // Both buffers of every call went back.
    EXPECT_EQ(0u, m_bench.Network().ParameterPool().GetCurrentDynamicObjectCount());
}

TEST_F(OcaRootProxyTest, SendCommandAsksForNoResponse)
{
    // SendCommand sends OCA_MSG_CMD rather than a request for response; the single OcaUint8
    // argument marshals to one byte.
    EXPECT_TRUE(OcaRootProxy::SendCommand(m_bench.Session(), gs_target, OcaMethodID(4, 3),
                                          std::make_tuple(static_cast<OcaUint8>(1))));
    const std::vector<FakeControlNetwork::SentMessage> sent(m_bench.Sent());
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(OcaHeader::OCA_MSG_CMD, sent[0].type);
    EXPECT_EQ("01", ToHex(sent[0].parameters));

    // A failing send status makes SendCommand return false.
    m_bench.Network().SetSendStatus(OCASTATUS_PROCESSING_FAILED);
    EXPECT_FALSE(OcaRootProxy::SendCommand(m_bench.Session(), gs_target, OcaMethodID(4, 3), NullTuple()));
    // In process it reports true even when the object refuses.
    EXPECT_TRUE(OcaRootProxy::SendCommand(OCA_LOCAL_SESSIONID, 4242, OcaMethodID(4, 3), NullTuple()));
}

// A command without response declared as one operation, as the vendor
// extensions declare their one-way methods.
struct OneWayProxy : public OcaRootProxy
{
    // Binds class, method and input types into one callable operation that sends a command without
    // response; SET_DEVICE_NAME goes out as method 3.5.
    static constexpr OcaProxyOneWayMethod<OcaDeviceManager, OcaDeviceManager::SET_DEVICE_NAME, OcaProxyInputs<OcaString>>
        SetName{};
};

TEST_F(OcaRootProxyTest, OneWayOperationSendsACommandWithoutResponse)
{
    EXPECT_TRUE(OneWayProxy::SetName(m_bench.Session(), 1, OcaString("EP")));
    const std::vector<FakeControlNetwork::SentMessage> sent(m_bench.Sent());
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(OcaHeader::OCA_MSG_CMD, sent[0].type);
    EXPECT_EQ(OcaMethodID(3, 5), sent[0].methodID);
    EXPECT_EQ("00 02 45 50", ToHex(sent[0].parameters));

    // In process the local device manager takes it.
    EXPECT_TRUE(OneWayProxy::SetName(OCA_LOCAL_SESSIONID, 1, OcaString("Local")));
    OcaString name;
    EXPECT_EQ(OCASTATUS_OK, OcaDeviceManager::GetInstance().GetDeviceName(name));
    EXPECT_EQ("Local", name.GetString());
    // Session 0 has no network, so the one-way call returns false.
    EXPECT_FALSE(OneWayProxy::SetName(0, 1, OcaString("None")));
}

// ---- The event-handler root, through the agent handler ----

class AgentHandler : public OcaAgentProxy::EventHandler
{
public:
    AgentHandler() : OcaAgentProxy::EventHandler(9966, false, OcaString("Agent handler")) {}

    NOTE_CALLBACK(OnLabelChanged, const OcaString&)
    NOTE_CALLBACK(OnOwnerChanged, OcaONo)

    CallbackNotes m_notes;
};

class ProxyEventHandlerRootTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Frees the root block and the device-manager instance after each test.
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    void Deliver(OcaSessionID sessionID, const OcaMessageParameters& parameters)
    {
        // Runs method 3.1 on the handler with the encoded parameters. It expects OK even for data
        // that cannot be decoded, because such failures show only as warnings.
        EXPECT_EQ(OCASTATUS_OK, m_runner.RunEncoded(m_handler, sessionID, 3, 1, parameters));
    }

    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> texts;
        for (const RecordingLogSink::Line& line : m_host.Sink().Lines())
        {
            if (line.level <= OCA_LOG_LVL_WARNING)
            {
                texts.push_back(RecordingLogSink::MessageOf(line.text));
            }
        }
        return texts;
    }

    mutable ScopedHostInterface m_host;
    CommandRunner m_runner;
    AgentHandler m_handler;
};

TEST_F(ProxyEventHandlerRootTest, PropertyOfItsLevelCallsItsCallback)
{
    // Level-2 index 1 reaches OnLabelChanged and index 2 reaches OnOwnerChanged. In the notes, the
    // empty context leaves two spaces, 0x80000000 prints as 2147483648, and MAX_CHANGED prints as
    // 3.
    Deliver(7, *PropertyNotification(ContextBlob("01 02"), 0x80000000, 2, 1, OcaString("Main")));
    Deliver(7, *PropertyNotification(OcaBlob(), 0x80000000, 2, 2, static_cast<OcaONo>(100), "",
                                     OCAPROPERTYCHANGETYPE_MAX_CHANGED));
    const std::vector<std::string> expected = {"OnLabelChanged 7 01 02 2147483648 Main 1",
                                               "OnOwnerChanged 7  2147483648 100 3"};
    EXPECT_EQ(expected, m_handler.m_notes.m_lines);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ProxyEventHandlerRootTest, WhatCannotBeDecodedCallsNothingAndWarnsOnce)
{
    struct Case
    {
        const char* what;
        std::unique_ptr<OcaMessageParameters> parameters;
        int status;
    };
    Ocp1Writer writer;
    std::unique_ptr<OcaMessageParameters> otherEvent(std::make_unique<OcaMessageParameters>(1024));
    const OcaBlob context(ContextBlob("01"));
    const OcaEventData observations(OcaEvent(4097, OcaEventID(3, 1)));
    (void)otherEvent->WriteParameters(std::tie(context, observations), writer);
    std::unique_ptr<OcaMessageParameters> eventTwo(std::make_unique<OcaMessageParameters>(1024));
    const OcaEventData secondEvent(OcaEvent(4097, OcaEventID(1, 2)));
    (void)eventTwo->WriteParameters(std::tie(context, secondEvent), writer);
    std::unique_ptr<OcaMessageParameters> shortPropertyID(std::make_unique<OcaMessageParameters>(1024));
    // Hand-written bytes that end inside the property ID.
    const std::vector<std::uint8_t> shortBytes(HexBytes("00 00  00 00 10 01 00 01 00 01  00 02 00"));
    (void)shortPropertyID->SetParameters(2, shortBytes.data(), static_cast<OcaUint32>(shortBytes.size()));

    // Each case carries the status expected in its warning: 2 for the observations event, 6 for
    // all others.
    Case cases[] = {
        {"observations event at a property handler", std::move(otherEvent), 2},
        {"event 1.2", std::move(eventTwo), 6},
        {"property ID cut short", std::move(shortPropertyID), 6},
        {"one byte after the change type", PropertyNotification(OcaBlob(), 4097, 2, 1, OcaString("L"), "00"), 6},
        {"unknown index at its level", PropertyNotification(OcaBlob(), 4097, 2, 3, OcaString("L")), 6},
        {"level nobody of the chain decodes", PropertyNotification(OcaBlob(), 4097, 3, 1, OcaString("L")), 6},
        {"level of the root", PropertyNotification(OcaBlob(), 4097, 1, 5, OcaString("L")), 6},
        {"value of the wrong type", PropertyNotification(OcaBlob(), 4097, 2, 2, static_cast<OcaUint8>(1)), 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_host.Sink().Clear();
        Deliver(12, *c.parameters);
        // Exactly one warning per case, naming the status, remote object number 4097 and session
        // 12.
        const std::vector<std::string> expected = {"Invalid event data (status = " + std::to_string(c.status) +
                                                   ", remote ONo = 4097, session = 12)"};
        EXPECT_EQ(expected, Warnings());
    }
    // No callback ran in any of the cases.
    EXPECT_TRUE(m_handler.m_notes.m_lines.empty());
}

TEST_F(ProxyEventHandlerRootTest, PropertyChangedEventIDIsOneObjectOfLevelOneIndexOne)
{
    const OcaEventID& first(OcaRootProxy::EventHandler::GetPropertyChangedEventID());
    // Both handler classes return the same object, compared by address.
    EXPECT_EQ(&first, &OcaAgentProxy::EventHandler::GetPropertyChangedEventID());
    EXPECT_EQ(OcaEventID(1, 1), first);
}

} // namespace
