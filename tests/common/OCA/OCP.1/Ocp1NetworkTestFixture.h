#ifndef TESTS_OCP1NETWORKTESTFIXTURE_H
#define TESTS_OCP1NETWORKTESTFIXTURE_H

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Network.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Service.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSecurityManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "common/OCA/OCP.1/LoopbackSockets.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1Network.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/Ocp1HostInterfaceLinuxFactory.h"
#include "support/BoundedWait.h"
#include "support/ProcessDeviceServices.h"
#include "support/ScopedHostInterface.h"

// What the DNS-SD layer was asked to register, and what it answers.
struct RegistrationLog
{
    struct Entry
    {
        UINT32 interfaceIndex = 0;
        std::string name;
        std::string type;
        UINT16 port = 0;
        std::vector<std::string> txtRecords;
        std::string domain;
        bool disposed = false;
    };
    std::vector<Entry> entries;
    // Answer of the next registrations, in order; empty: no error.
    std::vector<ZeroConfStatusCode> answers;
    // No service can be retrieved.
    bool noService = false;

    std::vector<Entry> Active() const
    {
        std::vector<Entry> active;
        for (const Entry& entry : entries)
        {
            if (!entry.disposed)
            {
                active.push_back(entry);
            }
        }
        return active;
    }
};

class RecordingRegistrationService : public IOcp1Service
{
public:
    explicit RecordingRegistrationService(RegistrationLog& log) : m_log(log) {}
    ZeroConfStatusCode Register(UINT32 interfaceIndex, const std::string& name, const std::string& registrationType,
                                UINT16 port, const std::vector<std::string>& txtRecordList, const std::string& domain,
                                IOcp1ServiceRegisterReply*) override
    {
        RegistrationLog::Entry entry;
        entry.interfaceIndex = interfaceIndex;
        entry.name = name;
        entry.type = registrationType;
        entry.port = port;
        entry.txtRecords = txtRecordList;
        entry.domain = domain;
        ZeroConfStatusCode answer(ZC_SC_NO_ERROR);
        if (!m_log.answers.empty())
        {
            answer = m_log.answers.front();
            m_log.answers.erase(m_log.answers.begin());
        }
        entry.disposed = (ZC_SC_NO_ERROR != answer);
        m_position = m_log.entries.size();
        m_log.entries.push_back(entry);
        m_registered = (ZC_SC_NO_ERROR == answer);
        return answer;
    }
    std::string GetName() const override { return std::string(); }
    std::string GetRegistrationType() const override { return std::string(); }
    std::string GetFullName() override { return std::string(); }
    std::string GetHostName() const override { return std::string(); }
    std::string GetHostIpAddress() const override { return std::string(); }
    UINT16 GetPort() const override { return 0; }
    std::vector<std::string> GetTxtRecord() const override { return std::vector<std::string>(); }
    std::string GetDomainName() const override { return std::string(); }
    UINT32 GetInterfaceIndex() const override { return 0; }
    void Dispose() override
    {
        if (m_registered)
        {
            m_log.entries[m_position].disposed = true;
            m_registered = false;
        }
    }
    void SetBrowsedParameters(UINT32, const std::string&, const std::string&, const std::string&) override {}
    bool SetParameters(const std::string&, const std::string&, UINT16, const std::vector<std::string>&) override
    {
        return false;
    }
    void SetIPAddress(const std::string&) override {}

private:
    RegistrationLog& m_log;
    std::size_t m_position = 0;
    bool m_registered = false;
};

// The host's network interfaces as the test sets them up.
class FakeInterfaces : public IOcp1Network
{
public:
    struct Interface
    {
        IPParametersType type = NETWORK_CONFIGURATION_DHCP;
        std::string ipAddress = "127.0.0.1";
        UINT8 subnetMaskLength = 8;
        std::string defaultGateway;
        std::string dnsServer;
        std::string domainName = "example.lan";
        UINT64 speed = 1000000000;
        bool up = true;
        bool answers = true;
        bool statisticsAnswer = true;
        UINT32 txErrors = 0;
        UINT32 rxErrors = 0;
    };
    struct ConfigurationCall
    {
        UINT32 index;
        IPParametersType type;
        std::string ipAddress;
        UINT8 subnetMaskLength;
        std::string defaultGateway;
        std::string dnsServer;
        std::string domainName;
    };

    bool Initialize() override { return true; }
    void Terminate() override {}
    UINT32 GetAvailableInterfaceIndexes(UINT32* pIndexes, UINT32 passedArraySize) override
    {
        UINT32 count(0);
        for (const auto& entry : m_interfaces)
        {
            if (count < passedArraySize)
            {
                pIndexes[count] = entry.first;
            }
            ++count;
        }
        return count;
    }
    bool GetMACAddress(UINT32 interfaceIndex, UINT8* pBuffer, UINT8 bufferSize) override
    {
        auto it(m_interfaces.find(interfaceIndex));
        if ((m_interfaces.end() == it) || !it->second.answers || (bufferSize < 6))
        {
            return false;
        }
        const UINT8 mac[6] = {0x02, 0x00, 0x00, 0x00, 0x00, static_cast<UINT8>(interfaceIndex)};
        std::copy(mac, mac + 6, pBuffer);
        return true;
    }
    bool GetNetworkConfiguration(UINT32 interfaceIndex, IPParametersType& type, std::string& ipAddress,
                                 UINT8& subnetMaskLength, std::string& defaultGateway, std::string& dnsServer,
                                 std::string& domainName, UINT64& networkSpeed, bool& isUp) override
    {
        auto it(m_interfaces.find(interfaceIndex));
        if ((m_interfaces.end() == it) || !it->second.answers)
        {
            return false;
        }
        type = it->second.type;
        ipAddress = it->second.ipAddress;
        subnetMaskLength = it->second.subnetMaskLength;
        defaultGateway = it->second.defaultGateway;
        dnsServer = it->second.dnsServer;
        domainName = it->second.domainName;
        networkSpeed = it->second.speed;
        isUp = it->second.up;
        return true;
    }
    bool SetNetworkConfiguration(UINT32 interfaceIndex, IPParametersType type, const std::string& ipAddress,
                                 UINT8 subnetMaskLength, const std::string& defaultGateway,
                                 const std::string& dnsServer, const std::string& domainName) override
    {
        m_configurationCalls.push_back(
            {interfaceIndex, type, ipAddress, subnetMaskLength, defaultGateway, dnsServer, domainName});
        return m_acceptConfiguration;
    }
    bool BeginPassiveComponentUpdate(const std::string&, UINT16, const std::string&) override { return false; }
    bool GetNetworkStatistics(UINT32 interfaceIndex, UINT32& txPacketErrors, UINT32& rxPacketErrors) override
    {
        auto it(m_interfaces.find(interfaceIndex));
        if ((m_interfaces.end() == it) || !it->second.statisticsAnswer)
        {
            return false;
        }
        txPacketErrors = it->second.txErrors;
        rxPacketErrors = it->second.rxErrors;
        return true;
    }
    bool ClearNetworkStatistics(UINT32 interfaceIndex) override
    {
        auto it(m_interfaces.find(interfaceIndex));
        if ((m_interfaces.end() == it) || !it->second.statisticsAnswer)
        {
            return false;
        }
        it->second.txErrors = 0;
        it->second.rxErrors = 0;
        return true;
    }

    std::map<UINT32, Interface> m_interfaces{{1, Interface()}};
    std::vector<ConfigurationCall> m_configurationCalls;
    bool m_acceptConfiguration = true;
};

// Real Linux sockets; DNS-SD registrations and network interfaces are fakes.
class Ocp1NetworkTestFactory : public Ocp1HostInterfaceLinuxFactory
{
public:
    IOcp1Service* CreateRegistrationService() const override
    {
        return m_registrations.noService ? nullptr : new RecordingRegistrationService(m_registrations);
    }
    IOcp1Network* CreateNetworkObject() const override
    {
        // The host interface deletes it at Terminate; the test keeps a view.
        m_interfaces = m_withInterfaces ? new FakeInterfaces(m_template) : nullptr;
        return m_interfaces;
    }

    mutable RegistrationLog m_registrations;
    mutable FakeInterfaces* m_interfaces = nullptr;
    // Set before the host interface is initialised.
    FakeInterfaces m_template;
    bool m_withInterfaces = true;
};

// The stack an OCP.1 network needs: host interfaces, managers and the
// controller command handler, set up and torn down around each test.
class Ocp1NetworkTest : public ::testing::Test
{
public:
    static constexpr OcaONo NETWORK_ONO = 9000;
    static const OcaUint32 BUFFER_SIZE = 32768;
    static constexpr const char* RUNTIME_TXT_RECORD =
        "SupportedProtocols=_oca._tcp; not fully ported to Korvell yet: _ocasec._tcp;_oca._udp";

protected:
    // Subclasses may change the factory before calling it.
    void SetUpStack()
    {
        ASSERT_TRUE(Ocp1HostInterface::GetInstance().Initialize(m_factory, 0, 0, 0));
        ASSERT_TRUE(OcaDeviceManager::GetInstance().Initialize());
        ASSERT_TRUE(OcaCommandHandlerController::GetInstance().Initialize(BUFFER_SIZE));
        // Loopback answers within milliseconds: a command that gets none
        // fails its test within seconds rather than after the default.
        OcaCommandHandlerController::GetInstance().SetResponseTimeout(LOOPBACK_WAIT_MS);
        m_stackUp = true;
    }

    void SetUp() override { SetUpStack(); }

    void TearDown() override
    {
        StopControllerLoop();
        if (nullptr != m_network)
        {
            DestroyNetwork();
        }
        if (m_stackUp)
        {
            OcaCommandHandlerController::GetInstance().Shutdown();
            OcaCommandHandlerController::FreeInstance();
            OcaBlock::FreeRootBlock();
            OcaSubscriptionManager::FreeInstance();
            OcaSecurityManager::FreeInstance();
            static_cast<void>(OcaDeviceManager::GetInstance().Shutdown());
            OcaDeviceManager::FreeInstance();
            OcaNetworkManager::FreeInstance();
            Ocp1HostInterface::GetInstance().Terminate();
            Ocp1HostInterface::FreeInstance();
        }
    }

    // The controller runtime's network: no node ID, no interfaces, one TXT
    // record, domain "local", ports chosen by the system.
    Ocp1Network& MakeNetwork(const OcaList<Ocp1NetworkSystemInterfaceID>& interfaces =
                                 OcaList<Ocp1NetworkSystemInterfaceID>(),
                             const OcaString& nodeID = OcaString(), OcaUint16 maxConnections = 0,
                             OcaUint16 maxMessages = 0, OcaUint16 maxNotifications = 0,
                             OcaUint32 bufferSize = BUFFER_SIZE)
    {
        m_network = std::make_unique<Ocp1Network>(ProcessDeviceServices(), NETWORK_ONO, true,
                                                  OcaString("ControlNetwork"),
                                                  Ocp1NetworkNodeID(nodeID), interfaces,
                                                  std::vector<std::string>(1, RUNTIME_TXT_RECORD), OcaString("local"));
        EXPECT_TRUE(m_network->Initialize(maxConnections, maxMessages, maxNotifications, bufferSize));
        return *m_network;
    }

    Ocp1Network& MakeStartedNetwork()
    {
        Ocp1Network& network(MakeNetwork());
        EXPECT_EQ(OCASTATUS_OK, network.Startup());
        return network;
    }

    void DestroyNetwork()
    {
        static_cast<void>(OcaBlock::GetRootBlock().RemoveObject(NETWORK_ONO));
        OcaNetworkStatus status(OCANETWORKSTATUS_UNKNOWN);
        static_cast<void>(m_network->GetStatus(status));
        if (OCANETWORKSTATUS_READY == status)
        {
            static_cast<void>(m_network->Shutdown());
        }
        static_cast<void>(m_network->CloseUdpNotificationSocket());
        m_network->Teardown();
        m_network.reset();
    }

    // One pass of the network as the command handler makes it, waiting at
    // most waitMs for a socket.
    void Pass(INT32 waitMs = 0)
    {
        OcfSelectableSet readSet;
        OcfSelectableSet writeSet;
        OcfSelectableSet exceptSet;
        m_network->AddSelectables(readSet, writeSet, exceptSet);
        const bool pending(m_network->HasPendingMessage());
        static_cast<void>(OcfSelectableSet::Select(&readSet, &writeSet, &exceptSet, pending ? 0 : waitMs, false));
        m_network->HandleSelectables(readSet, writeSet, exceptSet);
    }

    // Passes until the condition holds; false after the bound.
    bool PassUntil(const std::function<bool()>& condition, int boundMs = 5000)
    {
        return WaitUntil(condition, std::chrono::milliseconds(boundMs), [this]() { Pass(20); });
    }

    // GetModelDescription of object 1 over the session, through the
    // controller command handler (whose pass must be running), answers what
    // this process's own device manager holds.
    void ExpectModelDescriptionAnswered(OcaSessionID session)
    {
        OcaMessageParameters parmsIn(BUFFER_SIZE);
        OcaMessageParameters parmsOut(BUFFER_SIZE);
        EXPECT_TRUE(parmsIn.WriteParameters(NullTuple(), m_network->GetWriter()));
        EXPECT_EQ(OCASTATUS_OK,
                  OcaCommandHandlerController::GetInstance().SendCommandWithResponse(
                      session, OcaDeviceManager::OBJECT_NUMBER,
                      OcaMethodID(3, OcaDeviceManager::GET_MODEL_DESCRIPTION), parmsIn, parmsOut));
        std::tuple<OcaModelDescription> remote;
        EXPECT_TRUE(parmsOut.ReadParameters(remote, m_network->GetReader(), false, false));
        OcaModelDescription local;
        EXPECT_EQ(OCASTATUS_OK, OcaDeviceManager::GetInstance().GetModelDescription(local));
        EXPECT_EQ(local, std::get<0>(remote));
    }

    // The controller's passes on a thread of their own, as the controller
    // runtime runs them, so that blocking commands get their answers.
    void StartControllerLoop()
    {
        m_loopStop = false;
        m_loopEnded = false;
        m_loop = std::thread([this]() {
            while (!m_loopStop)
            {
                OcaCommandHandlerController::GetInstance().RunWithTimeout(10);
                m_loopPasses.fetch_add(1);
            }
            m_loopEnded = true;
        });
    }

    // Watches the passes started above, for tests whose sessions have both
    // ends in this process: a pass told that a socket was readable when it
    // was not blocks reading it, holding the network, and every later step
    // of the test would wait for it without end. A pass that has not come
    // back within LOOPBACK_WAIT_MS fails the test, and the loopback
    // connections are shut down so that the read returns and the test ends.
    void WatchControllerLoop()
    {
        m_watch = std::thread([this]() {
            while (!m_loopEnded)
            {
                const std::uint64_t seen(m_loopPasses.load());
                if (!WaitUntil([&]() { return m_loopEnded || (m_loopPasses.load() != seen); },
                               std::chrono::milliseconds(LOOPBACK_WAIT_MS)))
                {
                    ADD_FAILURE() << "The controller's pass has not come back within " << LOOPBACK_WAIT_MS
                                  << " ms: the loopback connections are shut down";
                    ShutDownLoopbackConnections();
                }
            }
        });
    }

    // A pass that does not end soon after it was asked to is stuck as
    // described above: the test fails and the connections are shut down.
    void StopControllerLoop()
    {
        m_loopStop = true;
        if (m_loop.joinable())
        {
            if (!WaitUntil([this]() { return m_loopEnded.load(); }, std::chrono::milliseconds(LOOPBACK_WAIT_MS)))
            {
                ADD_FAILURE() << "The controller's pass did not end within " << LOOPBACK_WAIT_MS
                              << " ms: the loopback connections are shut down";
                ShutDownLoopbackConnections();
            }
            m_loop.join();
        }
        if (m_watch.joinable())
        {
            m_watch.join();
        }
    }

    // A controller session to a device listening on 127.0.0.1:port, through
    // this test's network (the controller loop must run).
    static OcaSessionID ConnectLoopback(OcaUint16 port)
    {
        return OcaCommandHandlerController::GetInstance().Connect(
            NETWORK_ONO, Ocp1ConnectParameters(OcaString("127.0.0.1"), port, IPV4, nullptr, OcaString(), false,
                                               OcaString()));
    }

    RecordingLogSink& Log() { return m_host.Sink(); }
    RegistrationLog& Registrations() { return m_factory.m_registrations; }
    FakeInterfaces& Interfaces() { return *m_factory.m_interfaces; }

    ScopedHostInterface m_host;
    Ocp1NetworkTestFactory m_factory;
    std::unique_ptr<Ocp1Network> m_network;
    bool m_stackUp = false;
    std::atomic<bool> m_loopStop{false};
    std::atomic<bool> m_loopEnded{true};
    std::atomic<std::uint64_t> m_loopPasses{0};
    std::thread m_loop;
    std::thread m_watch;
};

#endif // TESTS_OCP1NETWORKTESTFIXTURE_H
