#ifndef IOCP1_SOCKET_H
#define IOCP1_SOCKET_H

#include <string>

#include "common/HostInterface/OCA/OCF/IOcfSelectable.h"
#include "common/HostInterface/OCA/OCF/OcfTypes.h"

// Address family of a socket.
enum SocketNetworkProtocolType
{
    IPV4 = 0,
    IPV6 = 1
};

// Transport of a socket; the values are the IP protocol numbers.
enum SocketTransportProtocolType
{
    PROTOCOL_TCP = 6,
    PROTOCOL_UDP = 17
};

// A TCP or UDP endpoint of the OCP.1 binding. Operations report failure as
// false, or -1 for the data operations, after logging the cause.
class IOcp1Socket : public IOcfSelectable
{
public:
    ~IOcp1Socket() override {}

    virtual bool Open() = 0;
    // Binds to the wildcard address; port 0 lets the system choose.
    virtual bool Bind(UINT16 port) = 0;
    virtual bool Listen(UINT8 backlog) = 0;
    // The local port the system gave the socket; 0 when closed or unknown.
    virtual UINT16 GetPort() = 0;
    // Accepts the next pending connection into the given (closed) socket.
    virtual bool Accept(IOcp1Socket& socket) = 0;
    virtual bool AcceptSecure(IOcp1Socket& socket) = 0;
    // Accepts the next pending connection and closes it at once.
    virtual bool Reject() = 0;
    virtual bool Connect(const std::string& hostOrIp, UINT16 port) = 0;
    virtual bool ConnectSecure(const std::string& hostOrIp, UINT16 port,
                               const std::string& pskIdentity) = 0;
    virtual bool ConnectSecure(const std::string& /*hostOrIp*/, UINT16 /*port*/,
                               const std::string& /*pskIdentity*/, UINT16 /*pskLength*/,
                               const UINT8* /*psk*/)
    {
        return false;
    }
    // Never blocks: 0 when the socket cannot take data now.
    virtual INT32 Send(const void* buffer, INT32 length) = 0;
    virtual INT32 SendTo(const void* buffer, INT32 length, const std::string& hostOrIp,
                         UINT16 port) = 0;
    // Bytes read, 0 when the peer has closed, -1 on error.
    virtual INT32 Receive(void* buffer, INT32 length) = 0;
    // What ReceiveWithin answers when nothing came within its bound.
    static constexpr INT32 RECEIVE_TIMED_OUT = -3;
    // Whether the socket can wait for its data itself (ReceiveWithin), so
    // that a single caller needs no select before it receives.
    virtual bool CanReceiveWithin() const
    {
        return false;
    }
    // Receive, waiting at most timeoutMs (0: not at all) for data to come;
    // RECEIVE_TIMED_OUT when none came. Only where CanReceiveWithin holds.
    virtual INT32 ReceiveWithin(void* /*buffer*/, INT32 /*length*/, INT32 /*timeoutMs*/)
    {
        return -1;
    }
    virtual INT32 ReceiveFrom(void* buffer, INT32 length, std::string& ipAddress,
                              UINT16& port) = 0;
    virtual bool JoinMulticastGroup(const std::string& ipAddress) = 0;
    virtual bool LeaveMulticastGroup(const std::string& ipAddress) = 0;
    virtual bool GetLocalAddress(std::string& localIpAddress)
    {
        localIpAddress.clear();
        return false;
    }
    virtual const std::string& GetRemoteAddress() const = 0;
    virtual UINT16 GetRemotePort() const = 0;
    // Ends the sending direction; the descriptor stays open.
    virtual bool Shutdown() = 0;
    virtual bool Close() = 0;
    // Both types can only be changed while the socket is closed.
    virtual bool SetNetworkProtocolType(SocketNetworkProtocolType type) = 0;
    virtual bool SetTransportProtocolType(SocketTransportProtocolType type) = 0;
    // Asks the system for a receive queue of this many bytes (it may grant
    // less); false when the socket cannot take the request.
    virtual bool SetReceiveBufferSize(INT32 /*bytes*/)
    {
        return false;
    }
    // A socket optimised for receive select signals incoming data by other
    // means and is left out of the read set by its users.
    virtual void OptimizeForReceiveSelect() {}
    virtual bool IsOptimizedForReceiveSelect() const
    {
        return false;
    }
};

#endif // IOCP1_SOCKET_H
