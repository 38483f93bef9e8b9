#include <gmock/gmock.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/HostInterface/OCA/OCF/OcfSelectableGroup.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfSelect.h"
#include "support/BoundedWait.h"
#include "support/FakeSelectable.h"
#include "support/OnExit.h"
#include "support/StreamPairEnd.h"

namespace
{
// A connected pair of stream sockets, closed at the end of the scope.
struct SocketPair
{
    SocketPair() { EXPECT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds)); }
    ~SocketPair()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    int fds[2] = {-1, -1};
};
} // namespace

TEST(LinuxOcfSelect, SelectWithoutSetsReportsNoEvents)
{
    unsigned int nrEvents = 99;
    EXPECT_EQ(0, SelectObjects(0, nrEvents));
    EXPECT_EQ(0u, nrEvents);
}

// The first wait of a waiter polls; later ones use its registrations. Both
// report the same readiness per descriptor and event.
TEST(LinuxOcfSelect, WaiterReportsReadinessPerDescriptorAndEvent)
{
    SocketPair pair;
    void* waiter = CreateSelectWaiter();
    for (int wait = 0; wait < 3; wait++)
    {
        unsigned int nrEvents = 0;
        BeginSelectWait(waiter);
        WatchDescriptor(waiter, pair.fds[0], SELECT_EVENT_READ);
        WatchDescriptor(waiter, pair.fds[0], SELECT_EVENT_WRITE);
        WatchDescriptor(waiter, pair.fds[1], SELECT_EVENT_READ);
        EXPECT_EQ(1, WaitSelectWaiter(waiter, 1000, nrEvents)) << wait;
        EXPECT_EQ(unsigned(SELECT_EVENT_WRITE), ReadySelectEvents(waiter, pair.fds[0])) << wait;
        EXPECT_EQ(0u, ReadySelectEvents(waiter, pair.fds[1])) << wait;
    }
    ASSERT_EQ(1, ::write(pair.fds[0], "x", 1));
    unsigned int nrEvents = 0;
    BeginSelectWait(waiter);
    WatchDescriptor(waiter, pair.fds[1], SELECT_EVENT_READ | SELECT_EVENT_EXCEPT);
    EXPECT_EQ(1, WaitSelectWaiter(waiter, 1000, nrEvents));
    EXPECT_EQ(unsigned(SELECT_EVENT_READ), ReadySelectEvents(waiter, pair.fds[1]));
    // Not watched in this wait: nothing reported for it.
    EXPECT_EQ(0u, ReadySelectEvents(waiter, pair.fds[0]));
    DestroySelectWaiter(waiter);
}

TEST(LinuxOcfSelect, WaitOnADescriptorThatIsNotOpenFails)
{
    // A number well above those the waiter itself opens meanwhile.
    const int closed = ::fcntl(0, F_DUPFD_CLOEXEC, 600);
    ASSERT_LE(600, closed);
    ::close(closed);
    void* waiter = CreateSelectWaiter();
    for (int wait = 0; wait < 2; wait++)
    {
        unsigned int nrEvents = 0;
        BeginSelectWait(waiter);
        WatchDescriptor(waiter, closed, SELECT_EVENT_READ);
        errno = 0;
        EXPECT_EQ(-1, WaitSelectWaiter(waiter, 0, nrEvents)) << wait;
        EXPECT_EQ(EBADF, errno) << wait;
    }
    DestroySelectWaiter(waiter);
}

// A peer that hangs up makes the socket readable, as select reports it.
TEST(LinuxOcfSelect, HangUpIsReadable)
{
    int fds[2];
    ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds));
    void* waiter = CreateSelectWaiter();
    unsigned int nrEvents = 0;
    BeginSelectWait(waiter);
    WatchDescriptor(waiter, fds[0], SELECT_EVENT_READ);
    EXPECT_EQ(0, WaitSelectWaiter(waiter, 0, nrEvents));
    ::close(fds[1]);
    BeginSelectWait(waiter);
    WatchDescriptor(waiter, fds[0], SELECT_EVENT_READ);
    EXPECT_EQ(1, WaitSelectWaiter(waiter, 1000, nrEvents));
    EXPECT_EQ(unsigned(SELECT_EVENT_READ), ReadySelectEvents(waiter, fds[0]));
    ::close(fds[0]);
    DestroySelectWaiter(waiter);
}

namespace
{
// Notes every epoll_ctl of the waits and groups while installed, and passes
// it on to the system; what it is given to run first runs before that, on
// the calling thread.
class EpollCallRecorder
{
public:
    struct Call
    {
        int epoll;
        int operation;
        int descriptor;
    };

    EpollCallRecorder()
    {
        s_instance = this;
        m_previous = SetEpollControlFunction(&Record);
    }
    ~EpollCallRecorder()
    {
        SetEpollControlFunction(m_previous);
        s_instance = nullptr;
    }

    // The calls so far that name the descriptor, as the instance or as what
    // it watches.
    std::vector<Call> Naming(int descriptor) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Call> naming;
        for (const Call& call : m_calls)
        {
            if ((call.epoll == descriptor) || (call.descriptor == descriptor))
            {
                naming.push_back(call);
            }
        }
        return naming;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
    }
    void RunFirst(std::function<void(const Call&)> action)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_first = std::move(action);
    }

private:
    EpollCallRecorder(const EpollCallRecorder&) = delete;
    EpollCallRecorder& operator=(const EpollCallRecorder&) = delete;

    static int Record(int epoll, int operation, int descriptor, epoll_event* event)
    {
        const Call call{epoll, operation, descriptor};
        std::function<void(const Call&)> first;
        {
            std::lock_guard<std::mutex> lock(s_instance->m_mutex);
            s_instance->m_calls.push_back(call);
            first = s_instance->m_first;
        }
        if (first)
        {
            first(call);
        }
        return ::epoll_ctl(epoll, operation, descriptor, event);
    }

    static EpollCallRecorder* s_instance;
    EpollControlFunction m_previous = nullptr;
    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
    std::function<void(const Call&)> m_first;
};

EpollCallRecorder* EpollCallRecorder::s_instance = nullptr;

// An open descriptor that is no one's, to take a number that was closed.
int Intruder()
{
    return ::eventfd(0, EFD_CLOEXEC);
}

// One pass as a network's owner makes it: the set watches another object
// and the groups (the first hosts the wait); the groups found ready are
// collected, and what each reported readable is returned in that order.
std::vector<std::vector<IOcfSelectable*>> RunPass(OcfSelectableSet& readSet, IOcfSelectable& other,
                                                  const std::vector<OcfSelectableGroup*>& groups, INT32 waitMs,
                                                  bool& otherReady)
{
    readSet.Clear();
    EXPECT_TRUE(readSet.Add(other));
    for (OcfSelectableGroup* group : groups)
    {
        EXPECT_TRUE(readSet.Add(*group));
    }
    EXPECT_LE(0, OcfSelectableSet::Select(&readSet, nullptr, nullptr, waitMs, false));
    otherReady = readSet.Contains(other);
    std::vector<std::vector<IOcfSelectable*>> readable(groups.size());
    for (std::size_t index = 0; index < groups.size(); index++)
    {
        if (readSet.Contains(*groups[index]))
        {
            std::vector<IOcfSelectable*> writable;
            groups[index]->Collect(readable[index], writable);
        }
    }
    return readable;
}

enum class GroupEnd
{
    HostRebuilt,
    WatchedRebuilt,
    HostGone
};

struct GroupEndCase
{
    const char* name;
    GroupEnd end;
};

void PrintTo(const GroupEndCase& endCase, std::ostream* stream)
{
    *stream << endCase.name;
}

class GroupDescriptorReuse : public ::testing::TestWithParam<GroupEndCase>
{
};
} // namespace

// A group closes its descriptor when it makes its platform group anew (a
// member's file lived on elsewhere) or when it goes; another descriptor may
// take the number at once. The waits that follow never name that number
// again, whether the group hosted the wait or was watched beside its host,
// and the rebuilt group still reports its members.
TEST_P(GroupDescriptorReuse, TheClosedNumberIsNeverNamedAgain)
{
    const GroupEnd end(GetParam().end);
    EpollCallRecorder recorder;
    // Open before the groups: closed before a rebuild, it is the lowest
    // free number, which the new platform group takes.
    int spare(Intruder());
    ASSERT_LE(0, spare);
    OnExit closeSpare([&spare]() {
        if (spare >= 0)
        {
            ::close(spare);
        }
    });
    StreamPairEnd other, stay, leaving, hostMember;
    std::unique_ptr<OcfSelectableGroup> host(std::make_unique<OcfSelectableGroup>());
    std::unique_ptr<OcfSelectableGroup> watched;
    std::vector<OcfSelectableGroup*> groups{host.get()};
    if (GroupEnd::WatchedRebuilt == end)
    {
        watched = std::make_unique<OcfSelectableGroup>();
        groups.push_back(watched.get());
        ASSERT_TRUE(host->Join(hostMember, false));
    }
    OcfSelectableGroup& target(*groups.back());
    ASSERT_TRUE(target.Join(stay, false));
    ASSERT_TRUE(target.Join(leaving, false));

    // The first wait polls; the second registers (the host's guest among
    // them).
    OcfSelectableSet readSet;
    bool otherReady(false);
    for (int pass = 0; pass < 2; pass++)
    {
        EXPECT_EQ(groups.size(), RunPass(readSet, other, groups, 0, otherReady).size());
        EXPECT_FALSE(otherReady);
    }

    const int old(target.GetDescriptor());
    int kept(-1);
    OnExit closeKept([&kept]() {
        if (kept >= 0)
        {
            ::close(kept);
        }
    });
    if (GroupEnd::HostGone == end)
    {
        groups.clear();
        host.reset();
    }
    else
    {
        // A member's file lives on (as in a child) after it left: the
        // system keeps reporting it, and the pass makes the group anew.
        leaving.Feed();
        kept = ::dup(leaving.GetDescriptor());
        ASSERT_LE(0, kept);
        leaving.Close();
        target.Leave(leaving);
        ::close(spare);
        spare = -1;
        const std::uint64_t generation(target.GetGeneration());
        RunPass(readSet, other, groups, 1000, otherReady);
        ASSERT_NE(generation, target.GetGeneration());
        ASSERT_NE(old, target.GetDescriptor());
    }
    // Another thread's descriptor would take the number now.
    const int intruder(Intruder());
    ASSERT_LE(0, intruder);
    OnExit closeIntruder([intruder, old]() {
        ::close(intruder);
        ::close(old);
    });
    ASSERT_EQ(old, ::dup2(intruder, old));
    recorder.Clear();

    for (int pass = 0; pass < 2; pass++)
    {
        RunPass(readSet, other, groups, 0, otherReady);
    }
    if (GroupEnd::HostGone != end)
    {
        stay.Feed();
        const std::vector<std::vector<IOcfSelectable*>> readable(RunPass(readSet, other, groups, 1000, otherReady));
        EXPECT_EQ((std::vector<IOcfSelectable*>{&stay}), readable.back());
        stay.Drain();
    }
    other.Feed();
    RunPass(readSet, other, groups, 1000, otherReady);
    EXPECT_TRUE(otherReady);
    other.Drain();

    for (const EpollCallRecorder::Call& call : recorder.Naming(old))
    {
        ADD_FAILURE() << "epoll_ctl(" << call.epoll << ", " << call.operation << ", " << call.descriptor
                      << ") names " << old << " after the group closed it";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupDescriptorReuse,
                         ::testing::Values(GroupEndCase{"HostRebuilt", GroupEnd::HostRebuilt},
                                           GroupEndCase{"WatchedRebuilt", GroupEnd::WatchedRebuilt},
                                           GroupEndCase{"HostGone", GroupEnd::HostGone}),
                         [](const ::testing::TestParamInfo<GroupEndCase>& info) { return info.param.name; });

namespace
{
// Whether the thread sleeps (blocked in the kernel, as on a lock held).
bool ThreadSleeps(long tid)
{
    // Read without a stream: one that ended meanwhile fails the read, and a
    // file stream throws then.
    const int stat(::open(("/proc/self/task/" + std::to_string(tid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC));
    if (stat < 0)
    {
        return false;
    }
    char buffer[512];
    const ssize_t length(::read(stat, buffer, sizeof(buffer)));
    ::close(stat);
    const std::string text(buffer, (length > 0) ? static_cast<std::size_t>(length) : 0u);
    const std::string::size_type name(text.rfind(')'));
    return (std::string::npos != name) && (name + 2 < text.size()) &&
           (('S' == text[name + 2]) || ('D' == text[name + 2]));
}

// One wait of the waiter on the descriptors, for reading.
void WaitOn(void* waiter, const std::vector<int>& descriptors)
{
    unsigned int nrEvents(0);
    BeginSelectWait(waiter);
    for (int descriptor : descriptors)
    {
        WatchDescriptor(waiter, descriptor, SELECT_EVENT_READ);
    }
    EXPECT_LE(0, WaitSelectWaiter(waiter, 0, nrEvents));
}
} // namespace

// A socket that one wait watched and the next does not is dropped from the
// waiter's registrations, while another thread may close it (a session
// handed back to the pass and lost there) and a third open a descriptor of
// the same number. Both orders: closed before the drop, the number is not
// named; closed while the drop names it, the close waits for that call.
TEST(LinuxOcfSelect, ASocketClosedByAnotherThreadIsDroppedBeforeItsCloseOrNotAtAll)
{
    for (const bool closeFirst : {true, false})
    {
        SCOPED_TRACE(closeFirst ? "closed before the drop" : "closed while the drop names it");
        EpollCallRecorder recorder;
        StreamPairEnd leaving, staying;
        const int number(leaving.GetDescriptor());
        void* waiter(CreateSelectWaiter());
        OnExit destroyWaiter([waiter]() { DestroySelectWaiter(waiter); });
        for (int wait = 0; wait < 2; wait++)
        {
            WaitOn(waiter, {number, staying.GetDescriptor()});
        }
        const int intruder(Intruder());
        ASSERT_LE(0, intruder);
        OnExit closeIntruder([intruder]() { ::close(intruder); });
        // Closes the socket as our socket layer does, and gives its number
        // to another descriptor.
        auto closeAndReuse = [&leaving, number, intruder]() {
            NoteDescriptorClosing(number);
            leaving.Close();
            EXPECT_EQ(number, ::dup2(intruder, number));
        };

        std::atomic<bool> closed(false);
        std::atomic<bool> closedDuringCall(false);
        std::atomic<long> closerTid(0);
        std::thread closer;
        OnExit joinCloser([&closer]() {
            if (closer.joinable())
            {
                closer.join();
            }
        });
        if (closeFirst)
        {
            closeAndReuse();
        }
        else
        {
            recorder.RunFirst([&](const EpollCallRecorder::Call& call) {
                if ((EPOLL_CTL_DEL != call.operation) || (number != call.descriptor) || closer.joinable())
                {
                    return;
                }
                closer = std::thread([&]() {
                    closerTid = static_cast<long>(::syscall(SYS_gettid));
                    closeAndReuse();
                    closed = true;
                });
                // Until the close is done, or waits for this call.
                EXPECT_TRUE(WaitUntil([&]() { return closed || ((0 != closerTid) && ThreadSleeps(closerTid)); },
                                      std::chrono::milliseconds(5000), []() { std::this_thread::yield(); }));
                closedDuringCall = closed.load();
            });
        }
        recorder.Clear();
        WaitOn(waiter, {staying.GetDescriptor()});
        if (closer.joinable())
        {
            closer.join();
        }
        EXPECT_TRUE(closed || closeFirst);
        EXPECT_FALSE(closedDuringCall) << "the socket was closed while a wait named it";
        if (closeFirst)
        {
            EXPECT_TRUE(recorder.Naming(number).empty()) << "a wait named the number of a closed socket";
        }
        else
        {
            EXPECT_EQ(1u, recorder.Naming(number).size());
        }
        if (closeFirst || closed)
        {
            // The intruder's copy now.
            ::close(number);
        }
    }
}

namespace
{
// Notes the descriptors of every poll of the waits while installed, and
// passes it on to the system; what it is given to run first runs once,
// before that.
class PollRecorder
{
public:
    PollRecorder()
    {
        s_instance = this;
        m_previous = SetPollFunction(&Record);
    }
    ~PollRecorder()
    {
        SetPollFunction(m_previous);
        s_instance = nullptr;
    }
    bool Polled(int descriptor) const
    {
        return m_polled.end() != std::find(m_polled.begin(), m_polled.end(), descriptor);
    }
    void Clear() { m_polled.clear(); }
    void RunFirst(std::function<void()> action) { m_first = std::move(action); }

private:
    PollRecorder(const PollRecorder&) = delete;
    PollRecorder& operator=(const PollRecorder&) = delete;

    static int Record(pollfd* entries, unsigned long count, int timeout)
    {
        std::function<void()> first;
        first.swap(s_instance->m_first);
        if (first)
        {
            first();
        }
        for (unsigned long index = 0; index < count; index++)
        {
            s_instance->m_polled.push_back(entries[index].fd);
        }
        return ::poll(entries, count, timeout);
    }

    static PollRecorder* s_instance;
    PollFunction m_previous = nullptr;
    std::vector<int> m_polled;
    std::function<void()> m_first;
};

PollRecorder* PollRecorder::s_instance = nullptr;

enum class CloseAt
{
    // Between the set's Add and the wait.
    AfterAdd,
    // In the wait's poll, or on another thread while the wait registers
    // another member.
    InTheWait,
    // On another thread while the wait's registration names the number.
    WhileNamed
};

struct AddedSocketCase
{
    const char* name;
    // Waits of the set before the one under test (the first polls, the
    // next registers), and whether the socket was in them.
    int earlierWaits;
    bool watchedBefore;
    CloseAt closeAt;
};

void PrintTo(const AddedSocketCase& socketCase, std::ostream* stream)
{
    *stream << socketCase.name;
}

class AddedSocketClosed : public ::testing::TestWithParam<AddedSocketCase>
{
};
} // namespace

// A network adds its sockets to the pass's set under its lock and releases
// it before the wait; a host thread may then close one (a listener at a
// shutdown) and another thread's descriptor take its number. The wait leaves
// the closed socket out without naming the number, so the new owner's object
// is neither changed nor reported, and still reports the other members.
TEST_P(AddedSocketClosed, TheWaitLeavesItOutWithoutNamingItsNumber)
{
    const AddedSocketCase& socketCase(GetParam());
    EpollCallRecorder recorder;
    PollRecorder polls;
    StreamPairEnd other, first;
    SocketPair leaving;
    const int number(leaving.fds[0]);
    // The number as a wait would have read it just before the close.
    FakeSelectable added(number);
    OcfSelectableSet readSet;
    for (int wait = 0; wait < socketCase.earlierWaits; wait++)
    {
        readSet.Clear();
        if (socketCase.watchedBefore)
        {
            ASSERT_TRUE(readSet.Add(added));
        }
        ASSERT_TRUE(readSet.Add(other));
        EXPECT_EQ(0, OcfSelectableSet::Select(&readSet, nullptr, nullptr, 0, false)) << wait;
    }

    const int intruder(Intruder());
    ASSERT_LE(0, intruder);
    OnExit closeIntruder([intruder]() { ::close(intruder); });
    const std::uint64_t one(1);
    ASSERT_EQ(static_cast<ssize_t>(sizeof(one)), ::write(intruder, &one, sizeof(one)));
    // Counted as our socket layer counts a close; the socket's file is
    // closed as its number goes to the intruder (readable) at once, so that
    // nothing else the test opens meanwhile can take the number.
    std::atomic<bool> closed(false);
    auto closeAndReuse = [&closed, number, intruder]() {
        NoteDescriptorClosing(number);
        EXPECT_EQ(number, ::dup2(intruder, number));
        closed = true;
    };

    readSet.Clear();
    ASSERT_TRUE(readSet.Add(first));
    ASSERT_TRUE(readSet.Add(added));
    ASSERT_TRUE(readSet.Add(other));
    other.Feed();
    std::atomic<int> namedAfterClose(0);
    std::atomic<long> closerTid(0);
    std::thread closer;
    OnExit joinCloser([&closer]() {
        if (closer.joinable())
        {
            closer.join();
        }
    });
    const bool polling(0 == socketCase.earlierWaits);
    std::atomic<bool> closedDuringCall(false);
    if ((CloseAt::InTheWait == socketCase.closeAt) && polling)
    {
        // The number is in the poll already: what the poll finds of it is
        // the intruder's, and must not be reported.
        polls.RunFirst(closeAndReuse);
    }
    else if (CloseAt::AfterAdd != socketCase.closeAt)
    {
        const int trigger((CloseAt::WhileNamed == socketCase.closeAt) ? number : first.GetDescriptor());
        recorder.RunFirst([&, trigger](const EpollCallRecorder::Call& call) {
            if (closed && ((number == call.descriptor) || (number == call.epoll)))
            {
                ++namedAfterClose;
            }
            if ((trigger != call.descriptor) || closer.joinable())
            {
                return;
            }
            closer = std::thread([&]() {
                closerTid = static_cast<long>(::syscall(SYS_gettid));
                closeAndReuse();
            });
            // Until the close is done, or waits for a call of the wait.
            EXPECT_TRUE(WaitUntil([&]() { return closed || ((0 != closerTid) && ThreadSleeps(closerTid)); },
                                  std::chrono::milliseconds(5000), []() { std::this_thread::yield(); }));
            closedDuringCall = (number == call.descriptor) && closed;
        });
    }
    else
    {
        closeAndReuse();
    }
    recorder.Clear();
    polls.Clear();

    EXPECT_EQ(1, OcfSelectableSet::Select(&readSet, nullptr, nullptr, 1000, false));
    if (closer.joinable())
    {
        closer.join();
    }
    ASSERT_TRUE(closed);
    EXPECT_EQ((std::vector<IOcfSelectable*>{&other}), Members(readSet));
    EXPECT_TRUE(recorder.Naming(intruder).empty() && !polls.Polled(intruder)) << "a wait named the intruder";
    EXPECT_EQ(polling, polls.Polled(first.GetDescriptor()));
    EXPECT_FALSE(closedDuringCall) << "the socket was closed while a wait named it";
    if (CloseAt::AfterAdd != socketCase.closeAt)
    {
        EXPECT_EQ(0, namedAfterClose.load()) << "a wait named the number of a closed socket";
    }
    else
    {
        EXPECT_TRUE(recorder.Naming(number).empty() && !polls.Polled(number))
            << "a wait named the number of a closed socket";
    }
    other.Drain();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddedSocketClosed,
    ::testing::Values(AddedSocketCase{"FirstWait", 0, false, CloseAt::AfterAdd},
                      AddedSocketCase{"FirstWaitClosedDuringThePoll", 0, false, CloseAt::InTheWait},
                      AddedSocketCase{"Registered", 2, true, CloseAt::AfterAdd},
                      AddedSocketCase{"NewToTheWaiter", 2, false, CloseAt::AfterAdd},
                      AddedSocketCase{"RegisteredClosedDuringTheWait", 2, true, CloseAt::InTheWait},
                      AddedSocketCase{"NewClosedDuringTheWait", 2, false, CloseAt::InTheWait},
                      AddedSocketCase{"NewClosedWhileTheWaitNamesIt", 2, false, CloseAt::WhileNamed}),
    [](const ::testing::TestParamInfo<AddedSocketCase>& info) { return info.param.name; });
