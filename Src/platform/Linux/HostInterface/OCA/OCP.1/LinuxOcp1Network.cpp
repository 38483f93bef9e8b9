/*
 * Reads and writes the IPv4 settings of one Linux interface, addressed by its kernel index.
 * Reading gathers the address, prefix length, up state, hardware address and error counters from
 * getifaddrs and an ioctl, the name server and domain from resolv.conf, the default gateway from a
 * netlink route dump, and the link speed from sysfs. Writing composes an ifcfg file, replaces it
 * atomically and restarts the network service through the command runner. Every file path goes
 * through SystemPath, so a test can give a root folder and its own runner; parsing and composing
 * are static and take text only.
 */
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Network.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ifaddrs.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/Utilities/OcaAssert.h"
#include "common/Utilities/StringHelpers.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxSystemCommandRunner.h"

namespace
{
const char* const DOMAIN_DNS_CONFIGURATION_FILE = "/etc/resolv.conf";
const char* const DOMAIN_NAME_KEY = "domain";
const char* const DNS_SERVER_KEY = "nameserver";
const char* const SEARCH_DOMAINS_KEY = "search";
const char* const SYS_NET_SPEED = "/sys/class/net/%s/speed";
const char* const INTERFACE_CONFIGURATION_FILE = "/etc/sysconfig/network-scripts/ifcfg-%s";
// Large enough for the longest IPv6 text (INET6_ADDRSTRLEN, 46) plus one; IPv4 text needs only 16.
const std::size_t IP_TEXT_SIZE = 47;

// Path of a per-interface file from a format holding one %s.
std::string InterfacePath(const char* format, const std::string& adapterName)
{
    std::string path(format);
    // Both formats above contain %s exactly once, so the find succeeds.
    std::string::size_type at = path.find("%s");
    return path.replace(at, 2, adapterName);
}

bool GetAdapterName(UINT32 ifIndex, std::string& adapterName)
{
    char name[IF_NAMESIZE] = {};
    if (nullptr == ::if_indextoname(ifIndex, name))
    {
        adapterName.clear();
        return false;
    }
    adapterName = name;
    return true;
}

UINT32 GetAdapterIndex(const char* adapterName)
{
    // 0 means no interface has that name; callers treat it as failure.
    return ::if_nametoindex(adapterName);
}

// Whether a whole netlink message lies within the bytes left: NLMSG_OK, with
// the count compared as the signed number NLMSG_NEXT leaves (negative once
// the last message's padding runs past the end).
bool NetlinkMessageFits(const nlmsghdr* message, int left)
{
    // Example: with 20 bytes left and a header whose nlmsg_len is 24, the message does not fit and
    // the loop stops.
    return (left >= static_cast<int>(sizeof(nlmsghdr))) && (message->nlmsg_len >= sizeof(nlmsghdr)) &&
           (message->nlmsg_len <= static_cast<unsigned int>(left));
}

int HostInterfaceClearNetworkStatistics(UINT32 /*interfaceIndex*/)
{
    return 0;
}

// Interface names become part of a file path.
bool IsSafeInterfaceName(const std::string& name)
{
    // Rejects names too long for a kernel interface and the path components '.' and '..'.
    if (name.empty() || (name.size() >= IF_NAMESIZE) || ("." == name) || (".." == name))
    {
        return false;
    }
    for (char c : name)
    {
        // Only printable ASCII other than space and '/' passes, so a name can neither add a path
        // component nor break the one-line DEVICE entry.
        if ((c <= ' ') || (c > '~') || ('/' == c))
        {
            return false;
        }
    }
    return true;
}

// Empty, or a numeric IPv4 or IPv6 address.
bool IsAddressTextOrEmpty(const std::string& text)
{
    if (text.empty())
    {
        return true;
    }
    // Sized for the larger IPv6 form; the parsed bytes are not used, only whether parsing
    // succeeded.
    unsigned char address[sizeof(in6_addr)];
    return (1 == ::inet_pton(AF_INET, text.c_str(), address)) ||
           (1 == ::inet_pton(AF_INET6, text.c_str(), address));
}

UINT8 LeadingOnes(const sockaddr* netmask)
{
    if ((nullptr == netmask) || (AF_INET != netmask->sa_family))
    {
        return 0;
    }
    UINT32 mask = ntohl(reinterpret_cast<const sockaddr_in*>(netmask)->sin_addr.s_addr);
    UINT8 count = 0;
    while ((count < 32) && (0 != (mask & (0x80000000u >> count))))
    {
        count++;
    }
    return count;
}
}

LinuxOcp1Network::LinuxOcp1Network()
    : m_systemRoot(),
      m_ownCommandRunner(std::make_unique<LinuxSystemCommandRunner>()),
      m_pCommandRunner(m_ownCommandRunner.get())
{
}

LinuxOcp1Network::LinuxOcp1Network(const std::string& systemRoot,
                                   ISystemCommandRunner& commandRunner)
    : m_systemRoot(systemRoot),
      m_ownCommandRunner(),
      m_pCommandRunner(&commandRunner)
{
    // Trailing slashes are dropped because SystemPath appends absolute paths that start with '/';
    // a root of '/' becomes empty, the real root.
    while (!m_systemRoot.empty() && ('/' == m_systemRoot.back()))
    {
        m_systemRoot.pop_back();
    }
}

LinuxOcp1Network::~LinuxOcp1Network()
{
}

std::string LinuxOcp1Network::SystemPath(const std::string& absolutePath) const
{
    // An empty root leaves the path unchanged; root /tmp/x turns /etc/resolv.conf into
    // /tmp/x/etc/resolv.conf.
    return m_systemRoot + absolutePath;
}

bool LinuxOcp1Network::Initialize()
{
    return true;
}

void LinuxOcp1Network::Terminate()
{
}

UINT32 LinuxOcp1Network::CollectInterfaceIndexes(const ifaddrs* list, UINT32* pIndexes,
                                                 UINT32 passedArraySize)
{
    UINT32 count = 0;
    for (const ifaddrs* entry = list; nullptr != entry; entry = entry->ifa_next)
    {
        // Only entries with an IPv4 address count, and loopback is left out. Entries are not
        // merged, so an interface listed with several IPv4 entries is counted for each.
        if ((nullptr == entry->ifa_addr) || (AF_INET != entry->ifa_addr->sa_family) ||
            (0 != (entry->ifa_flags & IFF_LOOPBACK)))
        {
            continue;
        }
        if (count < passedArraySize)
        {
            UINT32 index = GetAdapterIndex(entry->ifa_name);
            if (0 != index)
            {
                pIndexes[count] = index;
                count++;
                OCA_LOG_INFO_PARAMS("Added network interface %s, index %u (current count = %u)",
                                    entry->ifa_name, index, count);
            }
            else
            {
                OCA_LOG_WARNING_PARAMS("Unable to get adapter index for %s (error=%d)",
                                       entry->ifa_name, errno);
            }
        }
        else
        {
            OCA_LOG_WARNING_PARAMS("Failed to add network interface %s (idx %u) because passed "
                                   "buffer is full",
                                   entry->ifa_name, GetAdapterIndex(entry->ifa_name));
            // Overflowing entries are still counted, so a result above passedArraySize shows that
            // indexes were left out and how many slots were needed; unlike the in-range branch, a
            // failed index lookup does not stop them from counting.
            count++;
        }
    }
    return count;
}

UINT32 LinuxOcp1Network::GetAvailableInterfaceIndexes(UINT32* pIndexes, UINT32 passedArraySize)
{
    ifaddrs* list = nullptr;
    int rc = ::getifaddrs(&list);
    if (0 != rc)
    {
        OCA_LOG_ERROR_PARAMS("Error retrieving Adapters info, errorcode=%d", rc);
        // Zero comes back both on failure and when no interface qualifies.
        return 0;
    }
    UINT32 count = CollectInterfaceIndexes(list, pIndexes, passedArraySize);
    ::freeifaddrs(list);
    return count;
}

bool LinuxOcp1Network::GetAdapter(UINT32 interfaceIndex, IpAdapterInfo& info) const
{
    // Every field is reset first, so a false return leaves a cleared record; ParametersType stays
    // unknown on every path here.
    info.AdapterName.clear();
    std::memset(info.Address, 0, sizeof(info.Address));
    info.IsUp = false;
    info.ParametersType = NETWORK_CONFIGURATION_UNKNOWN;
    info.CurrentIpAddress.clear();
    info.SubnetMaskLength = 0;
    info.RxErrors = 0;
    info.TxErrors = 0;

    if (!GetAdapterName(interfaceIndex, info.AdapterName))
    {
        return false;
    }
    ifaddrs* list = nullptr;
    int rc = ::getifaddrs(&list);
    if (0 != rc)
    {
        OCA_LOG_ERROR_PARAMS("Error retrieving Adapters info, errorcode=%d", rc);
        return false;
    }
    bool result = true;
    for (const ifaddrs* entry = list; nullptr != entry; entry = entry->ifa_next)
    {
        // getifaddrs gives one entry per address, each under the interface name; entries of other
        // interfaces and entries with no address are skipped.
        if ((nullptr == entry->ifa_addr) || (info.AdapterName != entry->ifa_name))
        {
            continue;
        }
        if (AF_INET == entry->ifa_addr->sa_family)
        {
            if (0 != (entry->ifa_flags & IFF_UP))
            {
                info.IsUp = true;
            }
            // Only the first IPv4 address, and the first non-zero prefix length, are kept when an
            // interface has several.
            if (info.CurrentIpAddress.empty())
            {
                char text[IP_TEXT_SIZE] = {};
                const in_addr& address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
                if (nullptr == ::inet_ntop(AF_INET, &address, text, sizeof(text)))
                {
                    OCA_LOG_ERROR("Unable to convert IP address to string");
                    result = false;
                }
                else
                {
                    info.CurrentIpAddress = text;
                }
            }
            if (0 == info.SubnetMaskLength)
            {
                info.SubnetMaskLength = LeadingOnes(entry->ifa_netmask);
            }
        }
        else if (AF_PACKET == entry->ifa_addr->sa_family)
        {
            // The hardware address comes from SIOCGIFHWADDR on a throwaway datagram socket; if
            // that fails, Address stays zero and the call still succeeds.
            int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
            if (probe >= 0)
            {
                ifreq request;
                std::memset(&request, 0, sizeof(request));
                // At most IFNAMSIZ - 1 bytes go into the zeroed request, so the name stays
                // terminated.
                std::strncpy(request.ifr_name, info.AdapterName.c_str(), IFNAMSIZ - 1);
                if (0 == ::ioctl(probe, SIOCGIFHWADDR, &request))
                {
                    std::memcpy(info.Address, request.ifr_hwaddr.sa_data, MAC_ADDRESS_SIZE);
                }
                ::close(probe);
            }
            if (nullptr != entry->ifa_data)
            {
                // For AF_PACKET entries Linux points ifa_data at the link's rtnl_link_stats; the
                // counts are added across every such entry that matches.
                const rtnl_link_stats* stats = static_cast<const rtnl_link_stats*>(entry->ifa_data);
                info.RxErrors += stats->rx_errors;
                info.TxErrors += stats->tx_errors;
            }
        }
    }
    ::freeifaddrs(list);
    return result;
}

bool LinuxOcp1Network::GetMACAddress(UINT32 interfaceIndex, UINT8* pBuffer, UINT8 bufferSize)
{
    // The size check comes first, so a buffer shorter than MAC_ADDRESS_SIZE is refused without
    // touching pBuffer.
    if (bufferSize < MAC_ADDRESS_SIZE)
    {
        return false;
    }
    OCA_ASSERT(nullptr != pBuffer);
    IpAdapterInfo info;
    if (!GetAdapter(interfaceIndex, info))
    {
        return false;
    }
    std::memcpy(pBuffer, info.Address, MAC_ADDRESS_SIZE);
    return true;
}

bool LinuxOcp1Network::ParseResolverConfiguration(const std::string& content,
                                                  std::string& dnsServer, std::string& domainName)
{
    dnsServer.clear();
    domainName.clear();
    std::istringstream lines(content);
    std::string line;
    std::string key;
    std::string value;
    while (std::getline(lines, line))
    {
        // Lines that SplitKeyValue does not split on a space are skipped.
        if (!SplitKeyValue(line, ' ', key, value))
        {
            continue;
        }
        // The first domain or search line wins, whichever comes first; later ones, like later
        // nameserver lines, are ignored.
        if (domainName.empty() && ((DOMAIN_NAME_KEY == key) || (SEARCH_DOMAINS_KEY == key)))
        {
            domainName = value;
        }
        if (dnsServer.empty() && (DNS_SERVER_KEY == key))
        {
            dnsServer = value;
        }
    }
    // Both values are required; when either is missing, the one found is still left in its output.
    return !dnsServer.empty() && !domainName.empty();
}

bool LinuxOcp1Network::ReadResolverConfiguration(std::string& dnsServer,
                                                 std::string& domainName) const
{
    dnsServer.clear();
    domainName.clear();
    std::ifstream file(SystemPath(DOMAIN_DNS_CONFIGURATION_FILE));
    bool found = false;
    if (!file.is_open())
    {
        // Logged here and again below with empty values, since found stays false.
        OCA_LOG_ERROR_PARAMS("Unable to open %s", DOMAIN_DNS_CONFIGURATION_FILE);
    }
    else
    {
        std::ostringstream content;
        content << file.rdbuf();
        found = ParseResolverConfiguration(content.str(), dnsServer, domainName);
    }
    if (!found)
    {
        OCA_LOG_ERROR_PARAMS("Failed to read basic network configuration. domain name %s, "
                             "dnsserver %s",
                             domainName.c_str(), dnsServer.c_str());
    }
    return found;
}

UINT64 LinuxOcp1Network::ParseLinkSpeed(const std::string& line)
{
    std::string text = line;
    Trim(text);
    if (text.empty())
    {
        return 0;
    }
    // errno is cleared so that only an overflow in this strtoll call leaves it set.
    errno = 0;
    char* end = nullptr;
    long long megabits = std::strtoll(text.c_str(), &end, 10);
    // The kernel reports -1 for an unknown speed; that, garbage and values
    // that do not fit all mean "unknown".
    if ((0 != errno) || ('\0' != *end) || (megabits < 0) ||
        (static_cast<unsigned long long>(megabits) > UINT64_MAX / 1000000ULL))
    {
        return 0;
    }
    // Mb/s to bit/s: a sysfs speed of 1000 gives 1000000000.
    return static_cast<UINT64>(megabits) * 1000000ULL;
}

UINT64 LinuxOcp1Network::ReadLinkSpeed(const std::string& adapterName) const
{
    std::string path = SystemPath(InterfacePath(SYS_NET_SPEED, adapterName));
    std::ifstream file(path);
    if (!file.is_open())
    {
        OCA_LOG_ERROR_PARAMS("Unable to load file %s, errorcode=%d", path.c_str(), errno);
        // Zero doubles as an unknown speed, as in ParseLinkSpeed.
        return 0;
    }
    std::string line;
    std::getline(file, line);
    return ParseLinkSpeed(line);
}

// Reads datagrams into readBuf back to back until NLMSG_DONE or a reply without NLM_F_MULTI, and
// returns the bytes kept. It returns 0 on a failed read, a short or malformed reply, or a netlink
// error. Only the first header of each datagram is checked, and the DONE datagram is not counted
// in the length.
int LinuxOcp1Network::ReadNetLinkResponse(int netlinkSocket, char* readBuf, int /*msgSeq*/,
                                          int /*myPid*/)
{
    int msgLen = 0;
    for (;;)
    {
        // Each recv appends after what is already kept and may use only the space left in
        // NETLINK_BUF_SIZE.
        ssize_t readLen = ::recv(netlinkSocket, readBuf + msgLen,
                                 static_cast<size_t>(NETLINK_BUF_SIZE - msgLen), 0);
        if (readLen < 0)
        {
            OCA_LOG_ERROR("Unable to read netlink response");
            return 0;
        }
        nlmsghdr header;
        std::memset(&header, 0, sizeof(header));
        if (readLen >= static_cast<ssize_t>(sizeof(header)))
        {
            // Copied out rather than read in place, so no alignment of readBuf + msgLen is
            // assumed.
            std::memcpy(&header, readBuf + msgLen, sizeof(header));
        }
        if ((readLen < static_cast<ssize_t>(sizeof(header))) || (header.nlmsg_len < sizeof(header)) ||
            (header.nlmsg_len > static_cast<size_t>(readLen)) || (NLMSG_ERROR == header.nlmsg_type))
        {
            OCA_LOG_ERROR("Received netlink response incorrect");
            return 0;
        }
        if (NLMSG_DONE == header.nlmsg_type)
        {
            break;
        }
        msgLen += static_cast<int>(readLen);
        // A reply without NLM_F_MULTI is complete in one datagram.
        if (0 == (header.nlmsg_flags & NLM_F_MULTI))
        {
            break;
        }
    }
    return msgLen;
}

bool LinuxOcp1Network::ParseDefaultGateway(const char* buffer, int length,
                                           std::string& defaultGateway)
{
    defaultGateway.clear();
    if ((nullptr == buffer) || (length <= 0))
    {
        return true;
    }
    // The netlink macros expect an aligned buffer.
    std::vector<UINT32> aligned((static_cast<size_t>(length) + 3) / 4);
    // Rounding up to whole UINT32s leaves room for every byte: 10 bytes take 3 words.
    std::memcpy(aligned.data(), buffer, static_cast<size_t>(length));
    int left = length;
    for (const nlmsghdr* message = reinterpret_cast<const nlmsghdr*>(aligned.data());
         NetlinkMessageFits(message, left); message = NLMSG_NEXT(message, left))
    {
        // Only route messages long enough to hold an rtmsg are read further.
        if ((RTM_NEWROUTE != message->nlmsg_type) ||
            (message->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg))))
        {
            continue;
        }
        const rtmsg* route = static_cast<const rtmsg*>(NLMSG_DATA(message));
        // Only IPv4 routes of the main table are considered.
        if ((AF_INET != route->rtm_family) || (RT_TABLE_MAIN != route->rtm_table))
        {
            continue;
        }
        UINT32 destination = 0;
        UINT32 gateway = 0;
        int attributesLeft = static_cast<int>(RTM_PAYLOAD(message));
        for (const rtattr* attribute = RTM_RTA(route); RTA_OK(attribute, attributesLeft);
             attribute = RTA_NEXT(attribute, attributesLeft))
        {
            // Attributes shorter than an IPv4 address are skipped, so the copies below never read
            // past them.
            if (RTA_PAYLOAD(attribute) < IPV4_ADDRESS_SIZE)
            {
                continue;
            }
            if (RTA_DST == attribute->rta_type)
            {
                std::memcpy(&destination, RTA_DATA(attribute), IPV4_ADDRESS_SIZE);
            }
            else if (RTA_GATEWAY == attribute->rta_type)
            {
                std::memcpy(&gateway, RTA_DATA(attribute), IPV4_ADDRESS_SIZE);
            }
        }
        if (0 == destination)
        {
            char text[IP_TEXT_SIZE] = {};
            if (nullptr == ::inet_ntop(AF_INET, &gateway, text, sizeof(text)))
            {
                OCA_LOG_WARNING_PARAMS("Unable to convert gateway address to string (errno = %d)",
                                       errno);
                return false;
            }
            defaultGateway = text;
            return true;
        }
    }
    // No default route leaves defaultGateway empty and still counts as success.
    return true;
}

bool LinuxOcp1Network::ReadDefaultGateway(std::string& defaultGateway) const
{
    defaultGateway.clear();
    int netlinkSocket = ::socket(AF_NETLINK, SOCK_DGRAM, NETLINK_ROUTE);
    if (netlinkSocket < 0)
    {
        OCA_LOG_ERROR("Failed to create socket for gateway retrieval");
        return false;
    }
    // A UINT32 vector gives the request and the replies the 4-byte alignment the netlink macros
    // expect.
    std::vector<UINT32> buffer(NETLINK_BUF_SIZE / sizeof(UINT32), 0);
    char* bytes = reinterpret_cast<char*>(buffer.data());
    nlmsghdr* request = reinterpret_cast<nlmsghdr*>(bytes);
    request->nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    request->nlmsg_type = RTM_GETROUTE;
    // NLM_F_DUMP asks for the whole routing table in a multipart reply, which ReadNetLinkResponse
    // gathers.
    request->nlmsg_flags = NLM_F_DUMP | NLM_F_REQUEST;
    request->nlmsg_seq = 0;
    request->nlmsg_pid = static_cast<UINT32>(::getpid());
    bool result = true;
    if (::send(netlinkSocket, request, request->nlmsg_len, 0) < 0)
    {
        OCA_LOG_ERROR("Failed to send netlink request");
        result = false;
    }
    else
    {
        // A failed read gives length 0, which ParseDefaultGateway takes as an empty answer, so the
        // result is true with no gateway.
        int length = ReadNetLinkResponse(netlinkSocket, bytes, 0, ::getpid());
        result = ParseDefaultGateway(bytes, length, defaultGateway);
    }
    ::close(netlinkSocket);
    return result;
}

bool LinuxOcp1Network::GetNetworkConfiguration(UINT32 interfaceIndex,
                                               IPParametersType& ipParametersType,
                                               std::string& ipAddress, UINT8& subnetMaskLength,
                                               std::string& defaultGateway,
                                               std::string& dnsServer, std::string& domainName,
                                               UINT64& networkSpeed, bool& isUp)
{
    std::string adapterName;
    if (!GetAdapterName(interfaceIndex, adapterName))
    {
        return false;
    }
    // The steps run in order and stop at the first failure, so outputs of later steps keep
    // whatever they held before.
    if (!ReadResolverConfiguration(dnsServer, domainName))
    {
        return false;
    }
    if (!ReadDefaultGateway(defaultGateway))
    {
        return false;
    }
    IpAdapterInfo info;
    bool found = GetAdapter(interfaceIndex, info);
    // The adapter fields are copied even when GetAdapter fails, which leaves them in their cleared
    // state.
    ipAddress = info.CurrentIpAddress;
    subnetMaskLength = info.SubnetMaskLength;
    ipParametersType = info.ParametersType;
    isUp = info.IsUp;
    if (!found)
    {
        OCA_LOG_ERROR_PARAMS("Failed to get adapter info for index %u", interfaceIndex);
        return false;
    }
    // A missing sysfs file or an unknown speed gives 0 without failing the call.
    networkSpeed = ReadLinkSpeed(adapterName);
    return true;
}

bool LinuxOcp1Network::FormatNetmask(UINT8 subnetMaskLength, std::string& netmask)
{
    netmask.clear();
    if (subnetMaskLength > 32)
    {
        return false;
    }
    // A shift by the full width is undefined, so length 0 is its own case.
    UINT32 mask = (0 == subnetMaskLength) ? 0u : (0xFFFFFFFFu << (32 - subnetMaskLength));
    char text[16] = {};
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", (mask >> 24) & 0xFFu, (mask >> 16) & 0xFFu,
                  (mask >> 8) & 0xFFu, mask & 0xFFu);
    netmask = text;
    return true;
}

bool LinuxOcp1Network::ComposeInterfaceConfiguration(const std::string& interfaceName,
                                                     IPParametersType ipParametersType,
                                                     const std::string& ipAddress,
                                                     UINT8 subnetMaskLength,
                                                     const std::string& defaultGateway,
                                                     const std::string& dnsServer,
                                                     std::string& content)
{
    content.clear();
    // SetNetworkConfiguration builds the file path only after this succeeds, so the check guards
    // the path as well as the DEVICE line.
    if (!IsSafeInterfaceName(interfaceName))
    {
        return false;
    }
    std::string text = "DEVICE=" + interfaceName + "\n";
    if (NETWORK_CONFIGURATION_DHCP == ipParametersType)
    {
        // DHCP ignores the address, prefix, gateway and DNS arguments.
        text += "BOOTPROTO=dhcp\nONBOOT=yes\n";
    }
    else if (NETWORK_CONFIGURATION_STATIC == ipParametersType)
    {
        // These values come from remote controllers: only address texts and a
        // real prefix length reach the file.
        std::string netmask;
        // Empty texts pass and give lines such as GATEWAY= with no value; a prefix above 32 fails.
        if (!IsAddressTextOrEmpty(ipAddress) || !IsAddressTextOrEmpty(defaultGateway) ||
            !IsAddressTextOrEmpty(dnsServer) || !FormatNetmask(subnetMaskLength, netmask))
        {
            return false;
        }
        text += "BOOTPROTO=none\nONBOOT=yes\n";
        text += "IPADDR=" + ipAddress + "\n";
        text += "NETMASK=" + netmask + "\n";
        text += "DNS1=" + dnsServer + "\n";
        text += "GATEWAY=" + defaultGateway + "\n";
    }
    else
    {
        return false;
    }
    content = text;
    return true;
}

const std::vector<std::string>& LinuxOcp1Network::GetRestartCommand()
{
    // Built once on first use and shared by later calls; C++11 makes this static initialization
    // thread-safe.
    static const std::vector<std::string> command = {"/usr/bin/systemctl", "restart",
                                                     "network.service"};
    return command;
}

bool LinuxOcp1Network::WriteFileAtomically(const std::string& path,
                                           const std::string& content) const
{
    // A temporary file beside the target, renamed over it once complete, so
    // the configuration is never left half written. The dot keeps it out of
    // the ifcfg-* names the network scripts read.
    std::string::size_type slash = path.rfind('/');
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so folder is empty and the
    // temporary file goes in the working folder.
    std::string folder = path.substr(0, slash + 1);
    std::string name = path.substr(slash + 1);
    // For /etc/sysconfig/network-scripts/ifcfg-eth0 the pattern is
    // /etc/sysconfig/network-scripts/.ifcfg-eth0.XXXXXX; mkstemp replaces the six X's and creates
    // the file exclusively.
    std::string temporary = folder + "." + name + ".XXXXXX";
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');

    int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
    {
        OCA_LOG_ERROR_PARAMS("Unable to write the interface configuration file %s, errorcode=%d",
                             path.c_str(), errno);
        return false;
    }
    bool written = true;
    std::size_t done = 0;
    while (written && (done < content.size()))
    {
        // write may take only part of the content, so the loop resumes at done; EINTR retries and
        // any other error stops.
        ssize_t count = ::write(descriptor, content.data() + done, content.size() - done);
        if (count < 0)
        {
            if (EINTR != errno)
            {
                written = false;
            }
        }
        else
        {
            done += static_cast<std::size_t>(count);
        }
    }
    // mkstemp creates the file with mode 0600, so it is widened to 0644; fsync puts the data on
    // disk before the rename can expose it.
    written = written && (0 == ::fchmod(descriptor, 0644)) && (0 == ::fsync(descriptor));
    // Saved now because close and rename below may change errno.
    int error = errno;
    // A failed close counts only if every step before it worked, so the first error is the one
    // logged.
    if ((0 != ::close(descriptor)) && written)
    {
        written = false;
        error = errno;
    }
    // rename needs source and target on one file system, which creating the temporary in the
    // target's folder ensures.
    if (written && (0 != ::rename(pattern.data(), path.c_str())))
    {
        written = false;
        error = errno;
    }
    // On any failure the temporary file is removed and the target is left as it was.
    if (!written)
    {
        ::unlink(pattern.data());
        OCA_LOG_ERROR_PARAMS("Unable to write the interface configuration file %s, errorcode=%d",
                             path.c_str(), error);
    }
    return written;
}

bool LinuxOcp1Network::SetNetworkConfiguration(UINT32 interfaceIndex,
                                               IPParametersType ipParametersType,
                                               const std::string& ipAddress,
                                               UINT8 subnetMaskLength,
                                               const std::string& defaultGateway,
                                               const std::string& dnsServer,
                                               const std::string& /*domainName*/)
{
    std::string adapterName;
    if (!GetAdapterName(interfaceIndex, adapterName))
    {
        OCA_LOG_WARNING_PARAMS("Failed to find interfacename for interfaceIndex %u", interfaceIndex);
        return false;
    }
    // Other types return false here without the warning that a refused composition logs.
    if ((NETWORK_CONFIGURATION_DHCP != ipParametersType) &&
        (NETWORK_CONFIGURATION_STATIC != ipParametersType))
    {
        return false;
    }
    std::string content;
    if (!ComposeInterfaceConfiguration(adapterName, ipParametersType, ipAddress, subnetMaskLength,
                                       defaultGateway, dnsServer, content))
    {
        OCA_LOG_WARNING_PARAMS("Refusing an invalid network configuration for %s", adapterName.c_str());
        return false;
    }
    // The file is named after the kernel interface name, for example ifcfg-eth0 in
    // network-scripts.
    std::string path = SystemPath(InterfacePath(INTERFACE_CONFIGURATION_FILE, adapterName));
    if (!WriteFileAtomically(path, content))
    {
        return false;
    }
    // The restart runs only after the file has been replaced; a non-zero status, including -1 when
    // the program could not run, fails the call while the new file stays in place.
    int status = m_pCommandRunner->Run(GetRestartCommand());
    if (0 != status)
    {
        OCA_LOG_ERROR_PARAMS("Restarting the network service failed, exit status %d", status);
        return false;
    }
    return true;
}

bool LinuxOcp1Network::BeginPassiveComponentUpdate(const std::string& /*serverAddress*/,
                                                   UINT16 /*port*/,
                                                   const std::string& /*fileName*/)
{
    return false;
}

bool LinuxOcp1Network::GetNetworkStatistics(UINT32 interfaceIndex, UINT32& txPacketErrors,
                                            UINT32& rxPacketErrors)
{
    IpAdapterInfo info;
    if (!GetAdapter(interfaceIndex, info))
    {
        return false;
    }
    txPacketErrors = info.TxErrors;
    rxPacketErrors = info.RxErrors;
    return true;
}

bool LinuxOcp1Network::ClearNetworkStatistics(UINT32 interfaceIndex)
{
    return 0 != HostInterfaceClearNetworkStatistics(interfaceIndex);
}
