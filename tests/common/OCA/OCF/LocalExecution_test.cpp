/*
 * Tests the command handler's in-process execution path. A recording agent is added to the root
 * block in SetUp and is then addressed by its object number. Each call stores the session, the
 * method and the marshaled inputs under a mutex, and then runs a replaceable behaviour that writes
 * the answer. Commands only run after Initialize has been given a local buffer size; TearDown
 * shuts the handler down and frees the singletons it touched. The tests cover host-order parameter
 * encoding, failure statuses and log lines, optional outputs, the buffer-size limit, the caps on
 * concurrent commands (using a Gate that holds callers inside the object), nested commands, and
 * one-way logging.
 */
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCF/Messages/OcaMessageResponse.h"
#include "common/OCA/OCF/OcaCommandHandler.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"

namespace
{

// 5001 is the test object's number; other tests use 6001 as a number that is not in the root
// block.
const OcaONo gs_objectONo(5001);
const OcaMethodID gs_method(3, 2);
// Caps every wait, so a hung handler fails the test after five seconds instead of blocking it.
const std::chrono::seconds gs_bound(5);

typedef std::tuple<OcaUint16> OneOutput;
typedef std::tuple<OcaUint16, OcaUint16, OcaUint16> ThreeOutputs;

// A root-block member whose answer the test chooses; it notes what it was
// called with.
class LocalObject : public OcaAgent
{
public:
    // The response pointer is null for one-way commands, as OneWayCommandsOnlyLogTheirFailures
    // checks.
    typedef std::function<OcaStatus(const IOcaWriter&, OcaMessageResponse*)> Behaviour;

    LocalObject() : OcaAgent(gs_objectONo, static_cast<OcaBoolean>(true), OcaString("Local")) {}

    // Records under the mutex because several threads may call at once. Inputs are stored as
    // "count:hex", for example "1:01 00 00 00" for one OcaInt32 of 1. The behaviour runs after the
    // lock is released, so a behaviour that blocks on a Gate or issues nested commands does not
    // hold the mutex.
    OcaStatus Execute(const IOcaReader&, const IOcaWriter& writer, OcaSessionID sessionID, const OcaMethodID& methodID,
                      const OcaMessageParameters& parameters, OcaMessageResponse* response) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_sessions.push_back(sessionID);
            m_methods.push_back(methodID);
            m_inputs.push_back(std::to_string(parameters.GetParameterCount()) + ":" +
                               ToHex(parameters.GetParameters(), parameters.GetParameterSize()));
        }
        return m_behaviour(writer, response);
    }

    std::size_t CallCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_inputs.size();
    }

    // The default answer is one OcaUint16 of 0x0102. A one-way call with a null response still
    // yields OK; a failed write yields a buffer overflow.
    Behaviour m_behaviour = [](const IOcaWriter& writer, OcaMessageResponse* response) {
        return ((nullptr == response) || response->WriteParameters(OneOutput(0x0102), writer))
                   ? OCASTATUS_OK
                   : OCASTATUS_BUFFER_OVERFLOW;
    };
    std::mutex m_mutex;
    std::vector<OcaSessionID> m_sessions;
    std::vector<OcaMethodID> m_methods;
    std::vector<std::string> m_inputs;
};

// Holds callers inside the object until opened, and lets the test wait
// until a number of them are inside.
class Gate
{
public:
    // Counts the caller as inside and wakes any waiter before blocking until Open. The wait is
    // bounded, so a test that never opens the gate still lets its callers return.
    void Pass()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_inside;
        m_changed.notify_all();
        (void)m_changed.wait_for(lock, gs_bound, [this] { return m_open; });
    }
    // Returns false if fewer than count callers arrived within the bound.
    bool WaitForInside(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, gs_bound, [this, count] { return m_inside >= count; });
    }
    // Sets the flag under the lock and wakes all held callers at once.
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_inside = 0;
    bool m_open = false;
};

class LocalExecutionTest : public ::testing::Test
{
protected:
    // The handler finds the object only through the root block, so a failed add stops the test
    // before any command runs.
    void SetUp() override { ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(m_object)); }

    // The handler is shut down before it is freed, and the object is removed by number before the
    // root block is freed. The managers are freed too, so each test starts from fresh singletons.
    void TearDown() override
    {
        OcaCommandHandler::GetInstance().Shutdown();
        OcaCommandHandler::FreeInstance();
        OcaBlock::GetRootBlock().RemoveObject(gs_objectONo);
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
        OcaNetworkManager::FreeInstance();
    }

    static OcaCommandHandler& Handler() { return OcaCommandHandler::GetInstance(); }
    RecordingLogSink& Log() { return m_host.Sink(); }

    // A call with one input and one output, as most getters make.
    OcaStatus CallWithResponse(OcaONo targetONo, OcaUint8& nrOutParams, OcaUint16& output)
    {
        // The caller's output value also seeds the output tuple, and the result is copied back
        // after the call. Both flags are false, as in most tests here.
        OneOutput outputs(output);
        const OcaStatus status(Handler().ExecuteLocalCommandWithResponse(
            targetONo, gs_method, std::tuple<OcaInt32>(7), outputs, false, false, nrOutParams));
        output = std::get<0>(outputs);
        return status;
    }

    ScopedHostInterface m_host;
    LocalObject m_object;
};

TEST_F(LocalExecutionTest, RunsTheObjectInProcessWithHostOrderParameters)
{
    ASSERT_TRUE(Handler().Initialize(4096));
    m_object.m_behaviour = [](const IOcaWriter& writer, OcaMessageResponse* response) {
        EXPECT_TRUE(response->WriteParameters(std::tuple<OcaString, OcaUint16>(OcaString("ok"), 0x0304), writer));
        return OCASTATUS_OK;
    };
    std::tuple<OcaString, OcaUint16> outputs;
    // Starts at 9 so the test proves the handler sets the real count, 2.
    OcaUint8 nrOutParams(9);
    const OcaString text("ab");
    EXPECT_EQ(OCASTATUS_OK, Handler().ExecuteLocalCommandWithResponse(
                                gs_objectONo, gs_method, std::tuple<OcaUint16, const OcaString&>(0x0102, text),
                                outputs, false, false, nrOutParams));

    EXPECT_EQ(2, nrOutParams);
    EXPECT_EQ(OcaString("ok"), std::get<0>(outputs));
    EXPECT_EQ(0x0304, std::get<1>(outputs));
    ASSERT_EQ(1u, m_object.m_sessions.size());
    EXPECT_EQ(OCA_LOCAL_SESSIONID, m_object.m_sessions[0]);
    EXPECT_EQ(gs_method, m_object.m_methods[0]);
    // Host byte order (little-endian on this platform), the string's count first.
    EXPECT_EQ("2:02 01 02 00 61 62", m_object.m_inputs[0]);
    EXPECT_EQ(0u, Log().Count());
}

TEST_F(LocalExecutionTest, FailuresGiveTheirStatusAndLogLine)
{
    struct Case
    {
        const char* name;
        bool initialize;
        OcaONo target;
        OcaStatus objectStatus;
        bool writeOutput;
        OcaStatus expected;
        // An empty text means no log line is expected.
        const char* logLine; // "" for none
        OcaUint8 level;
    };
    // The first case runs before any Initialize, so the handler has no local pools. Each later
    // case calls Initialize again before its call.
    const Case cases[] = {
        {"no local pools", false, gs_objectONo, OCASTATUS_OK, true, OCASTATUS_DEVICE_ERROR,
         "Local commands cannot be handled", OCA_LOG_LVL_ERROR},
        {"unknown object", true, 6001, OCASTATUS_OK, true, OCASTATUS_DEVICE_ERROR, "", 0},
        {"object locked", true, gs_objectONo, OCASTATUS_LOCKED, true, OCASTATUS_LOCKED, "", 0},
        {"answer one value too many", true, gs_objectONo, OCASTATUS_OK, false, OCASTATUS_PARAMETER_ERROR,
         "The response could not be unmarshaled", OCA_LOG_LVL_WARNING},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.initialize)
        {
            ASSERT_TRUE(Handler().Initialize(4096));
        }
        Log().Clear();
        const OcaStatus objectStatus(c.objectStatus);
        // The object always writes one OcaUint16. In the last case the caller expects no outputs,
        // so unmarshaling the answer fails.
        m_object.m_behaviour = [objectStatus](const IOcaWriter& writer, OcaMessageResponse* response) {
            EXPECT_TRUE(response->WriteParameters(OneOutput(0x0102), writer));
            return objectStatus;
        };
        OcaUint8 nrOutParams(9);
        OcaStatus status(OCASTATUS_OK);
        // Holds 0x7777 so the test proves a failed call leaves the caller's outputs as they were.
        std::tuple<OcaUint16> untouched(0x7777);
        if (c.writeOutput)
        {
            status = Handler().ExecuteLocalCommandWithResponse(c.target, gs_method, NullTuple(), untouched, false,
                                                               false, nrOutParams);
            EXPECT_EQ(0x7777, std::get<0>(untouched));
        }
        else
        {
            // Expecting no outputs while the object answers with one.
            NullTuple none;
            status = Handler().ExecuteLocalCommandWithResponse(c.target, gs_method, NullTuple(), none, false, false,
                                                               nrOutParams);
        }
        EXPECT_EQ(c.expected, status);
        // On every failure the output count is reset from 9 to 0.
        EXPECT_EQ(0, nrOutParams);
        if (std::string(c.logLine).empty())
        {
            // The first text is streamed only when the expectation fails, that is, when some line
            // was logged.
            EXPECT_EQ(0u, Log().Count()) << Log().Texts().front();
        }
        else
        {
            EXPECT_TRUE(Log().HasMessage(c.logLine));
            // The level is checked on the last line logged, the one this case produced.
            EXPECT_EQ(c.level, Log().Lines().back().level);
        }
    }
}

TEST_F(LocalExecutionTest, OptionalOutputsMayBeMissing)
{
    ASSERT_TRUE(Handler().Initialize(4096));
    // The object writes only 0x0102. With the second flag true the call still succeeds, sets the
    // count to 1 and leaves the last two outputs untouched.
    ThreeOutputs outputs(0, 0x0808, 0x0909);
    OcaUint8 nrOutParams(0);
    EXPECT_EQ(OCASTATUS_OK, Handler().ExecuteLocalCommandWithResponse(gs_objectONo, gs_method, NullTuple(), outputs,
                                                                      false, true, nrOutParams));
    EXPECT_EQ(1, nrOutParams);
    EXPECT_EQ(ThreeOutputs(0x0102, 0x0808, 0x0909), outputs);
}

TEST_F(LocalExecutionTest, InputsMustFitTheLocalBuffer)
{
    const OcaUint32 bufferSize(16);
    ASSERT_TRUE(Handler().Initialize(bufferSize));
    OcaUint8 nrOutParams(0);
    OneOutput outputs;

    // A string takes its 2-byte count plus its bytes.
    const OcaString fits(std::string(bufferSize - 2, 'x'));
    EXPECT_EQ(OCASTATUS_OK, Handler().ExecuteLocalCommandWithResponse(
                                gs_objectONo, gs_method, std::tuple<const OcaString&>(fits), outputs, false, false,
                                nrOutParams));
    EXPECT_EQ(1u, m_object.CallCount());

    // 15 characters make 17 bytes, one too many. The call fails before the object runs, so the
    // call count stays at 1.
    const OcaString tooLong(std::string(bufferSize - 1, 'x'));
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, Handler().ExecuteLocalCommandWithResponse(
                                          gs_objectONo, gs_method, std::tuple<const OcaString&>(tooLong), outputs,
                                          false, false, nrOutParams));
    EXPECT_EQ(1u, m_object.CallCount());
    EXPECT_TRUE(Log().HasMessage("Marshaled parameters (size 17) do not fit in internal buffer (size 16)"));

    // The buffer went back: the next command runs.
    EXPECT_EQ(OCASTATUS_OK, Handler().ExecuteLocalCommandWithResponse(
                                gs_objectONo, gs_method, std::tuple<const OcaString&>(fits), outputs, false, false,
                                nrOutParams));
}

TEST_F(LocalExecutionTest, AtMostTwoCommandsWithResponseAndThreeBuffersAreInUse)
{
    struct Case
    {
        const char* name;
        bool withResponse;
        int concurrent;
        const char* logLine;
    };
    // Commands with response allow two at once, so a third fails with a device error. One-way
    // commands allow three, so a fourth is logged and dropped.
    const Case cases[] = {
        {"with response", true, 2, "Unable to execute local command with response"},
        {"one-way", false, 3, "Unable to execute local command"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Handler().Initialize(4096));
        Gate gate;
        m_object.m_behaviour = [&gate](const IOcaWriter& writer, OcaMessageResponse* response) {
            gate.Pass();
            return ((nullptr == response) || response->WriteParameters(OneOutput(0x0102), writer))
                       ? OCASTATUS_OK
                       : OCASTATUS_BUFFER_OVERFLOW;
        };
        const bool withResponse(c.withResponse);
        // Maps any answer other than OK with one output of 0x0102 to a device error, so only a
        // complete, correct answer counts as OK.
        const auto call = [this, withResponse]() {
            if (!withResponse)
            {
                Handler().ExecuteLocalCommand(gs_objectONo, gs_method, std::tuple<OcaInt32>(1));
                return OCASTATUS_OK;
            }
            OcaUint8 nrOutParams(0);
            OcaUint16 output(0);
            const OcaStatus status(CallWithResponse(gs_objectONo, nrOutParams, output));
            return ((OCASTATUS_OK == status) && (1 == nrOutParams) && (0x0102 == output)) ? status
                                                                                           : OCASTATUS_DEVICE_ERROR;
        };

        std::vector<std::future<OcaStatus>> running;
        for (int index(0); index < c.concurrent; ++index)
        {
            // launch::async forces each call onto its own thread, so all of them can be held by
            // the gate together.
            running.push_back(std::async(std::launch::async, call));
        }
        // Waits until every call is inside the object, holding its buffer, before the extra call
        // is tried.
        ASSERT_TRUE(gate.WaitForInside(c.concurrent));

        Log().Clear();
        // The extra call runs on the test thread and must not reach the object, which the
        // unchanged call count below proves. A one-way call reports OK here because
        // ExecuteLocalCommand returns no status.
        EXPECT_EQ(c.withResponse ? OCASTATUS_DEVICE_ERROR : OCASTATUS_OK, call());
        EXPECT_TRUE(Log().HasMessage(c.logLine));
        EXPECT_EQ(static_cast<std::size_t>(c.concurrent), m_object.CallCount());

        // Releases the held calls; each must then finish within the bound and report OK.
        gate.Open();
        for (std::future<OcaStatus>& result : running)
        {
            ASSERT_EQ(std::future_status::ready, result.wait_for(gs_bound));
            EXPECT_EQ(OCASTATUS_OK, result.get());
        }
        // Shutting down and clearing the inputs lets the next case Initialize again with a call
        // count of 0.
        Handler().Shutdown();
        m_object.m_inputs.clear();
    }
}

TEST_F(LocalExecutionTest, AnObjectMayIssueLocalCommandsWhileItRuns)
{
    ASSERT_TRUE(Handler().Initialize(4096));
    OcaStatus nestedStatus(OCASTATUS_DEVICE_ERROR);
    bool nested(false);
    // Only the first call nests, because the flag is set before the inner call; the inner call
    // therefore just answers, so the recursion stops at one level.
    m_object.m_behaviour = [&](const IOcaWriter& writer, OcaMessageResponse* response) {
        if (!nested)
        {
            nested = true;
            OcaUint8 nrOutParams(0);
            OcaUint16 output(0);
            nestedStatus = CallWithResponse(gs_objectONo, nrOutParams, output);
        }
        EXPECT_TRUE(response->WriteParameters(OneOutput(0x0102), writer));
        return OCASTATUS_OK;
    };
    // Runs on its own thread with a bounded wait, so a deadlock between the outer and nested
    // commands fails the test instead of hanging it.
    std::future<OcaStatus> outer(std::async(std::launch::async, [this] {
        OcaUint8 nrOutParams(0);
        OcaUint16 output(0);
        return CallWithResponse(gs_objectONo, nrOutParams, output);
    }));
    ASSERT_EQ(std::future_status::ready, outer.wait_for(gs_bound));
    EXPECT_EQ(OCASTATUS_OK, outer.get());
    EXPECT_EQ(OCASTATUS_OK, nestedStatus);
}

TEST_F(LocalExecutionTest, OneWayCommandsOnlyLogTheirFailures)
{
    // Before Initialize a one-way command only logs and never reaches the object.
    Handler().ExecuteLocalCommand(gs_objectONo, gs_method, std::tuple<OcaInt32>(1));
    EXPECT_TRUE(Log().HasMessage("Local commands cannot be handled"));
    EXPECT_EQ(0u, m_object.CallCount());

    ASSERT_TRUE(Handler().Initialize(4096));
    Log().Clear();
    // An unknown object number gives no log line for a one-way command.
    Handler().ExecuteLocalCommand(6001, gs_method, std::tuple<OcaInt32>(1));
    EXPECT_EQ(0u, Log().Count());

    // A one-way command passes a null response; the status the object returns appears in the log
    // as rc.
    m_object.m_behaviour = [](const IOcaWriter&, OcaMessageResponse* response) {
        EXPECT_EQ(nullptr, response);
        return OCASTATUS_BAD_METHOD;
    };
    Handler().ExecuteLocalCommand(gs_objectONo, gs_method, std::tuple<OcaInt32>(1));
    EXPECT_TRUE(Log().HasMessage("OCA_MSG_CMD failure execution (rc = 11)"));
    // One OcaInt32 of 1 in host order.
    EXPECT_EQ("1:01 00 00 00", m_object.m_inputs.back());

    // Gone again after Shutdown.
    Handler().Shutdown();
    Log().Clear();
    OcaUint8 nrOutParams(0);
    OcaUint16 output(0);
    // After Shutdown a command with response fails as it did before Initialize, with the same log
    // line.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, CallWithResponse(gs_objectONo, nrOutParams, output));
    EXPECT_TRUE(Log().HasMessage("Local commands cannot be handled"));
}

} // namespace
