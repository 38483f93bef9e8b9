/*
 * Holds the values one OCP.1 connect needs and answers them through getters. Ocp1Connector reads
 * them to pick the socket's protocol family, host and port, and whether to connect plainly,
 * securely by identity alone, or securely with a pre-shared key. The browser pointer and device
 * name are passed on so that a failed connect can be reconfirmed with the browser, and so that a
 * connected socket records where it was found. ToString extends the base class text for logging.
 */
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"

// The key starts empty, so GetPskLength answers 0 and GetpPsk null until it holds bytes;
// Ocp1Connector then connects securely by identity alone.
Ocp1ConnectParameters::Ocp1ConnectParameters(const OcaString& destHostOrIPAddress,
                                             OcaUint16 port,
                                             SocketNetworkProtocolType socketNetworkProtocolType,
                                             IOcp1ServiceBrowser* pServiceBrowser,
                                             const OcaString& deviceName, OcaBoolean bSecure,
                                             const OcaString& pskIdentity)
    : OcaConnectParameters(),
      m_destHostOrIPAddress(destHostOrIPAddress),
      m_port(port),
      m_socketNetworkProtocolType(socketNetworkProtocolType),
      m_pServiceBrowser(pServiceBrowser),
      m_deviceName(deviceName),
      m_bSecure(bSecure),
      m_pskIdentity(pskIdentity),
      m_psk()
{
}

const OcaString& Ocp1ConnectParameters::GetDestHostOrIPAddress() const
{
    return m_destHostOrIPAddress;
}

OcaUint16 Ocp1ConnectParameters::GetPort() const
{
    return m_port;
}

SocketNetworkProtocolType Ocp1ConnectParameters::GetSocketNetworkType() const
{
    return m_socketNetworkProtocolType;
}

IOcp1ServiceBrowser* Ocp1ConnectParameters::GetServiceBrowser() const
{
    return m_pServiceBrowser;
}

const OcaString& Ocp1ConnectParameters::GetDeviceName() const
{
    return m_deviceName;
}

OcaBoolean Ocp1ConnectParameters::GetSecure() const
{
    return m_bSecure;
}

const OcaString& Ocp1ConnectParameters::GetPskIdentity() const
{
    return m_pskIdentity;
}

OcaUint16 Ocp1ConnectParameters::GetPskLength() const
{
    return static_cast<OcaUint16>(m_psk.size());
}

const OcaUint8* Ocp1ConnectParameters::GetpPsk() const
{
    // Answers null rather than data() of an empty vector, which need not be null, so a caller can
    // test the pointer alone.
    return m_psk.empty() ? nullptr : m_psk.data();
}

OcaString Ocp1ConnectParameters::ToString() const
{
    // Fields follow the base text with a comma and no space before each label, e.g. ",port:
    // 65000".
    OcaString text(OcaConnectParameters::ToString());
    text += OcaString("destHostOrIPAddress: ");
    text += m_destHostOrIPAddress;
    text += OcaString(",port: ");
    text += ValueToString<OcaUint16>(m_port);
    text += OcaString(",socketNetworkType: ");
    // Known protocol types print by name; any other value prints as its number, e.g. 7 gives
    // "socketNetworkType: 7".
    switch (m_socketNetworkProtocolType)
    {
    case IPV4:
        text += OcaString("IPv4");
        break;
    case IPV6:
        text += OcaString("IPv6");
        break;
    default:
        text += ValueToString<OcaUint32>(static_cast<OcaUint32>(m_socketNetworkProtocolType));
        break;
    }
    text += OcaString(",deviceName: ");
    text += m_deviceName;
    text += OcaString(",secure: ");
    text += ValueToString<OcaBoolean>(m_bSecure);
    text += OcaString(",pskIdentity: ");
    text += m_pskIdentity;
    text += OcaString(",pskLength: ");
    text += ValueToString<OcaUint16>(GetPskLength());
    return text;
}
