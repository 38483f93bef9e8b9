#ifndef LINUX_OCP1_NETWORK_H
#define LINUX_OCP1_NETWORK_H

#include <memory>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCP.1/IOcp1Network.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/ISystemCommandRunner.h"

struct ifaddrs;

#define NETLINK_BUF_SIZE 8192
#define IPV4_ADDRESS_SIZE 4

// Network interfaces of a Linux host. Every call reads the live system; the
// configuration call writes the interface's configuration file and restarts
// the network service. Files are found below a system root ("/" normally) and
// the restart goes through a command runner, so both can be replaced.
class LinuxOcp1Network : public IOcp1Network
{
public:
    LinuxOcp1Network();
    LinuxOcp1Network(const std::string& systemRoot, ISystemCommandRunner& commandRunner);
    ~LinuxOcp1Network() override;

    bool Initialize() override;
    void Terminate() override;
    UINT32 GetAvailableInterfaceIndexes(UINT32* pIndexes, UINT32 passedArraySize) override;
    bool GetMACAddress(UINT32 interfaceIndex, UINT8* pBuffer, UINT8 bufferSize) override;
    bool GetNetworkConfiguration(UINT32 interfaceIndex, IPParametersType& ipParametersType,
                                 std::string& ipAddress, UINT8& subnetMaskLength,
                                 std::string& defaultGateway, std::string& dnsServer,
                                 std::string& domainName, UINT64& networkSpeed,
                                 bool& isUp) override;
    bool SetNetworkConfiguration(UINT32 interfaceIndex, IPParametersType ipParametersType,
                                 const std::string& ipAddress, UINT8 subnetMaskLength,
                                 const std::string& defaultGateway, const std::string& dnsServer,
                                 const std::string& domainName) override;
    bool BeginPassiveComponentUpdate(const std::string& serverAddress, UINT16 port,
                                     const std::string& fileName) override;
    bool GetNetworkStatistics(UINT32 interfaceIndex, UINT32& txPacketErrors,
                              UINT32& rxPacketErrors) override;
    bool ClearNetworkStatistics(UINT32 interfaceIndex) override;

    // Parsers and formatters, free of system effects.

    // Reads the DNS server and domain of a resolver configuration text;
    // true when both were found.
    static bool ParseResolverConfiguration(const std::string& content, std::string& dnsServer,
                                           std::string& domainName);

    // Link speed in bits per second from the first line of a speed file in
    // megabits per second; 0 (unknown) for anything but a non-negative number.
    static UINT64 ParseLinkSpeed(const std::string& line);

    // Receives a routing dump from a datagram socket into a buffer of
    // NETLINK_BUF_SIZE bytes; the length received, 0 on error.
    static int ReadNetLinkResponse(int netlinkSocket, char* readBuf, int msgSeq, int myPid);

    // Finds the first IPv4 default route of the main table in a routing dump
    // and sets its gateway text (left empty without one). False when the
    // gateway cannot be converted.
    static bool ParseDefaultGateway(const char* buffer, int length, std::string& defaultGateway);

    // The dotted netmask of a prefix length; false above 32.
    static bool FormatNetmask(UINT8 subnetMaskLength, std::string& netmask);

    // The content of an interface configuration file; false when a field is
    // not acceptable (and then the content is left empty).
    static bool ComposeInterfaceConfiguration(const std::string& interfaceName,
                                              IPParametersType ipParametersType,
                                              const std::string& ipAddress,
                                              UINT8 subnetMaskLength,
                                              const std::string& defaultGateway,
                                              const std::string& dnsServer, std::string& content);

    // Walks an interface address list: indexes of the non-loopback IPv4
    // entries, stored while there is room, all of them counted.
    static UINT32 CollectInterfaceIndexes(const ifaddrs* list, UINT32* pIndexes,
                                          UINT32 passedArraySize);

    // The fixed command that restarts the network service.
    static const std::vector<std::string>& GetRestartCommand();

private:
    struct IpAdapterInfo
    {
        std::string AdapterName;
        UINT8 Address[MAC_ADDRESS_SIZE];
        bool IsUp;
        IPParametersType ParametersType;
        std::string CurrentIpAddress;
        UINT8 SubnetMaskLength;
        UINT32 RxErrors;
        UINT32 TxErrors;
    };

    LinuxOcp1Network(const LinuxOcp1Network&) = delete;
    LinuxOcp1Network& operator=(const LinuxOcp1Network&) = delete;

    bool GetAdapter(UINT32 interfaceIndex, IpAdapterInfo& info) const;
    bool ReadResolverConfiguration(std::string& dnsServer, std::string& domainName) const;
    bool ReadDefaultGateway(std::string& defaultGateway) const;
    UINT64 ReadLinkSpeed(const std::string& adapterName) const;
    bool WriteFileAtomically(const std::string& path, const std::string& content) const;
    std::string SystemPath(const std::string& absolutePath) const;

    std::string m_systemRoot;
    std::unique_ptr<ISystemCommandRunner> m_ownCommandRunner;
    ISystemCommandRunner* m_pCommandRunner;
};

#endif // LINUX_OCP1_NETWORK_H
