#include <gtest/gtest.h>

#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// What the test wrapper (scripts/with-private-dnssd.sh) promises the tests
// that run inside it: a network namespace of loopback alone, from which no
// packet can leave the machine.
namespace
{
bool InsideTheWrapper()
{
    return nullptr != std::getenv("OCA_PRIVATE_DNSSD");
}

std::vector<std::string> InterfaceNames()
{
    std::vector<std::string> names;
    struct if_nameindex* interfaces(::if_nameindex());
    if (nullptr == interfaces)
    {
        return names;
    }
    for (struct if_nameindex* entry(interfaces); 0 != entry->if_index; ++entry)
    {
        names.push_back(entry->if_name);
    }
    ::if_freenameindex(interfaces);
    return names;
}

// Packets sent per interface, from the kernel's table.
std::map<std::string, unsigned long long> PacketsSent()
{
    std::map<std::string, unsigned long long> sent;
    std::ifstream table("/proc/net/dev");
    std::string line;
    while (std::getline(table, line))
    {
        const std::string::size_type colon(line.find(':'));
        if (std::string::npos == colon)
        {
            continue;
        }
        std::string name(line.substr(0, colon));
        name.erase(0, name.find_first_not_of(' '));
        std::istringstream fields(line.substr(colon + 1));
        std::vector<unsigned long long> values;
        unsigned long long value(0);
        while ((values.size() < 16) && (fields >> value))
        {
            values.push_back(value);
        }
        // Receive: bytes, packets and six more; then transmit: bytes, packets.
        if (values.size() >= 10)
        {
            sent[name] = values[9];
        }
    }
    return sent;
}

// The IPv4 routes of the main table (the header line left out).
std::vector<std::string> Ipv4Routes()
{
    std::vector<std::string> routes;
    std::ifstream table("/proc/net/route");
    std::string line;
    bool header(true);
    while (std::getline(table, line))
    {
        if (!header && !line.empty())
        {
            routes.push_back(line);
        }
        header = false;
    }
    return routes;
}
} // namespace

TEST(PrivateNamespaceTest, OnlyLoopbackAndANameThatIsNotLocalFailsWithoutAPacketLeaving)
{
    if (!InsideTheWrapper())
    {
        GTEST_SKIP() << "runs inside scripts/with-private-dnssd.sh";
    }
    EXPECT_EQ((std::vector<std::string>{"lo"}), InterfaceNames());
    EXPECT_TRUE(Ipv4Routes().empty());
    const std::map<std::string, unsigned long long> before(PacketsSent());
    ASSERT_EQ(1u, before.size());
    ASSERT_EQ(1u, before.count("lo"));

    // The machine's own resolver, not the tests' stand-in: whatever it is
    // configured to ask, it cannot reach it from here.
    std::future<int> lookup(std::async(std::launch::async, []() {
        struct addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        struct addrinfo* found(nullptr);
        const int result(::getaddrinfo("oca-private-namespace-test.example.com", "80", &hints, &found));
        if (nullptr != found)
        {
            ::freeaddrinfo(found);
        }
        return result;
    }));
    ASSERT_EQ(std::future_status::ready, lookup.wait_for(std::chrono::seconds(60)));
    EXPECT_NE(0, lookup.get());

    // Still no interface but loopback: nothing can have left.
    const std::map<std::string, unsigned long long> after(PacketsSent());
    EXPECT_EQ(1u, after.size());
    EXPECT_EQ(1u, after.count("lo"));
}
