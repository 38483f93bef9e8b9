/*
 * Tests the controller-network agent through a command runner that encodes a request, dispatches
 * it to the agent and keeps the encoded response for reading back. A recording delegate subscribed
 * to event 1.1 captures the notifications the agent emits. Each test starts with the device
 * manager initialised and the subscription in place, and tears down in reverse order. The tests
 * cover the agent's identity, DataExported and its event, refused or malformed commands, locks
 * held by another session, methods answered by the agent base, and adding the agent to and
 * removing it from the root block.
 */
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "korvell/KorvellObjectNumbers.h"
#include "korvell/ZavEduziveAgents/KorvellCtrlrNetwork.h"
#include "support/ControlObjectHarness.h"
#include "support/ScopedHostInterface.h"
#include "support/TemporaryDirectory.h"

namespace
{
// The agent's object number, built from the general category and block with the controller-network
// type; the identity test expects it to equal a fixed value.
const OcaONo gs_agentONo(ONO_DEF(ONO_CAT_GENERAL, ONO_BLK_GENERAL, 0, ONO_TYP_CTRLR_NETWORK, 0));
// Two distinct sessions, so the lock tests can have one session hold a lock while the other is
// refused.
const OcaSessionID gs_session(2);
const OcaSessionID gs_otherSession(3);

// Builds the list in the order given; an empty initializer list gives the empty list used by the
// first DataExported case.
OcaList<OcaString> Names(std::initializer_list<const char*> names)
{
    OcaList<OcaString> list;
    for (const char* name : names)
    {
        list.Add(OcaString(name));
    }
    return list;
}

class KorvellCtrlrNetworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT inside SetUp stops the test before its body when initialisation or the
        // subscription fails.
        ASSERT_TRUE(OcaDeviceManager::GetInstance().Initialize());
        // Every count and hex check on m_delegate sees only notifications under this one event ID.
        ASSERT_TRUE(m_agent.AddEventSubscription(OcaEventID(1, 1), m_delegate));
    }

    void TearDown() override
    {
        // Undone in the reverse order of setup: subscription first, then the root block, then the
        // manager; the Shutdown status is discarded.
        m_agent.RemoveEventSubscription(OcaEventID(1, 1));
        OcaBlock::FreeRootBlock();
        static_cast<void>(OcaDeviceManager::GetInstance().Shutdown());
        OcaDeviceManager::FreeInstance();
    }

    ScopedHostInterface m_host;
    // The role string given here is what GET_ROLE must return in the identity test.
    KorvellCtrlrNetwork m_agent{gs_agentONo, true, OcaString("Korvell Controller Network")};
    // Keeps the outputs of the last response, which OutputCount, OutputHex and ReadOutputs read.
    CommandRunner m_runner;
    RecordingEventDelegate m_delegate;
};

TEST_F(KorvellCtrlrNetworkTest, IsAnAgentOfItsOwnClass)
{
    EXPECT_EQ(0x30000b00u, m_agent.GetObjectNumber());
    EXPECT_EQ("1.2.32775", m_agent.GetClassID().ToString().GetString());
    // Compares addresses, so GetClassID must return the static CLASS_ID itself rather than an
    // equal copy.
    EXPECT_EQ(&KorvellCtrlrNetwork::CLASS_ID, &m_agent.GetClassID());
    // The class reports the agent base's version.
    EXPECT_EQ(OcaAgent::CLASS_VERSION, m_agent.GetClassVersion());
    // GET_ROLE is a level 1 method, answered by the root part of the object.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_agent, gs_session, 1, OcaRoot::GET_ROLE));
    std::tuple<OcaString> role;
    ASSERT_TRUE(m_runner.ReadOutputs(role));
    EXPECT_EQ("Korvell Controller Network", std::get<0>(role).GetString());
}

TEST_F(KorvellCtrlrNetworkTest, DataExportedAnswersEmptyAndAnnouncesTheListAsItemChanged)
{
    struct Case
    {
        const char* what;
        OcaList<OcaString> list;
        const char* eventHex;
    };
    // Each case pairs the list that is sent with the exact bytes of the single event the delegate
    // must then hold.
    const Case cases[] = {
        {"empty list", Names({}), "30 00 0B 00 00 01 00 01 00 03 00 01 00 00 05"},
        {"two names", Names({"EP1", "EP2"}),
         "30 00 0B 00 00 01 00 01 00 03 00 01 00 02 00 03 45 50 31 00 03 45 50 32 05"},
        // The same list again is announced again: nothing is kept to compare.
        {"two names again", Names({"EP1", "EP2"}),
         "30 00 0B 00 00 01 00 01 00 03 00 01 00 02 00 03 45 50 31 00 03 45 50 32 05"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared per case so that Count and Hex(0) see only this case's event.
        m_delegate.Clear();
        // DATA_EXPORTED sits at level 3 and takes the list as its only parameter.
        EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_agent, gs_session, 3, KorvellCtrlrNetwork::DATA_EXPORTED,
                                             std::make_tuple(c.list)));
        // The response carries no output parameters, so its encoding is empty as well.
        EXPECT_EQ(0, m_runner.OutputCount());
        EXPECT_EQ("", m_runner.OutputHex());
        ASSERT_EQ(1u, m_delegate.Count());
        EXPECT_EQ(c.eventHex, m_delegate.Hex(0));
    }

    // A one-way command announces the same way.
    m_delegate.Clear();
    // The trailing false sends the command without a response; the event is still emitted.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_agent, gs_session, 3, KorvellCtrlrNetwork::DATA_EXPORTED,
                                         std::make_tuple(Names({"X"})), false));
    EXPECT_EQ(1u, m_delegate.Count());
}

TEST_F(KorvellCtrlrNetworkTest, RefusedCommandsAnnounceNothing)
{
    struct Case
    {
        const char* what;
        OcaUint16 level;
        OcaUint16 index;
        OcaUint8 count;
        const char* hex;
        OcaStatus expected;
    };
    // Unknown indexes at level 3 give BAD_METHOD; a wrong parameter count, a list shorter than it
    // declares or bytes left after the list give PARAMETER_ERROR; level 4 gives DEVICE_ERROR.
    const Case cases[] = {
        {"method 3.2", 3, 2, 1, "00 00", OCASTATUS_BAD_METHOD},
        {"method 3.0", 3, 0, 1, "00 00", OCASTATUS_BAD_METHOD},
        {"no parameter", 3, 1, 0, "", OCASTATUS_PARAMETER_ERROR},
        {"two parameters", 3, 1, 2, "00 00 00 00", OCASTATUS_PARAMETER_ERROR},
        {"a list cut short", 3, 1, 1, "00 02 00 01 41", OCASTATUS_PARAMETER_ERROR},
        {"bytes left over", 3, 1, 1, "00 00 FF", OCASTATUS_PARAMETER_ERROR},
        {"level 4", 4, 1, 1, "00 00", OCASTATUS_DEVICE_ERROR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // SetParameters takes the count apart from the raw bytes, so a case can make the two
        // disagree on purpose.
        OcaMessageParameters parameters(1024);
        const std::vector<std::uint8_t> bytes(HexBytes(c.hex));
        ASSERT_TRUE(parameters.SetParameters(c.count, bytes.data(), static_cast<OcaUint32>(bytes.size())));
        // RunEncoded hands the raw bytes over unchanged, so malformed input reaches the agent's
        // decoding.
        EXPECT_EQ(c.expected, m_runner.RunEncoded(m_agent, gs_session, c.level, c.index, parameters));
    }
    // Checked once after all cases: none of the refused commands emitted an event.
    EXPECT_EQ(0u, m_delegate.Count());
}

TEST_F(KorvellCtrlrNetworkTest, AnotherSessionsCompleteLockRefusesDataExported)
{
    // Sends DataExported with a one-name list from the given session and returns the status.
    const auto dataExported = [this](OcaSessionID sessionID)
    {
        return m_runner.Run(m_agent, sessionID, 3, KorvellCtrlrNetwork::DATA_EXPORTED,
                            std::make_tuple(Names({"EP1"})));
    };

    // With the other session holding the object lock, only that session is served; the first is
    // refused with no event.
    ASSERT_EQ(OCASTATUS_OK, m_agent.Lock(gs_otherSession));
    EXPECT_EQ(OCASTATUS_LOCKED, dataExported(gs_session));
    EXPECT_EQ(0u, m_delegate.Count());
    EXPECT_EQ(OCASTATUS_OK, dataExported(gs_otherSession));
    EXPECT_EQ(1u, m_delegate.Count());
    ASSERT_EQ(OCASTATUS_OK, m_agent.Unlock(gs_otherSession));

    // A remote session may lock the whole device only where remote
    // administration is allowed.
    m_delegate.Clear();
    TemporaryDirectory::WriteFile(m_host.ConfigFile(), "AllowRemoteAdministration=1\n");
    // Initialised again so that the configuration object reads the flag just written to the file.
    ASSERT_TRUE(OcfHostInterface::GetInstance().GetConfigurationObject()->Initialize());
    // A whole-device lock by the other session refuses the agent's command just as the object lock
    // did.
    ASSERT_EQ(OCASTATUS_OK, OcaDeviceManager::GetInstance().Lock(gs_otherSession));
    EXPECT_EQ(OCASTATUS_LOCKED, dataExported(gs_session));
    EXPECT_EQ(0u, m_delegate.Count());
    ASSERT_EQ(OCASTATUS_OK, OcaDeviceManager::GetInstance().Unlock(gs_otherSession));

    // A read-only lock keeps others from changing the agent, and DataExported
    // changes nothing.
    ASSERT_EQ(OCASTATUS_OK, m_agent.LockReadonly(gs_otherSession));
    // The delegate was cleared before the device lock and nothing fired under it, so this count of
    // one is this call's event alone.
    EXPECT_EQ(OCASTATUS_OK, dataExported(gs_session));
    EXPECT_EQ(1u, m_delegate.Count());
}

TEST_F(KorvellCtrlrNetworkTest, AgentMethodsAreAnsweredByTheAgentBase)
{
    // Level 2 methods are answered by the OcaAgent base, not by this class.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_agent, gs_session, 2, OcaAgent::SET_LABEL,
                                         std::make_tuple(OcaString("Desk B"))));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_agent, gs_session, 2, OcaAgent::GET_LABEL));
    std::tuple<OcaString> label;
    ASSERT_TRUE(m_runner.ReadOutputs(label));
    EXPECT_EQ("Desk B", std::get<0>(label).GetString());
    // Index 9 is not an agent method, so the base answers BAD_METHOD.
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(m_agent, gs_session, 2, 9));
}

TEST_F(KorvellCtrlrNetworkTest, InitializeAndTerminateAddAndRemoveTheAgentInTheRootBlock)
{
    const std::string failure("Adding KorvellCtrlrMsgs object to the root block failed");
    OcaBlock& root(OcaBlock::GetRootBlock());
    // Initialize registers the agent in the root block under its object number.
    EXPECT_EQ(OCASTATUS_OK, m_agent.Initialize());
    EXPECT_EQ(&m_agent, root.GetObject(gs_agentONo));
    EXPECT_FALSE(m_host.Sink().Contains(failure));

    // The block refuses an agent it already holds.
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, m_agent.Initialize());
    // Exactly one error-level line is expected: the one from the refused second Initialize.
    std::size_t errors(0);
    for (const RecordingLogSink::Line& line : m_host.Sink().Lines())
    {
        errors += (OCA_LOG_LVL_ERROR == line.level) ? 1 : 0;
    }
    EXPECT_EQ(1u, errors);
    EXPECT_TRUE(m_host.Sink().Contains(failure));
    EXPECT_EQ(&m_agent, root.GetObject(gs_agentONo));

    // Terminate takes the agent out of the root block; the second call on an agent already removed
    // is tolerated.
    m_agent.Terminate();
    EXPECT_EQ(nullptr, root.GetObject(gs_agentONo));
    m_agent.Terminate();
    // A terminated agent can be registered again.
    EXPECT_EQ(OCASTATUS_OK, m_agent.Initialize());
    EXPECT_EQ(&m_agent, root.GetObject(gs_agentONo));
    // Leaves the root block without the fixture's agent before TearDown frees the block.
    m_agent.Terminate();
}

} // namespace
