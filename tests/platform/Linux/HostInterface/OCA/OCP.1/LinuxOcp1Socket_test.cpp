/*
 * Tests run LinuxOcp1Socket on real loopback sockets. They cover opening and socket options,
 * binding, TCP connect, accept, send and receive, UDP datagrams, bounded receives, receive buffer
 * size, multicast arguments, and the refusals and log lines that come from misuse. Helpers build
 * opened sockets and listeners bound to a system-chosen port, so no test needs a fixed free port.
 * Log output is captured from stdout around calls, to check the Error, Warning and Trace prefixes
 * and their messages. Some tests call free functions of the host interface layer directly, such as
 * HostInterfaceConnectWithin and the host name and loopback-only settings, and restore what they
 * change.
 */
#include <gmock/gmock.h>

#include <fcntl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <netdb.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/HostInterface/OCA/OCP.1/Ocp1SocketFunctions.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Socket.h"

using ::testing::HasSubstr;

namespace
{
// Both protocol types are set before Open, since they can change only while the socket is closed.
// EXPECT rather than ASSERT, so a failed step is recorded and the socket is still returned to the
// caller.
std::unique_ptr<LinuxOcp1Socket> MakeSocket(SocketTransportProtocolType transport,
                                            SocketNetworkProtocolType network = IPV4)
{
    std::unique_ptr<LinuxOcp1Socket> socket(std::make_unique<LinuxOcp1Socket>());
    EXPECT_TRUE(socket->SetNetworkProtocolType(network));
    EXPECT_TRUE(socket->SetTransportProtocolType(transport));
    EXPECT_TRUE(socket->Open());
    return socket;
}

// Port 0 lets the system pick a free port; callers read it back through GetPort. The backlog of 5
// leaves room for the few pending connects a test makes.
std::unique_ptr<LinuxOcp1Socket> MakeListener(SocketNetworkProtocolType network = IPV4)
{
    std::unique_ptr<LinuxOcp1Socket> listener = MakeSocket(PROTOCOL_TCP, network);
    EXPECT_TRUE(listener->Bind(0));
    EXPECT_TRUE(listener->Listen(5));
    return listener;
}

// Replaces the socket layer's host name for one test.
class ScopedHostName
{
public:
    // Installs function and keeps the one it replaced. The destructor puts that one back, so the
    // change lasts only for the enclosing scope.
    explicit ScopedHostName(HostInterfaceGetHostNameFunction function)
        : m_previous(HostInterfaceSetGetHostName(function))
    {
    }
    ~ScopedHostName() { HostInterfaceSetGetHostName(m_previous); }

private:
    HostInterfaceGetHostNameFunction m_previous;
};

// Reads one int option from the descriptor. If getsockopt fails, the failure is reported and -1 is
// returned.
int SocketOption(const LinuxOcp1Socket& socket, int level, int name)
{
    int value = -1;
    socklen_t length = sizeof(value);
    EXPECT_EQ(0, ::getsockopt(socket.GetDescriptor(), level, name, &value, &length));
    return value;
}

// A connected pair on loopback: client and the accepted server side.
struct TcpPair
{
    // Members are initialised in declaration order, so the listener exists before the client, and
    // the constructor body can connect the client to it; server is empty until Accept fills it.
    std::unique_ptr<LinuxOcp1Socket> listener = MakeListener();
    std::unique_ptr<LinuxOcp1Socket> client = MakeSocket(PROTOCOL_TCP);
    LinuxOcp1Socket server;

    TcpPair()
    {
        // The connect completes against the listener's queue before Accept is called, so Accept
        // finds the connection waiting.
        EXPECT_TRUE(client->Connect("127.0.0.1", listener->GetPort()));
        EXPECT_TRUE(listener->Accept(server));
    }
};
}

TEST(LinuxOcp1Socket, OpenTwiceKeepsTheDescriptor)
{
    std::unique_ptr<LinuxOcp1Socket> socket = MakeSocket(PROTOCOL_TCP);
    INT32 descriptor = socket->GetDescriptor();
    EXPECT_GE(descriptor, 0);
    ::testing::internal::CaptureStdout();
    // A second Open on an open socket fails with an error line and keeps the first descriptor.
    EXPECT_FALSE(socket->Open());
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("Error:"));
    EXPECT_EQ(descriptor, socket->GetDescriptor());
    // Open on a TCP socket turns on no-delay and both address and port reuse.
    EXPECT_EQ(1, SocketOption(*socket, IPPROTO_TCP, TCP_NODELAY));
    EXPECT_EQ(1, SocketOption(*socket, SOL_SOCKET, SO_REUSEADDR));
    EXPECT_EQ(1, SocketOption(*socket, SOL_SOCKET, SO_REUSEPORT));
}

TEST(LinuxOcp1Socket, ProtocolTypesChangeOnlyWhileClosed)
{
    std::unique_ptr<LinuxOcp1Socket> socket = MakeSocket(PROTOCOL_TCP);
    ::testing::internal::CaptureStdout();
    // Both setters refuse while the socket is open, each with its own warning, and the socket
    // stays a stream socket.
    EXPECT_FALSE(socket->SetTransportProtocolType(PROTOCOL_UDP));
    EXPECT_FALSE(socket->SetNetworkProtocolType(IPV6));
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(output, HasSubstr("Trying to set the transport protocol type on an open socket"));
    EXPECT_THAT(output, HasSubstr("Trying to set the network protocol type on an open socket"));
    EXPECT_EQ(SOCK_STREAM, SocketOption(*socket, SOL_SOCKET, SO_TYPE));

    // Close sets the descriptor to -1, after which the transport can change. Reopening builds a
    // datagram socket with the multicast time-to-live already set.
    ASSERT_TRUE(socket->Close());
    EXPECT_EQ(-1, socket->GetDescriptor());
    EXPECT_TRUE(socket->SetTransportProtocolType(PROTOCOL_UDP));
    ASSERT_TRUE(socket->Open());
    EXPECT_EQ(SOCK_DGRAM, SocketOption(*socket, SOL_SOCKET, SO_TYPE));
    EXPECT_EQ(UDP_TIME_TO_LIVE_VALUE, SocketOption(*socket, IPPROTO_IP, IP_MULTICAST_TTL));
}

TEST(LinuxOcp1Socket, BindToPortZeroGetsASystemPort)
{
    std::unique_ptr<LinuxOcp1Socket> socket = MakeSocket(PROTOCOL_TCP);
    // After Bind(0), GetPort reports the port the system chose; after Close it reports 0.
    ASSERT_TRUE(socket->Bind(0));
    EXPECT_NE(0, socket->GetPort());
    socket->Close();
    EXPECT_EQ(0, socket->GetPort());
}

TEST(LinuxOcp1Socket, AcceptFillsPeerAddressAndPort)
{
    TcpPair pair;
    // Each side fills the remote address and port: the server's remote port is the client's local
    // port, and the client's remote port is the listener's port. The accepted socket also gets
    // no-delay.
    EXPECT_EQ("127.0.0.1", pair.server.GetRemoteAddress());
    EXPECT_EQ(pair.client->GetPort(), pair.server.GetRemotePort());
    EXPECT_EQ("127.0.0.1", pair.client->GetRemoteAddress());
    EXPECT_EQ(pair.listener->GetPort(), pair.client->GetRemotePort());
    EXPECT_EQ(1, SocketOption(pair.server, IPPROTO_TCP, TCP_NODELAY));

    std::string local;
    EXPECT_TRUE(pair.server.GetLocalAddress(local));
    EXPECT_EQ("127.0.0.1", local);
}

TEST(LinuxOcp1Socket, SendReceiveAndPeerClose)
{
    TcpPair pair;
    const char data[] = "hello";
    EXPECT_EQ(5, pair.client->Send(data, 5));
    char buffer[16] = {};
    EXPECT_EQ(5, pair.server.Receive(buffer, sizeof(buffer)));
    EXPECT_EQ("hello", std::string(buffer, 5));

    // After the client shuts down, the server's Receive returns 0, the end of the stream. Close
    // then clears the client's remote address and port, and a second Close fails with a warning.
    EXPECT_TRUE(pair.client->Shutdown());
    EXPECT_EQ(0, pair.server.Receive(buffer, sizeof(buffer)));
    EXPECT_TRUE(pair.client->Close());
    EXPECT_EQ("", pair.client->GetRemoteAddress());
    EXPECT_EQ(0, pair.client->GetRemotePort());
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(pair.client->Close());
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("Trying to have an invalid socket close"));
}

// A caller waiting for its one response receives with the wait's bound in
// one call: data and the peer's close come through as a plain receive gives
// them, silence ends with the time-out (also without waiting at all). A
// descriptor accepted into the same socket after a close gets the bound set
// again (data comes first, so that a missing bound cannot hang the test).
TEST(LinuxOcp1Socket, ReceiveWithinWaitsAtMostItsBound)
{
    std::unique_ptr<LinuxOcp1Socket> listener = MakeListener();
    LinuxOcp1Socket server;
    // Both rounds accept into the same server object, so round 1 checks that a new descriptor gets
    // the bound again after round 0's Close.
    for (int round = 0; round < 2; round++)
    {
        SCOPED_TRACE(round);
        std::unique_ptr<LinuxOcp1Socket> client = MakeSocket(PROTOCOL_TCP);
        ASSERT_TRUE(client->Connect("127.0.0.1", listener->GetPort()));
        ASSERT_TRUE(listener->Accept(server));
        // An accepted TCP socket supports bounded receives; the UDP socket at the end does not.
        EXPECT_TRUE(server.CanReceiveWithin());
        char buffer[16] = {};
        EXPECT_EQ(5, client->Send("hello", 5));
        EXPECT_EQ(5, server.ReceiveWithin(buffer, sizeof(buffer), 20));
        EXPECT_EQ("hello", std::string(buffer, 5));
        timeval bound{};
        socklen_t length = sizeof(bound);
        // A 20 ms bound is stored as the receive time-out: 20 * 1000 = 20000 microseconds, summed
        // from seconds and microseconds.
        ASSERT_EQ(0, ::getsockopt(server.GetDescriptor(), SOL_SOCKET, SO_RCVTIMEO, &bound, &length));
        ASSERT_EQ(20000, bound.tv_sec * 1000000 + bound.tv_usec);
        EXPECT_EQ(IOcp1Socket::RECEIVE_TIMED_OUT, server.ReceiveWithin(buffer, sizeof(buffer), 20));
        EXPECT_EQ(IOcp1Socket::RECEIVE_TIMED_OUT, server.ReceiveWithin(buffer, sizeof(buffer), 0));
        EXPECT_TRUE(client->Shutdown());
        // After the client's shutdown, a bounded receive returns 0, as a plain receive does.
        EXPECT_EQ(0, server.ReceiveWithin(buffer, sizeof(buffer), 20));
        EXPECT_TRUE(server.Close());
    }
    std::unique_ptr<LinuxOcp1Socket> udp = MakeSocket(PROTOCOL_UDP);
    EXPECT_FALSE(udp->CanReceiveWithin());
}

TEST(LinuxOcp1Socket, SendOnAFullBufferReturnsZeroAtOnce)
{
    TcpPair pair;
    // 64 KiB chunks. The loop ends at the first non-positive result, or after 100000 sends if none
    // comes.
    std::vector<char> chunk(65536, 'x');
    INT32 result = 1;
    ::testing::internal::CaptureStdout();
    // The peer never reads, so the buffers fill up; bounded all the same.
    for (int i = 0; (i < 100000) && (result > 0); i++)
    {
        result = pair.client->Send(chunk.data(), static_cast<INT32>(chunk.size()));
    }
    std::string output = ::testing::internal::GetCapturedStdout();
    // Once the buffers are full, Send returns 0 with a trace line rather than blocking or
    // returning -1.
    EXPECT_EQ(0, result);
    EXPECT_THAT(output, HasSubstr("Trace:"));
    EXPECT_THAT(output, HasSubstr("Send would block, not sending"));
}

TEST(LinuxOcp1Socket, UdpReceiveFromFillsTheSender)
{
    std::unique_ptr<LinuxOcp1Socket> receiver = MakeSocket(PROTOCOL_UDP);
    std::unique_ptr<LinuxOcp1Socket> sender = MakeSocket(PROTOCOL_UDP);
    ASSERT_TRUE(receiver->Bind(0));
    ASSERT_TRUE(sender->Bind(0));
    const char data[] = "abc";
    EXPECT_EQ(3, sender->SendTo(data, 3, "127.0.0.1", receiver->GetPort()));

    char buffer[16] = {};
    // Preset values show that ReceiveFrom overwrites both the address and the port with the
    // sender's.
    std::string address = "stale";
    UINT16 port = 1;
    EXPECT_EQ(3, receiver->ReceiveFrom(buffer, sizeof(buffer), address, port));
    EXPECT_EQ("abc", std::string(buffer, 3));
    EXPECT_EQ("127.0.0.1", address);
    EXPECT_EQ(sender->GetPort(), port);
}

// The receive queue grows to what was asked, within the system's maximum
// (the kernel keeps twice the value for its own bookkeeping); a burst of a
// thousand small datagrams then waits in it unread.
TEST(LinuxOcp1Socket, ReceiveQueueGrowsToTheRequestWithinTheSystemMaximum)
{
    std::unique_ptr<LinuxOcp1Socket> receiver = MakeSocket(PROTOCOL_UDP);
    std::unique_ptr<LinuxOcp1Socket> sender = MakeSocket(PROTOCOL_UDP);
    ASSERT_TRUE(receiver->Bind(0));
    ASSERT_TRUE(sender->Bind(0));
    // 4 MiB is requested; the system may cap it at the value in rmem_max, read below.
    const INT32 request = 4 * 1024 * 1024;
    ASSERT_TRUE(receiver->SetReceiveBufferSize(request));
    long maximum = 0;
    FILE* limit = std::fopen("/proc/sys/net/core/rmem_max", "r");
    ASSERT_NE(nullptr, limit);
    ASSERT_EQ(1, std::fscanf(limit, "%ld", &maximum));
    std::fclose(limit);
    int granted = 0;
    socklen_t length = sizeof(granted);
    ASSERT_EQ(0, ::getsockopt(receiver->GetDescriptor(), SOL_SOCKET, SO_RCVBUF, &granted, &length));
    EXPECT_EQ(2 * std::min<long>(request, maximum), granted);

    // The burst runs only when the whole request was granted. A thousand 170-byte datagrams are
    // 170000 bytes of payload. The non-blocking drain counts datagrams until the queue is empty,
    // so all 1000 must have been kept.
    if (maximum >= request)
    {
        const std::vector<char> datagram(170, 'x');
        for (int i = 0; i < 1000; ++i)
        {
            ASSERT_EQ(170, sender->SendTo(datagram.data(), 170, "127.0.0.1", receiver->GetPort())) << i;
        }
        char buffer[256];
        int received = 0;
        while (::recv(receiver->GetDescriptor(), buffer, sizeof(buffer), MSG_DONTWAIT) > 0)
        {
            ++received;
        }
        EXPECT_EQ(1000, received);
    }

    const std::unique_ptr<LinuxOcp1Socket> closed = MakeSocket(PROTOCOL_UDP);
    ASSERT_TRUE(closed->Close());
    // Setting the size fails on a closed socket, and also for a size of 0 on an open one.
    EXPECT_FALSE(closed->SetReceiveBufferSize(request));
    EXPECT_FALSE(receiver->SetReceiveBufferSize(0));
}

TEST(LinuxOcp1Socket, UnresolvableHostFailsInsteadOfUsingTheWildcardAddress)
{
    // The tests' resolver knows no such name; the machine's is never asked.
    std::unique_ptr<LinuxOcp1Socket> receiver = MakeSocket(PROTOCOL_UDP);
    ASSERT_TRUE(receiver->Bind(0));
    std::unique_ptr<LinuxOcp1Socket> sender = MakeSocket(PROTOCOL_UDP);
    std::unique_ptr<LinuxOcp1Socket> listener = MakeListener();
    std::unique_ptr<LinuxOcp1Socket> client = MakeSocket(PROTOCOL_TCP);

    ::testing::internal::CaptureStdout();
    const char data[] = "abc";
    // Name resolution fails, so SendTo returns -1 and Connect fails, each logging the getaddrinfo
    // error; neither falls back to another address.
    EXPECT_EQ(-1, sender->SendTo(data, 3, "x.invalid", receiver->GetPort()));
    EXPECT_FALSE(client->Connect("x.invalid", listener->GetPort()));
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(output, HasSubstr("getaddrinfo failed, errorcode="));
    EXPECT_THAT(output, HasSubstr("Socket error on connect (hostOrIp x.invalid, port "));

    // Nothing reached the local machine.
    OcfSelectableSet readSet;
    ASSERT_TRUE(readSet.Add(*receiver));
    ASSERT_TRUE(readSet.Add(*listener));
    // Select returns 0: neither the receiver nor the listener has anything ready to read.
    EXPECT_EQ(0, OcfSelectableSet::Select(&readSet, nullptr, nullptr, 0, false));
    EXPECT_EQ("", client->GetRemoteAddress());
}

TEST(LinuxOcp1Socket, SecureVariantsFailWithoutASecureLayer)
{
    std::unique_ptr<LinuxOcp1Socket> listener = MakeListener();
    std::unique_ptr<LinuxOcp1Socket> client = MakeSocket(PROTOCOL_TCP);
    ASSERT_TRUE(client->Connect("127.0.0.1", listener->GetPort()));

    LinuxOcp1Socket target;
    ::testing::internal::CaptureStdout();
    // Without a secure layer, AcceptSecure fails and logs. The target stays closed with descriptor
    // -1, and the connection taken from the queue is closed.
    EXPECT_FALSE(listener->AcceptSecure(target));
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(output, HasSubstr("SSLAccept failed socket="));
    EXPECT_EQ(-1, target.GetDescriptor());
    // The accepted connection was closed: the client sees the end.
    char buffer[4];
    EXPECT_EQ(0, client->Receive(buffer, sizeof(buffer)));

    std::unique_ptr<LinuxOcp1Socket> secureClient = MakeSocket(PROTOCOL_TCP);
    ::testing::internal::CaptureStdout();
    // ConnectSecure fails after the TCP connect has already been made, and it keeps the
    // descriptor.
    EXPECT_FALSE(secureClient->ConnectSecure("127.0.0.1", listener->GetPort(), "identity"));
    const UINT8 key[] = {1, 2, 3};
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("SSLConnect failed socket="));
    // The TCP connection stays open for the caller to close.
    EXPECT_GE(secureClient->GetDescriptor(), 0);
    LinuxOcp1Socket accepted;
    // The plain connection from the failed secure connect is still queued, so Accept succeeds.
    EXPECT_TRUE(listener->Accept(accepted));
    EXPECT_FALSE(secureClient->ReceiveDataPending());

    std::unique_ptr<LinuxOcp1Socket> keyClient = MakeSocket(PROTOCOL_TCP);
    ::testing::internal::CaptureStdout();
    // The variant with a key length and key bytes fails the same way; its output is captured only
    // to keep it off the console.
    EXPECT_FALSE(keyClient->ConnectSecure("127.0.0.1", listener->GetPort(), "identity", 3, key));
    ::testing::internal::GetCapturedStdout();
}

TEST(LinuxOcp1Socket, RejectClosesThePendingConnection)
{
    std::unique_ptr<LinuxOcp1Socket> listener = MakeListener();
    std::unique_ptr<LinuxOcp1Socket> client = MakeSocket(PROTOCOL_TCP);
    ASSERT_TRUE(client->Connect("127.0.0.1", listener->GetPort()));
    // Reject takes the pending connection and closes it, so the client reads end of stream.
    EXPECT_TRUE(listener->Reject());
    char buffer[4];
    EXPECT_EQ(0, client->Receive(buffer, sizeof(buffer)));
}

TEST(LinuxOcp1Socket, ConnectWithEmptyHostUsesTheLocalHostName)
{
    // The tests' host name resolves to loopback.
    std::unique_ptr<LinuxOcp1Socket> listener = MakeListener();
    std::unique_ptr<LinuxOcp1Socket> client = MakeSocket(PROTOCOL_TCP);
    // With an empty host, Connect goes to the local host name and leaves the client's remote
    // address empty. The server still sees a loopback peer on the client's port.
    EXPECT_TRUE(client->Connect("", listener->GetPort()));
    EXPECT_EQ("", client->GetRemoteAddress());
    LinuxOcp1Socket server;
    ASSERT_TRUE(listener->Accept(server));
    EXPECT_EQ("127.0.0.1", server.GetRemoteAddress());
    EXPECT_EQ(client->GetPort(), server.GetRemotePort());
}

TEST(LinuxOcp1Socket, ConnectWithEmptyHostFallsBackToLocalhostWithoutAHostName)
{
    // The host name function fails with -1. Connect logs the failure, falls back to localhost and
    // still connects.
    ScopedHostName failing([](char*, std::size_t) { return -1; });
    std::unique_ptr<LinuxOcp1Socket> listener = MakeListener();
    std::unique_ptr<LinuxOcp1Socket> client = MakeSocket(PROTOCOL_TCP);
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(client->Connect("", listener->GetPort()));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("Getting the local machine's host name failed"));
    LinuxOcp1Socket server;
    EXPECT_TRUE(listener->Accept(server));
}

// Wildcard by default; loopback only when set, as for every test.
TEST(LinuxOcp1Socket, BindAddressFollowsTheLoopbackOnlySetting)
{
    struct Case
    {
        bool loopbackOnly;
        SocketNetworkProtocolType network;
        const char* address;
    };
    // Loopback and wildcard addresses for each family; an IPv6 case is skipped where an IPv6
    // socket cannot open.
    const Case cases[] = {{true, IPV4, "127.0.0.1"}, {false, IPV4, "0.0.0.0"}, {true, IPV6, "::1"}, {false, IPV6, "::"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        LinuxOcp1Socket socket;
        ASSERT_TRUE(socket.SetNetworkProtocolType(c.network));
        ::testing::internal::CaptureStdout();
        // Open output is discarded, since on a host without IPv6 the open fails with an error
        // line.
        const bool opened = socket.Open();
        ::testing::internal::GetCapturedStdout();
        if (!opened)
        {
            continue; // no IPv6 here
        }
        HostInterfaceSetBindLoopbackOnly(c.loopbackOnly);
        const bool bound = socket.Bind(0);
        // Loopback-only is restored right after Bind and before the assertion, so a failed bind
        // cannot leave the wildcard setting for later tests.
        HostInterfaceSetBindLoopbackOnly(true);
        ASSERT_TRUE(bound);
        std::string local;
        EXPECT_TRUE(socket.GetLocalAddress(local));
        EXPECT_EQ(c.address, local);
    }
}

TEST(LinuxOcp1Socket, Ipv6AcceptGivesTheFullPeerAddress)
{
    // An IPv6 socket is opened and bound first as a probe; the test is skipped if either step
    // fails.
    LinuxOcp1Socket probe;
    probe.SetNetworkProtocolType(IPV6);
    ::testing::internal::CaptureStdout();
    bool opened = probe.Open() && probe.Bind(0);
    ::testing::internal::GetCapturedStdout();
    if (!opened)
    {
        GTEST_SKIP() << "no IPv6 here";
    }
    std::unique_ptr<LinuxOcp1Socket> listener = MakeListener(IPV6);
    std::unique_ptr<LinuxOcp1Socket> client = MakeSocket(PROTOCOL_TCP, IPV6);
    ASSERT_TRUE(client->Connect("::1", listener->GetPort()));
    LinuxOcp1Socket server;
    ASSERT_TRUE(listener->Accept(server));
    EXPECT_EQ("::1", server.GetRemoteAddress());
    EXPECT_EQ(client->GetPort(), server.GetRemotePort());
}

TEST(LinuxOcp1Socket, MulticastGroupTextMustBeAnAddressOfTheFamily)
{
    std::unique_ptr<LinuxOcp1Socket> socket = MakeSocket(PROTOCOL_UDP);
    ::testing::internal::CaptureStdout();
    // The group must be a literal address of the socket's own family. Other text is refused, and
    // an IPv6 group on an IPv4 socket is refused too. errorcode=0 is inet_pton's result for text
    // that is not an address.
    EXPECT_FALSE(socket->JoinMulticastGroup("not-an-address"));
    EXPECT_FALSE(socket->LeaveMulticastGroup("ff02::1"));
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(output, HasSubstr("Error parsing multicast IP address, errorcode=0"));
}

TEST(LinuxOcp1Socket, ClosedSocketRefusesEveryOperation)
{
    struct Case
    {
        const char* warning;
        std::function<bool(LinuxOcp1Socket&)> refused;
    };
    // Shared by the cases that need a target socket or a data buffer.
    LinuxOcp1Socket peer;
    char buffer[4] = {};
    const std::vector<Case> cases = {
        {"Trying to bind an invalid socket", [](LinuxOcp1Socket& s) { return !s.Bind(0); }},
        {"Trying to let invalid socket listen", [](LinuxOcp1Socket& s) { return !s.Listen(1); }},
        {"Trying to have an invalid socket accept a connection",
         [&](LinuxOcp1Socket& s) { return !s.Accept(peer); }},
        {"Trying to have an invalid socket accept a connection",
         [&](LinuxOcp1Socket& s) { return !s.AcceptSecure(peer); }},
        {"Trying to have an invalid socket reject a connection",
         [](LinuxOcp1Socket& s) { return !s.Reject(); }},
        {"Trying to have an invalid socket connect",
         [](LinuxOcp1Socket& s) { return !s.Connect("127.0.0.1", 1); }},
        {"Trying to have an invalid socket connect",
         [](LinuxOcp1Socket& s) { return !s.ConnectSecure("127.0.0.1", 1, "id"); }},
        {"Trying to have an invalid socket send",
         [&](LinuxOcp1Socket& s) { return -1 == s.Send(buffer, 1); }},
        {"Trying to have an invalid socket send to",
         [&](LinuxOcp1Socket& s) { return -1 == s.SendTo(buffer, 1, "127.0.0.1", 1); }},
        {"Trying to have an invalid socket receive",
         [&](LinuxOcp1Socket& s) { return -1 == s.Receive(buffer, 1); }},
        {"Trying to have an invalid socket receive from",
         [&](LinuxOcp1Socket& s) {
             std::string address = "stale";
             UINT16 port = 7;
             // A refused ReceiveFrom also empties the address and sets the port to 0.
             return (-1 == s.ReceiveFrom(buffer, 1, address, port)) && address.empty() &&
                    (0 == port);
         }},
        {"Trying to have an invalid socket perform a multicast group action",
         [](LinuxOcp1Socket& s) { return !s.JoinMulticastGroup("239.1.1.1"); }},
        {"Trying to get the local address of an invalid socket",
         [](LinuxOcp1Socket& s) {
             std::string text = "stale";
             return !s.GetLocalAddress(text) && text.empty();
         }},
        {"Trying to have an invalid socket shutdown", [](LinuxOcp1Socket& s) { return !s.Shutdown(); }},
        {"Trying to have an invalid socket close", [](LinuxOcp1Socket& s) { return !s.Close(); }},
    };
    for (const Case& c : cases)
    {
        // Each case uses a fresh socket that was never opened. Every refusal must log a Warning
        // line with its own text.
        LinuxOcp1Socket socket;
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(c.refused(socket)) << c.warning;
        std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_THAT(output, HasSubstr(std::string("Warning:")));
        EXPECT_THAT(output, HasSubstr(c.warning));
    }
}

TEST(LinuxOcp1SocketDeathTest, ReceiveIntoNullBufferIsAProgrammingError)
{
    std::unique_ptr<LinuxOcp1Socket> socket = MakeSocket(PROTOCOL_UDP);
    // A null buffer trips an assertion that ends the process. The pattern accepts either spelling
    // of the null check.
    EXPECT_DEATH(socket->Receive(nullptr, 4), "(NULL|nullptr) != buffer");
    std::string address;
    UINT16 port = 0;
    EXPECT_DEATH(socket->ReceiveFrom(nullptr, 4, address, port), "(NULL|nullptr) != buffer");
}

namespace
{
// Some other implementation of the socket interface.
class OtherSocket : public IOcp1Socket
{
public:
    // Every operation fails or returns nothing; only the two protocol setters report success.
    INT32 GetDescriptor() const override { return -1; }
    bool ReceiveDataPending() const override { return false; }
    bool Open() override { return false; }
    bool Bind(UINT16) override { return false; }
    bool Listen(UINT8) override { return false; }
    UINT16 GetPort() override { return 0; }
    bool Accept(IOcp1Socket&) override { return false; }
    bool AcceptSecure(IOcp1Socket&) override { return false; }
    bool Reject() override { return false; }
    bool Connect(const std::string&, UINT16) override { return false; }
    bool ConnectSecure(const std::string&, UINT16, const std::string&) override { return false; }
    INT32 Send(const void*, INT32) override { return -1; }
    INT32 SendTo(const void*, INT32, const std::string&, UINT16) override { return -1; }
    INT32 Receive(void*, INT32) override { return -1; }
    INT32 ReceiveFrom(void*, INT32, std::string&, UINT16&) override { return -1; }
    bool JoinMulticastGroup(const std::string&) override { return false; }
    bool LeaveMulticastGroup(const std::string&) override { return false; }
    const std::string& GetRemoteAddress() const override { return m_none; }
    UINT16 GetRemotePort() const override { return 0; }
    bool Shutdown() override { return false; }
    bool Close() override { return false; }
    bool SetNetworkProtocolType(SocketNetworkProtocolType) override { return true; }
    bool SetTransportProtocolType(SocketTransportProtocolType) override { return true; }
    // GetRemoteAddress returns a reference to this empty member.
    std::string m_none;
};
}

TEST(LinuxOcp1Socket, AcceptIntoAnotherSocketKindClosesTheConnection)
{
    std::unique_ptr<LinuxOcp1Socket> listener = MakeListener();
    std::unique_ptr<LinuxOcp1Socket> client = MakeSocket(PROTOCOL_TCP);
    ASSERT_TRUE(client->Connect("127.0.0.1", listener->GetPort()));
    OtherSocket other;
    ::testing::internal::CaptureStdout();
    // Accept into a socket that is not a LinuxOcp1Socket fails with an error line. It still takes
    // the pending connection and closes it, so the client reads end of stream.
    EXPECT_FALSE(listener->Accept(other));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("Passed socket is not a LinuxOcp1Socket"));
    // The connection is not left open without an owner.
    char buffer[4];
    EXPECT_EQ(0, client->Receive(buffer, sizeof(buffer)));
}

// A listener whose queue of connections is full drops further SYNs, as an
// unreachable host does: a connect to it ends with its bound, not with the
// system's minutes of retries. A connect that succeeds leaves the socket
// blocking, as it was.
TEST(LinuxOcp1Socket, ConnectToAPeerThatNeverAnswersEndsWithItsBound)
{
    // Plain descriptors, since HostInterfaceConnectWithin takes a raw descriptor and address.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(0, ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    ASSERT_EQ(0, ::listen(listener, 0));
    // getsockname writes the port the system chose into address, so later connects target this
    // listener.
    ASSERT_EQ(0, ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length));

    // Fills the queue (a backlog of 0 holds one connection), never accepted.
    std::vector<int> clients;
    const int first = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(first, 0);
    clients.push_back(first);
    // The first connect completes within its 5000 ms bound and leaves the descriptor blocking
    // again.
    EXPECT_EQ(0, HostInterfaceConnectWithin(first, &address, sizeof(address), 5000));
    EXPECT_EQ(0, ::fcntl(first, F_GETFL) & O_NONBLOCK);

    // The next ones get no answer; a few tries, since the queue may take one
    // more than its backlog.
    bool timedOut = false;
    for (int attempt = 0; (attempt < 3) && !timedOut; attempt++)
    {
        const int next = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(next, 0);
        clients.push_back(next);
        errno = 0;
        // Each try has a 300 ms bound. errno is cleared before the call so that a failure must set
        // ETIMEDOUT itself.
        if (0 != HostInterfaceConnectWithin(next, &address, sizeof(address), 300))
        {
            EXPECT_EQ(ETIMEDOUT, errno);
            timedOut = true;
        }
        // Every attempt, whether it timed out or connected, leaves the descriptor blocking.
        EXPECT_EQ(0, ::fcntl(next, F_GETFL) & O_NONBLOCK);
    }
    EXPECT_TRUE(timedOut);

    // A refused connect fails at once with its own reason.
    ::close(listener);
    const int refused = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(refused, 0);
    clients.push_back(refused);
    errno = 0;
    EXPECT_EQ(-1, HostInterfaceConnectWithin(refused, &address, sizeof(address), 5000));
    EXPECT_EQ(ECONNREFUSED, errno);
    // Closes every client descriptor, including the ones whose connect never completed.
    for (int fd : clients)
    {
        ::close(fd);
    }
}
