/*
 * Runs the controller-network agent and a subscribed event handler in one process. It checks that
 * DataExported, called through the proxy, reaches the handler both over a real loopback session
 * and in process. SetUp brings up the subscription manager; the test body then starts the network,
 * registers the agent and handler and opens a TCP session to its own listen port. TearDown stops
 * the loop and unwinds. The handler records each callback as a text line under a mutex, since
 * deliveries come from other threads, and the test waits for the expected number of lines before
 * reading them.
 */
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClassProxies/Managers/OcaSubscriptionManagerProxy.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaEventHandler.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1NetworkAddress.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "korvell/ZavEduziveAgentProxies/KorvellCtrlrNetworkProxy.h"
#include "korvell/ZavEduziveAgents/KorvellCtrlrNetwork.h"
#include "support/BoundedWait.h"
#include "support/HexBytes.h"

namespace
{
const OcaONo gs_agentONo(0x30000b00);
// Object number the handler is registered under in the root block, which the subscriptions name as
// their event target.
const OcaONo gs_handlerONo(9981);

// The receiving controller's handler: one line per announcement,
// "session context-hex emitter [names] change-type".
class EndPointListHandler : public KorvellCtrlrNetworkProxy::EventHandler
{
public:
    EndPointListHandler() : KorvellCtrlrNetworkProxy::EventHandler(gs_handlerONo, false, OcaString("Ctrlr handler"))
    {
    }

    // Only the end-point-list callback is expected. The other two record just their name, so a
    // stray call raises the line count and fails the size checks.
    void OnLabelChanged(OcaSessionID, const OcaBlob&, OcaONo, const OcaString&, OcaPropertyChangeType) override
    {
        Note("OnLabelChanged");
    }
    void OnOwnerChanged(OcaSessionID, const OcaBlob&, OcaONo, OcaONo, OcaPropertyChangeType) override
    {
        Note("OnOwnerChanged");
    }
    void OnEndPointListSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                           const OcaList<OcaString>& endPointList, OcaPropertyChangeType changeType) override
    {
        std::string names;
        // Joins the names with commas, so a list of EP1 and EP2 gives "EP1,EP2" and an empty list
        // gives "".
        for (OcaUint16 i(0); i < endPointList.GetCount(); ++i)
        {
            names += (i == 0 ? "" : ",") + endPointList.GetItem(i).GetString();
        }
        // Example line: "1 01 805309184 [EP1,EP2] 5", where 805309184 is the agent's object number
        // 0x30000b00 in decimal.
        Note(std::to_string(sessionID) + " " + ToHex(context.GetData(), context.GetDataSize()) + " " +
             std::to_string(emitterONo) + " [" + names + "] " + std::to_string(static_cast<int>(changeType)));
    }

    // Returns a copy taken under the lock, so the test can read it while deliveries keep arriving.
    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

private:
    void Note(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(line);
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// One process is both controllers: it hosts the agent and the handler, and
// reaches its own agent over a TCP session to its own listen port.
class KorvellCtrlrNetworkEndToEndTest : public Ocp1NetworkTest
{
protected:
    void SetUp() override
    {
        Ocp1NetworkTest::SetUp();
        ASSERT_TRUE(OcaSubscriptionManager::GetInstance().SetNrEvents(16));
        ASSERT_TRUE(OcaSubscriptionManager::GetInstance().Initialize());
        // Recorded so TearDown shuts the manager down only if SetUp got this far, because a failed
        // ASSERT returns from SetUp early.
        m_subscriptionsUp = true;
    }

    void TearDown() override
    {
        // The controller loop stops first, so no delivery reaches the handler or agent while they
        // are being taken down.
        StopControllerLoop();
        m_agent.Terminate();
        // The handler is a fixture member, so it leaves the root block before the fixture is
        // destroyed.
        OcaBlock::GetRootBlock().RemoveObject(gs_handlerONo);
        if (m_subscriptionsUp)
        {
            static_cast<void>(OcaSubscriptionManager::GetInstance().Shutdown());
        }
        Ocp1NetworkTest::TearDown();
    }

    // Waits at most five seconds for the handler to hold count lines.
    bool WaitForLines(std::size_t count) const
    {
        // True as soon as the handler holds at least count lines; false after five seconds.
        return WaitUntil([&]() { return m_handler.Lines().size() >= count; }, std::chrono::seconds(5));
    }

    static OcaEvent AgentPropertyChanged()
    {
        // The agent's level-1 property-changed event, which DataExported is expected to raise.
        return OcaEvent(gs_agentONo, OcaEventID(1, OcaRoot::OCA_EVENT_PROPERTY_CHANGED));
    }

    KorvellCtrlrNetwork m_agent{gs_agentONo, true, OcaString("Korvell Controller Network")};
    EndPointListHandler m_handler;
    bool m_subscriptionsUp = false;
};

TEST_F(KorvellCtrlrNetworkEndToEndTest, DataExportedReachesTheSubscribedHandlerFastAndInProcess)
{
    Ocp1Network& network(MakeStartedNetwork());
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
    // Port 0 lets the system pick a free port, which is read back later as the fast-delivery
    // address.
    ASSERT_TRUE(network.OpenUdpNotificationSocket(0));
    ASSERT_EQ(OCASTATUS_OK, m_agent.Initialize());
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(m_handler));
    StartControllerLoop();
    // Both ends of the session are in this process.
    WatchControllerLoop();

    OcaCommandHandlerController& controller(OcaCommandHandlerController::GetInstance());
    const OcaSessionID session(
        controller.Connect(NETWORK_ONO, Ocp1ConnectParameters(OcaString("127.0.0.1"),
                                                              network.GetInsecureListenSocketPort(), IPV4, nullptr,
                                                              OcaString("self"), false, OcaString())));
    ASSERT_NE(OCA_INVALID_SESSIONID, session);

    // Over the session: delivered as datagrams to this process's UDP socket.
    const OcaMethod onEvent(gs_handlerONo, OcaEventHandler::GetOnEventMethodID());
    const OcaUint8 fastContext[] = {0xC0, 0x01};
    // Fast mode to the UDP socket's address delivers notifications as datagrams rather than over
    // the TCP session.
    ASSERT_EQ(OCASTATUS_OK,
              OcaSubscriptionManagerProxy::AddSubscription(
                  session, AgentPropertyChanged(), onEvent, OcaBlob(2, fastContext), OCANOTIFICATIONDELIVERYMODE_FAST,
                  Ocp1NetworkAddress(OcaString("127.0.0.1"), network.GetUdpNotificationSocketPort())));
    EXPECT_EQ(OCASTATUS_OK, KorvellCtrlrNetworkProxy::DataExported(session, gs_agentONo, OcaList<OcaString>()));
    ASSERT_TRUE(WaitForLines(1));
    std::vector<std::string> lines(m_handler.Lines());
    ASSERT_EQ(1u, lines.size());
    // The session number at the start of the line is not fixed, so only the tail is matched:
    // context C0 01, the agent's number, no names, change type 5.
    EXPECT_NE(std::string::npos, lines[0].find(" C0 01 805309184 [] 5")) << lines[0];

    // On session 1 the same subscription runs in process, next to the fast one.
    const OcaUint8 localContext[] = {0x01};
    // The local session needs no address; reliable delivery there runs in process.
    ASSERT_EQ(OCASTATUS_OK, OcaSubscriptionManagerProxy::AddSubscription(
                                OCA_LOCAL_SESSIONID, AgentPropertyChanged(), onEvent, OcaBlob(1, localContext),
                                OCANOTIFICATIONDELIVERYMODE_RELIABLE, OcaNetworkAddress()));
    OcaList<OcaString> names;
    names.Add(OcaString("EP1"));
    names.Add(OcaString("EP2"));
    EXPECT_EQ(OCASTATUS_OK, KorvellCtrlrNetworkProxy::DataExported(OCA_LOCAL_SESSIONID, gs_agentONo, names));
    // Both subscriptions receive the second call, which adds two lines after the first.
    ASSERT_TRUE(WaitForLines(3));
    lines = m_handler.Lines();
    ASSERT_EQ(3u, lines.size());
    const std::string local("1 01 805309184 [EP1,EP2] 5");
    // The two deliveries may arrive in either order, so each expected line is looked for in both
    // places.
    EXPECT_TRUE((lines[1] == local) || (lines[2] == local)) << lines[1] << " / " << lines[2];
    EXPECT_TRUE((lines[1].find(" C0 01 805309184 [EP1,EP2] 5") != std::string::npos) ||
                (lines[2].find(" C0 01 805309184 [EP1,EP2] 5") != std::string::npos))
        << lines[1] << " / " << lines[2];

    EXPECT_TRUE(controller.Disconnect(session));
}

} // namespace
