/*
 * Exercises one OCP.1 socket connection end to end over a loopback TCP pair: the fixture's socket
 * subclass can clip or refuse sends and fake receive results, and a fake network lends pooled
 * message objects and counts them. Tests write raw PDU bytes as the peer, run the connection pass
 * by pass until it has read them all, and turn each finished message into text. They check framing
 * recovery, keep-alive supervision against a fake clock, queued and corked sending, and the
 * connection pool. Setup builds the host interface, then the header pool, then the connection;
 * teardown undoes this in reverse.
 */
#include <gmock/gmock.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCP.1/Ocp1HostInterface.h"
#include "common/OCA/OCF/IOcaControlNetwork.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageCommand.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageHeader.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageKeepAlive.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageNotification.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageResponse.h"
#include "common/OCA/OCP.1/Ocp1Reader.h"
#include "common/OCA/OCP.1/Ocp1SocketConnection.h"
#include "common/OCA/OCP.1/Ocp1Writer.h"
#include "common/OCA/OCP.1/LoopbackSockets.h"
#include "common/OCA/OCP.1/Ocp1PduBytes.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Socket.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/Ocp1HostInterfaceLinuxFactory.h"
#include "support/BoundedWait.h"
#include "support/FakeClockSource.h"
#include "support/HexBytes.h"
#include "support/RecordingServiceBrowser.h"
#include "support/ScopedHostInterface.h"

namespace
{
typedef std::vector<std::uint8_t> Bytes;

// Session number given to every connection opened by the fixture; the expected log lines end in
// "session 7" because of it.
const OcaSessionID gs_session = 7;

// A PDU: sync byte, header, then the bodies.
Bytes Pdu(std::uint8_t type, std::uint16_t count, const Bytes& bodies)
{
    // PduHead gets the byte count of all bodies. For example, Pdu(1, 1, CommandBody(7)) is a
    // 10-byte head plus a 17-byte body, the 27 bytes checked in the first framing test.
    return Concat({PduHead(type, count, bodies.size()), bodies});
}

// A command body to object 4096, method 3.1, with the given parameter bytes
// after a count of 1 (no parameter bytes: count 0).
Bytes CommandBody(std::uint32_t handle, const Bytes& parameters = Bytes(), std::uint32_t target = 4096)
{
    Bytes body;
    // The size field counts itself: 4 size bytes, 4 handle bytes, 4 target bytes, 4 method bytes
    // and the 1 count byte make 17 with no parameters. Three parameter bytes make it 20.
    AppendBigEndian(body, static_cast<std::uint32_t>(17 + parameters.size()), 4);
    AppendBigEndian(body, handle, 4);
    AppendBigEndian(body, target, 4);
    Bytes rest = HexBytes("00 03 00 01");
    body.insert(body.end(), rest.begin(), rest.end());
    // The count byte is 1 whenever parameter bytes follow and 0 otherwise. The parameter bytes are
    // appended raw, so a test can place any bytes there, including a whole encoded command.
    body.push_back(parameters.empty() ? 0 : 1);
    body.insert(body.end(), parameters.begin(), parameters.end());
    return body;
}

// A command whose whole body is the given number of bytes.
Bytes CommandBodyOfSize(std::uint32_t handle, std::uint32_t size)
{
    // Callers pass at least 17, because the subtraction is unsigned. For example, a size of 40000
    // gives 39983 parameter bytes of 0xAB.
    return CommandBody(handle, Bytes(size - 17, 0xAB));
}

// Socket whose sends can be cut short or refused, and which records what it
// was asked to receive.
class TestSocket : public LinuxOcp1Socket
{
public:
    // Every call is counted, including calls that pass nothing on, so tests can tell whether the
    // connection touched the socket at all.
    INT32 Send(const void* buffer, INT32 length) override
    {
        ++m_sendCalls;
        // Clipping the length lets the real socket take only a prefix of what was offered. For
        // example, with a limit of 15 a 40-byte PDU leaves 25 bytes for the connection to keep.
        if ((m_sendLimit >= 0) && (length > m_sendLimit))
        {
            length = m_sendLimit;
        }
        // A limit of 0 returns 0 without reaching the socket, which the connection sees as a send
        // that took nothing.
        if (0 == length)
        {
            return 0;
        }
        return LinuxOcp1Socket::Send(buffer, length);
    }

    INT32 Receive(void* buffer, INT32 length) override
    {
        // Each requested length is recorded before anything else, so a request for zero bytes is
        // seen even when a forced result is returned.
        m_receiveLengths.push_back(length);
        // A nonzero forced result is returned without reading, so the bytes already on the socket
        // stay there for a later pass.
        if (0 != m_receiveResult)
        {
            return m_receiveResult;
        }
        INT32 result = LinuxOcp1Socket::Receive(buffer, length);
        // Only bytes actually read are added. Feed compares this running total with its target to
        // know when the connection has taken everything written.
        if (result > 0)
        {
            m_received += static_cast<std::size_t>(result);
        }
        return result;
    }

    // Bytes a Send passes on at most; -1: no limit, 0: nothing (would block).
    int m_sendLimit = -1;
    // Number of Send calls so far; tests compare it before and after an operation.
    int m_sendCalls = 0;
    // Answer of Receive instead of reading (0: read).
    INT32 m_receiveResult = 0;
    // Every length the connection asked Receive for, in order.
    std::vector<INT32> m_receiveLengths;
    // Total bytes really read from the socket over the socket's lifetime.
    std::size_t m_received = 0;
};

class TestSocketFactory : public Ocp1HostInterfaceLinuxFactory
{
public:
    IOcp1Socket* CreateSocket() const override
    {
        // Each socket this factory makes is a TestSocket, which is what lets the fixture's
        // Socket() cast succeed.
        return new TestSocket();
    }
    IOcp1Network* CreateNetworkObject() const override
    {
        // This factory makes no network object; the tests pass a FakeNetwork to the connection
        // themselves.
        return nullptr;
    }
};

// The network side the connection calls back into: reader, writer and the
// OCP.1 message pools (made on demand). Lending can be switched off.
class FakeNetwork : public IOcaControlNetwork
{
public:
    // The command, response and notification pools take the parameter pool by reference. The
    // parameter pool is declared before them, so it is built first, and it is also initialized
    // first.
    explicit FakeNetwork(OcaUint32 bufferSize)
        : m_parameterPool(0, bufferSize),
          m_commandPool(0, m_parameterPool),
          m_responsePool(0, m_parameterPool),
          m_notificationPool(0, m_parameterPool),
          m_keepAlivePool(0)
    {
        m_parameterPool.Initialize();
        m_commandPool.Initialize();
        m_responsePool.Initialize();
        m_notificationPool.Initialize();
        m_keepAlivePool.Initialize();
    }

    // Shutdown runs in the reverse order of Initialize, so the pools that draw on the parameter
    // pool end before it does.
    ~FakeNetwork() override
    {
        m_keepAlivePool.Shutdown();
        m_notificationPool.Shutdown();
        m_responsePool.Shutdown();
        m_commandPool.Shutdown();
        m_parameterPool.Shutdown();
    }

    void AddSelectables(OcfSelectableSet&, OcfSelectableSet&, OcfSelectableSet&) override {}
    void HandleSelectables(const OcfSelectableSet&, const OcfSelectableSet&, const OcfSelectableSet&) override {}
    // Network-level sending is not used by these tests; the connection is driven through its own
    // send methods instead.
    OcaStatus SendOcaMessage(OcaSessionID, const OcaMessageGeneral&) override
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaStatus SendOcaMessages(OcaSessionID, OcaHeader::OcaMessageType,
                              const std::vector<const OcaMessageGeneral*>&) override
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaBoolean HasPendingMessage() override
    {
        return false;
    }
    // Always reports nothing pending. The tests take messages from the connection itself in Drain.
    void GetFirstPendingMessage(OcaMessageSessionID& messageSession, OcaBoolean& moreComing) override
    {
        messageSession.message = nullptr;
        moreComing = false;
    }
    void GetNewConnections(OcaSessionList& sessions) override
    {
        sessions.clear();
    }
    void GetConnectionsLost(OcaSessionList& sessions) override
    {
        sessions.clear();
    }
    void GetSessionsWithKeepAliveReceived(OcaSessionList& sessions) override
    {
        sessions.clear();
    }
    OcaStatus Connect(OcaUint16, const OcaConnectParameters&, OcaSessionID&) override
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaStatus Connect(OcaUint32, const OcaConnectParameters&, OcaSessionID&) override
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaBoolean Disconnect(OcaSessionID) override
    {
        return false;
    }
    const IOcaWriter& GetWriter() const override
    {
        return m_writer;
    }
    const IOcaReader& GetReader() const override
    {
        return m_reader;
    }
    OcaStatus SendCommand(OcaBoolean, OcaSessionID, OcaUint32, OcaONo, const OcaMethodID&,
                          const OcaMessageParameters&) override
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaStatus SendNotifications(OcaNotificationDeliveryMode, OcaSessionID, const OcaNetworkAddress&,
                                const std::vector<const OcaMessageNotification*>&) override
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaMessageParameters::Pool& GetMessageParameterPool() override
    {
        return m_parameterPool;
    }
    OcaMessageGeneral* RetrieveMessage(OcaHeader::OcaMessageType messageType) override
    {
        // With lending switched off, every type gets null, as if every pool were empty. The
        // connection must then hold what it decoded until a later pass.
        if (!m_lend)
        {
            return nullptr;
        }
        OcaMessageGeneral* message = nullptr;
        switch (messageType)
        {
        case OcaHeader::OCA_MSG_CMD:
        case OcaHeader::OCA_MSG_CMD_RRQ:
            // Plain commands and commands that want a response share one pool, which is told which
            // type to build.
            message = m_commandPool.RetrieveCommand(messageType);
            break;
        case OcaHeader::OCA_MSG_NTF:
            message = m_notificationPool.RetrieveObject();
            break;
        case OcaHeader::OCA_MSG_RSP:
            message = m_responsePool.RetrieveObject();
            break;
        case OcaHeader::OCA_MSG_KEEP_ALIVE:
            message = m_keepAlivePool.RetrieveObject();
            break;
        // Types with no pool get null and are not counted as lent.
        default:
            break;
        }
        // Only objects actually handed out raise the count, so tests can expect it back at 0 once
        // everything lent has been returned.
        if (nullptr != message)
        {
            ++m_lent;
        }
        return message;
    }
    void ReturnMessage(OcaMessageGeneral* message) override
    {
        // A null message is ignored and leaves the count alone.
        if (nullptr == message)
        {
            return;
        }
        --m_lent;
        switch (message->GetMessageType())
        {
        case OcaHeader::OCA_MSG_CMD:
        case OcaHeader::OCA_MSG_CMD_RRQ:
            m_commandPool.ReturnObject(static_cast<Ocp1MessageCommand*>(message));
            break;
        case OcaHeader::OCA_MSG_NTF:
            m_notificationPool.ReturnObject(static_cast<Ocp1MessageNotification*>(message));
            break;
        case OcaHeader::OCA_MSG_RSP:
            m_responsePool.ReturnObject(static_cast<Ocp1MessageResponse*>(message));
            break;
        // Every type not listed above, keep-alives among them, goes back to the keep-alive pool.
        default:
            m_keepAlivePool.ReturnObject(static_cast<Ocp1MessageKeepAlive*>(message));
            break;
        }
    }
    OcaBoolean HasReceivedDeviceResetRequest() override
    {
        return false;
    }

    // Whether RetrieveMessage hands out objects; tests switch it off to simulate exhausted pools.
    bool m_lend = true;
    // Objects lent minus objects returned; a test ending with 0 saw every object come back.
    int m_lent = 0;

private:
    Ocp1Reader m_reader;
    Ocp1Writer m_writer;
    // Declared before the pools that take it by reference, so member initialization builds it
    // first.
    OcaMessageParameters::Pool m_parameterPool;
    Ocp1MessageCommand::Pool m_commandPool;
    Ocp1MessageResponse::Pool m_responsePool;
    Ocp1MessageNotification::Pool m_notificationPool;
    Ocp1MessageKeepAlive::Pool m_keepAlivePool;
};

// Text of a received message, for comparisons that print well.
std::string Describe(const OcaMessageGeneral& message)
{
    // Produces short text such as "cmdrrq h=7 o=4096 p=0": the type, the handle, the target object
    // and the parameter byte size. Responses print their status as a number, notifications only
    // their target, and any other type prints "other".
    std::ostringstream text;
    switch (message.GetMessageType())
    {
    case OcaHeader::OCA_MSG_CMD:
    case OcaHeader::OCA_MSG_CMD_RRQ:
    {
        const OcaMessageCommand& command = static_cast<const OcaMessageCommand&>(message);
        // The two command types print differently, so tests can tell which PDU type a command
        // arrived in.
        text << (OcaHeader::OCA_MSG_CMD == message.GetMessageType() ? "cmd" : "cmdrrq") << " h="
             << command.GetHandle() << " o=" << command.GetTargetONo() << " p="
             << command.GetParameters().GetParameterSize();
        break;
    }
    case OcaHeader::OCA_MSG_RSP:
    {
        const OcaMessageResponse& response = static_cast<const OcaMessageResponse&>(message);
        text << "rsp h=" << response.GetHandle() << " s=" << static_cast<int>(response.GetStatus());
        break;
    }
    case OcaHeader::OCA_MSG_NTF:
        text << "ntf o=" << static_cast<const OcaMessageNotification&>(message).GetTargetONo();
        break;
    default:
        text << "other";
        break;
    }
    return text.str();
}

// One connection whose socket is joined over loopback TCP to a plain socket
// that the test drives; the tick count is the test's.
class Ocp1SocketConnectionTest : public ::testing::Test
{
protected:
    // The default of 32768 is the receive buffer size that the framing tests' worked sizes assume;
    // the send tests pass 64. Trace level lets trace lines such as "Timeout set to" reach the
    // recording sink.
    explicit Ocp1SocketConnectionTest(OcaUint32 bufferSize = 32768)
        : m_host(OCA_LOG_LVL_TRACE), m_network(bufferSize), m_headerPool(0), m_bufferSize(bufferSize)
    {
    }

    void SetUp() override
    {
        // The clock starts at the same 1000000 as m_now, so each AdvanceClock step moves on from
        // the clock's current value.
        m_clock.SetMonotonicMilliseconds(1000000);
        ASSERT_TRUE(m_host.Initialized());
        // The factory is installed before the connection is built, so the connection's socket
        // comes out as a TestSocket.
        Ocp1HostInterface::GetInstance().Initialize(m_factory, 0, 0, 0);
        m_headerPool.Initialize();
        m_connection = std::make_unique<Ocp1SocketConnection>(m_network, m_headerPool, m_bufferSize);
        // A timeout of 0 leaves the session unsupervised: the test for that case sees neither
        // keep-alives nor a drop after a long silence.
        Open(0, false);
    }

    void TearDown() override
    {
        // The peer is closed first, then the connection's socket, then the connection is destroyed
        // before the header pool and host interface it was built from are shut down.
        if (m_peer >= 0)
        {
            ::close(m_peer);
        }
        if (m_connection)
        {
            m_connection->GetSocket()->Close();
        }
        m_connection.reset();
        m_headerPool.Shutdown();
        Ocp1HostInterface::GetInstance().Terminate();
        Ocp1HostInterface::FreeInstance();
    }

    // Connects the connection's socket to a fresh peer and sets it up for the
    // session with the given heartbeat.
    void Open(OcaUint32 timeout, bool inMilliseconds, bool explicitConnect = false)
    {
        // The listener is bound to loopback with port 0 from the zeroed address, so the system
        // picks a free port, which getsockname then reads back.
        int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(listener, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(0, ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
        ASSERT_EQ(0, ::listen(listener, 1));
        socklen_t length = sizeof(address);
        ASSERT_EQ(0, ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length));
        IOcp1Socket* socket = m_connection->GetSocket();
        // The connection's own socket is opened and connected to the listener; the single accepted
        // socket becomes the peer, and the listener is closed once it has done that one job.
        ASSERT_TRUE(socket->Open());
        ASSERT_TRUE(socket->Connect("127.0.0.1", ntohs(address.sin_port)));
        m_peer = ::accept(listener, nullptr, nullptr);
        ::close(listener);
        ASSERT_GE(m_peer, 0);
        // TCP_NODELAY makes even the one-byte writes of FeedBytewise leave the peer at once
        // instead of being coalesced into larger segments.
        int one = 1;
        ::setsockopt(m_peer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        // Parameters are set after connecting, in the order session, heartbeat, explicit connect,
        // then milliseconds flag.
        m_connection->SetSocketConnectionParameters(gs_session, timeout, explicitConnect, inMilliseconds);
    }

    TestSocket& Socket()
    {
        // The cast relies on the factory, which only makes TestSocket objects.
        return *dynamic_cast<TestSocket*>(m_connection->GetSocket());
    }

    // Writes bytes as the peer, then runs passes until the connection has
    // received all of them, collecting every complete message.
    void Feed(const Bytes& bytes, bool supervise = false)
    {
        // The target is the socket's running total plus this feed's size, so bytes left over from
        // earlier feeds cannot end this wait early.
        std::size_t target = Socket().m_received + bytes.size();
        std::size_t written = 0;
        while (written < bytes.size())
        {
            // Loops because a single send may take only part of the bytes.
            ssize_t n = ::send(m_peer, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
            ASSERT_GT(n, 0);
            written += static_cast<std::size_t>(n);
        }
        // Bounded: a connection that stops taking bytes from a readable
        // socket would otherwise be asked forever.
        const bool received(WaitUntil(
            [&]() { return (Socket().m_received >= target) || HasFatalFailure(); },
            std::chrono::milliseconds(LOOPBACK_WAIT_MS), [&]() {
                // Each pass waits until the socket is readable, runs the connection with readiness
                // set and the given supervision flag, records the result and drains finished
                // messages. An ASSERT inside the lambda only leaves the lambda, so the predicate
                // also checks HasFatalFailure to end the loop.
                ASSERT_TRUE(WaitReadable());
                m_results.push_back(m_connection->Run(true, supervise, 0, nullptr));
                Drain();
                ASSERT_TRUE(m_connection->IsConnected());
            }));
        ASSERT_FALSE(HasFatalFailure());
        // The wait is bounded, so a connection that stops reading fails here with the byte counts
        // instead of hanging.
        ASSERT_TRUE(received) << "the connection stopped receiving: " << Socket().m_received << " of " << target
                              << " bytes";
    }

    // Feeds the bytes one per pass.
    void FeedBytewise(const Bytes& bytes)
    {
        for (std::uint8_t byte : bytes)
        {
            // Each byte is a separate Feed and therefore its own pass; a 27-byte PDU takes 27
            // passes.
            Feed(Bytes{byte});
        }
    }

    bool WaitReadable()
    {
        return ::WaitReadable(m_connection->GetSocket()->GetDescriptor());
    }

    // Takes every complete message, as the network does after a pass.
    void Drain()
    {
        for (;;)
        {
            // A null first answer while HasPendingMessage still reports true gets one more try, so
            // a message that had been waiting for an object is taken in the same drain.
            OcaMessageGeneral* message = m_connection->GetFirstPendingMessage();
            if ((nullptr == message) && m_connection->HasPendingMessage())
            {
                message = m_connection->GetFirstPendingMessage();
            }
            if (nullptr == message)
            {
                break;
            }
            m_delivered.push_back(Describe(*message));
            // Kept messages stay lent, so a test that keeps them must return them itself to bring
            // m_lent back to 0.
            if (m_keepDelivered)
            {
                m_kept.push_back(message);
            }
            else
            {
                // Returning at once keeps the lent count at 0 between passes.
                m_network.ReturnMessage(message);
            }
        }
    }

    // Everything the peer can read now, waiting at most until the given
    // number of bytes has arrived.
    Bytes PeerRead(std::size_t expected)
    {
        Bytes bytes;
        // Ends when the expected count is reached, when nothing arrives within WaitReadable's
        // bound, or on end of stream. It may return fewer bytes, which is why tests compare the
        // size.
        while (bytes.size() < expected)
        {
            if (!::WaitReadable(m_peer))
            {
                break;
            }
            // A read may bring more than expected if the connection sent more; the extra bytes
            // then show up in the tests' hex comparisons.
            std::uint8_t chunk[65536];
            ssize_t n = ::recv(m_peer, chunk, sizeof(chunk), 0);
            if (n <= 0)
            {
                break;
            }
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
        return bytes;
    }

    // Whether the peer has bytes waiting right now.
    bool PeerHasData()
    {
        // A zero wait only checks what is already there; it does not wait for bytes still in
        // flight.
        return ::WaitReadable(m_peer, 0);
    }

    void AdvanceClock(UINT64 milliseconds)
    {
        // The fixture's copy of the time advances with the fake clock, so steps add up: 14999 then
        // 1 puts the clock 15000 past its start.
        m_now += milliseconds;
        m_clock.SetMonotonicMilliseconds(m_now);
    }

    Ocp1SocketConnection::OcaSocketRetVal Supervise()
    {
        // A pass with no readable socket and supervision on, so only timers run: silence checks
        // and keep-alive sending.
        return m_connection->Run(false, true, 0, nullptr);
    }

    bool Logged(const std::string& text)
    {
        return m_host.Sink().HasMessage(text);
    }

    FakeClockSource m_clock;
    UINT64 m_now = 1000000;
    ScopedHostInterface m_host;
    TestSocketFactory m_factory;
    FakeNetwork m_network;
    Ocp1MessageHeader::Pool m_headerPool;
    OcaUint32 m_bufferSize;
    std::unique_ptr<Ocp1SocketConnection> m_connection;
    int m_peer = -1;
    std::vector<std::string> m_delivered;
    // When set, delivered messages are kept in m_kept (the test gives them
    // back) instead of going back to the network at once.
    bool m_keepDelivered = false;
    std::vector<OcaMessageGeneral*> m_kept;
    // One result per pass that Feed ran, in order.
    std::vector<Ocp1SocketConnection::OcaSocketRetVal> m_results;
};

// ---------------------------------------------------------------------------
// Framing

TEST_F(Ocp1SocketConnectionTest, PduFedOneBytePerPassIsDeliveredOnceWhenComplete)
{
    // The expected hex confirms the 27-byte layout: a 10-byte head, then the 17-byte command body
    // with handle 7 and no parameters.
    Bytes pdu = Pdu(1, 1, CommandBody(7));
    ASSERT_EQ(ToHex(pdu), "3B 00 01 00 00 00 1A 01 00 01 00 00 00 11 00 00 00 07 00 00 10 00 00 03 00 01 00");
    Bytes allButLast(pdu.begin(), pdu.end() - 1);
    // All but the last byte come in 26 separate passes, and each of them must report no message.
    FeedBytewise(allButLast);
    EXPECT_TRUE(m_delivered.empty());
    for (auto result : m_results)
    {
        EXPECT_EQ(Ocp1SocketConnection::NO_MESSAGE_RECEIVED, result);
    }
    // The 27th byte completes the PDU; it is delivered once and that pass reports a received
    // message.
    Feed(Bytes{pdu.back()});
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmdrrq h=7 o=4096 p=0"));
    EXPECT_EQ(Ocp1SocketConnection::MESSAGE_RECEIVED, m_results.back());
    // The decoded command was returned by Drain, so nothing stays lent.
    EXPECT_EQ(0, m_network.m_lent);
}

// A stream of several PDUs of every kind: what arrives must not depend on how
// the bytes are cut into reads.
Bytes MixedStream()
{
    // Four PDUs: a type 0 PDU carrying two commands, a keep-alive, a response and a notification.
    // The first command's parameters and the response body hold the 3B value that every PDU here
    // starts with, so framing must go by the counts in the heads and not resynchronise on that
    // value inside a body.
    return Concat({Pdu(0, 2, Concat({CommandBody(1, HexBytes("3B 3B 00")), CommandBody(2)})),
                   Pdu(4, 1, HexBytes("00 05")),
                   Pdu(3, 1, HexBytes("00 00 00 0B 00 00 00 09 00 01 3B")),
                   Pdu(2, 1, HexBytes("00 00 00 0D 00 00 10 01 00 01 00 02 00"))});
}

// The keep-alive does not appear among the delivered messages; it only sets the flag checked after
// the feed.
const std::vector<std::string> gs_mixedMessages{"cmd h=1 o=4096 p=3", "cmd h=2 o=4096 p=0", "rsp h=9 s=0",
                                                "ntf o=4097"};

TEST_F(Ocp1SocketConnectionTest, MixedStreamOneBytePerPass)
{
    FeedBytewise(MixedStream());
    EXPECT_EQ(gs_mixedMessages, m_delivered);
    // Reading the flag clears it, so the second check sees false.
    EXPECT_TRUE(m_connection->HasReceivedKeepAliveMessage());
    EXPECT_FALSE(m_connection->HasReceivedKeepAliveMessage());
}

TEST_F(Ocp1SocketConnectionTest, GarbageBeforeSyncByteIsDropped)
{
    // Three bytes before the first PDU are skipped without the stream being reported as invalid.
    Feed(Concat({HexBytes("00 11 22"), Pdu(1, 1, CommandBody(7))}));
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmdrrq h=7 o=4096 p=0"));
    EXPECT_FALSE(m_host.Sink().Contains("Invalid stream"));
}

TEST_F(Ocp1SocketConnectionTest, BufferWithoutSyncByteIsDroppedWhole)
{
    // Four bytes with no PDU start at all are dropped and logged, and the next PDU is still read
    // normally.
    Feed(HexBytes("00 11 22 33"));
    EXPECT_TRUE(Logged("Invalid stream detected on session 7"));
    Feed(Pdu(1, 1, CommandBody(7)));
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmdrrq h=7 o=4096 p=0"));
}

// Headers and bodies that cannot be framed: each is reported as an invalid
// header and the next PDU is read normally.
struct InvalidFramingCase
{
    // The name shown for the test case, both by PrintTo and by the name generator below.
    const char* name;
    Bytes bytes;
};

void PrintTo(const InvalidFramingCase& value, std::ostream* out)
{
    *out << value.name;
}

class Ocp1SocketConnectionInvalidTest : public Ocp1SocketConnectionTest,
                                        public ::testing::WithParamInterface<InvalidFramingCase>
{
};

TEST_P(Ocp1SocketConnectionInvalidTest, IsRejectedAndFramingRecovers)
{
    Feed(GetParam().bytes);
    EXPECT_TRUE(Logged("Invalid header detected on session 7"));
    EXPECT_TRUE(m_delivered.empty());
    Feed(Pdu(1, 1, CommandBody(8)));
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmdrrq h=8 o=4096 p=0"));
    EXPECT_EQ(0, m_network.m_lent);
}

// Each case is named for the rule its bytes break. PduLargerThanTheBuffer declares 32768 - 9 body
// bytes, making a PDU of 10 + 32759 = 32769 bytes, one more than the buffer. CountTwoWithOneBody
// announces two messages but carries only one body.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ocp1SocketConnectionInvalidTest,
    ::testing::Values(
        InvalidFramingCase{"TypeByte7", HexBytes("3B 00 01 00 00 00 1A 07 00 01 00 00 00 11")},
        InvalidFramingCase{"TypeByte5", HexBytes("3B 00 01 00 00 00 1A 05 00 01")},
        InvalidFramingCase{"SizeBelowHeader", HexBytes("3B 00 01 00 00 00 08 01 00 01 00 00 00 11")},
        InvalidFramingCase{"SizeZero", HexBytes("3B 00 01 00 00 00 00 00 00 01")},
        InvalidFramingCase{"KeepAliveBodyOf3", HexBytes("3B 00 01 00 00 00 0C 04 00 01 00 00 05")},
        InvalidFramingCase{"KeepAliveBodyOf0", HexBytes("3B 00 01 00 00 00 09 04 00 01")},
        InvalidFramingCase{"KeepAliveOfHugeSize", HexBytes("3B 00 01 FF FF FF FF 04 00 01 00 05")},
        InvalidFramingCase{"Version2", HexBytes("3B 00 02 00 00 00 0B 04 00 01 00 05")},
        InvalidFramingCase{"HeartbeatZero", HexBytes("3B 00 01 00 00 00 0B 04 00 01 00 00")},
        InvalidFramingCase{"CountTwoWithOneBody", Pdu(1, 2, CommandBody(7))},
        InvalidFramingCase{"PduLargerThanTheBuffer", PduHead(0, 1, 32768 - 9)},
        InvalidFramingCase{"CommandBodyBelow17", Pdu(1, 1, HexBytes("00 00 00 10 00 00 00 07 00 00 10 00 00 03 00 01"))},
        InvalidFramingCase{"CommandBodySizeZero", Pdu(0, 1, HexBytes("00 00 00 00"))},
        InvalidFramingCase{"ResponseBodyBelow10", Pdu(3, 1, HexBytes("00 00 00 09 00 00 00 09 00"))},
        InvalidFramingCase{"NotificationBodyBelow13",
                           Pdu(2, 1, HexBytes("00 00 00 0C 00 00 10 01 00 01 00 02"))}),
    [](const ::testing::TestParamInfo<InvalidFramingCase>& info) { return std::string(info.param.name); });

TEST_F(Ocp1SocketConnectionTest, ValidPduReadWithAnInvalidHeaderIsDelivered)
{
    // A refused header and a valid PDU arrive in the same read: the header is logged, and the PDU
    // behind it is still found and delivered.
    Feed(Concat({HexBytes("3B 00 01 00 00 00 1A 07 00 01"), Pdu(1, 1, CommandBody(8))}));
    EXPECT_TRUE(Logged("Invalid header detected on session 7"));
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmdrrq h=8 o=4096 p=0"));
}

TEST_F(Ocp1SocketConnectionTest, RefusedBytesWithoutEndLogOneLinePerInterval)
{
    // Every false sync byte is a refused header: a peer must not be able to
    // write one log line per byte it sends.
    const Bytes falseHeaders(Concat({HexBytes("3B 00 01 00 00 00 1A 07 00 01"), HexBytes("3B 00 01 00 00 00 1A 07 00 01"),
                                     HexBytes("3B 00 01 00 00 00 1A 07 00 01")}));
    for (int i = 0; i < 50; ++i)
    {
        Feed(falseHeaders);
    }
    const auto errorLines = [this] {
        // Counts only error-level lines, so trace and other lines do not affect the totals.
        std::size_t count(0);
        for (const RecordingLogSink::Line& line : m_host.Sink().Lines())
        {
            count += (OCA_LOG_LVL_ERROR == line.level) ? 1 : 0;
        }
        return count;
    };
    // Only the first of the 150 refusals produces an error line.
    EXPECT_EQ(1u, errorLines());
    EXPECT_TRUE(Logged("Invalid header detected on session 7"));

    // After 10000 ms the next refusal reports the 149 lines held back and the error line count
    // rises to 3, while the valid PDU that follows is still delivered.
    AdvanceClock(10000);
    Feed(Concat({falseHeaders, Pdu(1, 1, CommandBody(8))}));
    EXPECT_TRUE(Logged("149 lines about refused bytes on session 7 were not logged"));
    EXPECT_EQ(3u, errorLines());
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmdrrq h=8 o=4096 p=0"));
}

TEST_F(Ocp1SocketConnectionTest, BytesAfterTheLastMessageAreSkipped)
{
    // A whole PDU hidden behind the counted message is not taken.
    Feed(Concat({PduHead(1, 1, 17 + 27), CommandBody(7), Pdu(1, 1, CommandBody(666)), Pdu(1, 1, CommandBody(8))}));
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmdrrq h=7 o=4096 p=0", "cmdrrq h=8 o=4096 p=0"));
    EXPECT_TRUE(Logged("Skipped bytes after the last message of a PDU on session 7"));
}

TEST_F(Ocp1SocketConnectionTest, MessageCountZeroEndsThePdu)
{
    // The count must not wrap and make the following PDU part of this one.
    Feed(Concat({Pdu(1, 0, Bytes()), Pdu(3, 1, HexBytes("00 00 00 0A 00 00 00 09 00 00"))}));
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("rsp h=9 s=0"));
    Feed(Pdu(1, 1, CommandBody(8)));
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("rsp h=9 s=0", "cmdrrq h=8 o=4096 p=0"));
    EXPECT_FALSE(m_host.Sink().Contains("Invalid"));
}

TEST_F(Ocp1SocketConnectionTest, MessageThatFailsToDecodeIsDroppedWhole)
{
    // Addressed to object 0, so it fails to decode; its parameter bytes hold
    // what would read as a command if they were left in the stream.
    Bytes smuggled = CommandBody(666);
    // The bad command carries the 17 bytes of a complete command as parameters and targets object
    // 0. Its whole 34-byte body is skipped, so only handle 6 is delivered and handle 666 never is.
    Bytes bad = CommandBody(5, smuggled, 0);
    Feed(Pdu(1, 2, Concat({bad, CommandBody(6)})));
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmdrrq h=6 o=4096 p=0"));
    EXPECT_EQ(0, m_network.m_lent);
}

TEST_F(Ocp1SocketConnectionTest, MessageWaitsWhileNoMessageObjectCanBeHad)
{
    m_network.m_lend = false;
    Feed(Pdu(1, 1, CommandBody(7)));
    EXPECT_TRUE(m_delivered.empty());
    EXPECT_TRUE(m_connection->HasPendingMessage());
    // A pass with nothing readable still reports a received message while the decoded command
    // waits for an object.
    EXPECT_EQ(Ocp1SocketConnection::MESSAGE_RECEIVED, m_connection->Run(false, false, 0, nullptr));
    m_network.m_lend = true;
    Drain();
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmdrrq h=7 o=4096 p=0"));
}

TEST_F(Ocp1SocketConnectionTest, KeepAliveWaitsWhileNoObjectCanBeHad)
{
    m_network.m_lend = false;
    // With no object to lend, the keep-alive is held and its flag stays clear; the next pass after
    // lending resumes sets it.
    Feed(Pdu(4, 1, HexBytes("00 05")));
    EXPECT_FALSE(m_connection->HasReceivedKeepAliveMessage());
    m_network.m_lend = true;
    Feed(Pdu(1, 1, CommandBody(7)));
    EXPECT_TRUE(m_connection->HasReceivedKeepAliveMessage());
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmdrrq h=7 o=4096 p=0"));
}

TEST_F(Ocp1SocketConnectionTest, TakenMessagesKeepTheirParametersWhateverIsReceivedAfterThem)
{
    // Each message taken keeps the storage its parameters arrived in, and
    // what followed it moves on to the storage the connection gets back: so
    // messages kept while later bytes arrive, in the same receive or the
    // next, each still hold exactly their own parameters.
    const auto parameters = [](std::uint8_t seed, std::size_t size) {
        Bytes bytes(size);
        for (std::size_t i = 0; i < size; ++i)
        {
            // Starting from a different seed and stepping by 7, reduced to a byte, makes each
            // message's parameter bytes differ from the others.
            bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
        }
        return bytes;
    };
    const std::vector<Bytes> expected = {parameters(1, 300), parameters(2, 5), parameters(3, 700),
                                         parameters(4, 40), parameters(5, 1)};
    // A notification to object 4096, method 1.1, between the commands.
    Bytes notification;
    // The notification's size field is its 13 fixed bytes plus 700 parameter bytes, that is 713.
    AppendBigEndian(notification, static_cast<std::uint32_t>(13 + expected[2].size()), 4);
    notification = Concat({notification, HexBytes("00 00 10 00 00 01 00 01 01"), expected[2]});
    const Bytes bytes(Concat({Pdu(1, 2, Concat({CommandBody(1, expected[0]), CommandBody(2, expected[1])})),
                              Pdu(2, 1, notification), Pdu(1, 1, CommandBody(4, expected[3]))}));
    const Bytes second(Pdu(1, 1, CommandBody(5, expected[4])));

    m_keepDelivered = true;
    // Five messages in three PDUs, all kept while the second feed's PDU arrives in a later
    // receive.
    Feed(bytes);
    Feed(second);
    ASSERT_EQ(expected.size(), m_kept.size());
    for (std::size_t i = 0; i < m_kept.size(); ++i)
    {
        const OcaMessageParameters* block = m_kept[i]->GetParameterBuffer();
        ASSERT_NE(nullptr, block) << i;
        EXPECT_EQ(1, block->GetParameterCount()) << i;
        // Each kept message still holds exactly the parameter bytes it arrived with, even though
        // later messages were received into the connection's storage after it was taken.
        EXPECT_EQ(ToHex(expected[i]), ToHex(block->GetParameters(), block->GetParameterSize())) << i;
    }
    for (OcaMessageGeneral* message : m_kept)
    {
        m_network.ReturnMessage(message);
    }
}

TEST_F(Ocp1SocketConnectionTest, PduLargerThanTheBufferIsRefusedAndTheNextDelivered)
{
    // It could never be held whole; its bytes pass without being taken for
    // PDUs of their own.
    Feed(Pdu(0, 2, Concat({CommandBodyOfSize(1, 40000), CommandBody(2)})));
    EXPECT_TRUE(Logged("Invalid header detected on session 7"));
    EXPECT_TRUE(m_delivered.empty());
    Feed(Pdu(1, 1, CommandBody(3)));
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmdrrq h=3 o=4096 p=0"));
}

TEST_F(Ocp1SocketConnectionTest, PduOfExactlyTheBufferSizeIsDelivered)
{
    // 32741 + 17 body bytes plus the 10-byte head is exactly 32768 bytes, which is accepted; the
    // first command reports 32741 - 17 = 32724 parameter bytes.
    Feed(Pdu(0, 2, Concat({CommandBodyOfSize(1, 32768 - 10 - 17), CommandBody(2)})));
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmd h=1 o=4096 p=32724", "cmd h=2 o=4096 p=0"));
    EXPECT_FALSE(m_host.Sink().Contains("Invalid"));
}

TEST_F(Ocp1SocketConnectionTest, FullBufferIsNeverAskedToReceiveNothing)
{
    // A complete message fills the buffer while more bytes wait on the
    // socket and no message object can be had.
    m_network.m_lend = false;
    // A body of 32758 bytes plus the 10-byte head fills the 32768-byte buffer exactly, and the
    // 27-byte PDU after it waits on the socket. With no object to lend, the full buffer cannot be
    // emptied.
    Bytes pdu = Pdu(0, 1, CommandBodyOfSize(1, 32768 - 10));
    Bytes next = Pdu(1, 1, CommandBody(2));
    Bytes all = Concat({pdu, next});
    ASSERT_EQ(static_cast<ssize_t>(all.size()), ::send(m_peer, all.data(), all.size(), 0));
    for (int pass = 0; pass < 10; ++pass)
    {
        ASSERT_TRUE(WaitReadable());
        m_connection->Run(true, false, 0, nullptr);
        ASSERT_TRUE(m_connection->IsConnected());
    }
    // None of the ten passes asked the socket to receive zero bytes.
    EXPECT_THAT(Socket().m_receiveLengths, ::testing::Not(::testing::Contains(0)));
    m_network.m_lend = true;
    Drain();
    // Once lending resumes, passes run until all 32768 + 27 = 32795 bytes have been read, and both
    // messages come out in order.
    const bool received(WaitUntil([&]() { return (Socket().m_received >= all.size()) || HasFatalFailure(); },
                                  std::chrono::milliseconds(LOOPBACK_WAIT_MS), [&]() {
                                      ASSERT_TRUE(WaitReadable());
                                      m_connection->Run(true, false, 0, nullptr);
                                      Drain();
                                  }));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(received) << "the connection stopped receiving: " << Socket().m_received << " bytes";
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmd h=1 o=4096 p=32741", "cmdrrq h=2 o=4096 p=0"));
    EXPECT_THAT(Socket().m_receiveLengths, ::testing::Not(::testing::Contains(0)));
}

TEST_F(Ocp1SocketConnectionTest, KeepAliveAnnouncingTwoIsReadAsOneMillisecondBody)
{
    // A keep-alive PDU counting two with four body bytes is read as one four-byte millisecond
    // body, giving the timeout 0x00050005; the command behind it is still delivered.
    Feed(Concat({Pdu(4, 2, HexBytes("00 05 00 05")), Pdu(1, 1, CommandBody(7))}));
    EXPECT_TRUE(m_connection->HasReceivedKeepAliveMessage());
    EXPECT_EQ(0x00050005u, m_connection->GetKeepAliveTimeOut());
    EXPECT_TRUE(m_connection->IsKeepAliveInMilliseconds());
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmdrrq h=7 o=4096 p=0"));
}

TEST_F(Ocp1SocketConnectionTest, PeerClosingLosesTheConnection)
{
    RecordingServiceBrowser browser;
    m_connection->SetBrowsedParameters(&browser, OcaString("speaker-1"));
    ::shutdown(m_peer, SHUT_WR);
    ASSERT_TRUE(WaitReadable());
    EXPECT_EQ(Ocp1SocketConnection::CONNECTION_LOST, m_connection->Run(true, false, 0, nullptr));
    EXPECT_FALSE(m_connection->IsConnected());
    EXPECT_TRUE(Logged("Lost connection to session 7"));
    // The lost connection asks the browser to reconfirm the service name it was given.
    EXPECT_THAT(browser.m_reconfirmed, ::testing::ElementsAre("speaker-1"));
    browser.m_answer = false;
    // A later pass still reports the connection lost; with the browser answering false, the failed
    // reconfirmation is logged.
    EXPECT_EQ(Ocp1SocketConnection::CONNECTION_LOST, m_connection->Run(false, false, 0, nullptr));
    EXPECT_TRUE(Logged("Failed to reconfirm service for hostname speaker-1"));
}

TEST_F(Ocp1SocketConnectionTest, IncompleteSecureRecordKeepsTheConnection)
{
    Feed(HexBytes("3B 00 01 00 00"));
    // After the first 5 of the 27 bytes, Receive is forced to return -2, which the connection logs
    // as an incomplete TLS message while keeping the session open.
    Socket().m_receiveResult = -2;
    EXPECT_EQ(Ocp1SocketConnection::NO_MESSAGE_RECEIVED, m_connection->Run(true, false, 0, nullptr));
    EXPECT_TRUE(Logged("Incomplete TLS message on session 7"));
    EXPECT_TRUE(m_connection->IsConnected());
    Socket().m_receiveResult = 0;
    // The remaining 22 bytes complete the 27-byte PDU, and the command is delivered.
    Feed(HexBytes("00 1A 01 00 01 00 00 00 11 00 00 00 07 00 00 10 00 00 03 00 01 00"));
    EXPECT_THAT(m_delivered, ::testing::ElementsAre("cmdrrq h=7 o=4096 p=0"));
}

// ---------------------------------------------------------------------------
// Keep-alive supervision

struct AdoptCase
{
    const char* name;
    // The heartbeat and unit set before the peer's keep-alive arrives; a value of 0 means no
    // heartbeat of its own.
    OcaUint32 ownTimeout;
    bool ownInMs;
    Bytes keepAlive;
    OcaUint32 expectedTimeout;
    bool expectedInMs;
};

void PrintTo(const AdoptCase& value, std::ostream* out)
{
    *out << value.name;
}

class Ocp1SocketConnectionAdoptTest : public Ocp1SocketConnectionTest,
                                      public ::testing::WithParamInterface<AdoptCase>
{
};

TEST_P(Ocp1SocketConnectionAdoptTest, AdoptsThePeersIntervalOnlyWithoutOwn)
{
    const AdoptCase& c = GetParam();
    // Replaces the heartbeat that Open set with the case's own.
    m_connection->SetSocketConnectionParameters(gs_session, c.ownTimeout, false, c.ownInMs);
    Feed(c.keepAlive);
    EXPECT_TRUE(m_connection->HasReceivedKeepAliveMessage());
    EXPECT_EQ(c.expectedTimeout, m_connection->GetKeepAliveTimeOut());
    EXPECT_EQ(c.expectedInMs, m_connection->IsKeepAliveInMilliseconds());
}

// With no heartbeat of its own the connection adopts the peer's in the peer's unit; a heartbeat of
// its own is kept in its own unit whatever the peer announces, and an oversized millisecond value
// is cut down to MAX_KEEPALIVE_MILLISECONDS.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ocp1SocketConnectionAdoptTest,
    ::testing::Values(
        AdoptCase{"SecondsAdopted", 0, false, HexBytes("3B 00 01 00 00 00 0B 04 00 01 00 05"), 5, false},
        AdoptCase{"MillisecondsAdopted", 0, false, HexBytes("3B 00 01 00 00 00 0D 04 00 01 00 00 05 DC"), 1500, true},
        AdoptCase{"OwnSecondsKept", 3, false, HexBytes("3B 00 01 00 00 00 0D 04 00 01 00 00 05 DC"), 3, false},
        AdoptCase{"OwnMillisecondsKept", 250, true, HexBytes("3B 00 01 00 00 00 0B 04 00 01 00 05"), 250, true},
        AdoptCase{"HugeMillisecondsBounded", 0, false, HexBytes("3B 00 01 00 00 00 0D 04 00 01 FF FF FF FF"),
                  Ocp1SocketConnection::MAX_KEEPALIVE_MILLISECONDS, true}),
    [](const ::testing::TestParamInfo<AdoptCase>& info) { return std::string(info.param.name); });

TEST_F(Ocp1SocketConnectionTest, AdoptedIntervalIsTraced)
{
    Feed(HexBytes("3B 00 01 00 00 00 0D 04 00 01 00 00 05 DC"));
    EXPECT_TRUE(Logged("Timeout set to 1500"));
}

TEST_F(Ocp1SocketConnectionTest, SilenceOfThreeIntervalsDropsTheSession)
{
    m_connection->SetSocketConnectionParameters(gs_session, 5, false, false);
    // The first supervised pass starts the silence timer at the current time.
    EXPECT_EQ(Ocp1SocketConnection::NO_MESSAGE_RECEIVED, Supervise());
    AdvanceClock(14999);
    // With a 5 s heartbeat, 14999 ms of silence is below three intervals, so the session stays.
    EXPECT_EQ(Ocp1SocketConnection::NO_MESSAGE_RECEIVED, Supervise());
    EXPECT_TRUE(m_connection->IsConnected());
    AdvanceClock(1);
    // At 15000 ms, three whole intervals, the session is dropped and the silence is logged.
    EXPECT_EQ(Ocp1SocketConnection::CONNECTION_LOST, Supervise());
    EXPECT_FALSE(m_connection->IsConnected());
    EXPECT_TRUE(Logged("Not received any message for 15000 millisecs on session 7"));
}

TEST_F(Ocp1SocketConnectionTest, ReceivedKeepAliveRestartsTheSilence)
{
    m_connection->SetSocketConnectionParameters(gs_session, 5, false, false);
    Supervise();
    AdvanceClock(10000);
    // The keep-alive arrives 10000 ms in; the silence is then measured from it, so another 14999
    // ms keeps the session and 15000 drops it.
    Feed(Pdu(4, 1, HexBytes("00 05")), true);
    AdvanceClock(14999);
    EXPECT_EQ(Ocp1SocketConnection::NO_MESSAGE_RECEIVED, Supervise());
    AdvanceClock(1);
    EXPECT_EQ(Ocp1SocketConnection::CONNECTION_LOST, Supervise());
}

TEST_F(Ocp1SocketConnectionTest, BytesOfAnUnfinishedMessageDoNotCountAsTraffic)
{
    m_connection->SetSocketConnectionParameters(gs_session, 5, false, false);
    Supervise();
    AdvanceClock(14000);
    // Twelve bytes of a 27-byte PDU arriving at 14000 ms do not restart the timer, so at 15000 ms
    // the session is still dropped.
    Feed(HexBytes("3B 00 01 00 00 00 1A 01 00 01 00 00"), true);
    AdvanceClock(1000);
    EXPECT_EQ(Ocp1SocketConnection::CONNECTION_LOST, Supervise());
}

TEST_F(Ocp1SocketConnectionTest, KeepAliveGoesOutAtOnceThenAfterEachIdleInterval)
{
    m_connection->SetSocketConnectionParameters(gs_session, 5, false, false);
    const std::string keepAlive = "3B 00 01 00 00 00 0B 04 00 01 00 05";
    // The first supervised pass sends a keep-alive at once; 4999 ms later nothing is due, and at
    // 5000 ms the next goes out.
    Supervise();
    EXPECT_EQ(keepAlive, ToHex(PeerRead(12)));
    AdvanceClock(4999);
    Supervise();
    EXPECT_FALSE(PeerHasData());
    AdvanceClock(1);
    Supervise();
    EXPECT_EQ(keepAlive, ToHex(PeerRead(12)));

    // Other traffic postpones the next keep-alive by a whole interval.
    AdvanceClock(3000);
    Ocp1MessageResponse response(m_network.GetMessageParameterPool());
    response.WriteParameters(9, OCASTATUS_OK);
    // Sending a response 3000 ms after the last keep-alive counts as outgoing traffic and restarts
    // the interval.
    ASSERT_EQ(OCASTATUS_OK, m_connection->SendOcaMessage(&response, m_network.GetWriter(), 0, nullptr));
    EXPECT_EQ("3B 00 01 00 00 00 13 03 00 01 00 00 00 0A 00 00 00 09 00 00", ToHex(PeerRead(20)));
    AdvanceClock(2000);
    // A keep-alive received 5000 ms after the last one sent does not trigger an answer, because
    // the response went out only 2000 ms ago.
    Feed(Pdu(4, 1, HexBytes("00 05")), true);
    EXPECT_FALSE(PeerHasData());
    AdvanceClock(3000);
    // 5000 ms after the response the keep-alive goes out.
    Supervise();
    EXPECT_EQ(keepAlive, ToHex(PeerRead(12)));
}

TEST_F(Ocp1SocketConnectionTest, MillisecondKeepAliveIsSentInMilliseconds)
{
    // In milliseconds the keep-alive PDU is 14 bytes long, against 12 in seconds, because its body
    // is four bytes instead of two.
    m_connection->SetSocketConnectionParameters(gs_session, 1500, true, true);
    EXPECT_TRUE(m_connection->SendKeepAlive());
    EXPECT_EQ("3B 00 01 00 00 00 0D 04 00 01 00 00 05 DC", ToHex(PeerRead(14)));
}

TEST_F(Ocp1SocketConnectionTest, UnsupervisedSessionSendsNoKeepAlive)
{
    // With no heartbeat, SendKeepAlive still reports true, yet nothing reaches the peer, and a
    // silence of 100000000 ms neither sends anything nor drops the session.
    EXPECT_TRUE(m_connection->SendKeepAlive());
    AdvanceClock(100000000);
    EXPECT_EQ(Ocp1SocketConnection::NO_MESSAGE_RECEIVED, Supervise());
    EXPECT_FALSE(PeerHasData());
    EXPECT_TRUE(m_connection->IsConnected());
}

TEST_F(Ocp1SocketConnectionTest, PeerImposedHugeIntervalNeitherStopsNorDropsEarly)
{
    // Three of these would wrap to a few milliseconds without the bound.
    Feed(HexBytes("3B 00 01 00 00 00 0D 04 00 01 55 55 55 56"));
    // The announced interval is cut down to the bound before it is used for anything.
    EXPECT_EQ(Ocp1SocketConnection::MAX_KEEPALIVE_MILLISECONDS, m_connection->GetKeepAliveTimeOut());
    Supervise();
    EXPECT_EQ("3B 00 01 00 00 00 0D 04 00 01 55 55 55 54", ToHex(PeerRead(14)));
    AdvanceClock(1000);
    EXPECT_EQ(Ocp1SocketConnection::NO_MESSAGE_RECEIVED, Supervise());
    // Three days of silence past the first supervised pass still leave the session connected.
    AdvanceClock(3ull * 24 * 3600 * 1000);
    EXPECT_EQ(Ocp1SocketConnection::NO_MESSAGE_RECEIVED, Supervise());
    EXPECT_TRUE(m_connection->IsConnected());
}

TEST_F(Ocp1SocketConnectionTest, KeepAliveWithoutPoolObjectDropsTheSupervisedSession)
{
    m_connection->SetSocketConnectionParameters(gs_session, 5, false, false);
    m_network.m_lend = false;
    // A supervised session that cannot get a keep-alive object is dropped in that same pass.
    EXPECT_EQ(Ocp1SocketConnection::CONNECTION_LOST, Supervise());
    EXPECT_TRUE(Logged("Unable to send keep alive, no messages in the pool"));
    EXPECT_FALSE(m_connection->IsConnected());
}

// ---------------------------------------------------------------------------
// Sending

class Ocp1SocketConnectionSendTest : public Ocp1SocketConnectionTest
{
protected:
    // A 64-byte buffer puts the size limits within reach of small PDUs.
    Ocp1SocketConnectionSendTest() : Ocp1SocketConnectionTest(64) {}

    // A command whose PDU is the given number of bytes, sync byte included.
    std::unique_ptr<Ocp1MessageCommand> CommandWithPduSize(std::uint32_t pduSize, std::uint32_t handle = 7)
    {
        std::unique_ptr<Ocp1MessageCommand> command(
            new Ocp1MessageCommand(OcaHeader::OCA_MSG_CMD_RRQ, m_network.GetMessageParameterPool()));
        // A parameter block sized to the connection's buffer; it holds pduSize - 10 - 17 bytes of
        // 0x5A, for example 13 bytes for a 40-byte PDU.
        OcaMessageParameters parameters(m_bufferSize);
        Bytes bytes(pduSize - 10 - 17, 0x5A);
        EXPECT_TRUE(parameters.SetParameters(1, bytes.data(), static_cast<OcaUint32>(bytes.size())));
        command->WriteParameters(handle, 4096, OcaMethodID(3, 1), parameters);
        return command;
    }

    OcaStatus Send(const OcaMessageGeneral& message)
    {
        return m_connection->SendOcaMessage(&message, m_network.GetWriter(), 0, nullptr);
    }
};

TEST_F(Ocp1SocketConnectionSendTest, CommandIsSentAsOnePdu)
{
    // A plain command with no parameters gives the same 27-byte layout as a received one, but with
    // type 0 in its head.
    Ocp1MessageCommand command(OcaHeader::OCA_MSG_CMD, m_network.GetMessageParameterPool());
    command.WriteParameters(7, 4096, OcaMethodID(3, 1));
    EXPECT_EQ(OCASTATUS_OK, Send(command));
    EXPECT_EQ("3B 00 01 00 00 00 1A 00 00 01 00 00 00 11 00 00 00 07 00 00 10 00 00 03 00 01 00",
              ToHex(PeerRead(27)));
}

TEST_F(Ocp1SocketConnectionSendTest, SeveralMessagesGoInOnePduAndNullsAreLeftOut)
{
    Ocp1MessageResponse first(m_network.GetMessageParameterPool());
    first.WriteParameters(1, OCASTATUS_OK);
    Ocp1MessageResponse second(m_network.GetMessageParameterPool());
    second.WriteParameters(2, OCASTATUS_BAD_ONO);
    // The null entry adds nothing: the 30 bytes are a 10-byte head plus two 10-byte response
    // bodies.
    std::vector<const OcaMessageGeneral*> messages{&first, nullptr, &second};
    EXPECT_EQ(OCASTATUS_OK,
              m_connection->SendOcaMessages(OcaHeader::OCA_MSG_RSP, messages, m_network.GetWriter(), 0, nullptr));
    EXPECT_EQ("3B 00 01 00 00 00 1D 03 00 02 00 00 00 0A 00 00 00 01 00 00 00 00 00 0A 00 00 00 02 05 00",
              ToHex(PeerRead(30)));
}

TEST_F(Ocp1SocketConnectionSendTest, PduOfBufferSizeMinusOneIsSentOneMoreIsRefused)
{
    // A 64-byte PDU, the whole buffer, is sent in full.
    std::unique_ptr<Ocp1MessageCommand> fits = CommandWithPduSize(m_bufferSize);
    EXPECT_EQ(OCASTATUS_OK, Send(*fits));
    EXPECT_EQ(m_bufferSize, PeerRead(m_bufferSize).size());

    // A 65-byte PDU is refused with a buffer overflow before any socket Send call, and nothing
    // reaches the peer.
    std::unique_ptr<Ocp1MessageCommand> tooLarge = CommandWithPduSize(m_bufferSize + 1);
    const int callsBefore = Socket().m_sendCalls;
    EXPECT_EQ(OCASTATUS_BUFFER_OVERFLOW, Send(*tooLarge));
    EXPECT_EQ(callsBefore, Socket().m_sendCalls);
    EXPECT_FALSE(PeerHasData());
}

TEST_F(Ocp1SocketConnectionSendTest, NothingIsSentWhenNotConnected)
{
    m_connection->Shutdown();
    Ocp1MessageCommand command(OcaHeader::OCA_MSG_CMD, m_network.GetMessageParameterPool());
    command.WriteParameters(7, 4096, OcaMethodID(3, 1));
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, Send(command));
    EXPECT_EQ(Ocp1SocketConnection::CONNECTION_LOST, m_connection->Run(false, true, 0, nullptr));
}

TEST_F(Ocp1SocketConnectionSendTest, SocketThatWouldBlockKeepsThePduUntilItCanTakeIt)
{
    // Sends are refused entirely: the connection still reports OK, logs the overflow and keeps the
    // PDU queued.
    Socket().m_sendLimit = 0;
    std::unique_ptr<Ocp1MessageCommand> command = CommandWithPduSize(40);
    EXPECT_EQ(OCASTATUS_OK, Send(*command));
    EXPECT_TRUE(Logged("Failed to send message due to overflow of socket"));
    EXPECT_TRUE(m_connection->HasQueuedOutput());
    EXPECT_FALSE(PeerHasData());
    Socket().m_sendLimit = -1;
    // The next pass, with sends allowed again, delivers all 40 bytes and empties the queue.
    EXPECT_EQ(Ocp1SocketConnection::NO_MESSAGE_RECEIVED, m_connection->Run(false, false, 0, nullptr));
    EXPECT_EQ(40u, PeerRead(40).size());
    EXPECT_FALSE(PeerHasData());
    EXPECT_FALSE(m_connection->HasQueuedOutput());
}

TEST_F(Ocp1SocketConnectionSendTest, PdusWaitInOrderBehindAPartlySentOne)
{
    std::unique_ptr<Ocp1MessageCommand> first = CommandWithPduSize(40, 1);
    std::unique_ptr<Ocp1MessageCommand> second = CommandWithPduSize(30, 2);
    Bytes expected;
    {
        // The expected bytes are the first PDU marshalled on its own into a 40-byte buffer, used
        // to check the tail that goes out later.
        std::vector<std::uint8_t> buffer(40);
        OcaUint8* cursor = buffer.data();
        Ocp1MessageHeader header;
        std::vector<const OcaMessageGeneral*> list{first.get()};
        header.PreparePdu(OcaHeader::OCA_MSG_CMD_RRQ, list, m_network.GetWriter());
        header.MarshalPdu(list, &cursor, m_network.GetWriter());
        expected = buffer;
    }
    // Only 15 of the first PDU's 40 bytes leave; the other 25 stay queued.
    Socket().m_sendLimit = 15;
    EXPECT_EQ(OCASTATUS_OK, Send(*first));
    EXPECT_TRUE(Logged("Failed to send complete message"));
    EXPECT_EQ(15u, PeerRead(15).size());

    // While the rest cannot go, nothing new is written.
    Socket().m_sendLimit = 0;
    // The second PDU is accepted but waits behind the remainder, so nothing new reaches the peer.
    EXPECT_EQ(OCASTATUS_OK, Send(*second));
    EXPECT_FALSE(PeerHasData());

    Socket().m_sendLimit = -1;
    EXPECT_EQ(Ocp1SocketConnection::NO_MESSAGE_RECEIVED, m_connection->Run(false, false, 0, nullptr));
    // 25 + 30 = 55 bytes: first the rest of the first PDU, then the whole second one, whose first
    // 10 bytes are its head.
    Bytes received = PeerRead(25 + 30);
    ASSERT_EQ(55u, received.size());
    EXPECT_EQ(ToHex(Bytes(expected.begin() + 15, expected.end())), ToHex(Bytes(received.begin(), received.begin() + 25)));
    EXPECT_EQ("3B 00 01 00 00 00 1D 01 00 01", ToHex(Bytes(received.begin() + 25, received.begin() + 35)));
    EXPECT_FALSE(PeerHasData());
}

// A peer that takes nothing may hold only a bounded amount of this
// process's memory: beyond it the session ends.
TEST_F(Ocp1SocketConnectionSendTest, APeerThatDoesNotReadIsDroppedBeyondTheBound)
{
    // With sends refused, every PDU queues; MAX_QUEUED_PDUS full-size PDUs are still accepted, and
    // the one after them ends the session, however small it is.
    Socket().m_sendLimit = 0;
    std::unique_ptr<Ocp1MessageCommand> full = CommandWithPduSize(m_bufferSize);
    for (OcaUint32 queued = 0; queued < Ocp1SocketConnection::MAX_QUEUED_PDUS; queued++)
    {
        EXPECT_EQ(OCASTATUS_OK, Send(*full)) << queued;
    }
    EXPECT_TRUE(m_connection->IsConnected());
    std::unique_ptr<Ocp1MessageCommand> small = CommandWithPduSize(40);
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, Send(*small));
    EXPECT_FALSE(m_connection->IsConnected());
    EXPECT_TRUE(m_host.Sink().Contains("the peer does not read"));
    // Once ended this way, a supervised pass reports the connection lost.
    EXPECT_EQ(Ocp1SocketConnection::CONNECTION_LOST, m_connection->Run(false, true, 0, nullptr));
}

TEST_F(Ocp1SocketConnectionSendTest, CorkedPdusLeaveInOneSend)
{
    Ocp1MessageResponse response(m_network.GetMessageParameterPool());
    // While corked, the three 20-byte responses are held without a single socket Send call.
    m_connection->Cork();
    const int callsBefore = Socket().m_sendCalls;
    for (OcaUint32 handle = 1; handle <= 3; handle++)
    {
        response.WriteParameters(handle, OCASTATUS_OK);
        EXPECT_EQ(OCASTATUS_OK, Send(response));
    }
    EXPECT_EQ(callsBefore, Socket().m_sendCalls);
    EXPECT_FALSE(PeerHasData());
    // Uncorking sends all 60 bytes in exactly one Send call.
    EXPECT_EQ(OCASTATUS_OK, m_connection->Uncork());
    EXPECT_EQ(callsBefore + 1, Socket().m_sendCalls);
    EXPECT_EQ("3B 00 01 00 00 00 13 03 00 01 00 00 00 0A 00 00 00 01 00 00 "
              "3B 00 01 00 00 00 13 03 00 01 00 00 00 0A 00 00 00 02 00 00 "
              "3B 00 01 00 00 00 13 03 00 01 00 00 00 0A 00 00 00 03 00 00",
              ToHex(PeerRead(60)));
}

// What a sender without the network's lock may meet: the answers of its own
// session go out; a connection that ended or serves another session by now
// sends nothing; a socket that takes only part leaves the rest waiting.
TEST_F(Ocp1SocketConnectionSendTest, UncorkingASessionSendsOnlyForThatSession)
{
    struct Case
    {
        const char* name;
        // The session the caller names when uncorking, which differs from the connection's own in
        // one case.
        OcaSessionID sessionAsked;
        bool shutDown;
        int sendLimit;
        // Bytes expected at the peer straight after uncorking; FlushQueued then sends the other 40
        // - bytesSent.
        std::size_t bytesSent;
        bool drained;
        bool stillQueued;
    };
    const Case cases[] = {
        {"own session", gs_session, false, -1, 40, true, false},
        {"given to another session", gs_session + 1, false, -1, 0, true, true},
        {"socket takes part", gs_session, false, 15, 15, false, true},
        // Last: the fixture's socket is closed.
        {"ended", gs_session, true, -1, 0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from the same session, no heartbeat and unlimited sends, so cases do
        // not depend on one another except through the closed socket of the last.
        m_connection->SetSocketConnectionParameters(gs_session, 0, false, false);
        Socket().m_sendLimit = -1;
        std::unique_ptr<Ocp1MessageCommand> command = CommandWithPduSize(40);
        m_connection->Cork();
        EXPECT_EQ(OCASTATUS_OK, Send(*command));
        EXPECT_FALSE(PeerHasData());
        if (c.shutDown)
        {
            m_connection->Shutdown();
        }
        Socket().m_sendLimit = c.sendLimit;
        // The flag starts as the opposite of the expected value, so the check shows that
        // UncorkSession itself wrote it.
        bool drained(!c.drained);
        static_cast<void>(m_connection->UncorkSession(c.sessionAsked, drained));
        EXPECT_EQ(c.drained, drained);
        EXPECT_EQ(c.stillQueued, m_connection->HasQueuedOutput());
        if (c.shutDown)
        {
            // Only the end of the stream reaches the peer.
            EXPECT_EQ(0u, PeerRead(40).size());
            continue;
        }
        EXPECT_EQ(c.bytesSent, PeerRead(c.bytesSent).size());
        Socket().m_sendLimit = -1;
        // Sends whatever uncorking left queued, so the peer ends up with all 40 bytes in every
        // case that stays connected.
        static_cast<void>(m_connection->FlushQueued());
        EXPECT_EQ(40 - c.bytesSent, PeerRead(40 - c.bytesSent).size());
        EXPECT_FALSE(PeerHasData());
    }
}

// A blocking caller queues its command under the network's lock and sends it
// after releasing it.
TEST_F(Ocp1SocketConnectionSendTest, AQueuedCommandWaitsForTheFlush)
{
    std::unique_ptr<Ocp1MessageCommand> command = CommandWithPduSize(40);
    // Queuing writes nothing to the socket; only FlushQueued sends the 40 bytes, and it reports
    // the queue drained.
    EXPECT_EQ(OCASTATUS_OK, m_connection->QueueOcaMessage(command.get(), m_network.GetWriter()));
    EXPECT_FALSE(PeerHasData());
    bool drained(false);
    EXPECT_EQ(OCASTATUS_OK, m_connection->FlushQueued(drained));
    EXPECT_TRUE(drained);
    EXPECT_EQ(40u, PeerRead(40).size());
}

// gtest runs suites whose names end in DeathTest before the others, which is why the send fixture
// gets this second name.
typedef Ocp1SocketConnectionSendTest Ocp1SocketConnectionDeathTest;

TEST_F(Ocp1SocketConnectionDeathTest, SendingNoMessageIsAProgrammingError)
{
    // The pattern accepts either spelling of the failed null check on the message.
    EXPECT_DEATH(m_connection->SendOcaMessage(nullptr, m_network.GetWriter(), 0, nullptr), "(NULL|nullptr) != msg");
}

// ---------------------------------------------------------------------------
// Pool

TEST_F(Ocp1SocketConnectionTest, PoolSetsUpTheConnectionsItLends)
{
    Ocp1SocketConnection::Pool pool(0, m_network, m_headerPool, 1024);
    pool.Initialize();
    // A connection lent with no explicit connect request gets the session number given, no
    // heartbeat, and is already connected.
    Ocp1SocketConnection* accepted = pool.RetrieveSocketConnection(9, 0, false);
    ASSERT_NE(nullptr, accepted);
    EXPECT_TRUE(accepted->IsConnected());
    EXPECT_FALSE(accepted->IsApplicationConnectionRequest());
    EXPECT_EQ(9, accepted->GetSessionID());
    EXPECT_EQ(0u, accepted->GetKeepAliveTimeOut());
    // The millisecond variant stores the heartbeat of 250 in milliseconds and marks the connection
    // as an application connection request.
    Ocp1SocketConnection* connected = pool.RetrieveSocketConnectionWithKeepAliveInMs(10, 250, true);
    ASSERT_NE(nullptr, connected);
    EXPECT_TRUE(connected->IsApplicationConnectionRequest());
    EXPECT_EQ(250u, connected->GetKeepAliveTimeOut());
    EXPECT_TRUE(connected->IsKeepAliveInMilliseconds());
    pool.ReturnObject(accepted);
    pool.ReturnObject(connected);
    pool.Shutdown();
}

TEST(Ocp1SocketConnectionPoolTest, LendsNothingWhenNoSocketCanBeHad)
{
    ScopedHostInterface host;
    TestSocketFactory factory;
    // In this setup one connection can be lent, a second lend gets null, and a lend after
    // returning the first succeeds again.
    Ocp1HostInterface::GetInstance().Initialize(factory, 1, 0, 0);
    FakeNetwork network(1024);
    Ocp1MessageHeader::Pool headerPool(0);
    headerPool.Initialize();
    {
        // The pool lives in its own scope, so it is destroyed before the header pool and host
        // interface it depends on are shut down.
        Ocp1SocketConnection::Pool pool(0, network, headerPool, 1024);
        pool.Initialize();
        Ocp1SocketConnection* first = pool.RetrieveSocketConnection(2, 0, false);
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(nullptr, pool.RetrieveSocketConnection(3, 0, false));
        pool.ReturnObject(first);
        Ocp1SocketConnection* again = pool.RetrieveSocketConnection(4, 0, false);
        EXPECT_NE(nullptr, again);
        pool.ReturnObject(again);
        pool.Shutdown();
    }
    headerPool.Shutdown();
    Ocp1HostInterface::GetInstance().Terminate();
    Ocp1HostInterface::FreeInstance();
}
} // namespace
