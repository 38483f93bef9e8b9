#ifndef IOCP1_NETWORK_H
#define IOCP1_NETWORK_H

#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// How an interface gets its IP configuration. The underlying type is fixed
// so that a value a platform reports outside the list can still be held and
// refused.
enum IPParametersType : int
{
    NETWORK_CONFIGURATION_UNKNOWN = 0,
    NETWORK_CONFIGURATION_LINK_LOCAL = 1,
    NETWORK_CONFIGURATION_DHCP = 2,
    NETWORK_CONFIGURATION_STATIC = 3
};

enum IPNetworkLinkType
{
    IPNETWORKLINKTYPE_ETHERNET_WIRED = 1,
    IPNETWORKLINKTYPE_ETHERNET_WIRELESS = 2
};

// Length of a hardware (MAC) address.
inline constexpr UINT16 MAC_ADDRESS_SIZE = 6;

// The platform's network interfaces: indexes, addresses, configuration and
// statistics. One object per process, owned by the OCP.1 host interface.
class IOcp1Network
{
public:
    virtual ~IOcp1Network() {}

    virtual bool Initialize() = 0;
    virtual void Terminate() = 0;

    // Stores up to passedArraySize indexes of interfaces with an IPv4 address
    // (loopback excluded) and returns how many there are, which may be more.
    virtual UINT32 GetAvailableInterfaceIndexes(UINT32* pIndexes, UINT32 passedArraySize) = 0;

    virtual bool GetMACAddress(UINT32 interfaceIndex, UINT8* pBuffer, UINT8 bufferSize) = 0;

    virtual bool GetNetworkConfiguration(UINT32 interfaceIndex, IPParametersType& ipParametersType,
                                         std::string& ipAddress, UINT8& subnetMaskLength,
                                         std::string& defaultGateway, std::string& dnsServer,
                                         std::string& domainName, UINT64& networkSpeed,
                                         bool& isUp) = 0;

    virtual bool SetNetworkConfiguration(UINT32 interfaceIndex, IPParametersType ipParametersType,
                                         const std::string& ipAddress, UINT8 subnetMaskLength,
                                         const std::string& defaultGateway,
                                         const std::string& dnsServer,
                                         const std::string& domainName) = 0;

    virtual bool GetNetworkParameters(UINT32 /*interfaceIndex*/, std::string& /*ipAddress*/,
                                      UINT8& /*subnetMaskLength*/, std::string& /*defaultGateway*/,
                                      std::vector<std::string>& /*dnsServers*/,
                                      std::string& /*domainName*/, bool& /*isUp*/,
                                      UINT64& /*networkSpeed*/,
                                      IPParametersType& /*ipParametersType*/,
                                      IPNetworkLinkType& /*linkType*/,
                                      std::string& /*adapterName*/, UINT16& /*vlanId*/)
    {
        return false;
    }

    virtual bool BeginPassiveComponentUpdate(const std::string& serverAddress, UINT16 port,
                                             const std::string& fileName) = 0;

    virtual bool GetNetworkStatistics(UINT32 interfaceIndex, UINT32& txPacketErrors,
                                      UINT32& rxPacketErrors) = 0;

    virtual bool ClearNetworkStatistics(UINT32 interfaceIndex) = 0;

    virtual bool ReregisterOnNameChanged()
    {
        return true;
    }

    virtual void Run() {}
};

#endif // IOCP1_NETWORK_H
