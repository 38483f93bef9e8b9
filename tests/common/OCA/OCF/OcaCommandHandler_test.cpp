/*
 * Tests the device side of the command handler: session ID allocation, executing received commands
 * on root-block objects and answering them, the order of a pass over the networks, adding and
 * losing sessions with their delegates, sending notifications over a session's network or
 * delivering them locally through parameter pools, and the instance lifecycle. The fixture
 * registers a fake network and a recording object in the root block. Each test drives
 * Handler().Run passes against them. TearDown shuts the handler down before freeing it and the
 * other singletons. TestHandler and OwnDirectoryHandler derive from the handler to reach its
 * session table, its controller-message hook and its own object directory.
 */
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/OcaObjectDirectory.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCF/Messages/OcaMessageGeneral.h"
#include "common/OCA/OCF/OcaCommandHandler.h"
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"
#include "support/FakeControlNetwork.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"
#include "support/SelectRecorder.h"
#include "support/SoftResetRecorder.h"

namespace
{

const OcaONo gs_networkONo(9000);
const OcaONo gs_objectONo(5001);
// Method level 2, index 7, as the dispatch error line prints it.
const OcaMethodID gs_method(2, 7);

// A member of the root block that notes every call and answers with the
// status it is told to; with status 0 (or when told to anyway) it writes the
// output 0x0102 into the response.
class RecordingObject : public OcaAgent
{
public:
    struct Call
    {
        OcaSessionID sessionID;
        OcaMethodID methodID;
        bool withResponse;
        std::string parameters;
    };

    explicit RecordingObject(OcaONo objectNumber)
        : OcaAgent(objectNumber, static_cast<OcaBoolean>(true), OcaString("Recorder"))
    {
    }

    OcaStatus Execute(const IOcaReader&, const IOcaWriter& writer, OcaSessionID sessionID, const OcaMethodID& methodID,
                      const OcaMessageParameters& parameters, OcaMessageResponse* response) override
    {
        // Inputs are kept as "count:hex", such as "1:09" for one OcaUint8 of 9 or "0:" for none.
        Call call = {sessionID, methodID, nullptr != response,
                     std::to_string(parameters.GetParameterCount()) + ":" +
                         ToHex(parameters.GetParameters(), parameters.GetParameterSize())};
        m_calls.push_back(call);
        // An optional hook that runs inside the recipient; the nested-notification test sends from
        // here.
        if (m_onExecute)
        {
            m_onExecute();
        }
        // Outputs are written only when the caller asked for a response. m_writeOutputsAnyway
        // writes them on failure too, which shows that the handler drops them.
        if ((nullptr != response) && ((OCASTATUS_OK == m_result) || m_writeOutputsAnyway))
        {
            EXPECT_TRUE(response->WriteParameters(std::tuple<OcaUint16>(0x0102), writer));
        }
        return m_result;
    }

    OcaStatus m_result = OCASTATUS_OK;
    bool m_writeOutputsAnyway = false;
    std::function<void()> m_onExecute;
    std::vector<Call> m_calls;
};

// Makes itself the handler instance, as a derived role does, and opens the
// parts a derived role reaches: the session table and the controller hook.
class TestHandler : public OcaCommandHandler
{
public:
    static TestHandler& Install()
    {
        TestHandler* pHandler(new TestHandler());
        // Takes the place of the base's instance, so later Handler() calls and TearDown's Shutdown
        // and FreeInstance act on this object. Tests call it before anything else uses the
        // instance.
        m_pSingleton = pHandler;
        // Notifications from the subscription manager then go through this handler's sink.
        OcaSubscriptionManager::SetNotificationSink(&pHandler->GetNotificationSink());
        return *pHandler;
    }

    void RecordActiveSession(OcaSessionID sessionID, OcaONo networkONo)
    {
        TakeMutex();
        // Marked active before the network reports the session. The accept pass then keeps the
        // flag, and a loss leaves the entry in place.
        m_ocaNetworkSessions[sessionID] = NetworkSessionInfo(networkONo, true);
        ReleaseMutex();
    }

    bool IsActive(OcaSessionID sessionID)
    {
        TakeMutex();
        const NetworkSessionInfo* pInfo(FindOcaNetworkSession(sessionID));
        // Read under the same mutex as the write, because passes change the table.
        const bool active((nullptr != pInfo) && pInfo->m_bActiveConnected);
        ReleaseMutex();
        return active;
    }

    std::vector<OcaHeader::OcaMessageType> m_controllerMessages;
    const OcaMessageGeneral* m_keptMessage = nullptr;
    IOcaControlNetwork* m_keptNetwork = nullptr;
    bool m_takeOver = false;

protected:
    TestHandler() : OcaCommandHandler(s_directory) {}

    void HandleControllerMessage(OcaSessionID, const IOcaControlNetwork& network, const OcaMessageGeneral& msg,
                                 bool& ownsMsg) override
    {
        m_controllerMessages.push_back(msg.GetMessageType());
        // Tells the handler whether the hook keeps the message. When it does, the handler does not
        // give the message back, and the test returns it through m_keptNetwork.
        ownsMsg = m_takeOver;
        if (m_takeOver)
        {
            m_keptMessage = &msg;
            // const_cast because the test must later call ReturnMessage on the network that lent
            // the message.
            m_keptNetwork = const_cast<IOcaControlNetwork*>(&network);
        }
    }

private:
    static OcaObjectDirectory s_directory;
};

// The static directory is passed to the base constructor.
OcaObjectDirectory TestHandler::s_directory;

class RecordingEstablished : public OcaCommandHandler::IConnectionEstablishedDelegate
{
public:
    void OnConnectionEstablished(OcaSessionID sessionID) override { m_sessions.push_back(sessionID); }
    std::vector<OcaSessionID> m_sessions;
};

class RecordingLost : public OcaCommandHandler::IConnectionLostDelegate
{
public:
    void OnConnectionLost(OcaSessionID sessionID) override
    {
        // Runs without the state mutex: calling back into the handler works.
        m_networkSeen.push_back(nullptr != OcaCommandHandler::GetInstance().FindNetwork(sessionID));
        // Network first: the lookup above has to see the session's network while the delegate
        // runs.
        m_sessions.push_back(sessionID);
    }
    std::vector<OcaSessionID> m_sessions;
    std::vector<bool> m_networkSeen;
};

class OcaCommandHandlerTest : public ::testing::Test
{
protected:
    // A network without a pool size and an object at gs_objectONo, built before SetUp adds them.
    OcaCommandHandlerTest()
        : m_network(new FakeControlNetwork(gs_networkONo)), m_object(new RecordingObject(gs_objectONo))
    {
    }

    void SetUp() override
    {
        // Soft resets are counted across tests, so each test starts from zero.
        SoftResetRecorder::Clear();
        ASSERT_TRUE(m_network->Register());
        ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(*m_object));
    }

    void TearDown() override
    {
        // Shutdown must come before FreeInstance; the death test at the end asserts otherwise. The
        // handler goes before the object, the network and the root block it used.
        OcaCommandHandler::GetInstance().Shutdown();
        OcaCommandHandler::FreeInstance();
        OcaBlock::GetRootBlock().RemoveObject(gs_objectONo);
        m_object.reset();
        m_network.reset();
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
        OcaNetworkManager::FreeInstance();
    }

    static OcaCommandHandler& Handler() { return OcaCommandHandler::GetInstance(); }
    RecordingLogSink& Log() { return m_host.Sink(); }

    // Accepts the session on the fake network and runs the pass that
    // enters it in the table.
    void Accept(OcaSessionID sessionID)
    {
        // The session only enters the table on the pass that reads the new connection.
        m_network->ReportNewConnection(sessionID);
        Handler().Run();
    }

    bool LogHasErrorOrWarning()
    {
        for (const RecordingLogSink::Line& line : m_host.Sink().Lines())
        {
            // Lower levels are more severe, so any warning or error line makes this true.
            if (line.level <= OCA_LOG_LVL_WARNING)
            {
                return true;
            }
        }
        return false;
    }

    ScopedHostInterface m_host;
    SelectRecorder m_selects;
    std::unique_ptr<FakeControlNetwork> m_network;
    std::unique_ptr<RecordingObject> m_object;
};

OcaEventData MakeEvent()
{
    // The event's source is object 5001, which appears as the bytes "13 89" in network order and
    // "89 13" in host order below.
    return OcaEventData(OcaEvent(gs_objectONo, OcaEventID(1, 1)));
}

const OcaUint8 gs_contextBytes[] = {0xAA, 0xBB};

} // namespace

// ---- Session IDs ----

TEST_F(OcaCommandHandlerTest, SessionIdsRiseFromTwoAndSkipSessionsInTheTable)
{
    // IDs start at 2 and rise by one; Accept(4) puts 4 in the table, so after 3 the next is 5.
    EXPECT_EQ(2, Handler().CreateSessionID());
    EXPECT_EQ(3, Handler().CreateSessionID());
    Accept(4);
    EXPECT_EQ(5, Handler().CreateSessionID());
}

TEST_F(OcaCommandHandlerTest, SessionIdsWrapAfter65535ToTwo)
{
    OcaSessionID last(OCA_INVALID_SESSIONID);
    // Stops as soon as 65535 is handed out; the 70000 cap only bounds the loop if it never is.
    for (int i(0); (i < 70000) && (65535 != last); ++i)
    {
        last = Handler().CreateSessionID();
    }
    ASSERT_EQ(65535, last);
    // After 65535 the IDs wrap to 2 without logging that none are free.
    EXPECT_EQ(2, Handler().CreateSessionID());
    EXPECT_FALSE(Log().HasMessage("No available session IDs"));
}

TEST_F(OcaCommandHandlerTest, NoSessionIdWhenEveryIdIsInUse)
{
    // All 65534 IDs from 2 to 65535 are reported in one pass, which leaves none to create.
    for (OcaUint32 session(2); session <= 65535; ++session)
    {
        m_network->ReportNewConnection(static_cast<OcaSessionID>(session));
    }
    Handler().Run();
    EXPECT_EQ(OCA_INVALID_SESSIONID, Handler().CreateSessionID());
    EXPECT_TRUE(Log().HasMessage("No available session IDs"));
}

// ---- Dispatch of received commands ----

namespace
{
// One row of the dispatch table: how the target object is set up, and what must be executed,
// answered and logged.
struct DispatchCase
{
    const char* name;
    bool responseRequired;
    OcaONo target;
    OcaStatus objectResult;
    bool writeOutputsAnyway;
    bool executed;
    OcaStatus answered;       // meaningful only with responseRequired
    const char* answerBlock;  // count and parameter bytes
    const char* logged;       // expected error line, or "" for none
};

// Failing statuses other than NOT_IMPLEMENTED are logged; a missing target, including object
// number 0, is answered BAD_ONO without executing anything; one-way commands never produce a
// response.
const DispatchCase gs_dispatchCases[] = {
    {"AnsweredWithOutputs", true, gs_objectONo, OCASTATUS_OK, false, true, OCASTATUS_OK, "1:01 02", ""},
    {"MissingObject", true, 5000, OCASTATUS_OK, false, false, OCASTATUS_BAD_ONO, "0:", ""},
    {"ObjectNumberZero", true, 0, OCASTATUS_OK, false, false, OCASTATUS_BAD_ONO, "0:", ""},
    {"NotImplementedIsNotLogged", true, gs_objectONo, OCASTATUS_NOT_IMPLEMENTED, false, true,
     OCASTATUS_NOT_IMPLEMENTED, "0:", ""},
    {"ParameterErrorDropsOutputs", true, gs_objectONo, OCASTATUS_PARAMETER_ERROR, true, true,
     OCASTATUS_PARAMETER_ERROR, "0:",
     "OCA_MSG_CMD_RRQ failure execution rc = ParameterError (targetONo 5001, method level: 2,index: 7)"},
    {"OneWaySucceeds", false, gs_objectONo, OCASTATUS_OK, false, true, OCASTATUS_OK, "", ""},
    {"OneWayFailureLogged", false, gs_objectONo, OCASTATUS_PARAMETER_ERROR, true, true, OCASTATUS_OK, "",
     "OCA_MSG_CMD failure execution rc = 6"},
    {"OneWayNotImplemented", false, gs_objectONo, OCASTATUS_NOT_IMPLEMENTED, false, true, OCASTATUS_OK, "", ""},
    {"OneWayMissingObject", false, 5000, OCASTATUS_OK, false, false, OCASTATUS_OK, "", ""},
};

// Names the case by its row name in gtest output instead of dumping its bytes.
void PrintTo(const DispatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class OcaCommandHandlerDispatchTest : public OcaCommandHandlerTest,
                                      public ::testing::WithParamInterface<DispatchCase>
{
};
} // namespace

TEST_P(OcaCommandHandlerDispatchTest, CommandIsExecutedAndAnswered)
{
    const DispatchCase& c(GetParam());
    m_object->m_result = c.objectResult;
    m_object->m_writeOutputsAnyway = c.writeOutputsAnyway;
    Accept(2);
    // Handle 77 with one OcaUint8 input of 9, which the object sees as "1:09" and the response
    // must echo back as the handle.
    m_network->QueueCommandWith(2, c.responseRequired, 77, c.target, gs_method, std::tuple<OcaUint8>(9));
    Handler().Run();

    ASSERT_EQ(c.executed ? 1U : 0U, m_object->m_calls.size());
    if (c.executed)
    {
        EXPECT_EQ(2, m_object->m_calls[0].sessionID);
        EXPECT_EQ(gs_method, m_object->m_calls[0].methodID);
        EXPECT_EQ(c.responseRequired, m_object->m_calls[0].withResponse);
        EXPECT_EQ("1:09", m_object->m_calls[0].parameters);
    }
    const std::vector<FakeControlNetwork::SentMessage> responses(m_network->SentResponses());
    if (c.responseRequired)
    {
        ASSERT_EQ(1U, responses.size());
        EXPECT_EQ(2, responses[0].sessionID);
        EXPECT_EQ(77U, responses[0].handle);
        EXPECT_EQ(c.answered, responses[0].status);
        EXPECT_EQ(c.answerBlock,
                  std::to_string(responses[0].parameterCount) + ":" + ToHex(responses[0].parameters));
    }
    else
    {
        EXPECT_TRUE(responses.empty());
    }
    if (std::string(c.logged).empty())
    {
        EXPECT_FALSE(LogHasErrorOrWarning());
    }
    else
    {
        EXPECT_TRUE(Log().HasMessage(c.logged));
    }
    // Every command and response message went back to the network.
    EXPECT_EQ(0, m_network->OutstandingMessages());
}

// Each instance takes its row's name, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(Cases, OcaCommandHandlerDispatchTest, ::testing::ValuesIn(gs_dispatchCases),
                         [](const ::testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

TEST_F(OcaCommandHandlerTest, ManagersAreReachedThroughTheDeviceManager)
{
    // The device manager has to be initialised before its object number can be reached.
    ASSERT_TRUE(OcaDeviceManager::GetInstance().Initialize());
    m_network->QueueCommand(2, true, 1, OcaDeviceManager::OBJECT_NUMBER, OcaMethodID(1, 5));
    // A second object number the handler does not find is answered BAD_ONO, while the device
    // manager's own answer is OK with one output.
    m_network->QueueCommand(2, true, 2, 3, OcaMethodID(1, 5));
    Handler().Run();
    const std::vector<FakeControlNetwork::SentMessage> responses(m_network->SentResponses());
    ASSERT_EQ(2U, responses.size());
    EXPECT_EQ(OCASTATUS_OK, responses[0].status);
    EXPECT_EQ(1, responses[0].parameterCount);
    EXPECT_EQ(OCASTATUS_BAD_ONO, responses[1].status);
    EXPECT_TRUE(OcaDeviceManager::GetInstance().Shutdown());
}

namespace
{
// A tree of one object and one network that the process's root block and
// managers do not know; notes what the handler asks of the device.
class OneObjectDirectory : public IOcaObjectDirectory
{
public:
    OneObjectDirectory(RecordingObject& object, FakeControlNetwork& network) : m_object(object), m_network(network) {}

    OcaRoot* GetObject(OcaONo oNo) override { return (m_object.GetObjectNumber() == oNo) ? &m_object : nullptr; }
    OcaStatus Execute(OcaRoot& object, const IOcaReader& reader, const IOcaWriter& writer, OcaSessionID sessionID,
                      const OcaMethodID& methodID, const OcaMessageParameters& parameters,
                      OcaMessageResponse* response) override
    {
        ++m_executed;
        return object.Execute(reader, writer, sessionID, methodID, parameters, response);
    }
    IOcaControlNetwork* GetRootBlockNetwork(OcaONo) override { return nullptr; }
    void GetControlNetworks(std::vector<IOcaControlNetwork*>& networks, std::vector<OcaONo>& oNos) override
    {
        networks.assign(1, &m_network);
        oNos.assign(1, m_network.GetObjectNumber());
    }
    void GetSelectableNetworks(std::vector<IOcaSelectableNetwork*>& networks) override { networks.clear(); }
    // The generation never changes, so the handler never needs to look the networks up again.
    std::uint32_t GetNetworksGeneration() override { return 1; }
    bool IsValidNetwork(const IOcaControlNetwork* network) override { return &m_network == network; }
    bool IsValidNetwork(const IOcaSelectableNetwork*) override { return false; }
    IOcaControlNetwork* GetNetwork(OcaONo networkONo) override
    {
        return (m_network.GetObjectNumber() == networkONo) ? &m_network : nullptr;
    }
    void ResetDevice() override { ++m_resets; }
    void SessionLost(OcaSessionID sessionID) override { m_sessionsLost.push_back(sessionID); }

    int m_executed = 0;
    int m_resets = 0;
    std::vector<OcaSessionID> m_sessionsLost;

private:
    RecordingObject& m_object;
    FakeControlNetwork& m_network;
};

class OwnDirectoryHandler : public OcaCommandHandler
{
public:
    explicit OwnDirectoryHandler(IOcaObjectDirectory& directory) : OcaCommandHandler(directory) {}
    ~OwnDirectoryHandler() override = default;
};
} // namespace

TEST_F(OcaCommandHandlerTest, AHandlerReachesObjectsNetworksAndTheDeviceOnlyThroughItsDirectory)
{
    RecordingObject object(6001);
    FakeControlNetwork network(9100);
    OneObjectDirectory directory(object, network);
    OwnDirectoryHandler handler(directory);

    network.ReportNewConnection(5);
    // The directory's ResetDevice gets the reset request, not the process-wide soft reset.
    network.ReportDeviceResetRequest();
    network.QueueCommandWith(5, true, 31, 6001, gs_method, std::tuple<OcaUint8>(4));
    // The process's own object is not in this handler's tree.
    network.QueueCommand(5, true, 32, gs_objectONo, gs_method);
    // One pass enters session 5, handles the reset and executes both commands.
    handler.Run();
    EXPECT_EQ(&network, handler.FindNetwork(5));
    network.ReportConnectionLost(5);
    // The second pass handles the loss: the directory is told and the network disconnects the
    // session.
    handler.Run();

    ASSERT_EQ(1U, object.m_calls.size());
    EXPECT_EQ(5, object.m_calls[0].sessionID);
    EXPECT_EQ("1:04", object.m_calls[0].parameters);
    EXPECT_EQ(1, directory.m_executed);
    const std::vector<FakeControlNetwork::SentMessage> responses(network.SentResponses());
    ASSERT_EQ(2U, responses.size());
    EXPECT_EQ(OCASTATUS_OK, responses[0].status);
    // gs_objectONo exists in the process's root block but not in this tree, so it gets BAD_ONO.
    EXPECT_EQ(OCASTATUS_BAD_ONO, responses[1].status);
    EXPECT_EQ(1, directory.m_resets);
    EXPECT_EQ(0, SoftResetRecorder::Count());
    EXPECT_EQ(std::vector<OcaSessionID>{5}, directory.m_sessionsLost);
    EXPECT_EQ(std::vector<OcaSessionID>{5}, network.DisconnectCalls());
    EXPECT_TRUE(m_object->m_calls.empty());
    EXPECT_TRUE(m_network->SentResponses().empty());
    EXPECT_EQ(0, network.OutstandingMessages());
}

TEST_F(OcaCommandHandlerTest, ResponseObjectsDoNotCarryAnEarlierAnswer)
{
    // The fake lends fresh objects; a pooled network reuses them. Either way
    // a failing object's answer holds no parameters.
    m_network->QueueCommand(2, true, 1, gs_objectONo, gs_method);
    m_object->m_result = OCASTATUS_OK;
    Handler().Run();
    m_object->m_result = OCASTATUS_LOCKED;
    m_network->QueueCommand(2, true, 2, gs_objectONo, gs_method);
    Handler().Run();
    const std::vector<FakeControlNetwork::SentMessage> responses(m_network->SentResponses());
    ASSERT_EQ(2U, responses.size());
    EXPECT_EQ(1, responses[0].parameterCount);
    EXPECT_EQ(OCASTATUS_LOCKED, responses[1].status);
    // The LOCKED answer carries no parameters, even though the first answer on the same network
    // had one.
    EXPECT_EQ(0, responses[1].parameterCount);
    EXPECT_TRUE(responses[1].parameters.empty());
}

TEST_F(OcaCommandHandlerTest, CommandWithoutResponseObjectIsDroppedWithAnError)
{
    // With no response messages to lend, the command is dropped before the object runs, and the
    // log names its handle.
    m_network->SetMessagesAvailable(OcaHeader::OCA_MSG_RSP, false);
    m_network->QueueCommand(2, true, 41, gs_objectONo, gs_method);
    Handler().Run();
    EXPECT_TRUE(m_object->m_calls.empty());
    EXPECT_TRUE(m_network->SentResponses().empty());
    EXPECT_TRUE(Log().HasMessage("No response message could be retrieved from the pool, command with handle 41 is "
                                 "dropped"));
    EXPECT_EQ(0, m_network->OutstandingMessages());
}

TEST_F(OcaCommandHandlerTest, FailedResponseSendIsLoggedAndTheObjectGoesBack)
{
    m_network->SetSendStatus(OCASTATUS_DEVICE_ERROR);
    m_network->QueueCommand(2, true, 42, gs_objectONo, gs_method);
    Handler().Run();
    // The response was taken from the network and must go back even though sending failed.
    EXPECT_TRUE(Log().HasMessage("Sending response for command with handle 42 failed (rc = 2)"));
    EXPECT_EQ(0, m_network->OutstandingMessages());
}

TEST_F(OcaCommandHandlerTest, KeepAliveMessageIsOnlyGivenBack)
{
    // A keep-alive produces no response, no call and no log line; it is only returned to the
    // network.
    m_network->QueueKeepAlive(2);
    Handler().Run();
    EXPECT_TRUE(m_network->SentResponses().empty());
    EXPECT_TRUE(m_object->m_calls.empty());
    EXPECT_FALSE(LogHasErrorOrWarning());
    EXPECT_EQ(0, m_network->OutstandingMessages());
}

TEST_F(OcaCommandHandlerTest, ResponsesAndNotificationsOnAPlainHandlerAreLoggedAndGivenBack)
{
    m_network->QueueResponse(7, 5, OCASTATUS_OK);
    m_network->QueueNotification(7, gs_objectONo, gs_method, OcaBlob(2, gs_contextBytes), MakeEvent());
    Handler().Run();
    // A plain handler has no use for responses and notifications from a device: it logs them and
    // returns them unexecuted.
    EXPECT_TRUE(Log().HasMessage("Controller message received on device for session 7"));
    EXPECT_TRUE(m_object->m_calls.empty());
    EXPECT_EQ(0, m_network->OutstandingMessages());
}

TEST_F(OcaCommandHandlerTest, ControllerHookCanTakeMessagesOver)
{
    TestHandler& handler(TestHandler::Install());
    handler.m_takeOver = true;
    m_network->QueueResponse(7, 5, OCASTATUS_OK);
    handler.Run();
    ASSERT_EQ(std::vector<OcaHeader::OcaMessageType>{OcaHeader::OCA_MSG_RSP}, handler.m_controllerMessages);
    // The hook kept the message, so it remains lent out until the test returns it.
    EXPECT_EQ(1, m_network->OutstandingMessages());
    handler.m_keptNetwork->ReturnMessage(const_cast<OcaMessageGeneral*>(handler.m_keptMessage));
    EXPECT_EQ(0, m_network->OutstandingMessages());
}

// ---- The pass ----

TEST_F(OcaCommandHandlerTest, PassAsksTheNetworkInOrder)
{
    m_network->QueueKeepAlive(2);
    Handler().RunWithTimeout(5);
    // One pass goes through these steps in this order for a network; the received message is given
    // back last.
    EXPECT_EQ((std::vector<std::string>{"AddSelectables", "HasPendingMessage", "HandleSelectables",
                                        "HasReceivedDeviceResetRequest", "GetNewConnections", "GetConnectionsLost",
                                        "GetSessionsWithKeepAliveReceived", "GetFirstPendingMessage",
                                        "ReturnMessage"}),
              m_network->Calls());
    // The pass's wait was woken by the network's pipe.
    EXPECT_TRUE(m_network->PipeWasReady());
}

TEST_F(OcaCommandHandlerTest, PendingMessageShortensTheWaitToZero)
{
    Handler().RunWithTimeout(2000);
    m_network->QueueKeepAlive(2);
    Handler().RunWithTimeout(2000);
    // An empty network lets the pass wait the full 2000; a pending message turns the wait into 0
    // so it is handled at once.
    EXPECT_EQ((std::vector<INT32>{2000, 0}), m_selects.Timeouts());
}

TEST_F(OcaCommandHandlerTest, MessageQueuedByAnotherThreadWakesTheRealWait)
{
    // The real wait, bounded: the pipe of the network becomes readable when
    // the message is queued, before or during the wait.
    OcaCommandHandler::SetSelectFunction(nullptr);
    std::thread sender([this]() { m_network->QueueCommand(2, true, 9, gs_objectONo, gs_method); });
    // The 10000 only bounds the wait; the queued command ends it far earlier, whether it arrives
    // before or during the wait.
    Handler().RunWithTimeout(10000);
    sender.join();
    ASSERT_EQ(1U, m_network->SentResponses().size());
    EXPECT_EQ(9U, m_network->SentResponses()[0].handle);
}

TEST_F(OcaCommandHandlerTest, NetworkRemovedFromTheManagerIsSkipped)
{
    // Unregistered before the pass, so the pass neither asks this network anything nor enters its
    // new session.
    m_network->Unregister();
    m_network->ReportNewConnection(2);
    Handler().Run();
    EXPECT_TRUE(m_network->Calls().empty());
    EXPECT_EQ(nullptr, Handler().FindNetwork(2));
}

// The passes look the networks up only when one was added or removed, and
// miss neither.
TEST_F(OcaCommandHandlerTest, ANetworkRemovedBetweenPassesIsSkippedAndOneAddedIsServedUnderItsNumber)
{
    Handler().Run();
    EXPECT_FALSE(m_network->Calls().empty());
    m_network->Unregister();
    // Cleared so the next pass shows whether the now-removed network is still asked.
    m_network->ClearCalls();
    Handler().Run();
    EXPECT_TRUE(m_network->Calls().empty());

    FakeControlNetwork second(gs_networkONo + 1);
    ASSERT_TRUE(second.Register());
    second.ReportNewConnection(3);
    Handler().Run();
    EXPECT_TRUE(m_network->Calls().empty());
    // A network added between passes is served on the next one, and its session maps to it.
    EXPECT_EQ(&second, Handler().FindNetwork(3));
    ASSERT_TRUE(m_network->Register());
    m_network->ReportNewConnection(2);
    Handler().Run();
    // Registering again under the same number makes the network served again.
    EXPECT_EQ(m_network.get(), Handler().FindNetwork(2));
    second.Unregister();
}

TEST_F(OcaCommandHandlerTest, DeviceResetRequestEndsInTheSoftReset)
{
    m_network->ReportDeviceResetRequest();
    Handler().Run();
    EXPECT_EQ(1, SoftResetRecorder::Count());
    // The request is used up by the first pass, so a second pass does not reset again.
    Handler().Run();
    EXPECT_EQ(1, SoftResetRecorder::Count());
}

// ---- Sessions and delegates ----

TEST_F(OcaCommandHandlerTest, NewSessionIsEnteredAndReported)
{
    RecordingEstablished established;
    ASSERT_TRUE(Handler().RegisterConnectionEstablishedEventHandler(&established));
    EXPECT_EQ(nullptr, Handler().FindNetwork(2));
    Accept(2);
    EXPECT_EQ(std::vector<OcaSessionID>{2}, established.m_sessions);
    EXPECT_EQ(m_network.get(), Handler().FindNetwork(2));
    // The invalid session ID never maps to a network.
    EXPECT_EQ(nullptr, Handler().FindNetwork(OCA_INVALID_SESSIONID));
    EXPECT_TRUE(Handler().UnregisterConnectionEstablishedEventHandler(&established));
}

TEST_F(OcaCommandHandlerTest, LostAcceptedSessionIsDisconnectedAndRemovedInTheSamePass)
{
    RecordingLost lost;
    ASSERT_TRUE(Handler().RegisterConnectionLostEventHandler(&lost));
    Accept(2);
    // Session 2 locks the object so the test can see later that the loss released the lock.
    ASSERT_EQ(OCASTATUS_OK, m_object->Lock(2));

    m_network->ReportConnectionLost(2);
    Handler().Run();
    EXPECT_EQ(std::vector<OcaSessionID>{2}, lost.m_sessions);
    // The lost delegate still found the network, so it ran before the session was removed.
    EXPECT_EQ(std::vector<bool>{true}, lost.m_networkSeen);
    EXPECT_EQ(std::vector<OcaSessionID>{2}, m_network->DisconnectCalls());
    EXPECT_EQ(nullptr, Handler().FindNetwork(2));
    // The root block passed the loss on: the lock is gone.
    EXPECT_EQ(OCASTATUS_OK, m_object->Lock(3));
    EXPECT_TRUE(Handler().UnregisterConnectionLostEventHandler(&lost));
}

TEST_F(OcaCommandHandlerTest, ActiveSessionKeepsItsFlagAndStaysWhenLost)
{
    TestHandler& handler(TestHandler::Install());
    RecordingEstablished established;
    ASSERT_TRUE(handler.RegisterConnectionEstablishedEventHandler(&established));
    handler.RecordActiveSession(2, gs_networkONo);
    Accept(2);
    // The accept pass keeps the active flag, and the established delegate is still called.
    EXPECT_TRUE(handler.IsActive(2));
    EXPECT_EQ(std::vector<OcaSessionID>{2}, established.m_sessions);

    m_network->ReportConnectionLost(2);
    handler.Run();
    // An active session's loss neither disconnects it nor removes it: it keeps its network.
    EXPECT_TRUE(m_network->DisconnectCalls().empty());
    EXPECT_EQ(m_network.get(), handler.FindNetwork(2));
    EXPECT_TRUE(handler.UnregisterConnectionEstablishedEventHandler(&established));
}

TEST_F(OcaCommandHandlerTest, OneDelegateOfEachKind)
{
    RecordingEstablished first;
    RecordingEstablished second;
    EXPECT_TRUE(Handler().RegisterConnectionEstablishedEventHandler(&first));
    // One slot per kind: a second registration fails while the first is in place, and
    // unregistering a delegate that is not registered also fails.
    EXPECT_FALSE(Handler().RegisterConnectionEstablishedEventHandler(&second));
    EXPECT_FALSE(Handler().UnregisterConnectionEstablishedEventHandler(&second));
    Accept(2);
    EXPECT_EQ(std::vector<OcaSessionID>{2}, first.m_sessions);
    EXPECT_TRUE(second.m_sessions.empty());
    EXPECT_TRUE(Handler().UnregisterConnectionEstablishedEventHandler(&first));
    // Once the slot is free, another delegate can take it.
    EXPECT_TRUE(Handler().RegisterConnectionEstablishedEventHandler(&second));
    EXPECT_TRUE(Handler().UnregisterConnectionEstablishedEventHandler(&second));

    RecordingLost lostFirst;
    RecordingLost lostSecond;
    EXPECT_TRUE(Handler().RegisterConnectionLostEventHandler(&lostFirst));
    EXPECT_FALSE(Handler().RegisterConnectionLostEventHandler(&lostSecond));
    EXPECT_FALSE(Handler().UnregisterConnectionLostEventHandler(&lostSecond));
    EXPECT_TRUE(Handler().UnregisterConnectionLostEventHandler(&lostFirst));
}

// ---- Notifications ----

TEST_F(OcaCommandHandlerTest, EmptyNotificationListSucceedsWithoutSending)
{
    const std::vector<OcaNotificationData> none;
    // An empty list succeeds without calling the network.
    EXPECT_TRUE(Handler().SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, 2, none, OcaNetworkAddress()));
    EXPECT_TRUE(m_network->SentNotificationCalls().empty());
}

TEST_F(OcaCommandHandlerTest, NotificationsGoOutTogetherOverTheSessionsNetwork)
{
    Accept(2);
    const OcaEventData event(MakeEvent());
    const std::vector<OcaNotificationData> notifications = {
        OcaNotificationData(0x4001, OcaMethodID(3, 1), OcaBlob(2, gs_contextBytes), &event),
        OcaNotificationData(0x4002, OcaMethodID(3, 1), OcaBlob(), &event)};
    EXPECT_TRUE(Handler().SendNotifications(OCANOTIFICATIONDELIVERYMODE_FAST, 2, notifications, OcaNetworkAddress()));

    const std::vector<FakeControlNetwork::SentNotifications> calls(m_network->SentNotificationCalls());
    // Both notifications go to the network in one call.
    ASSERT_EQ(1U, calls.size());
    EXPECT_EQ(OCANOTIFICATIONDELIVERYMODE_FAST, calls[0].deliveryMode);
    EXPECT_EQ(2, calls[0].sessionID);
    ASSERT_EQ(2U, calls[0].notifications.size());
    EXPECT_EQ(0x4001U, calls[0].notifications[0].targetONo);
    EXPECT_EQ(2, calls[0].notifications[0].parameterCount);
    // Two parameters: the context blob as a length of 2 plus its bytes "AA BB", then the event as
    // the 5001 source "00 00 13 89" and the event ID "00 01 00 01".
    EXPECT_EQ("00 02 AA BB 00 00 13 89 00 01 00 01", ToHex(calls[0].notifications[0].parameters));
    EXPECT_EQ(0x4002U, calls[0].notifications[1].targetONo);
    EXPECT_EQ(0, m_network->OutstandingMessages());
}

TEST_F(OcaCommandHandlerTest, NotificationThatIsNotHandedOverMakesTheResultFalse)
{
    Accept(2);
    const OcaEventData event(MakeEvent());
    const std::vector<OcaNotificationData> notifications = {
        OcaNotificationData(0x4001, OcaMethodID(3, 1), OcaBlob(), &event)};

    // Without notification messages to lend, the network is still called, but with an empty list,
    // and the result is false.
    m_network->SetMessagesAvailable(OcaHeader::OCA_MSG_NTF, false);
    EXPECT_FALSE(Handler().SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, 2, notifications,
                                             OcaNetworkAddress()));
    EXPECT_TRUE(Log().HasMessage("No notification message could be retrieved from the pool. Notification is not sent."));
    ASSERT_EQ(1U, m_network->SentNotificationCalls().size());
    EXPECT_TRUE(m_network->SentNotificationCalls()[0].notifications.empty());

    m_network->SetMessagesAvailable(OcaHeader::OCA_MSG_NTF, true);
    // A failed send also makes the result false, and each lent message is still given back.
    m_network->SetSendStatus(OCASTATUS_DEVICE_ERROR);
    EXPECT_FALSE(Handler().SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, 2, notifications,
                                             OcaNetworkAddress()));
    EXPECT_EQ(0, m_network->OutstandingMessages());
}

TEST_F(OcaCommandHandlerTest, NotificationForASessionWithoutNetworkFails)
{
    const OcaEventData event(MakeEvent());
    const std::vector<OcaNotificationData> notifications = {
        OcaNotificationData(0x4001, OcaMethodID(3, 1), OcaBlob(), &event)};
    // Session 42 was never entered, so no network is found.
    EXPECT_FALSE(Handler().SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, 42, notifications,
                                             OcaNetworkAddress()));
    EXPECT_TRUE(Log().HasMessage("Unable to find network for sessionID 42"));
}

namespace
{
// A network with no answer of its own to whether an address is a session's
// peer, as a network added without that check would be: it leaves the
// question to the interface.
class PeerUnawareNetwork : public FakeControlNetwork
{
public:
    using FakeControlNetwork::FakeControlNetwork;
    bool IsFastDestinationOfSession(OcaSessionID sessionID, const OcaNetworkAddress& destination) override
    {
        // Leaves the answer to the interface's own default.
        return IOcaControlNetwork::IsFastDestinationOfSession(sessionID, destination);
    }
};
} // namespace

TEST_F(OcaCommandHandlerTest, FastDestinationsAreRefusedByANetworkThatCannotTellTheSessionsPeer)
{
    const Ocp1NetworkAddress peer(OcaString("127.0.0.1"), 5000);
    Accept(2);
    // The fake network answers from the peer set for the session, so an address on that host is
    // accepted.
    m_network->SetSessionPeer(2, "127.0.0.1");
    // The question reaches the session's network, which knows its peer.
    EXPECT_TRUE(Handler().IsFastDestinationOfSession(2, peer));

    // A session with the same peer on a network that cannot tell: any host
    // would get the session's fast notifications, so none does.
    PeerUnawareNetwork unaware(gs_networkONo + 1);
    ASSERT_TRUE(unaware.Register());
    unaware.ReportNewConnection(3);
    Handler().Run();
    unaware.SetSessionPeer(3, "127.0.0.1");
    // The interface's default says no even when the address is the session's real peer.
    EXPECT_FALSE(Handler().IsFastDestinationOfSession(3, peer));
    EXPECT_FALSE(Handler().IsFastDestinationOfSession(3, Ocp1NetworkAddress(OcaString("127.0.0.2"), 5000)));
    unaware.Unregister();
}

TEST_F(OcaCommandHandlerTest, LocalNotificationsCallTheTargetsDirectly)
{
    // Initialize with a buffer size creates the local parameter pools that local delivery needs.
    ASSERT_TRUE(Handler().Initialize(4096));
    const OcaEventData event(MakeEvent());
    const std::vector<OcaNotificationData> notifications = {
        OcaNotificationData(6000, OcaMethodID(3, 1), OcaBlob(), &event),
        OcaNotificationData(gs_objectONo, OcaMethodID(3, 1), OcaBlob(2, gs_contextBytes), &event)};
    // One missing recipient makes the result false, but the other recipient is still called.
    EXPECT_FALSE(Handler().SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, OCA_LOCAL_SESSIONID,
                                             notifications, OcaNetworkAddress()));
    EXPECT_TRUE(Log().HasMessage("Object with object number 6000 not found"));
    ASSERT_EQ(1U, m_object->m_calls.size());
    EXPECT_EQ(OCA_LOCAL_SESSIONID, m_object->m_calls[0].sessionID);
    EXPECT_EQ(OcaMethodID(3, 1), m_object->m_calls[0].methodID);
    EXPECT_FALSE(m_object->m_calls[0].withResponse);
    // Host order: the blob length 2 and the object number 5001 little-endian.
    EXPECT_EQ("2:02 00 AA BB 89 13 00 00 01 00 01 00", m_object->m_calls[0].parameters);
    // Local notifications never touch a network.
    EXPECT_TRUE(m_network->SentNotificationCalls().empty());

    // A failing recipient is logged but the notification was delivered.
    m_object->m_result = OCASTATUS_DEVICE_ERROR;
    // The recipient's failure is only logged; delivery counts as done, so the result is true.
    EXPECT_TRUE(Handler().SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, OCA_LOCAL_SESSIONID,
                                            {notifications[1]}, OcaNetworkAddress()));
    EXPECT_TRUE(Log().HasMessage("OCA_MSG_NTF failure execution (rc = 2)"));
}

TEST_F(OcaCommandHandlerTest, LocalNotificationsNeedTheLocalPools)
{
    const OcaEventData event(MakeEvent());
    const std::vector<OcaNotificationData> notifications = {
        OcaNotificationData(gs_objectONo, OcaMethodID(3, 1), OcaBlob(), &event)};

    // A size of 0 creates no pools, so local delivery fails with a log line.
    ASSERT_TRUE(Handler().Initialize(0));
    EXPECT_FALSE(Handler().SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, OCA_LOCAL_SESSIONID,
                                             notifications, OcaNetworkAddress()));
    EXPECT_TRUE(Log().HasMessage("Local notifications cannot be handled"));

    ASSERT_TRUE(Handler().Initialize(4096));
    // A later Initialize keeps the pools the first one created.
    ASSERT_TRUE(Handler().Initialize(16));
    // Still the 4096-byte buffers of the first call that made pools: a
    // notification larger than 16 bytes fits.
    const std::vector<OcaUint8> context(100, 0x55);
    const std::vector<OcaNotificationData> large = {OcaNotificationData(
        gs_objectONo, OcaMethodID(3, 1), OcaBlob(static_cast<OcaUint16>(context.size()), context.data()), &event)};
    EXPECT_TRUE(Handler().SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, OCA_LOCAL_SESSIONID, large,
                                            OcaNetworkAddress()));

    // Shutdown removes the pools, so local delivery fails again.
    Handler().Shutdown();
    EXPECT_FALSE(Handler().SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, OCA_LOCAL_SESSIONID,
                                             notifications, OcaNetworkAddress()));
}

TEST_F(OcaCommandHandlerTest, LocalNotificationThatDoesNotFitFailsAndReleasesTheStateMutex)
{
    // 16-byte buffers: the 20-byte context below cannot fit.
    ASSERT_TRUE(Handler().Initialize(16));
    const OcaEventData event(MakeEvent());
    const std::vector<OcaUint8> context(20, 0x55);
    const std::vector<OcaNotificationData> notifications = {
        OcaNotificationData(gs_objectONo, OcaMethodID(3, 1),
                            OcaBlob(static_cast<OcaUint16>(context.size()), context.data()), &event),
        OcaNotificationData(gs_objectONo, OcaMethodID(3, 1), OcaBlob(), &event)};
    // The first notification fails for size, the second still goes through, and the overall result
    // is false.
    EXPECT_FALSE(Handler().SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, OCA_LOCAL_SESSIONID,
                                             notifications, OcaNetworkAddress()));
    EXPECT_TRUE(Log().Contains("do not fit in internal buffer (size 16)"));
    // The second one was delivered, so the mutex was free again, and the
    // handler still answers.
    EXPECT_EQ(1U, m_object->m_calls.size());
    // The handler still answers after the failure, so the state mutex taken for the failed one was
    // released.
    EXPECT_EQ(2, Handler().CreateSessionID());
}

TEST_F(OcaCommandHandlerTest, LocalNotificationWithoutFreeBufferFailsWithoutHanging)
{
    ASSERT_TRUE(Handler().Initialize(4096));
    const OcaEventData event(MakeEvent());
    const std::vector<OcaNotificationData> toSelf = {
        OcaNotificationData(gs_objectONo, OcaMethodID(3, 1), OcaBlob(), &event)};
    // Each delivery sends the next one from inside the recipient, holding its
    // buffer: three buffers are free, the fourth nested delivery finds none.
    std::vector<bool> results;
    // Each call, made inside the previous recipient, holds its buffer until it returns. The outer
    // call and two nested calls take the three buffers, and the fourth call finds none and is not
    // delivered.
    m_object->m_onExecute = [&]() {
        // The cap of four stops the recursion even if every delivery succeeds.
        if (results.size() < 4)
        {
            results.push_back(static_cast<bool>(Handler().SendNotifications(
                OCANOTIFICATIONDELIVERYMODE_RELIABLE, OCA_LOCAL_SESSIONID, toSelf, OcaNetworkAddress())));
        }
    };
    EXPECT_TRUE(Handler().SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, OCA_LOCAL_SESSIONID, toSelf,
                                            OcaNetworkAddress()));
    EXPECT_EQ(3U, m_object->m_calls.size());
    // Results are pushed innermost first: the fourth call's false, then the third's and the
    // second's true.
    EXPECT_EQ((std::vector<bool>{false, true, true}), results);
    EXPECT_TRUE(Log().HasMessage("No local parameter buffer available, notification for object 5001 is not delivered"));

    // Every buffer went back.
    m_object->m_onExecute = nullptr;
    m_object->m_calls.clear();
    // After the nested calls unwound, a plain delivery finds a buffer again.
    EXPECT_TRUE(Handler().SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, OCA_LOCAL_SESSIONID, toSelf,
                                            OcaNetworkAddress()));
    EXPECT_EQ(1U, m_object->m_calls.size());
}

// Initialize creates the local pool, and freeing the handler without Shutdown trips the assertion
// that the pool is gone.
TEST(OcaCommandHandlerDeathTest, DestroyingTheHandlerBeforeShutdownIsAnError)
{
    EXPECT_DEATH(
        {
            ScopedHostInterface host;
            OcaCommandHandler::GetInstance().Initialize(4096);
            OcaCommandHandler::FreeInstance();
        },
        "(NULL|nullptr) == m_pLocalMessageParameterPool");
}
