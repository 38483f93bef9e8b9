#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCF/OcaConnectParameters.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCF/TestController.h"
#include "support/BoundedWait.h"
#include "support/FakeDirectResponseNetwork.h"
#include "support/OnExit.h"
#include "support/ScopedHostInterface.h"

// How a blocking command that gets no response ends, for every way its
// caller waits: the first of a loss of the session and its closing by this
// side decides, and decides for the callers queued behind it too. The fake
// network lets each window open on purpose: the test says when a send
// returns, when and how a caller's own read ends, and when the pass hears
// of a loss.

namespace
{

// The response time-out of a case whose call must end through its event:
// far beyond any case, so that a wrong case still ends, but as 13.
const INT32 gs_eventTimeoutMs(4000);
// The response time-out of the cases where nobody answers.
const INT32 gs_shortTimeoutMs(30);

typedef IOcaDirectResponseNetwork::AwaitOutcome Read;

// How the first caller waits for its response.
enum class Wait
{
    // The pass serves it (the network keeps the connection).
    PASS_SERVES,
    // The caller reads it from the connection itself.
    CALLER_READS,
    // As CALLER_READS, with a second caller queued behind it on the session;
    // both end alike.
    QUEUED
};

// What happens to the session, in the order of a case.
enum class Step
{
    // The connection breaks: it refuses sends from now, and a pass reports
    // the session lost (the delegate, if any, disconnects it at once).
    LOSS_REPORTED,
    // The connection breaks, and nothing is reported yet.
    BREAKS,
    DISCONNECT_ASKED,
    // A pass: queued disconnects are carried out.
    PASS,
    // The network shuts down: its connections refuse sends, and it says so.
    NETWORK_SHUTS,
    // The command handler shuts down, on a thread of its own: it waits for
    // its callers.
    CONTROLLER_SHUTS,
    // The read of the caller reading now ends so.
    READ_LOST,
    READ_CLOSED,
    READ_WOKEN,
    READ_PASS,
    READ_TIMEOUT,
    // The send held in the network returns.
    SEND_RETURNS
};

// The line an ending writes.
enum class Line
{
    NONE,
    LOST,
    TIMED_OUT
};

std::string Name(Wait wait)
{
    switch (wait)
    {
    case Wait::PASS_SERVES:
        return "the pass serves the call";
    case Wait::CALLER_READS:
        return "the caller reads its own response";
    case Wait::QUEUED:
        return "a caller is queued behind it";
    }
    return "?";
}

// A controller with one session over the fake network, the way the
// controller's own runtime has it: the connection-lost delegate, when
// asked for, disconnects a lost session at once.
class Stage : public OcaCommandHandler::IConnectionLostDelegate
{
public:
    explicit Stage(bool disconnectOnLoss)
        : m_network(new FakeDirectResponseNetwork(gs_networkONo, gs_bufferSize)),
          m_controller(TestController::Install()),
          m_disconnectOnLoss(disconnectOnLoss)
    {
        EXPECT_TRUE(m_network->Register());
        EXPECT_TRUE(OcaBlock::GetRootBlock().AddObject(*m_network));
        EXPECT_TRUE(m_controller.Initialize(4096));
        EXPECT_TRUE(m_controller.RegisterConnectionLostEventHandler(this));
        m_session = m_controller.Connect(gs_networkONo, OcaConnectParameters());
        EXPECT_NE(OCA_INVALID_SESSIONID, m_session);
        m_controller.Run();
    }

    ~Stage() override
    {
        m_network->HoldSends(false);
        for (std::future<OcaStatus>& call : m_calls)
        {
            if (call.valid())
            {
                (void)call.wait_for(gs_bound);
            }
        }
        if (m_shutdown.valid())
        {
            (void)m_shutdown.wait_for(gs_bound);
        }
        EXPECT_EQ(0, m_network->OutstandingMessages());
        (void)m_controller.UnregisterConnectionLostEventHandler(this);
        TestController::Uninstall(m_network);
    }

    void OnConnectionLost(OcaSessionID sessionID) override
    {
        if (m_disconnectOnLoss)
        {
            // False for a session whose disconnect the pass carried out.
            (void)m_controller.Disconnect(sessionID);
        }
    }

    // A blocking call on a thread of its own, on the stage's session unless
    // another is named.
    std::future<OcaStatus>& Call(OcaSessionID sessionID = OCA_INVALID_SESSIONID)
    {
        const OcaSessionID session((OCA_INVALID_SESSIONID == sessionID) ? m_session : sessionID);
        m_calls.push_back(std::async(std::launch::async, [this, session] {
            OcaMessageParameters parmsIn(gs_bufferSize);
            EXPECT_TRUE(parmsIn.WriteParameters(std::tuple<OcaUint16>(1), m_network->Writer()));
            OcaMessageParameters parmsOut(gs_bufferSize);
            return m_controller.SendCommandWithResponse(session, gs_targetONo, gs_method, parmsIn, parmsOut);
        }));
        return m_calls.back();
    }

    // Waits until a call that has not yet taken a handle took the one after
    // handle: it has passed the checks at the start of its call, and queues
    // for its turn.
    bool TookHandleAfter(OcaUint32 handle)
    {
        return WaitUntil([&]() { return m_controller.LastHandle() == (handle + 1); }, gs_bound);
    }

    // Carries out one step; the call whose read ends is the one that reads.
    void Apply(Step step, std::future<OcaStatus>& reader)
    {
        switch (step)
        {
        case Step::LOSS_REPORTED:
            m_network->SetSendStatus(OCASTATUS_PROCESSING_FAILED);
            m_network->ReportConnectionLost(m_session);
            m_controller.Run();
            break;
        case Step::BREAKS:
            m_network->SetSendStatus(OCASTATUS_PROCESSING_FAILED);
            break;
        case Step::DISCONNECT_ASKED:
            EXPECT_TRUE(m_controller.Disconnect(m_session));
            break;
        case Step::PASS:
            m_controller.Run();
            break;
        case Step::NETWORK_SHUTS:
            m_network->SetShutDown(true);
            m_network->SetSendStatus(OCASTATUS_PROCESSING_FAILED);
            break;
        case Step::CONTROLLER_SHUTS:
            m_shutdown = std::async(std::launch::async, [this] { m_controller.Shutdown(); });
            ASSERT_TRUE(WaitUntil([this]() { return m_controller.ShuttingDown(); }, gs_bound));
            break;
        case Step::READ_PASS:
            ASSERT_TRUE(m_network->EndRead(IOcaDirectResponseNetwork::AWAIT_PASS));
            break;
        case Step::READ_LOST:
        case Step::READ_CLOSED:
        case Step::READ_WOKEN:
        case Step::READ_TIMEOUT:
        {
            const Read read((Step::READ_LOST == step)     ? IOcaDirectResponseNetwork::AWAIT_LOST
                            : (Step::READ_CLOSED == step) ? IOcaDirectResponseNetwork::AWAIT_CLOSED
                            : (Step::READ_WOKEN == step)  ? IOcaDirectResponseNetwork::AWAIT_WOKEN
                                                          : IOcaDirectResponseNetwork::AWAIT_TIMEOUT);
            ASSERT_TRUE(m_network->EndRead(read));
            // Its caller is done before anything else happens: what it saw
            // counts from that moment.
            ASSERT_EQ(std::future_status::ready, reader.wait_for(gs_bound));
            break;
        }
        case Step::SEND_RETURNS:
            m_network->HoldSends(false);
            break;
        }
    }

    std::unique_ptr<FakeDirectResponseNetwork> m_network;
    TestController& m_controller;
    OcaSessionID m_session = OCA_INVALID_SESSIONID;

private:
    bool m_disconnectOnLoss;
    std::deque<std::future<OcaStatus>> m_calls;
    std::future<void> m_shutdown;
};

struct Expected
{
    OcaStatus status;
    Line line;
};

const Expected gs_lost{OCASTATUS_DEVICE_ERROR, Line::LOST};
const Expected gs_closed{OCASTATUS_PROCESSING_FAILED, Line::NONE};

class OcaCommandHandlerControllerFateTest : public ::testing::Test
{
protected:
    RecordingLogSink& Log() { return m_host.Sink(); }

    // One case: the first call waits as said, then the steps happen; every
    // call ends as expected, with its line and no other.
    void RunCase(Wait wait, const std::vector<Step>& steps, INT32 timeoutMs, const Expected& expected,
                 bool disconnectOnLoss)
    {
        Stage stage(disconnectOnLoss);
        Log().Clear();
        stage.m_controller.SetResponseTimeout(timeoutMs);
        stage.m_network->SetHandOver(Wait::PASS_SERVES != wait);

        std::future<OcaStatus>& first(stage.Call());
        if (Wait::PASS_SERVES == wait)
        {
            ASSERT_TRUE(stage.m_network->WaitForSends(1));
        }
        else
        {
            ASSERT_TRUE(stage.m_network->WaitForReads(1));
        }
        const OcaUint32 firstHandle(stage.m_controller.LastHandle());
        std::vector<std::future<OcaStatus>*> calls(1, &first);
        if (Wait::QUEUED == wait)
        {
            calls.push_back(&stage.Call());
            ASSERT_TRUE(stage.TookHandleAfter(firstHandle));
        }

        std::size_t readsEnded(0);
        for (Step step : steps)
        {
            const bool endsRead((Step::READ_LOST == step) || (Step::READ_CLOSED == step) ||
                                (Step::READ_WOKEN == step) || (Step::READ_TIMEOUT == step));
            // The steps after the last read need no reader.
            stage.Apply(step, *calls[std::min(readsEnded, calls.size() - 1)]);
            if (endsRead)
            {
                ++readsEnded;
            }
        }
        ExpectEnds(stage, calls, firstHandle, expected);
    }

    void ExpectEnds(Stage& stage, const std::vector<std::future<OcaStatus>*>& calls, OcaUint32 firstHandle,
                    const Expected& expected)
    {
        for (std::size_t index(0); index < calls.size(); ++index)
        {
            SCOPED_TRACE("call " + std::to_string(index));
            ASSERT_EQ(std::future_status::ready, calls[index]->wait_for(gs_bound));
            EXPECT_EQ(expected.status, calls[index]->get());
            const std::string handle(std::to_string(firstHandle + index));
            const std::string lost("Message with handle " + handle + " lost with session " +
                                   std::to_string(stage.m_session));
            EXPECT_EQ(Line::LOST == expected.line, Log().HasMessage(lost));
            EXPECT_EQ(Line::TIMED_OUT == expected.line,
                      Log().HasMessage("Message with handle " + handle + " timed out"));
        }
        // Each ending writes only its own line, once.
        std::size_t lines(0);
        for (const std::string& text : Log().Texts())
        {
            lines += ((std::string::npos != text.find(" lost with session ")) ||
                      (std::string::npos != text.find(" timed out")))
                         ? 1
                         : 0;
        }
        EXPECT_EQ((Line::NONE == expected.line) ? 0 : calls.size(), lines);
        EXPECT_FALSE(Log().Contains("Failed to find connection"));
        if (OCASTATUS_TIMEOUT != expected.status)
        {
            // A queued caller of a session whose fate is decided sends
            // nothing: its connection would refuse it, or nobody answer.
            EXPECT_EQ(1u, stage.m_network->SendCount());
        }
    }

    // A case where the first caller's send is held in the network while
    // the steps happen, and refused (unless with 0) once let go; a second
    // caller queues behind it. Both end alike.
    void RunRefusal(const std::vector<Step>& steps, OcaStatus refusal, const Expected& expected,
                    bool disconnectOnLoss)
    {
        Stage stage(disconnectOnLoss);
        Log().Clear();
        stage.m_controller.SetResponseTimeout(gs_eventTimeoutMs);
        stage.m_network->HoldSends(true);
        std::future<OcaStatus>& first(stage.Call());
        ASSERT_TRUE(stage.m_network->WaitForSends(1));
        const OcaUint32 firstHandle(stage.m_controller.LastHandle());
        std::future<OcaStatus>& second(stage.Call());
        ASSERT_TRUE(stage.TookHandleAfter(firstHandle));
        for (Step step : steps)
        {
            stage.Apply(step, first);
        }
        if (OCASTATUS_OK != refusal)
        {
            stage.m_network->SetSendStatus(refusal);
        }
        stage.Apply(Step::SEND_RETURNS, first);

        ASSERT_EQ(std::future_status::ready, first.wait_for(gs_bound));
        ASSERT_EQ(std::future_status::ready, second.wait_for(gs_bound));
        EXPECT_EQ(expected.status, first.get());
        EXPECT_EQ(expected.status, second.get());
        for (OcaUint32 handle : {firstHandle, firstHandle + 1})
        {
            EXPECT_EQ(Line::LOST == expected.line,
                      Log().HasMessage("Message with handle " + std::to_string(handle) + " lost with session " +
                                       std::to_string(stage.m_session)));
        }
        EXPECT_FALSE(Log().Contains("timed out"));
        // The queued caller tries only where nothing ended the session.
        const bool nothingEnded((Line::NONE == expected.line) && (OCASTATUS_DEVICE_ERROR == expected.status));
        EXPECT_EQ(nothingEnded ? 2u : 1u, stage.m_network->SendCount());
    }

    // Runs a case with the connection-lost delegate disconnecting a lost
    // session at once, then without a delegate; false once one failed
    // fatally.
    bool WithAndWithoutDelegate(const std::string& name, const std::function<void(bool)>& runCase)
    {
        for (bool disconnectOnLoss : {true, false})
        {
            SCOPED_TRACE(name + (disconnectOnLoss ? ", lost sessions disconnected at once" : ", no delegate"));
            runCase(disconnectOnLoss);
            if (HasFatalFailure())
            {
                return false;
            }
        }
        return true;
    }

    ScopedHostInterface m_host;
};

TEST_F(OcaCommandHandlerControllerFateTest, EveryWayOfWaitingEndsByWhatEndedTheSessionFirst)
{
    struct Row
    {
        const char* name;
        Expected expected;
        INT32 timeoutMs;
        // The steps when the pass serves the call, when its caller reads it,
        // and when another caller is queued behind that one.
        std::vector<Step> passServes;
        std::vector<Step> callerReads;
        std::vector<Step> queued;
    };
    const Row rows[] = {
        // The caller sees the connection break; the pass reports it later.
        {"the device closes",
         {OCASTATUS_DEVICE_ERROR, Line::LOST},
         gs_eventTimeoutMs,
         {Step::LOSS_REPORTED},
         {Step::READ_LOST, Step::LOSS_REPORTED},
         {Step::READ_LOST, Step::LOSS_REPORTED}},
        // The keep-alives fall due: the caller gives the connection back to
        // the pass, which finds the device silent for three heartbeats.
        {"the device freezes for three heartbeats",
         {OCASTATUS_DEVICE_ERROR, Line::LOST},
         gs_eventTimeoutMs,
         {Step::LOSS_REPORTED},
         {Step::READ_PASS, Step::LOSS_REPORTED},
         {Step::READ_PASS, Step::LOSS_REPORTED}},
        {"the controller disconnects",
         {OCASTATUS_PROCESSING_FAILED, Line::NONE},
         gs_eventTimeoutMs,
         {Step::DISCONNECT_ASKED, Step::PASS},
         {Step::DISCONNECT_ASKED, Step::READ_WOKEN, Step::PASS},
         {Step::DISCONNECT_ASKED, Step::PASS, Step::READ_CLOSED}},
        // The closed connections are reported lost on the next pass.
        {"the network shuts down",
         {OCASTATUS_PROCESSING_FAILED, Line::NONE},
         gs_eventTimeoutMs,
         {Step::NETWORK_SHUTS, Step::LOSS_REPORTED},
         {Step::NETWORK_SHUTS, Step::READ_CLOSED, Step::LOSS_REPORTED},
         {Step::NETWORK_SHUTS, Step::READ_CLOSED, Step::LOSS_REPORTED}},
        {"the controller shuts down",
         {OCASTATUS_PROCESSING_FAILED, Line::NONE},
         gs_eventTimeoutMs,
         {Step::CONTROLLER_SHUTS},
         {Step::CONTROLLER_SHUTS, Step::READ_WOKEN},
         {Step::CONTROLLER_SHUTS, Step::READ_WOKEN}},
        {"nobody answers",
         {OCASTATUS_TIMEOUT, Line::TIMED_OUT},
         gs_shortTimeoutMs,
         {},
         {Step::READ_TIMEOUT},
         {Step::READ_TIMEOUT, Step::READ_TIMEOUT}},
    };
    for (const Row& row : rows)
    {
        for (Wait wait : {Wait::PASS_SERVES, Wait::CALLER_READS, Wait::QUEUED})
        {
            const std::vector<Step>& steps((Wait::PASS_SERVES == wait)    ? row.passServes
                                           : (Wait::CALLER_READS == wait) ? row.callerReads
                                                                          : row.queued);
            if (!WithAndWithoutDelegate(std::string(row.name) + ", " + Name(wait), [&](bool disconnectOnLoss) {
                    RunCase(wait, steps, row.timeoutMs, row.expected, disconnectOnLoss);
                }))
            {
                return;
            }
        }
    }
}

TEST_F(OcaCommandHandlerControllerFateTest, ALossAndADisconnectEndTheCallsByWhicheverCameFirst)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        Expected expected;
    };
    const Case cases[] = {
        {"the loss is reported, then a disconnect asked, then the caller sees the wake",
         {Step::LOSS_REPORTED, Step::DISCONNECT_ASKED, Step::READ_WOKEN},
         gs_lost},
        {"the loss is reported, then the disconnect closes the connection before the caller looks",
         {Step::LOSS_REPORTED, Step::DISCONNECT_ASKED, Step::PASS, Step::READ_CLOSED},
         gs_lost},
        {"the caller sees the break, then a disconnect is asked",
         {Step::READ_LOST, Step::DISCONNECT_ASKED, Step::PASS},
         gs_lost},
        {"the caller sees the break, then the network shuts down",
         {Step::READ_LOST, Step::NETWORK_SHUTS, Step::LOSS_REPORTED},
         gs_lost},
        {"a disconnect is asked, then the loss reported, then the caller sees the wake",
         {Step::DISCONNECT_ASKED, Step::LOSS_REPORTED, Step::READ_WOKEN},
         gs_closed},
        {"a disconnect is asked, then the peer closes while the caller reads",
         {Step::DISCONNECT_ASKED, Step::READ_LOST},
         gs_closed},
        {"the controller shuts down, then the peer closes while the caller reads",
         {Step::CONTROLLER_SHUTS, Step::READ_LOST},
         gs_closed},
    };
    for (const Case& testCase : cases)
    {
        for (Wait wait : {Wait::CALLER_READS, Wait::QUEUED})
        {
            if (!WithAndWithoutDelegate(std::string(testCase.name) + ", " + Name(wait), [&](bool disconnectOnLoss) {
                    RunCase(wait, testCase.steps, gs_eventTimeoutMs, testCase.expected, disconnectOnLoss);
                }))
            {
                return;
            }
        }
    }
}

TEST_F(OcaCommandHandlerControllerFateTest, ASendRefusedAsNoLongerOpenEndsByWhatEndedTheSessionFirst)
{
    struct Case
    {
        const char* name;
        // While the first caller's send is held in the network.
        std::vector<Step> steps;
        // The network's refusal when the send is let go, if not what the
        // steps make it.
        OcaStatus refusal;
        Expected expected;
    };
    const Case cases[] = {
        // The device is lost; the pass has not reported it yet.
        {"the connection broke before the loss is reported", {Step::BREAKS}, OCASTATUS_OK, gs_lost},
        {"the loss is reported during the send", {Step::LOSS_REPORTED}, OCASTATUS_OK, gs_lost},
        {"a disconnect is asked, then the connection is found broken",
         {Step::DISCONNECT_ASKED, Step::BREAKS},
         OCASTATUS_OK,
         gs_closed},
        // The network no longer knows the session.
        {"a disconnect is asked and carried out during the send",
         {Step::DISCONNECT_ASKED, Step::PASS},
         OCASTATUS_DEVICE_ERROR,
         gs_closed},
        {"the network shuts down during the send", {Step::NETWORK_SHUTS}, OCASTATUS_OK, gs_closed},
        // Nothing ended the session: the refusal keeps its own status.
        {"no message object for the command", {}, OCASTATUS_DEVICE_ERROR, {OCASTATUS_DEVICE_ERROR, Line::NONE}},
    };
    for (const Case& testCase : cases)
    {
        if (!WithAndWithoutDelegate(testCase.name, [&](bool disconnectOnLoss) {
                RunRefusal(testCase.steps, testCase.refusal, testCase.expected, disconnectOnLoss);
            }))
        {
            return;
        }
    }
}

TEST_F(OcaCommandHandlerControllerFateTest, ALostSessionTheDeviceOpenedLeavesNoFateToTheNextSessionWithItsID)
{
    // The pass drops such a session at once, and its ID is free again.
    Stage stage(false);
    stage.m_controller.SetResponseTimeout(gs_eventTimeoutMs);
    const OcaSessionID accepted(77);
    stage.m_network->ReportNewConnection(accepted);
    stage.m_controller.Run();
    ASSERT_NE(nullptr, stage.m_controller.FindNetwork(accepted));

    std::future<OcaStatus>& lost(stage.Call(accepted));
    ASSERT_TRUE(stage.m_network->WaitForReads(1));
    stage.m_network->ReportConnectionLost(accepted);
    stage.m_controller.Run();
    ASSERT_TRUE(stage.m_network->EndRead(IOcaDirectResponseNetwork::AWAIT_WOKEN));
    ASSERT_EQ(std::future_status::ready, lost.wait_for(gs_bound));
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, lost.get());
    EXPECT_EQ(nullptr, stage.m_controller.FindNetwork(accepted));
    // The next pass lets the session's record go, as after a disconnect.
    stage.m_controller.Run();
    EXPECT_FALSE(stage.m_controller.HasRecord(accepted));
    EXPECT_EQ(0u, stage.m_controller.QueuedDisconnects());

    // A new session under the same ID starts afresh.
    stage.m_network->ReportNewConnection(accepted);
    stage.m_controller.Run();
    std::future<OcaStatus>& answered(stage.Call(accepted));
    ASSERT_TRUE(stage.m_network->WaitForReads(2));
    ASSERT_TRUE(stage.m_network->EndRead(IOcaDirectResponseNetwork::AWAIT_RESPONSE));
    ASSERT_EQ(std::future_status::ready, answered.wait_for(gs_bound));
    EXPECT_EQ(OCASTATUS_OK, answered.get());
}

} // namespace
