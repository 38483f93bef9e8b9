#include "simulator/DeviceSimulator.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <deque>
#include <stdexcept>

#include "common/HostInterface/OCA/OCF/IOcfLog.h"
#include "common/HostInterface/OCA/OCP.1/IOcp1Service.h"
#include "common/OCA/OCP.1/Ocp1PduFramer.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxOcp1Service.h"

// The stack's log forms, but through the logger of the options (see
// SimulatorOptions::log), never the stack's own.
#define SIM_LOG_(log, level, header, msg, ...)                                                                   \
    do                                                                                                           \
    {                                                                                                            \
        IOcfLog* const simLog_(log);                                                                             \
        if (nullptr != simLog_)                                                                                  \
        {                                                                                                        \
            simLog_->LogMessage((level), header, __FILE__, static_cast<UINT32>(__LINE__), msg, ##__VA_ARGS__);   \
        }                                                                                                        \
    } while (false)
// Shorthands that fix the level and the header. The log pointer may be null, and then nothing is
// written.
#define SIM_LOG_INFO(log, msg, ...) SIM_LOG_(log, OCA_LOG_LVL_INFO, OCA_INFO_MESSAGE_HEADER, msg, ##__VA_ARGS__)
#define SIM_LOG_WARNING(log, msg, ...)                                                                           \
    SIM_LOG_(log, OCA_LOG_LVL_WARNING, OCA_WARNING_MESSAGE_HEADER, msg, ##__VA_ARGS__)

namespace
{
// Bounds on what a peer can make a device hold.
const std::size_t gs_maxPduBytes = 1 + 9 + 4 + SimCodec::MAX_PARAMETER_BYTES + 64;
// Send closes a session rather than buffer past this many unsent bytes.
const std::size_t gs_maxPendingSendBytes = 8u * 1024u * 1024u;
// Accept closes any connection past this many open sessions on one device.
const std::size_t gs_maxSessionsPerDevice = 64;
// Once the history reaches this size, Record drops its older half.
const std::size_t gs_maxRecordedCommands = 100000;
// The longest pause of the loop between checks for silent sessions and due keep-alives.
const std::uint64_t gs_housekeepingMs = 100;

// Milliseconds of the monotonic steady clock. Loop::Now uses it when the options give no clock of
// their own.
std::uint64_t SteadyMilliseconds()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

int BoundSocket(int type, OcaUint16& port)
{
    const int fd(::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd < 0)
    {
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length(sizeof(address));
    if ((0 != ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address))) ||
        ((SOCK_STREAM == type) && (0 != ::listen(fd, 64))) ||
        (0 != ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length)))
    {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Only loopback destinations: the simulator's sockets live on 127.0.0.1 and
// must not be turned into a sender towards other hosts.
bool IsLoopbackLiteral(const std::string& host)
{
    in_addr address{};
    return (1 == ::inet_pton(AF_INET, host.c_str(), &address)) && (127 == (ntohl(address.s_addr) >> 24));
}

} // namespace

// Shows the target as eight hex digits, the method as level.index, then each parameter byte as a
// space and two hex digits. The test's gain set shows as 0x11000100 4.2 followed by its parameter
// bytes.
std::string SimReceivedCommand::ToString() const
{
    char head[64];
    std::snprintf(head, sizeof(head), "0x%08X %u.%u", static_cast<unsigned>(targetONo), methodLevel, methodIndex);
    std::string text(head);
    for (std::uint8_t byte : parameters)
    {
        char hex[4];
        std::snprintf(hex, sizeof(hex), " %02X", byte);
        text += hex;
    }
    return text;
}

// ---------------------------------------------------------------------------

struct DeviceSimulator::Watch
{
    // Each epoll registration carries a pointer to one Watch, so Dispatch knows whether the ready
    // descriptor is a device's listener, a session or the wake eventfd. device and session are
    // filled only for the kinds that use them.
    enum Type
    {
        LISTEN,
        SESSION,
        WAKE
    };
    Type type;
    SimulatedDevice* device;
    Session* session;
};

struct DeviceSimulator::Session
{
    // epoll holds this by address, so a Session must not move while it is watched. It is held by
    // unique_ptr and freed only after the pass that closed it.
    Watch watch{Watch::SESSION, nullptr, nullptr};
    int fd = -1;
    SimulatedDevice* device = nullptr;
    OcaUint32 id = 0;
    std::string peerHost;
    // Splits the byte stream into PDUs and rejects any PDU larger than gs_maxPduBytes.
    Ocp1PduFramer framer{static_cast<OcaUint32>(gs_maxPduBytes)};
    // Bytes that were read but not yet framed. A partial PDU waits here for the next recv.
    std::vector<std::uint8_t> received;
    // Bytes queued by Send that the socket has not yet taken.
    std::vector<std::uint8_t> pending;
    // Timestamps from Now(). Housekeeping closes the session after a long gap since lastReceived
    // and sends a keep-alive after a long gap since lastSent.
    std::uint64_t lastReceived = 0;
    std::uint64_t lastSent = 0;
    // The heartbeat from the peer's last keep-alive, in milliseconds. It is 0 until one arrives;
    // after that it sets the silence limit and can shorten the simulator's own interval.
    OcaUint32 peerIntervalMs = 0;
    // Whether EPOLLOUT is registered now, so Flush changes the registration only when this flips.
    bool writeWatched = false;
    // Set once by Close. After that, events, sends and framer callbacks for the session do
    // nothing.
    bool closed = false;
    // Counts undecodable findings; only the first one is logged.
    std::uint64_t undecodable = 0;
};

// Session state is used by one thread at a time: the loop thread while Run is going, otherwise the
// caller. Other threads reach the loop only through Wake, Post and RequestStop.
class DeviceSimulator::Loop
{
public:
    explicit Loop(DeviceSimulator& owner) : m_owner(owner)
    {
        // The eventfd is registered with its own Watch, so Wake can end epoll_wait from any
        // thread. If either descriptor cannot be created, the constructor throws.
        m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
        m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if ((m_epoll < 0) || (m_wake < 0))
        {
            throw std::runtime_error("simulator: no epoll or eventfd");
        }
        m_wakeWatch = Watch{Watch::WAKE, nullptr, nullptr};
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = &m_wakeWatch;
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &event);
    }

    ~Loop()
    {
        // Sessions are closed before the epoll descriptor they are registered with.
        CloseAll();
        ::close(m_wake);
        ::close(m_epoll);
    }

    // Uses the options' clock when one is set, so tests can drive time; otherwise the steady
    // clock. Every timestamp for sessions, housekeeping and meters comes from here.
    std::uint64_t Now() const { return m_owner.m_options.clock ? m_owner.m_options.clock() : SteadyMilliseconds(); }
    IOcfLog* Log() const { return m_owner.m_options.log; }

    // Start calls this before the thread runs. The Watch is kept on the heap, so its address stays
    // valid as the vector grows.
    void WatchListener(SimulatedDevice& device)
    {
        m_listenWatches.push_back(std::make_unique<Watch>(Watch{Watch::LISTEN, &device, nullptr}));
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = m_listenWatches.back().get();
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, device.m_listenFd, &event);
    }

    // Adds 1 to the eventfd counter. This makes it readable, which ends the current or the next
    // epoll_wait. A failed write is ignored.
    void Wake()
    {
        const std::uint64_t one(1);
        static_cast<void>(::write(m_wake, &one, sizeof(one)));
    }

    // Run checks m_stop at the top of each pass, so the wake is what lets a blocked loop notice
    // the stop.
    void RequestStop()
    {
        m_stop = true;
        Wake();
    }

    // Queues fn under the mutex, then wakes the loop, which runs queued functions in order after
    // the pass's dispatch.
    void Post(std::function<void()> fn)
    {
        {
            std::lock_guard<std::mutex> lock(m_postMutex);
            m_posted.push_back(std::move(fn));
        }
        Wake();
    }

    // Reached on the loop thread through Post. A rate of 4 per second gives a 250 ms period; a
    // rate of zero or below gives 0, which turns meters off. The first emission comes one period
    // after now.
    void SetObservationRate(double perSecond, const std::vector<OcaONo>& lists)
    {
        m_meterLists = lists;
        m_meterPeriodMs = (perSecond > 0.0) ? (1000.0 / perSecond) : 0.0;
        m_nextMeter = static_cast<double>(Now()) + m_meterPeriodMs;
    }

    // Each pass waits for events, dispatches them, runs posted work, then housekeeping and meters
    // when they are due. Sessions closed during the pass are freed only at its end. After a stop
    // request, work posted in the meantime still runs once.
    void Run()
    {
        epoll_event events[256];
        m_nextHousekeeping = Now() + gs_housekeepingMs;
        while (!m_stop)
        {
            // A timeout gives 0 and an interruption gives -1. Either way the dispatch loop does
            // nothing and the timers below still run.
            const int count(::epoll_wait(m_epoll, events, 256, WaitTime()));
            // Counts every return of epoll_wait, timeouts included.
            ++m_owner.m_wakeups;
            for (int i(0); i < count; ++i)
            {
                Dispatch(*static_cast<Watch*>(events[i].data.ptr), events[i].events);
            }
            RunPosted();
            const std::uint64_t now(Now());
            if (now >= m_nextHousekeeping)
            {
                Housekeeping(now);
                m_nextHousekeeping = now + gs_housekeepingMs;
            }
            if ((m_meterPeriodMs > 0.0) && (static_cast<double>(now) >= m_nextMeter))
            {
                EmitMeters();
                m_nextMeter += m_meterPeriodMs;
                // If the loop fell more than one period behind, the schedule restarts from now
                // instead of emitting a burst. With period 250, due 1000 and now 1600, one
                // emission goes out and the next is due at 1850, not 1250.
                if (m_nextMeter < static_cast<double>(now))
                {
                    m_nextMeter = static_cast<double>(now) + m_meterPeriodMs;
                }
            }
            // Only here, after the batch, are closed sessions destroyed. Close moved them aside so
            // that a later event in the same batch still points at live memory.
            m_closed.clear();
        }
        RunPosted();
    }

    // A null reason makes Close log nothing. Close removes each session from m_sessions, so taking
    // the back each time empties the vector. The closed sessions are freed at once, since no epoll
    // batch is in flight.
    void CloseAll()
    {
        while (!m_sessions.empty())
        {
            Close(*m_sessions.back(), nullptr);
        }
        m_sessions.clear();
        m_closed.clear();
    }

    // Delivers an event of a device to every subscription of it.
    void Emit(SimulatedDevice& device, OcaONo emitter, OcaUint16 eventLevel, OcaUint16 eventIndex,
              const SimBytes& payload)
    {
        // Matching subscriptions are copied under the lock and sent after it is released, because
        // Send can call Close, which takes the same non-recursive mutex.
        std::vector<SimSubscription> targets;
        {
            std::lock_guard<std::mutex> lock(device.m_mutex);
            for (const SimSubscription& subscription : device.m_subscriptions)
            {
                if ((subscription.request.emitter == emitter) && (subscription.request.eventLevel == eventLevel) &&
                    (subscription.request.eventIndex == eventIndex))
                {
                    targets.push_back(subscription);
                }
            }
        }
        for (const SimSubscription& target : targets)
        {
            const SimSubscriptionRequest& r(target.request);
            const SimBytes pdu(m_codec.EncodeNotification(r.subscriber, r.methodLevel, r.methodIndex, r.context,
                                                          emitter, eventLevel, eventIndex, payload));
            // A notification the codec could not build is skipped for this subscriber only.
            if (pdu.empty())
            {
                continue;
            }
            // Mode 1 goes over the subscriber's own TCP session, found by id on this device; if
            // that session is gone, nothing is sent. Any other mode is sent as a datagram from the
            // device's UDP socket to the request's host and port.
            if (1 == r.deliveryMode)
            {
                Session* session(FindSession(device, target.session));
                if (nullptr != session)
                {
                    Send(*session, pdu);
                    ++device.m_notificationsSent;
                }
                continue;
            }
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(r.port);
            // A host that is not an IPv4 literal cannot be addressed, so it is skipped.
            if (1 != ::inet_pton(AF_INET, r.host.c_str(), &address.sin_addr))
            {
                continue;
            }
            // A datagram counts as sent only when it went out whole. A short or failed sendto is
            // not retried.
            if (::sendto(device.m_udpFd, pdu.data(), pdu.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&address),
                         sizeof(address)) == static_cast<ssize_t>(pdu.size()))
            {
                ++device.m_notificationsSent;
            }
        }
    }

private:
    // Returns the milliseconds until housekeeping or the next meter, whichever comes first, capped
    // at gs_housekeepingMs. A meter due in 12.5 ms gives 13, rounded up so the loop wakes after
    // that moment rather than before it; an overdue meter gives 0. Because of the cap, a clock
    // moved forward from outside is noticed within that much real time, even without a wake.
    int WaitTime() const
    {
        const std::uint64_t now(Now());
        std::uint64_t wait(m_nextHousekeeping > now ? m_nextHousekeeping - now : 0);
        if (m_meterPeriodMs > 0.0)
        {
            const double untilMeter(m_nextMeter - static_cast<double>(now));
            wait = std::min<std::uint64_t>(wait, (untilMeter <= 0.0) ? 0 : static_cast<std::uint64_t>(
                                                                                std::ceil(untilMeter)));
        }
        return static_cast<int>(std::min<std::uint64_t>(wait, gs_housekeepingMs));
    }

    // The queue is swapped out under the lock and run without it, so posted functions and other
    // threads can post again meanwhile. Anything posted during the run waits for the next pass.
    void RunPosted()
    {
        std::deque<std::function<void()>> posted;
        {
            std::lock_guard<std::mutex> lock(m_postMutex);
            posted.swap(m_posted);
        }
        for (auto& fn : posted)
        {
            fn();
        }
    }

    void Dispatch(Watch& watch, std::uint32_t events)
    {
        switch (watch.type)
        {
        case Watch::WAKE:
        {
            // Reading resets the eventfd counter. Without it the descriptor stays readable and
            // epoll_wait returns at once on every pass.
            std::uint64_t value(0);
            static_cast<void>(::read(m_wake, &value, sizeof(value)));
            break;
        }
        case Watch::LISTEN:
            Accept(*watch.device);
            break;
        case Watch::SESSION:
            // A session closed earlier in this batch is still in memory, held in m_closed, but
            // must not be used any more.
            if (watch.session->closed)
            {
                break;
            }
            // Writing comes first so queued output drains, then reading. Flush may close the
            // session, which the check below catches. Hang-ups and errors go to Receive, whose
            // recv sees the end or the error and closes the session.
            if (0 != (events & EPOLLOUT))
            {
                Flush(*watch.session);
            }
            if ((0 != (events & (EPOLLIN | EPOLLHUP | EPOLLERR))) && !watch.session->closed)
            {
                Receive(*watch.session);
            }
            break;
        }
    }

    // Accepts connections until accept4 fails, which for the nonblocking listener means the
    // backlog is empty. Each session gets TCP_NODELAY, an id, the peer's address as text and both
    // timestamps set to now, and a keep-alive is sent to it at once.
    void Accept(SimulatedDevice& device)
    {
        for (;;)
        {
            sockaddr_in peer{};
            socklen_t length(sizeof(peer));
            const int fd(::accept4(device.m_listenFd, reinterpret_cast<sockaddr*>(&peer), &length,
                                   SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (fd < 0)
            {
                return;
            }
            // Past the session limit a connection is accepted only to be closed, so it does not
            // stay in the backlog, and the loop moves on to the next one.
            std::size_t open(0);
            {
                std::lock_guard<std::mutex> lock(device.m_mutex);
                open = device.m_sessionCount;
            }
            if (open >= gs_maxSessionsPerDevice)
            {
                SIM_LOG_WARNING(Log(), "Simulated device %s refuses a session: %u open", device.m_name.c_str(),
                                static_cast<unsigned>(open));
                ::close(fd);
                continue;
            }
            const int noDelay(1);
            static_cast<void>(::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay)));
            std::unique_ptr<Session> session(std::make_unique<Session>());
            session->fd = fd;
            session->device = &device;
            // Ids count up from 1 for each device, so the next session never takes the id of a
            // closed one while the counter has not wrapped.
            session->id = ++m_sessionIds[&device];
            session->watch.device = &device;
            session->watch.session = session.get();
            char host[INET_ADDRSTRLEN] = {0};
            ::inet_ntop(AF_INET, &peer.sin_addr, host, sizeof(host));
            session->peerHost = host;
            session->lastReceived = session->lastSent = Now();
            epoll_event event{};
            event.events = EPOLLIN;
            event.data.ptr = &session->watch;
            ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
            {
                std::lock_guard<std::mutex> lock(device.m_mutex);
                // The count changes under the lock and waiters are woken, so SessionCount readers
                // see the new session.
                ++device.m_sessionCount;
            }
            device.m_changed.notify_all();
            Session& added(*session);
            m_sessions.push_back(std::move(session));
            // Uses the options' interval here, because no keep-alive from the peer has set
            // peerIntervalMs yet.
            SendKeepAlive(added);
        }
    }

    // Returns the open session of the device with that id, or null when there is none.
    Session* FindSession(SimulatedDevice& device, OcaUint32 id)
    {
        for (auto& session : m_sessions)
        {
            if ((session->device == &device) && (session->id == id) && !session->closed)
            {
                return session.get();
            }
        }
        return nullptr;
    }

    // Reads at most one 64 KiB chunk per readiness. The sockets are registered without EPOLLET, so
    // data left unread raises the event again on the next pass. A zero read or a hard error closes
    // the session; EAGAIN, EWOULDBLOCK and EINTR leave it open.
    void Receive(Session& session)
    {
        std::uint8_t chunk[65536];
        const ssize_t got(::recv(session.fd, chunk, sizeof(chunk), 0));
        if (got == 0 || ((got < 0) && (EAGAIN != errno) && (EWOULDBLOCK != errno) && (EINTR != errno)))
        {
            Close(session, "peer closed");
            return;
        }
        if (got < 0)
        {
            return;
        }
        session.received.insert(session.received.end(), chunk, chunk + got);
        SessionVisitor visitor(*this, session);
        // The framer returns how many bytes it consumed. Those bytes are erased, and a trailing
        // partial PDU stays for the next read. If a handler closed the session while framing, the
        // buffer is left alone.
        const OcaUint32 done(session.framer.Frame(session.received.data(),
                                                  static_cast<OcaUint32>(session.received.size()), visitor));
        if (!session.closed)
        {
            session.received.erase(session.received.begin(),
                                   session.received.begin() + static_cast<std::ptrdiff_t>(done));
        }
    }

    // What the framer finds on a session.
    class SessionVisitor : public Ocp1PduFramer::IVisitor
    {
    public:
        SessionVisitor(Loop& loop, Session& session) : m_loop(loop), m_session(session) {}

        // Every callback returns true, so framing goes on over the whole buffer; once the session
        // is closed, messages and keep-alives are dropped.
        bool OnMessage(OcaHeader::OcaMessageType messageType, const OcaUint8* body, OcaUint32 size) override
        {
            if (!m_session.closed)
            {
                m_loop.HandleMessage(m_session, messageType, body, size);
            }
            return true;
        }

        bool OnKeepAlive(OcaUint32 heartBeat, bool inMilliseconds) override
        {
            if (!m_session.closed)
            {
                // A heartbeat given in seconds is turned into milliseconds: 5 becomes 5000.
                m_loop.HandleKeepAlive(m_session, inMilliseconds ? heartBeat : 1000u * heartBeat);
            }
            return true;
        }

        void OnInvalid(Ocp1PduFramer::InvalidReason reason) override
        {
            m_loop.LogUndecodable(m_session, Ocp1PduFramer::GetReasonText(reason));
        }

    private:
        Loop& m_loop;
        Session& m_session;
    };

    // One line per session: a peer must not flood the log.
    void LogUndecodable(Session& session, const char* reason)
    {
        if (0 == session.undecodable++)
        {
            SIM_LOG_WARNING(Log(), "Simulated device %s skips bytes on session %u: %s",
                            session.device->m_name.c_str(), static_cast<unsigned>(session.id), reason);
        }
    }

    // Any keep-alive counts as traffic and adopts the peer's interval. That interval can shorten
    // the simulator's own and sets a silence limit of three times it. The device's counter is what
    // KeepAlivesReceived and WaitForKeepAlives read.
    void HandleKeepAlive(Session& session, OcaUint32 intervalMs)
    {
        session.lastReceived = Now();
        session.peerIntervalMs = intervalMs;
        {
            std::lock_guard<std::mutex> lock(session.device->m_mutex);
            ++session.device->m_keepAlives;
        }
        session.device->m_changed.notify_all();
    }

    void HandleMessage(Session& session, OcaHeader::OcaMessageType type, const OcaUint8* body, OcaUint32 size)
    {
        // Only commands are handled. Other messages refresh lastReceived, but a command that fails
        // to decode does not, so a peer that sends only garbage still times out.
        if ((OcaHeader::OCA_MSG_CMD != type) && (OcaHeader::OCA_MSG_CMD_RRQ != type))
        {
            // Responses and notifications are not for a device.
            session.lastReceived = Now();
            return;
        }
        SimCommand command;
        if (!m_codec.DecodeCommand(type, body, size, command))
        {
            LogUndecodable(session, "a command that does not decode");
            return;
        }
        session.lastReceived = Now();
        HandleCommand(session, command);
    }

    // Stores a copy with the session id, marked not yet taken. m_commands and m_takenFlags keep
    // the same length and stay in step, so both are cut by the same amount: at 100000 records, the
    // oldest 50000 go before the new one is added.
    void Record(Session& session, const SimCommand& command)
    {
        SimulatedDevice& device(*session.device);
        SimReceivedCommand record;
        static_cast<SimCommand&>(record) = command;
        record.session = session.id;
        {
            std::lock_guard<std::mutex> lock(device.m_mutex);
            if (device.m_commands.size() >= gs_maxRecordedCommands)
            {
                // A long-running program keeps the newer half.
                const std::size_t drop(gs_maxRecordedCommands / 2);
                device.m_commands.erase(device.m_commands.begin(),
                                        device.m_commands.begin() + static_cast<std::ptrdiff_t>(drop));
                device.m_takenFlags.erase(device.m_takenFlags.begin(),
                                          device.m_takenFlags.begin() + static_cast<std::ptrdiff_t>(drop));
            }
            device.m_commands.push_back(std::move(record));
            device.m_takenFlags.push_back(false);
        }
        device.m_changed.notify_all();
    }

    // Every decoded command is recorded first, even one scripted to silence or one that fails. The
    // first match then answers it, in this order: a script for the exact object and method, a
    // property getter or setter of the object's class, a declared method, the metadata agent, and
    // otherwise BAD_METHOD. An object with no class spec gets BAD_ONO.
    void HandleCommand(Session& session, const SimCommand& command)
    {
        Record(session, command);
        SimulatedDevice& device(*session.device);
        const SimulatedDevice::Key key(command.targetONo, command.methodLevel, command.methodIndex);
        bool scripted(false);
        SimScript script;
        {
            std::lock_guard<std::mutex> lock(device.m_mutex);
            auto it(device.m_scripts.find(key));
            if (device.m_scripts.end() != it)
            {
                scripted = true;
                script = it->second;
            }
        }
        if (scripted)
        {
            // Silence sends nothing, so the controller's call ends only by its own response
            // timeout, as the test with a 300 ms timeout checks.
            if (SimScript::SILENCE == script.mode)
            {
                return;
            }
            // An answer script replies OK with its results; a status script replies with its
            // status and no results.
            const bool answer(SimScript::ANSWER == script.mode);
            Respond(session, command, answer ? OCASTATUS_OK : script.status, answer ? script.resultCount : 0,
                    answer ? script.results : SimBytes());
            return;
        }
        const SimClassSpec* spec(FindSimClass(device.m_kind, command.targetONo));
        if (nullptr == spec)
        {
            Respond(session, command, OCASTATUS_BAD_ONO);
            return;
        }
        // Properties are matched on level and on the get or set index. An index of 0 means that
        // accessor does not exist.
        for (const SimPropertySpec& property : spec->properties)
        {
            if (property.level != command.methodLevel)
            {
                continue;
            }
            if ((0 != property.getIndex) && (property.getIndex == command.methodIndex))
            {
                // A getter takes no parameters. Its result is the current value followed by the
                // property's fixed suffix, so the count is one more than suffixCount; for example,
                // a suffix of two values gives three results.
                if (0 != command.parameterCount)
                {
                    Respond(session, command, OCASTATUS_PARAMETER_ERROR);
                    return;
                }
                SimBytes value(device.GetValue(command.targetONo, property.level, property.index));
                value.insert(value.end(), property.suffix.begin(), property.suffix.end());
                Respond(session, command, OCASTATUS_OK, static_cast<OcaUint8>(1 + property.suffixCount), value);
                return;
            }
            if ((0 != property.setIndex) && (property.setIndex == command.methodIndex))
            {
                // The raw parameters become the stored value only when they decode as the
                // property's type. The response is queued before the change event, so a subscriber
                // on the same session receives the OK first.
                if (!SimCodec::Decodes(property.type, command.parameterCount, command.parameters))
                {
                    Respond(session, command, OCASTATUS_PARAMETER_ERROR);
                    return;
                }
                {
                    std::lock_guard<std::mutex> lock(device.m_mutex);
                    // The value is keyed by the property's own index, not the setter's, so
                    // GetValue and the getter find it.
                    device.m_values[SimulatedDevice::Key(command.targetONo, property.level, property.index)] =
                        command.parameters;
                }
                Respond(session, command, OCASTATUS_OK);
                if (property.notifies)
                {
                    Emit(device, command.targetONo, 1, 1,
                         SimCodec::PropertyChangedPayload(property.level, property.index, command.parameters, 1));
                }
                return;
            }
        }
        for (const SimMethodSpec& method : spec->methods)
        {
            if ((method.level == command.methodLevel) && (method.index == command.methodIndex))
            {
                HandleMethod(session, command, method);
                return;
            }
        }
        // Only classes marked metadataAgent, on devices that have an agent, reach HandleAgent.
        // When it returns false, the command falls through to BAD_METHOD.
        if (spec->metadataAgent && (nullptr != device.m_agent) && HandleAgent(session, command))
        {
            return;
        }
        Respond(session, command, OCASTATUS_BAD_METHOD);
    }

    // A method of the device's metadata agent; false when it has no such
    // method.
    bool HandleAgent(Session& session, const SimCommand& command)
    {
        // The agent runs and its live writes are applied under one lock, so GetValue never sees
        // half an answer. Each event it reports goes out as a property change at level 3 of the
        // command's target, with the event's index and value.
        SimulatedDevice& device(*session.device);
        SimAgentAnswer answer;
        {
            std::lock_guard<std::mutex> lock(device.m_mutex);
            if (!device.m_agent->Execute(command.methodLevel, command.methodIndex, command.parameterCount,
                                         command.parameters, answer))
            {
                return false;
            }
            for (const auto& write : answer.liveWrites)
            {
                device.m_values[write.first] = write.second;
            }
        }
        Respond(session, command, answer.status, answer.resultCount, answer.results);
        for (const auto& event : answer.events)
        {
            Emit(device, command.targetONo, 1, 1, SimCodec::PropertyChangedPayload(3, event.first, event.second, 1));
        }
        return true;
    }

    // ANSWER and RECORD_ONLY both check the parameters and reply with the spec's fixed results.
    // HandleCommand has already recorded the command.
    void HandleMethod(Session& session, const SimCommand& command, const SimMethodSpec& method)
    {
        SimulatedDevice& device(*session.device);
        switch (method.action)
        {
        case SimAction::ANSWER:
        case SimAction::RECORD_ONLY:
            if (!SimCodec::Decodes(method.parameters, command.parameterCount, command.parameters))
            {
                Respond(session, command, OCASTATUS_PARAMETER_ERROR);
                return;
            }
            Respond(session, command, OCASTATUS_OK, method.resultCount, method.results);
            return;
        case SimAction::ADD_SUBSCRIPTION:
        {
            SimSubscription subscription;
            subscription.session = session.id;
            // Only modes 1 and 2 are accepted. The subscription carries this session's id, so
            // Close drops it together with the session.
            if (!SimCodec::DecodeAddSubscription(command.parameterCount, command.parameters, subscription.request) ||
                ((1 != subscription.request.deliveryMode) && (2 != subscription.request.deliveryMode)))
            {
                Respond(session, command, OCASTATUS_PARAMETER_ERROR);
                return;
            }
            std::string& host(subscription.request.host);
            if ((host != session.peerHost) && !IsLoopbackLiteral(host))
            {
                // An empty host (a name that did not resolve) or one this
                // simulator must not send to: the session's own peer.
                SIM_LOG_INFO(Log(), "Simulated device %s delivers to %s instead of \"%s\"", device.m_name.c_str(),
                             session.peerHost.c_str(), host.c_str());
                host = session.peerHost;
            }
            {
                std::lock_guard<std::mutex> lock(device.m_mutex);
                device.m_subscriptions.push_back(subscription);
            }
            device.m_changed.notify_all();
            Respond(session, command, OCASTATUS_OK);
            return;
        }
        case SimAction::REMOVE_SUBSCRIPTION:
        {
            SimSubscriptionRequest removed;
            if (!SimCodec::DecodeRemoveSubscription(command.parameterCount, command.parameters, removed))
            {
                Respond(session, command, OCASTATUS_PARAMETER_ERROR);
                return;
            }
            {
                std::lock_guard<std::mutex> lock(device.m_mutex);
                auto& list(device.m_subscriptions);
                // Removal matches on emitter, event and subscriber method, but not on session or
                // host, so it removes matching subscriptions made over any session. When nothing
                // matches, the reply is still OK.
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [&](const SimSubscription& s) {
                                              return (s.request.emitter == removed.emitter) &&
                                                     (s.request.eventLevel == removed.eventLevel) &&
                                                     (s.request.eventIndex == removed.eventIndex) &&
                                                     (s.request.subscriber == removed.subscriber) &&
                                                     (s.request.methodLevel == removed.methodLevel) &&
                                                     (s.request.methodIndex == removed.methodIndex);
                                          }),
                           list.end());
            }
            Respond(session, command, OCASTATUS_OK);
            return;
        }
        }
    }

    // Nothing goes out for a command that requires no response, whatever its status.
    void Respond(Session& session, const SimCommand& command, OcaStatus status, OcaUint8 count = 0,
                 const SimBytes& results = SimBytes())
    {
        if (command.responseRequired)
        {
            Send(session, m_codec.EncodeResponse(command.handle, status, count, results));
        }
    }

    void SendKeepAlive(Session& session) { Send(session, m_codec.EncodeKeepAlive(KeepAliveInterval(session))); }

    // Picks the lower of the options' interval and the peer's. With own 5000 and peer 3000 it
    // gives 3000; with a peer of 0 (none yet) or 10000 it gives 5000.
    OcaUint32 KeepAliveInterval(const Session& session) const
    {
        const OcaUint32 own(m_owner.m_options.keepAliveMs);
        return ((0 != session.peerIntervalMs) && (session.peerIntervalMs < own)) ? session.peerIntervalMs : own;
    }

    // Appends the bytes and tries to send them at once. If the total would pass
    // gs_maxPendingSendBytes, the session is closed instead. lastSent marks when bytes are queued,
    // not when the socket takes them.
    void Send(Session& session, const SimBytes& bytes)
    {
        if (session.closed)
        {
            return;
        }
        if (session.pending.size() + bytes.size() > gs_maxPendingSendBytes)
        {
            Close(session, "peer does not read");
            return;
        }
        session.pending.insert(session.pending.end(), bytes.begin(), bytes.end());
        session.lastSent = Now();
        Flush(session);
    }

    // Sends until everything is taken or the socket would block. EPOLLOUT is then added while
    // bytes remain and removed once the buffer is empty, so Dispatch is called back only when
    // there is something to write. A hard error closes the session and returns before the erase.
    void Flush(Session& session)
    {
        std::size_t sent(0);
        while (sent < session.pending.size())
        {
            const ssize_t done(::send(session.fd, session.pending.data() + sent, session.pending.size() - sent,
                                      MSG_NOSIGNAL | MSG_DONTWAIT));
            if (done <= 0)
            {
                if ((done < 0) && (EAGAIN != errno) && (EWOULDBLOCK != errno) && (EINTR != errno))
                {
                    Close(session, "send failed");
                    return;
                }
                break;
            }
            sent += static_cast<std::size_t>(done);
        }
        session.pending.erase(session.pending.begin(), session.pending.begin() + static_cast<std::ptrdiff_t>(sent));
        const bool wantWrite(!session.pending.empty());
        if (wantWrite != session.writeWatched)
        {
            epoll_event event{};
            event.events = wantWrite ? static_cast<std::uint32_t>(EPOLLIN | EPOLLOUT) : static_cast<std::uint32_t>(EPOLLIN);
            event.data.ptr = &session.watch;
            ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, session.fd, &event);
            session.writeWatched = wantWrite;
        }
    }

    // A second call does nothing. Removes the socket from epoll and closes it, drops every
    // subscription made on the session, lowers the session count and wakes waiters. It then moves
    // the Session into m_closed so it outlives the current epoll batch.
    void Close(Session& session, const char* reason)
    {
        if (session.closed)
        {
            return;
        }
        if (nullptr != reason)
        {
            SIM_LOG_INFO(Log(), "Simulated device %s closes session %u: %s", session.device->m_name.c_str(),
                         static_cast<unsigned>(session.id), reason);
        }
        session.closed = true;
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, session.fd, nullptr);
        ::close(session.fd);
        SimulatedDevice& device(*session.device);
        {
            std::lock_guard<std::mutex> lock(device.m_mutex);
            auto& list(device.m_subscriptions);
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const SimSubscription& s) { return s.session == session.id; }),
                       list.end());
            --device.m_sessionCount;
        }
        device.m_changed.notify_all();
        // Freed after the pass: the epoll batch may still name it.
        for (auto it(m_sessions.begin()); it != m_sessions.end(); ++it)
        {
            if (it->get() == &session)
            {
                m_closed.push_back(std::move(*it));
                m_sessions.erase(it);
                break;
            }
        }
    }

    void Housekeeping(std::uint64_t now)
    {
        // Pointers are collected first because Close erases from m_sessions during this loop.
        // Closed sessions stay alive in m_closed.
        std::vector<Session*> sessions;
        for (auto& session : m_sessions)
        {
            sessions.push_back(session.get());
        }
        for (Session* session : sessions)
        {
            // With a known peer heartbeat of 5000 ms the limit is 15000 ms; without one, the
            // options' idleLimitMs applies. min keeps the gap at 0 when a timestamp is later than
            // now, instead of wrapping around.
            const std::uint64_t limit((0 != session->peerIntervalMs) ? 3ull * session->peerIntervalMs
                                                                     : m_owner.m_options.idleLimitMs);
            if (now - std::min(now, session->lastReceived) > limit)
            {
                Close(*session, "peer silent");
                continue;
            }
            // A keep-alive is due once the gap reaches the interval, for example 5000 ms after the
            // last send when the interval is 5000.
            if (now - std::min(now, session->lastSent) >= KeepAliveInterval(*session))
            {
                SendKeepAlive(*session);
                // Stamped with the time the decision was made on.
                session->lastSent = now;
            }
        }
    }

    // For each device and each observer list of its kind, filtered by m_meterLists when that is
    // set, sends an observation only when someone subscribed to event 3.1 of that list and its
    // class spec is known. Values cycle from -40 to -1 and shift by one each tick. At tick 1,
    // index 0 gives -39 and index 39 gives -40.
    void EmitMeters()
    {
        ++m_meterTick;
        for (auto& device : m_owner.m_devices)
        {
            for (OcaONo list : SimObserverLists(device->m_kind))
            {
                if (!m_meterLists.empty() &&
                    (m_meterLists.end() == std::find(m_meterLists.begin(), m_meterLists.end(), list)))
                {
                    continue;
                }
                const SimClassSpec* spec(FindSimClass(device->m_kind, list));
                bool subscribed(false);
                {
                    std::lock_guard<std::mutex> lock(device->m_mutex);
                    for (const SimSubscription& s : device->m_subscriptions)
                    {
                        subscribed = subscribed || ((s.request.emitter == list) && (3 == s.request.eventLevel) &&
                                                    (1 == s.request.eventIndex));
                    }
                }
                if (!subscribed || (nullptr == spec))
                {
                    continue;
                }
                std::vector<double> values(spec->observationSize);
                for (std::size_t i(0); i < values.size(); ++i)
                {
                    values[i] = -40.0 + static_cast<double>((m_meterTick + i) % 40);
                }
                Emit(*device, list, 3, 1, SimCodec::ObservationPayload(values));
            }
        }
    }

    DeviceSimulator& m_owner;
    int m_epoll = -1;
    int m_wake = -1;
    Watch m_wakeWatch{Watch::WAKE, nullptr, nullptr};
    std::vector<std::unique_ptr<Watch>> m_listenWatches;
    std::vector<std::unique_ptr<Session>> m_sessions;
    std::vector<std::unique_ptr<Session>> m_closed;
    // The last id given out on each device. It starts at 0, so the first session gets 1.
    std::map<SimulatedDevice*, OcaUint32> m_sessionIds;
    SimCodec m_codec;
    std::atomic<bool> m_stop{false};
    std::mutex m_postMutex;
    std::deque<std::function<void()>> m_posted;
    std::uint64_t m_nextHousekeeping = 0;
    // 0 turns meters off.
    double m_meterPeriodMs = 0.0;
    // The observer lists that send; empty: all of them.
    std::vector<OcaONo> m_meterLists;
    // Kept as a double so a period that is not a whole number of milliseconds does not drift.
    double m_nextMeter = 0.0;
    std::uint64_t m_meterTick = 0;
};

// ---------------------------------------------------------------------------

SimulatedDevice::SimulatedDevice(DeviceSimulator& owner, SimulatedDeviceKind kind, const std::string& name)
    : m_owner(owner), m_kind(kind), m_name(name)
{
    // Gateways get a gateway agent, and every other kind except a controller gets an endpoint
    // agent. A controller has none, so its commands never reach HandleAgent.
    if (SimulatedDeviceKind::GATEWAY == kind)
    {
        m_agent = std::make_unique<SimMetadataAgent>(SimMetadataAgent::Kind::GATEWAY, "02:00:00:00:00:02");
    }
    else if (SimulatedDeviceKind::CONTROLLER != kind)
    {
        // A PDS keeps its patches in an agent of the endpoint's class.
        m_agent = std::make_unique<SimMetadataAgent>(SimMetadataAgent::Kind::ENDPOINT, std::string());
    }
}

// Returns a copy taken under the lock, so the caller can read it while the loop keeps recording.
std::vector<SimReceivedCommand> SimulatedDevice::Commands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

std::size_t SimulatedDevice::CommandCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands.size();
}

// Clears both vectors together so they stay the same length.
void SimulatedDevice::ClearCommands()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commands.clear();
    m_takenFlags.clear();
}

// Waits up to bound for a recorded command to that object and method that no earlier wait has
// taken. The oldest such command is marked taken and copied out, so two waits for the same method
// use up two commands. The predicate is checked at once, so a command recorded before the call
// counts. Returns false on timeout.
bool SimulatedDevice::WaitForCommand(OcaONo targetONo, OcaUint16 methodLevel, OcaUint16 methodIndex,
                                     std::chrono::milliseconds bound, SimReceivedCommand* command)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, bound, [&]() {
        for (std::size_t i(0); i < m_commands.size(); ++i)
        {
            const SimReceivedCommand& c(m_commands[i]);
            if (!m_takenFlags[i] && (c.targetONo == targetONo) && (c.methodLevel == methodLevel) &&
                (c.methodIndex == methodIndex))
            {
                m_takenFlags[i] = true;
                if (nullptr != command)
                {
                    *command = c;
                }
                return true;
            }
        }
        return false;
    });
}

std::size_t SimulatedDevice::KeepAlivesReceived() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_keepAlives;
}

// Counts keep-alives over all sessions of the device. The predicate is checked again on each
// notify of m_changed.
bool SimulatedDevice::WaitForKeepAlives(std::size_t count, std::chrono::milliseconds bound) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, bound, [&]() { return m_keepAlives >= count; });
}

// Replaces any script for the same object and method. The loop copies the script under the lock
// when a command arrives, so a change takes effect from the next command on.
void SimulatedDevice::ScriptStatus(OcaONo targetONo, OcaUint16 methodLevel, OcaUint16 methodIndex, OcaStatus status)
{
    SimScript script;
    script.mode = SimScript::STATUS;
    script.status = status;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[Key(targetONo, methodLevel, methodIndex)] = script;
}

void SimulatedDevice::ScriptAnswer(OcaONo targetONo, OcaUint16 methodLevel, OcaUint16 methodIndex,
                                   OcaUint8 resultCount, const SimBytes& results)
{
    SimScript script;
    script.mode = SimScript::ANSWER;
    script.resultCount = resultCount;
    script.results = results;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[Key(targetONo, methodLevel, methodIndex)] = script;
}

void SimulatedDevice::ScriptSilence(OcaONo targetONo, OcaUint16 methodLevel, OcaUint16 methodIndex)
{
    SimScript script;
    script.mode = SimScript::SILENCE;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[Key(targetONo, methodLevel, methodIndex)] = script;
}

// Erasing a script that does not exist does nothing. After this, the command is handled normally
// by the class spec again.
void SimulatedDevice::ClearScript(OcaONo targetONo, OcaUint16 methodLevel, OcaUint16 methodIndex)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.erase(Key(targetONo, methodLevel, methodIndex));
}

// A value set over the network or by the agent comes first, then the class spec's initial value;
// an unknown property gives no bytes. The spec lookup runs without the lock, since it reads only
// the device's kind.
SimBytes SimulatedDevice::GetValue(OcaONo objectNumber, OcaUint16 propertyLevel, OcaUint16 propertyIndex) const
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it(m_values.find(Key(objectNumber, propertyLevel, propertyIndex)));
        if (m_values.end() != it)
        {
            return it->second;
        }
    }
    const SimClassSpec* spec(FindSimClass(m_kind, objectNumber));
    if (nullptr != spec)
    {
        for (const SimPropertySpec& property : spec->properties)
        {
            if ((property.level == propertyLevel) && (property.index == propertyIndex))
            {
                return property.initial;
            }
        }
    }
    return SimBytes();
}

std::vector<SimSubscription> SimulatedDevice::Subscriptions() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_subscriptions;
}

std::size_t SimulatedDevice::SubscriptionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_subscriptions.size();
}

bool SimulatedDevice::WaitForSubscriptions(std::size_t count, std::chrono::milliseconds bound) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, bound, [&]() { return m_subscriptions.size() >= count; });
}

void SimulatedDevice::AddSubscription(const SimSubscriptionRequest& request)
{
    SimSubscription subscription;
    subscription.request = request;
    // This subscription is added directly, not through a session, and any host that is not a
    // loopback literal is replaced by 127.0.0.1.
    if (!IsLoopbackLiteral(subscription.request.host))
    {
        subscription.request.host = "127.0.0.1";
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_subscriptions.push_back(subscription);
    }
    m_changed.notify_all();
}

void SimulatedDevice::InjectPropertyChange(OcaONo emitter, OcaUint16 propertyLevel, OcaUint16 propertyIndex,
                                           const SimBytes& value, OcaUint8 changeType)
{
    // Builds the payload on the caller's thread and posts the Emit to the loop, which owns the
    // sessions. Before Start, Post runs it at once on the caller's thread.
    const SimBytes payload(SimCodec::PropertyChangedPayload(propertyLevel, propertyIndex, value, changeType));
    m_owner.Post([this, emitter, payload]() { m_owner.m_loop->Emit(*this, emitter, 1, 1, payload); });
}

void SimulatedDevice::InjectObservation(OcaONo emitter, const std::vector<double>& values)
{
    // Sent as event 3.1, the same event EmitMeters uses and checks subscriptions for.
    const SimBytes payload(SimCodec::ObservationPayload(values));
    m_owner.Post([this, emitter, payload]() { m_owner.m_loop->Emit(*this, emitter, 3, 1, payload); });
}

std::size_t SimulatedDevice::SessionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessionCount;
}

std::uint64_t SimulatedDevice::NotificationsSent() const
{
    // An atomic read, so no lock is taken.
    return m_notificationsSent.load();
}

// ---------------------------------------------------------------------------

DeviceSimulator::DeviceSimulator(const SimulatorOptions& options) : m_options(options), m_loop(std::make_unique<Loop>(*this))
{
}

// Stops the thread first, then destroys the loop, which closes the sessions and the epoll
// descriptor. Only then are the devices' listening and UDP sockets closed.
DeviceSimulator::~DeviceSimulator()
{
    Stop();
    m_loop.reset();
    for (auto& device : m_devices)
    {
        if (device->m_listenFd >= 0)
        {
            ::close(device->m_listenFd);
        }
        if (device->m_udpFd >= 0)
        {
            ::close(device->m_udpFd);
        }
    }
}

std::string DeviceSimulator::MakeName(const std::string& prefix, SimulatedDeviceKind kind, unsigned number)
{
    // The prefix, the kind's name and the number joined with nothing between; AddDevice passes
    // Test and a per-kind count starting at 1.
    return prefix + SimKindName(kind) + std::to_string(number);
}

// Works only before the first Start, even after a Stop. Ports are picked by the kernel and stored
// in m_tcpPort and m_udpPort. An empty name gets a generated one. If either socket fails, both are
// closed and the device is not added.
SimulatedDevice& DeviceSimulator::AddDevice(SimulatedDeviceKind kind, const std::string& name)
{
    if (m_everStarted)
    {
        throw std::logic_error("simulator: devices are added before Start");
    }
    const unsigned number(++m_counts[kind]);
    std::unique_ptr<SimulatedDevice> device(
        new SimulatedDevice(*this, kind, name.empty() ? MakeName("Test", kind, number) : name));
    device->m_listenFd = BoundSocket(SOCK_STREAM, device->m_tcpPort);
    device->m_udpFd = BoundSocket(SOCK_DGRAM, device->m_udpPort);
    if ((device->m_listenFd < 0) || (device->m_udpFd < 0))
    {
        if (device->m_listenFd >= 0)
        {
            ::close(device->m_listenFd);
        }
        if (device->m_udpFd >= 0)
        {
            ::close(device->m_udpFd);
        }
        throw std::runtime_error("simulator: cannot bind a socket on 127.0.0.1");
    }
    m_devices.push_back(std::move(device));
    return *m_devices.back();
}

// Runs at most once per simulator: a second call returns false, even after Stop. With advertise
// on, each device is registered as _oca._tcp on its TCP port, through the options' service factory
// when one is set; a null service or a failed registration leaves that device running but not
// advertised. Listeners are watched before the thread starts.
bool DeviceSimulator::Start()
{
    if (m_everStarted)
    {
        return false;
    }
    m_everStarted = true;
    if (m_options.advertise)
    {
        for (auto& device : m_devices)
        {
            IOcp1Service* service(m_options.serviceFactory ? m_options.serviceFactory() : new LinuxOcp1Service());
            if (nullptr == service)
            {
                continue;
            }
            device->m_service.reset(service);
            const ZeroConfStatusCode status(service->Register(0, device->m_name, "_oca._tcp", device->m_tcpPort,
                                                              std::vector<std::string>(1, "txtvers=1"),
                                                              std::string(), nullptr));
            if (ZC_SC_NO_ERROR != status)
            {
                SIM_LOG_WARNING(m_options.log, "Simulated device %s is not advertised (%d)", device->m_name.c_str(),
                                static_cast<int>(status));
            }
        }
    }
    for (auto& device : m_devices)
    {
        m_loop->WatchListener(*device);
    }
    m_started = true;
    m_thread = std::thread([this]() { m_loop->Run(); });
    return true;
}

// Does nothing unless the loop is running. After the thread joins, sessions are closed on this
// thread and services are disposed. Devices and their ports remain, but Start will not run again.
void DeviceSimulator::Stop()
{
    if (!m_started)
    {
        return;
    }
    m_loop->RequestStop();
    m_thread.join();
    m_loop->CloseAll();
    for (auto& device : m_devices)
    {
        if (device->m_service)
        {
            device->m_service->Dispose();
            device->m_service.reset();
        }
    }
    m_started = false;
}

void DeviceSimulator::SetObservationRate(double perSecond, const std::vector<OcaONo>& lists)
{
    // Runs on the loop thread, the only one that reads the meter schedule while the loop is
    // running.
    Post([this, perSecond, lists]() { m_loop->SetObservationRate(perSecond, lists); });
}

// The CPU time used by the loop thread, in seconds, read from its per-thread clock. Gives 0.0 when
// the loop is not running or the clock cannot be read.
double DeviceSimulator::LoopCpuSeconds()
{
    clockid_t clock;
    timespec used{};
    if (!m_started || (0 != ::pthread_getcpuclockid(m_thread.native_handle(), &clock)) ||
        (0 != ::clock_gettime(clock, &used)))
    {
        return 0.0;
    }
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

void DeviceSimulator::Wake()
{
    // After a test moves the fake clock, this makes the loop run its timers now instead of at the
    // end of its wait.
    m_loop->Wake();
}

void DeviceSimulator::Post(std::function<void()> fn)
{
    // While the loop is running, fn goes to its thread. Otherwise it runs at once on the caller's
    // thread, since no loop thread is then running to share the sessions.
    if (m_started)
    {
        m_loop->Post(std::move(fn));
    }
    else
    {
        fn();
    }
}
