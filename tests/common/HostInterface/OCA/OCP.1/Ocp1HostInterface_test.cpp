/*
 * Checks the OCP.1 host interface singleton: how it creates, lends and destroys sockets,
 * registration services and service browsers through a factory, how Run drives services and the
 * network object, its byte-order helpers, and how it derives a serial number from a MAC address.
 * The factory here hands out counting subclasses of the Linux objects and a FakeNetwork whose
 * interface table the test supplies, all writing to one Counts record, so each test reads back
 * what was made, run, disposed or destroyed. Initialize takes the factory and three pool sizes,
 * and zero gives pools that make a new object on every retrieve. The fixture terminates and frees
 * the singleton after each test, and the death tests check that freeing before Terminate, or
 * terminating with a socket still lent, stops the program.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <cstring>
#include <map>
#include <vector>

#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1NetworkHelper.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Service.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1ServiceBrowser.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Socket.h"
#include "support/HexBytes.h"
#include "support/ScopedHostInterface.h"

using ::testing::HasSubstr;

namespace
{
// What the counting factory's objects saw.
struct Counts
{
    // Each fixture starts from a fresh Counts, and every field is bumped by the factory or by one
    // of the counting classes.
    int socketsMade = 0;
    int socketsDestroyed = 0;
    int servicesMade = 0;
    int servicesDestroyed = 0;
    int servicesRun = 0;
    int servicesDisposed = 0;
    int browsersMade = 0;
    int browsersDestroyed = 0;
    // One entry per browser Terminate call, holding whether lost services were to be notified.
    std::vector<bool> browserTerminations;
    // The capacity passed to the most recently constructed browser.
    UINT16 browserCapacity = 0;
    int networksMade = 0;
    int networksTerminated = 0;
    int networksRun = 0;
    std::vector<std::pair<SocketNetworkProtocolType, SocketTransportProtocolType>> socketSettings;
};

class CountingSocket : public LinuxOcp1Socket
{
public:
    explicit CountingSocket(Counts& counts) : m_counts(counts) {}
    ~CountingSocket() override
    {
        ++m_counts.socketsDestroyed;
    }
    bool SetNetworkProtocolType(SocketNetworkProtocolType type) override
    {
        // Opens a new pair whose second half the following transport call overwrites;
        // SetTransportProtocolType therefore needs a prior SetNetworkProtocolType on a socket
        // sharing this Counts, since it writes to the last pair.
        m_counts.socketSettings.push_back({type, PROTOCOL_TCP});
        return LinuxOcp1Socket::SetNetworkProtocolType(type);
    }
    bool SetTransportProtocolType(SocketTransportProtocolType type) override
    {
        m_counts.socketSettings.back().second = type;
        return LinuxOcp1Socket::SetTransportProtocolType(type);
    }

private:
    Counts& m_counts;
};

class CountingService : public LinuxOcp1Service
{
public:
    explicit CountingService(Counts& counts) : m_counts(counts) {}
    ~CountingService() override
    {
        ++m_counts.servicesDestroyed;
    }
    // Only counts and never calls the base Run, so no service work happens in these tests.
    void Run() override
    {
        ++m_counts.servicesRun;
    }
    void Dispose() override
    {
        ++m_counts.servicesDisposed;
        // The base Dispose still runs after the count.
        LinuxOcp1Service::Dispose();
    }

private:
    Counts& m_counts;
};

class CountingBrowser : public LinuxOcp1ServiceBrowser
{
public:
    // Records the capacity so a test can check the value Initialize passed to the factory.
    CountingBrowser(Counts& counts, UINT16 nrServices) : LinuxOcp1ServiceBrowser(nrServices), m_counts(counts)
    {
        m_counts.browserCapacity = nrServices;
    }
    ~CountingBrowser() override
    {
        ++m_counts.browsersDestroyed;
    }
    void Terminate(bool notifyLostServices) override
    {
        m_counts.browserTerminations.push_back(notifyLostServices);
        LinuxOcp1ServiceBrowser::Terminate(notifyLostServices);
    }

private:
    Counts& m_counts;
};

// A network object with interfaces the test describes: index to MAC address.
class FakeNetwork : public IOcp1Network
{
public:
    FakeNetwork(Counts& counts, bool initializes, const std::map<UINT32, std::vector<UINT8>>& macs)
        : m_counts(counts), m_initializes(initializes), m_macs(macs)
    {
    }
    bool Initialize() override
    {
        return m_initializes;
    }
    void Terminate() override
    {
        ++m_counts.networksTerminated;
    }
    // Returns the total number of interfaces even when it exceeds passedArraySize, filling only
    // the first passedArraySize slots; std::map yields the indexes in ascending order.
    UINT32 GetAvailableInterfaceIndexes(UINT32* pIndexes, UINT32 passedArraySize) override
    {
        UINT32 count = 0;
        for (const auto& entry : m_macs)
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
        const auto found = m_macs.find(interfaceIndex);
        // An unknown index, a buffer under 6 bytes or an empty address all fail; an all-zero
        // address is returned as stored, and the serial-number tests show the caller skipping it.
        if ((found == m_macs.end()) || (bufferSize < 6) || found->second.empty())
        {
            return false;
        }
        std::memcpy(pBuffer, found->second.data(), 6);
        return true;
    }
    // The remaining interface methods report failure without touching their outputs.
    bool GetNetworkConfiguration(UINT32, IPParametersType&, std::string&, UINT8&, std::string&, std::string&,
                                 std::string&, UINT64&, bool&) override
    {
        return false;
    }
    bool SetNetworkConfiguration(UINT32, IPParametersType, const std::string&, UINT8, const std::string&,
                                 const std::string&, const std::string&) override
    {
        return false;
    }
    bool BeginPassiveComponentUpdate(const std::string&, UINT16, const std::string&) override
    {
        return false;
    }
    bool GetNetworkStatistics(UINT32, UINT32&, UINT32&) override
    {
        return false;
    }
    bool ClearNetworkStatistics(UINT32) override
    {
        return false;
    }
    void Run() override
    {
        ++m_counts.networksRun;
    }

private:
    Counts& m_counts;
    bool m_initializes;
    std::map<UINT32, std::vector<UINT8>> m_macs;
};

class CountingFactory : public Ocp1HostInterfaceFactory
{
public:
    explicit CountingFactory(Counts& counts) : m_counts(counts) {}

    IOcp1Socket* CreateSocket() const override
    {
        ++m_counts.socketsMade;
        return new CountingSocket(m_counts);
    }
    IOcp1Service* CreateRegistrationService() const override
    {
        ++m_counts.servicesMade;
        return new CountingService(m_counts);
    }
    IOcp1ServiceBrowser* CreateServiceBrowser(UINT16 nrServices) const override
    {
        ++m_counts.browsersMade;
        return new CountingBrowser(m_counts, nrServices);
    }
    IOcp1Network* CreateNetworkObject() const override
    {
        // With makesNetwork cleared, no network object is made or counted.
        if (!makesNetwork)
        {
            return nullptr;
        }
        ++m_counts.networksMade;
        return new FakeNetwork(m_counts, networkInitializes, macs);
    }

    // These are public so a test can set them before Initialize; each FakeNetwork keeps its own
    // copy of macs.
    bool makesNetwork = true;
    bool networkInitializes = true;
    std::map<UINT32, std::vector<UINT8>> macs;

private:
    Counts& m_counts;
};

class Ocp1HostInterfaceTest : public ::testing::Test
{
protected:
    // Terminate must come before FreeInstance: the death test below shows that freeing while the
    // factory is still set aborts.
    void TearDown() override
    {
        Ocp1HostInterface::GetInstance().Terminate();
        Ocp1HostInterface::FreeInstance();
    }

    // Declared first, so it is built before and destroyed after the counts and the factory; tests
    // read logged messages through its Sink.
    ScopedHostInterface m_ocf;
    Counts m_counts;
    CountingFactory m_factory{m_counts};
};

// Gives a value's bytes in memory order as hex.
std::string BytesOf(UINT64 value)
{
    std::uint8_t bytes[8];
    std::memcpy(bytes, &value, sizeof(bytes));
    return ToHex(bytes, sizeof(bytes));
}

// Builds a value whose memory holds the given eight bytes in that order.
UINT64 ValueOf(const std::string& hex)
{
    const std::vector<std::uint8_t> bytes = HexBytes(hex);
    UINT64 value = 0;
    std::memcpy(&value, bytes.data(), sizeof(value));
    return value;
}
}

TEST_F(Ocp1HostInterfaceTest, OnDemandPoolsMakeOnEveryRetrieveAndDestroyOnEveryRelease)
{
    Ocp1HostInterface& hostInterface = Ocp1HostInterface::GetInstance();
    // Zero for all three pool sizes means nothing is made up front and each retrieve creates an
    // object.
    ASSERT_TRUE(hostInterface.Initialize(m_factory, 0, 0, 0));

    IOcp1Socket* tcp = hostInterface.RetrieveSocket(IPV4, PROTOCOL_TCP);
    IOcp1Socket* udp = hostInterface.RetrieveSocket(IPV6, PROTOCOL_UDP);
    ASSERT_NE(nullptr, tcp);
    ASSERT_NE(nullptr, udp);
    EXPECT_NE(tcp, udp);
    EXPECT_EQ(2, m_counts.socketsMade);
    // Each retrieved socket gets its network type and then its transport type, recorded in
    // retrieve order.
    ASSERT_EQ(2u, m_counts.socketSettings.size());
    EXPECT_EQ(IPV4, m_counts.socketSettings[0].first);
    EXPECT_EQ(PROTOCOL_TCP, m_counts.socketSettings[0].second);
    EXPECT_EQ(IPV6, m_counts.socketSettings[1].first);
    EXPECT_EQ(PROTOCOL_UDP, m_counts.socketSettings[1].second);

    IOcp1Service* service = hostInterface.RetrieveRegistrationService(false);
    IOcp1ServiceBrowser* browser = hostInterface.RetrieveServiceBrowser();
    ASSERT_NE(nullptr, service);
    ASSERT_NE(nullptr, browser);
    EXPECT_EQ(1, m_counts.servicesMade);
    EXPECT_EQ(1, m_counts.browsersMade);

    // Releasing to an on-demand pool destroys the object: a service is disposed first, and a
    // browser is terminated without notifying lost services.
    hostInterface.ReleaseSocket(tcp);
    hostInterface.ReleaseSocket(udp);
    hostInterface.ReleaseRegistrationService(service);
    hostInterface.ReleaseServiceBrowser(browser);
    EXPECT_EQ(2, m_counts.socketsDestroyed);
    EXPECT_EQ(1, m_counts.servicesDisposed);
    EXPECT_EQ(1, m_counts.servicesDestroyed);
    EXPECT_EQ(std::vector<bool>{false}, m_counts.browserTerminations);
    EXPECT_EQ(1, m_counts.browsersDestroyed);

    // Terminate also terminates the network object made during Initialize, and afterwards none is
    // returned.
    hostInterface.Terminate();
    EXPECT_EQ(1, m_counts.networksTerminated);
    EXPECT_EQ(nullptr, hostInterface.GetNetworkObject());
}

TEST_F(Ocp1HostInterfaceTest, FixedPoolsLendTheirObjectsAndBrowsersGetTheServiceCapacity)
{
    Ocp1HostInterface& hostInterface = Ocp1HostInterface::GetInstance();
    // Initialize makes two sockets, three services and one browser up front, and the browser's
    // capacity is the service pool size, 3.
    ASSERT_TRUE(hostInterface.Initialize(m_factory, 2, 3, 1));
    EXPECT_EQ(2, m_counts.socketsMade);
    EXPECT_EQ(3, m_counts.servicesMade);
    EXPECT_EQ(1, m_counts.browsersMade);
    EXPECT_EQ(3, m_counts.browserCapacity);

    IOcp1Socket* first = hostInterface.RetrieveSocket(IPV4, PROTOCOL_TCP);
    IOcp1Socket* second = hostInterface.RetrieveSocket(IPV4, PROTOCOL_UDP);
    // Both pooled sockets are out, so a third retrieve gets null instead of a new object.
    EXPECT_EQ(nullptr, hostInterface.RetrieveSocket(IPV4, PROTOCOL_TCP));
    IOcp1ServiceBrowser* browser = hostInterface.RetrieveServiceBrowser();
    EXPECT_EQ(nullptr, hostInterface.RetrieveServiceBrowser());
    hostInterface.ReleaseSocket(first);
    hostInterface.ReleaseSocket(second);
    hostInterface.ReleaseServiceBrowser(browser);
    // Pooled objects go back to their pool on release, and none is destroyed.
    EXPECT_EQ(0, m_counts.socketsDestroyed);
}

TEST_F(Ocp1HostInterfaceTest, RunDrivesOnlyTheServicesAddedToRunAndTheNetwork)
{
    Ocp1HostInterface& hostInterface = Ocp1HostInterface::GetInstance();
    ASSERT_TRUE(hostInterface.Initialize(m_factory, 0, 0, 0));
    // Each Run calls the network object's Run once; no service has been put on the run list yet.
    hostInterface.Run();
    EXPECT_EQ(0, m_counts.servicesRun);
    EXPECT_EQ(1, m_counts.networksRun);

    // Passing true puts the service on the run list and false does not, so only the first is
    // counted by the next Run.
    IOcp1Service* registered = hostInterface.RetrieveRegistrationService(true);
    IOcp1Service* browsed = hostInterface.RetrieveRegistrationService(false);
    hostInterface.Run();
    EXPECT_EQ(1, m_counts.servicesRun);

    // Releasing a service that never ran leaves the run list as it was.
    hostInterface.ReleaseRegistrationService(browsed);
    hostInterface.Run();
    EXPECT_EQ(2, m_counts.servicesRun);

    // Releasing the listed service takes it off the list, so the count stays at 2, and both
    // releases disposed a service.
    hostInterface.ReleaseRegistrationService(registered);
    hostInterface.Run();
    EXPECT_EQ(2, m_counts.servicesRun);
    EXPECT_EQ(2, m_counts.servicesDisposed);

    // Null is ignored.
    hostInterface.ReleaseRegistrationService(nullptr);
    hostInterface.ReleaseServiceBrowser(nullptr);
    hostInterface.ReleaseSocket(nullptr);
    EXPECT_EQ(2, m_counts.servicesDisposed);
    EXPECT_TRUE(m_counts.browserTerminations.empty());
}

TEST_F(Ocp1HostInterfaceTest, NothingIsLentBeforeInitializeOrAfterTerminate)
{
    Ocp1HostInterface& hostInterface = Ocp1HostInterface::GetInstance();
    // Pass 0 checks before Initialize and pass 1 after Terminate: each retrieve gives null and Run
    // is called with no network object.
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_EQ(nullptr, hostInterface.RetrieveSocket(IPV4, PROTOCOL_TCP));
        EXPECT_EQ(nullptr, hostInterface.RetrieveRegistrationService(true));
        EXPECT_EQ(nullptr, hostInterface.RetrieveServiceBrowser());
        EXPECT_EQ(nullptr, hostInterface.GetNetworkObject());
        hostInterface.Run();
        if (0 == pass)
        {
            ASSERT_TRUE(hostInterface.Initialize(m_factory, 0, 0, 0));
            EXPECT_NE(nullptr, hostInterface.GetNetworkObject());
            hostInterface.Terminate();
        }
    }
    // Initialize with zero-size pools makes no sockets, services or browsers.
    EXPECT_EQ(0, m_counts.socketsMade + m_counts.servicesMade + m_counts.browsersMade);
}

TEST_F(Ocp1HostInterfaceTest, InitializeFailsWithoutAWorkingNetworkObjectButKeepsThePools)
{
    m_factory.networkInitializes = false;
    Ocp1HostInterface& hostInterface = Ocp1HostInterface::GetInstance();
    // Initialize reports failure when the network object's Initialize fails, yet the socket pool
    // still lends a socket.
    EXPECT_FALSE(hostInterface.Initialize(m_factory, 0, 0, 0));
    IOcp1Socket* socket = hostInterface.RetrieveSocket(IPV4, PROTOCOL_TCP);
    EXPECT_NE(nullptr, socket);
    hostInterface.ReleaseSocket(socket);
    hostInterface.Terminate();

    // Having no network object at all also fails, and none is kept.
    m_factory.makesNetwork = false;
    EXPECT_FALSE(hostInterface.Initialize(m_factory, 0, 0, 0));
    EXPECT_EQ(nullptr, hostInterface.GetNetworkObject());
}

TEST(Ocp1HostInterfaceByteOrder, SixtyFourBitValuesAreReversedInBothDirections)
{
    // The 64-bit conversions swap all eight bytes in either direction, so both give 08 down to 01,
    // and applying one after the other restores the value.
    const UINT64 value = ValueOf("01 02 03 04 05 06 07 08");
    EXPECT_EQ("08 07 06 05 04 03 02 01", BytesOf(Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(value)));
    EXPECT_EQ("08 07 06 05 04 03 02 01", BytesOf(Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(value)));
    EXPECT_EQ(value, Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(
                         Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(value)));
}

TEST(Ocp1HostInterfaceByteOrder, SixteenAndThirtyTwoBitValuesAreBigEndianOnTheWire)
{
    // 16- and 32-bit results are checked by memory layout, most significant byte first, and
    // converting back gives the original number.
    const UINT32 value32 = Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(static_cast<UINT32>(0x01020304));
    std::uint8_t bytes32[4];
    std::memcpy(bytes32, &value32, sizeof(bytes32));
    EXPECT_EQ("01 02 03 04", ToHex(bytes32, sizeof(bytes32)));
    EXPECT_EQ(0x01020304u, Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(value32));

    const UINT16 value16 = Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(static_cast<UINT16>(0xABCD));
    std::uint8_t bytes16[2];
    std::memcpy(bytes16, &value16, sizeof(bytes16));
    EXPECT_EQ("AB CD", ToHex(bytes16, sizeof(bytes16)));
    EXPECT_EQ(0xABCD, Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(value16));
}

TEST_F(Ocp1HostInterfaceTest, SerialNumberComesFromTheFirstNonZeroMacAddress)
{
    // Interface 2 has no hardware address, 3 none readable, 4 the one to use.
    m_factory.macs = {{2, {0, 0, 0, 0, 0, 0}}, {3, {}}, {4, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}}};
    ASSERT_TRUE(Ocp1HostInterface::GetInstance().Initialize(m_factory, 0, 0, 0));
    IOcfConfigure* configuration = OcfHostInterface::GetInstance().GetConfigurationObject();
    ASSERT_NE(nullptr, configuration);
    // Interface 4's address 00 1A 2B 3C 4D 5E is written as upper-case hex and padded with four
    // leading zeros to 16 digits.
    EXPECT_EQ("0000001A2B3C4D5E", configuration->GetSerialNumber());
}

TEST_F(Ocp1HostInterfaceTest, SerialNumberIsUnknownWithoutAnInterfaceThatHasAnAddress)
{
    m_factory.macs = {{2, {0, 0, 0, 0, 0, 0}}, {3, {}}};
    ASSERT_TRUE(Ocp1HostInterface::GetInstance().Initialize(m_factory, 0, 0, 0));
    // Interface 2's all-zero address and interface 3's unreadable one both fail, so the fixed
    // unknown text is returned and the log line reports the two interfaces seen.
    EXPECT_EQ("err: unknown s/n", OcfHostInterface::GetInstance().GetConfigurationObject()->GetSerialNumber());
    EXPECT_TRUE(m_ocf.Sink().Contains("Unable to retrieve the MAC address of a network interface (2 interfaces found)"));
}

TEST_F(Ocp1HostInterfaceTest, SerialNumberAskedBeforeTheNetworkObjectStaysUnknown)
{
    IOcfConfigure* configuration = OcfHostInterface::GetInstance().GetConfigurationObject();
    ASSERT_NE(nullptr, configuration);
    // Asked for before Initialize, the serial number is the unknown text, and it stays that way
    // after a network object with a valid address appears, so the first answer is kept.
    EXPECT_EQ("err: unknown s/n", configuration->GetSerialNumber());
    m_factory.macs = {{4, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}}};
    ASSERT_TRUE(Ocp1HostInterface::GetInstance().Initialize(m_factory, 0, 0, 0));
    EXPECT_EQ("err: unknown s/n", configuration->GetSerialNumber());
}

TEST(Ocp1HostInterfaceDeathTest, FreeingWithoutTerminateIsAProgrammingError)
{
    // The block runs in a child process; FreeInstance while the factory is still set trips the
    // check whose text the pattern matches, in either spelling of null.
    EXPECT_DEATH(
        {
            ScopedHostInterface ocf;
            Counts counts;
            CountingFactory factory(counts);
            Ocp1HostInterface::GetInstance().Initialize(factory, 0, 0, 0);
            Ocp1HostInterface::FreeInstance();
        },
        "(NULL|nullptr) == m_pFactory");
}

TEST(Ocp1HostInterfaceDeathTest, TerminatingWithASocketOutIsAProgrammingError)
{
    // A socket still lent at Terminate trips the check on the count of objects out.
    EXPECT_DEATH(
        {
            ScopedHostInterface ocf;
            Counts counts;
            CountingFactory factory(counts);
            Ocp1HostInterface::GetInstance().Initialize(factory, 0, 0, 0);
            Ocp1HostInterface::GetInstance().RetrieveSocket(IPV4, PROTOCOL_TCP);
            Ocp1HostInterface::GetInstance().Terminate();
        },
        "0 == m_dynamicObjectCount");
}

TEST_F(Ocp1HostInterfaceTest, TcpSupportRegistersTheNetworkChangeHandlerUntilTerminate)
{
    Ocp1HostInterface& hostInterface = Ocp1HostInterface::GetInstance();
    // SUPPORTED_IP_CONTROL_NETWORK_NONE leaves the network change handler unregistered, so
    // Ocp1NetworkHelper can register itself and is shut down again before the next Initialize.
    ASSERT_TRUE(hostInterface.Initialize(m_factory, 0, 0, 0, SUPPORTED_IP_CONTROL_NETWORK_NONE));
    // Nothing registered: the helper can register itself.
    EXPECT_TRUE(Ocp1NetworkHelper::Initialize());
    Ocp1NetworkHelper::Shutdown();
    hostInterface.Terminate();

    ASSERT_TRUE(hostInterface.Initialize(m_factory, 0, 0, 0));
    // With the default, the handler is registered and the helper's own Initialize fails until
    // Terminate frees it.
    EXPECT_FALSE(Ocp1NetworkHelper::Initialize());
    hostInterface.Terminate();
    EXPECT_TRUE(Ocp1NetworkHelper::Initialize());
    Ocp1NetworkHelper::Shutdown();
}
