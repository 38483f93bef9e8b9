#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"

#include <algorithm>

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"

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
      m_pskLength(0),
      m_pPsk(nullptr)
{
}

Ocp1ConnectParameters::Ocp1ConnectParameters(const Ocp1ConnectParameters& source)
    : OcaConnectParameters(source),
      m_destHostOrIPAddress(source.m_destHostOrIPAddress),
      m_port(source.m_port),
      m_socketNetworkProtocolType(source.m_socketNetworkProtocolType),
      m_pServiceBrowser(source.m_pServiceBrowser),
      m_deviceName(source.m_deviceName),
      m_bSecure(source.m_bSecure),
      m_pskIdentity(source.m_pskIdentity),
      m_pskLength(0),
      m_pPsk(nullptr)
{
    if (nullptr != source.m_pPsk)
    {
        m_pPsk = new OcaUint8[source.m_pskLength];
        std::copy(source.m_pPsk, source.m_pPsk + source.m_pskLength, m_pPsk);
        m_pskLength = source.m_pskLength;
    }
}

Ocp1ConnectParameters& Ocp1ConnectParameters::operator=(const Ocp1ConnectParameters& source)
{
    if (this != &source)
    {
        Ocp1ConnectParameters copy(source);
        OcaConnectParameters::operator=(source);
        m_destHostOrIPAddress = copy.m_destHostOrIPAddress;
        m_port = copy.m_port;
        m_socketNetworkProtocolType = copy.m_socketNetworkProtocolType;
        m_pServiceBrowser = copy.m_pServiceBrowser;
        m_deviceName = copy.m_deviceName;
        m_bSecure = copy.m_bSecure;
        m_pskIdentity = copy.m_pskIdentity;
        std::swap(m_pskLength, copy.m_pskLength);
        std::swap(m_pPsk, copy.m_pPsk);
    }
    return *this;
}

Ocp1ConnectParameters::~Ocp1ConnectParameters()
{
    delete[] m_pPsk;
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
    return m_pskLength;
}

const OcaUint8* Ocp1ConnectParameters::GetpPsk() const
{
    return m_pPsk;
}

OcaString Ocp1ConnectParameters::ToString() const
{
    OcaString text(OcaConnectParameters::ToString());
    text += OcaString("destHostOrIPAddress: ");
    text += m_destHostOrIPAddress;
    text += OcaString(",port: ");
    text += ValueToString<OcaUint16>(m_port);
    text += OcaString(",socketNetworkType: ");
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
    text += ValueToString<OcaUint16>(m_pskLength);
    return text;
}
