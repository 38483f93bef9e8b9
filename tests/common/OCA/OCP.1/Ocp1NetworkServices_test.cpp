/*
 * Tests the services an Ocp1Network offers beside its sessions, all over real loopback sockets:
 * sending notifications reliably over a session or fast as datagrams, taking fast notifications in
 * from datagrams, acting on a device-reset datagram, switching control security, advertising its
 * services, and reporting interfaces and statistics. Each test drives the network through
 * PeerSocket peers and through passes of the base fixture. It then checks what reached the peer,
 * what the network queued, and which log lines and registrations it left behind. Notifications to
 * send are built as raw bodies by NotificationBody and decoded into the fixture's parameter pool,
 * which must outlive them. Derived fixtures prepare a started network with a UDP notification
 * socket, a reset key on a free port, allowed secure control, or fake platform interfaces before
 * each test body runs.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaPropertyChangedEventData.h"
#include "common/OCA/OCF/OcaMessageParameters.h"
#include "common/OCA/OCP.1/Messages/Ocp1MessageNotification.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1Network.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "common/OCA/OCP.1/Ocp1PduBytes.h"
#include "common/OCA/OCP.1/LoopbackSockets.h"
#include "support/BoundedWait.h"
#include "support/ControlObjectHarness.h"
#include "support/HexBytes.h"
#include "support/ProcessDeviceServices.h"
#include "support/SoftResetRecorder.h"

namespace
{
// Default bound, in milliseconds, for ReceiveDatagram's wait. A test that only wants to see that
// nothing more came passes 0 instead.
const int gs_waitMs = LOOPBACK_WAIT_MS;

// A plain socket on loopback, standing for a device or a controller peer.
class PeerSocket
{
public:
    PeerSocket(int type, const char* address = "127.0.0.1") : m_fd(::socket(AF_INET, type, 0))
    {
        sockaddr_in local = Address(address, 0);
        // The bind is attempted only for a valid descriptor; a socket() failure leaves m_fd
        // negative and m_bound false.
        m_bound = (m_fd >= 0) && (0 == ::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)));
    }
    // Closes only a descriptor that was actually opened.
    ~PeerSocket()
    {
        if (m_fd >= 0)
        {
            ::close(m_fd);
        }
    }
    // Copying would make two objects close the same descriptor.
    PeerSocket(const PeerSocket&) = delete;
    PeerSocket& operator=(const PeerSocket&) = delete;

    bool Bound() const { return m_bound; }

    // Reads the port the system assigned at bind time and converts it from network byte order.
    std::uint16_t Port() const
    {
        sockaddr_in local{};
        socklen_t length(sizeof(local));
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &length);
        return ntohs(local.sin_port);
    }

    bool Connect(std::uint16_t port)
    {
        sockaddr_in remote = Address("127.0.0.1", port);
        return 0 == ::connect(m_fd, reinterpret_cast<sockaddr*>(&remote), sizeof(remote));
    }

    // True only when the whole datagram went out in one call. An empty vector sends a zero-length
    // datagram and still counts as sent, since 0 equals the size.
    bool SendTo(const std::vector<std::uint8_t>& bytes, std::uint16_t port)
    {
        sockaddr_in remote = Address("127.0.0.1", port);
        return static_cast<ssize_t>(bytes.size()) ==
               ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&remote), sizeof(remote));
    }

    // One datagram, or empty when none arrives in time.
    std::vector<std::uint8_t> ReceiveDatagram(int timeoutMs = gs_waitMs)
    {
        // Stays empty when nothing is readable within the timeout.
        std::vector<std::uint8_t> bytes;
        if (WaitReadable(m_fd, timeoutMs))
        {
            // 65536 bytes hold any UDP datagram, so recv never truncates one here.
            bytes.resize(65536);
            const ssize_t length(::recv(m_fd, bytes.data(), bytes.size(), 0));
            // Cut back to what recv returned. A failed recv and a zero-length datagram both give
            // an empty vector, the same result as a timeout.
            bytes.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        }
        return bytes;
    }

    // Reads from a stream until `count` bytes arrived, the peer closed or
    // the time ran out.
    std::vector<std::uint8_t> ReadStream(std::size_t count) { return ReadBytes(m_fd, count); }

    // Whether the stream's peer closed it (bounded wait).
    bool PeerClosed() { return ::PeerClosed(m_fd); }

private:
    // Builds an IPv4 socket address with the port in network byte order.
    static sockaddr_in Address(const char* address, std::uint16_t port)
    {
        sockaddr_in result{};
        result.sin_family = AF_INET;
        result.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &result.sin_addr);
        return result;
    }

    // Negative when socket() failed.
    int m_fd;
    // True only after a successful bind in the constructor.
    bool m_bound = false;
};

// Whether some socket listens on the UDP port (an exclusive bind fails).
bool UdpPortInUse(std::uint16_t port)
{
    // A fresh UDP socket bound to the loopback port: if the bind fails, another socket already
    // holds that port.
    const int fd(::socket(AF_INET, SOCK_DGRAM, 0));
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The probe is closed right after, so the check does not itself keep the port occupied.
    const bool inUse(0 != ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)));
    ::close(fd);
    return inUse;
}

// A UDP port nobody uses at the moment.
std::uint16_t FreeUdpPort()
{
    // The probe socket closes on return. The port is therefore free only until something else
    // binds it, so tests hand it straight to SetResetKey.
    PeerSocket probe(SOCK_DGRAM);
    return probe.Port();
}

// Body of a notification to `target`, method 3.1: a context blob of
// `contextSize` bytes CC and the event (emitter 4097, event 1.1).
std::vector<std::uint8_t> NotificationBody(std::uint32_t target, std::size_t contextSize = 0)
{
    std::vector<std::uint8_t> body;
    // The length field covers the whole body: 4 length bytes, 4 target bytes, 5 bytes for method
    // 3.1 and the byte after it, 2 context-length bytes, the context, and 8 event bytes. That
    // gives 23 + contextSize, for example 26 for a 3-byte context.
    AppendBigEndian(body, 23 + contextSize, 4);
    AppendBigEndian(body, target, 4);
    body.insert(body.end(), {0x00, 0x03, 0x00, 0x01, 0x02});
    AppendBigEndian(body, contextSize, 2);
    // The context is filled with contextSize copies of 0xCC; with the default 0 nothing is
    // inserted.
    body.insert(body.end(), contextSize, 0xCC);
    // Emitter 4097 as four big-endian bytes, then event 1.1.
    body.insert(body.end(), {0x00, 0x00, 0x10, 0x01, 0x00, 0x01, 0x00, 0x01});
    return body;
}

// A 16-byte device-reset key, the size KeyBlob and ResetDatagram work with.
typedef std::array<OcaUint8, 16> Key;
// Tests derive a wrong key from this one by flipping a single bit.
const Key gs_key{{0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87, 0x98, 0xA9, 0xBA, 0xCB, 0xDC, 0xED, 0xFE, 0x0F}};

// An 8-byte big-endian sentinel followed by the 16 key bytes, 24 bytes in all; the reset tests
// below see 23 and 25 bytes refused.
std::vector<std::uint8_t> ResetDatagram(std::uint64_t sentinel, const Key& key)
{
    std::vector<std::uint8_t> bytes;
    AppendBigEndian(bytes, sentinel, 8);
    bytes.insert(bytes.end(), key.begin(), key.end());
    return bytes;
}

// Wraps the key in the fixed-length blob type that SetResetKey takes.
OcaBlobFixedLen<16> KeyBlob(const Key& key)
{
    return OcaBlobFixedLen<16>(key.data());
}

Ocp1NetworkSystemInterfaceID ConfiguredInterface(UINT32 index)
{
    return Ocp1NetworkSystemInterfaceID(index, OcaString(), 0, OcaString(), OcaString(), OcaString(), false, 0,
                                        OCP1IPPARAMETERS_TYPE_UNKNOWN, OcaBlobFixedLen<6>());
}

// Service types of the registrations still active, in log order, so whole lists can be compared at
// once.
std::vector<std::string> ActiveTypes(const RegistrationLog& log)
{
    std::vector<std::string> types;
    for (const RegistrationLog::Entry& entry : log.Active())
    {
        types.push_back(entry.type);
    }
    return types;
}

// The interface indexes of a system-interface list, in order.
std::vector<UINT32> IndexesOf(const OcaList<OcaNetworkSystemInterfaceID>& interfaces)
{
    // Converts each base item back to the OCP.1 form to read its index.
    std::vector<UINT32> indexes;
    for (OcaUint16 position(0); position < interfaces.GetCount(); ++position)
    {
        std::unique_ptr<Ocp1NetworkSystemInterfaceID> item(
            Ocp1NetworkSystemInterfaceID::CreateFromBase(interfaces.GetItem(position)));
        // An item that does not convert yields 0 instead of stopping the walk, so the mismatch
        // shows up in the comparison.
        indexes.push_back((nullptr == item) ? 0 : item->GetInterfaceIndex());
    }
    return indexes;
}

} // namespace

// The services around the sessions: notifications, device reset, control
// security, advertising, interfaces and statistics.
class Ocp1NetworkServicesTest : public Ocp1NetworkTest
{
protected:
    // The pool must be initialised before Notification decodes messages into it.
    Ocp1NetworkServicesTest() : m_parameterPool(0, 1024) { m_parameterPool.Initialize(); }
    ~Ocp1NetworkServicesTest() override
    {
        // The notifications hold buffers of the pool.
        m_notifications.clear();
        // Shutdown runs in the destructor body, before members are destroyed, so the clear above
        // is what returns the notifications' buffers before the pool goes.
        m_parameterPool.Shutdown();
    }

    // A notification decoded from its body; the fixture keeps it.
    const OcaMessageNotification* Notification(const std::vector<std::uint8_t>& body)
    {
        // Each decoded message stays in the fixture for the whole test, so the pointers handed to
        // SendNotifications remain valid.
        m_notifications.emplace_back(std::make_unique<Ocp1MessageNotification>(m_parameterPool));
        const OcaUint8* cursor(body.data());
        OcaUint32 bytesLeft(static_cast<OcaUint32>(body.size()));
        // A failed Unmarshal is recorded as a failure, but the message is still returned so the
        // test can go on.
        EXPECT_TRUE(m_notifications.back()->Unmarshal(bytesLeft, &cursor, m_reader));
        return m_notifications.back().get();
    }

    // A network built like the controller runtime's, but with the given
    // interfaces and domain.
    Ocp1Network& MakeNetworkWith(const OcaList<Ocp1NetworkSystemInterfaceID>& interfaces, const OcaString& domain)
    {
        // Replaces any earlier network. Node-7 is the node ID that the interface tests later see
        // as the registered name.
        m_network = std::make_unique<Ocp1Network>(ProcessDeviceServices(), NETWORK_ONO, true, OcaString("ControlNetwork"),
                                                  Ocp1NetworkNodeID(OcaString("Node-7")), interfaces,
                                                  std::vector<std::string>(1, RUNTIME_TXT_RECORD), domain);
        // A failed Initialize is recorded, but the network is still returned for the test to
        // inspect.
        EXPECT_TRUE(m_network->Initialize(0, 0, 0, BUFFER_SIZE));
        return *m_network;
    }

    // Connects the peer to the insecure listen socket and answers the
    // session the network accepted for it.
    OcaSessionID ConnectPeer(PeerSocket& peer)
    {
        // Requires a started network, since it needs the insecure listen socket's port.
        EXPECT_TRUE(peer.Connect(m_network->GetInsecureListenSocketPort()));
        OcaSessionList sessions;
        // Runs passes until the network reports the accepted connection. If the accept never
        // comes, the test fails and OCA_INVALID_SESSIONID is returned.
        EXPECT_TRUE(PassUntil([&]() {
            m_network->GetNewConnections(sessions);
            return !sessions.empty();
        }));
        return sessions.empty() ? OCA_INVALID_SESSIONID : sessions.front();
    }

    // An outgoing session to the network's own listen socket: its peer is
    // 127.0.0.1.
    OcaSessionID ConnectToSelf()
    {
        // Connecting the network to its own listen port creates two sessions: this outgoing one
        // and the one the listen socket accepts. Only the outgoing session is returned here.
        OcaSessionID session(OCA_INVALID_SESSIONID);
        EXPECT_EQ(OCASTATUS_OK,
                  m_network->Connect(static_cast<OcaUint16>(0),
                                     Ocp1ConnectParameters(OcaString("127.0.0.1"),
                                                           m_network->GetInsecureListenSocketPort(), IPV4, nullptr,
                                                           OcaString(), false, OcaString()),
                                     session));
        return session;
    }

    // Hands every queued message back; answers the notification targets.
    std::vector<OcaONo> DrainMessages()
    {
        // Each message is handed back with ReturnMessage after its target is read, so every taken
        // message goes back to the network.
        std::vector<OcaONo> targets;
        OcaBoolean moreComing(true);
        // Bounded: a network that always promises more fails here.
        for (int taken(0); moreComing; ++taken)
        {
            // taken counts rounds, so a network that keeps setting moreComing is cut off after
            // MAX_PENDING_MESSAGES + 1 rounds.
            if (taken > MAX_PENDING_MESSAGES)
            {
                ADD_FAILURE() << "more than " << MAX_PENDING_MESSAGES << " messages pending";
                break;
            }
            OcaMessageSessionID next;
            m_network->GetFirstPendingMessage(next, moreComing);
            if (nullptr != next.message)
            {
                // Messages taken from datagrams belong to no session.
                EXPECT_EQ(OCA_INVALID_SESSIONID, next.sessionID);
                const OcaMessageNotification* notification(dynamic_cast<OcaMessageNotification*>(next.message));
                // Anything that is not a notification is recorded as OCA_INVALID_ONO, so it shows
                // up as a mismatch.
                targets.push_back((nullptr == notification) ? OCA_INVALID_ONO : notification->GetTargetONo());
                m_network->ReturnMessage(next.message);
            }
        }
        return targets;
    }

    // Needs both the exact level and the message as MessageOf gives it. WaitForLog, by contrast,
    // checks only the message.
    bool LoggedAt(UINT8 level, const std::string& text) const
    {
        // Log() is not const, hence the cast.
        for (const RecordingLogSink::Line& line : const_cast<Ocp1NetworkServicesTest*>(this)->Log().Lines())
        {
            if ((level == line.level) && (RecordingLogSink::MessageOf(line.text) == text))
            {
                return true;
            }
        }
        return false;
    }

    // Keeps running passes until the message is logged, because datagrams are handled and logged
    // only during passes. Returns false once the bounded wait ends.
    bool WaitForLog(const std::string& text)
    {
        return PassUntil([&]() { return Log().HasMessage(text); });
    }

    OcaMessageParameters::Pool m_parameterPool;
    std::vector<std::unique_ptr<Ocp1MessageNotification>> m_notifications;
    // Used to unmarshal the notification bodies.
    const Ocp1Reader m_reader;
    // Receives the property-changed events of networks subscribed to event 1.1.
    RecordingEventDelegate m_events;
};

// ---------------------------------------------------------------------------
// Sending notifications

TEST_F(Ocp1NetworkServicesTest, ReliableNotificationsTravelAsOnePduOverTheSession)
{
    // A started network is needed for the listen socket the peer connects to.
    MakeStartedNetwork();
    PeerSocket peer(SOCK_STREAM);
    const OcaSessionID session(ConnectPeer(peer));
    ASSERT_NE(OCA_INVALID_SESSIONID, session);

    // Both messages are handed over in a single SendNotifications call.
    const std::vector<const OcaMessageNotification*> messages{Notification(NotificationBody(0x1000)),
                                                              Notification(NotificationBody(0x1002))};
    // The address plays no part in reliable delivery.
    EXPECT_EQ(OCASTATUS_OK,
              m_network->SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, session, OcaNetworkAddress(), messages));

    // One PDU carries both messages: a head with type 2, count 2 and 46 body bytes (2 × 23), then
    // the two bodies back to back.
    const std::vector<std::uint8_t> expected(
        Concat({PduHead(2, 2, 46), NotificationBody(0x1000), NotificationBody(0x1002)}));
    EXPECT_EQ(ToHex(peer.ReadStream(expected.size())), ToHex(expected));
    // The size field 0x37 = 55 = 9 + 46, and the final 00 02 is the count of two.
    EXPECT_EQ(ToHex(PduHead(2, 2, 46)), "3B 00 01 00 00 00 37 02 00 02");

    // A session without a connection cannot be reached.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, m_network->SendNotifications(OCANOTIFICATIONDELIVERYMODE_RELIABLE, session + 100,
                                                                   OcaNetworkAddress(), messages));
}

// Fast delivery needs no session: the network sends to the address it is given.
TEST_F(Ocp1NetworkServicesTest, FastNotificationsTravelOneDatagramEach)
{
    MakeStartedNetwork();
    PeerSocket subscriber(SOCK_DGRAM);
    ASSERT_TRUE(subscriber.Bound());

    // The middle message has a 3-byte context, so its body is 26 bytes.
    const std::vector<const OcaMessageNotification*> messages{Notification(NotificationBody(0x1000)),
                                                              Notification(NotificationBody(0x1001, 3)),
                                                              Notification(NotificationBody(0x1002))};
    EXPECT_EQ(OCASTATUS_OK,
              m_network->SendNotifications(OCANOTIFICATIONDELIVERYMODE_FAST, 0,
                                           Ocp1NetworkAddress(OcaString("127.0.0.1"), subscriber.Port()), messages));

    // Sync byte, version 1, size 9 + 23, type notification, count 1, body.
    EXPECT_EQ(ToHex(subscriber.ReceiveDatagram()),
              "3B 00 01 00 00 00 20 02 00 01 "
              "00 00 00 17 00 00 10 00 00 03 00 01 02 00 00 00 00 10 01 00 01 00 01");
    // Each datagram holds a single-message PDU sized to its own body: 26 here, then 23.
    EXPECT_EQ(ToHex(subscriber.ReceiveDatagram()), ToHex(Concat({PduHead(2, 1, 26), NotificationBody(0x1001, 3)})));
    EXPECT_EQ(ToHex(subscriber.ReceiveDatagram()), ToHex(Concat({PduHead(2, 1, 23), NotificationBody(0x1002)})));
    // Checks with no wait that no fourth datagram arrived.
    EXPECT_TRUE(subscriber.ReceiveDatagram(0).empty());
}

TEST_F(Ocp1NetworkServicesTest, FastNotificationLargerThanTheDataBufferIsSkipped)
{
    // 64 bytes hold a datagram of 1 + 9 + 23 + 31 bytes, not one more.
    MakeNetwork(OcaList<Ocp1NetworkSystemInterfaceID>(), OcaString(), 0, 0, 0, 64);
    // Startup opens the send socket that fast delivery uses.
    ASSERT_EQ(OCASTATUS_OK, m_network->Startup());
    PeerSocket subscriber(SOCK_DGRAM);

    // The first body has 32 context bytes: 1 sync + 9 head + 55 body = 65 bytes, one more than the
    // buffer. The second, with 31, comes to exactly 64 and is sent. Skipping the first does not
    // make the call fail.
    const std::vector<const OcaMessageNotification*> messages{Notification(NotificationBody(0x1000, 32)),
                                                              Notification(NotificationBody(0x1001, 31))};
    EXPECT_EQ(OCASTATUS_OK,
              m_network->SendNotifications(OCANOTIFICATIONDELIVERYMODE_FAST, 0,
                                           Ocp1NetworkAddress(OcaString("127.0.0.1"), subscriber.Port()), messages));

    // 23 + 31 = 54 body bytes in the header of the one datagram that went out.
    EXPECT_EQ(ToHex(subscriber.ReceiveDatagram()), ToHex(Concat({PduHead(2, 1, 54), NotificationBody(0x1001, 31)})));
    EXPECT_TRUE(subscriber.ReceiveDatagram(0).empty());
    // The skipped message leaves only this warning.
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_WARNING, "Fast notification of 65 bytes does not fit the 64-byte buffer, not sent"));
}

TEST_F(Ocp1NetworkServicesTest, FastNotificationsThatCannotBeDeliveredAreRefused)
{
    PeerSocket subscriber(SOCK_DGRAM);
    const Ocp1NetworkAddress subscriberAddress(OcaString("127.0.0.1"), subscriber.Port());
    const std::vector<const OcaMessageNotification*> messages{Notification(NotificationBody(0x1000))};

    // Before Startup there is no send socket.
    MakeNetwork();
    // Without a send socket the call is refused with PARAMETER_ERROR and a generic warning.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR,
              m_network->SendNotifications(OCANOTIFICATIONDELIVERYMODE_FAST, 0, subscriberAddress, messages));
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_WARNING, "Unable to deliver fast notification"));

    ASSERT_EQ(OCASTATUS_OK, m_network->Startup());
    Log().Clear();
    // An empty base address is not an OCP.1 network address, so it is refused with its own
    // warning.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR,
              m_network->SendNotifications(OCANOTIFICATIONDELIVERYMODE_FAST, 0, OcaNetworkAddress(), messages));
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_WARNING, "Incorrect network address for fast notification delivery"));

    Log().Clear();
    // A delivery mode value that is neither reliable nor fast is refused without any log line.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR,
              m_network->SendNotifications(static_cast<OcaNotificationDeliveryMode>(3), 0, subscriberAddress, messages));
    EXPECT_EQ(0u, Log().Count());

    // After Shutdown the send socket is gone again.
    ASSERT_EQ(OCASTATUS_OK, m_network->Shutdown());
    // After Shutdown the call fails as it did before Startup.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR,
              m_network->SendNotifications(OCANOTIFICATIONDELIVERYMODE_FAST, 0, subscriberAddress, messages));
    // None of the refused calls put anything on the wire.
    EXPECT_TRUE(subscriber.ReceiveDatagram(0).empty());
}

TEST_F(Ocp1NetworkServicesTest, FastDestinationMustBeThePeerOfTheSubscribingSession)
{
    MakeStartedNetwork();
    const OcaSessionID session(ConnectToSelf());
    ASSERT_NE(OCA_INVALID_SESSIONID, session);
    // The command handler learns the session on its pass.
    OcaCommandHandlerController::GetInstance().RunWithTimeout(0);

    // Asked as the subscription manager asks: through the handler's sink.
    IOcaNotificationSink& sink(OcaCommandHandlerController::GetInstance().GetNotificationSink());
    EXPECT_TRUE(sink.IsFastDestinationOfSession(session, Ocp1NetworkAddress(OcaString("127.0.0.1"), 5000)));
    EXPECT_FALSE(sink.IsFastDestinationOfSession(session, Ocp1NetworkAddress(OcaString("127.0.0.2"), 5000)));
    EXPECT_FALSE(sink.IsFastDestinationOfSession(session, Ocp1NetworkAddress(OcaString(), 5000)));
    EXPECT_FALSE(sink.IsFastDestinationOfSession(session, OcaNetworkAddress()));
    EXPECT_FALSE(sink.IsFastDestinationOfSession(session + 100, Ocp1NetworkAddress(OcaString("127.0.0.1"), 5000)));
}

// ---------------------------------------------------------------------------
// Receiving fast notifications

class Ocp1NetworkFastReceiveTest : public Ocp1NetworkServicesTest
{
protected:
    void SetUp() override
    {
        Ocp1NetworkServicesTest::SetUp();
        MakeStartedNetwork();
        // Port 0 lets the system pick; the chosen port is read back for the device to send to.
        ASSERT_TRUE(m_network->OpenUdpNotificationSocket(0));
        m_port = m_network->GetUdpNotificationSocketPort();
        ASSERT_NE(0, m_port);
        // Datagrams are taken only from devices this process connected to.
        m_session = ConnectToSelf();
        ASSERT_NE(OCA_INVALID_SESSIONID, m_session);
        // Both ends are sessions of this network: wait for the accepted one.
        OcaSessionList sessions;
        // The outgoing session and the accepted one may appear on different passes, so new
        // connections are collected until both are seen.
        ASSERT_TRUE(PassUntil([&]() {
            OcaSessionList more;
            m_network->GetNewConnections(more);
            sessions.insert(sessions.end(), more.begin(), more.end());
            return sessions.size() >= 2;
        }));
        ASSERT_TRUE(m_device.Bound());
    }

    // A single-notification datagram of 1 + 9 + 23 = 33 bytes.
    std::vector<std::uint8_t> Datagram(std::uint32_t target)
    {
        return Concat({PduHead(2, 1, 23), NotificationBody(target)});
    }

    // The device connected to; its datagrams come from 127.0.0.1 too.
    PeerSocket m_device{SOCK_DGRAM};
    // The network's UDP notification port that devices send to.
    std::uint16_t m_port = 0;
    // The outgoing session whose peer makes the device's datagrams acceptable.
    OcaSessionID m_session = OCA_INVALID_SESSIONID;
};

TEST_F(Ocp1NetworkFastReceiveTest, OneDatagramIsTakenPerPass)
{
    ASSERT_TRUE(m_device.SendTo(Datagram(0x2001), m_port));
    ASSERT_TRUE(m_device.SendTo(Datagram(0x2002), m_port));

    // PassUntil stops at the first pass that queued something.
    ASSERT_TRUE(PassUntil([&]() { return m_network->HasPendingMessage(); }));
    OcaMessageSessionID first;
    OcaBoolean moreComing(true);
    m_network->GetFirstPendingMessage(first, moreComing);
    ASSERT_NE(nullptr, first.message);
    EXPECT_EQ(OCA_INVALID_SESSIONID, first.sessionID);
    // Lines about it name its device by the sender's address.
    EXPECT_EQ("127.0.0.1", first.sender);
    // Only one of the two datagrams was taken on that pass, so nothing more is coming.
    EXPECT_FALSE(moreComing);
    EXPECT_EQ(OcaHeader::OCA_MSG_NTF, first.message->GetMessageType());
    // The message type was checked just above, so the static cast is sound here.
    EXPECT_EQ(0x2001u, static_cast<OcaMessageNotification*>(first.message)->GetTargetONo());
    m_network->ReturnMessage(first.message);
    // Nothing else was left from that pass.
    EXPECT_TRUE(DrainMessages().empty());

    // The second waits in the socket for the next pass.
    EXPECT_FALSE(m_network->HasPendingMessage());
    // A further pass reads the second datagram from the socket.
    ASSERT_TRUE(PassUntil([&]() { return m_network->HasPendingMessage(); }));
    EXPECT_EQ(std::vector<OcaONo>{0x2002}, DrainMessages());
}

TEST_F(Ocp1NetworkFastReceiveTest, DatagramsThatAreNoValidNotificationsAreLoggedAndDropped)
{
    // A well-formed 33-byte datagram, the base for the cases that alter a byte or append data.
    const std::vector<std::uint8_t> valid(Datagram(0x2001));
    // Body of a second notification, used both cut short and whole.
    const std::vector<std::uint8_t> second(NotificationBody(0x2002));
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> datagram;
        UINT8 level;
        std::string log;
        std::vector<OcaONo> queued;
    };
    // Each case sends one datagram and names the expected log text, its level, and which targets
    // get queued. Only a sound PDU whose second message is addressed to object 0 still queues its
    // valid first message, 0x2001; every other case queues nothing.
    const Case cases[] = {
        {"wrong sync byte", Concat({HexBytes("3A"), std::vector<std::uint8_t>(valid.begin() + 1, valid.end())}),
         OCA_LOG_LVL_ERROR, "Received data on notification socket does not start with sync value.", {}},
        // The header's size no longer matches the datagram: nothing of it is taken.
        {"second of two cut short",
         Concat({PduHead(2, 2, 46), NotificationBody(0x2001), std::vector<std::uint8_t>(second.begin(), second.end() - 1)}),
         OCA_LOG_LVL_ERROR, "Received datagram is not a valid OCP.1 message", {}},
        {"header size above the datagram length", Concat({PduHead(2, 1, 24), NotificationBody(0x2001)}),
         OCA_LOG_LVL_ERROR, "Received datagram is not a valid OCP.1 message", {}},
        {"header size below the datagram length", Concat({PduHead(2, 1, 22), NotificationBody(0x2001)}),
         OCA_LOG_LVL_ERROR, "Received datagram is not a valid OCP.1 message", {}},
        {"trailing bytes", Concat({valid, HexBytes("00")}), OCA_LOG_LVL_ERROR,
         "Received datagram is not a valid OCP.1 message", {}},
        {"second PDU in the datagram", Concat({valid, Datagram(0x2002)}), OCA_LOG_LVL_ERROR,
         "Received datagram is not a valid OCP.1 message", {}},
        {"count of 2 with one body", Concat({PduHead(2, 2, 23), NotificationBody(0x2001)}), OCA_LOG_LVL_ERROR,
         "Received datagram is not a valid OCP.1 message", {}},
        {"protocol version 2", Concat({HexBytes("3B 00 02"), std::vector<std::uint8_t>(valid.begin() + 3, valid.end())}),
         OCA_LOG_LVL_ERROR, "Received datagram is not a valid OCP.1 message", {}},
        {"second of two addressed to object 0", Concat({PduHead(2, 2, 46), NotificationBody(0x2001), NotificationBody(0)}),
         OCA_LOG_LVL_WARNING, "Received datagram is not a valid notification message", {0x2001}},
        {"command PDU", Concat({PduHead(1, 1, 23), NotificationBody(0x2001)}), OCA_LOG_LVL_WARNING,
         "Received datagram is not a notification message (type = CommandResponseRequired)", {}},
        {"header cut short", HexBytes("3B 00 01 00 00 00 20 02"), OCA_LOG_LVL_ERROR,
         "Received datagram is not a valid OCP.1 message", {}},
        {"keep-alive", HexBytes("3B 00 01 00 00 00 0B 04 00 01 00 05"), OCA_LOG_LVL_WARNING,
         "Received datagram is not a notification message (type = KeepAlive)", {}},
    };
    for (const Case& c : cases)
    {
        // Each case starts from an empty log, so the complaint count below sees only its own
        // lines.
        Log().Clear();
        ASSERT_TRUE(m_device.SendTo(c.datagram, m_port)) << c.name;
        // WaitForLog runs passes until the datagram has been handled and logged.
        EXPECT_TRUE(WaitForLog(c.log)) << c.name << ": " << ::testing::PrintToString(Log().Texts());
        EXPECT_TRUE(LoggedAt(c.level, c.log)) << c.name;
        // Draining also empties the queue, so nothing carries over to the next case.
        EXPECT_EQ(c.queued, DrainMessages()) << c.name;
        // One line tells why the datagram was dropped.
        std::size_t complaints = 0;
        for (const RecordingLogSink::Line& line : Log().Lines())
        {
            // Counting levels up to WARNING also takes in the ERROR lines, since the ERROR cases
            // also expect exactly one complaint.
            complaints += (line.level <= OCA_LOG_LVL_WARNING) ? 1 : 0;
        }
        EXPECT_EQ(1u, complaints) << c.name << ": " << ::testing::PrintToString(Log().Texts());
    }

    // A count of 2 with both bodies present queues both, over two passes.
    ASSERT_TRUE(m_device.SendTo(Concat({PduHead(2, 2, 46), NotificationBody(0x2001), second}), m_port));
    // The first pass queues only the first message of the two-message PDU.
    ASSERT_TRUE(PassUntil([&]() { return m_network->HasPendingMessage(); }));
    EXPECT_EQ(std::vector<OcaONo>{0x2001}, DrainMessages());
    // The second message waits in the network, not in the socket, so it is pending without another
    // pass.
    EXPECT_TRUE(m_network->HasPendingMessage());
    EXPECT_EQ(std::vector<OcaONo>{0x2002}, DrainMessages());
}

TEST_F(Ocp1NetworkFastReceiveTest, AnEmptyDatagramQueuesNothing)
{
    // A zero-length datagram.
    ASSERT_TRUE(m_device.SendTo(std::vector<std::uint8_t>(), m_port));
    Log().Clear();
    // The datagram is waiting already, so the pass does not block.
    Pass(gs_waitMs);
    EXPECT_FALSE(m_network->HasPendingMessage());
    // The empty datagram is dropped silently, without a log line.
    EXPECT_EQ(0u, Log().Count()) << ::testing::PrintToString(Log().Texts());

    // The socket still takes valid datagrams afterwards.
    ASSERT_TRUE(m_device.SendTo(Datagram(0x2003), m_port));
    ASSERT_TRUE(PassUntil([&]() { return m_network->HasPendingMessage(); }));
    EXPECT_EQ(std::vector<OcaONo>{0x2003}, DrainMessages());
}

TEST_F(Ocp1NetworkFastReceiveTest, DatagramFromAHostWithoutSessionIsDropped)
{
    PeerSocket stranger(SOCK_DGRAM, "127.0.0.2");
    ASSERT_TRUE(stranger.Bound());
    ASSERT_TRUE(stranger.SendTo(Datagram(0x2004), m_port));
    EXPECT_TRUE(WaitForLog("Notification datagram from 127.0.0.2 dropped: no session with that peer"));
    EXPECT_TRUE(DrainMessages().empty());
}

// The sender must be the peer of an outgoing session that is still there:
// once it is disconnected, its device's datagrams are dropped.
TEST_F(Ocp1NetworkFastReceiveTest, DatagramFromThePeerOfADisconnectedSessionIsDropped)
{
    ASSERT_TRUE(m_network->Disconnect(m_session));
    ASSERT_TRUE(m_device.SendTo(Datagram(0x2005), m_port));
    EXPECT_TRUE(WaitForLog("Notification datagram from 127.0.0.1 dropped: no session with that peer"));
    EXPECT_TRUE(DrainMessages().empty());
}

TEST_F(Ocp1NetworkFastReceiveTest, DatagramFromThePeerOfAnAcceptedSessionIsDroppedAndTheDropLogIsRateLimited)
{
    // A host that connected to this process, not one it connected to.
    PeerSocket controller(SOCK_STREAM, "127.0.0.2");
    ASSERT_TRUE(controller.Bound());
    ASSERT_NE(OCA_INVALID_SESSIONID, ConnectPeer(controller));
    PeerSocket forger(SOCK_DGRAM, "127.0.0.2");
    ASSERT_TRUE(forger.Bound());
    Log().Clear();
    // Twenty drops from the same host.
    for (int datagram(0); datagram < 20; ++datagram)
    {
        ASSERT_TRUE(forger.SendTo(Datagram(0x2005), m_port));
    }
    // The device's own datagram, sent last, still comes through.
    ASSERT_TRUE(m_device.SendTo(Datagram(0x2006), m_port));
    // The device's datagram is queued after the forger's datagrams have been dropped.
    ASSERT_TRUE(PassUntil([&]() { return m_network->HasPendingMessage(); }));
    EXPECT_EQ(std::vector<OcaONo>{0x2006}, DrainMessages());
    const std::vector<std::string> texts(Log().Texts());
    // Despite 20 drops, only one drop line is logged.
    EXPECT_EQ(1, std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
                  return std::string::npos != text.find(" dropped: no session with that peer");
              })) << ::testing::PrintToString(texts);
    EXPECT_TRUE(Log().HasMessage("Notification datagram from 127.0.0.2 dropped: no session with that peer"));
}

// ---------------------------------------------------------------------------
// Device reset

class Ocp1NetworkDeviceResetTest : public Ocp1NetworkServicesTest
{
protected:
    void SetUp() override
    {
        Ocp1NetworkServicesTest::SetUp();
        MakeStartedNetwork();
        m_session = ConnectPeer(m_controller);
        ASSERT_NE(OCA_INVALID_SESSIONID, m_session);
        // FreeUdpPort's probe is already closed, so SetResetKey can bind the port.
        m_resetPort = FreeUdpPort();
        ASSERT_EQ(OCASTATUS_OK, m_network->SetResetKey(KeyBlob(gs_key),
                                                       Ocp1NetworkAddress(OcaString(), m_resetPort), m_session));
        // The network now holds the reset port.
        ASSERT_TRUE(UdpPortInUse(m_resetPort));
    }

    // Sends the datagram from the controller's host.
    void Send(const std::vector<std::uint8_t>& datagram, const char* from = "127.0.0.1")
    {
        // A fresh sender for each datagram, bound to `from` so the network sees that host as the
        // source.
        PeerSocket sender(SOCK_DGRAM, from);
        ASSERT_TRUE(sender.Bound());
        ASSERT_TRUE(sender.SendTo(datagram, m_resetPort));
    }

    // Its connection gives the network the session that sets the reset key.
    PeerSocket m_controller{SOCK_STREAM};
    OcaSessionID m_session = OCA_INVALID_SESSIONID;
    std::uint16_t m_resetPort = 0;
};

TEST_F(Ocp1NetworkDeviceResetTest, MatchingDatagramIsTakenOnceAndClosesTheSocket)
{
    Send(ResetDatagram(Ocp1Network::DEVICE_RESET_SENTINEL, gs_key));
    // The request is raised on a pass once the matching datagram has been read.
    EXPECT_TRUE(PassUntil([&]() { return m_network->HasReceivedDeviceResetRequest(); }));
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_INFO, "Received DeviceReset message"));
    // Read once.
    EXPECT_FALSE(m_network->HasReceivedDeviceResetRequest());
    // One request per key set: the socket is gone.
    EXPECT_FALSE(UdpPortInUse(m_resetPort));
    // A further pass raises no new request.
    Pass();
    EXPECT_FALSE(m_network->HasReceivedDeviceResetRequest());
}

TEST_F(Ocp1NetworkDeviceResetTest, DatagramsThatDoNotMatchAreLoggedAndTheSocketStays)
{
    Key otherKey(gs_key);
    // Flipping the last bit gives a key that differs in one bit only.
    otherKey[15] ^= 0x01;
    // One byte longer than a valid datagram: 25 bytes.
    std::vector<std::uint8_t> longer(ResetDatagram(Ocp1Network::DEVICE_RESET_SENTINEL, gs_key));
    longer.push_back(0x00);
    // A valid 24-byte datagram; its first 23 bytes give the short case.
    const std::vector<std::uint8_t> exact(ResetDatagram(Ocp1Network::DEVICE_RESET_SENTINEL, gs_key));
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> datagram;
        const char* from;
        UINT8 level;
        const char* log;
    };
    // Wrong content and wrong length are logged at the levels given here. A valid datagram from a
    // host that is not the key's session peer only draws a warning.
    const Case cases[] = {
        {"wrong key", ResetDatagram(Ocp1Network::DEVICE_RESET_SENTINEL, otherKey), "127.0.0.1", OCA_LOG_LVL_INFO,
         "Reset key did not match set key"},
        {"wrong sentinel", ResetDatagram(Ocp1Network::DEVICE_RESET_SENTINEL ^ 1u, gs_key), "127.0.0.1",
         OCA_LOG_LVL_ERROR, "Incorrect sentinel received"},
        {"23 bytes", std::vector<std::uint8_t>(exact.begin(), exact.end() - 1), "127.0.0.1", OCA_LOG_LVL_ERROR,
         "Invalid length (23) message received on DeviceReset socket"},
        // A longer datagram is not cut to a valid one.
        {"25 bytes", longer, "127.0.0.1", OCA_LOG_LVL_ERROR,
         "Invalid length (25) message received on DeviceReset socket"},
        {"empty", std::vector<std::uint8_t>(), "127.0.0.1", OCA_LOG_LVL_ERROR,
         "Invalid length (0) message received on DeviceReset socket"},
        {"not the peer that set the key", exact, "127.0.0.2", OCA_LOG_LVL_WARNING,
         "DeviceReset message from 127.0.0.2 ignored: it is not the peer that set the reset key"},
    };
    // After each refused datagram, the request flag stays false and the reset port stays bound.
    for (const Case& c : cases)
    {
        Log().Clear();
        Send(c.datagram, c.from);
        EXPECT_TRUE(WaitForLog(c.log)) << c.name << ": " << ::testing::PrintToString(Log().Texts());
        EXPECT_TRUE(LoggedAt(c.level, c.log)) << c.name;
        EXPECT_FALSE(m_network->HasReceivedDeviceResetRequest()) << c.name;
        EXPECT_TRUE(UdpPortInUse(m_resetPort)) << c.name;
    }

    // The socket stayed open and the key is still the one set.
    Send(exact);
    EXPECT_TRUE(PassUntil([&]() { return m_network->HasReceivedDeviceResetRequest(); }));
}

TEST_F(Ocp1NetworkDeviceResetTest, NewKeyReplacesTheSocketAndBadAddressesAreRefused)
{
    // Not an OCP.1 address: refused, the open socket stays.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, m_network->SetResetKey(KeyBlob(gs_key), OcaNetworkAddress(), m_session));
    // The refusal leaves the socket from SetUp bound.
    EXPECT_TRUE(UdpPortInUse(m_resetPort));

    // Port 0 closes the open socket and opens none.
    EXPECT_EQ(OCASTATUS_PARAMETER_OUT_OF_RANGE,
              m_network->SetResetKey(KeyBlob(gs_key), Ocp1NetworkAddress(OcaString(), 0), m_session));
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_ERROR, "Specific port should be given"));
    EXPECT_FALSE(UdpPortInUse(m_resetPort));
    // The old port no longer answers, so a valid datagram raises nothing.
    Send(ResetDatagram(Ocp1Network::DEVICE_RESET_SENTINEL, gs_key));
    Pass();
    EXPECT_FALSE(m_network->HasReceivedDeviceResetRequest());

    // A port in use cannot be bound.
    PeerSocket occupant(SOCK_DGRAM);
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR,
              m_network->SetResetKey(KeyBlob(gs_key), Ocp1NetworkAddress(OcaString(), occupant.Port()), m_session));
    // The log line names the port that could not be bound.
    EXPECT_TRUE(Log().HasMessage("Unable to bind socket to port " + std::to_string(occupant.Port())));

    // A key set for a session this network does not have accepts no datagram.
    ASSERT_EQ(OCASTATUS_OK, m_network->SetResetKey(KeyBlob(gs_key), Ocp1NetworkAddress(OcaString(), m_resetPort),
                                                   m_session + 100));
    Log().Clear();
    Send(ResetDatagram(Ocp1Network::DEVICE_RESET_SENTINEL, gs_key));
    EXPECT_TRUE(WaitForLog("DeviceReset message from 127.0.0.1 ignored: it is not the peer that set the reset key"));
    EXPECT_FALSE(m_network->HasReceivedDeviceResetRequest());

    // Shutdown closes the socket.
    ASSERT_EQ(OCASTATUS_OK, m_network->Shutdown());
    EXPECT_FALSE(UdpPortInUse(m_resetPort));
}

TEST_F(Ocp1NetworkServicesTest, TeardownClosesADeviceResetSocketSetWhileStopped)
{
    // The key reaches every registered network, started or not.
    MakeNetwork();
    const std::uint16_t resetPort(FreeUdpPort());
    // OCA_INVALID_SESSIONID: no session owns this key, and the network has not started.
    ASSERT_EQ(OCASTATUS_OK,
              m_network->SetResetKey(KeyBlob(gs_key), Ocp1NetworkAddress(OcaString(), resetPort), OCA_INVALID_SESSIONID));
    ASSERT_TRUE(UdpPortInUse(resetPort));
    // Teardown closes the reset socket even though Startup never ran.
    m_network->Teardown();
    EXPECT_FALSE(UdpPortInUse(resetPort));
    m_network.reset();
}

TEST_F(Ocp1NetworkServicesTest, CommandHandlerResetsTheDeviceOnceForAMatchingDatagram)
{
    MakeStartedNetwork();
    // The recorder's count is static, so it is cleared before the test relies on it.
    SoftResetRecorder::Clear();
    const OcaSessionID session(ConnectToSelf());
    ASSERT_NE(OCA_INVALID_SESSIONID, session);

    // The key travels device manager, network manager, network.
    const std::uint16_t resetPort(FreeUdpPort());
    // The key is set through the device manager, not on the network directly.
    ASSERT_EQ(OCASTATUS_OK, OcaDeviceManager::GetInstance().SetResetKey(
                                KeyBlob(gs_key), Ocp1NetworkAddress(OcaString(), resetPort), session));
    PeerSocket sender(SOCK_DGRAM);
    const std::vector<std::uint8_t> datagram(ResetDatagram(Ocp1Network::DEVICE_RESET_SENTINEL, gs_key));
    ASSERT_TRUE(sender.SendTo(datagram, resetPort));

    OcaCommandHandlerController& handler(OcaCommandHandlerController::GetInstance());
    // Runs handler passes of 20 ms until a soft reset is recorded or the bound runs out. The
    // result is discarded because the count check below reports any failure.
    static_cast<void>(WaitUntil([]() { return 0 != SoftResetRecorder::Count(); },
                                std::chrono::milliseconds(gs_waitMs), [&]() { handler.RunWithTimeout(20); }));
    EXPECT_EQ(1, SoftResetRecorder::Count());

    // The socket is closed: a second datagram resets nothing.
    EXPECT_FALSE(UdpPortInUse(resetPort));
    // Sending may succeed with nobody listening; the result does not matter here.
    static_cast<void>(sender.SendTo(datagram, resetPort));
    // Gives the handler three passes to act on the second datagram if anything still read it.
    for (int pass = 0; pass < 3; ++pass)
    {
        handler.RunWithTimeout(0);
    }
    EXPECT_EQ(1, SoftResetRecorder::Count());
    // Cleared so the static count does not leak into later tests.
    SoftResetRecorder::Clear();
}

// ---------------------------------------------------------------------------
// Control security

class Ocp1NetworkSecurityTest : public Ocp1NetworkServicesTest
{
protected:
    void SetUp() override
    {
        Ocp1NetworkServicesTest::SetUp();
        // With secure control data allowed, the network also registers _ocasec._tcp, as the first
        // check of the next test sees.
        ASSERT_TRUE(OcaSecurityManager::GetInstance().SetAllowSecureControlData(true));
    }
};

TEST_F(Ocp1NetworkSecurityTest, EnablingDropsInsecureListeningAndSessionsOnTheNextPass)
{
    Ocp1Network& network(MakeStartedNetwork());
    EXPECT_EQ((std::vector<std::string>{"_oca._tcp", "_ocasec._tcp"}), ActiveTypes(Registrations()));
    PeerSocket peer(SOCK_STREAM);
    const OcaSessionID session(ConnectPeer(peer));
    ASSERT_NE(OCA_INVALID_SESSIONID, session);

    // Enabling only records the request.
    EXPECT_TRUE(network.EnableControlSecurity());
    // Nothing happens before the pass.
    EXPECT_NE(0, network.GetInsecureListenSocketPort());
    // Both registrations are still active until the pass.
    EXPECT_EQ(2u, Registrations().Active().size());

    // The pass closes the insecure listen socket, withdraws _oca._tcp, and drops the insecure
    // session, which is reported as lost.
    Pass();
    EXPECT_EQ(std::vector<std::string>{"_ocasec._tcp"}, ActiveTypes(Registrations()));
    EXPECT_EQ(0, network.GetInsecureListenSocketPort());
    OcaSessionList lost;
    network.GetConnectionsLost(lost);
    EXPECT_EQ(OcaSessionList{session}, lost);
    // The peer sees its connection closed.
    EXPECT_TRUE(peer.PeerClosed());
    EXPECT_FALSE(Log().Contains("Unable to enable control security"));

    // Disabling brings insecure listening and advertising back.
    EXPECT_TRUE(network.DisableControlSecurity());
    const OcaUint16 port(network.GetInsecureListenSocketPort());
    EXPECT_NE(0, port);
    ASSERT_EQ(2u, Registrations().Active().size());
    // The insecure registration is added again after the secure one, with the new listen port.
    EXPECT_EQ("_oca._tcp", Registrations().Active().back().type);
    EXPECT_EQ(port, Registrations().Active().back().port);
    PeerSocket again(SOCK_STREAM);
    // The reopened listen socket accepts connections again.
    EXPECT_NE(OCA_INVALID_SESSIONID, ConnectPeer(again));

    // A second disable finds insecure control in place: it fails and takes
    // insecure control down rather than leave it half set up.
    EXPECT_FALSE(network.DisableControlSecurity());
    // The failed second disable leaves no insecure listen socket and only the secure registration.
    EXPECT_EQ(0, network.GetInsecureListenSocketPort());
    EXPECT_EQ(std::vector<std::string>{"_ocasec._tcp"}, ActiveTypes(Registrations()));
}

TEST_F(Ocp1NetworkServicesTest, EnablingWithoutSecureRegistrationChangesNothing)
{
    Ocp1Network& network(MakeStartedNetwork());
    const OcaUint16 port(network.GetInsecureListenSocketPort());
    PeerSocket peer(SOCK_STREAM);
    ASSERT_NE(OCA_INVALID_SESSIONID, ConnectPeer(peer));

    // Returns true here; the failure shows only on the pass, as a warning.
    EXPECT_TRUE(network.EnableControlSecurity());
    Pass();
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_WARNING, "Unable to enable control security"));
    // The insecure socket, its registration and the session all stay.
    EXPECT_EQ(port, network.GetInsecureListenSocketPort());
    EXPECT_EQ(std::vector<std::string>{"_oca._tcp"}, ActiveTypes(Registrations()));
    OcaSessionList lost;
    network.GetConnectionsLost(lost);
    EXPECT_TRUE(lost.empty());

    // The request was cleared: the next pass does not warn again.
    Log().Clear();
    Pass();
    EXPECT_FALSE(Log().Contains("Unable to enable control security"));
}

// ---------------------------------------------------------------------------
// Advertising

TEST_F(Ocp1NetworkServicesTest, RuntimeNetworkRegistersOnAllInterfacesWithItsRecords)
{
    // The device name set here becomes the advertised name.
    ASSERT_EQ(OCASTATUS_OK, OcaDeviceManager::GetInstance().SetDeviceName(OcaString("Desk-A")));
    Ocp1Network& network(MakeStartedNetwork());

    // Only one registration, because secure control is not allowed in this fixture.
    ASSERT_EQ(1u, Registrations().entries.size());
    const RegistrationLog::Entry& entry(Registrations().entries.front());
    // Index 0 stands for all interfaces when none are configured.
    EXPECT_EQ(0u, entry.interfaceIndex);
    EXPECT_EQ("Desk-A", entry.name);
    EXPECT_EQ("_oca._tcp", entry.type);
    EXPECT_EQ(network.GetInsecureListenSocketPort(), entry.port);
    EXPECT_EQ("local", entry.domain);
    // txtvers and protovers come before the runtime's own record.
    EXPECT_EQ((std::vector<std::string>{"txtvers=1", "protovers=1", RUNTIME_TXT_RECORD}), entry.txtRecords);
    EXPECT_FALSE(entry.disposed);
    // Secure control is not allowed here.
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_TRACE, "Trying to register incorrect services (bSecure = true)"));

    OcaNetworkNodeID advertised;
    // The advertised ID is read back and decoded to its text.
    ASSERT_EQ(OCASTATUS_OK, network.GetIDAdvertised(advertised));
    OcaString text;
    ASSERT_TRUE(Ocp1NetworkNodeID::GetValuesFromBase(advertised, text));
    EXPECT_EQ("Desk-A", text.GetString());
}

TEST_F(Ocp1NetworkServicesTest, NewAdvertisedIDRegistersUnderTheNewNameWhileReady)
{
    Ocp1Network& network(MakeStartedNetwork());
    ASSERT_TRUE(network.AddEventSubscription(OcaEventID(1, 1), m_events));

    // While ready, a new name withdraws the old registration and adds a new one: two entries in
    // the log, one active.
    EXPECT_EQ(OCASTATUS_OK, network.SetIDAdvertised(Ocp1NetworkNodeID(OcaString("Renamed"))));
    ASSERT_EQ(1u, Registrations().Active().size());
    EXPECT_EQ("Renamed", Registrations().Active().front().name);
    EXPECT_EQ(2u, Registrations().entries.size());
    // The change raises one property-changed event.
    ASSERT_EQ(1u, m_events.Count());
    // Emitter 9000, property 3.2 (IDAdvertised).
    EXPECT_EQ(0u, m_events.Hex(0).find("00 00 23 28 00 01 00 01 00 03 00 02")) << m_events.Hex(0);

    // A value that is not an OCP.1 node ID is refused.
    const std::vector<std::uint8_t> invalid(HexBytes("00 05 41"));
    // The refused value leaves the active registration under the previous name.
    EXPECT_NE(OCASTATUS_OK,
              network.SetIDAdvertised(OcaNetworkNodeID(OcaBlob(static_cast<OcaUint16>(invalid.size()), invalid.data()))));
    EXPECT_EQ("Renamed", Registrations().Active().front().name);

    // A stopped network takes the name and registers it at the next start.
    ASSERT_EQ(OCASTATUS_OK, network.Shutdown());
    // A stopped network keeps the name without registering it.
    EXPECT_EQ(OCASTATUS_OK, network.SetIDAdvertised(Ocp1NetworkNodeID(OcaString("Later"))));
    EXPECT_TRUE(Registrations().Active().empty());
    ASSERT_EQ(OCASTATUS_OK, network.Startup());
    ASSERT_EQ(1u, Registrations().Active().size());
    EXPECT_EQ("Later", Registrations().Active().front().name);
    // The subscription is removed before the network and m_events go away.
    network.RemoveEventSubscription(OcaEventID(1, 1));
}

TEST_F(Ocp1NetworkServicesTest, WithoutRegistrationServiceTheNetworkDoesNotStart)
{
    Ocp1Network& network(MakeNetwork());
    // The fake registration service is switched off before Startup looks for it.
    Registrations().noService = true;
    // Startup fails with PROCESSING_FAILED, stays stopped, and registers nothing.
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, network.Startup());
    OcaNetworkStatus status(OCANETWORKSTATUS_UNKNOWN);
    ASSERT_EQ(OCASTATUS_OK, network.GetStatus(status));
    EXPECT_EQ(OCANETWORKSTATUS_STOPPED, status);
    EXPECT_TRUE(Registrations().entries.empty());
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_ERROR, "No registration service available"));

    // With the service back the network starts on the sockets it kept.
    Registrations().noService = false;
    EXPECT_EQ(OCASTATUS_OK, network.Startup());
    EXPECT_EQ(1u, Registrations().Active().size());
}

TEST_F(Ocp1NetworkServicesTest, AFailedRegistrationAfterARenameIsLoggedAndLeavesTheNetworkUnadvertised)
{
    Ocp1Network& network(MakeNetwork());
    ASSERT_EQ(OCASTATUS_OK, network.Startup());
    ASSERT_EQ(1u, Registrations().Active().size());
    // The service disappears after the network has started and registered.
    Registrations().noService = true;
    EXPECT_EQ(OCASTATUS_OK, network.SetIDAdvertised(Ocp1NetworkNodeID(OcaString("Renamed"))));
    // SetIDAdvertised still answers OK; the failure shows only in this log line.
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_ERROR, "Failed to register the services again after the advertised name "
                                            "changed (rc = 10); the network is not advertised"));
    EXPECT_TRUE(Registrations().Active().empty());
}

TEST_F(Ocp1NetworkServicesTest, AStartupWhoseListenSocketCannotBeBoundAnswers10AndStaysStopped)
{
    // Another socket already listens on the port the network asks for.
    const int blocker(::socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_LE(0, blocker);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length(sizeof(address));
    ASSERT_EQ(0, ::bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    ASSERT_EQ(0, ::listen(blocker, 1));
    ASSERT_EQ(0, ::getsockname(blocker, reinterpret_cast<sockaddr*>(&address), &length));
    const OcaUint16 port(ntohs(address.sin_port));

    // The last constructor argument asks for the blocker's port as the listen port.
    m_network = std::make_unique<Ocp1Network>(ProcessDeviceServices(), NETWORK_ONO, true, OcaString("ControlNetwork"),
                                              Ocp1NetworkNodeID(OcaString()), OcaList<Ocp1NetworkSystemInterfaceID>(),
                                              std::vector<std::string>(1, RUNTIME_TXT_RECORD), OcaString("local"),
                                              port);
    ASSERT_TRUE(m_network->Initialize(0, 0, 0, BUFFER_SIZE));
    // The failed bind makes Startup fail and leaves status STOPPED, listen port 0 and nothing
    // registered.
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, m_network->Startup());
    OcaNetworkStatus status(OCANETWORKSTATUS_UNKNOWN);
    ASSERT_EQ(OCASTATUS_OK, m_network->GetStatus(status));
    EXPECT_EQ(OCANETWORKSTATUS_STOPPED, status);
    EXPECT_EQ(0, m_network->GetInsecureListenSocketPort());
    EXPECT_TRUE(Registrations().entries.empty());
    ::close(blocker);
}

TEST_F(Ocp1NetworkServicesTest, RefusedRegistrationIsLoggedAndDropped)
{
    Ocp1Network& network(MakeNetwork());
    // The fake answers the first registration with ZC_SC_BAD_PARAM. Startup still succeeds; the
    // entry is logged but not active.
    Registrations().answers = {ZC_SC_BAD_PARAM};
    EXPECT_EQ(OCASTATUS_OK, network.Startup());
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_ERROR, "Failed to register service"));
    EXPECT_EQ(1u, Registrations().entries.size());
    EXPECT_TRUE(Registrations().Active().empty());
}

// ---------------------------------------------------------------------------
// Interfaces and statistics

class Ocp1NetworkInterfacesTest : public Ocp1NetworkServicesTest
{
protected:
    void SetUp() override
    {
        FakeInterfaces::Interface first;
        first.domainName = "a.lan";
        // These error counts add up with the second interface's: 3 + 10 = 13 tx and 4 + 20 = 24
        // rx.
        first.txErrors = 3;
        first.rxErrors = 4;
        FakeInterfaces::Interface second;
        second.domainName = "b.lan";
        second.ipAddress = "127.0.0.9";
        second.type = NETWORK_CONFIGURATION_STATIC;
        second.txErrors = 10;
        second.rxErrors = 20;
        // The interfaces must be in the factory template before the base SetUp builds the stack
        // from it.
        m_factory.m_template.m_interfaces = {{1, first}, {2, second}};
        Ocp1NetworkServicesTest::SetUp();
    }

    // Configured interface IDs carrying only their indexes, in the given order.
    OcaList<Ocp1NetworkSystemInterfaceID> Configured(std::initializer_list<UINT32> indexes)
    {
        OcaList<Ocp1NetworkSystemInterfaceID> list;
        for (UINT32 index : indexes)
        {
            list.Add(ConfiguredInterface(index));
        }
        return list;
    }

    // The network's current system-interface list; a failure to read it fails the test.
    OcaList<OcaNetworkSystemInterfaceID> Current()
    {
        OcaList<OcaNetworkSystemInterfaceID> interfaces;
        EXPECT_EQ(OCASTATUS_OK, m_network->GetSystemInterfaces(interfaces));
        return interfaces;
    }

    // Interface index and domain of each active registration, in log order.
    std::vector<std::pair<UINT32, std::string>> ActiveRegistrations()
    {
        std::vector<std::pair<UINT32, std::string>> result;
        for (const RegistrationLog::Entry& entry : Registrations().Active())
        {
            result.emplace_back(entry.interfaceIndex, entry.domain);
        }
        return result;
    }
};

TEST_F(Ocp1NetworkInterfacesTest, ConfiguredInterfacesRegisterOneEachInTheirDomain)
{
    // The configured order, 2 then 1, is kept in the list.
    Ocp1Network& network(MakeNetworkWith(Configured({2, 1}), OcaString()));
    EXPECT_EQ((std::vector<UINT32>{2, 1}), IndexesOf(Current()));
    std::unique_ptr<Ocp1NetworkSystemInterfaceID> resolved(
        Ocp1NetworkSystemInterfaceID::CreateFromBase(Current().GetItem(0)));
    ASSERT_NE(nullptr, resolved);
    // Address and type are filled in from fake interface 2 at Initialize.
    EXPECT_EQ("127.0.0.9", resolved->GetIPAddress().GetString());
    EXPECT_EQ(OCP1IPPARAMETERS_TYPE_STATIC, resolved->GetIPParametersType());

    ASSERT_EQ(OCASTATUS_OK, network.Startup());
    // One registration per interface, in its own domain, in configured order.
    EXPECT_EQ((std::vector<std::pair<UINT32, std::string>>{{2, "b.lan"}, {1, "a.lan"}}), ActiveRegistrations());
    for (const RegistrationLog::Entry& entry : Registrations().Active())
    {
        EXPECT_EQ("Node-7", entry.name);
        // Every registration carries the node name and the insecure listen port.
        EXPECT_EQ(network.GetInsecureListenSocketPort(), entry.port);
    }
}

TEST_F(Ocp1NetworkInterfacesTest, ARefusedInterfaceDoesNotKeepTheOthersUnregistered)
{
    Ocp1Network& network(MakeNetworkWith(Configured({1, 2}), OcaString()));
    // The first registration, for interface 1, is refused; interface 2 still registers.
    Registrations().answers = {ZC_SC_UNKNOWN};
    EXPECT_EQ(OCASTATUS_OK, network.Startup());
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_ERROR, "Failed to register service on interface 1"));
    EXPECT_EQ((std::vector<std::pair<UINT32, std::string>>{{2, "b.lan"}}), ActiveRegistrations());
}

TEST_F(Ocp1NetworkInterfacesTest, AConfiguredInterfaceThatCannotBeReadFailsInitialize)
{
    // Interface 2 will not answer when read.
    Interfaces().m_interfaces[2].answers = false;
    m_network = std::make_unique<Ocp1Network>(ProcessDeviceServices(), NETWORK_ONO, true, OcaString("ControlNetwork"),
                                              Ocp1NetworkNodeID(OcaString("N")), Configured({1, 2}),
                                              std::vector<std::string>(), OcaString());
    // One unreadable configured interface fails the whole Initialize.
    EXPECT_FALSE(m_network->Initialize(0, 0, 0, BUFFER_SIZE));
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_ERROR, "Failed to retrieve interface information for index 2"));
    OcaNetworkStatus status(OCANETWORKSTATUS_MAXIMUM);
    ASSERT_EQ(OCASTATUS_OK, m_network->GetStatus(status));
    // Status is still UNKNOWN because Initialize never completed.
    EXPECT_EQ(OCANETWORKSTATUS_UNKNOWN, status);
}

TEST_F(Ocp1NetworkInterfacesTest, AvailableInterfacesAreResolvedUpToTen)
{
    // Adds interfaces 3 to 12, making twelve available; only the first ten are resolved.
    for (UINT32 index = 3; index <= 12; ++index)
    {
        Interfaces().m_interfaces[index] = FakeInterfaces::Interface();
    }
    MakeNetwork();
    EXPECT_EQ((std::vector<UINT32>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), IndexesOf(Current()));

    // An interface that cannot be read ends the list without failing.
    DestroyNetwork();
    // With interface 4 unreadable, the list stops at 3 and only a warning is logged, not an error.
    Interfaces().m_interfaces[4].answers = false;
    MakeNetwork();
    EXPECT_EQ((std::vector<UINT32>{1, 2, 3}), IndexesOf(Current()));
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_WARNING, "Failed to retrieve interface information for index 4"));
}

TEST_F(Ocp1NetworkInterfacesTest, StatusChangeMovesTheInterfaceToTheEndAndAnnouncesTheList)
{
    Ocp1Network& network(MakeNetworkWith(Configured({1, 2}), OcaString()));
    ASSERT_TRUE(network.AddEventSubscription(OcaEventID(1, 1), m_events));

    // Interface 7 is not in the list: no event and no change.
    network.OnInterfaceStatusChanged(7, NETWORK_CONFIGURATION_DHCP, "10.0.0.7", 24, "", "", "a.lan", 10, true);
    EXPECT_EQ(0u, m_events.Count());
    EXPECT_EQ((std::vector<UINT32>{1, 2}), IndexesOf(Current()));

    // Only the speed changes: still one event.
    network.OnInterfaceStatusChanged(1, NETWORK_CONFIGURATION_DHCP, "127.0.0.1", 8, "", "", "a.lan", 100, true);
    ASSERT_EQ(1u, m_events.Count());
    // Emitter 9000, property 3.6 (SystemInterfaces), the list of both.
    EXPECT_EQ(0u, m_events.Hex(0).find("00 00 23 28 00 01 00 01 00 03 00 06 00 02")) << m_events.Hex(0);
    // The changed interface moves to the end, so 1 now follows 2.
    EXPECT_EQ((std::vector<UINT32>{2, 1}), IndexesOf(Current()));

    // Interface 2 changes address, mask length and type, and moves back to the end.
    network.OnInterfaceStatusChanged(2, NETWORK_CONFIGURATION_LINK_LOCAL, "169.254.1.2", 16, "gw", "dns", "b.lan",
                                     1000, false);
    ASSERT_EQ(2u, m_events.Count());
    const OcaList<OcaNetworkSystemInterfaceID> now(Current());
    ASSERT_EQ(2, now.GetCount());
    std::unique_ptr<Ocp1NetworkSystemInterfaceID> moved(Ocp1NetworkSystemInterfaceID::CreateFromBase(now.GetItem(1)));
    ASSERT_NE(nullptr, moved);
    EXPECT_EQ(2u, moved->GetInterfaceIndex());
    EXPECT_EQ("169.254.1.2", moved->GetIPAddress().GetString());
    EXPECT_EQ(16, moved->GetSubnetMaskLength());
    EXPECT_EQ(OCP1IPPARAMETERS_TYPE_LINK_LOCAL, moved->GetIPParametersType());
    // The MAC address stays the one read at Initialize.
    const OcaBlobFixedLen<6> mac(moved->GetMacAddress());
    EXPECT_EQ("02 00 00 00 00 02", ToHex(std::vector<OcaUint8>(mac.GetValue(), mac.GetValue() + 6)));
    // Stopped: nothing is registered again.
    EXPECT_TRUE(Registrations().entries.empty());
    network.RemoveEventSubscription(OcaEventID(1, 1));
}

// Only changes of the domain lead to a new registration here.
TEST_F(Ocp1NetworkInterfacesTest, DomainChangeWhileReadyRegistersAgain)
{
    Ocp1Network& network(MakeNetworkWith(Configured({1, 2}), OcaString()));
    ASSERT_EQ(OCASTATUS_OK, network.Startup());

    // A change of speed alone leaves the registrations as they were: still two entries.
    network.OnInterfaceStatusChanged(1, NETWORK_CONFIGURATION_DHCP, "127.0.0.1", 8, "", "", "a.lan", 5, true);
    EXPECT_EQ(2u, Registrations().entries.size());

    // The new domain on interface 1 makes both interfaces register again: interface 1 now comes
    // last in new.lan, and two entries are added.
    network.OnInterfaceStatusChanged(1, NETWORK_CONFIGURATION_DHCP, "127.0.0.1", 8, "", "", "new.lan", 5, true);
    EXPECT_EQ((std::vector<std::pair<UINT32, std::string>>{{2, "b.lan"}, {1, "new.lan"}}), ActiveRegistrations());
    EXPECT_EQ(4u, Registrations().entries.size());

    // A re-registration that fails is logged.
    Registrations().noService = true;
    // With the service gone, the re-registration fails and nothing stays active.
    network.OnInterfaceStatusChanged(2, NETWORK_CONFIGURATION_DHCP, "127.0.0.9", 8, "", "", "c.lan", 5, true);
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_ERROR,
                         "Failed to perform new insecure service registration on changed network information."));
    EXPECT_TRUE(Registrations().Active().empty());
}

TEST_F(Ocp1NetworkInterfacesTest, SystemInterfacesGoToThePlatform)
{
    MakeNetworkWith(Configured({1, 2}), OcaString());
    const Ocp1NetworkSystemInterfaceID wanted(1, OcaString("10.0.0.5"), 24, OcaString("10.0.0.1"),
                                              OcaString("10.0.0.2"), OcaString("x.lan"), true, 0,
                                              OCP1IPPARAMETERS_TYPE_STATIC, OcaBlobFixedLen<6>());
    OcaList<OcaNetworkSystemInterfaceID> request;
    request.Add(wanted);
    // A base ID that is not OCP.1.
    request.Add(OcaNetworkSystemInterfaceID());
    request.Add(wanted);

    // The second item is not OCP.1: the first stays applied, the third is not tried.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST, m_network->SetSystemInterfaces(request));
    ASSERT_EQ(1u, Interfaces().m_configurationCalls.size());
    const FakeInterfaces::ConfigurationCall& call(Interfaces().m_configurationCalls.front());
    EXPECT_EQ(1u, call.index);
    EXPECT_EQ(NETWORK_CONFIGURATION_STATIC, call.type);
    EXPECT_EQ("10.0.0.5", call.ipAddress);
    EXPECT_EQ(24, call.subnetMaskLength);
    EXPECT_EQ("10.0.0.1", call.defaultGateway);
    EXPECT_EQ("10.0.0.2", call.dnsServer);
    EXPECT_EQ("x.lan", call.domainName);

    // The list itself changes only when the platform reports back.
    EXPECT_EQ((std::vector<UINT32>{1, 2}), IndexesOf(Current()));

    // From now on the platform refuses configuration.
    Interfaces().m_acceptConfiguration = false;
    OcaList<OcaNetworkSystemInterfaceID> two;
    two.Add(wanted);
    two.Add(wanted);
    // The first refusal ends the call, so only one more configuration call is made: two in all.
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, m_network->SetSystemInterfaces(two));
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_ERROR, "Failed to set IP Parameters for index 1"));
    EXPECT_EQ(2u, Interfaces().m_configurationCalls.size());
}

TEST_F(Ocp1NetworkInterfacesTest, StatisticsAddUpTheInterfacesThatAnswer)
{
    Ocp1Network& network(MakeNetworkWith(Configured({1, 2}), OcaString()));
    ASSERT_TRUE(network.AddEventSubscription(OcaEventID(1, 1), m_events));

    OcaNetworkStatistics statistics;
    ASSERT_EQ(OCASTATUS_OK, network.GetStatistics(statistics));
    // 13 = 3 + 10 tx errors and 24 = 4 + 20 rx errors.
    EXPECT_EQ(OcaNetworkStatistics(13, 24), statistics);

    Interfaces().m_interfaces[2].statisticsAnswer = false;
    ASSERT_EQ(OCASTATUS_OK, network.GetStatistics(statistics));
    // Only interface 1 answers; interface 2's failure adds nothing and is logged as a warning.
    EXPECT_EQ(OcaNetworkStatistics(3, 4), statistics);
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_WARNING, "Unable to retrieve statistics for interface 2"));

    // Reset: one interface clearing is enough; the event carries 0 and 0.
    EXPECT_EQ(OCASTATUS_OK, network.ResetStatistics());
    EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_WARNING, "Unable to clear statistics for interface 2"));
    ASSERT_EQ(1u, m_events.Count());
    // Emitter 9000, property 3.8 (Statistics), 0 and 0, current changed.
    EXPECT_EQ("00 00 23 28 00 01 00 01 00 03 00 08 00 00 00 00 00 00 00 00 01", m_events.Hex(0));
    ASSERT_EQ(OCASTATUS_OK, network.GetStatistics(statistics));
    // After the reset, both sums read back as 0.
    EXPECT_EQ(OcaNetworkStatistics(0, 0), statistics);

    // No interface answers.
    Interfaces().m_interfaces[1].statisticsAnswer = false;
    // Preset so the test can see that a failed read leaves the statistics untouched.
    statistics = OcaNetworkStatistics(7, 7);
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, network.GetStatistics(statistics));
    EXPECT_EQ(OcaNetworkStatistics(7, 7), statistics);
    // With no interface able to clear, the reset fails and raises no event.
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, network.ResetStatistics());
    EXPECT_EQ(1u, m_events.Count());
    network.RemoveEventSubscription(OcaEventID(1, 1));
}

// Without the platform's network object.
class Ocp1NetworkNoPlatformTest : public Ocp1NetworkServicesTest
{
protected:
    // The OCP.1 host interface refuses to come up without a network object,
    // but the rest of the stack works.
    void SetUp() override
    {
        // Without interfaces in the factory, the host interface's Initialize fails, while the
        // device manager and the command handler still come up.
        m_factory.m_withInterfaces = false;
        ASSERT_FALSE(Ocp1HostInterface::GetInstance().Initialize(m_factory, 0, 0, 0));
        m_stackUp = true;
        ASSERT_TRUE(OcaDeviceManager::GetInstance().Initialize());
        ASSERT_TRUE(OcaCommandHandlerController::GetInstance().Initialize(BUFFER_SIZE));
    }
};

TEST_F(Ocp1NetworkNoPlatformTest, PlatformValuesAreRefused)
{
    // Built without configured interfaces, and not initialised before the calls below.
    m_network = std::make_unique<Ocp1Network>(ProcessDeviceServices(), NETWORK_ONO, true, OcaString("ControlNetwork"),
                                              Ocp1NetworkNodeID(OcaString("N")),
                                              OcaList<Ocp1NetworkSystemInterfaceID>(), std::vector<std::string>(),
                                              OcaString());
    OcaNetworkStatistics statistics;
    // Every call that needs the platform is refused.
    EXPECT_EQ(OCASTATUS_NOT_IMPLEMENTED, m_network->GetStatistics(statistics));
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, m_network->ResetStatistics());
    OcaList<OcaNetworkSystemInterfaceID> request;
    request.Add(ConfiguredInterface(1));
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, m_network->SetSystemInterfaces(request));
    // Nor can the network be initialised.
    EXPECT_FALSE(m_network->Initialize(0, 0, 0, BUFFER_SIZE));
}

// The values 4 and 200 below are held only because the type is fixed; an
// enumeration without a fixed type could not hold them.
static_assert(std::is_same<std::underlying_type<IPParametersType>::type, int>::value,
              "IPParametersType keeps its fixed underlying type");

TEST_F(Ocp1NetworkServicesTest, IPParametersTypesMapValueForValue)
{
    struct Case
    {
        int platform;
        int ocp1;
    };
    const Case known[] = {{NETWORK_CONFIGURATION_UNKNOWN, OCP1IPPARAMETERS_TYPE_UNKNOWN},
                          {NETWORK_CONFIGURATION_LINK_LOCAL, OCP1IPPARAMETERS_TYPE_LINK_LOCAL},
                          {NETWORK_CONFIGURATION_DHCP, OCP1IPPARAMETERS_TYPE_DHCP},
                          {NETWORK_CONFIGURATION_STATIC, OCP1IPPARAMETERS_TYPE_STATIC}};
    for (const Case& c : known)
    {
        // Each known value maps across and back to the value it started from.
        EXPECT_EQ(c.ocp1, Ocp1Network::ConvertIPParametersType(static_cast<IPParametersType>(c.platform)));
        EXPECT_EQ(c.platform, Ocp1Network::ConvertIPParametersType(static_cast<Ocp1IPParametersType>(c.ocp1)));
    }
    // Known values are converted without any log line.
    EXPECT_EQ(0u, Log().Count());

    // Values the enumerations do not name map to UNKNOWN in both directions, each with its own
    // error line.
    for (int unknown : {4, 200})
    {
        Log().Clear();
        EXPECT_EQ(OCP1IPPARAMETERS_TYPE_UNKNOWN,
                  Ocp1Network::ConvertIPParametersType(static_cast<IPParametersType>(unknown)));
        EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_ERROR, "Received unknown IP parameters type " + std::to_string(unknown) +
                                                    " from HostInterface"));
        EXPECT_EQ(NETWORK_CONFIGURATION_UNKNOWN,
                  Ocp1Network::ConvertIPParametersType(static_cast<Ocp1IPParametersType>(unknown)));
        EXPECT_TRUE(LoggedAt(OCA_LOG_LVL_ERROR,
                             "Sending unknown IP parameters type " + std::to_string(unknown) + " to HostInterface"));
    }
}
