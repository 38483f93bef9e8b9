#ifndef OCP1SYSTEMINTERFACES_H
#define OCP1SYSTEMINTERFACES_H

#include <string>

#include "common/HostInterface/OCA/OCP.1/IOcp1Network.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkSystemInterfaceID.h"
#include "common/OCA/OCP.1/Ocp1DataTypes.h"
#include "common/OCA/OCP.1/Ocp1NetworkSystemInterfaceID.h"

// The host's network interfaces as the network reports them: read from the
// platform when the network is initialised, changed as the platform
// reports, and configured on a controller's request.
class Ocp1SystemInterfaces
{
public:
    static const UINT32 MAX_NUMBER_OF_INTERFACES = 10;

    // The configured interfaces with their current parameters, or, when
    // none are configured, up to MAX_NUMBER_OF_INTERFACES of those the
    // platform has. False when a configured interface cannot be read (an
    // available one that cannot be read ends the list instead).
    static bool Resolve(IOcp1Network& platform, const OcaList<Ocp1NetworkSystemInterfaceID>& configured,
                        OcaList<Ocp1NetworkSystemInterfaceID>& resolved);
    // The interface's parameters; false when the platform does not answer.
    static bool Resolve(IOcp1Network& platform, UINT32 interfaceIndex, Ocp1NetworkSystemInterfaceID& resolved);

    // The interface with the index takes the new values (its MAC address
    // stays) and moves to the end of the list; false when the list has no
    // such interface. domainChanged: its DNS domain name changed.
    static bool ApplyStatus(OcaList<Ocp1NetworkSystemInterfaceID>& interfaces, UINT32 interfaceIndex,
                            IPParametersType ipParametersType, const std::string& ipAddress, UINT8 subnetMaskLength,
                            const std::string& defaultGateway, const std::string& dnsServer,
                            const std::string& domainName, UINT64 networkSpeed, bool isInterfaceUp,
                            bool& domainChanged);

    // Has the platform apply each item in order: 9 for an item that is no
    // OCP.1 system interface ID, 10 when the platform refuses one.
    static OcaStatus Configure(IOcp1Network& platform, const OcaList<OcaNetworkSystemInterfaceID>& interfaces);

    static Ocp1IPParametersType Convert(IPParametersType type);
    static IPParametersType Convert(Ocp1IPParametersType type);
};

#endif // OCP1SYSTEMINTERFACES_H
