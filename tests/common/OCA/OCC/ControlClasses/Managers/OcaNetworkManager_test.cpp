/*
 * Registers fake networks with the network manager singleton and checks its behaviour. It raises
 * one event per real list change and answers lookups in ascending object number order. It undoes a
 * partly failed security switch and stops passing on the reset key at the first refusal without
 * ever logging the key. The fixture subscribes a recording delegate, creates fakes numbered 9000
 * to 9002, and frees the network manager, root block and device manager singletons in TearDown.
 */
#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "support/ControlObjectHarness.h"
#include "support/FakeOcaNetwork.h"
#include "support/ScopedHostInterface.h"

namespace
{
// Session 2 stands in as a remote caller for the OCA method runs.
const OcaSessionID gs_session2(2);

class OcaNetworkManagerListTest : public ::testing::Test
{
protected:
    // The fakes are fixture members, so they are destroyed only after TearDown has freed the
    // manager.
    OcaNetworkManagerListTest()
        : m_host(), m_manager(OcaNetworkManager::GetInstance()), m_first(9000), m_second(9001), m_third(9002)
    {
        EXPECT_TRUE(m_manager.AddEventSubscription(OcaEventID(1, 1), m_events));
    }

    void TearDown() override
    {
        OcaNetworkManager::FreeInstance();
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    void AddAll()
    {
        // Out of order on purpose: the manager walks them ascending.
        ASSERT_TRUE(m_manager.AddNetwork(m_third));
        ASSERT_TRUE(m_manager.AddNetwork(m_first));
        ASSERT_TRUE(m_manager.AddNetwork(m_second));
        // The three add events are cleared so tests count only what follows.
        m_events.Clear();
    }

    ScopedHostInterface m_host;
    OcaNetworkManager& m_manager;
    FakeOcaNetwork m_first;
    FakeOcaNetwork m_second;
    FakeOcaNetwork m_third;
    RecordingEventDelegate m_events;
    CommandRunner m_runner;
};
}

TEST_F(OcaNetworkManagerListTest, NetworksAreRegisteredOnceWithOneEventEach)
{
    EXPECT_TRUE(m_manager.AddNetwork(m_first));
    ASSERT_EQ(1u, m_events.Count());
    // The add event comes from emitter 6 with a list of one number, 9000 encoded as 00 00 23 28.
    EXPECT_EQ("00 00 00 06 00 01 00 01 00 03 00 01 00 01 00 00 23 28 04", m_events.Hex(0));

    // Same agent again, and another agent of the same object number.
    FakeOcaNetwork twin(9000);
    // Adding the same agent again, or another agent with a registered number, returns false and
    // raises nothing.
    EXPECT_FALSE(m_manager.AddNetwork(m_first));
    EXPECT_FALSE(m_manager.AddNetwork(twin));
    EXPECT_EQ(1u, m_events.Count());
    EXPECT_EQ(&m_first, m_manager.GetNetwork(9000));

    // Only the registered agent removes its number.
    m_manager.RemoveNetwork(twin);
    EXPECT_EQ(1u, m_events.Count());
    // Removing the registered agent raises a second event with an empty list; removing it again
    // does nothing.
    m_manager.RemoveNetwork(m_first);
    ASSERT_EQ(2u, m_events.Count());
    EXPECT_EQ("00 00 00 06 00 01 00 01 00 03 00 01 00 00 06", m_events.Hex(1));
    EXPECT_EQ(nullptr, m_manager.GetNetwork(9000));
    m_manager.RemoveNetwork(m_first);
    EXPECT_EQ(2u, m_events.Count());
}

TEST_F(OcaNetworkManagerListTest, ListsAnswerTheAgentsOnly)
{
    ASSERT_TRUE(m_manager.AddNetwork(m_first));
    // Method 1 lists the one registered number as a count of 1 then 9000; methods 2 to 4 answer
    // empty lists.
    const char* const expected[] = {"00 01 00 00 23 28", "00 00", "00 00", "00 00"};
    for (OcaUint16 index(1); index <= 4; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_manager, gs_session2, 3, index));
        EXPECT_EQ(expected[index - 1], m_runner.OutputHex());
    }
}

TEST_F(OcaNetworkManagerListTest, CommandHandlerLookUps)
{
    AddAll();
    // The three null slots are replaced by the networks in ascending object number, whatever order
    // AddAll used.
    std::vector<IOcaControlNetwork*> controlNetworks(3, nullptr);
    m_manager.GetControlNetworks(controlNetworks);
    const std::vector<IOcaControlNetwork*> ascending = {&m_first, &m_second, &m_third};
    EXPECT_EQ(ascending, controlNetworks);

    std::vector<IOcaSelectableNetwork*> selectables(2, nullptr);
    m_manager.GetSelectableNetworks(selectables);
    // No selectable networks are registered, so the two prefilled slots are cleared.
    EXPECT_TRUE(selectables.empty());

    EXPECT_EQ(&m_second, m_manager.GetNetwork(9001));
    EXPECT_EQ(nullptr, m_manager.GetNetwork(9003));
    // GetControlNetwork gives null for 9001 even though GetNetwork finds it.
    EXPECT_EQ(nullptr, m_manager.GetControlNetwork(9001));

    FakeOcaNetwork stranger(9003);
    // A registered network passes only as a control network; a fake never added fails, and so does
    // one after its removal.
    EXPECT_TRUE(m_manager.IsValidNetwork(static_cast<const IOcaControlNetwork*>(&m_third)));
    EXPECT_FALSE(m_manager.IsValidNetwork(static_cast<const IOcaControlNetwork*>(&stranger)));
    EXPECT_FALSE(m_manager.IsValidNetwork(static_cast<const IOcaSelectableNetwork*>(&m_third)));
    m_manager.RemoveNetwork(m_third);
    EXPECT_FALSE(m_manager.IsValidNetwork(static_cast<const IOcaControlNetwork*>(&m_third)));
}

TEST_F(OcaNetworkManagerListTest, RefusedSecuritySwitchIsUndoneOnTheNetworksAlreadySwitched)
{
    AddAll();
    // The first switch succeeds, calling enable once on each network.
    EXPECT_TRUE(m_manager.EnableControlSecurity());
    EXPECT_EQ(1, m_third.m_enableCalls);

    m_third.m_enableResult = false;
    // With 9002 refusing, the ascending walk reaches it last; 9000 and 9001, already switched, get
    // one disable each as an undo, and the refusing one gets none.
    EXPECT_FALSE(m_manager.EnableControlSecurity());
    EXPECT_EQ(2, m_first.m_enableCalls);
    EXPECT_EQ(2, m_second.m_enableCalls);
    EXPECT_EQ(2, m_third.m_enableCalls);
    EXPECT_EQ(1, m_first.m_disableCalls);
    EXPECT_EQ(1, m_second.m_disableCalls);
    EXPECT_EQ(0, m_third.m_disableCalls);

    m_second.m_disableResult = false;
    // With 9001 refusing to disable, 9000 gets its second disable, 9002 is never reached, and 9000
    // is enabled again (its third enable) while 9001 gets no new enable.
    EXPECT_FALSE(m_manager.DisableControlSecurity());
    EXPECT_EQ(2, m_first.m_disableCalls);
    EXPECT_EQ(2, m_second.m_disableCalls);
    EXPECT_EQ(0, m_third.m_disableCalls);
    EXPECT_EQ(3, m_first.m_enableCalls);
    EXPECT_EQ(2, m_second.m_enableCalls);
}

TEST_F(OcaNetworkManagerListTest, ResetKeyWithoutNetworksIsAccepted)
{
    const OcaUint8 key[16] = {};
    // With no networks nothing can refuse the key, so the status is OK.
    EXPECT_EQ(OCASTATUS_OK, m_manager.SetResetKey(OcaBlobFixedLen<16>(key), OcaNetworkAddress(), 2));
}

TEST_F(OcaNetworkManagerListTest, ResetKeyStopsAtTheFirstRefusingNetworkAndIsNeverLogged)
{
    AddAll();
    // The second network in ascending order refuses, so the walk stops there and its status is
    // returned.
    m_second.m_resetKeyStatus = OCASTATUS_PROCESSING_FAILED;
    const OcaUint8 key[16] = {0xDE, 0xAD, 0xBE, 0xEF, 0xCA, 0xFE, 0xBA, 0xBE,
                              0xDE, 0xAD, 0xBE, 0xEF, 0xCA, 0xFE, 0xBA, 0xBE};
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, m_manager.SetResetKey(OcaBlobFixedLen<16>(key), OcaNetworkAddress(), 2));
    EXPECT_EQ(1, m_first.m_resetKeyCalls);
    EXPECT_EQ(1, m_second.m_resetKeyCalls);
    EXPECT_EQ(0, m_third.m_resetKeyCalls);
    // The failure is logged with the network's number and return code.
    EXPECT_TRUE(m_host.Sink().HasMessage("Unable to set reset key on network 9001 (rc = 10)"));
    // Every log line, lowercased and without spaces, must lack the key's first four bytes as hex
    // text, and the raw line must lack those four bytes too.
    for (const std::string& line : m_host.Sink().Texts())
    {
        std::string folded(line);
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        folded.erase(std::remove(folded.begin(), folded.end(), ' '), folded.end());
        EXPECT_EQ(std::string::npos, folded.find("deadbeef")) << line;
        EXPECT_EQ(std::string::npos, line.find(std::string(reinterpret_cast<const char*>(key), 4))) << line;
    }
}
