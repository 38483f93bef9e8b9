/*
 * Tests the controller role of the command handler, which sends commands to devices and waits for
 * their answers. A fake network is added to the root block and records every command. It can hold
 * a sender inside SendCommand, and it queues the responses that the test writes. Blocking calls
 * run on their own threads while the test thread drives the controller's passes with Run, so each
 * test picks exactly when responses, disconnects and shutdowns are processed. The fixture installs
 * a TestController, registers the network and initialises the controller. TearDown releases held
 * sends, waits a bounded time for every started call, and only then uninstalls the controller.
 */
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/HostInterface/OCA/OCF/IOcfEventSemaphore.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/OcaObjectDirectory.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/IOcaBlockObject.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "common/OCA/OCF/OcaConnectParameters.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCF/TestController.h"
#include "support/BoundedWait.h"
#include "support/FakeControlNetwork.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"

namespace
{

// The fake network as a member of the root block, as the controller's
// network is, which lets the test wait for sends and hold a send back.
class MemberNetwork : public FakeControlNetwork, public IOcaBlockObject
{
public:
    MemberNetwork() : FakeControlNetwork(gs_networkONo, gs_bufferSize) {}

    const OcaBlock* GetOwnerObject() const override { return m_owner; }
    OcaBlock* GetOwnerObject() override { return m_owner; }
    // Only stores the pointer; both getters return whatever was last set, or null.
    void SetOwnerObject(OcaBlock* owner) override { m_owner = owner; }

    OcaStatus SendCommand(OcaBoolean bResponseRequired, OcaSessionID sessionID, OcaUint32 handle, OcaONo targetONo,
                          const OcaMethodID& methodID, const OcaMessageParameters& parameters) override
    {
        // The fake records the command before anything is counted here, so by the time
        // WaitForSends sees the count, SentCommands already holds the command and HandleOfSend can
        // read its handle.
        const OcaStatus status(FakeControlNetwork::SendCommand(bResponseRequired, sessionID, handle, targetONo,
                                                               methodID, parameters));
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_sendCount;
        // Snapshots how many answers the test had queued when this command left. The serialisation
        // test reads 0 then 1 from it, which proves the second caller sent only after the first
        // was answered.
        m_answeredAtSend.push_back(m_answered);
        // Wakes WaitForSends before this sender may park below, so the test learns of the send
        // even while sends are held.
        m_changed.notify_all();
        (void)m_changed.wait_for(lock, gs_bound, [this] { return !m_holdSends; });
        // The fake's status is returned only after release, so a held caller keeps the session
        // busy for as long as the test wants.
        return status;
    }

    // Waits until count commands have gone through SendCommand.
    bool WaitForSends(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The count is cumulative since construction, so tests pass running totals such as 1, then
        // 2. A false result means gs_bound elapsed first.
        return m_changed.wait_for(lock, gs_bound, [this, count] { return m_sendCount >= count; });
    }

    // Sends stay inside SendCommand until released.
    void HoldSends(bool hold)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holdSends = hold;
        // Notifies so that a sender parked in SendCommand re-checks the flag at once instead of
        // waiting out gs_bound.
        m_changed.notify_all();
    }

    // A response to the given handle, with an OcaUint16 output.
    void Answer(OcaSessionID sessionID, OcaUint32 handle, OcaStatus status, OcaUint16 output)
    {
        OcaMessageParameters parameters(gs_bufferSize);
        // Written with the network's own writer, so an output of 0x0102 reaches the caller as the
        // bytes "01 02".
        EXPECT_TRUE(parameters.WriteParameters(std::tuple<OcaUint16>(output), Writer()));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Counted before the response is queued, so a send that follows from the controller
            // handling this answer sees the answer in its snapshot.
            ++m_answered;
        }
        QueueResponse(sessionID, handle, status, &parameters);
    }

    // at() throws for an index past the recorded sends; tests call this only after WaitForSends
    // has confirmed that many.
    OcaUint32 HandleOfSend(std::size_t index) const { return SentCommands().at(index).handle; }
    // How many answers the test had queued when each command was sent.
    std::vector<int> AnsweredAtSend()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a copy taken under the mutex, because sender threads may still be appending.
        return m_answeredAtSend;
    }

private:
    OcaBlock* m_owner = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Counts sends through this override, and WaitForSends waits on it rather than on the fake's
    // list.
    std::size_t m_sendCount = 0;
    bool m_holdSends = false;
    int m_answered = 0;
    std::vector<int> m_answeredAtSend;
};

// A root-block member that notes the notifications it receives.
class NotifiedObject : public OcaAgent
{
public:
    // Registered under gs_targetONo, so notifications addressed to that object number reach
    // Execute.
    NotifiedObject() : OcaAgent(gs_targetONo, static_cast<OcaBoolean>(true), OcaString("Notified")) {}

    OcaStatus Execute(const IOcaReader&, const IOcaWriter&, OcaSessionID sessionID, const OcaMethodID& methodID,
                      const OcaMessageParameters&, OcaMessageResponse* response) override
    {
        // Only the session and method are kept; the reader, writer and parameters are ignored.
        m_sessions.push_back(sessionID);
        m_methods.push_back(methodID);
        // Sticky: once any call brings a response object, this stays true for the rest of the
        // test.
        m_withResponse = m_withResponse || (nullptr != response);
        // Tests set m_result to a failing status to make the controller log an execution failure.
        return m_result;
    }

    OcaStatus m_result = OCASTATUS_OK;
    bool m_withResponse = false;
    std::vector<OcaSessionID> m_sessions;
    std::vector<OcaMethodID> m_methods;
};

// What a blocking call returned, captured on its own thread: the status, plus parmsOut's parameter
// count and bytes as hex, read after the call ends.
struct BlockingResult
{
    OcaStatus status;
    OcaUint8 count;
    std::string outputs;
};

class OcaCommandHandlerControllerTest : public ::testing::Test
{
protected:
    // m_host is declared first, so the host interface exists before the network and the controller
    // are built.
    OcaCommandHandlerControllerTest() : m_network(new MemberNetwork()), m_controller(TestController::Install()) {}

    void SetUp() override
    {
        // The network must be registered and in the root block before Initialize, and a failed
        // ASSERT here skips the test body.
        ASSERT_TRUE(m_network->Register());
        ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(*m_network));
        ASSERT_TRUE(m_controller.Initialize(4096));
    }

    void TearDown() override
    {
        // Releases held senders first. Otherwise a caller parked in SendCommand would keep its
        // future pending until gs_bound runs out, and the controller would be uninstalled while
        // that caller still used it.
        m_network->HoldSends(false);
        for (std::future<BlockingResult>& call : m_calls)
        {
            if (call.valid())
            {
                (void)call.wait_for(gs_bound);
            }
        }
        // Runs after every call has finished or timed out, so no caller thread is inside the
        // controller when it goes away.
        TestController::Uninstall(m_network);
    }

    RecordingLogSink& Log() { return m_host.Sink(); }

    OcaSessionID Connect()
    {
        // Connect returns the session at once; the pass run below is what hears of the connection
        // from the network.
        const OcaSessionID sessionID(m_controller.Connect(gs_networkONo, OcaConnectParameters()));
        EXPECT_NE(OCA_INVALID_SESSIONID, sessionID);
        // The pass that hears of the new connection from the network.
        m_controller.Run();
        return sessionID;
    }

    BlockingResult CallBlocking(OcaSessionID sessionID)
    {
        OcaMessageParameters parmsIn(gs_bufferSize);
        // The single input 0x0A0B shows up in the sent command as the bytes "0A 0B".
        EXPECT_TRUE(parmsIn.WriteParameters(std::tuple<OcaUint16>(0x0A0B), m_network->Writer()));
        OcaMessageParameters parmsOut(gs_bufferSize);
        BlockingResult result;
        // Blocks until the response arrives, the time-out ends, or a disconnect or shutdown wakes
        // the caller.
        result.status = m_controller.SendCommandWithResponse(sessionID, gs_targetONo, gs_method, parmsIn, parmsOut);
        // Read after the call returns, so a failed or timed-out call shows what parmsOut holds
        // then, such as a count of 0.
        result.count = parmsOut.GetParameterCount();
        result.outputs = ToHex(parmsOut.GetParameters(), parmsOut.GetParameterSize());
        return result;
    }

    // A blocking call on another thread; the test drives the passes. The
    // reference stays valid: the calls are kept in a deque.
    std::future<BlockingResult>& StartBlocking(OcaSessionID sessionID)
    {
        // launch::async forces a real thread. The test thread must keep calling Run, because the
        // blocking call cannot end while no pass processes its response.
        m_calls.push_back(std::async(std::launch::async, [this, sessionID] { return CallBlocking(sessionID); }));
        return m_calls.back();
    }

    static bool Finishes(std::future<BlockingResult>& call)
    {
        // False means the call is still blocked after gs_bound, for example because no pass
        // delivered its response.
        return std::future_status::ready == call.wait_for(gs_bound);
    }

    bool OneWay(OcaSessionID sessionID)
    {
        OcaMessageParameters parameters(gs_bufferSize);
        // A command without a response request and with empty parameters; the bool reports whether
        // it was handed to the network.
        return m_controller.SendCommand(sessionID, gs_targetONo, gs_method, parameters);
    }

    ScopedHostInterface m_host;
    std::unique_ptr<MemberNetwork> m_network;
    TestController& m_controller;
    std::deque<std::future<BlockingResult>> m_calls;
};

// Handles count up from 1. After SetLastHandle(0xFFFFFFFE) the next is 0xFFFFFFFF, and the one
// after wraps to 1 instead of 0.
TEST_F(OcaCommandHandlerControllerTest, HandlesStartAtOneAndSkipZeroAfterTheLargest)
{
    const OcaSessionID sessionID(Connect());
    ASSERT_TRUE(OneWay(sessionID));
    ASSERT_TRUE(OneWay(sessionID));
    m_controller.SetLastHandle(0xFFFFFFFEu);
    ASSERT_TRUE(OneWay(sessionID));
    ASSERT_TRUE(OneWay(sessionID));

    const std::vector<FakeControlNetwork::SentMessage> sent(m_network->SentCommands());
    ASSERT_EQ(4u, sent.size());
    EXPECT_EQ(1u, sent[0].handle);
    EXPECT_EQ(2u, sent[1].handle);
    EXPECT_EQ(0xFFFFFFFFu, sent[2].handle);
    EXPECT_EQ(1u, sent[3].handle);
    EXPECT_EQ(OcaHeader::OCA_MSG_CMD, sent[0].type);
    EXPECT_EQ(gs_targetONo, sent[0].targetONo);
}

TEST_F(OcaCommandHandlerControllerTest, ConnectRecordsAnActiveSessionOnlyWhenTheNetworkConnects)
{
    Log().Clear();
    // An object number that names no network fails quietly, with no log line at all.
    EXPECT_EQ(OCA_INVALID_SESSIONID, m_controller.Connect(4242, OcaConnectParameters()));
    EXPECT_EQ(0u, Log().Count());

    m_network->SetConnectStatus(OCASTATUS_PARAMETER_ERROR);
    EXPECT_EQ(OCA_INVALID_SESSIONID, m_controller.Connect(gs_networkONo, OcaConnectParameters()));
    // Only PARAMETER_ERROR from the network's connect is logged as bad parameters; INVALID_REQUEST
    // below fails without that line.
    EXPECT_TRUE(Log().HasMessage("Invalid connection parameters for network with ONo 9000"));

    Log().Clear();
    m_network->SetConnectStatus(OCASTATUS_INVALID_REQUEST);
    EXPECT_EQ(OCA_INVALID_SESSIONID, m_controller.Connect(gs_networkONo, OcaConnectParameters()));
    EXPECT_FALSE(Log().Contains("Invalid connection parameters"));

    m_network->SetConnectStatus(OCASTATUS_OK);
    const OcaSessionID sessionID(m_controller.Connect(gs_networkONo, OcaConnectParameters()));
    // The first session ID handed out is 2.
    EXPECT_EQ(2u, sessionID);
    // The session counts as active straight after Connect, before any pass has run.
    EXPECT_TRUE(m_controller.IsActiveConnected(sessionID));
    // The pass that hears of it from the network keeps it active.
    m_controller.Run();
    EXPECT_TRUE(m_controller.IsActiveConnected(sessionID));
    EXPECT_EQ(m_network.get(), m_controller.FindNetwork(sessionID));
}

TEST_F(OcaCommandHandlerControllerTest, ResponsesReachTheirCallerAndOthersAreUnknown)
{
    struct Case
    {
        OcaStatus status;
        OcaUint8 expectedCount;
        const char* expectedOutputs;
    };
    // Outputs travel only with status 0; otherwise parmsOut stays empty.
    const Case cases[] = {{OCASTATUS_OK, 1, "01 02"}, {OCASTATUS_PARAMETER_ERROR, 0, ""}};

    const OcaSessionID sessionID(Connect());
    std::size_t sends(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.status));
        Log().Clear();
        std::future<BlockingResult>& call(StartBlocking(sessionID));
        // sends is raised before waiting, so round one waits for the 1st send and round two for
        // the 2nd; the handle below belongs to that send.
        ASSERT_TRUE(m_network->WaitForSends(++sends));
        const OcaUint32 handle(m_network->HandleOfSend(sends - 1));

        // A decoy for a handle nobody waits on, queued ahead of the real answer, checks that it
        // neither ends the call nor disturbs the matching.
        m_network->Answer(sessionID, handle + 1, OCASTATUS_OK, 0x0909);
        m_network->Answer(sessionID, handle, c.status, 0x0102);
        m_controller.Run();

        ASSERT_TRUE(Finishes(call));
        const BlockingResult result(call.get());
        EXPECT_EQ(c.status, result.status);
        EXPECT_EQ(c.expectedCount, result.count);
        EXPECT_EQ(c.expectedOutputs, result.outputs);
        // The session's first unknown response is logged; the log takes at
        // most one such line per session and interval, so the second is
        // left out.
        EXPECT_EQ(1 == sends, Log().HasMessage("Got an unknown response handle=" + std::to_string(handle + 1) +
                                               " from device (session 2)"));
        // Every response, known or unknown, is noted with this line.
        EXPECT_TRUE(Log().HasMessage("Received a response message from device (session 2)"));
    }
    const std::vector<FakeControlNetwork::SentMessage> sent(m_network->SentCommands());
    ASSERT_FALSE(sent.empty());
    // A blocking call goes out as a command with a response request, carrying the 0x0A0B input.
    EXPECT_EQ(OcaHeader::OCA_MSG_CMD_RRQ, sent[0].type);
    EXPECT_EQ("0A 0B", ToHex(sent[0].parameters));

    // A response when nothing is in flight is unknown as well (on another
    // session, whose first it is); every message object went back to the
    // network.
    m_network->Answer(sessionID, 77, OCASTATUS_OK, 1);
    const OcaSessionID otherID(Connect());
    m_network->Answer(otherID, 77, OCASTATUS_OK, 1);
    m_controller.Run();
    EXPECT_FALSE(Log().HasMessage("Got an unknown response handle=77 from device (session 2)"));
    EXPECT_TRUE(Log().HasMessage("Got an unknown response handle=77 from device (session " + std::to_string(otherID) +
                                 ")"));
    // Every message the fake network lent out was given back.
    EXPECT_EQ(0, m_network->OutstandingMessages());
}

TEST_F(OcaCommandHandlerControllerTest, TwoCallersOnOneSessionAreSerialisedAndEachGetsItsOwnResponse)
{
    const OcaSessionID sessionID(Connect());
    std::future<BlockingResult>& first(StartBlocking(sessionID));
    ASSERT_TRUE(m_network->WaitForSends(1));
    // Started while the first call still waits for its answer; this caller must not send until
    // that answer arrives.
    std::future<BlockingResult>& second(StartBlocking(sessionID));

    m_network->Answer(sessionID, m_network->HandleOfSend(0), OCASTATUS_OK, 0x0101);
    m_controller.Run();
    ASSERT_TRUE(Finishes(first));
    EXPECT_EQ("01 01", first.get().outputs);

    // The second send shows up only after the pass that delivered the first answer.
    ASSERT_TRUE(m_network->WaitForSends(2));
    m_network->Answer(sessionID, m_network->HandleOfSend(1), OCASTATUS_OK, 0x0202);
    m_controller.Run();
    ASSERT_TRUE(Finishes(second));
    EXPECT_EQ("02 02", second.get().outputs);

    // The second command went out only after the first was answered.
    const std::vector<int> answered(m_network->AnsweredAtSend());
    ASSERT_EQ(2u, answered.size());
    EXPECT_EQ(0, answered[0]);
    EXPECT_EQ(1, answered[1]);
    EXPECT_NE(m_network->HandleOfSend(0), m_network->HandleOfSend(1));
}

TEST_F(OcaCommandHandlerControllerTest, UnansweredCommandTimesOutAndTheLateResponseDoesNotHarmTheNext)
{
    const OcaSessionID sessionID(Connect());
    // A short time-out so the unanswered call below ends quickly with TIMEOUT.
    m_controller.SetResponseTimeout(20);
    const BlockingResult timedOut(CallBlocking(sessionID));
    EXPECT_EQ(OCASTATUS_TIMEOUT, timedOut.status);
    EXPECT_EQ(0u, timedOut.count);
    // Handle 1 is the session's first command, per the numbering shown in the first test.
    EXPECT_TRUE(Log().HasMessage("Message with handle 1 timed out"));

    // The late answer finds no waiting caller and is logged as unknown instead of being given to
    // the next command.
    m_network->Answer(sessionID, 1, OCASTATUS_OK, 0x0102);
    m_controller.Run();
    EXPECT_TRUE(Log().HasMessage("Got an unknown response handle=1 from device (session 2)"));

    // The default time-out is restored so the next call waits for its answer instead of timing
    // out.
    m_controller.SetResponseTimeout(OcaCommandHandlerController::MESSAGERESPONSETIMEOUT);
    std::future<BlockingResult>& next(StartBlocking(sessionID));
    ASSERT_TRUE(m_network->WaitForSends(2));
    // The next command carries handle 2, and only its own answer ends it.
    m_network->Answer(sessionID, m_network->HandleOfSend(1), OCASTATUS_OK, 0x0304);
    m_controller.Run();
    ASSERT_TRUE(Finishes(next));
    const BlockingResult result(next.get());
    EXPECT_EQ(OCASTATUS_OK, result.status);
    EXPECT_EQ("03 04", result.outputs);
    EXPECT_EQ(0, m_network->OutstandingMessages());
}

TEST_F(OcaCommandHandlerControllerTest, ASignalLeftByALateResponseDoesNotEndTheNextCommand)
{
    const OcaSessionID sessionID(Connect());
    std::future<BlockingResult>& first(StartBlocking(sessionID));
    ASSERT_TRUE(m_network->WaitForSends(1));
    m_network->Answer(sessionID, m_network->HandleOfSend(0), OCASTATUS_OK, 1);
    m_controller.Run();
    ASSERT_TRUE(Finishes(first));

    // Waked by the left-over signal only, the caller waits on for its own
    // response rather than ending with 10.
    m_controller.LeaveStaleSignal(sessionID);
    std::future<BlockingResult>& answered(StartBlocking(sessionID));
    ASSERT_TRUE(m_network->WaitForSends(2));
    m_network->Answer(sessionID, m_network->HandleOfSend(1), OCASTATUS_OK, 0x0506);
    m_controller.Run();
    ASSERT_TRUE(Finishes(answered));
    EXPECT_EQ(OCASTATUS_OK, answered.get().status);

    // And without an answer it runs into its time-out.
    m_controller.LeaveStaleSignal(sessionID);
    m_controller.SetResponseTimeout(20);
    // With a stale wake-up and no answer, the call still ends in TIMEOUT, not with another status.
    EXPECT_EQ(OCASTATUS_TIMEOUT, CallBlocking(sessionID).status);
}

TEST_F(OcaCommandHandlerControllerTest, DisconnectWakesTheWaitingCallerAndClosesTheSessionOnTheNextPass)
{
    const OcaSessionID sessionID(Connect());
    std::future<BlockingResult>& call(StartBlocking(sessionID));
    ASSERT_TRUE(m_network->WaitForSends(1));

    // Disconnect returns true both times, but the session is queued only once.
    EXPECT_TRUE(m_controller.Disconnect(sessionID));
    EXPECT_TRUE(m_controller.Disconnect(sessionID));
    EXPECT_EQ(1u, m_controller.QueuedDisconnects());
    ASSERT_TRUE(Finishes(call));
    // The waiting caller is woken by the disconnect itself, before any pass, and fails with
    // PROCESSING_FAILED.
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, call.get().status);

    m_controller.Run();
    // The pass closes the connection on the network exactly once and then removes the record and
    // the queued request.
    EXPECT_EQ(std::vector<OcaSessionID>(1, sessionID), m_network->DisconnectCalls());
    EXPECT_EQ(0u, m_controller.QueuedDisconnects());
    EXPECT_FALSE(m_controller.HasRecord(sessionID));
    EXPECT_EQ(nullptr, m_controller.FindNetwork(sessionID));

    Log().Clear();
    // Once the record is gone, blocking calls fail with DEVICE_ERROR and one-way commands with
    // false, each with its own log line.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, CallBlocking(sessionID).status);
    EXPECT_TRUE(Log().HasMessage("Failed to find connection with sessionID 2, targetONo 5001, methodIndex 7"));
    EXPECT_FALSE(OneWay(sessionID));
    EXPECT_TRUE(Log().HasMessage("Failed to find network for sessionID 2"));
    // Disconnect of a session already removed returns false.
    EXPECT_FALSE(m_controller.Disconnect(sessionID));
}

TEST_F(OcaCommandHandlerControllerTest, DisconnectIsCompletedOnlyOnceNoCallerUsesTheSession)
{
    const OcaSessionID sessionID(Connect());
    // Parks the caller inside the network's send, so it still uses the session while the
    // disconnect is processed.
    m_network->HoldSends(true);
    std::future<BlockingResult>& call(StartBlocking(sessionID));
    ASSERT_TRUE(m_network->WaitForSends(1));

    // The caller is still inside the send: the pass closes the connection
    // but keeps the request and the session's record.
    ASSERT_TRUE(m_controller.Disconnect(sessionID));
    m_controller.Run();
    EXPECT_EQ(std::vector<OcaSessionID>(1, sessionID), m_network->DisconnectCalls());
    // The request stays queued and the record stays while a caller is inside the send, even though
    // the network was already told to disconnect.
    EXPECT_EQ(1u, m_controller.QueuedDisconnects());
    EXPECT_TRUE(m_controller.HasRecord(sessionID));

    m_network->HoldSends(false);
    ASSERT_TRUE(Finishes(call));
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, call.get().status);
    // Now that no caller uses the session, this pass drops the request and the record without
    // disconnecting the network a second time.
    m_controller.Run();
    EXPECT_EQ(0u, m_controller.QueuedDisconnects());
    EXPECT_FALSE(m_controller.HasRecord(sessionID));
    EXPECT_EQ(1u, m_network->DisconnectCalls().size());
}

TEST_F(OcaCommandHandlerControllerTest, QueuedSessionRefusesCommandsBeforeThePassClosesIt)
{
    const OcaSessionID sessionID(Connect());
    ASSERT_TRUE(m_controller.Disconnect(sessionID));
    // A session that is queued for disconnect refuses both kinds of command at once, and nothing
    // reaches the network.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, CallBlocking(sessionID).status);
    EXPECT_FALSE(OneWay(sessionID));
    EXPECT_TRUE(m_network->SentCommands().empty());

    // A session without a blocking command leaves the queue at once.
    m_controller.Run();
    EXPECT_EQ(0u, m_controller.QueuedDisconnects());
    EXPECT_EQ(std::vector<OcaSessionID>(1, sessionID), m_network->DisconnectCalls());
}

TEST_F(OcaCommandHandlerControllerTest, FailedSendsAreReported)
{
    const OcaSessionID sessionID(Connect());
    // Every send from now on fails with DEVICE_ERROR.
    m_network->SetSendStatus(OCASTATUS_DEVICE_ERROR);
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, CallBlocking(sessionID).status);
    EXPECT_FALSE(OneWay(sessionID));
    // The one-way command used handle 2 because the failed blocking call used handle 1. A failed
    // send is reported at once and is not waited on, so no time-out line appears.
    EXPECT_TRUE(Log().HasMessage("Sending message with handle 2 failed"));
    EXPECT_FALSE(Log().Contains("timed out"));
}

TEST_F(OcaCommandHandlerControllerTest, ShutdownWakesCallersWaitsForThemAndRefusesNewOnes)
{
    const OcaSessionID first(Connect());
    const OcaSessionID second(Connect());

    // One caller waits for its response; the other is still inside the
    // network's send, holding its session's sync mutex.
    std::future<BlockingResult>& waiting(StartBlocking(first));
    ASSERT_TRUE(m_network->WaitForSends(1));
    // Held from here on, so the second caller stays inside its send while the first already waits
    // for its response.
    m_network->HoldSends(true);
    std::future<BlockingResult>& sending(StartBlocking(second));
    ASSERT_TRUE(m_network->WaitForSends(2));

    // Shutdown runs on its own thread because it waits for the held caller, which is released only
    // further down.
    std::future<void> shutdown(std::async(std::launch::async, [this] { m_controller.Shutdown(); }));
    ASSERT_TRUE(WaitUntil([this]() { return m_controller.ShuttingDown(); }, gs_bound,
                          []() { std::this_thread::yield(); }));

    // The caller waiting for a response is woken by the shutdown and fails with PROCESSING_FAILED.
    ASSERT_TRUE(Finishes(waiting));
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, waiting.get().status);
    // Refused while the shutdown waits for the sending caller.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, CallBlocking(first).status);
    // The refused call never reached the network: there are still only the two earlier sends.
    EXPECT_EQ(2u, m_network->SentCommands().size());

    m_network->HoldSends(false);
    ASSERT_TRUE(Finishes(sending));
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, sending.get().status);
    // Shutdown completes only after the held caller has left its send.
    ASSERT_EQ(std::future_status::ready, shutdown.wait_for(gs_bound));
    // After shutdown, new calls are refused with DEVICE_ERROR.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, CallBlocking(second).status);
}

TEST_F(OcaCommandHandlerControllerTest, ShutdownWithCallersComingAndGoingOnManySessions)
{
    // Callers keep adding records while the shutdown walks them; run under
    // the thread sanitizer this finds an unguarded walk.
    std::vector<OcaSessionID> sessions;
    for (int index(0); index < 4; ++index)
    {
        sessions.push_back(Connect());
    }
    // No response is ever queued, so with the default time-out each call ends only because of the
    // shutdown: woken, or refused.
    m_controller.SetResponseTimeout(OcaCommandHandlerController::MESSAGERESPONSETIMEOUT);
    std::vector<std::future<void>> callers;
    for (OcaSessionID sessionID : sessions)
    {
        callers.push_back(std::async(std::launch::async, [this, sessionID] {
            for (int round(0); round < 3; ++round)
            {
                const OcaStatus status(CallBlocking(sessionID).status);
                // A call that was waiting ends with PROCESSING_FAILED; a call started during or
                // after the shutdown ends with DEVICE_ERROR.
                EXPECT_TRUE((OCASTATUS_PROCESSING_FAILED == status) || (OCASTATUS_DEVICE_ERROR == status))
                    << static_cast<int>(status);
            }
        }));
    }
    // At least one caller is inside the controller before the shutdown starts.
    ASSERT_TRUE(m_network->WaitForSends(1));
    m_controller.Shutdown();
    for (std::future<void>& caller : callers)
    {
        ASSERT_EQ(std::future_status::ready, caller.wait_for(gs_bound));
    }
}

TEST_F(OcaCommandHandlerControllerTest, NotificationsGoToTheirLocalRecipient)
{
    NotifiedObject object;
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(object));
    // A null shared_ptr with a deleter acts as a scope guard: it removes the object from the root
    // block at the end of the test, even after a failed assertion.
    std::shared_ptr<void> removeObject(nullptr, [](void*) { OcaBlock::GetRootBlock().RemoveObject(gs_targetONo); });
    const OcaSessionID sessionID(Connect());
    const OcaEventData event(OcaEvent(4096, OcaEventID(1, 1)));
    const OcaMethodID handlerMethod(3, 1);

    // The handler method is passed to the recipient as the method to execute, and the session is
    // the one the notification came on.
    m_network->QueueNotification(sessionID, gs_targetONo, handlerMethod, OcaBlob(), event);
    m_controller.Run();
    ASSERT_EQ(1u, object.m_sessions.size());
    EXPECT_EQ(sessionID, object.m_sessions[0]);
    EXPECT_EQ(handlerMethod, object.m_methods[0]);
    // Notifications are executed without a response object.
    EXPECT_FALSE(object.m_withResponse);

    // Makes the recipient fail, so the pass logs the execution failure with the recipient and the
    // session.
    object.m_result = OCASTATUS_BAD_METHOD;
    m_network->QueueNotification(sessionID, gs_targetONo, handlerMethod, OcaBlob(), event);
    // No object is registered as 6001 in the root block, which gives the not-found line.
    m_network->QueueNotification(sessionID, 6001, handlerMethod, OcaBlob(), event);
    m_controller.Run();
    EXPECT_TRUE(Log().HasMessage("OCA_MSG_NTF failure execution rc = 11 at recipient 5001 on session 2"));
    EXPECT_TRUE(Log().HasMessage("Notification recipient 6001 not found for event on session 2"));
    EXPECT_EQ(0, m_network->OutstandingMessages());
}

TEST_F(OcaCommandHandlerControllerTest, LinesAboutADevicesNotificationsAreLimitedPerDevice)
{
    NotifiedObject object;
    // Every notification that reaches the recipient fails, so each would produce a warning if
    // lines were not limited.
    object.m_result = OCASTATUS_BAD_METHOD;
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(object));
    std::shared_ptr<void> removeObject(nullptr, [](void*) { OcaBlock::GetRootBlock().RemoveObject(gs_targetONo); });
    const OcaSessionID first(Connect());
    const OcaSessionID second(Connect());
    const OcaEventData event(OcaEvent(4096, OcaEventID(1, 1)));
    const OcaMethodID handlerMethod(3, 1);
    Log().Clear();

    // A flood from each device, by session and by datagram from two hosts.
    for (int round(0); round < 50; ++round)
    {
        for (OcaSessionID sessionID : {first, second})
        {
            m_network->QueueNotification(sessionID, 6001, handlerMethod, OcaBlob(), event);
            m_network->QueueNotification(sessionID, gs_targetONo, handlerMethod, OcaBlob(), event);
        }
        for (const char* sender : {"10.0.0.1", "10.0.0.2"})
        {
            // Datagrams come without a session and are told apart by their sender address.
            m_network->QueueNotification(OCA_INVALID_SESSIONID, 6001, handlerMethod, OcaBlob(), event, sender);
        }
    }
    m_controller.Run();
    EXPECT_EQ(0, m_network->OutstandingMessages());
    // Fifty rounds times two sessions gives 100 deliveries to gs_targetONo; the datagrams only
    // address 6001.
    EXPECT_EQ(100u, object.m_sessions.size());

    // Each kind of line once per device.
    std::vector<std::string> warnings;
    for (const RecordingLogSink::Line& line : Log().Lines())
    {
        // Lower levels are more severe, so this keeps warnings and worse.
        if (line.level <= OCA_LOG_LVL_WARNING)
        {
            warnings.push_back(RecordingLogSink::MessageOf(line.text));
        }
    }
    // Both lists are sorted because the order of the lines is not part of what is checked.
    std::sort(warnings.begin(), warnings.end());
    std::vector<std::string> expected;
    for (OcaSessionID sessionID : {first, second})
    {
        const std::string session(std::to_string(sessionID));
        expected.push_back("Notification recipient 6001 not found for event on session " + session);
        expected.push_back("OCA_MSG_NTF failure execution rc = 11 at recipient 5001 on session " + session);
    }
    // Both hosts' lines name session 0, but each host has its own.
    expected.push_back("Notification recipient 6001 not found for event on session 0");
    expected.push_back("Notification recipient 6001 not found for event on session 0");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, warnings);
}

// Only a host interface, so that each test creates and frees the singletons itself.
class OcaCommandHandlerControllerInstanceTest : public ::testing::Test
{
protected:
    ScopedHostInterface m_host;
};

TEST_F(OcaCommandHandlerControllerInstanceTest, TheControllerIsTheHandlerInstance)
{
    OcaCommandHandlerController& controller(OcaCommandHandlerController::GetInstance());
    EXPECT_EQ(&controller, &OcaCommandHandlerController::GetInstance());
    // The base class's instance is the same object as the controller.
    EXPECT_EQ(static_cast<OcaCommandHandler*>(&controller), &OcaCommandHandler::GetInstance());
    // Shutdown comes before every free, because a handler freed before Shutdown asserts.
    controller.Shutdown();
    OcaCommandHandlerController::FreeInstance();

    // Freed through the base, the controller is gone for both.
    OcaCommandHandlerController& again(OcaCommandHandlerController::GetInstance());
    again.Shutdown();
    // Freeing through the base also ends the controller's instance, so the next GetInstance builds
    // a new one that both classes return.
    OcaCommandHandler::FreeInstance();
    OcaCommandHandlerController& third(OcaCommandHandlerController::GetInstance());
    EXPECT_EQ(static_cast<OcaCommandHandler*>(&third), &OcaCommandHandler::GetInstance());
    third.Shutdown();
    OcaCommandHandlerController::FreeInstance();
}

using OcaCommandHandlerControllerDeathTest = OcaCommandHandlerControllerInstanceTest;

// Once a plain handler exists as the instance, asking for the controller asserts instead of
// returning a wrong type.
TEST_F(OcaCommandHandlerControllerDeathTest, AskingAfterAPlainHandlerExistsIsAProgrammingError)
{
    EXPECT_DEATH(
        {
            (void)OcaCommandHandler::GetInstance();
            (void)OcaCommandHandlerController::GetInstance();
        },
        "(NULL|nullptr) != OcaCommandHandlerController::m_pSingletonController");
}

} // namespace
