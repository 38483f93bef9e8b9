/*
 * Reads the host's network interfaces from the platform and turns them into OCP.1 system interface
 * IDs, built from each interface's MAC address and configuration. It also rewrites one list entry
 * when the platform reports a new status, and hands a controller's requested configuration back to
 * the platform. Configuration kinds are mapped both ways through a single table of host/OCP.1
 * pairs. Every function is static and no state is kept between calls.
 */
#include "common/OCA/OCP.1/Ocp1SystemInterfaces.h"

#include <algorithm>

#include "common/HostInterface/OCA/OCF/OcfLog.h"

// Out-of-class definition of the static constant. std::min takes its arguments by reference, which
// needs the constant to have storage.
const UINT32 Ocp1SystemInterfaces::MAX_NUMBER_OF_INTERFACES;

bool Ocp1SystemInterfaces::Resolve(IOcp1Network& platform, const OcaList<Ocp1NetworkSystemInterfaceID>& configured,
                                   OcaList<Ocp1NetworkSystemInterfaceID>& resolved)
{
    // A non-empty configured list is resolved item by item. Items are appended to resolved without
    // clearing it first. On the first failure the function returns false, and the items resolved
    // so far stay in the list.
    if (0 != configured.GetCount())
    {
        for (OcaUint16 position(0); position < configured.GetCount(); ++position)
        {
            const UINT32 interfaceIndex(configured.GetItem(position).GetInterfaceIndex());
            Ocp1NetworkSystemInterfaceID item;
            if (!Resolve(platform, interfaceIndex, item))
            {
                OCA_LOG_ERROR_PARAMS("Failed to retrieve interface information for index %u",
                                     static_cast<unsigned>(interfaceIndex));
                return false;
            }
            resolved.Add(item);
        }
        return true;
    }
    // std::min caps the count at the array's size. If the platform reported 12 indexes, only the
    // first 10 are read.
    UINT32 indexes[MAX_NUMBER_OF_INTERFACES] = {};
    const UINT32 count(
        std::min(platform.GetAvailableInterfaceIndexes(indexes, MAX_NUMBER_OF_INTERFACES), MAX_NUMBER_OF_INTERFACES));
    for (UINT32 position(0); position < count; ++position)
    {
        Ocp1NetworkSystemInterfaceID item;
        // An available interface that cannot be read ends the walk with a warning, yet the result
        // is still true. With indexes 1, 2 and 3 where 2 fails, only interface 1 is added.
        if (!Resolve(platform, indexes[position], item))
        {
            OCA_LOG_WARNING_PARAMS("Failed to retrieve interface information for index %u",
                                   static_cast<unsigned>(indexes[position]));
            break;
        }
        resolved.Add(item);
    }
    return true;
}

bool Ocp1SystemInterfaces::Resolve(IOcp1Network& platform, UINT32 interfaceIndex,
                                   Ocp1NetworkSystemInterfaceID& resolved)
{
    UINT8 macAddress[MAC_ADDRESS_LENGTH] = {};
    IPParametersType ipParametersType(NETWORK_CONFIGURATION_UNKNOWN);
    std::string ipAddress;
    UINT8 subnetMaskLength(0);
    std::string defaultGateway;
    std::string dnsServer;
    std::string domainName;
    UINT64 networkSpeed(0);
    bool isUp(false);
    // The || short-circuits, so the configuration is not requested when the MAC address cannot be
    // read. On failure, resolved is left untouched.
    if (!platform.GetMACAddress(interfaceIndex, macAddress, static_cast<UINT8>(MAC_ADDRESS_LENGTH)) ||
        !platform.GetNetworkConfiguration(interfaceIndex, ipParametersType, ipAddress, subnetMaskLength,
                                          defaultGateway, dnsServer, domainName, networkSpeed, isUp))
    {
        return false;
    }
    resolved = Ocp1NetworkSystemInterfaceID(interfaceIndex, ipAddress, subnetMaskLength, defaultGateway, dnsServer,
                                            domainName, isUp, networkSpeed, Convert(ipParametersType),
                                            OcaBlobFixedLen<MAC_ADDRESS_LENGTH>(macAddress));
    return true;
}

bool Ocp1SystemInterfaces::ApplyStatus(OcaList<Ocp1NetworkSystemInterfaceID>& interfaces, UINT32 interfaceIndex,
                                       IPParametersType ipParametersType, const std::string& ipAddress,
                                       UINT8 subnetMaskLength, const std::string& defaultGateway,
                                       const std::string& dnsServer, const std::string& domainName,
                                       UINT64 networkSpeed, bool isInterfaceUp, bool& domainChanged)
{
    // Cleared first so that it reads false when no entry has the index.
    domainChanged = false;
    for (OcaUint16 position(0); position < interfaces.GetCount(); ++position)
    {
        const Ocp1NetworkSystemInterfaceID& current(interfaces.GetItem(position));
        if (current.GetInterfaceIndex() != interfaceIndex)
        {
            continue;
        }
        // Compared against the stored entry before it is replaced.
        domainChanged = (domainName != current.GetDnsDomainName().GetString());
        // The MAC address comes from the existing entry, because the reported status carries none.
        // current refers into the list, so the new entry must be built before RemovePosition.
        const Ocp1NetworkSystemInterfaceID changed(interfaceIndex, ipAddress, subnetMaskLength, defaultGateway,
                                                   dnsServer, domainName, isInterfaceUp, networkSpeed,
                                                   Convert(ipParametersType), current.GetMacAddress());
        // Removing and re-adding moves the entry to the end: updating A in [A, B, C] gives [B, C,
        // A]. Only the first entry with the index is updated.
        interfaces.RemovePosition(position);
        interfaces.Add(changed);
        return true;
    }
    return false;
}

OcaStatus Ocp1SystemInterfaces::Configure(IOcp1Network& platform, const OcaList<OcaNetworkSystemInterfaceID>& interfaces)
{
    // Items are applied in order and there is no rollback. If the third item fails, the first two
    // stay configured on the platform.
    for (OcaUint16 position(0); position < interfaces.GetCount(); ++position)
    {
        OcaUint32 interfaceIndex(0);
        OcaString ipAddress;
        OcaUint8 subnetMaskLength(0);
        OcaString defaultGateway;
        OcaString dnsServer;
        OcaString dnsDomainName;
        OcaBoolean linkUp(false);
        OcaUint64 adapterSpeed(0);
        Ocp1IPParametersType ipParametersType(OCP1IPPARAMETERS_TYPE_UNKNOWN);
        OcaBlobFixedLen<MAC_ADDRESS_LENGTH> macAddress;
        if (!Ocp1NetworkSystemInterfaceID::GetValuesFromBase(interfaces.GetItem(position), interfaceIndex, ipAddress,
                                                             subnetMaskLength, defaultGateway, dnsServer,
                                                             dnsDomainName, linkUp, adapterSpeed, ipParametersType,
                                                             macAddress))
        {
            // Reached when an item cannot be read as an OCP.1 system interface ID.
            return OCASTATUS_INVALID_REQUEST;
        }
        // Only the address, mask, gateway, DNS server, domain and kind are passed on. The link
        // state, speed and MAC address read above go no further.
        if (!platform.SetNetworkConfiguration(interfaceIndex, Convert(ipParametersType), ipAddress.GetString(),
                                              subnetMaskLength, defaultGateway.GetString(), dnsServer.GetString(),
                                              dnsDomainName.GetString()))
        {
            OCA_LOG_ERROR_PARAMS("Failed to set IP Parameters for index %u", static_cast<unsigned>(interfaceIndex));
            return OCASTATUS_PROCESSING_FAILED;
        }
    }
    return OCASTATUS_OK;
}

namespace
{
// The host's configuration kinds and their OCP.1 values, read both ways.
struct IPParametersTypePair
{
    IPParametersType host;
    Ocp1IPParametersType ocp1;
};
// Each value appears once on either side, so both lookups pair the values the same way.
constexpr IPParametersTypePair gs_ipParametersTypes[] = {
    {NETWORK_CONFIGURATION_UNKNOWN, OCP1IPPARAMETERS_TYPE_UNKNOWN},
    {NETWORK_CONFIGURATION_LINK_LOCAL, OCP1IPPARAMETERS_TYPE_LINK_LOCAL},
    {NETWORK_CONFIGURATION_DHCP, OCP1IPPARAMETERS_TYPE_DHCP},
    {NETWORK_CONFIGURATION_STATIC, OCP1IPPARAMETERS_TYPE_STATIC}};
} // namespace

Ocp1IPParametersType Ocp1SystemInterfaces::Convert(IPParametersType type)
{
    for (const IPParametersTypePair& pair : gs_ipParametersTypes)
    {
        if (type == pair.host)
        {
            return pair.ocp1;
        }
    }
    OCA_LOG_ERROR_PARAMS("Received unknown IP parameters type %d from HostInterface", static_cast<int>(type));
    return OCP1IPPARAMETERS_TYPE_UNKNOWN;
}

// The reverse lookup. An OCP.1 value not in the table is logged and becomes the host's unknown
// kind.
IPParametersType Ocp1SystemInterfaces::Convert(Ocp1IPParametersType type)
{
    for (const IPParametersTypePair& pair : gs_ipParametersTypes)
    {
        if (type == pair.ocp1)
        {
            return pair.host;
        }
    }
    OCA_LOG_ERROR_PARAMS("Sending unknown IP parameters type %d to HostInterface", static_cast<int>(type));
    return NETWORK_CONFIGURATION_UNKNOWN;
}
