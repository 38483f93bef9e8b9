/*
 * Drives the device manager singleton through its OCA methods and C++ API inside a scoped host
 * interface. It checks status codes, encoded outputs and the property-changed events caught by a
 * recording delegate. The fixture subscribes that delegate in its constructor and calls Initialize
 * only when a test needs the configuration object. TearDown shuts the manager down if Initialize
 * ran, then frees the network manager, root block and device manager singletons. A swappable
 * soft-reset action counts resets and notes the reset cause stored at that moment; the last tests
 * cover the network manager with no networks and the object number range of managers.
 */
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/HostInterface/OCA/OCF/HostInterfaceFunctions.h"
#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "support/ControlObjectHarness.h"
#include "support/FakeOcaNetwork.h"
#include "support/ScopedHostInterface.h"
#include "support/SoftResetRecorder.h"
#include "support/TemporaryDirectory.h"

namespace
{
// Sessions 2 and 3 act as remote sessions, in contrast to OCA_LOCAL_SESSIONID used below.
const OcaSessionID gs_session2(2);
const OcaSessionID gs_session3(3);

// Soft-reset action that notes the stored reset cause at the moment of the
// reset; the recorder is put back at the end of the scope.
IOcfConfigure* gs_configure(nullptr);
// Counts calls to RecordCauseAtReset since the last ScopedResetAction was built.
int gs_resets(0);
ResetCause gs_causeAtReset(POWER_ON);

// Runs in place of the real soft reset; with no configuration object it records POWER_ON,
// otherwise whatever cause that object holds at the moment of the reset.
void RecordCauseAtReset()
{
    ++gs_resets;
    gs_causeAtReset = (nullptr == gs_configure) ? POWER_ON : gs_configure->GetResetCause();
}

class ScopedResetAction
{
public:
    // The counters are reset before the recorder is installed so each test sees only its own
    // resets; the earlier action is kept for the destructor.
    explicit ScopedResetAction(IOcfConfigure* pConfigure)
    {
        gs_configure = pConfigure;
        gs_resets = 0;
        gs_causeAtReset = POWER_ON;
        m_previous = HostInterfaceSetSoftResetAction(&RecordCauseAtReset);
    }
    ~ScopedResetAction()
    {
        // Restores the earlier action and drops the configuration pointer, so later recordings
        // fall back to POWER_ON.
        HostInterfaceSetSoftResetAction(m_previous);
        gs_configure = nullptr;
    }

private:
    HostInterfaceSoftResetAction m_previous;
};

// A manager of its own, to register next to the device manager.
class TestManager : public OcaManager
{
public:
    // The name is passed as both name strings; the constructor's object number checks are
    // exercised by the death test at the end.
    TestManager(OcaONo oNo, const char* name) : OcaManager(oNo, OcaString(name), OcaString(name)) {}
};

class OcaDeviceManagerTest : public ::testing::Test
{
protected:
    // m_manager is a reference to the singleton, so the whole test works on one object until
    // TearDown frees it.
    OcaDeviceManagerTest() : m_host(), m_manager(OcaDeviceManager::GetInstance()), m_runner(), m_events()
    {
        // Subscribes m_events to event 1.1 of the manager; the tests read the captured events as
        // property-changed data.
        EXPECT_TRUE(m_manager.AddEventSubscription(OcaEventID(1, 1), m_events));
    }

    void TearDown() override
    {
        // Shutdown only follows a successful Initialize, which is the only place m_initialized is
        // set.
        if (m_initialized)
        {
            m_manager.Shutdown();
        }
        OcaNetworkManager::FreeInstance();
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    // The events raised while initializing are cleared so each test counts only those it causes.
    void Initialize()
    {
        ASSERT_TRUE(m_manager.Initialize());
        m_initialized = true;
        m_events.Clear();
    }

    // Sets "AllowRemoteAdministration=1" in the settings file and reads it.
    void AllowRemoteAdministration()
    {
        // Writes the settings file of the scoped host and re-initializes the configuration object
        // so the new value takes effect at once.
        TemporaryDirectory::WriteFile(m_host.ConfigFile(), "AllowRemoteAdministration=1\n");
        ASSERT_TRUE(OcfHostInterface::GetInstance().GetConfigurationObject()->Initialize());
    }

    ScopedHostInterface m_host;
    OcaDeviceManager& m_manager;
    CommandRunner m_runner;
    RecordingEventDelegate m_events;
    bool m_initialized = false;
};

TEST_F(OcaDeviceManagerTest, WithoutConfigurationPersistedPropertiesAreDeviceErrors)
{
    // All these level 3 indices fail with a device error while no configuration has been read.
    for (OcaUint16 index : {2, 3, 4, 6, 7, 9, 11, 13, 15, 17, 20})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(OCASTATUS_DEVICE_ERROR, m_runner.Run(m_manager, gs_session2, 3, index));
    }
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, m_manager.SetDeviceName(OcaString("X")));
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, m_manager.SetEnabled(false));
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, m_manager.ClearResetCause());
    // GET_OCA_VERSION needs no configuration and answers "00 01".
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_manager, gs_session2, 3, OcaDeviceManager::GET_OCA_VERSION));
    EXPECT_EQ("00 01", m_runner.OutputHex());
}

TEST_F(OcaDeviceManagerTest, SetterRaisesOneEventOnlyForANewValue)
{
    Initialize();
    // Setting the stored value "Old" again succeeds but raises nothing.
    ASSERT_EQ(OCASTATUS_OK, m_manager.SetDeviceName(OcaString("Old")));
    m_events.Clear();
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_manager, gs_session2, 3, OcaDeviceManager::SET_DEVICE_NAME,
                                         std::make_tuple(OcaString("Old"))));
    EXPECT_EQ(0u, m_events.Count());
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_manager, gs_session2, 3, OcaDeviceManager::SET_DEVICE_NAME,
                                         std::make_tuple(OcaString("New"))));
    // Only the change to "New" raises an event; the getter then returns the text as a two-byte
    // length of 3 and its bytes.
    ASSERT_EQ(1u, m_events.Count());
    // Emitter 1, property 3.4, "New", current changed.
    EXPECT_EQ("00 00 00 01 00 01 00 01 00 03 00 04 00 03 4E 65 77 01", m_events.Hex(0));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_manager, gs_session2, 3, OcaDeviceManager::GET_DEVICE_NAME));
    EXPECT_EQ("00 03 4E 65 77", m_runner.OutputHex());

    // The other persisted texts follow the same pattern with their own property.
    m_events.Clear();
    // In call order these raise events for properties 3.6, 3.7 and 3.12.
    EXPECT_EQ(OCASTATUS_OK, m_manager.SetDeviceRole(OcaString("R")));
    EXPECT_EQ(OCASTATUS_OK, m_manager.SetUserInventoryCode(OcaString("U")));
    EXPECT_EQ(OCASTATUS_OK, m_manager.SetMessage(OcaString("M")));
    ASSERT_EQ(3u, m_events.Count());
    EXPECT_EQ(OcaPropertyID(3, 6), dynamic_cast<const OcaPropertyChangedEventDataBase&>(m_events.Event(0)).GetPropertyID());
    EXPECT_EQ(OcaPropertyID(3, 7), dynamic_cast<const OcaPropertyChangedEventDataBase&>(m_events.Event(1)).GetPropertyID());
    EXPECT_EQ(OcaPropertyID(3, 12), dynamic_cast<const OcaPropertyChangedEventDataBase&>(m_events.Event(2)).GetPropertyID());
}

TEST_F(OcaDeviceManagerTest, DisablingAnOperationalDeviceRaisesEnabledThenState)
{
    Initialize();
    m_manager.SetOperationalState(OcaDeviceManager::OCA_OPSTATE_OPERATIONAL);
    ASSERT_EQ(OCASTATUS_OK, m_manager.SetEnabled(true));
    m_events.Clear();
    // Disabling while operational raises two events in this order: property 3.8 first, then 3.9,
    // which carries the new state.
    EXPECT_EQ(OCASTATUS_OK, m_manager.SetEnabled(false));
    ASSERT_EQ(2u, m_events.Count());
    EXPECT_EQ("00 00 00 01 00 01 00 01 00 03 00 08 00 01", m_events.Hex(0));
    EXPECT_EQ("00 00 00 01 00 01 00 01 00 03 00 09 00 03 01", m_events.Hex(1));
    // GetState answers the same state value the second event carried.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_manager, gs_session2, 3, OcaDeviceManager::GET_STATE));
    EXPECT_EQ("00 03", m_runner.OutputHex());
}

TEST_F(OcaDeviceManagerTest, DeviceStateCombinesOperationalStateEnabledAndError)
{
    Initialize();
    ASSERT_EQ(OCASTATUS_OK, m_manager.SetEnabled(true));
    struct Case
    {
        OcfConfigurationHelper::UpgradeStatus upgrade;
        int state;
    };
    // Before any upgrade notice the state is INITIALIZING even though the device is enabled.
    OcaDeviceState state;
    ASSERT_EQ(OCASTATUS_OK, m_manager.GetState(state));
    EXPECT_EQ(OCADEVICESTATE_INITIALIZING, state);
    // Upgrade start gives UPDATING, a failed finish OPERATIONAL with the ERROR bit, a good finish
    // plain OPERATIONAL; each change raises exactly one event.
    const Case cases[] = {
        {OcfConfigurationHelper::UPGRADE_START, OCADEVICESTATE_UPDATING},
        {OcfConfigurationHelper::UPGRADE_FINISHED_INCORRECT, OCADEVICESTATE_OPERATIONAL | OCADEVICESTATE_ERROR},
        {OcfConfigurationHelper::UPGRADE_FINISHED_CORRECT, OCADEVICESTATE_OPERATIONAL},
    };
    for (const Case& c : cases)
    {
        m_events.Clear();
        m_manager.OnUpgradeStatusChanged(c.upgrade);
        ASSERT_EQ(OCASTATUS_OK, m_manager.GetState(state));
        EXPECT_EQ(c.state, static_cast<int>(state));
        EXPECT_EQ(1u, m_events.Count());
    }
    m_events.Clear();
    // UPGRADE_NONE, logged as status 0, is reported as unknown and raises no event.
    m_manager.OnUpgradeStatusChanged(OcfConfigurationHelper::UPGRADE_NONE);
    EXPECT_TRUE(m_host.Sink().HasMessage("Received unknown upgrade status 0 from host interface"));
    EXPECT_EQ(0u, m_events.Count());
    // While shutting down the state is OPERATIONAL with the DISABLED bit.
    m_manager.SetOperationalState(OcaDeviceManager::OCA_OPSTATE_SHUTTING_DOWN);
    ASSERT_EQ(OCASTATUS_OK, m_manager.GetState(state));
    EXPECT_EQ(OCADEVICESTATE_OPERATIONAL | OCADEVICESTATE_DISABLED, static_cast<int>(state));
}

TEST_F(OcaDeviceManagerTest, ResetIsRefusedWhileUpdatingWithOrWithoutConfiguration)
{
    ScopedResetAction action(nullptr);
    // The reset is refused while updating, both before Initialize and after, and each refusal is
    // logged.
    m_manager.SetOperationalState(OcaDeviceManager::OCA_OPSTATE_UPDATING);
    m_manager.ResetDevice();
    EXPECT_EQ(0, gs_resets);
    EXPECT_TRUE(m_host.Sink().HasMessage("Device reset is not possible because the device is currently updating"));

    Initialize();
    // Clearing the sink makes the second HasMessage prove a fresh refusal was logged.
    m_host.Sink().Clear();
    m_manager.ResetDevice();
    EXPECT_EQ(0, gs_resets);
    EXPECT_TRUE(m_host.Sink().HasMessage("Device reset is not possible because the device is currently updating"));
}

TEST_F(OcaDeviceManagerTest, ResetStoresTheExternalRequestCauseThenResetsOnce)
{
    Initialize();
    IOcfConfigure* pConfigure(m_host.HostInterface().GetConfigurationObject());
    // Clearing first means the cause seen at reset can only be one stored by ResetDevice.
    ASSERT_EQ(OCASTATUS_OK, m_manager.ClearResetCause());
    // Installed after Initialize so the recorder reads the live configuration object.
    ScopedResetAction action(pConfigure);
    m_manager.SetOperationalState(OcaDeviceManager::OCA_OPSTATE_OPERATIONAL);
    // The reset action runs once, and by then the stored cause is already EXTERNAL_REQUEST.
    m_manager.ResetDevice();
    EXPECT_EQ(1, gs_resets);
    EXPECT_EQ(EXTERNAL_REQUEST, gs_causeAtReset);

    m_events.Clear();
    // The stored cause reads back over OCA as one byte.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_manager, gs_session2, 3, OcaDeviceManager::GET_RESET_CAUSE));
    EXPECT_EQ("03", m_runner.OutputHex());
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_manager, gs_session2, 3, OcaDeviceManager::CLEAR_RESET_CAUSE));
    ASSERT_EQ(1u, m_events.Count());
    // Only 41 characters are compared: fourteen bytes at three characters each, less the last
    // space, covering the header and property 3.11 but nothing after.
    EXPECT_EQ("00 00 00 01 00 01 00 01 00 03 00 0B 00 01", m_events.Hex(0).substr(0, 41));
}

TEST_F(OcaDeviceManagerTest, WithoutConfigurationResetHappensWithoutACause)
{
    // With no configuration object there is nowhere to store a cause, yet the reset still runs
    // once.
    ScopedResetAction action(nullptr);
    m_manager.SetOperationalState(OcaDeviceManager::OCA_OPSTATE_OPERATIONAL);
    m_manager.ResetDevice();
    EXPECT_EQ(1, gs_resets);
}

TEST_F(OcaDeviceManagerTest, ResetKeyOnlyFromRemoteSessions)
{
    // An all-zero 16-byte key and a default address; only the statuses and calls are checked.
    const OcaUint8 key[16] = {};
    const auto inputs(std::make_tuple(OcaBlobFixedLen<16>(key), OcaNetworkAddress()));
    // The local session is refused with INVALID_REQUEST, a different status from the remote
    // refusals below.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST,
              m_runner.Run(m_manager, OCA_LOCAL_SESSIONID, 3, OcaDeviceManager::SET_RESET_KEY, inputs));
    // A registered fake network is what receives the key once a set succeeds.
    FakeOcaNetwork network(9000);
    ASSERT_TRUE(OcaNetworkManager::GetInstance().AddNetwork(network));
    // Remote sessions need the setting, also without a configuration object.
    EXPECT_EQ(OCASTATUS_PERMISSION_DENIED,
              m_runner.Run(m_manager, gs_session2, 3, OcaDeviceManager::SET_RESET_KEY, inputs));
    Initialize();
    // Initializing alone is not enough while the setting is off.
    EXPECT_EQ(OCASTATUS_PERMISSION_DENIED,
              m_runner.Run(m_manager, gs_session2, 3, OcaDeviceManager::SET_RESET_KEY, inputs));
    EXPECT_EQ(0, network.m_resetKeyCalls);
    AllowRemoteAdministration();
    // With the setting on, the key reaches the network exactly once.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_manager, gs_session2, 3, OcaDeviceManager::SET_RESET_KEY, inputs));
    // The network learns which session set the key.
    EXPECT_EQ(1, network.m_resetKeyCalls);
    EXPECT_EQ(gs_session2, network.m_resetKeySession);
    OcaNetworkManager::GetInstance().RemoveNetwork(network);
}

TEST_F(OcaDeviceManagerTest, DispatchOfLevelsAndIndices)
{
    // Index 21 is past the last level 3 method, index 0 is never valid, and 2.1 is not a method
    // here; each gives BAD_METHOD.
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(m_manager, gs_session2, 3, 21));
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(m_manager, gs_session2, 3, 0));
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(m_manager, gs_session2, 2, 1));
    // Root methods at level 1 still dispatch; the role comes back as a two-byte length of 13 and
    // the 13 bytes of the name.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_manager, gs_session2, 1, OcaRoot::GET_ROLE));
    EXPECT_EQ("00 0D 44 65 76 69 63 65 4D 61 6E 61 67 65 72", m_runner.OutputHex());
    // The class identification has the same form as each entry of the managers list below.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_manager, gs_session2, 1, OcaRoot::GET_CLASS_IDENTIFICATION));
    EXPECT_EQ("00 03 00 01 00 03 00 01 00 02", m_runner.OutputHex());
}

TEST_F(OcaDeviceManagerTest, ManagersListInObjectNumberOrder)
{
    Initialize();
    OcaNetworkManager& networkManager(OcaNetworkManager::GetInstance());
    // Initializing the network manager enters it in the device manager's list, which raises one
    // event.
    ASSERT_TRUE(networkManager.Initialize());
    ASSERT_EQ(1u, m_events.Count());
    // Entries come in object number order, each with its number, name and class identification.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_manager, gs_session2, 3, OcaDeviceManager::GET_MANAGERS));
    // (1, "DeviceManager", 1.3.1, 2), (6, "NetworkManager", 1.3.6, 2)
    EXPECT_EQ("00 02 "
              "00 00 00 01 00 0D 44 65 76 69 63 65 4D 61 6E 61 67 65 72 00 03 00 01 00 03 00 01 00 02 "
              "00 00 00 06 00 0E 4E 65 74 77 6F 72 6B 4D 61 6E 61 67 65 72 00 03 00 01 00 03 00 06 00 02",
              m_runner.OutputHex());

    // A second manager with number 6 cannot register: its Initialize fails, the failure is logged,
    // and the list still holds two entries.
    TestManager duplicate(6, "Duplicate");
    EXPECT_FALSE(duplicate.Initialize());
    EXPECT_TRUE(m_host.Sink().HasMessage("Failed to add the manager (ono 6) to the managers list."));
    OcaList<OcaManagerDescriptor> managers;
    EXPECT_EQ(OCASTATUS_OK, m_manager.GetManagers(managers));
    EXPECT_EQ(2, managers.GetCount());
    // GetManager looks up by object number and gives null for 2, where nothing is registered.
    EXPECT_EQ(&networkManager, m_manager.GetManager(6));
    EXPECT_EQ(nullptr, m_manager.GetManager(2));

    // Shutting the network manager down removes it from the list and raises the second event.
    EXPECT_TRUE(networkManager.Shutdown());
    EXPECT_EQ(nullptr, m_manager.GetManager(6));
    EXPECT_EQ(2u, m_events.Count());
}

TEST_F(OcaDeviceManagerTest, WholeDeviceLockIsRefusedToRemoteSessionsUnlessAllowed)
{
    Initialize();
    m_host.Sink().Clear();
    // Without the remote administration setting session 2 is refused through both the OCA Lock
    // method and LockReadonly, and a warning is logged.
    EXPECT_EQ(OCASTATUS_PERMISSION_DENIED, m_runner.Run(m_manager, gs_session2, 1, OcaRoot::LOCK));
    EXPECT_EQ(OCASTATUS_PERMISSION_DENIED, m_manager.LockReadonly(gs_session2));
    EXPECT_TRUE(m_host.Sink().Contains("Warning:"));
    EXPECT_TRUE(m_host.Sink().Contains("Lock of the device manager refused to remote session 2"));
    // Nothing is locked: every session still changes the device.
    EXPECT_EQ(OCASTATUS_OK, m_manager.SetMessage(OcaString("free")));
    EXPECT_FALSE(m_manager.IsLockedReadonly(gs_session3));
    // The local session can still lock and unlock regardless of the setting.
    EXPECT_EQ(OCASTATUS_OK, m_manager.Lock(OCA_LOCAL_SESSIONID));
    EXPECT_EQ(OCASTATUS_OK, m_manager.Unlock(OCA_LOCAL_SESSIONID));
    AllowRemoteAdministration();
    // Once the setting is on the same remote lock succeeds, and session 2 must release it.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_manager, gs_session2, 1, OcaRoot::LOCK));
    EXPECT_EQ(OCASTATUS_OK, m_manager.Unlock(gs_session2));
}

TEST_F(OcaDeviceManagerTest, WholeDeviceLockWaitsForOtherLocksAndSessionLoss)
{
    Initialize();
    AllowRemoteAdministration();
    // A lock held by session 2 on another manager keeps session 3 from locking the device manager
    // either way.
    TestManager security(2, "SecurityManager");
    ASSERT_TRUE(security.Initialize());
    ASSERT_EQ(OCASTATUS_OK, security.Lock(gs_session2));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_runner.Run(m_manager, gs_session3, 1, OcaRoot::LOCK));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_manager.LockReadonly(gs_session3));
    // The holder itself may lock the whole device.
    EXPECT_EQ(OCASTATUS_OK, m_manager.LockReadonly(gs_session2));
    // Losing session 2 releases its locks here and on the security manager, so session 3 can then
    // lock and unlock.
    EXPECT_FALSE(m_manager.SessionLost(gs_session2));
    EXPECT_EQ(OCASTATUS_OK, m_manager.Lock(gs_session3));
    EXPECT_EQ(OCASTATUS_OK, m_manager.Unlock(gs_session3));

    // Objects of the root tree count as well.
    OcaAgent agent(5000, true, OcaString("A"));
    // An agent added to the root block under number 5000 is one of the root tree objects the lock
    // check covers.
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(agent));
    ASSERT_EQ(OCASTATUS_OK, agent.LockReadonly(gs_session2));
    // Session 2's readonly lock on the agent stops session 3 from taking a full lock.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_manager.Lock(gs_session3));
    // Losing session 2 in the root block frees the agent, after which session 3 gets a readonly
    // lock.
    EXPECT_FALSE(OcaBlock::GetRootBlock().SessionLost(gs_session2));
    EXPECT_EQ(OCASTATUS_OK, m_manager.LockReadonly(gs_session3));
    // Another session now gets 9 for Lock on the device manager.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_manager.Lock(gs_session2));
    // The agent and security manager are locals of this test, so they are removed and shut down
    // before it ends.
    OcaBlock::GetRootBlock().RemoveObject(5000);
    EXPECT_TRUE(security.Shutdown());
}

TEST_F(OcaDeviceManagerTest, SessionLossVisitsTheOtherManagers)
{
    Initialize();
    TestManager firmware(3, "FirmwareManager");
    TestManager subscription(4, "SubscriptionManager");
    ASSERT_TRUE(firmware.Initialize());
    ASSERT_TRUE(subscription.Initialize());
    ASSERT_EQ(OCASTATUS_OK, firmware.Lock(gs_session2));
    ASSERT_EQ(OCASTATUS_OK, subscription.Lock(gs_session2));
    // One SessionLost on the device manager also frees session 2's locks on the firmware and
    // subscription test managers, so session 3 locks both afterwards.
    EXPECT_FALSE(m_manager.SessionLost(gs_session2));
    EXPECT_EQ(OCASTATUS_OK, firmware.Lock(gs_session3));
    EXPECT_EQ(OCASTATUS_OK, subscription.Lock(gs_session3));
    EXPECT_TRUE(firmware.Shutdown());
    EXPECT_TRUE(subscription.Shutdown());
}

TEST_F(OcaDeviceManagerTest, ConfigurationChangesRaiseTheirEvents)
{
    Initialize();
    // A revision ID change raises an event for property 3.14 carrying "r2" as a length-prefixed
    // string.
    m_manager.OnDeviceRevisionIDChanged("r2");
    ASSERT_EQ(1u, m_events.Count());
    EXPECT_EQ("00 00 00 01 00 01 00 01 00 03 00 0E 00 02 72 32 01", m_events.Hex(0));
    // A model description change raises one event for property 3.3 with the three strings in call
    // order.
    m_manager.OnModelDescriptionChanged("M", "N", "V");
    ASSERT_EQ(2u, m_events.Count());
    EXPECT_EQ("00 00 00 01 00 01 00 01 00 03 00 03 00 01 4D 00 01 4E 00 01 56 01", m_events.Hex(1));
}

TEST(OcaNetworkManagerTest, ShellAnswersEmptyListsAndAcceptsTheResetKey)
{
    // A plain test with no fixture, so it builds its own host and frees the singletons itself at
    // the end.
    ScopedHostInterface host;
    CommandRunner runner;
    OcaNetworkManager& manager(OcaNetworkManager::GetInstance());
    // With no networks, methods 1 to 4 answer "00 00", a zero count, and 5 is past the last.
    for (OcaUint16 index(1); index <= 4; ++index)
    {
        EXPECT_EQ(OCASTATUS_OK, runner.Run(manager, gs_session2, 3, index));
        EXPECT_EQ("00 00", runner.OutputHex());
    }
    EXPECT_EQ(OCASTATUS_BAD_METHOD, runner.Run(manager, gs_session2, 3, 5));
    const OcaUint8 key[16] = {};
    // SetResetKey succeeds when there is no network to pass the key to.
    EXPECT_EQ(OCASTATUS_OK, manager.SetResetKey(OcaBlobFixedLen<16>(key), OcaNetworkAddress(), 2));
    // Each vector starts with one null entry, so the test shows the getters clear it rather than
    // only appending.
    std::vector<IOcaControlNetwork*> controlNetworks(1, nullptr);
    manager.GetControlNetworks(controlNetworks);
    EXPECT_TRUE(controlNetworks.empty());
    std::vector<IOcaSelectableNetwork*> selectableNetworks(1, nullptr);
    manager.GetSelectableNetworks(selectableNetworks);
    EXPECT_TRUE(selectableNetworks.empty());
    // A null pointer of either interface type is never a valid network.
    EXPECT_FALSE(manager.IsValidNetwork(static_cast<const IOcaControlNetwork*>(nullptr)));
    EXPECT_FALSE(manager.IsValidNetwork(static_cast<const IOcaSelectableNetwork*>(nullptr)));
    EXPECT_EQ(nullptr, manager.GetControlNetwork(9000));
    OcaNetworkManager::FreeInstance();
    OcaBlock::FreeRootBlock();
    OcaDeviceManager::FreeInstance();
}

TEST(OcaManagerDeathTest, ManagersLiveBelowTheObjectRange)
{
    ScopedHostInterface host;
    // Construction aborts through assertions when the number is at or above
    // OCA_MINIMUM_DEVICE_OBJECT_ONO or equals the root block's number.
    EXPECT_DEATH(TestManager(4096, "Bad"), "OCA_MINIMUM_DEVICE_OBJECT_ONO > objectNumber");
    EXPECT_DEATH(TestManager(100, "Bad"), "OCA_ROOT_BLOCK_ONO != objectNumber");
}
} // namespace
