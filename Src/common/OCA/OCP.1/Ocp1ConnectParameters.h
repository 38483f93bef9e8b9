#ifndef OCP1CONNECTPARAMETERS_H
#define OCP1CONNECTPARAMETERS_H

#include <vector>

#include "common/HostInterface/OCA/OCP.1/IOcp1Socket.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCF/OcaConnectParameters.h"

class IOcp1ServiceBrowser;

// What the network needs to open one OCP.1 session to a device.
class Ocp1ConnectParameters : public OcaConnectParameters
{
public:
    Ocp1ConnectParameters(const OcaString& destHostOrIPAddress, OcaUint16 port,
                          SocketNetworkProtocolType socketNetworkProtocolType,
                          IOcp1ServiceBrowser* pServiceBrowser, const OcaString& deviceName,
                          OcaBoolean bSecure, const OcaString& pskIdentity);

    const OcaString& GetDestHostOrIPAddress() const;
    OcaUint16 GetPort() const;
    SocketNetworkProtocolType GetSocketNetworkType() const;
    IOcp1ServiceBrowser* GetServiceBrowser() const;
    const OcaString& GetDeviceName() const;
    OcaBoolean GetSecure() const;
    const OcaString& GetPskIdentity() const;
    OcaUint16 GetPskLength() const;
    // Null when there is no key.
    const OcaUint8* GetpPsk() const;

    // Never shows the key bytes.
    OcaString ToString() const override;

private:
    OcaString m_destHostOrIPAddress;
    OcaUint16 m_port;
    SocketNetworkProtocolType m_socketNetworkProtocolType;
    // Not owned: the browser outlives every connection attempt made with it.
    IOcp1ServiceBrowser* m_pServiceBrowser;
    OcaString m_deviceName;
    OcaBoolean m_bSecure;
    OcaString m_pskIdentity;
    std::vector<OcaUint8> m_psk;
};

#endif // OCP1CONNECTPARAMETERS_H
