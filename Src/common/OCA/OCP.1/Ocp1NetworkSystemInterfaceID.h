#ifndef OCP1NETWORKSYSTEMINTERFACEID_H
#define OCP1NETWORKSYSTEMINTERFACEID_H

#include "common/OCA/OCC/ControlDataTypes/OcaBlobFixedLen.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkSystemInterfaceID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCP.1/Ocp1DataTypes.h"

// System interface ID whose address blob holds the interface's IP address
// text and whose handle blob holds the interface's index and parameters.
class Ocp1NetworkSystemInterfaceID : public OcaNetworkSystemInterfaceID
{
public:
    Ocp1NetworkSystemInterfaceID();
    Ocp1NetworkSystemInterfaceID(OcaUint32 interfaceIndex, const OcaString& ipAddress,
                                 OcaUint8 subnetMaskLength, const OcaString& defaultGateway,
                                 const OcaString& dnsServer, const OcaString& dnsDomainName,
                                 OcaBoolean linkUp, OcaUint64 adapterSpeed,
                                 Ocp1IPParametersType ipParametersType,
                                 const OcaBlobFixedLen<6>& macAddress);

    OcaUint32 GetInterfaceIndex() const;
    OcaString GetIPAddress() const;
    OcaUint8 GetSubnetMaskLength() const;
    OcaString GetDefaultGateway() const;
    OcaString GetDnsServer() const;
    OcaString GetDnsDomainName() const;
    Ocp1IPParametersType GetIPParametersType() const;
    OcaBlobFixedLen<6> GetMacAddress() const;

    // A new ID the caller owns, or null when the base's blobs are not of
    // this form.
    static Ocp1NetworkSystemInterfaceID* CreateFromBase(const OcaNetworkSystemInterfaceID& base);

    // Both blobs must end exactly after their last field. The values decoded
    // before a failure are left in the out-parameters.
    static bool GetValuesFromBase(const OcaNetworkSystemInterfaceID& base,
                                  OcaUint32& interfaceIndex, OcaString& ipAddress,
                                  OcaUint8& subnetMaskLength, OcaString& defaultGateway,
                                  OcaString& dnsServers, OcaString& dnsDomainName,
                                  OcaBoolean& linkUp, OcaUint64& adapterSpeed,
                                  Ocp1IPParametersType& ipParametersType,
                                  OcaBlobFixedLen<6>& macAddress);

    void UpdateBlob(OcaUint32 interfaceIndex, const OcaString& ipAddress,
                    OcaUint8 subnetMaskLength, const OcaString& defaultGateway,
                    const OcaString& dnsServer, const OcaString& dnsDomainName, OcaBoolean linkUp,
                    OcaUint64 adapterSpeed, Ocp1IPParametersType ipParametersType,
                    const OcaBlobFixedLen<6>& macAddress);

    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                   const IOcaReader& reader) override;
    OcaString ToString() const override;
};

#endif // OCP1NETWORKSYSTEMINTERFACEID_H
