#include <gtest/gtest.h>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "common/OCA/OCF/Messages/OcaMessageCommand.h"
#include "common/OCA/OCP.1/LoopbackSockets.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "common/OCA/OCP.1/Ocp1PduBytes.h"
#include "support/FakeClockSource.h"
#include "support/HexBytes.h"

namespace
{
// A keep-alive PDU with a heartbeat of 5 s.
const char* const gs_keepAliveOf5s = "3B 00 01 00 00 00 0B 04 00 01 00 05";

bool SendBytes(int fd, const std::vector<std::uint8_t>& bytes)
{
    return static_cast<ssize_t>(bytes.size()) == ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

// Whether bytes wait to be read, without waiting.
bool HasBytes(int fd)
{
    int waiting(0);
    return (0 == ::ioctl(fd, FIONREAD, &waiting)) && (0 < waiting);
}
} // namespace

// The pass of a network over its sessions: it runs the connections whose
// sockets are ready or whose supervision is due, in ascending session
// order, and no others.
class Ocp1SessionTableTest : public Ocp1NetworkTest
{
protected:
    ~Ocp1SessionTableTest() override
    {
        for (int fd : m_clients)
        {
            ::close(fd);
        }
    }

    // Connects count clients and passes until the network reported a
    // session for each; the sessions in the order of the clients.
    std::vector<OcaSessionID> ConnectClients(int count)
    {
        std::vector<OcaSessionID> sessions;
        for (int client(0); client < count; ++client)
        {
            const int fd(ConnectLoopbackClient(m_network->GetInsecureListenSocketPort()));
            EXPECT_LE(0, fd);
            m_clients.push_back(fd);
            static_cast<void>(PassUntil([&]() {
                OcaSessionList fresh;
                m_network->GetNewConnections(fresh);
                sessions.insert(sessions.end(), fresh.begin(), fresh.end());
                return sessions.size() > static_cast<std::size_t>(client);
            }));
        }
        return sessions;
    }

    // Takes every message the last pass completed: (session, handle) each.
    std::vector<std::pair<OcaSessionID, OcaUint32>> TakeMessages()
    {
        std::vector<std::pair<OcaSessionID, OcaUint32>> taken;
        OcaBoolean moreComing(true);
        while (moreComing)
        {
            OcaMessageSessionID message;
            m_network->GetFirstPendingMessage(message, moreComing);
            if (nullptr != message.message)
            {
                taken.emplace_back(message.sessionID,
                                   static_cast<OcaMessageCommand*>(message.message)->GetHandle());
                m_network->ReturnMessage(message.message);
            }
        }
        return taken;
    }

    // Passes until every byte the clients sent has reached the network's
    // sockets, then once more.
    bool PassWhenSent()
    {
        if (!WaitUntilSent(m_clients))
        {
            return false;
        }
        Pass(10);
        return true;
    }

    std::vector<int> m_clients;
};

TEST_F(Ocp1SessionTableTest, APassWithNothingReadyOrDueRunsNoConnectionAndChangesNoWatch)
{
    MakeStartedNetwork();
    const std::vector<OcaSessionID> sessions(ConnectClients(40));
    ASSERT_EQ(40u, sessions.size());
    // One command each: a session that sent a complete PDU has nothing to
    // be supervised for.
    for (std::size_t client(0); client < m_clients.size(); ++client)
    {
        ASSERT_TRUE(SendBytes(m_clients[client], CommandPdu(static_cast<std::uint32_t>(client))));
    }
    std::size_t delivered(0);
    ASSERT_TRUE(PassUntil([&]() {
        delivered += TakeMessages().size();
        return delivered >= sessions.size();
    }));
    Pass(0);
    const Ocp1SessionTable::Counters before(m_network->GetPassCounters());
    for (int pass(0); pass < 50; ++pass)
    {
        Pass(0);
        EXPECT_TRUE(TakeMessages().empty());
    }
    const Ocp1SessionTable::Counters after(m_network->GetPassCounters());
    EXPECT_EQ(before.passes + 50, after.passes);
    EXPECT_EQ(before.runs, after.runs);
    EXPECT_EQ(before.watchChanges, after.watchChanges);

    // A session that speaks is run, and only it; its watch stays as it was.
    ASSERT_TRUE(SendBytes(m_clients[17], CommandPdu(917)));
    ASSERT_TRUE(PassWhenSent());
    EXPECT_EQ((std::vector<std::pair<OcaSessionID, OcaUint32>>{{sessions[17], 917}}), TakeMessages());
    const Ocp1SessionTable::Counters spoken(m_network->GetPassCounters());
    EXPECT_EQ(after.runs + 1, spoken.runs);
    EXPECT_EQ(after.watchChanges, spoken.watchChanges);
}

TEST_F(Ocp1SessionTableTest, OnlyTheSessionsWhoseKeepAliveIsDueAreRun)
{
    FakeClockSource clock;
    clock.SetMonotonicMilliseconds(1000000);
    MakeStartedNetwork();
    const std::vector<OcaSessionID> sessions(ConnectClients(10));
    ASSERT_EQ(10u, sessions.size());
    // Each announces 5 s: the network takes it over and answers with its own
    // keep-alive at once.
    for (int fd : m_clients)
    {
        ASSERT_TRUE(SendBytes(fd, HexBytes(gs_keepAliveOf5s)));
    }
    for (int fd : m_clients)
    {
        ASSERT_TRUE(PassUntil([&]() { return HasBytes(fd); }));
        EXPECT_EQ(HexBytes(gs_keepAliveOf5s), ReadBytes(fd, 12));
    }

    // A response to session 3 two seconds later puts its next keep-alive off.
    clock.SetMonotonicMilliseconds(1002000);
    OcaMessageGeneral* response(m_network->RetrieveMessage(OcaHeader::OCA_MSG_RSP));
    ASSERT_NE(nullptr, response);
    static_cast<OcaMessageResponse*>(response)->WriteParameters(7, OCASTATUS_OK);
    EXPECT_EQ(OCASTATUS_OK, m_network->SendOcaMessage(sessions[3], *response));
    m_network->ReturnMessage(response);
    EXPECT_EQ(20u, ReadBytes(m_clients[3], 20).size());
    Pass(0);
    const Ocp1SessionTable::Counters before(m_network->GetPassCounters());
    Pass(0);
    // Each read below waits out its bound when nothing comes: the first
    // wrong observation ends the test.
    ASSERT_EQ(before.runs, m_network->GetPassCounters().runs);

    // Five seconds after their keep-alives the other nine send theirs, in
    // one pass that runs just them.
    clock.SetMonotonicMilliseconds(1005000);
    Pass(0);
    ASSERT_EQ(before.runs + 9, m_network->GetPassCounters().runs);
    for (std::size_t client(0); client < m_clients.size(); ++client)
    {
        if (3 == client)
        {
            EXPECT_FALSE(HasBytes(m_clients[client]));
            continue;
        }
        ASSERT_EQ(HexBytes(gs_keepAliveOf5s), ReadBytes(m_clients[client], 12)) << client;
    }
    clock.SetMonotonicMilliseconds(1007000);
    Pass(0);
    ASSERT_EQ(HexBytes(gs_keepAliveOf5s), ReadBytes(m_clients[3], 12));
    EXPECT_EQ(before.runs + 10, m_network->GetPassCounters().runs);
}

TEST_F(Ocp1SessionTableTest, MessagesComeOutInAscendingSessionOrderWhateverOrderTheyCameIn)
{
    MakeStartedNetwork();
    const std::vector<OcaSessionID> sessions(ConnectClients(6));
    ASSERT_EQ(6u, sessions.size());
    for (std::size_t client(m_clients.size()); client > 0; --client)
    {
        ASSERT_TRUE(SendBytes(m_clients[client - 1], CommandPdu(static_cast<std::uint32_t>(100 + client))));
    }
    // One pass finds them all.
    ASSERT_TRUE(PassWhenSent());
    const std::vector<std::pair<OcaSessionID, OcaUint32>> taken(TakeMessages());
    ASSERT_EQ(6u, taken.size());
    EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
    for (std::size_t client(0); client < sessions.size(); ++client)
    {
        EXPECT_EQ(std::make_pair(sessions[client], static_cast<OcaUint32>(101 + client)), taken[client]);
    }
}
