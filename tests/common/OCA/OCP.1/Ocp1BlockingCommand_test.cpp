#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"
#include "common/OCA/OCP.1/LoopbackSockets.h"
#include "common/OCA/OCP.1/Ocp1NetworkTestFixture.h"
#include "common/OCA/OCP.1/Ocp1PduBytes.h"
#include "support/BoundedWait.h"
#include "support/HexBytes.h"
#include "support/OnExit.h"
#include "support/Sanitizers.h"

namespace
{
// Takes the notifications of the flood test and checks their order.
class CountingRecipient : public OcaAgent
{
public:
    static const OcaONo OBJECT_NUMBER = 0x5A5A;

    CountingRecipient() : OcaAgent(OBJECT_NUMBER, static_cast<OcaBoolean>(true), OcaString("Counting")) {}

    OcaStatus Execute(const IOcaReader&, const IOcaWriter&, OcaSessionID, const OcaMethodID&,
                      const OcaMessageParameters& parameters, OcaMessageResponse*) override
    {
        // An empty context (two bytes of length), then the emitter.
        const OcaUint8* bytes(parameters.GetParameters());
        const OcaUint32 emitter((parameters.GetParameterSize() < 6)
                                    ? 0
                                    : ((static_cast<OcaUint32>(bytes[2]) << 24) |
                                       (static_cast<OcaUint32>(bytes[3]) << 16) |
                                       (static_cast<OcaUint32>(bytes[4]) << 8) | bytes[5]));
        const OcaUint32 count(m_count.load());
        if (emitter != (count + 1))
        {
            m_outOfOrder = true;
        }
        m_count.store(count + 1);
        return OCASTATUS_OK;
    }

    std::atomic<OcaUint32> m_count{0};
    std::atomic<bool> m_outOfOrder{false};
};

// When the pass reported which session lost; with disconnect set it also
// disconnects the session at once, as the controller application does.
class LostSessions : public OcaCommandHandler::IConnectionLostDelegate
{
public:
    void OnConnectionLost(OcaSessionID sessionID) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lost.push_back({sessionID, std::chrono::steady_clock::now()});
        }
        if (disconnect.load())
        {
            static_cast<void>(OcaCommandHandlerController::GetInstance().Disconnect(sessionID));
        }
    }

    std::atomic<bool> disconnect{false};

    // When the session was reported lost; false when it was not.
    bool LostAt(OcaSessionID sessionID, std::chrono::steady_clock::time_point& when)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_lost)
        {
            if (entry.first == sessionID)
            {
                when = entry.second;
                return true;
            }
        }
        return false;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<OcaSessionID, std::chrono::steady_clock::time_point>> m_lost;
};

// The process's resident memory in bytes.
std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages(0);
    std::size_t resident(0);
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}
} // namespace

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

    // One PDU the controller sent: its type and, for a command, the handle
    // of its first message.
    struct Pdu
    {
        std::uint8_t type = 0xFF;
        OcaUint32 handle = 0;
    };

    // The next PDU the controller sent; false when none came within the
    // bound.
    bool ReadPdu(Pdu& pdu)
    {
        const std::vector<std::uint8_t> head(ReadBytes(m_peer, 7));
        if (head.size() != 7)
        {
            return false;
        }
        const std::uint32_t size((static_cast<std::uint32_t>(head[3]) << 24) |
                                 (static_cast<std::uint32_t>(head[4]) << 16) |
                                 (static_cast<std::uint32_t>(head[5]) << 8) | head[6]);
        const std::vector<std::uint8_t> rest(ReadBytes(m_peer, size + 1 - 7));
        if ((rest.size() != (size + 1 - 7)) || (rest.size() < 3))
        {
            return false;
        }
        pdu.type = rest[0];
        // The first message's size field (4 bytes) precedes its handle.
        pdu.handle = (rest.size() < 11) ? 0
                                        : ((static_cast<OcaUint32>(rest[7]) << 24) |
                                           (static_cast<OcaUint32>(rest[8]) << 16) |
                                           (static_cast<OcaUint32>(rest[9]) << 8) | rest[10]);
        return true;
    }

    // The handle of the next command PDU the controller sent, passing over
    // its keep-alives; 0 when none came within the bound.
    OcaUint32 ReadCommandHandle()
    {
        Pdu pdu;
        while (ReadPdu(pdu))
        {
            if (KEEP_ALIVE != pdu.type)
            {
                return pdu.handle;
            }
        }
        return 0;
    }

    static const std::uint8_t KEEP_ALIVE = 4;

    // A keep-alive with a heartbeat in seconds.
    static std::vector<std::uint8_t> KeepAlivePdu(OcaUint16 seconds)
    {
        std::vector<std::uint8_t> pdu(PduHead(KEEP_ALIVE, 1, 2));
        AppendBigEndian(pdu, seconds, 2);
        return pdu;
    }

    // A notification PDU for the recipient's OnEvent with an empty context,
    // whose event's emitter carries a sequence number.
    static std::vector<std::uint8_t> NotificationPdu(OcaONo recipient, OcaUint32 sequence)
    {
        std::vector<std::uint8_t> pdu(PduHead(2, 1, 23));
        AppendBigEndian(pdu, 23, 4);
        AppendBigEndian(pdu, recipient, 4);
        pdu.insert(pdu.end(), {0x00, 0x03, 0x00, 0x01, 0x02, 0x00, 0x00});
        AppendBigEndian(pdu, sequence, 4);
        pdu.insert(pdu.end(), {0x00, 0x01, 0x00, 0x01});
        return pdu;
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

    // Sends all bytes however long the controller holds the device back,
    // adding what the socket took to progress; false when the connection
    // ended first.
    bool PeerSendsAll(const std::vector<std::uint8_t>& bytes, std::atomic<std::uint64_t>* progress = nullptr)
    {
        std::size_t sent(0);
        while (sent < bytes.size())
        {
            const ssize_t count(::send(m_peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL));
            if (count <= 0)
            {
                return false;
            }
            sent += static_cast<std::size_t>(count);
            if (nullptr != progress)
            {
                progress->fetch_add(static_cast<std::uint64_t>(count));
            }
        }
        return true;
    }

    static bool Ready(std::future<Outcome>& future)
    {
        return std::future_status::ready == future.wait_for(std::chrono::milliseconds(2 * RESPONSE_TIMEOUT_MS));
    }

    // Waits for the future as long as the work before it moves on: false at
    // once when wrong() holds, or once progress() stood still for
    // LOOPBACK_WAIT_MS. A long exchange whose bound must allow for the
    // sanitizers thus fails at its first wrong step or stall, not at the
    // end of that bound.
    template <class T>
    static bool ReadyWhileProgressing(std::future<T>& future, const std::function<std::uint64_t()>& progress,
                                      const std::function<bool()>& wrong)
    {
        using Clock = std::chrono::steady_clock;
        std::uint64_t seen(progress());
        Clock::time_point movedAt(Clock::now());
        while (std::future_status::ready != future.wait_for(std::chrono::milliseconds(5)))
        {
            if (wrong())
            {
                return false;
            }
            const std::uint64_t now(progress());
            if (now != seen)
            {
                seen = now;
                movedAt = Clock::now();
            }
            else if (Clock::now() - movedAt > std::chrono::milliseconds(LOOPBACK_WAIT_MS))
            {
                return false;
            }
        }
        return true;
    }

    // Ends an exchange with the device on every path: the device's side
    // closes, which ends its sends, and the controller disconnects, which
    // ends any call still waiting, however the pass fares; each is waited
    // for (bounded), then the pass stops, so that nothing it delivers to
    // leaves while it runs.
    template <class... Futures>
    void EndExchange(Futures&... futures)
    {
        if (m_peer >= 0)
        {
            ::shutdown(m_peer, SHUT_RDWR);
        }
        static_cast<void>(OcaCommandHandlerController::GetInstance().Disconnect(m_session));
        const auto ended([](auto& future) {
            return !future.valid() || (std::future_status::ready ==
                                       future.wait_for(std::chrono::milliseconds(2 * RESPONSE_TIMEOUT_MS)));
        });
        const bool allEnded[] = {ended(futures)...};
        for (bool one : allEnded)
        {
            EXPECT_TRUE(one);
        }
        StopControllerLoop();
    }

    // Waits (bounded) until the log holds the text.
    bool Logged(const std::string& text)
    {
        return WaitUntil([&]() { return Log().Contains(text); }, std::chrono::milliseconds(LOOPBACK_WAIT_MS));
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
    // sends without being asked reaches it. (A second unknown response would
    // be left out of the log, which takes one such line per session.)
    PeerSends(NotificationPdu(0x7777, 1));
    EXPECT_TRUE(Logged("Notification recipient " + std::to_string(0x7777) + " not found for event on session " +
                       std::to_string(m_session)));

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

TEST_F(Ocp1BlockingCommandTest, BackToBackCallsWithNothingDueNeverMakeThePassRunTheirSession)
{
    const int WARM_UP = 3;
    // Calls made before the count starts: see below.
    const int SETTLE = 2;
    const int CALLS = 1000;
    // Supervised, with a heartbeat long beside the calls: nothing falls due.
    OcaCommandHandlerController::GetInstance().SetHeartbeatTime(10);
    OpenSession();
    // The device answers every command; its answers to the first ones
    // follow a keep-alive of its own in one segment, as a device's first
    // words may.
    std::thread device([this]() {
        Pdu pdu;
        for (int answered(0); (answered < (WARM_UP + SETTLE + CALLS)) && ReadPdu(pdu);)
        {
            if (KEEP_ALIVE == pdu.type)
            {
                continue;
            }
            PeerSends(answered < WARM_UP ? Concat({KeepAlivePdu(10), ResponsePdu(pdu.handle, true)})
                                         : ResponsePdu(pdu.handle, true));
            ++answered;
        }
    });
    OcaMessageParameters parmsIn(BUFFER_SIZE);
    OcaMessageParameters parmsOut(BUFFER_SIZE);
    static_cast<void>(parmsIn.WriteParameters(std::tuple<>(), m_network->GetWriter()));
    const auto call = [&]() {
        return OcaCommandHandlerController::GetInstance().SendCommandWithResponse(
            m_session, OcaDeviceManager::OBJECT_NUMBER, OcaMethodID(3, 2), parmsIn, parmsOut);
    };
    // Until something was sent and received there is no supervision to
    // leave to the caller: the first calls go through the pass.
    // A keep-alive the last warm-up caller read is still the pass's to
    // report, which takes a run: the next command goes through the pass
    // until that run has been made, so the count starts a few calls later.
    // (Waiting for passes instead would let an idle pass report a keep-alive
    // that a fault leaves stuck while calls follow each other.)
    int okCalls(0);
    for (int index(0); (index < (WARM_UP + SETTLE)) && (OCASTATUS_OK == call()); ++index)
    {
        ++okCalls;
    }
    // Now and then the caller pauses until the pass has taken the session
    // back: given back with nothing in it, the session must not be run then
    // either.
    const int PAUSE_EVERY = 100;
    const Ocp1SessionTable::Counters before(m_network->GetPassCounters());
    for (int index(0); (okCalls == (WARM_UP + SETTLE + index)) && (index < CALLS) && (OCASTATUS_OK == call());
         ++index)
    {
        ++okCalls;
        if (0 == ((index + 1) % PAUSE_EVERY))
        {
            const std::uint64_t passes(m_network->GetPassCounters().passes);
            EXPECT_TRUE(WaitUntil([&]() { return m_network->GetPassCounters().passes >= (passes + 2); },
                                  std::chrono::seconds(5)));
        }
    }
    const Ocp1SessionTable::Counters after(m_network->GetPassCounters());
    device.join();
    ASSERT_EQ(WARM_UP + SETTLE + CALLS, okCalls);
    // Each caller read its own answer, and the keep-alive that came with the
    // first one did not keep the session with the pass.
    EXPECT_EQ(before.runs, after.runs) << (after.passes - before.passes) << " passes meanwhile";
}

// Sessions supervised with a heartbeat of 1 s: a blocking call does not
// suspend the supervision of its session.
class Ocp1BlockingCommandHeartbeatTest : public Ocp1BlockingCommandTest
{
protected:
    using Clock = std::chrono::steady_clock;

    void SetUp() override
    {
        Ocp1BlockingCommandTest::SetUp();
        OcaCommandHandlerController& controller(OcaCommandHandlerController::GetInstance());
        ASSERT_TRUE(controller.RegisterConnectionLostEventHandler(&m_lost));
        // Only the heartbeat can end the calls below in time.
        controller.SetResponseTimeout(20000);
        controller.SetHeartbeatTime(1);
        OpenSession();
    }

    void TearDown() override
    {
        static_cast<void>(OcaCommandHandlerController::GetInstance().UnregisterConnectionLostEventHandler(&m_lost));
        Ocp1BlockingCommandTest::TearDown();
    }

    // A call the device answers, its keep-alive first: the session's
    // supervision runs, so that the next call is read by its caller rather
    // than served through the pass.
    void AnswerACall()
    {
        std::future<Outcome> first(Command());
        const OcaUint32 handle(ReadCommandHandle());
        ASSERT_NE(0u, handle);
        PeerSends(Concat({KeepAlivePdu(1), ResponsePdu(handle, true)}));
        ASSERT_TRUE(Ready(first));
        ASSERT_EQ(OCASTATUS_OK, first.get().status);
    }

    static double Seconds(Clock::duration duration)
    {
        return std::chrono::duration<double>(duration).count();
    }

    LostSessions m_lost;
};

TEST_F(Ocp1BlockingCommandHeartbeatTest, ADeviceFrozenDuringACallIsLostAfterThreeHeartbeatsAndTheCallEndsThen)
{
    std::future<Outcome> command(Command());
    ASSERT_NE(0u, ReadCommandHandle());
    // The device's last word; from here on it sends and reads nothing.
    PeerSends(KeepAlivePdu(1));
    const Clock::time_point silentFrom(Clock::now());

    ASSERT_EQ(std::future_status::ready, command.wait_for(std::chrono::seconds(6)));
    const Clock::time_point ended(Clock::now());
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, command.get().status);
    const double afterSilence(Seconds(ended - silentFrom));
    RecordProperty("SecondsFromSilenceToTheEnd", std::to_string(afterSilence));
    EXPECT_GE(afterSilence, 2.9);
    EXPECT_LE(afterSilence, 3.5);
    EXPECT_TRUE(Log().Contains("Not received any message for 3000 millisecs on session " + std::to_string(m_session)));
    // The loss went to the delegates as any other, at the same moment.
    Clock::time_point lostAt;
    ASSERT_TRUE(WaitUntil([&]() { return m_lost.LostAt(m_session, lostAt); },
                          std::chrono::milliseconds(LOOPBACK_WAIT_MS)));
    EXPECT_LE(std::abs(Seconds(lostAt - ended)), 0.3);
}

TEST_F(Ocp1BlockingCommandHeartbeatTest, ADeviceThatAnswersAfterFourHeartbeatsKeepsItsSessionAndHearsOurs)
{
    std::future<Outcome> command(Command());
    const OcaUint32 handle(ReadCommandHandle());
    ASSERT_NE(0u, handle);
    const Clock::time_point sentAt(Clock::now());
    // The device keeps to the heartbeat itself and notes when ours come; it
    // answers after four intervals.
    const Clock::time_point answerAt(sentAt + std::chrono::milliseconds(4200));
    Clock::time_point ownDue(sentAt + std::chrono::milliseconds(500));
    std::vector<double> ours;
    for (Clock::time_point now(Clock::now()); now < answerAt; now = Clock::now())
    {
        const Clock::time_point next(std::min(ownDue, answerAt));
        const int waitMs(static_cast<int>(
            std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count())));
        Pdu pdu;
        if (WaitReadable(m_peer, waitMs))
        {
            ASSERT_TRUE(ReadPdu(pdu));
            if (KEEP_ALIVE == pdu.type)
            {
                ours.push_back(Seconds(Clock::now() - sentAt));
            }
        }
        if (Clock::now() >= ownDue)
        {
            PeerSends(KeepAlivePdu(1));
            ownDue += std::chrono::seconds(1);
        }
    }
    PeerSends(ResponsePdu(handle, true));
    ASSERT_TRUE(Ready(command));
    const Outcome outcome(command.get());
    EXPECT_EQ(OCASTATUS_OK, outcome.status);
    EXPECT_TRUE(outcome.value);

    // One keep-alive per interval without other traffic, throughout the wait.
    ASSERT_GE(ours.size(), 4u) << ::testing::PrintToString(ours);
    RecordProperty("OurKeepAlivesAtSeconds", ::testing::PrintToString(ours));
    double previous(0.0);
    for (double at : ours)
    {
        EXPECT_LE(at - previous, 1.25) << ::testing::PrintToString(ours);
        previous = at;
    }
    EXPECT_FALSE(Log().Contains("Not received any message"));
    Clock::time_point lostAt;
    EXPECT_FALSE(m_lost.LostAt(m_session, lostAt));

    // The session goes on.
    std::future<Outcome> next(Command());
    const OcaUint32 nextHandle(ReadCommandHandle());
    ASSERT_NE(0u, nextHandle);
    PeerSends(ResponsePdu(nextHandle, false));
    ASSERT_TRUE(Ready(next));
    EXPECT_EQ(OCASTATUS_OK, next.get().status);
}

TEST_F(Ocp1BlockingCommandHeartbeatTest, ACallWhoseSessionIsLostEndsWithDeviceErrorWhenTheLossIsDisconnectedAtOnce)
{
    struct Case
    {
        const char* name;
        // Whether a call was answered before, so that the call below is
        // read by its caller rather than served through the pass.
        bool answeredBefore;
        std::function<void()> end;
        // The caller and the disconnect race: the quick cases run often
        // enough that a wrong order would show.
        int rounds;
    };
    const Case cases[] = {
        {"the device closes during a call the pass serves", false, [this]() { ::shutdown(m_peer, SHUT_RDWR); }, 10},
        {"the device closes during a call its caller reads", true, [this]() { ::shutdown(m_peer, SHUT_RDWR); }, 10},
        // Its last word, then silence: lost after three heartbeats.
        {"the device freezes during a call its caller reads", true, [this]() { PeerSends(KeepAlivePdu(1)); }, 1},
    };
    m_lost.disconnect.store(true);
    for (const Case& testCase : cases)
    {
        for (int round(0); round < testCase.rounds; ++round)
        {
            SCOPED_TRACE(std::string(testCase.name) + ", round " + std::to_string(round));
            OpenSession();
            if (testCase.answeredBefore)
            {
                ASSERT_NO_FATAL_FAILURE(AnswerACall());
            }
            std::future<Outcome> command(Command());
            ASSERT_NE(0u, ReadCommandHandle());
            testCase.end();
            ASSERT_TRUE(Ready(command));
            // The loss came first; the disconnect that follows it does not
            // make it a call ended by the controller.
            ASSERT_EQ(OCASTATUS_DEVICE_ERROR, command.get().status);
            Clock::time_point lostAt;
            ASSERT_TRUE(WaitUntil([&]() { return m_lost.LostAt(m_session, lostAt); },
                                  std::chrono::milliseconds(LOOPBACK_WAIT_MS)));
        }
    }
}

TEST_F(Ocp1BlockingCommandHeartbeatTest, ACallWhoseNetworkShutsDownEndsAsClosedHereWhicheverWayItWaits)
{
    struct Case
    {
        const char* name;
        // Whether a call was answered before, so that the call below is
        // read by its caller rather than served through the pass.
        bool answeredBefore;
    };
    const Case cases[] = {
        {"a call the pass serves", false},
        {"a call its caller reads", true},
    };
    // The pass reports the closed sessions lost, and the delegate
    // disconnects them at once: the shutdown came first all the same.
    m_lost.disconnect.store(true);
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        OpenSession();
        if (testCase.answeredBefore)
        {
            ASSERT_NO_FATAL_FAILURE(AnswerACall());
        }
        Log().Clear();
        std::future<Outcome> command(Command());
        ASSERT_NE(0u, ReadCommandHandle());
        // The network's sockets open and close between passes, as the
        // controller's runtime has it.
        StopControllerLoop();
        ASSERT_EQ(OCASTATUS_OK, m_network->Shutdown());
        StartControllerLoop();
        ASSERT_TRUE(Ready(command));
        EXPECT_EQ(OCASTATUS_PROCESSING_FAILED, command.get().status);
        EXPECT_FALSE(Log().Contains(" lost with session "));
        Clock::time_point lostAt;
        ASSERT_TRUE(WaitUntil([&]() { return m_lost.LostAt(m_session, lostAt); },
                              std::chrono::milliseconds(LOOPBACK_WAIT_MS)));
        StopControllerLoop();
        ASSERT_EQ(OCASTATUS_OK, m_network->Startup());
        StartControllerLoop();
    }
}

TEST_F(Ocp1BlockingCommandHeartbeatTest, CallersQueuedOnALostSessionEndWithDeviceErrorAndSendNothing)
{
    struct Case
    {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the device closes", [this]() { ::shutdown(m_peer, SHUT_RDWR); }},
        // Its last word, then silence: lost after three heartbeats.
        {"the device freezes", [this]() { PeerSends(KeepAlivePdu(1)); }},
    };
    const int QUEUED = 3;
    m_lost.disconnect.store(true);
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        OpenSession();
        ASSERT_NO_FATAL_FAILURE(AnswerACall());
        Log().Clear();

        // One caller reads its response; the others queue behind it.
        std::vector<std::future<Outcome>> commands;
        commands.push_back(Command());
        const OcaUint32 firstHandle(ReadCommandHandle());
        ASSERT_NE(0u, firstHandle);
        for (int index(0); index < QUEUED; ++index)
        {
            commands.push_back(Command());
        }
        // Each queued caller has its handle once it is past the checks at
        // the start of its call: one-way commands of the test, whose
        // handles the device reads, show when every one has taken its own.
        std::vector<OcaUint32> probes;
        ASSERT_TRUE(WaitUntil(
            [&]() {
                OcaMessageParameters none(BUFFER_SIZE);
                EXPECT_TRUE(OcaCommandHandlerController::GetInstance().SendCommand(
                    m_session, OcaDeviceManager::OBJECT_NUMBER, OcaMethodID(3, 2), none));
                probes.push_back(ReadCommandHandle());
                return (probes.back() - firstHandle - probes.size()) >= static_cast<OcaUint32>(QUEUED);
            },
            std::chrono::milliseconds(LOOPBACK_WAIT_MS)));
        testCase.end();

        for (std::future<Outcome>& command : commands)
        {
            ASSERT_EQ(std::future_status::ready, command.wait_for(std::chrono::seconds(6)));
            EXPECT_EQ(OCASTATUS_DEVICE_ERROR, command.get().status);
        }
        std::size_t lostLines(0);
        for (OcaUint32 handle(firstHandle); handle <= probes.back(); ++handle)
        {
            if (probes.end() == std::find(probes.begin(), probes.end(), handle))
            {
                lostLines += Log().HasMessage("Message with handle " + std::to_string(handle) +
                                              " lost with session " + std::to_string(m_session))
                                 ? 1
                                 : 0;
            }
        }
        EXPECT_EQ(static_cast<std::size_t>(QUEUED + 1), lostLines);
        // The queued callers sent nothing: after the probes, the device
        // sees no command.
        if (std::string("the device freezes") == testCase.name)
        {
            Pdu pdu;
            while (ReadPdu(pdu))
            {
                EXPECT_TRUE(KEEP_ALIVE == pdu.type) << static_cast<int>(pdu.type);
            }
        }
        EXPECT_FALSE(Log().Contains("Failed to find connection"));
    }
}

TEST_F(Ocp1BlockingCommandTest, ASendIntoAConnectionNoLongerOpenEndsByWhyItIsNot)
{
    struct Case
    {
        const char* name;
        std::function<void()> end;
        OcaStatus status;
        bool lostLine;
    };
    const Case cases[] = {
        // A reset: the next send fails before any pass could report it.
        {"the device reset the connection",
         [this]() {
             const linger reset{1, 0};
             ASSERT_EQ(0, ::setsockopt(m_peer, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset)));
             ::close(m_peer);
             m_peer = -1;
         },
         OCASTATUS_DEVICE_ERROR, true},
        // Last: the network stays down.
        {"the network shut down", [this]() { ASSERT_EQ(OCASTATUS_OK, m_network->Shutdown()); },
         OCASTATUS_PROCESSING_FAILED, false},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        // Opening a session takes passes.
        StopControllerLoop();
        StartControllerLoop();
        OpenSession();
        // No pass runs from here on: the call alone finds out.
        StopControllerLoop();
        testCase.end();
        Log().Clear();
        std::future<Outcome> command(Command());
        ASSERT_TRUE(Ready(command));
        EXPECT_EQ(testCase.status, command.get().status);
        EXPECT_EQ(testCase.lostLine, Log().Contains(" lost with session " + std::to_string(m_session)));
    }
}

TEST_F(Ocp1BlockingCommandTest, AFloodOfNotificationsDuringACallIsDeliveredInOrderAndTheCallGetsItsAnswer)
{
    const OcaUint32 FLOOD = 100000;
    CountingRecipient recipient;
    ASSERT_TRUE(OcaBlock::GetRootBlock().AddObject(recipient));
    std::shared_ptr<void> removeRecipient(
        nullptr, [](void*) { OcaBlock::GetRootBlock().RemoveObject(CountingRecipient::OBJECT_NUMBER); });
    // Sanitizers slow the delivery down; nothing here depends on the bound.
    OcaCommandHandlerController::GetInstance().SetResponseTimeout(60000);

    // What the threads share outlives them: the end below joins them.
    std::future<Outcome> command;
    std::future<bool> device;
    std::atomic<bool> flooding(true);
    std::atomic<std::size_t> residentPeak(0);
    std::thread sampler;
    const OnExit end([&]() {
        flooding.store(false);
        if (sampler.joinable())
        {
            sampler.join();
        }
        EndExchange(command, device);
    });

    command = Command();
    const OcaUint32 handle(ReadCommandHandle());
    ASSERT_NE(0u, handle);
    const std::size_t residentBefore(ResidentBytes());
    residentPeak.store(residentBefore);
    sampler = std::thread([&]() {
        while (flooding.load())
        {
            residentPeak.store(std::max(residentPeak.load(), ResidentBytes()));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // The device sends on whenever the controller lets it, its answer last.
    device = std::async(std::launch::async, [&, handle]() {
        std::vector<std::uint8_t> chunk;
        for (OcaUint32 sequence(1); sequence <= FLOOD; ++sequence)
        {
            const std::vector<std::uint8_t> pdu(NotificationPdu(CountingRecipient::OBJECT_NUMBER, sequence));
            chunk.insert(chunk.end(), pdu.begin(), pdu.end());
            if ((chunk.size() >= 64 * 1024) || (FLOOD == sequence))
            {
                if (!PeerSendsAll(chunk))
                {
                    return false;
                }
                chunk.clear();
            }
        }
        return PeerSendsAll(ResponsePdu(handle, true));
    });
    // Everything before the answer is delivered, in order, before it: the
    // wait ends at the first notification lost or out of order.
    const bool answered(ReadyWhileProgressing(
        command, [&]() { return recipient.m_count.load(); }, [&]() { return recipient.m_outOfOrder.load(); }));
    flooding.store(false);
    sampler.join();
    EXPECT_FALSE(recipient.m_outOfOrder.load());
    ASSERT_TRUE(answered) << recipient.m_count.load() << " of " << FLOOD << " notifications delivered";
    ASSERT_EQ(std::future_status::ready, device.wait_for(std::chrono::seconds(10)));
    EXPECT_TRUE(device.get());
    const Outcome outcome(command.get());
    EXPECT_EQ(OCASTATUS_OK, outcome.status);
    EXPECT_TRUE(outcome.value);
    EXPECT_EQ(FLOOD, recipient.m_count.load());

    const double growthMiB(static_cast<double>(residentPeak.load() - residentBefore) / (1024.0 * 1024.0));
    RecordProperty("ResidentGrowthKiB", static_cast<int>(growthMiB * 1024.0));
    std::printf("resident memory grew by %.2f MiB during the flood\n", growthMiB);
#if !defined(OCA_UNDER_ASAN) && !defined(OCA_UNDER_TSAN)
    // A sanitizer keeps freed memory on purpose; without one nothing of the
    // flood is held beyond what one session's buffers take.
    EXPECT_LT(growthMiB, 4.0);
#endif
}

TEST_F(Ocp1BlockingCommandTest, TwentyThousandUnknownResponsesWriteAHandfulOfLines)
{
    const OcaUint32 COUNT = 20000;
    // Sanitizers slow the handling down; nothing here depends on the bound.
    OcaCommandHandlerController::GetInstance().SetResponseTimeout(60000);
    Log().Clear();
    std::vector<std::uint8_t> responses;
    for (OcaUint32 index(0); index < COUNT; ++index)
    {
        const std::vector<std::uint8_t> pdu(ResponsePdu(1000000 + index, false));
        responses.insert(responses.end(), pdu.begin(), pdu.end());
    }
    std::atomic<std::uint64_t> sent(0);
    std::future<bool> device;
    std::future<Outcome> command;
    const OnExit end([&]() { EndExchange(device, command); });

    // What the device has sent, then the lines the controller writes as it
    // handles them (a trace line for every response).
    const std::function<std::uint64_t()> progress([&]() { return sent.load() + Log().Count(); });
    const std::function<bool()> nothingWrong([]() { return false; });
    device = std::async(std::launch::async, [&]() { return PeerSendsAll(responses, &sent); });
    ASSERT_TRUE(ReadyWhileProgressing(device, progress, nothingWrong)) << sent.load() << " bytes sent";
    ASSERT_TRUE(device.get());
    // Taken in order: once a call's answer is back, all of them were handled.
    command = Command();
    const OcaUint32 handle(ReadCommandHandle());
    ASSERT_NE(0u, handle);
    PeerSends(ResponsePdu(handle, true));
    ASSERT_TRUE(ReadyWhileProgressing(command, progress, nothingWrong));
    EXPECT_EQ(OCASTATUS_OK, command.get().status);

    std::size_t lines(0);
    for (const RecordingLogSink::Line& line : Log().Lines())
    {
        lines += (std::string::npos != line.text.find("Got an unknown response handle=")) ? 1 : 0;
    }
    EXPECT_GE(lines, 1u);
    EXPECT_LE(lines, 3u);
}
