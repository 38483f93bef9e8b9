#ifndef LINUX_OCP1_SOCKET_H
#define LINUX_OCP1_SOCKET_H

#include <netinet/in.h>
#include <string>
#include <sys/socket.h>

#include "common/HostInterface/OCA/OCP.1/IOcp1Socket.h"
#include "common/Utilities/LogRateLimiter.h"

#define INVALID_SOCKET (-1)
#define INVALID_CONNECTIONINSTANCE (-1)
#define SOCKET_ERROR (-1)
#define UDP_TIME_TO_LIVE_VALUE 32

// BSD-socket implementation of an OCP.1 socket. Owns one descriptor.
class LinuxOcp1Socket : public IOcp1Socket
{
public:
    LinuxOcp1Socket();
    ~LinuxOcp1Socket() override;

    INT32 GetDescriptor() const override;
    bool ReceiveDataPending() const override;
    bool Open() override;
    bool Bind(UINT16 port) override;
    bool Listen(UINT8 backlog) override;
    UINT16 GetPort() override;
    bool Accept(IOcp1Socket& socket) override;
    bool AcceptSecure(IOcp1Socket& socket) override;
    bool Reject() override;
    bool Connect(const std::string& hostOrIp, UINT16 port) override;
    bool ConnectSecure(const std::string& hostOrIp, UINT16 port,
                       const std::string& pskIdentity) override;
    bool ConnectSecure(const std::string& hostOrIp, UINT16 port, const std::string& pskIdentity,
                       UINT16 pskLength, const UINT8* psk) override;
    INT32 Send(const void* buffer, INT32 length) override;
    INT32 SendTo(const void* buffer, INT32 length, const std::string& hostOrIp,
                 UINT16 port) override;
    INT32 Receive(void* buffer, INT32 length) override;
    bool CanReceiveWithin() const override;
    INT32 ReceiveWithin(void* buffer, INT32 length, INT32 timeoutMs) override;
    INT32 ReceiveFrom(void* buffer, INT32 length, std::string& ipAddress, UINT16& port) override;
    bool JoinMulticastGroup(const std::string& ipAddress) override;
    bool LeaveMulticastGroup(const std::string& ipAddress) override;
    bool GetLocalAddress(std::string& localIpAddress) override;
    bool SetReceiveBufferSize(INT32 bytes) override;
    const std::string& GetRemoteAddress() const override;
    UINT16 GetRemotePort() const override;
    bool Shutdown() override;
    bool Close() override;
    bool SetNetworkProtocolType(SocketNetworkProtocolType type) override;
    bool SetTransportProtocolType(SocketTransportProtocolType type) override;

private:
    union SocketAddr
    {
        sockaddr_in Ipv4;
        sockaddr_in6 Ipv6;
    };

    LinuxOcp1Socket(const LinuxOcp1Socket&) = delete;
    LinuxOcp1Socket& operator=(const LinuxOcp1Socket&) = delete;

    INT32 InitializeSocketAddress(UINT16 port, SocketAddr& address, sockaddr** pointer) const;
    // Fills the address of a prepared record: 0, or the resolver's error
    // (logged) so that nothing goes to the wildcard address by mistake.
    int GetAddressInfo(const std::string& hostOrIp, SocketAddr& address) const;
    bool InitializeSocket();
    bool PerformMulticastGroupAction(bool join, const std::string& ipAddress);
    UINT16 GetInternalPort() const;
    // Accepts the next pending connection; the new descriptor, or -1.
    int AcceptConnection(sockaddr_storage& peer);
    // Connects the descriptor to the resolved address; true on success.
    bool ConnectTo(const std::string& hostOrIp, UINT16 port);
    // Accepts the next pending connection into the given socket, through the
    // secure layer when asked.
    bool AcceptInto(IOcp1Socket& socket, bool secure);
    // Gives this socket an accepted connection.
    bool TakeAccepted(const LinuxOcp1Socket& listener, int descriptor, const sockaddr_storage& peer,
                      bool secure, int connectionInstance);

    SocketNetworkProtocolType m_socketNetworkType;
    SocketTransportProtocolType m_socketTransportProtocolType;
    int m_socket;
    SocketAddr m_socketAddress;
    std::string m_remoteAddress;
    UINT16 m_remotePort;
    bool m_isSecure;
    int m_connectionInstance;
    // The receive time-out last given to the descriptor, so that waits of
    // the same length cost no system call to set it.
    int m_receiveWaitSocket = -1;
    INT32 m_receiveWaitMs = 0;
    // A listen socket whose accept fails (out of descriptors) would log on
    // every attempt.
    LogRateLimiter m_acceptErrorLog;
};

#endif // LINUX_OCP1_SOCKET_H
