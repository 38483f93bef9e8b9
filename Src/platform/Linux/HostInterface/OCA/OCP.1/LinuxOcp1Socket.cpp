/*
 * Wraps one Linux socket for the OCP.1 host interface: TCP or UDP over IPv4 or IPv6, with bind,
 * listen, accept, connect, send, receive, multicast membership and close. The network and
 * transport types must be set while no descriptor exists, because Open, InitializeSocketAddress
 * and the address helpers read them, and the setters refuse once a socket is open. A listening
 * socket accepts a connection and hands the new descriptor, its peer address and, for secure
 * sockets, an SSL connection instance to another LinuxOcp1Socket through TakeAccepted. Once
 * m_isSecure is set, Send and Receive go through the SSL calls keyed by m_connectionInstance
 * instead of the descriptor. Close clears the descriptor, the secure flag and the peer data, so
 * the object can be opened again.
 */
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Socket.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/tcp.h>

#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1SocketFunctions.h"
#include "common/Utilities/OcaAssert.h"

namespace
{
// Text buffer for peer addresses: room for any IPv6 address, and so for
// any IPv4 one.
const unsigned int IPV6_TEXT_SIZE = 47;
// GetAddressInfo passes one byte less than this size, so the zero-filled last byte always ends the
// host name.
const std::size_t HOST_NAME_SIZE = 64;

// The address text of an IPv4 or IPv6 socket address record; false when the
// conversion fails.
bool AddressText(const sockaddr_storage& address, std::string& text)
{
    char buffer[IPV6_TEXT_SIZE] = {};
    unsigned int length = sizeof(buffer);
    // Any family other than AF_INET6 is read as IPv4, so callers must pass one of the two
    // families; TakeAccepted asserts this and the other callers take the address from a socket of
    // a known family.
    const void* raw = (AF_INET6 == address.ss_family)
                          ? static_cast<const void*>(
                                &reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr)
                          : static_cast<const void*>(
                                &reinterpret_cast<const sockaddr_in*>(&address)->sin_addr);
    // The length goes in as the buffer size; a nonzero result leaves text untouched.
    if (0 != HostInterfaceAddressToString(raw, address.ss_family, buffer, &length))
    {
        return false;
    }
    text = buffer;
    return true;
}

// Gives the port in host byte order, with the same family rule as AddressText.
UINT16 AddressPort(const sockaddr_storage& address)
{
    return (AF_INET6 == address.ss_family)
               ? ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port)
               : ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}
}

// A new socket is IPv4 TCP with no descriptor, so both types can still be changed before Open.
LinuxOcp1Socket::LinuxOcp1Socket()
    : m_socketNetworkType(IPV4),
      m_socketTransportProtocolType(PROTOCOL_TCP),
      m_socket(INVALID_SOCKET),
      m_socketAddress(),
      m_remoteAddress(),
      m_remotePort(0),
      m_isSecure(false),
      m_connectionInstance(INVALID_CONNECTIONINSTANCE),
      m_acceptErrorLog()
{
    // Zeroes the whole union, so GetInternalPort reads 0 until Bind or a successful connect stores
    // an address.
    std::memset(&m_socketAddress, 0, sizeof(m_socketAddress));
}

LinuxOcp1Socket::~LinuxOcp1Socket()
{
    // Only the descriptor is closed here; a failed close is logged and otherwise ignored.
    if (INVALID_SOCKET != m_socket)
    {
        if (SOCKET_ERROR == HostInterfaceCloseSocket(m_socket))
        {
            OCA_LOG_ERROR_PARAMS("Socket error when closing, errorcode=%d",
                                 HostInterfaceGetLastSocketError());
        }
    }
}

INT32 LinuxOcp1Socket::GetDescriptor() const
{
    return m_socket;
}

bool LinuxOcp1Socket::ReceiveDataPending() const
{
    // Only the secure layer can hold bytes that the descriptor itself does not show as readable;
    // true needs both a successful query and a nonzero count, and a plain socket always gives
    // false.
    if (m_isSecure)
    {
        int pending = 0;
        return (0 == SSLReceivePending(m_connectionInstance, &pending)) && (0 != pending);
    }
    return false;
}

bool LinuxOcp1Socket::Open()
{
    // A second Open would lose the first descriptor, so it is refused.
    if (INVALID_SOCKET != m_socket)
    {
        OCA_LOG_ERROR("Socket is already open");
        return false;
    }
    int family = (IPV6 == m_socketNetworkType) ? AF_INET6 : AF_INET;
    int type = (PROTOCOL_UDP == m_socketTransportProtocolType) ? SOCK_DGRAM : SOCK_STREAM;
    // The transport enum is passed as the protocol argument as it stands.
    m_socket = HostInterfaceSocket(family, type, static_cast<int>(m_socketTransportProtocolType));
    // Forgets the cached receive time-out, so the first ReceiveWithin on the new descriptor sets
    // SO_RCVTIMEO again.
    m_receiveWaitSocket = INVALID_SOCKET;
    // Its result is not used: Open succeeds whenever a descriptor was made, even if an option
    // below could not be set.
    InitializeSocket();
    return INVALID_SOCKET != m_socket;
}

bool LinuxOcp1Socket::InitializeSocket()
{
    // Also reached when socket creation failed, which is why this check logs a create failure.
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_ERROR_PARAMS("Create socket failed, errorcode=%d",
                             HostInterfaceGetLastSocketError());
        return false;
    }
    int on = 1;
    // SO_REUSEADDR and SO_REUSEPORT let the port be bound again right after a close and shared
    // with other sockets that set the same options.
    if (SOCKET_ERROR == HostInterfaceSetSockOpt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)))
    {
        OCA_LOG_ERROR_PARAMS("setsockopt SO_REUSEADDR failed, errorcode=%d",
                             HostInterfaceGetLastSocketError());
        return false;
    }
    if (SOCKET_ERROR == HostInterfaceSetSockOpt(m_socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof(on)))
    {
        OCA_LOG_ERROR_PARAMS("setsockopt SO_REUSEPORT failed, errorcode=%d",
                             HostInterfaceGetLastSocketError());
        return false;
    }
    // TCP_NODELAY sends small messages at once instead of holding them back to merge them with
    // later data.
    if (PROTOCOL_TCP == m_socketTransportProtocolType)
    {
        if (SOCKET_ERROR == HostInterfaceSetSockOpt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)))
        {
            OCA_LOG_ERROR_PARAMS("setsockopt TCP_NODELAY failed, errorcode=%d",
                                 HostInterfaceGetLastSocketError());
            return false;
        }
    }
    // The multicast hop count comes from UDP_TIME_TO_LIVE_VALUE and is set at the IPv4 option
    // level.
    if (PROTOCOL_UDP == m_socketTransportProtocolType)
    {
        int ttl = UDP_TIME_TO_LIVE_VALUE;
        if (SOCKET_ERROR == HostInterfaceSetSockOpt(m_socket, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof(ttl)))
        {
            OCA_LOG_ERROR_PARAMS("setsockopt IP_MULTICAST_TTL failed, errorcode=%d",
                                 HostInterfaceGetLastSocketError());
            return false;
        }
    }
    // The options stop at the first failure; later ones are then not set.
    return true;
}

INT32 LinuxOcp1Socket::InitializeSocketAddress(UINT16 port, SocketAddr& address,
                                               sockaddr** pointer) const
{
    std::memset(&address, 0, sizeof(address));
    if (IPV6 == m_socketNetworkType)
    {
        address.Ipv6.sin6_family = AF_INET6;
        address.Ipv6.sin6_port = htons(port);
        // The loopback-only setting decides whether the socket takes connections from this host
        // alone or from every interface.
        address.Ipv6.sin6_addr = HostInterfaceIsBindLoopbackOnly() ? in6addr_loopback : in6addr_any;
        *pointer = reinterpret_cast<sockaddr*>(&address.Ipv6);
        return static_cast<INT32>(sizeof(sockaddr_in6));
    }
    address.Ipv4.sin_family = AF_INET;
    address.Ipv4.sin_port = htons(port);
    address.Ipv4.sin_addr.s_addr = htonl(HostInterfaceIsBindLoopbackOnly() ? INADDR_LOOPBACK : INADDR_ANY);
    *pointer = reinterpret_cast<sockaddr*>(&address.Ipv4);
    return static_cast<INT32>(sizeof(sockaddr_in));
}

// Writes only the address field of the union, so the family and port must already be set by
// InitializeSocketAddress; returns 0 or a getaddrinfo error code.
int LinuxOcp1Socket::GetAddressInfo(const std::string& hostOrIp, SocketAddr& address) const
{
    std::string name = hostOrIp;
    // An empty host means this machine: its host name, or "localhost" if that name cannot be read.
    if (name.empty())
    {
        char hostName[HOST_NAME_SIZE] = {};
        if (0 != HostInterfaceGetHostName(hostName, sizeof(hostName) - 1))
        {
            OCA_LOG_ERROR_PARAMS("Getting the local machine's host name failed, errorcode=%d",
                                 HostInterfaceGetLastSocketError());
            name = "localhost";
        }
        else
        {
            name = hostName;
        }
    }

    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = (IPV6 == m_socketNetworkType) ? AF_INET6 : AF_INET;
    void* list = nullptr;
    int rc = HostInterfaceGetAddrInfo(name.c_str(), nullptr, &hints, &list);
    // A success with no result is turned into a not-found error, so callers never read from an
    // empty list.
    if ((0 == rc) && (nullptr == list))
    {
        rc = EAI_NONAME;
    }
    if (0 != rc)
    {
        OCA_LOG_ERROR_PARAMS("getaddrinfo failed, errorcode=%d", rc);
        HostInterfaceFreeAddrInfo(list);
        return rc;
    }
    // Only the first result is used, with the family chosen by the hints.
    const addrinfo* first = static_cast<const addrinfo*>(list);
    if (IPV6 == m_socketNetworkType)
    {
        OCA_ASSERT(sizeof(sockaddr_in6) == first->ai_addrlen);
        address.Ipv6.sin6_addr = reinterpret_cast<const sockaddr_in6*>(first->ai_addr)->sin6_addr;
    }
    else
    {
        OCA_ASSERT(sizeof(sockaddr_in) == first->ai_addrlen);
        address.Ipv4.sin_addr = reinterpret_cast<const sockaddr_in*>(first->ai_addr)->sin_addr;
    }
    HostInterfaceFreeAddrInfo(list);
    return 0;
}

UINT16 LinuxOcp1Socket::GetInternalPort() const
{
    // The port last stored in m_socketAddress: the bound port after Bind, the remote port after a
    // successful connect; it is used in log lines.
    return (IPV6 == m_socketNetworkType) ? ntohs(m_socketAddress.Ipv6.sin6_port)
                                         : ntohs(m_socketAddress.Ipv4.sin_port);
}

bool LinuxOcp1Socket::Bind(UINT16 port)
{
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to bind an invalid socket");
        return false;
    }
    sockaddr* pAddress = nullptr;
    // m_socketAddress is updated even when the bind then fails.
    INT32 size = InitializeSocketAddress(port, m_socketAddress, &pAddress);
    if (SOCKET_ERROR == HostInterfaceBind(m_socket, pAddress, static_cast<unsigned int>(size)))
    {
        OCA_LOG_ERROR_PARAMS("Socket bind failed, errorcode=%d, port=%u",
                             HostInterfaceGetLastSocketError(), static_cast<unsigned int>(port));
        return false;
    }
    return true;
}

// The backlog is a UINT8, so at most 255 connections can wait.
bool LinuxOcp1Socket::Listen(UINT8 backlog)
{
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to let invalid socket listen");
        return false;
    }
    if (SOCKET_ERROR == HostInterfaceListen(m_socket, backlog))
    {
        OCA_LOG_ERROR_PARAMS("Socket listen failed, errorcode=%d, port=%u",
                             HostInterfaceGetLastSocketError(),
                             static_cast<unsigned int>(GetInternalPort()));
        return false;
    }
    return true;
}

UINT16 LinuxOcp1Socket::GetPort()
{
    // Unlike GetInternalPort, this asks the host interface about the descriptor itself, which
    // matters when port 0 was bound and the system chose the port.
    if (INVALID_SOCKET == m_socket)
    {
        return 0;
    }
    return HostInterfaceGetPort(m_socket);
}

// Returns the new descriptor or INVALID_SOCKET; peer is cleared first and filled with the caller's
// address.
int LinuxOcp1Socket::AcceptConnection(sockaddr_storage& peer)
{
    std::memset(&peer, 0, sizeof(peer));
    unsigned int length = sizeof(peer);
    int descriptor = HostInterfaceAccept(m_socket, &peer, &length);
    if (INVALID_SOCKET == descriptor)
    {
        int error = HostInterfaceGetLastSocketError();
        UINT32 suppressed = 0;
        // EINTR and ENOTSOCK are never logged; other errors go through m_acceptErrorLog, which
        // decides with the current tick whether to log now and reports how many similar lines it
        // held back.
        if ((EINTR != error) && (ENOTSOCK != error) &&
            m_acceptErrorLog.Admit(IOcfTimer::GetTimerTickCount(), suppressed))
        {
            OCA_LOG_ERROR_PARAMS("Socket error on accept, errorcode=%d, port=%u (%u similar lines not logged)", error,
                                 static_cast<unsigned int>(GetInternalPort()), static_cast<unsigned int>(suppressed));
        }
    }
    return descriptor;
}

// Makes this socket the owner of an accepted descriptor; the network type comes from the listener,
// the transport type stays as set on this object, and the result is always true.
bool LinuxOcp1Socket::TakeAccepted(const LinuxOcp1Socket& listener, int descriptor,
                                   const sockaddr_storage& peer, bool secure,
                                   int connectionInstance)
{
    OCA_ASSERT((AF_INET == peer.ss_family) || (AF_INET6 == peer.ss_family));
    std::string address;
    if (!AddressText(peer, address))
    {
        // On a failed conversion the remote address stays empty, but the connection is still
        // taken.
        OCA_LOG_WARNING("Error converting remote socket address to string");
    }
    m_socketNetworkType = listener.m_socketNetworkType;
    m_socket = descriptor;
    m_receiveWaitSocket = INVALID_SOCKET;
    m_remoteAddress = address;
    m_remotePort = AddressPort(peer);
    m_isSecure = secure;
    m_connectionInstance = connectionInstance;
    // Applies the same socket options as Open to the accepted descriptor; a failure there is only
    // logged.
    InitializeSocket();
    return true;
}

bool LinuxOcp1Socket::Accept(IOcp1Socket& socket)
{
    return AcceptInto(socket, false);
}

bool LinuxOcp1Socket::AcceptSecure(IOcp1Socket& socket)
{
    return AcceptInto(socket, true);
}

// Shared by Accept and AcceptSecure; on every failure path after the accept, the new descriptor is
// closed here so it is not left open with no owner.
bool LinuxOcp1Socket::AcceptInto(IOcp1Socket& socket, bool secure)
{
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to have an invalid socket accept a connection");
        return false;
    }
    sockaddr_storage peer;
    int descriptor = AcceptConnection(peer);
    if (INVALID_SOCKET == descriptor)
    {
        return false;
    }
    int connectionInstance = INVALID_CONNECTIONINSTANCE;
    if (secure)
    {
        // A negative connection instance means the secure handshake failed.
        connectionInstance = SSLAccept(descriptor);
        if (connectionInstance < 0)
        {
            OCA_LOG_ERROR_PARAMS("SSLAccept failed socket=%d, errorcode=%d, port=%u", descriptor,
                                 connectionInstance, static_cast<unsigned int>(GetInternalPort()));
            // Stops sending before the close, then closes; both failures are only logged.
            if (SOCKET_ERROR == HostInterfaceShutdown(descriptor, SHUT_WR))
            {
                OCA_LOG_ERROR_PARAMS("Socket error when shutting down, errorcode=%d",
                                     HostInterfaceGetLastSocketError());
            }
            if (SOCKET_ERROR == HostInterfaceCloseSocket(descriptor))
            {
                OCA_LOG_ERROR_PARAMS("Socket error when closing, errorcode=%d",
                                     HostInterfaceGetLastSocketError());
            }
            return false;
        }
    }
    // TakeAccepted writes private fields, so the target has to be this concrete type.
    LinuxOcp1Socket* target = dynamic_cast<LinuxOcp1Socket*>(&socket);
    if (nullptr == target)
    {
        OCA_LOG_ERROR("Passed socket is not a LinuxOcp1Socket");
        // Nobody else can own the accepted connection.
        if (secure)
        {
            SSLClose(connectionInstance);
        }
        HostInterfaceCloseSocket(descriptor);
        return false;
    }
    return target->TakeAccepted(*this, descriptor, peer, secure, connectionInstance);
}

// Takes the next waiting connection off the queue and closes it at once, so the peer is refused
// without leaving it waiting.
bool LinuxOcp1Socket::Reject()
{
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to have an invalid socket reject a connection");
        return false;
    }
    sockaddr_storage peer;
    int descriptor = AcceptConnection(peer);
    if (INVALID_SOCKET == descriptor)
    {
        return false;
    }
    if (SOCKET_ERROR == HostInterfaceCloseSocket(descriptor))
    {
        OCA_LOG_ERROR_PARAMS("Socket error when closing, errorcode=%d",
                             HostInterfaceGetLastSocketError());
        return false;
    }
    return true;
}

// InitializeSocketAddress must run before GetAddressInfo, because the latter fills in only the
// address and keeps the family and port set here.
bool LinuxOcp1Socket::ConnectTo(const std::string& hostOrIp, UINT16 port)
{
    SocketAddr address;
    sockaddr* pAddress = nullptr;
    INT32 size = InitializeSocketAddress(port, address, &pAddress);
    int resolveError = GetAddressInfo(hostOrIp, address);
    if (0 != resolveError)
    {
        OCA_LOG_ERROR_PARAMS("Socket error on connect (hostOrIp %s, port %u), errorcode=%d",
                             hostOrIp.c_str(), static_cast<unsigned int>(port), resolveError);
        return false;
    }
    if (SOCKET_ERROR == HostInterfaceConnect(m_socket, pAddress, static_cast<unsigned int>(size)))
    {
        OCA_LOG_ERROR_PARAMS("Socket error on connect (hostOrIp %s, port %u), errorcode=%d",
                             hostOrIp.c_str(), static_cast<unsigned int>(port),
                             HostInterfaceGetLastSocketError());
        return false;
    }
    // The stored address is changed only after a successful connect, so a failed attempt keeps the
    // old port for logs.
    m_socketAddress = address;
    return true;
}

bool LinuxOcp1Socket::Connect(const std::string& hostOrIp, UINT16 port)
{
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to have an invalid socket connect");
        return false;
    }
    if (!ConnectTo(hostOrIp, port))
    {
        return false;
    }
    // Keeps the host text as the caller gave it, which may be a name and not a resolved IP
    // address.
    m_remoteAddress = hostOrIp;
    m_remotePort = port;
    return true;
}

bool LinuxOcp1Socket::ConnectSecure(const std::string& hostOrIp, UINT16 port,
                                    const std::string& pskIdentity)
{
    // Without a key the connection uses the identity-only SSLConnect overload.
    return ConnectSecure(hostOrIp, port, pskIdentity, 0, nullptr);
}

bool LinuxOcp1Socket::ConnectSecure(const std::string& hostOrIp, UINT16 port,
                                    const std::string& pskIdentity, UINT16 pskLength,
                                    const UINT8* psk)
{
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to have an invalid socket connect");
        return false;
    }
    if (!ConnectTo(hostOrIp, port))
    {
        return false;
    }
    // The key is used only when both a length and a buffer are given; otherwise the identity-only
    // SSLConnect is used.
    if ((0 != pskLength) && (nullptr != psk))
    {
        m_connectionInstance = SSLConnect(m_socket, pskIdentity, pskLength, psk);
    }
    else
    {
        m_connectionInstance = SSLConnect(m_socket, pskIdentity);
    }
    if (m_connectionInstance < 0)
    {
        // The TCP connection stays open; the caller closes the socket.
        OCA_LOG_ERROR_PARAMS("SSLConnect failed socket=%d, errorcode=%d, port=%u", m_socket,
                             m_connectionInstance, static_cast<unsigned int>(GetInternalPort()));
        m_connectionInstance = INVALID_CONNECTIONINSTANCE;
        return false;
    }
    // Set only after the handshake succeeds; on failure the socket stays plain.
    m_isSecure = true;
    m_remoteAddress = hostOrIp;
    m_remotePort = port;
    return true;
}

INT32 LinuxOcp1Socket::Send(const void* buffer, INT32 length)
{
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to have an invalid socket send");
        return SOCKET_ERROR;
    }
    // Never block the caller: a socket that cannot take data now gets
    // nothing. A plain send asks the system not to wait, in the one call.
    INT32 result = 0;
    // The SSL send has no don't-wait flag, so a writability test comes first; a result below 1
    // means not ready or an error, and 0 is returned meaning nothing was sent.
    if (m_isSecure)
    {
        if (HostInterfaceTestWritable(m_socket) < 1)
        {
            OCA_LOG_TRACE("Send would block, not sending");
            return 0;
        }
        OCA_ASSERT(m_connectionInstance >= 0);
        result = SSLSend(m_connectionInstance, static_cast<const char*>(buffer), length);
    }
    else
    {
        // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE.
        result = HostInterfaceSend(m_socket, buffer, static_cast<std::size_t>(length), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (SOCKET_ERROR == result)
        {
            const int error = HostInterfaceGetLastSocketError();
            // A full send buffer is not an error here: 0 tells the caller nothing went out and it
            // may try again.
            if ((EAGAIN == error) || (EWOULDBLOCK == error))
            {
                OCA_LOG_TRACE("Send would block, not sending");
                return 0;
            }
        }
    }
    // Both paths share this check, so an SSL send failure is logged with the last socket error as
    // well.
    if (SOCKET_ERROR == result)
    {
        OCA_LOG_ERROR_PARAMS("Socket error on send, errorcode=%d, port=%u",
                             HostInterfaceGetLastSocketError(),
                             static_cast<unsigned int>(GetInternalPort()));
    }
    return result;
}

INT32 LinuxOcp1Socket::SendTo(const void* buffer, INT32 length, const std::string& hostOrIp,
                              UINT16 port)
{
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to have an invalid socket send to");
        return SOCKET_ERROR;
    }
    SocketAddr address;
    sockaddr* pAddress = nullptr;
    INT32 size = InitializeSocketAddress(port, address, &pAddress);
    // The name is looked up again on every call, so each datagram costs one address lookup.
    int resolveError = GetAddressInfo(hostOrIp, address);
    if (0 != resolveError)
    {
        OCA_LOG_ERROR_PARAMS("Socket error on send, errorcode=%d, port=%u", resolveError,
                             static_cast<unsigned int>(port));
        return SOCKET_ERROR;
    }
    // Sends with no flags, so this call may wait until the datagram is taken.
    INT32 result = HostInterfaceSendTo(m_socket, buffer, static_cast<std::size_t>(length), 0,
                                       pAddress, static_cast<unsigned int>(size));
    if (SOCKET_ERROR == result)
    {
        OCA_LOG_ERROR_PARAMS("Socket error on send, errorcode=%d, port=%u",
                             HostInterfaceGetLastSocketError(), static_cast<unsigned int>(port));
    }
    return result;
}

INT32 LinuxOcp1Socket::Receive(void* buffer, INT32 length)
{
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to have an invalid socket receive");
        return SOCKET_ERROR;
    }
    OCA_ASSERT(nullptr != buffer);
    INT32 result = 0;
    // Secure data is read through the connection instance; the final argument to SSLReceive is
    // passed as it stands.
    if (m_isSecure)
    {
        OCA_ASSERT(m_connectionInstance >= 0);
        result = SSLReceive(m_connectionInstance, static_cast<char*>(buffer), length, 2);
    }
    else
    {
        // With flags 0 a plain read waits for data; 0 means the peer closed its side.
        result = HostInterfaceReceive(m_socket, buffer, static_cast<std::size_t>(length), 0);
    }
    if (SOCKET_ERROR == result)
    {
        OCA_LOG_WARNING_PARAMS("Socket error on recv, errorcode=%d, port=%u",
                               HostInterfaceGetLastSocketError(),
                               static_cast<unsigned int>(GetInternalPort()));
    }
    return result;
}

bool LinuxOcp1Socket::CanReceiveWithin() const
{
    // A secure record may need several reads before it yields data.
    return !m_isSecure && (PROTOCOL_TCP == m_socketTransportProtocolType);
}

// Returns the byte count, RECEIVE_TIMED_OUT when no data came in time, or SOCKET_ERROR.
INT32 LinuxOcp1Socket::ReceiveWithin(void* buffer, INT32 length, INT32 timeoutMs)
{
    if ((INVALID_SOCKET == m_socket) || !CanReceiveWithin())
    {
        OCA_LOG_WARNING("Trying to have a socket that cannot wait receive within a time");
        return SOCKET_ERROR;
    }
    OCA_ASSERT(nullptr != buffer);
    int flags(0);
    if (timeoutMs <= 0)
    {
        // A time-out of 0 would have the system wait without end.
        flags = MSG_DONTWAIT;
    }
    else if ((m_receiveWaitSocket != m_socket) || (m_receiveWaitMs != timeoutMs))
    {
        timeval wait;
        wait.tv_sec = timeoutMs / 1000;
        wait.tv_usec = (timeoutMs % 1000) * 1000;
        if (SOCKET_ERROR == HostInterfaceSetSockOpt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait)))
        {
            OCA_LOG_ERROR_PARAMS("setsockopt SO_RCVTIMEO failed, errorcode=%d", HostInterfaceGetLastSocketError());
            return SOCKET_ERROR;
        }
        m_receiveWaitSocket = m_socket;
        m_receiveWaitMs = timeoutMs;
    }
    const INT32 result(HostInterfaceReceive(m_socket, buffer, static_cast<std::size_t>(length), flags));
    if (SOCKET_ERROR == result)
    {
        const int error(HostInterfaceGetLastSocketError());
        // An interrupted read is reported as a time-out, so the caller simply waits again.
        if ((EAGAIN == error) || (EWOULDBLOCK == error) || (EINTR == error))
        {
            return RECEIVE_TIMED_OUT;
        }
        OCA_LOG_WARNING_PARAMS("Socket error on recv, errorcode=%d, port=%u", error,
                               static_cast<unsigned int>(GetInternalPort()));
    }
    return result;
}

INT32 LinuxOcp1Socket::ReceiveFrom(void* buffer, INT32 length, std::string& ipAddress,
                                   UINT16& port)
{
    // The outputs are cleared first, so every failure returns an empty address and port 0.
    ipAddress.clear();
    port = 0;
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to have an invalid socket receive from");
        return SOCKET_ERROR;
    }
    OCA_ASSERT(nullptr != buffer);
    sockaddr_storage source;
    std::memset(&source, 0, sizeof(source));
    // The expected source length follows the network type, and the assert below checks that the
    // sender's address had that size.
    unsigned int expected = (IPV6 == m_socketNetworkType) ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    unsigned int sourceLength = expected;
    INT32 result = HostInterfaceReceiveFrom(m_socket, buffer, static_cast<std::size_t>(length), 0,
                                            &source, &sourceLength);
    if (SOCKET_ERROR == result)
    {
        OCA_LOG_ERROR_PARAMS("Socket error on recvfrom, errorcode=%d, port=%u",
                             HostInterfaceGetLastSocketError(),
                             static_cast<unsigned int>(GetInternalPort()));
        return SOCKET_ERROR;
    }
    OCA_ASSERT(expected == sourceLength);
    std::string text;
    // If the source cannot be written as text, the call fails even though the datagram was already
    // read into buffer.
    if (!AddressText(source, text))
    {
        OCA_LOG_ERROR("Error converting socket address to string");
        return SOCKET_ERROR;
    }
    ipAddress = text;
    port = AddressPort(source);
    return result;
}

// Joins or leaves a multicast group on the interface the system picks: ipv6mr_interface 0 for
// IPv6, INADDR_ANY for IPv4.
bool LinuxOcp1Socket::PerformMulticastGroupAction(bool join, const std::string& ipAddress)
{
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to have an invalid socket perform a multicast group action");
        return false;
    }
    int rc = 0;
    if (IPV6 == m_socketNetworkType)
    {
        ipv6_mreq request;
        std::memset(&request, 0, sizeof(request));
        int parsed = HostInterfaceStringToAddress(ipAddress.c_str(), AF_INET6, &request.ipv6mr_multiaddr);
        // The parse gives 0 for text that is not an address and a negative value for other
        // failures, so anything up to 0 stops here.
        if (parsed <= 0)
        {
            OCA_LOG_ERROR_PARAMS("Error parsing multicast IP address, errorcode=%d", parsed);
            return false;
        }
        request.ipv6mr_interface = 0;
        rc = HostInterfaceSetSockOpt(m_socket, IPPROTO_IPV6,
                                     join ? IPV6_ADD_MEMBERSHIP : IPV6_DROP_MEMBERSHIP, &request,
                                     sizeof(request));
    }
    else
    {
        ip_mreq request;
        std::memset(&request, 0, sizeof(request));
        int parsed = HostInterfaceStringToAddress(ipAddress.c_str(), AF_INET, &request.imr_multiaddr);
        if (parsed <= 0)
        {
            OCA_LOG_ERROR_PARAMS("Error parsing multicast IP address, errorcode=%d", parsed);
            return false;
        }
        request.imr_interface.s_addr = htonl(INADDR_ANY);
        rc = HostInterfaceSetSockOpt(m_socket, IPPROTO_IP,
                                     join ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP, &request,
                                     sizeof(request));
    }
    if (SOCKET_ERROR == rc)
    {
        OCA_LOG_ERROR_PARAMS("Socket error when performing multicast group action (join=%d), "
                             "errorcode=%d",
                             join ? 1 : 0, HostInterfaceGetLastSocketError());
        return false;
    }
    return true;
}

bool LinuxOcp1Socket::JoinMulticastGroup(const std::string& ipAddress)
{
    return PerformMulticastGroupAction(true, ipAddress);
}

bool LinuxOcp1Socket::LeaveMulticastGroup(const std::string& ipAddress)
{
    return PerformMulticastGroupAction(false, ipAddress);
}

bool LinuxOcp1Socket::SetReceiveBufferSize(INT32 bytes)
{
    // A size of 0 or below is refused without a call to the system.
    if ((INVALID_SOCKET == m_socket) || (bytes <= 0))
    {
        return false;
    }
    // The system caps the request at its own maximum without failing.
    const int size = bytes;
    if (SOCKET_ERROR == HostInterfaceSetSockOpt(m_socket, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size)))
    {
        OCA_LOG_WARNING_PARAMS("setsockopt SO_RCVBUF failed, errorcode=%d", HostInterfaceGetLastSocketError());
        return false;
    }
    return true;
}

// Gives the local address as text; a socket bound to the wildcard and not connected reports the
// wildcard address.
bool LinuxOcp1Socket::GetLocalAddress(std::string& localIpAddress)
{
    localIpAddress.clear();
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to get the local address of an invalid socket");
        return false;
    }
    sockaddr_storage local;
    std::memset(&local, 0, sizeof(local));
    // The expected size follows the network type, and the assert below checks it against what the
    // system returned.
    unsigned int expected = (IPV6 == m_socketNetworkType) ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    unsigned int length = expected;
    if (SOCKET_ERROR == HostInterfaceGetSockName(m_socket, &local, &length))
    {
        OCA_LOG_ERROR_PARAMS("Socket error on getsockname, errorcode=%d",
                             HostInterfaceGetLastSocketError());
        return false;
    }
    OCA_ASSERT(expected == length);
    std::string text;
    if (!AddressText(local, text))
    {
        OCA_LOG_ERROR("Error converting socket address to string");
        return false;
    }
    localIpAddress = text;
    return true;
}

const std::string& LinuxOcp1Socket::GetRemoteAddress() const
{
    return m_remoteAddress;
}

UINT16 LinuxOcp1Socket::GetRemotePort() const
{
    return m_remotePort;
}

// The secure session is closed first, then only the sending side is shut down; the descriptor
// stays open and can still read until Close.
bool LinuxOcp1Socket::Shutdown()
{
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to have an invalid socket shutdown");
        return false;
    }
    if (m_isSecure && (INVALID_CONNECTIONINSTANCE != m_connectionInstance))
    {
        SSLClose(m_connectionInstance);
        m_connectionInstance = INVALID_CONNECTIONINSTANCE;
    }
    if (SOCKET_ERROR == HostInterfaceShutdown(m_socket, SHUT_WR))
    {
        OCA_LOG_ERROR_PARAMS("Socket error when shutting down, errorcode=%d",
                             HostInterfaceGetLastSocketError());
        return false;
    }
    return true;
}

// If closing the descriptor fails, it and the peer data are kept and false is returned.
bool LinuxOcp1Socket::Close()
{
    if (INVALID_SOCKET == m_socket)
    {
        OCA_LOG_WARNING("Trying to have an invalid socket close");
        return false;
    }
    if (m_isSecure && (INVALID_CONNECTIONINSTANCE != m_connectionInstance))
    {
        SSLClose(m_connectionInstance);
        m_connectionInstance = INVALID_CONNECTIONINSTANCE;
    }
    if (SOCKET_ERROR == HostInterfaceCloseSocket(m_socket))
    {
        OCA_LOG_ERROR_PARAMS("Socket error when closing, errorcode=%d",
                             HostInterfaceGetLastSocketError());
        return false;
    }
    // Resetting every field here lets the object be given new types and opened again.
    m_socket = INVALID_SOCKET;
    m_receiveWaitSocket = INVALID_SOCKET;
    m_isSecure = false;
    m_remoteAddress.clear();
    m_remotePort = 0;
    return true;
}

// Open reads this type, so changing it is allowed only while no descriptor exists.
bool LinuxOcp1Socket::SetNetworkProtocolType(SocketNetworkProtocolType type)
{
    if (INVALID_SOCKET != m_socket)
    {
        OCA_LOG_WARNING("Trying to set the network protocol type on an open socket");
        return false;
    }
    m_socketNetworkType = type;
    return true;
}

// Open and InitializeSocket read this type, so it can be changed only before Open or after Close.
bool LinuxOcp1Socket::SetTransportProtocolType(SocketTransportProtocolType type)
{
    if (INVALID_SOCKET != m_socket)
    {
        OCA_LOG_WARNING("Trying to set the transport protocol type on an open socket");
        return false;
    }
    m_socketTransportProtocolType = type;
    return true;
}
