/*
 * Tests LinuxOcp1Network in three layers. Its static parsers and composers are fed fixed input:
 * the resolver file, link speed, netmask, routing dumps, netlink reads, interface configuration
 * text and interface index collection. The configuration write and read paths then run under a
 * FakeRoot directory with a RecordingCommandRunner, so no system file changes and no service
 * restarts. Last come live queries about the loopback interface. RouteDump and Message build
 * netlink bytes the way the kernel lays them out. DatagramPair replaces the netlink socket because
 * datagrams keep message boundaries. Many cases capture stdout to check the lines that are logged.
 */
#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Network.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxSystemCommandRunner.h"
#include "RecordingCommandRunner.h"

using ::testing::HasSubstr;

namespace
{
// A throw-away system root in the temporary folder.
class FakeRoot
{
public:
    FakeRoot()
    {
        // mkdtemp replaces the XXXXXX in this array to make a unique folder name.
        char pattern[] = "/tmp/b2-netroot-XXXXXX";
        m_path = ::mkdtemp(pattern);
    }
    ~FakeRoot()
    {
        // The path is single-quoted so the shell passes it to rm as one word.
        std::string command = "rm -rf '" + m_path + "'";
        (void)std::system(command.c_str());
    }
    std::string Path(const std::string& absolute) const
    {
        // For example, "/etc/resolv.conf" becomes "<root>/etc/resolv.conf"; the argument must
        // start with a slash.
        return m_path + absolute;
    }
    void MakeFolder(const std::string& absolute) const
    {
        // Creates each component in turn, as "mkdir -p" would; a failure such as an existing
        // folder is ignored.
        std::string path = m_path;
        std::stringstream parts(absolute);
        std::string part;
        while (std::getline(parts, part, '/'))
        {
            if (!part.empty())
            {
                path += "/" + part;
                ::mkdir(path.c_str(), 0755);
            }
        }
    }
    void Write(const std::string& absolute, const std::string& content) const
    {
        // Makes the parent folder first; the unnamed ofstream truncates the file and is closed at
        // the end of the statement.
        MakeFolder(absolute.substr(0, absolute.rfind('/')));
        std::ofstream(Path(absolute)) << content;
    }
    std::string Read(const std::string& absolute) const
    {
        std::ifstream file(Path(absolute));
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }
    bool Exists(const std::string& absolute) const
    {
        struct stat info;
        return 0 == ::stat(Path(absolute).c_str(), &info);
    }
    std::vector<std::string> List(const std::string& absolute) const
    {
        // Entries come in readdir order, without "." and ".."; a missing folder gives an empty
        // list.
        std::vector<std::string> names;
        DIR* folder = ::opendir(Path(absolute).c_str());
        if (nullptr == folder)
        {
            return names;
        }
        while (dirent* entry = ::readdir(folder))
        {
            std::string name = entry->d_name;
            if (("." != name) && (".." != name))
            {
                names.push_back(name);
            }
        }
        ::closedir(folder);
        return names;
    }
    std::string m_path;
};

// Folder in which the interface configuration files are written, relative to the root.
const char* const SCRIPTS = "/etc/sysconfig/network-scripts";

UINT32 LoopbackIndex()
{
    // Loopback serves as an interface the kernel knows on the machine running the tests.
    return ::if_nametoindex("lo");
}

// Builds routing-dump messages the way the kernel lays them out.
class RouteDump
{
public:
    void AddRoute(unsigned char family, unsigned char table, const char* destination,
                  const char* gateway, UINT16 flags = NLM_F_MULTI)
    {
        // UINT32 storage keeps the header 4-byte aligned. The extra 8 words (32 bytes) leave room
        // for two IPv4 attributes of RTA_LENGTH(4) = 8 bytes each.
        std::vector<UINT32> message(NLMSG_LENGTH(sizeof(rtmsg)) / 4 + 8, 0);
        nlmsghdr* header = reinterpret_cast<nlmsghdr*>(message.data());
        header->nlmsg_type = RTM_NEWROUTE;
        header->nlmsg_flags = flags;
        rtmsg* route = static_cast<rtmsg*>(NLMSG_DATA(header));
        route->rtm_family = family;
        route->rtm_table = table;
        // The length is set before any attribute because AddAttribute appends at the aligned end
        // and grows it.
        header->nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
        // A route without a destination keeps rtm_dst_len at 0, which is what makes it a default
        // route.
        if (nullptr != destination)
        {
            route->rtm_dst_len = 24;
            AddAttribute(header, RTA_DST, destination);
        }
        if (nullptr != gateway)
        {
            AddAttribute(header, RTA_GATEWAY, gateway);
        }
        const char* bytes = reinterpret_cast<const char*>(message.data());
        // The appended bytes are padded to NLMSG_ALIGN, so the next message in m_bytes starts
        // aligned.
        m_bytes.insert(m_bytes.end(), bytes, bytes + NLMSG_ALIGN(header->nlmsg_len));
    }

    std::vector<char> m_bytes;

private:
    static void AddAttribute(nlmsghdr* header, unsigned short type, const char* address)
    {
        // The attribute starts at the message's aligned end. The IPv4 payload is written by
        // inet_pton, and nlmsg_len grows by the aligned attribute size.
        rtattr* attribute = reinterpret_cast<rtattr*>(reinterpret_cast<char*>(header) +
                                                      NLMSG_ALIGN(header->nlmsg_len));
        attribute->rta_type = type;
        attribute->rta_len = RTA_LENGTH(4);
        ::inet_pton(AF_INET, address, RTA_DATA(attribute));
        header->nlmsg_len = NLMSG_ALIGN(header->nlmsg_len) + RTA_ALIGN(attribute->rta_len);
    }
};

std::vector<char> Message(UINT16 type, UINT16 flags, UINT32 length = sizeof(nlmsghdr))
{
    // The buffer is zero-filled to the aligned claimed length, so a length above the header size
    // claims a zero payload, as with 36 or 4000.
    std::vector<char> bytes(NLMSG_ALIGN(length), 0);
    nlmsghdr header = {};
    header.nlmsg_len = length;
    header.nlmsg_type = type;
    header.nlmsg_flags = flags;
    std::memcpy(bytes.data(), &header, sizeof(header));
    return bytes;
}

// A datagram pair standing in for the netlink socket.
class DatagramPair
{
public:
    DatagramPair()
    {
        // SOCK_DGRAM keeps each Send as one datagram, as a netlink socket delivers messages.
        EXPECT_EQ(0, ::socketpair(AF_UNIX, SOCK_DGRAM, 0, m_ends));
    }
    ~DatagramPair()
    {
        ::close(m_ends[0]);
        ::close(m_ends[1]);
    }
    void Send(const std::vector<char>& datagram)
    {
        // An ASSERT here only returns from Send; the calling test goes on running.
        ASSERT_EQ(static_cast<ssize_t>(datagram.size()),
                  ::send(m_ends[1], datagram.data(), datagram.size(), 0));
    }
    int Reader() const
    {
        return m_ends[0];
    }

private:
    int m_ends[2];
};
}

TEST(LinuxOcp1Network, ResolverConfigurationParsing)
{
    struct Case
    {
        const char* content;
        bool found;
        const char* dnsServer;
        const char* domainName;
    };
    // The first search or domain line wins, and so does the first nameserver. Leading and trailing
    // spaces, tabs and CR are tolerated, but a tab after "nameserver" is not. A result of true
    // needs both a name server and a domain. Outputs with nothing found are set to "" rather than
    // left stale.
    const Case cases[] = {
        {"search a b\nnameserver 10.0.0.1\n", true, "10.0.0.1", "a b"},
        {"search a b\ndomain c\nnameserver 10.0.0.1\n", true, "10.0.0.1", "a b"},
        {"domain c\nsearch a b\nnameserver 10.0.0.1\n", true, "10.0.0.1", "c"},
        {"  nameserver   9.9.9.9 \r\n\tdomain  d  \r\n", true, "9.9.9.9", "d"},
        {"nameserver 1.1.1.1\nnameserver 2.2.2.2\ndomain d\n", true, "1.1.1.1", "d"},
        {"nameserver\t1.2.3.4\ndomain d\n", false, "", "d"},
        {"nameserver 1.2.3.4\noptions ndots:1\n", false, "1.2.3.4", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases)
    {
        std::string dnsServer = "stale";
        std::string domainName = "stale";
        EXPECT_EQ(c.found, LinuxOcp1Network::ParseResolverConfiguration(c.content, dnsServer,
                                                                        domainName))
            << c.content;
        EXPECT_EQ(c.dnsServer, dnsServer) << c.content;
        EXPECT_EQ(c.domainName, domainName) << c.content;
    }
}

TEST(LinuxOcp1Network, LinkSpeedIsBitsPerSecondOrZeroWhenUnknown)
{
    struct Case
    {
        const char* text;
        UINT64 speed;
    };
    // The file's value counts in Mbit/s and is multiplied by 10^6. Zero, negative, non-numeric,
    // trailing text and empty all give 0. 18446744073710 × 10^6 would exceed the UINT64 maximum of
    // 18446744073709551615 and gives 0, while 18446744073709 × 10^6 still fits.
    const Case cases[] = {
        {"1000", 1000000000ULL},   {"1000\n", 1000000000ULL}, {" 10000 ", 10000000000ULL},
        {"0", 0},                  {"-1", 0},                 {"abc", 0},
        {"100abc", 0},             {"", 0},                   {"99999999999999999999", 0},
        {"18446744073710", 0},     {"18446744073709", 18446744073709000000ULL},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.speed, LinuxOcp1Network::ParseLinkSpeed(c.text)) << c.text;
    }
}

TEST(LinuxOcp1Network, NetmaskFromPrefixLength)
{
    struct Case
    {
        UINT8 length;
        bool valid;
        const char* netmask;
    };
    const Case cases[] = {
        {0, true, "0.0.0.0"},          {1, true, "128.0.0.0"},
        {8, true, "255.0.0.0"},        {24, true, "255.255.255.0"},
        {25, true, "255.255.255.128"}, {32, true, "255.255.255.255"},
        {33, false, ""},               {255, false, ""},
    };
    for (const Case& c : cases)
    {
        std::string netmask = "stale";
        EXPECT_EQ(c.valid, LinuxOcp1Network::FormatNetmask(c.length, netmask)) << int(c.length);
        EXPECT_EQ(c.netmask, netmask) << int(c.length);
    }
}

TEST(LinuxOcp1Network, DefaultGatewayFromARoutingDump)
{
    RouteDump dump;
    dump.AddRoute(AF_INET, RT_TABLE_MAIN, "10.1.2.0", nullptr);
    dump.AddRoute(AF_INET6, RT_TABLE_MAIN, nullptr, "10.9.9.9");
    dump.AddRoute(AF_INET, RT_TABLE_LOCAL, nullptr, "10.8.8.8");
    dump.AddRoute(AF_INET, RT_TABLE_MAIN, nullptr, "192.168.1.254");
    dump.AddRoute(AF_INET, RT_TABLE_MAIN, nullptr, "192.168.1.1");
    std::string gateway = "stale";
    EXPECT_TRUE(LinuxOcp1Network::ParseDefaultGateway(dump.m_bytes.data(),
                                                      static_cast<int>(dump.m_bytes.size()), gateway));
    EXPECT_EQ("192.168.1.254", gateway);

    RouteDump noDefault;
    noDefault.AddRoute(AF_INET, RT_TABLE_MAIN, "10.1.2.0", "10.1.2.1");
    // A dump with no default route still succeeds, with an empty gateway.
    EXPECT_TRUE(LinuxOcp1Network::ParseDefaultGateway(
        noDefault.m_bytes.data(), static_cast<int>(noDefault.m_bytes.size()), gateway));
    EXPECT_EQ("", gateway);

    // A message cut short is not read beyond the bytes given.
    EXPECT_TRUE(LinuxOcp1Network::ParseDefaultGateway(dump.m_bytes.data(), 30, gateway));
    EXPECT_EQ("", gateway);
}

TEST(LinuxOcp1Network, NetlinkAnswerIsCollectedUntilDone)
{
    RouteDump first;
    first.AddRoute(AF_INET, RT_TABLE_MAIN, "10.1.2.0", nullptr);
    RouteDump second;
    second.AddRoute(AF_INET, RT_TABLE_MAIN, nullptr, "172.16.0.1");

    DatagramPair pair;
    pair.Send(first.m_bytes);
    pair.Send(second.m_bytes);
    pair.Send(Message(NLMSG_DONE, NLM_F_MULTI));
    // UINT32 storage keeps the buffer aligned for the netlink header casts.
    std::vector<UINT32> buffer(NETLINK_BUF_SIZE / 4, 0);
    char* bytes = reinterpret_cast<char*>(buffer.data());
    // Reading goes on through multi-part datagrams until NLMSG_DONE. The returned length counts
    // only the two route messages, not the DONE message.
    int length = LinuxOcp1Network::ReadNetLinkResponse(pair.Reader(), bytes, 0, 0);
    EXPECT_EQ(static_cast<int>(first.m_bytes.size() + second.m_bytes.size()), length);

    std::string gateway;
    EXPECT_TRUE(LinuxOcp1Network::ParseDefaultGateway(bytes, length, gateway));
    EXPECT_EQ("172.16.0.1", gateway);

    // An answer in a single datagram without the multi-part flag ends there.
    RouteDump single;
    // A flags value of 0 drops NLM_F_MULTI, so the reader stops after this datagram without
    // waiting for NLMSG_DONE.
    single.AddRoute(AF_INET, RT_TABLE_MAIN, nullptr, "172.16.0.2", 0);
    pair.Send(single.m_bytes);
    EXPECT_EQ(static_cast<int>(single.m_bytes.size()),
              LinuxOcp1Network::ReadNetLinkResponse(pair.Reader(), bytes, 0, 0));
}

TEST(LinuxOcp1Network, MalformedNetlinkAnswersAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<char>> datagrams;
    };
    // 8 bytes is shorter than the 16-byte netlink header.
    std::vector<char> shortDatagram(8, 0);
    std::vector<char> tooLong = Message(RTM_NEWROUTE, NLM_F_MULTI);
    // The header claims 64 bytes while the datagram holds only 16.
    reinterpret_cast<nlmsghdr*>(tooLong.data())->nlmsg_len = 64;
    std::vector<char> tooShortHeader = Message(RTM_NEWROUTE, NLM_F_MULTI);
    // A claimed length of 8 is below the header's own size.
    reinterpret_cast<nlmsghdr*>(tooShortHeader.data())->nlmsg_len = 8;
    // Three multi-part 4000-byte messages with no NLMSG_DONE keep the read going past the buffer's
    // capacity.
    std::vector<char> big = Message(RTM_NEWROUTE, NLM_F_MULTI, 4000);
    const Case cases[] = {
        {"error message", {Message(NLMSG_ERROR, 0, 36)}},
        {"datagram shorter than a header", {shortDatagram}},
        {"header length beyond the datagram", {tooLong}},
        {"header length below a header", {tooShortHeader}},
        {"answer larger than the buffer", {big, big, big}},
    };
    for (const Case& c : cases)
    {
        DatagramPair pair;
        for (const std::vector<char>& datagram : c.datagrams)
        {
            pair.Send(datagram);
        }
        std::vector<UINT32> buffer(NETLINK_BUF_SIZE / 4, 0);
        ::testing::internal::CaptureStdout();
        // Every malformed case makes the read return 0 and log the same line.
        EXPECT_EQ(0, LinuxOcp1Network::ReadNetLinkResponse(
                         pair.Reader(), reinterpret_cast<char*>(buffer.data()), 0, 0))
            << c.what;
        EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                    HasSubstr("Received netlink response incorrect"))
            << c.what;
    }
}

TEST(LinuxOcp1Network, InterfaceConfigurationContent)
{
    std::string content;
    EXPECT_TRUE(LinuxOcp1Network::ComposeInterfaceConfiguration(
        "eth0", NETWORK_CONFIGURATION_STATIC, "192.168.1.20", 24, "192.168.1.1", "192.168.1.2",
        content));
    // The static order is DEVICE, BOOTPROTO=none, ONBOOT, IPADDR, NETMASK (from the prefix
    // length), DNS1, GATEWAY.
    EXPECT_EQ("DEVICE=eth0\nBOOTPROTO=none\nONBOOT=yes\nIPADDR=192.168.1.20\n"
              "NETMASK=255.255.255.0\nDNS1=192.168.1.2\nGATEWAY=192.168.1.1\n",
              content);

    // For DHCP the address, mask, gateway and DNS are ignored unchecked, so even a newline in them
    // cannot reach the file.
    EXPECT_TRUE(LinuxOcp1Network::ComposeInterfaceConfiguration(
        "eth0", NETWORK_CONFIGURATION_DHCP, "ignored\nEVIL=1", 99, "x", "y", content));
    EXPECT_EQ("DEVICE=eth0\nBOOTPROTO=dhcp\nONBOOT=yes\n", content);

    EXPECT_TRUE(LinuxOcp1Network::ComposeInterfaceConfiguration(
        "eth0", NETWORK_CONFIGURATION_STATIC, "10.0.0.5", 32, "", "", content));
    // An empty gateway and DNS are accepted and written as empty values.
    EXPECT_THAT(content, HasSubstr("NETMASK=255.255.255.255\nDNS1=\nGATEWAY=\n"));

    struct Refused
    {
        const char* what;
        const char* name;
        IPParametersType type;
        const char* ip;
        UINT8 mask;
        const char* gateway;
        const char* dns;
    };
    // Refused: link-local and unknown types, a mask above 32, a gateway that is not a dotted
    // address, a newline in the address, a space in the DNS, a path in the name and an empty name.
    // Each refusal clears the output to "".
    const Refused cases[] = {
        {"link-local", "eth0", NETWORK_CONFIGURATION_LINK_LOCAL, "10.0.0.5", 24, "", ""},
        {"unknown", "eth0", NETWORK_CONFIGURATION_UNKNOWN, "10.0.0.5", 24, "", ""},
        {"mask 33", "eth0", NETWORK_CONFIGURATION_STATIC, "10.0.0.5", 33, "", ""},
        {"gateway text", "eth0", NETWORK_CONFIGURATION_STATIC, "10.0.0.5", 24, "gw.example", ""},
        {"injected line", "eth0", NETWORK_CONFIGURATION_STATIC, "10.0.0.5\nONBOOT=no", 24, "", ""},
        {"dns with space", "eth0", NETWORK_CONFIGURATION_STATIC, "10.0.0.5", 24, "", "1.1.1.1 x"},
        {"path in name", "../x", NETWORK_CONFIGURATION_DHCP, "", 0, "", ""},
        {"empty name", "", NETWORK_CONFIGURATION_DHCP, "", 0, "", ""},
    };
    for (const Refused& c : cases)
    {
        content = "stale";
        EXPECT_FALSE(LinuxOcp1Network::ComposeInterfaceConfiguration(c.name, c.type, c.ip, c.mask,
                                                                     c.gateway, c.dns, content))
            << c.what;
        EXPECT_EQ("", content) << c.what;
    }
}

TEST(LinuxOcp1Network, SetStaticConfigurationWritesTheFileAndRestartsOnce)
{
    FakeRoot root;
    root.MakeFolder(SCRIPTS);
    RecordingCommandRunner runner;
    LinuxOcp1Network network(root.m_path, runner);

    // The interface name comes from the index, so loopback writes ifcfg-lo; the domain does not
    // appear in the file.
    EXPECT_TRUE(network.SetNetworkConfiguration(LoopbackIndex(), NETWORK_CONFIGURATION_STATIC,
                                                "192.168.1.20", 24, "192.168.1.1", "192.168.1.2",
                                                "example.org"));
    EXPECT_EQ("DEVICE=lo\nBOOTPROTO=none\nONBOOT=yes\nIPADDR=192.168.1.20\n"
              "NETMASK=255.255.255.0\nDNS1=192.168.1.2\nGATEWAY=192.168.1.1\n",
              root.Read(std::string(SCRIPTS) + "/ifcfg-lo"));
    // No temporary file is left beside it.
    EXPECT_EQ(std::vector<std::string>{"ifcfg-lo"}, root.List(SCRIPTS));
    // Exactly one restart per successful write.
    ASSERT_EQ(1u, runner.m_calls.size());
    EXPECT_EQ(LinuxOcp1Network::GetRestartCommand(), runner.m_calls[0]);
    EXPECT_EQ((std::vector<std::string>{"/usr/bin/systemctl", "restart", "network.service"}),
              runner.m_calls[0]);

    // DHCP replaces the whole file.
    EXPECT_TRUE(network.SetNetworkConfiguration(LoopbackIndex(), NETWORK_CONFIGURATION_DHCP, "", 0,
                                                "", "", ""));
    EXPECT_EQ("DEVICE=lo\nBOOTPROTO=dhcp\nONBOOT=yes\n", root.Read(std::string(SCRIPTS) + "/ifcfg-lo"));
    EXPECT_EQ(2u, runner.m_calls.size());
}

// Each case is refused before the file is written or the restart is run.
TEST(LinuxOcp1Network, RefusedConfigurationWritesNothing)
{
    struct Case
    {
        const char* what;
        UINT32 index;
        IPParametersType type;
        const char* gateway;
        UINT8 mask;
    };
    const Case cases[] = {
        {"link-local", LoopbackIndex(), NETWORK_CONFIGURATION_LINK_LOCAL, "", 24},
        {"bad gateway", LoopbackIndex(), NETWORK_CONFIGURATION_STATIC, "192.168.1.1; reboot", 24},
        {"mask 33", LoopbackIndex(), NETWORK_CONFIGURATION_STATIC, "192.168.1.1", 33},
        {"unknown interface", 0, NETWORK_CONFIGURATION_STATIC, "192.168.1.1", 24},
    };
    for (const Case& c : cases)
    {
        FakeRoot root;
        root.MakeFolder(SCRIPTS);
        RecordingCommandRunner runner;
        LinuxOcp1Network network(root.m_path, runner);
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(network.SetNetworkConfiguration(c.index, c.type, "192.168.1.20", c.mask,
                                                     c.gateway, "", ""))
            << c.what;
        ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(root.List(SCRIPTS).empty()) << c.what;
        EXPECT_TRUE(runner.m_calls.empty()) << c.what;
    }
}

TEST(LinuxOcp1Network, FailedWriteOrRestartIsReported)
{
    FakeRoot root;
    RecordingCommandRunner runner;
    LinuxOcp1Network network(root.m_path, runner);
    // No folder for the file: nothing written, no restart.
    ::testing::internal::CaptureStdout();
    // With no scripts folder under the root the write fails, and the restart is never attempted.
    EXPECT_FALSE(network.SetNetworkConfiguration(LoopbackIndex(), NETWORK_CONFIGURATION_DHCP, "", 0,
                                                 "", "", ""));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("Unable to write the interface configuration file"));
    EXPECT_TRUE(runner.m_calls.empty());

    root.MakeFolder(SCRIPTS);
    // Makes the recording runner report exit status 1, so the restart fails after the file was
    // written.
    runner.m_status = 1;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(network.SetNetworkConfiguration(LoopbackIndex(), NETWORK_CONFIGURATION_DHCP, "", 0,
                                                 "", "", ""));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("Restarting the network service failed, exit status 1"));
    // The single call is the failed restart; it is not retried.
    EXPECT_EQ(1u, runner.m_calls.size());
}

TEST(LinuxOcp1Network, NetworkConfigurationOfLoopbackUnderAFakeRoot)
{
    FakeRoot root;
    root.Write("/etc/resolv.conf", "search a b\nnameserver 10.0.0.1\n");
    root.Write("/sys/class/net/lo/speed", "1000\n");
    RecordingCommandRunner runner;
    LinuxOcp1Network network(root.m_path, runner);

    IPParametersType type = NETWORK_CONFIGURATION_STATIC;
    std::string ip, gateway, dns, domain;
    UINT8 mask = 0;
    UINT64 speed = 0;
    bool isUp = false;
    EXPECT_TRUE(network.GetNetworkConfiguration(LoopbackIndex(), type, ip, mask, gateway, dns,
                                                domain, speed, isUp));
    EXPECT_EQ(NETWORK_CONFIGURATION_UNKNOWN, type);
    EXPECT_EQ("127.0.0.1", ip);
    EXPECT_EQ(8, mask);
    EXPECT_EQ("10.0.0.1", dns);
    EXPECT_EQ("a b", domain);
    EXPECT_EQ(1000000000ULL, speed);
    EXPECT_TRUE(isUp);

    root.Write("/sys/class/net/lo/speed", "-1\n");
    EXPECT_TRUE(network.GetNetworkConfiguration(LoopbackIndex(), type, ip, mask, gateway, dns,
                                                domain, speed, isUp));
    // A speed of -1 reads as unknown, 0.
    EXPECT_EQ(0u, speed);

    // Without a speed file the speed is unknown and the call still succeeds.
    ::unlink(root.Path("/sys/class/net/lo/speed").c_str());
    // The preset of 5 shows that a missing file overwrites the speed with 0 instead of leaving it.
    speed = 5;
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(network.GetNetworkConfiguration(LoopbackIndex(), type, ip, mask, gateway, dns,
                                                domain, speed, isUp));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("Unable to load file "));
    EXPECT_EQ(0u, speed);
}

TEST(LinuxOcp1Network, NetworkConfigurationNeedsTheResolverConfiguration)
{
    FakeRoot root;
    RecordingCommandRunner runner;
    LinuxOcp1Network network(root.m_path, runner);
    IPParametersType type;
    std::string ip, gateway, dns, domain;
    UINT8 mask = 0;
    UINT64 speed = 0;
    bool isUp = false;

    ::testing::internal::CaptureStdout();
    // Without /etc/resolv.conf the call fails and logs both the open failure and the empty values.
    EXPECT_FALSE(network.GetNetworkConfiguration(LoopbackIndex(), type, ip, mask, gateway, dns,
                                                 domain, speed, isUp));
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(output, HasSubstr("Unable to open /etc/resolv.conf"));
    EXPECT_THAT(output, HasSubstr("Failed to read basic network configuration. domain name , "
                                  "dnsserver "));

    // The tab after "nameserver" is not recognized, so the domain "a" is read but the DNS server
    // stays empty and the call still fails.
    root.Write("/etc/resolv.conf", "nameserver\t10.0.0.1\nsearch a\n");
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(network.GetNetworkConfiguration(LoopbackIndex(), type, ip, mask, gateway, dns,
                                                 domain, speed, isUp));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("Failed to read basic network configuration. domain name a, dnsserver "));

    // An index without an interface fails before anything is read.
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(network.GetNetworkConfiguration(0, type, ip, mask, gateway, dns, domain, speed,
                                                 isUp));
    // Index 0 fails before any file is read or anything is logged.
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
}

TEST(LinuxOcp1Network, InterfaceIndexesAreCollectedUpToTheArraySize)
{
    // Twelve IPv4 entries of a non-loopback interface, one loopback entry and
    // one IPv6 entry; "lo" stands in for a real interface name.
    std::vector<sockaddr_in> v4(14);
    sockaddr_in6 v6 = {};
    v6.sin6_family = AF_INET6;
    std::vector<ifaddrs> entries(14);
    char name[] = "lo";
    char unknown[] = "nosuchif9";
    for (std::size_t i = 0; i < entries.size(); i++)
    {
        v4[i].sin_family = AF_INET;
        entries[i].ifa_name = name;
        entries[i].ifa_flags = IFF_UP;
        entries[i].ifa_addr = reinterpret_cast<sockaddr*>(&v4[i]);
        entries[i].ifa_next = (i + 1 < entries.size()) ? &entries[i + 1] : nullptr;
    }
    // Entries 3 (loopback flag) and 7 (IPv6) are skipped, leaving 12 of the 14 to count.
    entries[3].ifa_flags = IFF_UP | IFF_LOOPBACK;
    entries[7].ifa_addr = reinterpret_cast<sockaddr*>(&v6);

    UINT32 indexes[10] = {};
    ::testing::internal::CaptureStdout();
    // The return counts all 12 eligible entries, not just the 10 stored; each of the 2 that do not
    // fit logs a "buffer is full" line.
    EXPECT_EQ(12u, LinuxOcp1Network::CollectInterfaceIndexes(&entries[0], indexes, 10));
    std::string output = ::testing::internal::GetCapturedStdout();
    for (UINT32 index : indexes)
    {
        // Every entry carries the name "lo", so all 10 stored slots hold loopback's index.
        EXPECT_EQ(LoopbackIndex(), index);
    }
    EXPECT_THAT(output, HasSubstr("Added network interface lo, index "));
    EXPECT_THAT(output, HasSubstr("(current count = 10)"));
    std::string full = "because passed buffer is full";
    std::size_t warnings = 0;
    for (std::size_t at = output.find(full); at != std::string::npos; at = output.find(full, at + 1))
    {
        warnings++;
    }
    EXPECT_EQ(2u, warnings);

    // An entry whose name has no index is neither stored nor counted.
    entries[0].ifa_name = unknown;
    // Cutting the link leaves a one-entry list.
    entries[0].ifa_next = nullptr;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(0u, LinuxOcp1Network::CollectInterfaceIndexes(&entries[0], indexes, 10));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("Unable to get adapter index for nosuchif9"));
}

TEST(LinuxOcp1Network, LiveQueriesOfThisMachine)
{
    LinuxOcp1Network network;
    EXPECT_TRUE(network.Initialize());

    ::testing::internal::CaptureStdout();
    // A null array of size 0 only counts, so the count can size the array for the second call.
    UINT32 count = network.GetAvailableInterfaceIndexes(nullptr, 0);
    std::vector<UINT32> indexes(count + 1, 0);
    EXPECT_EQ(count, network.GetAvailableInterfaceIndexes(indexes.data(), count + 1));
    ::testing::internal::GetCapturedStdout();
    for (UINT32 i = 0; i < count; i++)
    {
        // Loopback is never among the listed interfaces.
        EXPECT_NE(LoopbackIndex(), indexes[i]);
    }

    UINT8 mac[6] = {1, 1, 1, 1, 1, 1};
    // A 5-byte buffer is refused; loopback's MAC reads as six zero bytes.
    EXPECT_FALSE(network.GetMACAddress(LoopbackIndex(), mac, 5));
    EXPECT_TRUE(network.GetMACAddress(LoopbackIndex(), mac, 6));
    EXPECT_EQ(std::vector<UINT8>(6, 0), std::vector<UINT8>(mac, mac + 6));
    EXPECT_FALSE(network.GetMACAddress(0, mac, 6));

    UINT32 tx = 77, rx = 77;
    EXPECT_TRUE(network.GetNetworkStatistics(LoopbackIndex(), tx, rx));
    tx = 77;
    rx = 77;
    // A failed statistics read leaves the preset 77s unchanged.
    EXPECT_FALSE(network.GetNetworkStatistics(0, tx, rx));
    EXPECT_EQ(77u, tx);
    EXPECT_EQ(77u, rx);
    EXPECT_FALSE(network.ClearNetworkStatistics(LoopbackIndex()));
    EXPECT_FALSE(network.BeginPassiveComponentUpdate("10.0.0.1", 69, "image"));
    EXPECT_TRUE(network.ReregisterOnNameChanged());
    network.Terminate();
}

TEST(LinuxOcp1NetworkDeathTest, NullMacBufferIsAProgrammingError)
{
    LinuxOcp1Network network;
    // The pattern accepts either spelling of the null check in the assertion text.
    EXPECT_DEATH(network.GetMACAddress(LoopbackIndex(), nullptr, 6), "(NULL|nullptr) != pBuffer");
}

TEST(LinuxSystemCommandRunner, RunsWithoutAShellAndReportsTheExitStatus)
{
    LinuxSystemCommandRunner runner;
    // The arguments reach the program as they are: no shell reads them.
    EXPECT_EQ(0, runner.Run({"/usr/bin/test", "a;b $(x)", "=", "a;b $(x)"}));
    EXPECT_EQ(1, runner.Run({"/usr/bin/test", "a", "=", "b"}));
    ::testing::internal::CaptureStdout();
    // A program that cannot be started gives -1, as does an empty argument list.
    EXPECT_EQ(-1, runner.Run({"/nonexistent/program"}));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(-1, runner.Run({}));
}
