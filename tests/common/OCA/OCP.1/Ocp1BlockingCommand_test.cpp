#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "common/OCA/OCP.1/LoopbackSockets.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "common/OCA/OCP.1/Ocp1PduBytes.h"
#include "support/HexBytes.h"

// Blocking commands of the controller over a real session whose device is a
// plain socket of the test, which answers as each case needs. The caller
// reads its own response from the session; everything else the socket
// brings meanwhile must still reach the pass.
class Ocp1BlockingCommandTest : public Ocp1NetworkTest
{
protected:
    // Bounds every wait of a caller, so that a test that goes wrong fails
    // rather than hangs.
    static const INT32 RESPONSE_TIMEOUT_MS = 3000;

    struct Outcome
    {
        OcaStatus status = OCASTATUS_OK;
        OcaBoolean value = false;
    };

    void SetUp() override
    {
        Ocp1NetworkTest::SetUp();
        Ocp1Network& network(MakeStartedNetwork());
        ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(network));
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(m_listener, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length(sizeof(address));
        ASSERT_EQ(0, ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
        ASSERT_EQ(0, ::listen(m_listener, 4));
        ASSERT_EQ(0, ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length));

        OcaCommandHandlerController& controller(OcaCommandHandlerController::GetInstance());
        // The stand-in sends no keep-alives and expects none.
        controller.SetHeartbeatTime(0);
        controller.SetResponseTimeout(RESPONSE_TIMEOUT_MS);
        StartControllerLoop();
        OpenSession(ntohs(address.sin_port));
    }

    // A session of the controller to the stand-in, which takes the place of
    // the one before.
    void OpenSession(OcaUint16 port = 0)
    {
        if (0 != port)
        {
            m_port = port;
        }
        if (m_peer >= 0)
        {
            ::close(m_peer);
            m_peer = -1;
        }
        m_session = ConnectLoopback(m_port);
        ASSERT_NE(OCA_INVALID_SESSIONID, m_session);
        ASSERT_TRUE(WaitReadable(m_listener));
        m_peer = ::accept(m_listener, nullptr, nullptr);
        ASSERT_GE(m_peer, 0);
    }

    void TearDown() override
    {
        StopControllerLoop();
        for (int fd : {m_peer, m_listener})
        {
            if (fd >= 0)
            {
                ::close(fd);
            }
        }
        Ocp1NetworkTest::TearDown();
    }

    // A blocking command on the session, on a thread of its own; its
    // parameters are irrelevant to the stand-in, which answers one boolean.
    std::future<Outcome> Command()
    {
        const OcaSessionID session(m_session);
        const IOcaWriter* writer(&m_network->GetWriter());
        const IOcaReader* reader(&m_network->GetReader());
        return std::async(std::launch::async, [session, writer, reader]() {
            OcaMessageParameters parmsIn(BUFFER_SIZE);
            OcaMessageParameters parmsOut(BUFFER_SIZE);
            static_cast<void>(parmsIn.WriteParameters(std::tuple<>(), *writer));
            Outcome outcome;
            outcome.status = OcaCommandHandlerController::GetInstance().SendCommandWithResponse(
                session, OcaDeviceManager::OBJECT_NUMBER, OcaMethodID(3, 2), parmsIn, parmsOut);
            std::tuple<OcaBoolean> value(false);
            if ((OCASTATUS_OK == outcome.status) && parmsOut.ReadParameters(value, *reader, false, false))
            {
                outcome.value = std::get<0>(value);
            }
            return outcome;
        });
    }

    // The handle of the next command PDU the controller sent; 0 when none
    // came within the bound.
    OcaUint32 ReadCommandHandle()
    {
        const std::vector<std::uint8_t> head(ReadBytes(m_peer, 7));
        if (head.size() != 7)
        {
            return 0;
        }
        const std::uint32_t size((static_cast<std::uint32_t>(head[3]) << 24) |
                                 (static_cast<std::uint32_t>(head[4]) << 16) |
                                 (static_cast<std::uint32_t>(head[5]) << 8) | head[6]);
        const std::vector<std::uint8_t> rest(ReadBytes(m_peer, size + 1 - 7));
        if ((rest.size() != (size + 1 - 7)) || (rest.size() < 11))
        {
            return 0;
        }
        // The first command's size field (4 bytes) precedes its handle.
        return (static_cast<OcaUint32>(rest[7]) << 24) | (static_cast<OcaUint32>(rest[8]) << 16) |
               (static_cast<OcaUint32>(rest[9]) << 8) | rest[10];
    }

    // A response PDU with one boolean parameter.
    static std::vector<std::uint8_t> ResponsePdu(OcaUint32 handle, OcaBoolean value)
    {
        std::vector<std::uint8_t> pdu(Concat({PduHead(3, 1, 11), HexBytes("00 00 00 0B")}));
        AppendBigEndian(pdu, handle, 4);
        pdu.push_back(0x00);
        pdu.push_back(0x01);
        pdu.push_back(value ? 0x01 : 0x00);
        return pdu;
    }

    void PeerSends(const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::send(m_peer, bytes.data(), bytes.size(), MSG_NOSIGNAL));
    }

    static bool Ready(std::future<Outcome>& future)
    {
        return std::future_status::ready == future.wait_for(std::chrono::milliseconds(2 * RESPONSE_TIMEOUT_MS));
    }

    // Waits (bounded) until the log holds the text.
    bool Logged(const std::string& text)
    {
        const auto end(std::chrono::steady_clock::now() + std::chrono::milliseconds(LOOPBACK_WAIT_MS));
        while (!Log().Contains(text))
        {
            if (std::chrono::steady_clock::now() > end)
            {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    int m_listener = -1;
    int m_peer = -1;
    OcaUint16 m_port = 0;
    OcaSessionID m_session = OCA_INVALID_SESSIONID;
};

TEST_F(Ocp1BlockingCommandTest, TheResponseReachesItsCallerAndWhatCameBeforeItReachesThePass)
{
    std::future<Outcome> command(Command());
    const OcaUint32 handle(ReadCommandHandle());
    ASSERT_NE(0u, handle);
    // A stale response and a keep-alive ahead of the caller's response, all
    // in one segment.
    PeerSends(Concat({ResponsePdu(handle + 100, false), HexBytes("3B 00 01 00 00 00 0B 04 00 01 00 05"),
                      ResponsePdu(handle, true)}));
    ASSERT_TRUE(Ready(command));
    const Outcome outcome(command.get());
    EXPECT_EQ(OCASTATUS_OK, outcome.status);
    EXPECT_TRUE(outcome.value);
    EXPECT_TRUE(Logged("Got an unknown response handle=" + std::to_string(handle + 100)));

    // The caller gone, the pass watches the session again: what the device
    // sends without being asked reaches it.
    PeerSends(ResponsePdu(handle + 200, false));
    EXPECT_TRUE(Logged("Got an unknown response handle=" + std::to_string(handle + 200)));

    // The session goes on as before: the next command gets its own answer.
    std::future<Outcome> next(Command());
    const OcaUint32 nextHandle(ReadCommandHandle());
    ASSERT_NE(0u, nextHandle);
    EXPECT_NE(handle, nextHandle);
    PeerSends(ResponsePdu(nextHandle, false));
    ASSERT_TRUE(Ready(next));
    EXPECT_EQ(OCASTATUS_OK, next.get().status);
}

TEST_F(Ocp1BlockingCommandTest, ALateResponseIsUnknownAndTheNextCommandGetsItsOwn)
{
    OcaCommandHandlerController::GetInstance().SetResponseTimeout(200);
    std::future<Outcome> command(Command());
    const OcaUint32 handle(ReadCommandHandle());
    ASSERT_NE(0u, handle);
    ASSERT_TRUE(Ready(command));
    EXPECT_EQ(OCASTATUS_TIMEOUT, command.get().status);

    // The pass reads the session again once the caller has gone.
    PeerSends(ResponsePdu(handle, true));
    EXPECT_TRUE(Logged("Got an unknown response handle=" + std::to_string(handle)));
    OcaCommandHandlerController::GetInstance().SetResponseTimeout(RESPONSE_TIMEOUT_MS);
    std::future<Outcome> next(Command());
    const OcaUint32 nextHandle(ReadCommandHandle());
    ASSERT_NE(0u, nextHandle);
    PeerSends(ResponsePdu(nextHandle, true));
    ASSERT_TRUE(Ready(next));
    const Outcome outcome(next.get());
    EXPECT_EQ(OCASTATUS_OK, outcome.status);
    EXPECT_TRUE(outcome.value);
}

TEST_F(Ocp1BlockingCommandTest, AWaitThatCannotBeAnsweredEndsAtOnceWithItsReason)
{
    struct Case
    {
        const char* name;
        std::function<void()> end;
        OcaStatus status;
        // Whether the controller closed the session.
        bool closed;
    };
    const Case cases[] = {
        {"the device closes", [this]() { ::shutdown(m_peer, SHUT_RDWR); }, OCASTATUS_DEVICE_ERROR, false},
        {"the controller disconnects",
         [this]() { EXPECT_TRUE(OcaCommandHandlerController::GetInstance().Disconnect(m_session)); },
         OCASTATUS_PROCESSING_FAILED, true},
    };
    // Long enough that only the end itself can stop the wait in time.
    OcaCommandHandlerController::GetInstance().SetResponseTimeout(20000);
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        OpenSession();
        std::future<Outcome> command(Command());
        ASSERT_NE(0u, ReadCommandHandle());
        testCase.end();
        ASSERT_TRUE(Ready(command));
        EXPECT_EQ(testCase.status, command.get().status);
        if (testCase.closed)
        {
            EXPECT_TRUE(PeerClosed(m_peer));
        }
    }
}
