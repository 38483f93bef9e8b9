/*
 * Exercises Ocp1Network, the OCP.1 TCP control network, against real loopback sockets: its life
 * cycle, accepting and opening sessions, reporting new and lost sessions, queuing received
 * commands, encoding outgoing commands, waiting for responses, message pools and the UDP
 * notification socket. The fixture's helpers build and start the network, and Pass, PassUntil and
 * the controller loop drive the command handler. A test only observes sockets after such a pass
 * has run. Raw TCP clients stand in for peers, so every byte sent or read can be checked. HeldWait
 * swaps in a select function to freeze a pass mid-wait, so a test can shut the network down while
 * the pass is waiting.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaModelDescription.h"
#include "common/OCA/OCF/Messages/OcaMessageCommand.h"
#include "common/OCA/OCF/OcaParameterSource.h"
#include "common/OCA/OCP.1/Ocp1ConnectParameters.h"
#include "common/OCA/OCP.1/Ocp1Network.h"
#include "common/OCA/OCP.1/Ocp1UdpNetwork.h"
#include "support/FakeControlNetwork.h"
#include "support/HexBytes.h"
#include "support/ProcessDeviceServices.h"
#include "support/RecordingServiceBrowser.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "common/OCA/OCP.1/LoopbackSockets.h"
#include "common/OCA/OCP.1/Ocp1PduBytes.h"

namespace
{
// Reads the network status and flags a failed GetStatus as a test failure.
OcaNetworkStatus StatusOf(const Ocp1Network& network)
{
    // Starting from OCANETWORKSTATUS_MAXIMUM means a GetStatus that writes nothing fails whichever
    // real state the caller expects.
    OcaNetworkStatus status(OCANETWORKSTATUS_MAXIMUM);
    EXPECT_EQ(OCASTATUS_OK, network.GetStatus(status));
    return status;
}
} // namespace

TEST_F(Ocp1NetworkTest, LifeCycleRunsThroughItsStatesAndRefusesOutOfOrderCalls)
{
    Ocp1Network& network(MakeNetwork());
    EXPECT_EQ(OCANETWORKSTATUS_STOPPED, StatusOf(network));
    // Shutdown before Startup is refused and the status stays stopped.
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, network.Shutdown());

    EXPECT_EQ(OCASTATUS_OK, network.Startup());
    EXPECT_EQ(OCANETWORKSTATUS_READY, StatusOf(network));
    EXPECT_NE(0, network.GetInsecureListenSocketPort());
    // A second Startup on a ready network is refused, so the listen port and registration are not
    // duplicated.
    EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, network.Startup());

    // Teardown while ready only warns and leaves everything in place.
    network.Teardown();
    // The expected log text is matched word for word, numbers included, so changing the state
    // enumeration or the message breaks this check.
    EXPECT_TRUE(Log().HasMessage("Invalid network state 1, expected state 3"));
    EXPECT_EQ(OCANETWORKSTATUS_READY, StatusOf(network));
    EXPECT_NE(0, network.GetInsecureListenSocketPort());
    // The single service registration made by Startup survives the refused teardown.
    EXPECT_EQ(1u, Registrations().Active().size());

    EXPECT_EQ(OCASTATUS_OK, network.Shutdown());
    EXPECT_EQ(OCANETWORKSTATUS_STOPPED, StatusOf(network));
    // After Shutdown the listen port reads back as 0, which is how the tests tell that no listen
    // socket is open.
    EXPECT_EQ(0, network.GetInsecureListenSocketPort());
    EXPECT_TRUE(Registrations().Active().empty());

    network.Teardown();
    // Teardown is only honoured from the stopped state, after which the status is unknown until
    // Initialize runs again.
    EXPECT_EQ(OCANETWORKSTATUS_UNKNOWN, StatusOf(network));

    // Initialised again after the teardown, it starts again.
    EXPECT_TRUE(network.Initialize(0, 0, 0, BUFFER_SIZE));
    EXPECT_EQ(OCANETWORKSTATUS_STOPPED, StatusOf(network));
    EXPECT_EQ(OCASTATUS_OK, network.Startup());
    EXPECT_EQ(OCANETWORKSTATUS_READY, StatusOf(network));
}

namespace
{
// The command handler's wait, held at its start until the test lets it go,
// so that the test acts while a pass has built its sets and waits on them.
class HeldWait
{
public:
    // Select is a static function handed to the command handler as a plain pointer, so everything
    // it shares with the test lives in static members.
    HeldWait() { OcaCommandHandler::SetSelectFunction(&HeldWait::Select); }
    ~HeldWait()
    {
        // Release comes before the hook is removed, so a pass still held in Select is let go
        // rather than left to its 5 second limit.
        Release();
        OcaCommandHandler::SetSelectFunction(nullptr);
    }
    // Blocks until a pass has entered Select; returns false if none does within 5 seconds.
    bool AwaitWaiting()
    {
        std::unique_lock<std::mutex> lock(s_mutex);
        return s_changed.wait_for(lock, std::chrono::seconds(5), []() { return s_waiting; });
    }
    // Lets every held and future Select proceed; nothing resets the flag afterwards.
    void Release()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_released = true;
        s_changed.notify_all();
    }

private:
    // Marks the pass as waiting, then holds it for up to 5 seconds until released. After that it
    // runs the real select with a timeout of 0, so the pass finishes at once on whatever sets it
    // built before being held.
    static INT32 Select(OcfSelectableSet* readSet, OcfSelectableSet* writeSet, OcfSelectableSet* exceptSet,
                        INT32 /*timeout*/, bool handleEvents)
    {
        {
            std::unique_lock<std::mutex> lock(s_mutex);
            s_waiting = true;
            s_changed.notify_all();
            s_changed.wait_for(lock, std::chrono::seconds(5), []() { return s_released; });
        }
        return OcfSelectableSet::Select(readSet, writeSet, exceptSet, 0, handleEvents);
    }

    static std::mutex s_mutex;
    static std::condition_variable s_changed;
    static bool s_waiting;
    static bool s_released;
};
std::mutex HeldWait::s_mutex;
std::condition_variable HeldWait::s_changed;
bool HeldWait::s_waiting = false;
bool HeldWait::s_released = false;
} // namespace

// Shutdown on another thread while a pass waits on the listen and UDP
// sockets: the pass still holds them in its sets, so they are closed at
// once but given back only by the next pass (the address sanitizer reports
// a socket freed under the wait).
TEST_F(Ocp1NetworkTest, ShutdownWhileAPassWaitsLeavesThePassItsSockets)
{
    // The UDP socket and the root-block registration put more sockets into the pass's sets than
    // the listen socket alone.
    Ocp1Network& network(MakeStartedNetwork());
    ASSERT_TRUE(network.OpenUdpNotificationSocket(0));
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
    const OcaUint16 port(network.GetInsecureListenSocketPort());
    OcaCommandHandlerController& handler(OcaCommandHandlerController::GetInstance());
    {
        HeldWait wait;
        // A timeout of 0 makes the pass return after one wait, so the thread can be joined once
        // released.
        std::thread pass([&]() { handler.RunWithTimeout(0); });
        // EXPECT: the pass must be joined whatever happens.
        EXPECT_TRUE(wait.AwaitWaiting());
        // Runs while the other thread is held inside Select with the listen and UDP sockets still
        // in its sets.
        EXPECT_EQ(OCASTATUS_OK, network.Shutdown());
        EXPECT_TRUE(network.CloseUdpNotificationSocket());
        wait.Release();
        pass.join();
    }
    // This second pass, on the test thread, is the one that gives back the sockets the held pass
    // kept.
    handler.RunWithTimeout(0);
    // Nothing listens any more.
    const int client(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_NE(0, ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    ::close(client);
}

TEST_F(Ocp1NetworkTest, TeardownOfANeverInitialisedNetworkLeavesItUnknown)
{
    // Built directly, without the fixture's Initialize, so Teardown meets a network that never
    // reached the stopped state.
    m_network.reset(new Ocp1Network(ProcessDeviceServices(), NETWORK_ONO, true, OcaString("ControlNetwork"),
                                    Ocp1NetworkNodeID(OcaString()),
                                    OcaList<Ocp1NetworkSystemInterfaceID>(), std::vector<std::string>(),
                                    OcaString("local")));
    m_network->Teardown();
    EXPECT_EQ(OCANETWORKSTATUS_UNKNOWN, StatusOf(*m_network));
}

// ---------------------------------------------------------------------------
// Raw peers on loopback

namespace
{
// The bound used for every wait on loopback traffic in this file.
const int gs_waitMs = LOOPBACK_WAIT_MS;

// A plain TCP client connected to the port on 127.0.0.1; -1 on failure.
int ConnectClient(OcaUint16 port)
{
    return ConnectLoopbackClient(port);
}

void SendAll(int fd, const std::vector<std::uint8_t>& bytes)
{
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE, and the
    // assertion requires the whole buffer to go out in one call.
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL));
}

// Closes its descriptor on scope exit unless it is negative. Tests that close by hand set fd to -1
// so it is not closed twice.
struct ScopedFd
{
    explicit ScopedFd(int descriptor) : fd(descriptor) {}
    ~ScopedFd()
    {
        if (fd >= 0)
        {
            ::close(fd);
        }
    }
    int fd;
};

// A port on 127.0.0.1 where nothing listens.
OcaUint16 RefusingPort()
{
    // Binding to port 0 lets the kernel pick a free port, and getsockname reads it back. Closing
    // without listen leaves the port with nothing behind it, so a connect there is refused.
    const int fd(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length(sizeof(address));
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// The host name "device-7" is what a refused Connect passes to the browser for reconfirmation, as
// ConnectFailures checks.
Ocp1ConnectParameters LoopbackParameters(OcaUint16 port, IOcp1ServiceBrowser* browser = nullptr)
{
    return Ocp1ConnectParameters(OcaString("127.0.0.1"), port, IPV4, browser, OcaString("device-7"), false,
                                 OcaString());
}
} // namespace

// Adds session-level helpers that drive passes until the network reports what a test waits for.
class Ocp1NetworkSessionTest : public Ocp1NetworkTest
{
protected:
    // Passes until the network reports a new session; 0 after the bound.
    OcaSessionID NextNewSession()
    {
        // Sessions reported in one pass are all kept in m_newSessions and handed out one per call
        // through m_taken. Two sessions arriving together therefore both reach the test instead of
        // the second being dropped.
        OcaSessionID found(OCA_INVALID_SESSIONID);
        const bool seen(PassUntil([&]() {
            OcaSessionList sessions;
            m_network->GetNewConnections(sessions);
            m_newSessions.insert(m_newSessions.end(), sessions.begin(), sessions.end());
            if (m_taken < m_newSessions.size())
            {
                found = m_newSessions[m_taken++];
                return true;
            }
            return false;
        }));
        return seen ? found : OCA_INVALID_SESSIONID;
    }

    // Passes until the network reports lost sessions, and those of one more
    // pass (so a second report would show).
    OcaSessionList LostSessions()
    {
        // Results from every pass are gathered, because GetConnectionsLost can hand a session out
        // only once.
        OcaSessionList all;
        static_cast<void>(PassUntil([&]() {
            OcaSessionList sessions;
            m_network->GetConnectionsLost(sessions);
            all.insert(all.end(), sessions.begin(), sessions.end());
            return !all.empty();
        }));
        // Tests compare the result with a one-element list, so a session reported again by a later
        // pass makes them fail.
        Pass(20);
        OcaSessionList more;
        m_network->GetConnectionsLost(more);
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }

    // One pass once every byte the clients sent has reached the network's
    // sockets, so that the pass finds all of them ready.
    bool PassWhenDelivered(const std::vector<int>& clients)
    {
        // Without this wait a pass could see only part of the clients' bytes, and tests that
        // expect all messages in one pass would fail by chance.
        if (!WaitUntilSent(clients))
        {
            return false;
        }
        Pass(10);
        return true;
    }

    OcaSessionList m_newSessions;
    std::size_t m_taken = 0;
};

TEST_F(Ocp1NetworkSessionTest, AcceptedSessionIsReportedOnceAndFreedWhenThePeerCloses)
{
    Ocp1Network& network(MakeStartedNetwork());
    ScopedFd client(ConnectClient(network.GetInsecureListenSocketPort()));
    ASSERT_GE(client.fd, 0);
    const OcaSessionID session(NextNewSession());
    // The first accepted session of a fresh network gets id 2.
    ASSERT_EQ(2, session);
    EXPECT_TRUE(Log().Contains("Established connection session id = 2, Remote Address 127.0.0.1:"));

    ::close(client.fd);
    client.fd = -1;
    // Closing the client makes the network report the session lost exactly once.
    EXPECT_EQ(OcaSessionList{session}, LostSessions());
    // The connection is gone with the session.
    std::vector<const OcaMessageGeneral*> none;
    // Once lost, the session has no connection: sending to it is a device error and a second
    // Disconnect fails.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, network.SendOcaMessages(session, OcaHeader::OCA_MSG_NTF, none));
    EXPECT_FALSE(network.Disconnect(session));
}

TEST_F(Ocp1NetworkSessionTest, ShutdownClosesEverySessionAndTheNextPassReportsThemLost)
{
    Ocp1Network& network(MakeStartedNetwork());
    ScopedFd client(ConnectClient(network.GetInsecureListenSocketPort()));
    const OcaSessionID session(NextNewSession());
    ASSERT_NE(OCA_INVALID_SESSIONID, session);
    EXPECT_EQ(OCASTATUS_OK, network.Shutdown());
    // Shutdown closes the accepted socket itself, so the client sees end of stream before any pass
    // has run.
    EXPECT_TRUE(PeerClosed(client.fd));
    EXPECT_EQ(OcaSessionList{session}, LostSessions());
}

TEST_F(Ocp1NetworkSessionTest, OutgoingSessionIsReportedLostOnceAndKeptUntilDisconnect)
{
    Ocp1Network& network(MakeStartedNetwork());
    OcaSessionID outgoing(OCA_INVALID_SESSIONID);
    // Connect completes at once against the network's own listen port, so no connection is left
    // pending.
    ASSERT_EQ(OCASTATUS_OK, network.Connect(static_cast<OcaUint16>(0),
                                            LoopbackParameters(network.GetInsecureListenSocketPort()), outgoing));
    EXPECT_EQ(0u, network.GetNumberOfPendingConnections());
    // Connect reports its own session; the pass then accepts the other end.
    EXPECT_EQ(outgoing, NextNewSession());
    const OcaSessionID accepted(NextNewSession());
    ASSERT_NE(OCA_INVALID_SESSIONID, accepted);
    EXPECT_NE(outgoing, accepted);

    // Ending the accepted side closes the outgoing one from the far end.
    EXPECT_TRUE(network.Disconnect(accepted));
    // Only the outgoing side is reported lost, because the accepted side was ended here by
    // Disconnect.
    EXPECT_EQ(OcaSessionList{outgoing}, LostSessions());
    // A lost outgoing session stays known until Disconnect removes it, and only the first
    // Disconnect succeeds.
    EXPECT_TRUE(network.Disconnect(outgoing));
    EXPECT_FALSE(network.Disconnect(outgoing));
}

TEST_F(Ocp1NetworkSessionTest, SessionsOfANetworkShutDownAreReportedLostOnTheNextPass)
{
    Ocp1Network& network(MakeStartedNetwork());
    ScopedFd client(ConnectClient(network.GetInsecureListenSocketPort()));
    const OcaSessionID session(NextNewSession());
    ASSERT_NE(OCA_INVALID_SESSIONID, session);
    // This pass drains any earlier reports so the later check sees only what Shutdown caused.
    Pass(0);
    EXPECT_EQ(OCASTATUS_OK, network.Shutdown());
    // A single pass after Shutdown is enough for the closed session to be reported exactly once.
    Pass(0);
    OcaSessionList lost;
    network.GetConnectionsLost(lost);
    EXPECT_EQ(OcaSessionList(1, session), lost);
}

// Every complete message a connection holds comes out in the pass that
// read it, not one per pass.
TEST_F(Ocp1NetworkSessionTest, AllMessagesReadInOnePassComeOutInThatPass)
{
    Ocp1Network& network(MakeStartedNetwork());
    ScopedFd client(ConnectClient(network.GetInsecureListenSocketPort()));
    const OcaSessionID session(NextNewSession());
    ASSERT_NE(OCA_INVALID_SESSIONID, session);
    std::vector<std::uint8_t> burst;
    // Five command PDUs with handles 21 to 25 are sent in one write, so one read can hold all of
    // them.
    for (OcaUint32 handle = 21; handle <= 25; handle++)
    {
        const std::vector<std::uint8_t> pdu(CommandPdu(handle));
        burst.insert(burst.end(), pdu.begin(), pdu.end());
    }
    SendAll(client.fd, burst);
    ASSERT_TRUE(PassWhenDelivered({client.fd}));

    std::vector<OcaUint32> handles;
    OcaBoolean moreComing(true);
    // Bounded: a network that always promises more fails here.
    for (int taken(0); moreComing; ++taken)
    {
        if (taken > MAX_PENDING_MESSAGES)
        {
            ADD_FAILURE() << "more than " << MAX_PENDING_MESSAGES << " messages pending";
            break;
        }
        OcaMessageSessionID message;
        network.GetFirstPendingMessage(message, moreComing);
        if (nullptr != message.message)
        {
            EXPECT_EQ(session, message.sessionID);
            handles.push_back(static_cast<OcaMessageCommand*>(message.message)->GetHandle());
            // Every message taken must go back to its pool, or the pool would shrink for later
            // tests.
            network.ReturnMessage(message.message);
        }
    }
    EXPECT_EQ((std::vector<OcaUint32>{21, 22, 23, 24, 25}), handles);
    EXPECT_FALSE(network.HasPendingMessage());
}

TEST_F(Ocp1NetworkSessionTest, PendingMessagesComeOutPerSessionInTheOrderFound)
{
    Ocp1Network& network(MakeStartedNetwork());
    ScopedFd first(ConnectClient(network.GetInsecureListenSocketPort()));
    const OcaSessionID firstSession(NextNewSession());
    ScopedFd second(ConnectClient(network.GetInsecureListenSocketPort()));
    const OcaSessionID secondSession(NextNewSession());
    ASSERT_NE(OCA_INVALID_SESSIONID, secondSession);

    SendAll(first.fd, CommandPdu(11));
    SendAll(second.fd, CommandPdu(12));
    // Both clients' bytes are delivered before the one pass, so both messages are read in that
    // same pass.
    ASSERT_TRUE(PassWhenDelivered({first.fd, second.fd}));

    std::vector<std::pair<OcaSessionID, OcaUint32>> seen;
    OcaBoolean moreComing(true);
    // Bounded: a network that always promises more fails here.
    for (int taken(0); moreComing; ++taken)
    {
        if (taken > MAX_PENDING_MESSAGES)
        {
            ADD_FAILURE() << "more than " << MAX_PENDING_MESSAGES << " messages pending";
            break;
        }
        OcaMessageSessionID message;
        network.GetFirstPendingMessage(message, moreComing);
        if (nullptr != message.message)
        {
            seen.push_back(std::make_pair(message.sessionID,
                                          static_cast<OcaMessageCommand*>(message.message)->GetHandle()));
            network.ReturnMessage(message.message);
        }
    }
    ASSERT_EQ(2u, seen.size());
    // The first connected session's message comes out first, so order follows the sessions rather
    // than arrival timing.
    EXPECT_EQ(std::make_pair(firstSession, static_cast<OcaUint32>(11)), seen[0]);
    EXPECT_EQ(std::make_pair(secondSession, static_cast<OcaUint32>(12)), seen[1]);
}

TEST_F(Ocp1NetworkSessionTest, SendCommandWritesACommandPduOfTheRequestedType)
{
    Ocp1Network& network(MakeStartedNetwork());
    ScopedFd client(ConnectClient(network.GetInsecureListenSocketPort()));
    const OcaSessionID session(NextNewSession());
    ASSERT_NE(OCA_INVALID_SESSIONID, session);
    OcaMessageParameters parameters(BUFFER_SIZE);
    // The parameters are encoded once with the network's own writer and sent twice below.
    ASSERT_TRUE(parameters.WriteParameters(std::make_tuple(static_cast<OcaUint16>(0x1234)), network.GetWriter()));

    EXPECT_EQ(OCASTATUS_OK, network.SendCommand(false, session, 5, 4096, OcaMethodID(3, 1), parameters));
    // Both PDUs are 29 bytes and differ only in the eighth byte, 00 for the first flag false and
    // 01 for true, and in the handle byte, 05 or 06.
    EXPECT_EQ("3B 00 01 00 00 00 1C 00 00 01 00 00 00 13 00 00 00 05 00 00 10 00 00 03 00 01 01 12 34",
              ToHex(ReadBytes(client.fd, 29)));
    EXPECT_EQ(OCASTATUS_OK, network.SendCommand(true, session, 6, 4096, OcaMethodID(3, 1), parameters));
    EXPECT_EQ("3B 00 01 00 00 00 1C 01 00 01 00 00 00 13 00 00 00 06 00 00 10 00 00 03 00 01 01 12 34",
              ToHex(ReadBytes(client.fd, 29)));
    // No connection for the session.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, network.SendCommand(true, 99, 7, 4096, OcaMethodID(3, 1), parameters));
}

// The expected bytes match the previous test exactly, so encoding the arguments with
// OcaParameterSource gives the same PDU as prepared OcaMessageParameters.
TEST_F(Ocp1NetworkSessionTest, SendCommandEncodesTheArgumentsIntoThePduTheBlockWouldGive)
{
    Ocp1Network& network(MakeStartedNetwork());
    ScopedFd client(ConnectClient(network.GetInsecureListenSocketPort()));
    const OcaSessionID session(NextNewSession());
    ASSERT_NE(OCA_INVALID_SESSIONID, session);
    const std::tuple<OcaUint16> arguments(static_cast<OcaUint16>(0x1234));
    EXPECT_EQ(OCASTATUS_OK, network.SendCommand(false, session, 5, 4096, OcaMethodID(3, 1),
                                                OcaParameterSource(arguments, network.GetWriter())));
    EXPECT_EQ("3B 00 01 00 00 00 1C 00 00 01 00 00 00 13 00 00 00 05 00 00 10 00 00 03 00 01 01 12 34",
              ToHex(ReadBytes(client.fd, 29)));
    const NullTuple none;
    EXPECT_EQ(OCASTATUS_OK, network.SendCommand(true, session, 6, 4096, OcaMethodID(3, 1),
                                                OcaParameterSource(none, network.GetWriter())));
    // With no arguments the PDU is 27 bytes, two fewer than the 29 above, and the trailing 12 34
    // of the OcaUint16 argument is gone.
    EXPECT_EQ("3B 00 01 00 00 00 1A 01 00 01 00 00 00 11 00 00 00 06 00 00 10 00 00 03 00 01 00",
              ToHex(ReadBytes(client.fd, 27)));

    // Arguments no PDU can hold are refused before anything is sent; the
    // session goes on.
    const std::vector<OcaUint8> bytes(BUFFER_SIZE, 0x5A);
    // A blob of BUFFER_SIZE bytes cannot fit once the PDU header and the blob's own length are
    // added.
    const std::tuple<OcaBlob> tooLarge(OcaBlob(static_cast<OcaUint16>(bytes.size()), bytes.data()));
    EXPECT_EQ(OCASTATUS_BUFFER_OVERFLOW, network.SendCommand(true, session, 7, 4096, OcaMethodID(3, 1),
                                                             OcaParameterSource(tooLarge, network.GetWriter())));
    // The flag starts true so the check below proves SendCommandForResponse clears it on refusal
    // rather than leaving it unchanged.
    bool reserved(true);
    EXPECT_EQ(OCASTATUS_BUFFER_OVERFLOW,
              network.SendCommandForResponse(session, 8, 4096, OcaMethodID(3, 1),
                                             OcaParameterSource(tooLarge, network.GetWriter()), reserved));
    EXPECT_FALSE(reserved);
    // Handle 9 is sent with the same 27-byte form as handle 6, which shows the refusals wrote
    // nothing to the socket.
    EXPECT_EQ(OCASTATUS_OK, network.SendCommand(true, session, 9, 4096, OcaMethodID(3, 1),
                                                OcaParameterSource(none, network.GetWriter())));
    EXPECT_EQ("3B 00 01 00 00 00 1A 01 00 01 00 00 00 11 00 00 00 09 00 00 10 00 00 03 00 01 00",
              ToHex(ReadBytes(client.fd, 27)));
}

TEST_F(Ocp1NetworkSessionTest, ACallerReadingItsResponseIsToldWhetherItsConnectionBrokeOrWasClosedHere)
{
    // Each case names how the connection ends, the action that ends it and the outcome
    // AwaitResponse must report.
    struct Case
    {
        const char* name;
        std::function<void(Ocp1Network&, OcaSessionID, ScopedFd&)> end;
        IOcaDirectResponseNetwork::AwaitOutcome outcome;
    };
    const Case cases[] = {
        {"the device closes",
         [](Ocp1Network&, OcaSessionID, ScopedFd& client) { ::shutdown(client.fd, SHUT_RDWR); },
         IOcaDirectResponseNetwork::AWAIT_LOST},
        {"the session is disconnected",
         [](Ocp1Network& network, OcaSessionID session, ScopedFd&) { EXPECT_TRUE(network.Disconnect(session)); },
         IOcaDirectResponseNetwork::AWAIT_CLOSED},
        {"the network shuts down",
         [](Ocp1Network& network, OcaSessionID, ScopedFd&) { EXPECT_EQ(OCASTATUS_OK, network.Shutdown()); },
         IOcaDirectResponseNetwork::AWAIT_CLOSED},
    };
    for (const Case& testCase : cases)
    {
        // Labels failures with the case name, since all cases run the same body.
        SCOPED_TRACE(testCase.name);
        Ocp1Network& network(MakeStartedNetwork());
        EXPECT_FALSE(network.IsShutDown());
        ScopedFd client(ConnectClient(network.GetInsecureListenSocketPort()));
        const OcaSessionID session(NextNewSession());
        ASSERT_NE(OCA_INVALID_SESSIONID, session);
        const NullTuple none;
        bool reserved(false);
        // The response slot for handle 5 is reserved before the connection ends, so AwaitResponse
        // has a pending wait to resolve.
        ASSERT_EQ(OCASTATUS_OK, network.SendCommandForResponse(session, 5, 4096, OcaMethodID(3, 1),
                                                               OcaParameterSource(none, network.GetWriter()),
                                                               reserved));
        ASSERT_TRUE(reserved);
        // What ends the wait happens before the caller looks.
        testCase.end(network, session, client);
        const std::atomic<bool> wake(false);
        OcaMessageResponse* response(nullptr);
        // AwaitResponse is given a 3000 ms limit and an unset wake flag, so only the ended
        // connection can finish the wait within that time.
        EXPECT_EQ(testCase.outcome, network.AwaitResponse(session, 5, 3000, wake, response));
        EXPECT_EQ(nullptr, response);
        OcaNetworkStatus status(OCANETWORKSTATUS_UNKNOWN);
        ASSERT_EQ(OCASTATUS_OK, network.GetStatus(status));
        // IsShutDown must agree with the status: true exactly when the network is not ready, which
        // separates the shutdown case from the other two.
        EXPECT_EQ(OCANETWORKSTATUS_READY != status, network.IsShutDown());
        // Each case needs a fresh network, because the shutdown case leaves this one stopped.
        DestroyNetwork();
    }
}

TEST_F(Ocp1NetworkSessionTest, FullConnectionPoolRejectsTheNewConnection)
{
    // The last three counts are all 1, which leaves room for only the first client, as the
    // rejection message and the closed second peer show.
    Ocp1Network& network(MakeNetwork(OcaList<Ocp1NetworkSystemInterfaceID>(), OcaString(), 1, 1, 1));
    ASSERT_EQ(OCASTATUS_OK, network.Startup());
    ScopedFd first(ConnectClient(network.GetInsecureListenSocketPort()));
    ASSERT_NE(OCA_INVALID_SESSIONID, NextNewSession());
    ScopedFd second(ConnectClient(network.GetInsecureListenSocketPort()));
    ASSERT_GE(second.fd, 0);
    ASSERT_TRUE(PassUntil([&]() {
        return Log().HasMessage("New connection is rejected, since there are no more socket connections available");
    }));
    EXPECT_TRUE(PeerClosed(second.fd));
}

TEST_F(Ocp1NetworkSessionTest, ConnectFailures)
{
    Ocp1Network& network(MakeStartedNetwork());
    OcaSessionID session(77);
    // A base OcaConnectParameters is not OCP.1 parameters, so Connect rejects it. The caller's
    // session is still overwritten with OCA_INVALID_SESSIONID.
    EXPECT_EQ(OCASTATUS_PARAMETER_ERROR, network.Connect(static_cast<OcaUint16>(5), OcaConnectParameters(), session));
    EXPECT_EQ(OCA_INVALID_SESSIONID, session);
    EXPECT_EQ(0u, network.GetNumberOfPendingConnections());

    // A refused connection: status 2, and the browser is asked to reconfirm
    // the device's advertisement.
    RecordingServiceBrowser browser;
    // Makes the browser report failure, so the "Failed to reconfirm" log line is produced.
    browser.m_answer = false;
    session = 77;
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR,
              network.Connect(static_cast<OcaUint32>(1000), LoopbackParameters(RefusingPort(), &browser), session));
    EXPECT_EQ(OCA_INVALID_SESSIONID, session);
    EXPECT_EQ(std::vector<std::string>{"device-7"}, browser.m_reconfirmed);
    EXPECT_TRUE(Log().HasMessage("Failed to reconfirm service for host device-7"));
    EXPECT_EQ(0u, network.GetNumberOfPendingConnections());
}

TEST_F(Ocp1NetworkSessionTest, NoFreeSessionIdFailsConnectAndRejectsAcceptWithoutAsserting)
{
    Ocp1Network& network(MakeStartedNetwork());
    FakeControlNetwork filler(9100);
    ASSERT_TRUE(filler.Register());
    // Reports every id from 2 to 65535 as in use, so after Run the controller has no id left to
    // hand out.
    for (OcaUint32 session(2); session <= 65535; ++session)
    {
        filler.ReportNewConnection(static_cast<OcaSessionID>(session));
    }
    OcaCommandHandlerController::GetInstance().Run();
    ASSERT_EQ(OCA_INVALID_SESSIONID, OcaCommandHandlerController::GetInstance().CreateSessionID());

    OcaSessionID session(77);
    // Without a free id Connect fails with an invalid request before opening a socket, and resets
    // the caller's session.
    EXPECT_EQ(OCASTATUS_INVALID_REQUEST,
              network.Connect(static_cast<OcaUint16>(0), LoopbackParameters(network.GetInsecureListenSocketPort()),
                              session));
    EXPECT_EQ(OCA_INVALID_SESSIONID, session);
    EXPECT_TRUE(Log().HasMessage("New connection cannot be opened, since there is no free session ID"));

    ScopedFd client(ConnectClient(network.GetInsecureListenSocketPort()));
    // An accepted socket that cannot get an id is refused with the same message as a full pool,
    // and the peer sees the close.
    ASSERT_TRUE(PassUntil([&]() {
        return Log().HasMessage("New connection is rejected, since there are no more socket connections available");
    }));
    EXPECT_TRUE(PeerClosed(client.fd));
    OcaSessionList sessions;
    network.GetNewConnections(sessions);
    EXPECT_TRUE(sessions.empty());
    // Unregisters the filler so later tests get the full id range back.
    filler.Unregister();
}

TEST_F(Ocp1NetworkTest, MessageObjectsComeFromThePoolOfTheirType)
{
    // The last count, 2, caps notification objects at two, while only one command object is
    // available.
    Ocp1Network& network(MakeNetwork(OcaList<Ocp1NetworkSystemInterfaceID>(), OcaString(), 1, 1, 2));
    OcaMessageGeneral* first(network.RetrieveMessage(OcaHeader::OCA_MSG_NTF));
    OcaMessageGeneral* second(network.RetrieveMessage(OcaHeader::OCA_MSG_NTF));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // A third notification request returns null instead of growing the pool.
    EXPECT_EQ(nullptr, network.RetrieveMessage(OcaHeader::OCA_MSG_NTF));
    OcaMessageGeneral* command(network.RetrieveMessage(OcaHeader::OCA_MSG_CMD_RRQ));
    ASSERT_NE(nullptr, command);
    EXPECT_EQ(OcaHeader::OCA_MSG_CMD_RRQ, command->GetMessageType());
    // The one command object is out: SendCommand cannot send.
    OcaMessageParameters parameters(BUFFER_SIZE);
    // SendCommand needs a command object, and the only one is held as the CMD_RRQ object above, so
    // the send fails and is logged.
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, network.SendCommand(false, 2, 1, 4096, OcaMethodID(3, 1), parameters));
    EXPECT_TRUE(Log().HasMessage("No message could be retrieved from the command pool, no command is sent"));
    // A type outside the enumeration gets null and a log line naming the number.
    EXPECT_EQ(nullptr, network.RetrieveMessage(static_cast<OcaHeader::OcaMessageType>(5)));
    EXPECT_TRUE(Log().HasMessage("Unknown message type 5 requested"));
    network.ReturnMessage(command);
    network.ReturnMessage(second);
    network.ReturnMessage(first);
    // Returning null is accepted with no effect.
    network.ReturnMessage(nullptr);
    EXPECT_NE(nullptr, network.RetrieveMessage(OcaHeader::OCA_MSG_CMD) ? command : nullptr);
    network.ReturnMessage(command);
}

TEST_F(Ocp1NetworkTest, OnDemandPoolsNeverRunOut)
{
    // With default pool settings objects are made on demand. Three rounds of every type from
    // OCA_MSG_CMD to OCA_MSG_KEEP_ALIVE all return non-null.
    Ocp1Network& network(MakeNetwork());
    std::vector<OcaMessageGeneral*> messages;
    for (int round(0); round < 3; ++round)
    {
        for (int type(OcaHeader::OCA_MSG_CMD); type <= OcaHeader::OCA_MSG_KEEP_ALIVE; ++type)
        {
            messages.push_back(network.RetrieveMessage(static_cast<OcaHeader::OcaMessageType>(type)));
            EXPECT_NE(nullptr, messages.back());
        }
    }
    for (OcaMessageGeneral* message : messages)
    {
        network.ReturnMessage(message);
    }
}

TEST_F(Ocp1NetworkTest, UdpNotificationSocketOpensOnceAndCloses)
{
    Ocp1Network& network(MakeNetwork());
    // Port 0 is how the network reports that no UDP socket is open.
    EXPECT_EQ(0, network.GetUdpNotificationSocketPort());
    ASSERT_TRUE(network.OpenUdpNotificationSocket(0));
    const OcaUint16 port(network.GetUdpNotificationSocketPort());
    EXPECT_NE(0, port);
    EXPECT_TRUE(Log().HasMessage("UDP notification socket bound to port " + std::to_string(port)));
    // A second open fails and leaves the first socket and its port in place.
    EXPECT_FALSE(network.OpenUdpNotificationSocket(0));
    EXPECT_EQ(port, network.GetUdpNotificationSocketPort());
    EXPECT_TRUE(network.CloseUdpNotificationSocket());
    EXPECT_EQ(0, network.GetUdpNotificationSocketPort());
    // Closing an already closed socket still returns true.
    EXPECT_TRUE(network.CloseUdpNotificationSocket());
}

namespace
{
// The delegate is called from the controller loop's thread while the test reads, so both sides
// take the mutex.
class EstablishedRecorder : public OcaCommandHandler::IConnectionEstablishedDelegate
{
public:
    void OnConnectionEstablished(OcaSessionID sessionID) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sessions.push_back(sessionID);
    }
    std::vector<OcaSessionID> Sessions()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sessions;
    }

private:
    std::mutex m_mutex;
    std::vector<OcaSessionID> m_sessions;
};
} // namespace

TEST_F(Ocp1NetworkSessionTest, TwoEndsInOneProcessExchangeACommandAndItsResponse)
{
    Ocp1Network& network(MakeStartedNetwork());
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
    OcaCommandHandlerController& controller(OcaCommandHandlerController::GetInstance());
    EstablishedRecorder established;
    ASSERT_TRUE(controller.RegisterConnectionEstablishedEventHandler(&established));
    // The command handler now runs on its own thread, so controller calls below are served without
    // manual passes.
    StartControllerLoop();
    WatchControllerLoop();

    // Connecting through the controller to the network's own port opens both ends in this process.
    const OcaSessionID session(controller.Connect(NETWORK_ONO, LoopbackParameters(network.GetInsecureListenSocketPort())));
    EXPECT_NE(OCA_INVALID_SESSIONID, session);
    ExpectModelDescriptionAnswered(session);

    // The peer check of fast-delivery destinations knows the session's peer.
    IOcaNotificationSink& sink(controller.GetNotificationSink());
    // The check looks at the peer address only. Port 50000 is used in all three lines, the other
    // loopback address is refused, and the unknown session 999 is refused too.
    EXPECT_TRUE(sink.IsFastDestinationOfSession(session, Ocp1NetworkAddress(OcaString("127.0.0.1"), 50000)));
    EXPECT_FALSE(sink.IsFastDestinationOfSession(session, Ocp1NetworkAddress(OcaString("127.0.0.2"), 50000)));
    EXPECT_FALSE(sink.IsFastDestinationOfSession(999, Ocp1NetworkAddress(OcaString("127.0.0.1"), 50000)));

    // Each side reports its new session once.
    static_cast<void>(WaitUntil([&]() { return established.Sessions().size() >= 2; },
                                std::chrono::milliseconds(gs_waitMs)));
    const std::vector<OcaSessionID> sessions(established.Sessions());
    EXPECT_EQ(2u, sessions.size());
    // The two reports are the outgoing session and the accepted one, and the outgoing id appears
    // exactly once.
    EXPECT_EQ(1, std::count(sessions.begin(), sessions.end(), session));

    EXPECT_TRUE(controller.Disconnect(session));
    // The loop is stopped before the delegate is unregistered, so no callback runs on a recorder
    // being removed.
    StopControllerLoop();
    EXPECT_TRUE(controller.UnregisterConnectionEstablishedEventHandler(&established));
}

TEST(Ocp1UdpNetwork, SharesTheDeviceResetSentinelAndAdvertisesOverUdp)
{
    // Both network types use the same sentinel value, so it reads the same whichever transport
    // reports it.
    EXPECT_EQ(Ocp1Network::DEVICE_RESET_SENTINEL, Ocp1UdpNetwork::DEVICE_RESET_SENTINEL);
    EXPECT_STREQ("_oca._udp", Ocp1UdpNetwork::INSECURE_REGISTRATION_TYPE);
    EXPECT_STREQ("local", Ocp1UdpNetwork::LOCAL_REGISTRATION_DOMAIN);
}
