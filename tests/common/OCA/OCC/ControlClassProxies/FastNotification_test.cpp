/*
 * Tests that a UDP fast-notification datagram sent from a loopback socket reaches a Boolean-sensor
 * event handler in the root block. The test starts a network, opens its UDP notification socket on
 * an OS-chosen port and adds both network and handler to the root block. It then connects the
 * controller to the network's own insecure listen port, which creates session 2, sends the
 * datagram, and runs command-handler passes until the handler has noted a callback. DeviceSocket
 * wraps a raw loopback socket, and ClipHandler turns each callback into a text line through
 * NOTE_CALLBACK.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClassProxies/Workers/Sensors/OcaBooleanSensorProxy.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "support/HexBytes.h"

#include "ProxyEventNotes.h"
#include "support/BoundedWait.h"

namespace
{

const OcaONo gs_clipHandlerONo(9979);

// A socket on 127.0.0.1 standing for the device: a TCP connection for its
// session and a UDP socket for its fast notifications.
class DeviceSocket
{
public:
    // The caller chooses the socket type. Binding to port 0 lets the OS choose a free port, and
    // m_bound is false if either socket or bind fails; later calls do not check it, so callers
    // test Bound first.
    explicit DeviceSocket(int type) : m_fd(::socket(AF_INET, type, 0))
    {
        const sockaddr_in local(Address(0));
        m_bound = (m_fd >= 0) && (0 == ::bind(m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof(local)));
    }
    // Closes only a descriptor that socket actually returned.
    ~DeviceSocket()
    {
        if (m_fd >= 0)
        {
            ::close(m_fd);
        }
    }
    // Copying is deleted so that two objects never close the same descriptor.
    DeviceSocket(const DeviceSocket&) = delete;
    DeviceSocket& operator=(const DeviceSocket&) = delete;

    bool Bound() const { return m_bound; }

    bool Connect(std::uint16_t port)
    {
        const sockaddr_in remote(Address(port));
        return 0 == ::connect(m_fd, reinterpret_cast<const sockaddr*>(&remote), sizeof(remote));
    }

    // Returns true only when the whole buffer went out in one datagram.
    bool SendTo(const std::vector<std::uint8_t>& bytes, std::uint16_t port)
    {
        const sockaddr_in remote(Address(port));
        return static_cast<ssize_t>(bytes.size()) == ::sendto(m_fd, bytes.data(), bytes.size(), 0,
                                                              reinterpret_cast<const sockaddr*>(&remote),
                                                              sizeof(remote));
    }

private:
    // Always builds the loopback address; the port is converted to network byte order with htons.
    static sockaddr_in Address(std::uint16_t port)
    {
        sockaddr_in result{};
        result.sin_family = AF_INET;
        result.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &result.sin_addr);
        return result;
    }

    int m_fd;
    bool m_bound = false;
};

class ClipHandler : public OcaBooleanSensorProxy::EventHandler
{
public:
    ClipHandler() : OcaBooleanSensorProxy::EventHandler(gs_clipHandlerONo, false, OcaString("Clip")) {}

    NOTE_CALLBACK(OnEnabledChanged, OcaBoolean)
    NOTE_CALLBACK(OnPortsChanged, const OcaWorkerProxyPortList&)
    NOTE_CALLBACK(OnLabelChanged, const OcaString&)
    NOTE_CALLBACK(OnOwnerChanged, OcaONo)
    NOTE_CALLBACK(OnLatencyChanged, OcaTimeInterval)
    NOTE_CALLBACK(OnReadingStateChanged, OcaSensorReadingState)
    NOTE_CALLBACK(OnReadingChanged, OcaBoolean)

    CallbackNotes m_notes;
};

class FastNotificationTest : public Ocp1NetworkTest
{
protected:
    void TearDown() override
    {
        // m_handler is a fixture member destroyed after TearDown, so it is taken out of the root
        // block here before the base TearDown runs.
        OcaBlock::GetRootBlock().RemoveObject(gs_clipHandlerONo);
        Ocp1NetworkTest::TearDown();
    }

    // Runs command-handler passes until the condition holds, at most five
    // seconds.
    static bool RunUntil(const std::function<bool()>& condition)
    {
        // Each pass runs the command-handler controller with a timeout of 20. The five-second cap
        // makes a missing event return false instead of hanging the test.
        return WaitUntil(condition, std::chrono::seconds(5),
                         []() { OcaCommandHandlerController::GetInstance().RunWithTimeout(20); });
    }

    ClipHandler m_handler;
};

TEST_F(FastNotificationTest, DatagramFromTheDeviceReachesTheHandlerInTheRootBlock)
{
    Ocp1Network& network(MakeStartedNetwork());
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
    // Port 0 lets the OS choose; the test reads the chosen port back with
    // GetUdpNotificationSocketPort when sending.
    ASSERT_TRUE(network.OpenUdpNotificationSocket(0));
    ClipHandler& handler(m_handler);
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(handler));

    // Fast notifications are taken only from a device this process
    // connected to: here its own listen socket, so the session is 2.
    ASSERT_EQ(2, OcaCommandHandlerController::GetInstance().Connect(
                     NETWORK_ONO, Ocp1ConnectParameters(OcaString("127.0.0.1"), network.GetInsecureListenSocketPort(),
                                                        IPV4, nullptr, OcaString(), false, OcaString())));
    DeviceSocket datagrams(SOCK_DGRAM);
    ASSERT_TRUE(datagrams.Bound());

    // Clip on: to handler 9979, context 00 02 (the device's session),
    // emitter 0x21000400, event 1.1, property 5.1, true, current changed.
    const std::vector<std::uint8_t> datagram(HexBytes("3B 00 01 00 00 00 28 02 00 01"
                                                      " 00 00 00 1F 00 00 26 FB 00 03 00 01 02"
                                                      " 00 02 00 02"
                                                      " 21 00 04 00 00 01 00 01 00 05 00 01 01 01"));
    // The datagram's context names session 2, so the test sends only after the controller can find
    // a network for that session.
    ASSERT_TRUE(RunUntil([] { return nullptr != OcaCommandHandlerController::GetInstance().FindNetwork(2); }));
    ASSERT_TRUE(datagrams.SendTo(datagram, network.GetUdpNotificationSocketPort()));
    ASSERT_TRUE(RunUntil([&handler] { return !handler.m_notes.m_lines.empty(); }));
    EXPECT_EQ(1u, handler.m_notes.m_lines.size());
    // Exactly one callback note is expected. The emitter 0x21000400 prints in decimal as
    // 553649152, followed by the value true and change type 1.
    EXPECT_EQ("OnReadingChanged 0 00 02 553649152 true 1", handler.m_notes.m_lines.front());
}

} // namespace
