#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "common/OCA/OCP.1/LoopbackSockets.h"
#include "common/OCA/OCP.1/Ocp1Network.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "support/FakeClockSource.h"

namespace
{
// A plain TCP client connected to the port on 127.0.0.1; -1 on failure.
int ConnectClient(OcaUint16 port)
{
    return ConnectLoopbackClient(port);
}

// Descriptors of the test, closed at the end of the scope.
class Descriptors
{
public:
    Descriptors() = default;
    ~Descriptors() { CloseAll(); }
    Descriptors(const Descriptors&) = delete;
    Descriptors& operator=(const Descriptors&) = delete;

    void Add(int fd) { m_fds.push_back(fd); }
    // Opens placeholders until the next descriptor the process gets is at
    // least `lowest`.
    void FillBelow(int lowest)
    {
        for (;;)
        {
            const int fd(::open("/dev/null", O_RDONLY));
            if (fd < 0)
            {
                return;
            }
            m_fds.push_back(fd);
            if (fd >= lowest - 1)
            {
                return;
            }
        }
    }
    void CloseAll()
    {
        for (int fd : m_fds)
        {
            ::close(fd);
        }
        m_fds.clear();
    }

private:
    std::vector<int> m_fds;
};

// The soft descriptor limit of the process for one scope (never above the
// hard limit).
class ScopedDescriptorLimit
{
public:
    explicit ScopedDescriptorLimit(rlim_t soft)
    {
        static_cast<void>(::getrlimit(RLIMIT_NOFILE, &m_previous));
        rlimit limit(m_previous);
        limit.rlim_cur = std::min(soft, m_previous.rlim_max);
        m_applied = (0 == ::setrlimit(RLIMIT_NOFILE, &limit));
    }
    ~ScopedDescriptorLimit() { static_cast<void>(::setrlimit(RLIMIT_NOFILE, &m_previous)); }
    ScopedDescriptorLimit(const ScopedDescriptorLimit&) = delete;
    ScopedDescriptorLimit& operator=(const ScopedDescriptorLimit&) = delete;

    bool Applied() const { return m_applied; }
    bool Reaches(rlim_t soft) const { return m_applied && (m_previous.rlim_max >= soft); }

private:
    rlimit m_previous{};
    bool m_applied = false;
};

// The descriptor the process would get next.
int LowestFreeDescriptor()
{
    const int fd(::dup(0));
    ::close(fd);
    return fd;
}

// The descriptor of this process that listens on the TCP port; -1 if none.
int ListeningDescriptor(OcaUint16 port)
{
    for (int fd(0); fd < 4096; ++fd)
    {
        sockaddr_in address{};
        socklen_t length(sizeof(address));
        int listening(0);
        socklen_t size(sizeof(listening));
        if ((0 == ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length)) && (AF_INET == address.sin_family) &&
            (port == ntohs(address.sin_port)) && (0 == ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size)) &&
            (0 != listening))
        {
            return fd;
        }
    }
    return -1;
}

// Whether the network closed the client's connection (without waiting).
bool ClosedByPeer(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    if (1 != ::poll(&entry, 1, 0))
    {
        return false;
    }
    char byte(0);
    return ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) <= 0;
}
} // namespace

class Ocp1NetworkLimitsTest : public Ocp1NetworkTest
{
protected:
    enum Outcome
    {
        SERVED,
        REFUSED,
        NEITHER
    };

    std::size_t NewSessions()
    {
        OcaSessionList sessions;
        m_network->GetNewConnections(sessions);
        m_sessions.insert(m_sessions.end(), sessions.begin(), sessions.end());
        return m_sessions.size();
    }

    // Passes until the network has either made a session of the client's
    // connection or closed it; NEITHER after the bound.
    Outcome Offer(int client)
    {
        const std::size_t before(m_sessions.size());
        for (int round(0); round < 250; ++round)
        {
            Pass(20);
            if (NewSessions() > before)
            {
                return SERVED;
            }
            if (ClosedByPeer(client))
            {
                return REFUSED;
            }
        }
        return NEITHER;
    }

    // Sockets the network offers to the wait.
    UINT16 WatchedSockets()
    {
        OcfSelectableSet readSet;
        OcfSelectableSet writeSet;
        OcfSelectableSet exceptSet;
        m_network->AddSelectables(readSet, writeSet, exceptSet);
        return readSet.GetCount();
    }

    // Log lines containing the text.
    std::size_t LinesWith(const std::string& text)
    {
        const std::vector<std::string> texts(Log().Texts());
        return static_cast<std::size_t>(std::count_if(texts.begin(), texts.end(), [&](const std::string& line) {
            return std::string::npos != line.find(text);
        }));
    }

    // Log lines above trace level (the per-connection trace is left out).
    std::size_t LinesAboveTrace()
    {
        const std::vector<RecordingLogSink::Line> lines(Log().Lines());
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const RecordingLogSink::Line& line) {
            return line.level < OCA_LOG_LVL_TRACE;
        }));
    }

    OcaSessionList m_sessions;
};

TEST_F(Ocp1NetworkLimitsTest, ConnectionsOnDescriptorsAbove1024AreServedAndAnswered)
{
    ScopedDescriptorLimit limit(OCA_SELECTABLE_SET_SIZE + 256);
    if (!limit.Reaches(OCA_SELECTABLE_SET_SIZE + 256))
    {
        GTEST_SKIP() << "the hard descriptor limit is below " << (OCA_SELECTABLE_SET_SIZE + 256);
    }
    Ocp1Network& network(MakeStartedNetwork());
    Descriptors placeholders;
    placeholders.FillBelow(OCA_SELECTABLE_SET_SIZE + 8);
    ASSERT_LE(OCA_SELECTABLE_SET_SIZE + 8, LowestFreeDescriptor());
    Log().Clear();

    Descriptors clients;
    std::vector<int> fds;
    for (int attempt(0); attempt < 3; ++attempt)
    {
        const int client(ConnectClient(network.GetInsecureListenSocketPort()));
        ASSERT_LE(0, client);
        clients.Add(client);
        fds.push_back(client);
        EXPECT_EQ(SERVED, Offer(client)) << attempt;
    }
    EXPECT_EQ(3u, m_sessions.size());
    EXPECT_EQ(0u, LinesWith("cannot watch"));
    // The listen socket and the one descriptor that watches every session.
    EXPECT_EQ(2, WatchedSockets());

    // Each is read and answered: a command to an object nobody has gets no
    // answer, but a keep-alive is taken and reported for its session.
    const std::uint8_t keepAlive[] = {0x3B, 0x00, 0x01, 0x00, 0x00, 0x00, 0x0B, 0x04, 0x00, 0x01, 0x00, 0x05};
    for (int fd : fds)
    {
        ASSERT_EQ(static_cast<ssize_t>(sizeof(keepAlive)), ::send(fd, keepAlive, sizeof(keepAlive), MSG_NOSIGNAL));
    }
    OcaSessionList kept;
    ASSERT_TRUE(PassUntil([&]() {
        OcaSessionList sessions;
        m_network->GetSessionsWithKeepAliveReceived(sessions);
        kept.insert(kept.end(), sessions.begin(), sessions.end());
        return kept.size() >= 3;
    }));
    std::sort(kept.begin(), kept.end());
    std::vector<OcaSessionID> expected(m_sessions.begin(), m_sessions.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, kept);
}

TEST_F(Ocp1NetworkLimitsTest, AfterAFailedAcceptTheListenSocketRestsAndTheFailureIsLoggedOncePerBurst)
{
    FakeClockSource clock;
    clock.SetMonotonicMilliseconds(1000000);
    Ocp1Network& network(MakeStartedNetwork());
    const OcaUint16 port(network.GetInsecureListenSocketPort());
    Descriptors clients;
    // Completed by the kernel, waiting in the listen backlog.
    for (int client(0); client < 3; ++client)
    {
        const int fd(ConnectClient(port));
        ASSERT_LE(0, fd);
        clients.Add(fd);
    }
    ASSERT_EQ(1, WatchedSockets());
    // Every accept fails while the listen descriptor stands for a file; it
    // stays readable, as a listen socket does while the process is out of
    // descriptors.
    const int listenFd(ListeningDescriptor(port));
    ASSERT_LE(0, listenFd);
    const int saved(::dup(listenFd));
    const int notASocket(::open("/dev/null", O_RDONLY));
    ASSERT_LE(0, saved);
    ASSERT_EQ(listenFd, ::dup2(notASocket, listenFd));
    Log().Clear();
    for (int pass(0); pass < 200; ++pass)
    {
        Pass(0);
    }
    // One failed accept, then the listen socket rests.
    EXPECT_EQ(0, WatchedSockets());
    EXPECT_EQ(1u, LinesWith("Accepting connection failed; new connections wait 250 ms"));
    EXPECT_EQ(1u, Log().Count()) << ::testing::PrintToString(Log().Texts());

    // Each pause ends after its time; further failures of the burst are only
    // counted.
    for (int pause(0); pause < 20; ++pause)
    {
        clock.SetMonotonicMilliseconds(1000000 + (pause + 1) * Ocp1Network::ACCEPT_PAUSE_MS);
        EXPECT_EQ(1, WatchedSockets());
        for (int pass(0); pass < 10; ++pass)
        {
            Pass(0);
        }
        EXPECT_EQ(0, WatchedSockets());
    }
    EXPECT_EQ(1u, Log().Count()) << ::testing::PrintToString(Log().Texts());
    EXPECT_TRUE(m_sessions.empty());

    // The socket back: the waiting connections are served.
    ASSERT_EQ(listenFd, ::dup2(saved, listenFd));
    ::close(saved);
    ::close(notASocket);
    clock.SetMonotonicMilliseconds(1000000 + 30000);
    EXPECT_TRUE(PassUntil([&]() { return NewSessions() >= 3; }));
    EXPECT_EQ(3u, m_sessions.size());
}

TEST_F(Ocp1NetworkLimitsTest, OfThousandAndHundredConnectionsEachIsServedAndTheLogStaysShort)
{
    const int offered(1100);
    // Both ends of every connection live in this process.
    ScopedDescriptorLimit limit(4 * offered);
    if (!limit.Reaches(4 * offered))
    {
        GTEST_SKIP() << "the hard descriptor limit is below " << (4 * offered);
    }
    Ocp1Network& network(MakeStartedNetwork());
    // The sessions stay silent; on a loaded machine the test may outlast
    // the bound after which silent sessions are closed.
    network.SetSilentConnectionTimeout(10 * 60 * 1000);
    Log().Clear();
    Descriptors clients;
    int served(0);
    int refused(0);
    for (int attempt(0); attempt < offered; ++attempt)
    {
        const int client(ConnectClient(network.GetInsecureListenSocketPort()));
        ASSERT_LE(0, client) << attempt;
        clients.Add(client);
        const Outcome outcome(Offer(client));
        ASSERT_NE(NEITHER, outcome) << attempt;
        (SERVED == outcome ? served : refused) += 1;
    }
    // No descriptor limit of the event loop below the process's own.
    EXPECT_EQ(offered, served);
    EXPECT_EQ(0, refused);
    // The sessions are watched through one descriptor, next to the listen
    // socket.
    EXPECT_EQ(2, WatchedSockets());
    const std::size_t lines(LinesAboveTrace());
    EXPECT_GT(300u, lines) << ::testing::PrintToString(Log().Texts());
    RecordProperty("Served", served);
    RecordProperty("Refused", refused);
    RecordProperty("LogLinesAboveTrace", static_cast<int>(lines));
    RecordProperty("LogLinesAll", static_cast<int>(Log().Count()));
}

TEST_F(Ocp1NetworkLimitsTest, SilentAndHalfPduPeersAreClosedWithinTheBoundAndARealControllerIsServed)
{
    FakeClockSource clock;
    clock.SetMonotonicMilliseconds(1000000);
    Ocp1Network& network(MakeNetwork(OcaList<Ocp1NetworkSystemInterfaceID>(), OcaString(), 50, 50, 50));
    ASSERT_EQ(OCASTATUS_OK, network.Startup());
    Descriptors peers;
    const std::vector<std::uint8_t> halfHeader{0x3B, 0x00, 0x01, 0x00, 0x00, 0x00, 0x1A, 0x01};
    for (int peer(0); peer < 200; ++peer)
    {
        const int fd(ConnectClient(network.GetInsecureListenSocketPort()));
        ASSERT_LE(0, fd);
        peers.Add(fd);
        if (1 == (peer % 2))
        {
            ASSERT_EQ(static_cast<ssize_t>(halfHeader.size()),
                      ::send(fd, halfHeader.data(), halfHeader.size(), MSG_NOSIGNAL));
        }
        ASSERT_NE(NEITHER, Offer(fd)) << peer;
    }
    EXPECT_EQ(50u, m_sessions.size());

    OcaSessionList lost;
    clock.SetMonotonicMilliseconds(1000000 + Ocp1Network::DEFAULT_SILENT_CONNECTION_TIMEOUT_MS - 1);
    for (int pass(0); pass < 5; ++pass)
    {
        Pass(0);
    }
    m_network->GetConnectionsLost(lost);
    EXPECT_TRUE(lost.empty());

    Log().Clear();
    clock.SetMonotonicMilliseconds(1000000 + Ocp1Network::DEFAULT_SILENT_CONNECTION_TIMEOUT_MS + 100);
    EXPECT_TRUE(PassUntil([&]() {
        OcaSessionList more;
        m_network->GetConnectionsLost(more);
        lost.insert(lost.end(), more.begin(), more.end());
        return lost.size() >= 50;
    }));
    EXPECT_EQ(50u, lost.size());
    EXPECT_EQ(1u, LinesWith("no complete PDU for 30000 ms"));
    peers.CloseAll();

    // A real controller is served, and stays after its command.
    const int controller(ConnectClient(network.GetInsecureListenSocketPort()));
    ASSERT_LE(0, controller);
    peers.Add(controller);
    ASSERT_EQ(SERVED, Offer(controller));
    const std::vector<std::uint8_t> command{0x3B, 0x00, 0x01, 0x00, 0x00, 0x00, 0x1A, 0x01, 0x00, 0x01,
                                            0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00,
                                            0x00, 0x01, 0x00, 0x03, 0x00, 0x06, 0x00};
    ASSERT_EQ(static_cast<ssize_t>(command.size()), ::send(controller, command.data(), command.size(), MSG_NOSIGNAL));
    ASSERT_TRUE(PassUntil([&]() { return m_network->HasPendingMessage(); }));
    OcaMessageSessionID message;
    OcaBoolean moreComing(false);
    m_network->GetFirstPendingMessage(message, moreComing);
    ASSERT_NE(nullptr, message.message);
    m_network->ReturnMessage(message.message);
    clock.SetMonotonicMilliseconds(1000000 + 10 * Ocp1Network::DEFAULT_SILENT_CONNECTION_TIMEOUT_MS);
    for (int pass(0); pass < 5; ++pass)
    {
        Pass(0);
    }
    OcaSessionList after;
    m_network->GetConnectionsLost(after);
    EXPECT_TRUE(after.empty());
}
