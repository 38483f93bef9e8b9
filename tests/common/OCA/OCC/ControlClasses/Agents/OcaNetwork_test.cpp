/*
 * Exercises the network agent base class through FakeOcaNetwork, which counts SetIDAdvertised
 * calls and can be set to fail or to report another value. Tests cover class identity, level-3
 * dispatch, and refusal of host-changing methods to remote sessions unless the host configuration
 * allows remote administration. They also cover read-only locks, events carrying the value read
 * back, media port bookkeeping, the inert reader and writer, and pool sizing with registration in
 * the network manager between Initialize and Teardown. The fixture subscribes to property changes
 * at construction. TearDown shuts the device manager down only when a test started it, then frees
 * the singletons.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Agents/OcaNetwork.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCF/OcaConnectParameters.h"
#include "support/ControlObjectHarness.h"
#include "support/FakeOcaNetwork.h"
#include "support/ScopedHostInterface.h"
#include "support/TemporaryDirectory.h"

namespace
{
// Remote sessions; the local one is OCA_LOCAL_SESSIONID.
const OcaSessionID gs_session2(2);
const OcaSessionID gs_session3(3);
// 0x1000 is 4096, the network number in the media port log lines.
const OcaONo gs_networkONo(0x1000);

// The node ID's bytes are the text's characters without a terminator. The length is cast to 16
// bits, so the text must stay under 65536 bytes.
OcaNetworkNodeID NodeID(const char* text)
{
    const std::string value(text);
    return OcaNetworkNodeID(OcaBlob(static_cast<OcaUint16>(value.size()), reinterpret_cast<const OcaUint8*>(value.data())));
}

class OcaNetworkTest : public ::testing::Test
{
protected:
    // Subscribes to the level-1 property-changed event before any test body runs, so every event
    // the network raises lands in m_events.
    OcaNetworkTest() : m_host(), m_network(gs_networkONo), m_runner(), m_events()
    {
        EXPECT_TRUE(m_network.AddEventSubscription(OcaEventID(1, 1), m_events));
    }

    void TearDown() override
    {
        // Only tests that called AllowRemoteAdministration initialized the device manager, so only
        // they shut it down.
        if (m_deviceManagerUp)
        {
            static_cast<void>(OcaDeviceManager::GetInstance().Shutdown());
        }
        // The network manager is freed before the root block and the device manager.
        OcaNetworkManager::FreeInstance();
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    // Remote sessions may then change the host.
    void AllowRemoteAdministration()
    {
        // Writes the setting into the host's config file, reloads it, then initializes the device
        // manager and flags it for shutdown in TearDown.
        TemporaryDirectory::WriteFile(m_host.ConfigFile(), "AllowRemoteAdministration=1\n");
        ASSERT_TRUE(OcfHostInterface::GetInstance().GetConfigurationObject()->Initialize());
        ASSERT_TRUE(OcaDeviceManager::GetInstance().Initialize());
        m_deviceManagerUp = true;
    }

    ScopedHostInterface m_host;
    // Declared after m_host, so the host interface exists when the network is built.
    FakeOcaNetwork m_network;
    CommandRunner m_runner;
    RecordingEventDelegate m_events;
    bool m_deviceManagerUp = false;
};
}

TEST_F(OcaNetworkTest, IdentityIsClassOneTwoOneVersionTwo)
{
    const OcaUint16 fields[] = {1, 2, 1};
    // The class ID has three fields, 1.2.1.
    EXPECT_EQ(OcaClassID(3, fields), m_network.GetClassID());
    EXPECT_EQ(2, m_network.GetClassVersion());
}

TEST_F(OcaNetworkTest, ExecuteAnswersItsOwnLevelAndPassesOthersToTheAgent)
{
    struct Case
    {
        OcaUint16 level;
        OcaUint16 index;
        OcaStatus status;
        const char* output;
    };
    // Each row holds a level-3 index, its expected status and, for OK, its marshalled output.
    // Indexes 0 and 14 lie outside the methods. Level 2 falls through to the agent.
    const Case cases[] = {
        {3, 0, OCASTATUS_BAD_METHOD, ""},
        {3, 14, OCASTATUS_BAD_METHOD, ""},
        {3, 1, OCASTATUS_OK, "01"},          // link type: wired Ethernet
        {3, 2, OCASTATUS_OK, "00 00"},       // empty node ID
        {3, 4, OCASTATUS_OK, "01"},          // OCP.1
        {3, 5, OCASTATUS_OK, "00"},          // no media protocol
        {3, 6, OCASTATUS_OK, "01"},          // ready, from the subclass
        {3, 7, OCASTATUS_OK, "00 00 00 01 00 00 00 02"},
        {3, 8, OCASTATUS_OK, ""},
        {3, 9, OCASTATUS_OK, "00 00"},
        {3, 11, OCASTATUS_OK, "00 00"},
        {3, 12, OCASTATUS_OK, ""},
        {3, 13, OCASTATUS_PERMISSION_DENIED, ""},  // Shutdown: not for remote sessions
        {2, 1, OCASTATUS_OK, "00 00"},       // the agent's GetLabel
    };
    for (const Case& c : cases)
    {
        // Tags any failure with level and index, since the loop checks many cases.
        SCOPED_TRACE(testing::Message() << c.level << "." << c.index);
        EXPECT_EQ(c.status, m_runner.Run(m_network, gs_session2, c.level, c.index));
        // Output is compared only for calls expected to succeed.
        if (OCASTATUS_OK == c.status)
        {
            EXPECT_EQ(c.output, m_runner.OutputHex());
        }
    }
}

TEST_F(OcaNetworkTest, HostChangesAreForTheLocalSessionUnlessRemoteAdministrationIsAllowed)
{
    const auto nodeID(std::make_tuple(NodeID("n1")));
    const auto interfaces(std::make_tuple(OcaList<OcaNetworkSystemInterfaceID>()));
    // Session 2 is refused 3.3, 3.10 and 3.13 while remote administration is off, and the subclass
    // is never asked to set the ID.
    EXPECT_EQ(OCASTATUS_PERMISSION_DENIED, m_runner.Run(m_network, gs_session2, 3, 3, nodeID));
    EXPECT_EQ(OCASTATUS_PERMISSION_DENIED, m_runner.Run(m_network, gs_session2, 3, 10, interfaces));
    EXPECT_EQ(OCASTATUS_PERMISSION_DENIED, m_runner.Run(m_network, gs_session2, 3, 13));
    EXPECT_EQ(0, m_network.m_setIDCalls);
    // A refusal also logs a warning.
    EXPECT_TRUE(m_host.Sink().Contains("Warning:"));
    // Read again and Startup and ResetStatistics stay open.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_network, gs_session2, 3, 2));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_network, gs_session2, 3, 8));
    // The local session may change the ID and shut down even without remote administration.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_network, OCA_LOCAL_SESSIONID, 3, 3, nodeID));
    EXPECT_EQ(1, m_network.m_setIDCalls);
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_network, OCA_LOCAL_SESSIONID, 3, 13));

    // Once remote administration is enabled, session 2 gets the same rights.
    AllowRemoteAdministration();
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_network, gs_session2, 3, 3, std::make_tuple(NodeID("n2"))));
    EXPECT_EQ(2, m_network.m_setIDCalls);
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_network, gs_session2, 3, 13));
}

TEST_F(OcaNetworkTest, ChangingMethodsRespectAnotherSessionsReadonlyLock)
{
    AllowRemoteAdministration();
    // With session 3 holding a read-only lock, session 2's changing calls 3.3 and 3.12 are refused
    // as locked. Its read 3.1 still succeeds.
    ASSERT_EQ(OCASTATUS_OK, m_network.LockReadonly(gs_session3));
    const auto input(std::make_tuple(NodeID("n1")));
    EXPECT_EQ(OCASTATUS_LOCKED, m_runner.Run(m_network, gs_session2, 3, 3, input));
    EXPECT_EQ(OCASTATUS_LOCKED, m_runner.Run(m_network, gs_session2, 3, 12));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_network, gs_session2, 3, 1));
    EXPECT_EQ(0, m_network.m_setIDCalls);
    // An input that cannot be read leaves the parameter error.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, m_runner.Run(m_network, gs_session3, 3, 3));
}

TEST_F(OcaNetworkTest, SetIDAdvertisedWithTheCurrentValueDoesNothing)
{
    // A default node ID equals the initial value, so the call returns OK without asking the
    // subclass or raising an event.
    EXPECT_EQ(OCASTATUS_OK, m_network.SetIDAdvertised(OcaNetworkNodeID()));
    EXPECT_EQ(0, m_network.m_setIDCalls);
    EXPECT_EQ(0u, m_events.Count());
}

TEST_F(OcaNetworkTest, SetIDAdvertisedReportsTheValueTheSubclassReadsBack)
{
    AllowRemoteAdministration();
    // The subclass reports "xy" on read-back although "ab" is sent, and the event carries "xy".
    m_network.m_reportOtherID = true;
    m_network.m_reportedID = NodeID("xy");
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_network, gs_session2, 3, 3, std::make_tuple(NodeID("ab"))));
    EXPECT_EQ(1, m_network.m_setIDCalls);
    ASSERT_EQ(1u, m_events.Count());
    EXPECT_EQ("00 00 10 00 00 01 00 01 00 03 00 02 00 02 78 79 01", m_events.Hex(0));

    // The stored value is the one sent; the default getter reports it.
    m_network.m_reportOtherID = false;
    OcaNetworkNodeID nodeID;
    // After the subclass stops overriding its report, the getter returns "ab", the value sent.
    EXPECT_EQ(OCASTATUS_OK, m_network.GetIDAdvertised(nodeID));
    EXPECT_EQ(NodeID("ab"), nodeID);
}

TEST_F(OcaNetworkTest, RefusedIDAdvertisedIsLoggedAndLeavesTheValue)
{
    // A status from the subclass is returned and logged with its number. The stored ID stays the
    // default and no event is raised.
    m_network.m_setValueStatus = OCASTATUS_PROCESSING_FAILED;
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, m_network.SetIDAdvertised(NodeID("ab")));
    EXPECT_EQ(0u, m_events.Count());
    EXPECT_TRUE(m_host.Sink().HasMessage("Unable to set the advertised network node ID (rc = 10)"));
    OcaNetworkNodeID nodeID;
    EXPECT_EQ(OCASTATUS_OK, m_network.GetIDAdvertised(nodeID));
    EXPECT_EQ(OcaNetworkNodeID(), nodeID);
}

TEST_F(OcaNetworkTest, FailedReadBackWarnsAndRaisesNoEvent)
{
    // With m_failReadsAfter at 1, reading back after the set fails. SetIDAdvertised returns that
    // failure, logs a warning and raises no event.
    m_network.m_failReadsAfter = 1;
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, m_network.SetIDAdvertised(NodeID("ab")));
    EXPECT_EQ(0u, m_events.Count());
    EXPECT_TRUE(m_host.Sink().HasMessage("Unable to retrieve new value after setting (rc = 10)"));
}

TEST_F(OcaNetworkTest, SetSystemInterfacesRaisesTheListReadBack)
{
    OcaList<OcaNetworkSystemInterfaceID> interfaces;
    interfaces.Add(OcaNetworkSystemInterfaceID(OcaBlob(1, reinterpret_cast<const OcaUint8*>("A")), OcaNetworkAddress()));
    // The empty list equals the initial one, so setting it raises nothing. A new list raises one
    // event and reads back unchanged; setting it again adds no event.
    EXPECT_EQ(OCASTATUS_OK, m_network.SetSystemInterfaces(OcaList<OcaNetworkSystemInterfaceID>()));
    EXPECT_EQ(0u, m_events.Count());
    EXPECT_EQ(OCASTATUS_OK, m_network.SetSystemInterfaces(interfaces));
    ASSERT_EQ(1u, m_events.Count());
    OcaList<OcaNetworkSystemInterfaceID> current;
    EXPECT_EQ(OCASTATUS_OK, m_network.GetSystemInterfaces(current));
    EXPECT_EQ(interfaces, current);
    EXPECT_EQ(OCASTATUS_OK, m_network.SetSystemInterfaces(interfaces));
    EXPECT_EQ(1u, m_events.Count());
}

TEST_F(OcaNetworkTest, MediaPortsAreAddedAndDeletedOnce)
{
    // 0x1388 is 5000, the port number in the log lines. Adding raises one event; adding the same
    // port again is refused and logged without an event.
    EXPECT_EQ(OCASTATUS_OK, m_network.AddNetworkMediaPort(0x1388));
    ASSERT_EQ(1u, m_events.Count());
    EXPECT_EQ("00 00 10 00 00 01 00 01 00 03 00 07 00 01 00 00 13 88 04", m_events.Hex(0));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_network.AddNetworkMediaPort(0x1388));
    EXPECT_EQ(1u, m_events.Count());
    EXPECT_TRUE(m_host.Sink().HasMessage("Network media port 5000 already associated with network 4096"));
    // 3.11 now returns the one port as marshalled bytes.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_network, gs_session2, 3, 11));
    EXPECT_EQ("00 01 00 00 13 88", m_runner.OutputHex());

    // Deleting raises a second event; deleting again is refused and logged, and the count stays at
    // two.
    EXPECT_EQ(OCASTATUS_OK, m_network.DeleteNetworkMediaPort(0x1388));
    ASSERT_EQ(2u, m_events.Count());
    EXPECT_EQ("00 00 10 00 00 01 00 01 00 03 00 07 00 00 06", m_events.Hex(1));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_network.DeleteNetworkMediaPort(0x1388));
    EXPECT_EQ(2u, m_events.Count());
    EXPECT_TRUE(m_host.Sink().HasMessage("Network media port 5000 not associated with network 4096"));
}

TEST_F(OcaNetworkTest, ChangeHooksRaiseCurrentValueEvents)
{
    // Each hook raises one property-changed event carrying the values passed in.
    m_network.StatisticsChanged(OcaNetworkStatistics(3, 4));
    ASSERT_EQ(1u, m_events.Count());
    EXPECT_EQ("00 00 10 00 00 01 00 01 00 03 00 08 00 00 00 03 00 00 00 04 01", m_events.Hex(0));
    m_network.SystemInterfaceIDsChanged(OcaList<OcaNetworkSystemInterfaceID>());
    ASSERT_EQ(2u, m_events.Count());
    EXPECT_EQ("00 00 10 00 00 01 00 01 00 03 00 06 00 00 01", m_events.Hex(1));
}

TEST_F(OcaNetworkTest, DefaultsOfANetworkWithoutItsOwnProtocol)
{
    OcaSessionID session(7);
    // Connect is called through an OcaNetwork reference, so the base implementation answers, with
    // not-implemented.
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED,
              static_cast<OcaNetwork&>(m_network).Connect(OcaUint32(5000), OcaConnectParameters(), session));
    EXPECT_FALSE(m_network.HasReceivedDeviceResetRequest());

    // The dummy reader fails every read and consumes nothing.
    const OcaNetwork& base(m_network);
    const OcaUint8 bytes[] = {1, 2, 3, 4};
    const OcaUint8* cursor(bytes);
    OcaUint32 left(sizeof(bytes));
    OcaUint32 value32(9);
    OcaUint8 raw[2] = {};
    // The read fails whether it asks for a typed value or a raw byte count.
    EXPECT_FALSE(base.GetReader().Read(left, &cursor, value32));
    EXPECT_FALSE(base.GetReader().Read(left, &cursor, 2, raw));
    // The cursor still points at the start and all four bytes remain, so nothing was consumed.
    EXPECT_EQ(bytes, cursor);
    EXPECT_EQ(4u, left);
    OcaString text;
    EXPECT_FALSE(text.Unmarshal(left, &cursor, base.GetReader()));

    // The dummy writer sizes everything 0 and writes nothing.
    EXPECT_EQ(0u, OcaString("abc").GetSize(base.GetWriter()));
    EXPECT_EQ(0u, base.GetWriter().GetSize(OcaUint64(1)));
    // Marshal through the dummy writer leaves the destination pointer where it started.
    OcaUint8 out[4] = {};
    OcaUint8* destination(out);
    OcaString("abc").Marshal(&destination, base.GetWriter());
    EXPECT_EQ(out, destination);
}

// Initialize arguments plus two expected results: the count from GetNrGeneralMessages and the
// pool's maximum count.
struct PoolCase
{
    OcaUint16 connections;
    OcaUint16 messages;
    OcaUint16 notifications;
    OcaUint16 generalMessages;
    OcaUint16 parameterBuffers;
};

class OcaNetworkPoolTest : public OcaNetworkTest, public ::testing::WithParamInterface<PoolCase>
{
};

TEST_P(OcaNetworkPoolTest, InitializeSizesThePoolAndRegisters)
{
    const PoolCase& c(GetParam());
    // The last argument, 1024, is the buffer size each pooled parameter object must report.
    EXPECT_TRUE(m_network.Initialize(c.connections, c.messages, c.notifications, 1024));
    EXPECT_EQ(c.generalMessages, m_network.GetNrGeneralMessages());
    OcaMessageParameters::Pool& pool(m_network.GetMessageParameterPool());
    // Both getters hand out the same pool.
    EXPECT_EQ(&pool, &m_network.InternalGetMessageParameterPool());
    EXPECT_EQ(c.parameterBuffers, pool.GetMaximumCount());
    OcaMessageParameters* buffer(pool.RetrieveObject());
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(1024u, buffer->GetBufferSize());
    pool.ReturnObject(buffer);
    // Initialize registers the network under its object number until Teardown removes it.
    EXPECT_EQ(&m_network, OcaNetworkManager::GetInstance().GetNetwork(gs_networkONo));

    m_network.Teardown();
    EXPECT_EQ(nullptr, OcaNetworkManager::GetInstance().GetNetwork(gs_networkONo));
}

// Three combinations, one with no messages or notifications and one with no connections.
INSTANTIATE_TEST_SUITE_P(Sizes, OcaNetworkPoolTest,
                         ::testing::Values(PoolCase{5, 0, 0, 0, 0}, PoolCase{5, 3, 2, 13, 10},
                                           PoolCase{0, 0, 1, 1, 3}));

TEST_F(OcaNetworkTest, SecondNetworkOfTheSameNumberIsRefusedButGetsItsPool)
{
    // A second network with the same object number as m_network.
    FakeOcaNetwork twin(gs_networkONo);
    EXPECT_TRUE(m_network.Initialize(0, 0, 0, 64));
    // Its Initialize fails because the number is already registered, yet it still gets a pool
    // whose maximum count is 0.
    EXPECT_FALSE(twin.Initialize(0, 0, 0, 64));
    EXPECT_EQ(0, twin.GetMessageParameterPool().GetMaximumCount());
    EXPECT_EQ(&m_network, OcaNetworkManager::GetInstance().GetNetwork(gs_networkONo));
    // The refused twin's teardown leaves the registered network in place.
    twin.Teardown();
    EXPECT_EQ(&m_network, OcaNetworkManager::GetInstance().GetNetwork(gs_networkONo));
    // Unregisters the first network before TearDown frees the manager.
    m_network.Teardown();
}

TEST(OcaNetworkDeathTest, ProgrammingErrorsAreAssertions)
{
    ScopedHostInterface host;
    // The assertion accepts values below the maximum or at least the extension point. 8 and 64
    // both fail it, while 65 below passes.
    EXPECT_DEATH(FakeOcaNetwork(0x1000, static_cast<OcaNetworkMediaProtocol>(8)),
                 "\\(mediaProtocol < OCANETWORKMEDIAPROTOCOL_MAXIMUM\\) \\|\\| \\(mediaProtocol >= "
                 "OCANETWORKMEDIAPROTOCOL_EXTENSION_POINT\\)");
    EXPECT_DEATH(FakeOcaNetwork(0x1000, static_cast<OcaNetworkMediaProtocol>(64)), "OCANETWORKMEDIAPROTOCOL_MAXIMUM");
    FakeOcaNetwork extension(0x1000, static_cast<OcaNetworkMediaProtocol>(65));
    // The pool exists only between Initialize and Teardown. Getting it outside that window
    // asserts, and a second Initialize without Teardown asserts too.
    EXPECT_DEATH(extension.GetMessageParameterPool(), "(NULL|nullptr) != m_messageParameterPool");
    EXPECT_TRUE(extension.Initialize(0, 0, 0, 64));
    EXPECT_DEATH(extension.Initialize(0, 0, 0, 64), "(NULL|nullptr) == m_messageParameterPool");
    extension.Teardown();
    EXPECT_DEATH(extension.GetMessageParameterPool(), "(NULL|nullptr) != m_messageParameterPool");
    // There is no fixture here, so the singletons Initialize created are freed by hand.
    OcaNetworkManager::FreeInstance();
    OcaBlock::FreeRootBlock();
    OcaDeviceManager::FreeInstance();
}
