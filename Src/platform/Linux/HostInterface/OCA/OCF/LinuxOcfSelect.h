#ifndef LINUX_OCF_SELECT_H
#define LINUX_OCF_SELECT_H

// Platform side of the select wait, on epoll: a waiter keeps its descriptors
// registered from one wait to the next, so a wait costs what changed and
// what is ready rather than what is watched, and any descriptor the process
// may open can be watched.

class OcfSelectableGroup;
struct epoll_event;
struct pollfd;

// What a descriptor is watched for, and found ready for.
enum SelectEventBits
{
    SELECT_EVENT_READ = 1,
    SELECT_EVENT_WRITE = 2,
    SELECT_EVENT_EXCEPT = 4
};

void* CreateSelectWaiter();
void DestroySelectWaiter(void* pWaiter);

// Starts the descriptors of a new wait; what the last wait found is forgotten.
void BeginSelectWait(void* pWaiter);
// This wait watches the descriptor for the events (bits add up over calls).
void WatchDescriptor(void* pWaiter, int descriptor, unsigned int events);
// The same for a descriptor whose close count (DescriptorCloseCount) was
// taken while it was known open, as its owner may close it on another
// thread since: closed by then (the count moved), it is left out of the
// wait and its number is not named.
void WatchDescriptor(void* pWaiter, int descriptor, unsigned int events, unsigned int closeCount);
// This wait watches a group of selectable objects for reading (its
// descriptor is watched too, through WatchDescriptor). The first group of a
// wait hosts it: the wait waits on the group's own descriptor, with the
// waiter's other descriptors behind one registration in the group, and hands
// the members it finds ready to the group, so that a pass makes one wait
// rather than one for the set and one for the group.
void WatchGroup(void* pWaiter, OcfSelectableGroup& group);
// Waits with a time-out in milliseconds (-1 waits for ever) on what this
// wait watches; descriptors watched before and not now are dropped first.
// Returns the number of ready descriptors, 0 on time-out, -1 on failure
// (errno set; a descriptor that is not open fails the wait). nrEvents
// receives the number of pending platform events.
int WaitSelectWaiter(void* pWaiter, int timeout, unsigned int& nrEvents);
// The events the last wait found the descriptor ready for.
unsigned int ReadySelectEvents(void* pWaiter, int descriptor);

// Whether the system takes the descriptor into a wait (it may refuse when
// it is out of memory or of watches for the user).
bool CanWatchDescriptor(int descriptor);

// Our socket layer (and a group, for its own descriptor) calls this before
// it closes a descriptor: the system drops a closed descriptor from every
// waiter by itself, so a later descriptor of the same number must be
// registered anew, and a waiter must not name the number again (another
// thread's object may have it by then). A waiter that is naming it finishes
// first.
void NoteDescriptorClosing(int descriptor);
// How often our socket layer (or a group) closed the descriptor's number so
// far.
unsigned int DescriptorCloseCount(int descriptor);

// The call that changes what an epoll instance watches, as the waits and
// the groups make it; a test installs a recorder to see which descriptors
// they name. Returns the function it replaced; nullptr restores the
// system's call.
using EpollControlFunction = int (*)(int epoll, int operation, int descriptor, epoll_event* event);
EpollControlFunction SetEpollControlFunction(EpollControlFunction function);
// The same for the poll a waiter's first wait makes.
using PollFunction = int (*)(pollfd* entries, unsigned long count, int timeout);
PollFunction SetPollFunction(PollFunction function);

// Without anything to wait on: sleeps for the time-out (-1 returns at once,
// there is nothing to wait for) and returns 0; nrEvents as above.
int SelectObjects(int timeout, unsigned int& nrEvents);

#endif // LINUX_OCF_SELECT_H
