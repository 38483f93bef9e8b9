/*
 * Tests the security manager singleton and a recording firmware manager through their remote
 * methods, run by a command harness for sessions 2 and 3. A factory swaps in a configuration
 * object that keeps pre-shared keys in a map, so tests can seed and inspect the key store directly
 * and can make the persistent security flag fail to store. The fixture builds the host interface
 * with that factory, captures the log and the manager's property-changed events, and frees the
 * singletons after each test. Initialize applies the permission and the persisted flag in a fixed
 * order before the remote methods are exercised.
 */
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaFirmwareManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSecurityManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfConfiguration.h"
#include "platform/Linux/HostInterface/OCA/OCF/OcfHostInterfaceLinuxFactory.h"
#include "support/ControlObjectHarness.h"
#include "support/FakeOcaNetwork.h"
#include "support/RecordingLogSink.h"
#include "support/TemporaryDirectory.h"

namespace
{
const OcaSessionID gs_session2(2);
const OcaSessionID gs_session3(3);

// The configuration store with an in-memory key store, a key length that
// can be overstated, and a security flag store that can fail.
class KeyStoreConfiguration : public LinuxOcfConfiguration
{
public:
    // Map insertion fails when the identity is already present, so a second key for the same
    // identity returns false and leaves the first key in place.
    bool AddPsk(const std::string& identity, const UINT8* key, UINT16 keyLength) override
    {
        return m_keys.insert(std::make_pair(identity, std::string(reinterpret_cast<const char*>(key), keyLength)))
            .second;
    }

    // Counts every call, including failed ones, so a test can show that the manager never reached
    // the store.
    bool RemovePsk(const std::string& identity, const UINT8* key, UINT16 keyLength) override
    {
        ++m_removeCalls;
        const std::map<std::string, std::string>::iterator it(m_keys.find(identity));
        // Removal needs both the identity and the exact key bytes; a known identity with different
        // bytes is refused like an unknown one.
        if ((m_keys.end() == it) || (it->second != std::string(reinterpret_cast<const char*>(key), keyLength)))
        {
            return false;
        }
        m_keys.erase(it);
        return true;
    }

    UINT16 GetPsk(const std::string& identity, UINT8* buffer, UINT16 bufferSize) override
    {
        const std::map<std::string, std::string>::const_iterator it(m_keys.find(identity));
        if (m_keys.end() == it)
        {
            // Zero stands for an unknown identity.
            return 0;
        }
        // Copies at most bufferSize bytes; with a 513-byte key and bufferSize 512, 512 bytes are
        // copied but 513 is returned below.
        const std::size_t copied(std::min<std::size_t>(bufferSize, it->second.size()));
        std::copy(it->second.begin(), it->second.begin() + copied, buffer);
        // A store may report the whole length of a key that did not fit.
        return static_cast<UINT16>(it->second.size());
    }

    // With m_failStore set the base store is never called, so the persisted flag keeps its
    // previous value while the call reports failure.
    bool SetSecurityEnabled(bool enabled) override
    {
        return !m_failStore && LinuxOcfConfiguration::SetSecurityEnabled(enabled);
    }

    std::map<std::string, std::string> m_keys;
    int m_removeCalls = 0;
    bool m_failStore = false;
};

// Hands the host interface a KeyStoreConfiguration that points at the same config file, which is
// what lets the fixture downcast the configuration object.
class KeyStoreFactory : public OcfHostInterfaceLinuxFactory
{
public:
    explicit KeyStoreFactory(const std::string& configFile)
        : OcfHostInterfaceLinuxFactory(configFile), m_configFile(configFile)
    {
    }

    IOcfConfigure* CreateConfigurationObject() const override
    {
        KeyStoreConfiguration* configuration(new KeyStoreConfiguration());
        configuration->SetConfigFileName(m_configFile);
        return configuration;
    }

private:
    std::string m_configFile;
};

class OcaSecurityManagerTest : public ::testing::Test
{
protected:
    // m_directory is declared before m_factory, so the temporary directory exists before the
    // factory takes the config file path from it.
    OcaSecurityManagerTest()
        : m_directory(), m_factory(m_directory.File("OcfConfig.ini")), m_sink(), m_manager(nullptr)
    {
        EXPECT_TRUE(OcfHostInterface::GetInstance().Initialize(m_factory, 0, 0, 0, 0));
        OcfHostInterface::GetLogger().SetLogLevel(OCA_LOG_LVL_TRACE);
        OcfHostInterface::GetLogger().AddLogger(m_sink);
        // The static_cast holds only because KeyStoreFactory created this object.
        m_configuration = static_cast<KeyStoreConfiguration*>(OcfHostInterface::GetInstance().GetConfigurationObject());
        m_manager = &OcaSecurityManager::GetInstance();
        // Event 1.1 of the manager is recorded in m_events; the tests expect one entry per
        // successful switch of the secured state.
        EXPECT_TRUE(m_manager->AddEventSubscription(OcaEventID(1, 1), m_events));
    }

    // Runs after TearDown, so the managers are already freed before the host interface they log
    // through is terminated.
    ~OcaSecurityManagerTest() override
    {
        OcfHostInterface::GetLogger().RemoveLogger(m_sink);
        OcfHostInterface::GetInstance().Terminate();
        OcfHostInterface::FreeInstance();
    }

    void TearDown() override
    {
        // Shutdown is only called on a manager that Initialize reached; freeing the singletons
        // afterwards gives the next test fresh instances.
        if (m_initialized)
        {
            m_manager->Shutdown();
        }
        OcaSecurityManager::FreeInstance();
        OcaNetworkManager::FreeInstance();
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
    }

    // The persisted flag must be stored before Initialize reads it, and permission must be set
    // before Initialize because it is refused afterwards.
    void Initialize(bool allowed, bool persisted)
    {
        ASSERT_TRUE(m_configuration->SetSecurityEnabled(persisted));
        ASSERT_TRUE(m_manager->SetAllowSecureControlData(allowed));
        ASSERT_TRUE(m_manager->Initialize());
        m_initialized = true;
    }

    // Runs method 3.4 as session 2 with the identity and the key bytes as a blob whose length is
    // the string size.
    OcaStatus AddKey(const char* identity, const std::string& key)
    {
        return m_runner.Run(*m_manager, gs_session2, 3, 4,
                            std::make_tuple(OcaString(identity),
                                            OcaBlob(static_cast<OcaUint16>(key.size()),
                                                    reinterpret_cast<const OcaUint8*>(key.data()))));
    }

    TemporaryDirectory m_directory;
    KeyStoreFactory m_factory;
    RecordingLogSink m_sink;
    KeyStoreConfiguration* m_configuration = nullptr;
    OcaSecurityManager* m_manager;
    RecordingEventDelegate m_events;
    CommandRunner m_runner;
    bool m_initialized = false;
};
}

TEST_F(OcaSecurityManagerTest, IdentityAndName)
{
    const OcaUint16 fields[] = {1, 3, 2};
    EXPECT_EQ(OcaClassID(3, fields), m_manager->GetClassID());
    EXPECT_EQ(2, m_manager->GetClassVersion());
    EXPECT_EQ(OcaString("SecurityManager"), m_manager->GetName());
    EXPECT_EQ(2u, m_manager->GetObjectNumber());
}

TEST_F(OcaSecurityManagerTest, SecuringNotAllowedRefusesEverything)
{
    // Before Initialize the add-key method answers with a device error rather than an invalid
    // request.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, AddKey("id", "key"));
    Initialize(false, true);
    EXPECT_TRUE(m_sink.HasMessage("Ignored persistently stored security flag as security is not allowed"));
    // Securing is not allowed, so the persisted flag that was set is ignored and the manager stays
    // unsecured.
    EXPECT_FALSE(m_manager->IsSecureControlData());
    EXPECT_FALSE(m_manager->AllowSecureControlData());

    // Methods 3.1 and 3.2 switch security on and off and are not implemented here; the key methods
    // are invalid requests and never reach the store.
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, m_runner.Run(*m_manager, gs_session2, 3, 1));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, m_runner.Run(*m_manager, gs_session2, 3, 2));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, AddKey("id", "key"));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_runner.Run(*m_manager, gs_session2, 3, 5, std::make_tuple(OcaString("id"))));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_manager->ChangePreSharedKey(OcaString("id"), OcaBlob()));
    EXPECT_TRUE(m_configuration->m_keys.empty());
    EXPECT_EQ(0u, m_events.Count());

    // Securing can no longer be allowed once initialised.
    EXPECT_FALSE(m_manager->SetAllowSecureControlData(true));
    // The permission stays off after the refused call.
    EXPECT_FALSE(m_manager->AllowSecureControlData());
}

TEST_F(OcaSecurityManagerTest, UnsetPersistedFlagIsReported)
{
    Initialize(true, false);
    EXPECT_TRUE(m_sink.HasMessage("Security not enabled during initialization"));
    EXPECT_FALSE(m_manager->IsSecureControlData());
}

TEST_F(OcaSecurityManagerTest, PersistedFlagSwitchesTheNetworksOnWhenAllowed)
{
    // The network is registered before Initialize because the persisted flag is applied to the
    // networks during Initialize.
    FakeOcaNetwork network(9000);
    ASSERT_TRUE(OcaNetworkManager::GetInstance().AddNetwork(network));
    Initialize(true, true);
    EXPECT_TRUE(m_sink.HasMessage("Security enabled during initialization"));
    EXPECT_TRUE(m_manager->IsSecureControlData());
    EXPECT_EQ(1, network.m_enableCalls);
    OcaNetworkManager::GetInstance().RemoveNetwork(network);
}

TEST_F(OcaSecurityManagerTest, PersistedFlagRefusedByANetworkLeavesSecurityOff)
{
    FakeOcaNetwork network(9000);
    // A network whose enable call fails keeps the persisted flag from taking effect.
    network.m_enableResult = false;
    ASSERT_TRUE(OcaNetworkManager::GetInstance().AddNetwork(network));
    Initialize(true, true);
    EXPECT_TRUE(m_sink.HasMessage("Unable to enable security (rc = 2)"));
    EXPECT_FALSE(m_manager->IsSecureControlData());
    OcaNetworkManager::GetInstance().RemoveNetwork(network);
}

TEST_F(OcaSecurityManagerTest, SwitchingIsUndoneWhenANetworkRefuses)
{
    FakeOcaNetwork first(9000);
    FakeOcaNetwork second(9001);
    second.m_enableResult = false;
    ASSERT_TRUE(OcaNetworkManager::GetInstance().AddNetwork(first));
    ASSERT_TRUE(OcaNetworkManager::GetInstance().AddNetwork(second));
    Initialize(true, false);

    // first enables, second refuses, so first is disabled again and a device error comes back; no
    // event fires and the persisted flag stays clear.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, m_runner.Run(*m_manager, gs_session2, 3, 1));
    EXPECT_EQ(1, first.m_disableCalls);
    EXPECT_FALSE(m_manager->IsSecureControlData());
    EXPECT_EQ(0u, m_events.Count());
    EXPECT_FALSE(m_configuration->GetSecurityEnabled());

    second.m_enableResult = true;
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(*m_manager, gs_session2, 3, 1));
    ASSERT_EQ(1u, m_events.Count());
    // Traced like a property-changed event: emitter 2 (00 00 00 02), event 1.1, property 3.1,
    // value 01 for secured, then change type 01.
    EXPECT_EQ("00 00 00 02 00 01 00 01 00 03 00 01 01 01", m_events.Hex(0));
    EXPECT_TRUE(m_configuration->GetSecurityEnabled());
    // Enabling a manager that is already secured is an invalid request.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_runner.Run(*m_manager, gs_session2, 3, 1));

    second.m_disableResult = false;
    // A network that refuses to disable leaves the manager secured and sends no event.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, m_runner.Run(*m_manager, gs_session2, 3, 2));
    EXPECT_TRUE(m_manager->IsSecureControlData());
    second.m_disableResult = true;
    m_configuration->m_failStore = true;
    // A failing persistent store is only logged: the switch still succeeds and its event carries
    // value 00.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(*m_manager, gs_session2, 3, 2));
    ASSERT_EQ(2u, m_events.Count());
    EXPECT_EQ("00 00 00 02 00 01 00 01 00 03 00 01 00 01", m_events.Hex(1));
    EXPECT_TRUE(m_sink.HasMessage("Failed to store the security state persistently."));
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_runner.Run(*m_manager, gs_session2, 3, 2));

    OcaNetworkManager::GetInstance().RemoveNetwork(second);
    OcaNetworkManager::GetInstance().RemoveNetwork(first);
}

TEST_F(OcaSecurityManagerTest, PreSharedKeysPassThroughToTheStoreWhileSecured)
{
    Initialize(true, false);
    // The key methods need security on, so it is enabled directly rather than through a remote
    // call.
    ASSERT_EQ(OCASTATUS_OK, m_manager->EnableControlSecurity());

    EXPECT_EQ(OCASTATUS_OK, AddKey("ctrl", "k1"));
    EXPECT_EQ("k1", m_configuration->m_keys["ctrl"]);
    // The store refuses a second key for the same identity, which surfaces as a device error.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, AddKey("ctrl", "k2"));

    // Method 3.3 replaces the stored key, leaving only the new bytes for the identity.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(*m_manager, gs_session2, 3, 3,
                                         std::make_tuple(OcaString("ctrl"),
                                                         OcaBlob(2, reinterpret_cast<const OcaUint8*>("k3")))));
    EXPECT_EQ("k3", m_configuration->m_keys["ctrl"]);
    // A key that does not exist cannot be changed.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR,
              m_manager->ChangePreSharedKey(OcaString("none"), OcaBlob(2, reinterpret_cast<const OcaUint8*>("k4"))));
    // The failed change must not add the unknown identity to the store.
    EXPECT_EQ(0u, m_configuration->m_keys.count("none"));

    // Method 3.5 deletes by identity alone; the second attempt finds nothing and fails.
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(*m_manager, gs_session2, 3, 5, std::make_tuple(OcaString("ctrl"))));
    EXPECT_TRUE(m_configuration->m_keys.empty());
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, m_manager->DeletePreSharedKey(OcaString("ctrl")));
}

TEST_F(OcaSecurityManagerTest, KeyLongerThanTheReadBufferIsNotDeleted)
{
    Initialize(true, false);
    ASSERT_EQ(OCASTATUS_OK, m_manager->EnableControlSecurity());
    // Keys are written into the map directly; the test expects a 512-byte key to be read back
    // whole and a 513-byte one not.
    m_configuration->m_keys["fits"] = std::string(512, 'a');
    m_configuration->m_keys["long"] = std::string(513, 'b');
    const int removesBefore(m_configuration->m_removeCalls);
    // GetPsk reports 513 for a key it copied only in part, so the manager stops before calling
    // RemovePsk and the key remains.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, m_manager->DeletePreSharedKey(OcaString("long")));
    EXPECT_EQ(removesBefore, m_configuration->m_removeCalls);
    EXPECT_EQ(1u, m_configuration->m_keys.count("long"));
    EXPECT_EQ(OCASTATUS_OK, m_manager->DeletePreSharedKey(OcaString("fits")));
    EXPECT_EQ(0u, m_configuration->m_keys.count("fits"));
}

TEST_F(OcaSecurityManagerTest, DispatchChecksIndexAndLocks)
{
    Initialize(false, false);
    // Indexes 0 and 6 fall outside level 3 and level 2 has no methods here, while 1.5 is answered
    // at level 1.
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(*m_manager, gs_session2, 3, 0));
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(*m_manager, gs_session2, 3, 6));
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(*m_manager, gs_session2, 2, 1));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(*m_manager, gs_session2, 1, 5));
    // Session 3 holds a read-only lock: session 2 is locked out of the switching method, while the
    // lock holder gets the usual not-implemented answer.
    ASSERT_EQ(OCASTATUS_OK, m_manager->LockReadonly(gs_session3));
    EXPECT_EQ(OCASTATUS_LOCKED, m_runner.Run(*m_manager, gs_session2, 3, 1));
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, m_runner.Run(*m_manager, gs_session3, 3, 1));
    // A key input that cannot be read leaves the parameter error.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, m_runner.Run(*m_manager, gs_session3, 3, 4, std::make_tuple(OcaString("id"))));
}

namespace
{
// A firmware manager that records what the remote methods handed it.
class RecordingFirmwareManager : public OcaFirmwareManager
{
public:
    // Answers one fixed version so the encoded output can be compared byte by byte.
    OcaStatus GetComponentVersions(OcaList<OcaVersion>& componentVersions) const override
    {
        componentVersions.Clear();
        componentVersions.Add(OcaVersion(1, 2, 3, OCACOMPONENT_BOOT_LOADER));
        return OCASTATUS_OK;
    }
    OcaStatus StartUpdateProcess() override { return Record("Start"); }
    OcaStatus BeginActiveImageUpdate(OcaComponent component) override
    {
        return Record("BeginActive " + std::to_string(component));
    }
    OcaStatus AddImageData(OcaUint32 id, const OcaBlob& imageData) override
    {
        return Record("Add " + std::to_string(id) + " " + std::to_string(imageData.GetDataSize()));
    }
    OcaStatus VerifyImage(const OcaBlob& verifyData) override
    {
        return Record("Verify " + std::to_string(verifyData.GetDataSize()));
    }
    OcaStatus EndActiveImageUpdate() override { return Record("EndActive"); }
    OcaStatus BeginPassiveComponentUpdate(OcaComponent component, const OcaNetworkAddress&,
                                          const OcaString& updateFileName) override
    {
        return Record("BeginPassive " + std::to_string(component) + " " + updateFileName.GetString());
    }
    OcaStatus EndUpdateProcess() override { return Record("End"); }

    std::vector<std::string> m_calls;
    OcaStatus m_status = OCASTATUS_OK;

private:
    // Every update step lands here, so m_calls keeps the order of the calls and m_status decides
    // what each one returns.
    OcaStatus Record(const std::string& call)
    {
        m_calls.push_back(call);
        return m_status;
    }
};

// Reuses the security fixture for its host interface and teardown; m_firmware is a plain member,
// so each test gets a new instance.
class OcaFirmwareManagerTest : public OcaSecurityManagerTest
{
protected:
    RecordingFirmwareManager m_firmware;
};
}

TEST_F(OcaFirmwareManagerTest, MethodsReachTheDerivedOperations)
{
    const OcaUint16 fields[] = {1, 3, 3};
    EXPECT_EQ(OcaClassID(3, fields), m_firmware.GetClassID());
    EXPECT_EQ(2, m_firmware.GetClassVersion());
    EXPECT_EQ(OcaString("FirmwareManager"), m_firmware.GetName());

    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_firmware, gs_session2, 3, 1));
    // A list count of 1 (00 01), then 1, 2 and 3 as 32-bit fields, then the component as 16 bits.
    EXPECT_EQ("00 01 00 00 00 01 00 00 00 02 00 00 00 03 00 00", m_runner.OutputHex());
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_firmware, gs_session2, 3, 2));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_firmware, gs_session2, 3, 3, std::make_tuple(OcaUint16(7))));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_firmware, gs_session2, 3, 4,
                                         std::make_tuple(OcaUint32(9), OcaBlob(3, reinterpret_cast<const OcaUint8*>("abc")))));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_firmware, gs_session2, 3, 5,
                                         std::make_tuple(OcaBlob(2, reinterpret_cast<const OcaUint8*>("ab")))));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_firmware, gs_session2, 3, 6));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_firmware, gs_session2, 3, 7,
                                         std::make_tuple(OcaUint16(0), OcaNetworkAddress(), OcaString("fw.bin"))));
    // A failing status is passed back unchanged, yet the call is still recorded as End.
    m_firmware.m_status = OCASTATUS_PROCESSING_FAILED;
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, m_runner.Run(m_firmware, gs_session2, 3, 8));
    const std::vector<std::string> expected = {"Start",     "BeginActive 7",        "Add 9 3", "Verify 2",
                                               "EndActive", "BeginPassive 0 fw.bin", "End"};
    EXPECT_EQ(expected, m_firmware.m_calls);

    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(m_firmware, gs_session2, 3, 9));
    EXPECT_EQ(OCASTATUS_BAD_METHOD, m_runner.Run(m_firmware, gs_session2, 3, 0));
    // Method 3.4 without its blob cannot be read and is refused as a parameter error.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, m_runner.Run(m_firmware, gs_session2, 3, 4, std::make_tuple(OcaUint32(9))));
}

TEST_F(OcaFirmwareManagerTest, ReadonlyLockStopsUpdatesButNotTheVersions)
{
    ASSERT_EQ(OCASTATUS_OK, m_firmware.LockReadonly(gs_session3));
    // The lock belongs to session 3, so session 2 cannot start an update and nothing is recorded,
    // but reading the versions is still allowed.
    EXPECT_EQ(OCASTATUS_LOCKED, m_runner.Run(m_firmware, gs_session2, 3, 2));
    EXPECT_EQ(OCASTATUS_OK, m_runner.Run(m_firmware, gs_session2, 3, 1));
    EXPECT_TRUE(m_firmware.m_calls.empty());
    ASSERT_EQ(OCASTATUS_OK, m_firmware.Unlock(gs_session3));
}

TEST_F(OcaFirmwareManagerTest, ManagersListNamesEveryInitialisedManager)
{
    OcaDeviceManager& deviceManager(OcaDeviceManager::GetInstance());
    // All four managers are initialised before the list is read, since the list is expected to
    // name only initialised managers.
    ASSERT_TRUE(deviceManager.Initialize());
    Initialize(false, false);
    ASSERT_TRUE(m_firmware.Initialize());
    ASSERT_TRUE(OcaNetworkManager::GetInstance().Initialize());

    OcaList<OcaManagerDescriptor> managers;
    EXPECT_EQ(OCASTATUS_OK, deviceManager.GetManagers(managers));
    // The list comes back in object-number order, and each class ID ends in the manager's object
    // number.
    const struct
    {
        OcaONo objectNumber;
        const char* name;
        OcaUint16 lastField;
    } expected[] = {{1, "DeviceManager", 1}, {2, "SecurityManager", 2}, {3, "FirmwareManager", 3},
                    {6, "NetworkManager", 6}};
    ASSERT_EQ(4, managers.GetCount());
    for (OcaUint16 i(0); i < 4; ++i)
    {
        const OcaManagerDescriptor& descriptor(managers.GetItem(i));
        const OcaUint16 fields[] = {1, 3, expected[i].lastField};
        EXPECT_EQ(expected[i].objectNumber, descriptor.GetObjectNumber());
        EXPECT_EQ(OcaString(expected[i].name), descriptor.GetName());
        EXPECT_EQ(OcaClassID(3, fields), descriptor.GetClassID());
        EXPECT_EQ(2, descriptor.GetClassVersion());
    }

    // The security manager is left to TearDown, which shuts it down because Initialize set
    // m_initialized.
    OcaNetworkManager::GetInstance().Shutdown();
    m_firmware.Shutdown();
    deviceManager.Shutdown();
}
