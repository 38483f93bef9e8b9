#ifndef OCP1NETWORKADDRESS_H
#define OCP1NETWORKADDRESS_H

#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Network address whose blob holds a host name or IP address text and a
// port, big-endian whatever reader or writer carries the blob itself.
class Ocp1NetworkAddress : public OcaNetworkAddress
{
public:
    Ocp1NetworkAddress(const OcaString& destHostOrIPAddress, OcaUint16 port);

    OcaString GetDestHostOrIPAddress() const;
    OcaUint16 GetPort() const;

    // A new address the caller owns, or null when the base's blob is not of
    // this form.
    static Ocp1NetworkAddress* CreateFromBase(const OcaNetworkAddress& base);

    // Bytes after the port are ignored.
    static bool GetValuesFromBase(const OcaNetworkAddress& base, OcaString& destHostOrIp,
                                  OcaUint16& port);

    void UpdateBlob(const OcaString& destHostOrIPAddress, OcaUint16 port);

    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source,
                   const IOcaReader& reader) override;
    OcaString ToString() const override;
};

#endif // OCP1NETWORKADDRESS_H
