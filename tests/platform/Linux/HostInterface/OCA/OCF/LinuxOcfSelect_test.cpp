#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfSelect.h"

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
