#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfSelect.h"

#include <errno.h>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "common/HostInterface/OCA/OCF/HostInterfaceFunctions.h"
#include "common/HostInterface/OCA/OCF/IOcfThread.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterfaceEventHelper.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableGroup.h"
#include "common/HostInterface/OCA/OCF/OcfSelectableSet.h"

namespace
{
// How often each descriptor number was closed by our socket layer, in
// chunks made on first use; numbers beyond the table are registered anew on
// every wait instead.
const std::size_t gs_chunkSize(1024);
const std::size_t gs_chunkCount(1024);
// Most events one wait in a group takes; the rest stay ready for the next.
const std::size_t gs_hostEvents(257);
std::atomic<std::atomic<std::uint32_t>*> gs_closeCounts[gs_chunkCount];
// A close counts itself under its number's lock, and a waiter looks at the
// count and names the number under the same lock: its call then comes
// before the close or not at all, whichever thread closes.
const std::size_t gs_closeLockCount(64);
std::mutex gs_closeLocks[gs_closeLockCount];
std::atomic<EpollControlFunction> gs_epollControl(&::epoll_ctl);
std::atomic<PollFunction> gs_poll(&::poll);

int EpollControl(int epoll, int operation, int descriptor, epoll_event* event)
{
    return gs_epollControl.load(std::memory_order_acquire)(epoll, operation, descriptor, event);
}

std::atomic<std::uint32_t>* CloseCounter(int descriptor, bool make)
{
    const std::size_t chunk(static_cast<std::size_t>(descriptor) / gs_chunkSize);
    if ((descriptor < 0) || (chunk >= gs_chunkCount))
    {
        return nullptr;
    }
    std::atomic<std::uint32_t>* counters(gs_closeCounts[chunk].load(std::memory_order_acquire));
    if ((nullptr == counters) && make)
    {
        std::atomic<std::uint32_t>* fresh(new std::atomic<std::uint32_t>[gs_chunkSize]);
        for (std::size_t index(0); index < gs_chunkSize; ++index)
        {
            fresh[index].store(0, std::memory_order_relaxed);
        }
        if (gs_closeCounts[chunk].compare_exchange_strong(counters, fresh, std::memory_order_acq_rel))
        {
            counters = fresh;
        }
        else
        {
            delete[] fresh;
        }
    }
    return (nullptr == counters) ? nullptr : &counters[static_cast<std::size_t>(descriptor) % gs_chunkSize];
}

std::mutex& CloseLock(int descriptor)
{
    return gs_closeLocks[static_cast<std::size_t>(descriptor) % gs_closeLockCount];
}

// Whether the descriptor was closed since its close count was taken.
bool ClosedSince(int descriptor, std::uint32_t closeCount)
{
    std::atomic<std::uint32_t>* counter(CloseCounter(descriptor, false));
    return (nullptr != counter) && (counter->load(std::memory_order_acquire) != closeCount);
}

// Removes the descriptor from the epoll instance unless either was closed
// since its close count was taken (whichever the count is of: a closed one
// went with its close, and its number may be another thread's by now).
void RemoveUnlessClosed(int epoll, int descriptor, int counted, std::uint32_t closeCount)
{
    std::atomic<std::uint32_t>* counter(CloseCounter(counted, false));
    if (nullptr == counter)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(CloseLock(counted));
    if (counter->load(std::memory_order_acquire) == closeCount)
    {
        static_cast<void>(EpollControl(epoll, EPOLL_CTL_DEL, descriptor, nullptr));
    }
}

struct Registration
{
    // The wait that last watched the descriptor, for what, and the close
    // count its first watcher in that wait had taken.
    std::uint32_t watchedIn = 0;
    unsigned int wanted = 0;
    std::uint32_t watchedCount = 0;
    // What the system has registered (0: nothing), under which key, and the
    // descriptor's close count then.
    unsigned int registered = 0;
    std::uint32_t key = 0;
    std::uint32_t closeCount = 0;
    // Registered for good only while the counter can tell a reuse.
    bool tracked = false;
    // What the last wait found.
    std::uint32_t readyIn = 0;
    unsigned int ready = 0;
};

std::uint32_t EpollEvents(unsigned int events)
{
    std::uint32_t mask(0);
    if (0 != (events & SELECT_EVENT_READ))
    {
        mask |= EPOLLIN;
    }
    if (0 != (events & SELECT_EVENT_WRITE))
    {
        mask |= EPOLLOUT;
    }
    if (0 != (events & SELECT_EVENT_EXCEPT))
    {
        mask |= EPOLLPRI;
    }
    return mask;
}

// As select reports them: a hang-up or an error makes a descriptor readable
// and writable.
unsigned int SelectEvents(std::uint32_t mask)
{
    unsigned int events(0);
    if (0 != (mask & (EPOLLIN | EPOLLHUP | EPOLLERR | EPOLLRDHUP)))
    {
        events |= SELECT_EVENT_READ;
    }
    if (0 != (mask & (EPOLLOUT | EPOLLHUP | EPOLLERR)))
    {
        events |= SELECT_EVENT_WRITE;
    }
    if (0 != (mask & EPOLLPRI))
    {
        events |= SELECT_EVENT_EXCEPT;
    }
    return events;
}

class EpollWaiter
{
public:
    EpollWaiter() = default;
    ~EpollWaiter()
    {
        if (m_epoll >= 0)
        {
            ::close(m_epoll);
        }
    }

    void Begin()
    {
        ++m_wait;
        m_watched.clear();
        m_alwaysReady = 0;
        m_host = nullptr;
    }

    void WatchGroup(OcfSelectableGroup& group)
    {
        if ((nullptr == m_host) && (group.GetDescriptor() >= 0))
        {
            m_host = &group;
        }
    }

    void Watch(int descriptor, unsigned int events, std::uint32_t closeCount)
    {
        if (descriptor < 0)
        {
            return;
        }
        if (static_cast<std::size_t>(descriptor) >= m_registrations.size())
        {
            m_registrations.resize(static_cast<std::size_t>(descriptor) + 1);
        }
        Registration& registration(m_registrations[static_cast<std::size_t>(descriptor)]);
        if (registration.watchedIn != m_wait)
        {
            registration.watchedIn = m_wait;
            registration.wanted = 0;
            registration.watchedCount = closeCount;
            m_watched.push_back(descriptor);
        }
        registration.wanted |= events;
    }

    int Wait(int timeout)
    {
        if (0 == m_waits++)
        {
            // A set waited on once (a poll of one socket) is not worth
            // registering; one waited on again is.
            return PollOnce(timeout);
        }
        if (m_rebuild || (m_epoll < 0))
        {
            Rebuild();
            if (m_epoll < 0)
            {
                return -1;
            }
        }
        DropUnwatched();
        const int hostDescriptor((nullptr == m_host) ? -1 : m_host->GetDescriptor());
        if (hostDescriptor >= 0)
        {
            // The group's descriptor in our own registrations, while ours is
            // in the group, would make a loop.
            Unregister(hostDescriptor);
        }
        for (int descriptor : m_watched)
        {
            if ((descriptor != hostDescriptor) && !Register(descriptor))
            {
                return -1;
            }
        }
        bool hosted(false);
        if (hostDescriptor >= 0)
        {
            hosted = EnterHost(*m_host);
            if (!hosted && !Register(hostDescriptor))
            {
                return -1;
            }
        }
        else
        {
            LeaveHost();
        }
        if (0 != m_alwaysReady)
        {
            // Files are always ready, as select reports them.
            timeout = 0;
        }
        if (hosted)
        {
            return WaitInHost(hostDescriptor, timeout);
        }
        return WaitOwn(timeout) + m_alwaysReady;
    }

    unsigned int Ready(int descriptor) const
    {
        if ((descriptor < 0) || (static_cast<std::size_t>(descriptor) >= m_registrations.size()))
        {
            return 0;
        }
        const Registration& registration(m_registrations[static_cast<std::size_t>(descriptor)]);
        return (registration.readyIn == m_wait) ? registration.ready : 0;
    }

private:
    EpollWaiter(const EpollWaiter&) = delete;
    EpollWaiter& operator=(const EpollWaiter&) = delete;

    // Waits on our own registrations; the number of ready descriptors, or
    // -1 on failure.
    int WaitOwn(int timeout)
    {
        m_events.resize(std::max<std::size_t>(16, m_registered.size()));
        int count(::epoll_wait(m_epoll, m_events.data(), static_cast<int>(m_events.size()), timeout));
        if (count < 0)
        {
            // A signal ends the wait like a time-out.
            return (EINTR == errno) ? 0 : -1;
        }
        int ready(0);
        for (int index(0); index < count; ++index)
        {
            const std::uint64_t data(m_events[static_cast<std::size_t>(index)].data.u64);
            const std::size_t descriptor(static_cast<std::size_t>(data & 0xFFFFFFFFu));
            const std::uint32_t key(static_cast<std::uint32_t>(data >> 32));
            if ((descriptor >= m_registrations.size()) || (m_registrations[descriptor].key != key) ||
                (0 == m_registrations[descriptor].registered))
            {
                // The system still reports a registration of ours that it
                // should have dropped (the file lives on elsewhere): start
                // afresh on the next wait.
                m_rebuild = true;
                continue;
            }
            Registration& registration(m_registrations[descriptor]);
            registration.ready = SelectEvents(m_events[static_cast<std::size_t>(index)].events) & registration.wanted;
            registration.readyIn = m_wait;
            if (0 != registration.ready)
            {
                ++ready;
            }
        }
        return ready;
    }

    // Waits on the host group's descriptor: members that are ready go to
    // the group, and our own registrations are read only when the guest
    // says one of them is ready.
    int WaitInHost(int hostDescriptor, int timeout)
    {
        m_hostEvents.resize(gs_hostEvents);
        const int count(::epoll_wait(hostDescriptor, m_hostEvents.data(), static_cast<int>(m_hostEvents.size()), timeout));
        if (count < 0)
        {
            return (EINTR == errno) ? m_alwaysReady : -1;
        }
        bool guest(false);
        m_hostReady.clear();
        for (int index(0); index < count; ++index)
        {
            const epoll_event& event(m_hostEvents[static_cast<std::size_t>(index)]);
            // The field is copied out first: epoll_event is packed, and a
            // reference to its 64-bit field would be misaligned.
            const std::uint64_t key(event.data.u64);
            if (OcfSelectableGroup::GUEST_KEY == key)
            {
                guest = true;
                continue;
            }
            m_hostReady.emplace_back(key, SelectEvents(event.events) & (SELECT_EVENT_READ | SELECT_EVENT_WRITE));
        }
        int ready(m_alwaysReady);
        if (!m_hostReady.empty())
        {
            m_host->AdoptReady(m_hostReady);
            Registration& registration(m_registrations[static_cast<std::size_t>(hostDescriptor)]);
            registration.ready = registration.wanted & SELECT_EVENT_READ;
            registration.readyIn = m_wait;
            if (0 != registration.ready)
            {
                ++ready;
            }
        }
        if (guest)
        {
            const int own(WaitOwn(0));
            if (own < 0)
            {
                return -1;
            }
            ready += own;
        }
        return ready;
    }

    // Our registrations sit behind one guest registration in the group
    // (made again when the group made its platform group anew).
    bool EnterHost(OcfSelectableGroup& group)
    {
        const int descriptor(group.GetDescriptor());
        if ((m_guestIn == descriptor) && (m_guestGeneration == group.GetGeneration()))
        {
            return true;
        }
        LeaveHost();
        std::atomic<std::uint32_t>* counter(CloseCounter(descriptor, true));
        if (nullptr == counter)
        {
            // Its close could not be told later: the group is watched as
            // any descriptor instead.
            return false;
        }
        const std::uint32_t closeCount(counter->load(std::memory_order_acquire));
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = OcfSelectableGroup::GUEST_KEY;
        if ((0 != EpollControl(descriptor, EPOLL_CTL_ADD, m_epoll, &event)) && (EEXIST != errno))
        {
            return false;
        }
        m_guestIn = descriptor;
        m_guestCloseCount = closeCount;
        m_guestGeneration = group.GetGeneration();
        return true;
    }

    void LeaveHost()
    {
        if (m_guestIn >= 0)
        {
            // A group that made its platform group anew, or went, closed the
            // descriptor and our guest with it: its number is not named then.
            RemoveUnlessClosed(m_guestIn, m_epoll, m_guestIn, m_guestCloseCount);
            m_guestIn = -1;
        }
    }

    void Unregister(int descriptor)
    {
        if ((static_cast<std::size_t>(descriptor) >= m_registrations.size()) ||
            (0 == m_registrations[static_cast<std::size_t>(descriptor)].registered))
        {
            return;
        }
        static_cast<void>(EpollControl(m_epoll, EPOLL_CTL_DEL, descriptor, nullptr));
        m_registrations[static_cast<std::size_t>(descriptor)].registered = 0;
        m_registered.erase(std::find(m_registered.begin(), m_registered.end(), descriptor));
    }

    int PollOnce(int timeout)
    {
        std::vector<pollfd> entries(m_watched.size());
        for (std::size_t index(0); index < m_watched.size(); ++index)
        {
            const Registration& registration(m_registrations[static_cast<std::size_t>(m_watched[index])]);
            const unsigned int wanted(registration.wanted);
            // A descriptor closed since the set took it is left out (poll
            // passes over a negative one).
            entries[index].fd = ClosedSince(m_watched[index], registration.watchedCount) ? -1 : m_watched[index];
            entries[index].events = static_cast<short>(((0 != (wanted & SELECT_EVENT_READ)) ? POLLIN : 0) |
                                                       ((0 != (wanted & SELECT_EVENT_WRITE)) ? POLLOUT : 0) |
                                                       ((0 != (wanted & SELECT_EVENT_EXCEPT)) ? POLLPRI : 0));
        }
        const PollFunction pollCall(gs_poll.load(std::memory_order_acquire));
        const int count(pollCall(entries.data(), static_cast<nfds_t>(entries.size()), timeout));
        if (count <= 0)
        {
            return ((count < 0) && (EINTR == errno)) ? 0 : count;
        }
        int ready(0);
        for (std::size_t index(0); index < entries.size(); ++index)
        {
            const pollfd& entry(entries[index]);
            Registration& registration(m_registrations[static_cast<std::size_t>(m_watched[index])]);
            if (ClosedSince(m_watched[index], registration.watchedCount))
            {
                // Closed while the poll ran: what it found may be another
                // object's, and is not reported.
                continue;
            }
            if (0 != (entry.revents & POLLNVAL))
            {
                // Not open: the wait fails, as select fails.
                errno = EBADF;
                return -1;
            }
            std::uint32_t mask(0);
            mask |= (0 != (entry.revents & POLLIN)) ? static_cast<std::uint32_t>(EPOLLIN) : 0U;
            mask |= (0 != (entry.revents & POLLOUT)) ? static_cast<std::uint32_t>(EPOLLOUT) : 0U;
            mask |= (0 != (entry.revents & POLLPRI)) ? static_cast<std::uint32_t>(EPOLLPRI) : 0U;
            mask |= (0 != (entry.revents & POLLHUP)) ? static_cast<std::uint32_t>(EPOLLHUP) : 0U;
            mask |= (0 != (entry.revents & POLLERR)) ? static_cast<std::uint32_t>(EPOLLERR) : 0U;
            registration.ready = SelectEvents(mask) & registration.wanted;
            registration.readyIn = m_wait;
            if (0 != registration.ready)
            {
                ++ready;
            }
        }
        return ready;
    }

    void Rebuild()
    {
        if (m_epoll >= 0)
        {
            // Closing it drops its guest registration too.
            ::close(m_epoll);
        }
        m_guestIn = -1;
        m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
        for (int descriptor : m_registered)
        {
            m_registrations[static_cast<std::size_t>(descriptor)].registered = 0;
        }
        m_registered.clear();
        m_rebuild = false;
    }

    // Unregisters what this wait does not watch.
    void DropUnwatched()
    {
        std::size_t kept(0);
        for (std::size_t index(0); index < m_registered.size(); ++index)
        {
            const int descriptor(m_registered[index]);
            Registration& registration(m_registrations[static_cast<std::size_t>(descriptor)]);
            if (registration.watchedIn == m_wait)
            {
                m_registered[kept++] = descriptor;
                continue;
            }
            // A descriptor our socket layer (or a group) closed meanwhile,
            // on any thread, left the set with its close, and its number may
            // be another thread's now: it is not touched. Any other goes
            // with an error if it is gone.
            if (registration.tracked)
            {
                RemoveUnlessClosed(m_epoll, descriptor, descriptor, registration.closeCount);
            }
            else
            {
                static_cast<void>(EpollControl(m_epoll, EPOLL_CTL_DEL, descriptor, nullptr));
            }
            registration.registered = 0;
        }
        m_registered.resize(kept);
    }

    bool Register(int descriptor)
    {
        Registration& registration(m_registrations[static_cast<std::size_t>(descriptor)]);
        std::atomic<std::uint32_t>* counter(CloseCounter(descriptor, true));
        const std::uint32_t closeCount((nullptr == counter) ? 0 : counter->load(std::memory_order_acquire));
        const bool reopened(!registration.tracked || (closeCount != registration.closeCount));
        if ((0 != registration.registered) && !reopened && (registration.registered == registration.wanted))
        {
            return true;
        }
        // Named only under its close lock and while it is still the number
        // the set took: its owner may close it on another thread meanwhile.
        std::unique_lock<std::mutex> lock;
        if (nullptr != counter)
        {
            lock = std::unique_lock<std::mutex>(CloseLock(descriptor));
            if (counter->load(std::memory_order_acquire) != registration.watchedCount)
            {
                // Closed since, and dropped by its owner: left out of this
                // wait (a registration it had went with the close).
                registration.wanted = 0;
                return true;
            }
        }
        epoll_event event{};
        event.events = EpollEvents(registration.wanted);
        registration.key = ++m_nextKey;
        event.data.u64 = (static_cast<std::uint64_t>(registration.key) << 32) | static_cast<std::uint32_t>(descriptor);
        const bool known(0 != registration.registered);
        int result(EpollControl(m_epoll, known ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, descriptor, &event));
        if ((0 != result) && known && (ENOENT == errno))
        {
            // Closed and opened again since: the system forgot it.
            result = EpollControl(m_epoll, EPOLL_CTL_ADD, descriptor, &event);
        }
        else if ((0 != result) && !known && (EEXIST == errno))
        {
            result = EpollControl(m_epoll, EPOLL_CTL_MOD, descriptor, &event);
        }
        if (0 != result)
        {
            if (EPERM == errno)
            {
                // A regular file cannot be watched: it is always ready.
                registration.ready = registration.wanted & (SELECT_EVENT_READ | SELECT_EVENT_WRITE);
                registration.readyIn = m_wait;
                ++m_alwaysReady;
                return true;
            }
            const int error(errno);
            if (known)
            {
                registration.registered = 0;
                m_registered.erase(std::find(m_registered.begin(), m_registered.end(), descriptor));
            }
            // A descriptor that is not open fails the wait, as select does;
            // one the system will not take (out of memory or watches) is
            // left out of this wait only, so that the others are served.
            errno = error;
            return EBADF != error;
        }
        if (!known)
        {
            m_registered.push_back(descriptor);
        }
        registration.registered = registration.wanted;
        registration.closeCount = closeCount;
        registration.tracked = (nullptr != counter);
        return true;
    }

    int m_epoll = -1;
    bool m_rebuild = false;
    std::uint32_t m_waits = 0;
    std::uint32_t m_wait = 0;
    std::uint32_t m_nextKey = 0;
    int m_alwaysReady = 0;
    std::vector<Registration> m_registrations;
    std::vector<int> m_watched;
    std::vector<int> m_registered;
    std::vector<epoll_event> m_events;
    // The group this wait waits in, the group descriptor our guest is
    // registered in (-1: none), that descriptor's close count and the
    // group's generation then.
    OcfSelectableGroup* m_host = nullptr;
    int m_guestIn = -1;
    std::uint32_t m_guestCloseCount = 0;
    std::uint64_t m_guestGeneration = 0;
    std::vector<epoll_event> m_hostEvents;
    std::vector<std::pair<std::uint64_t, UINT32> > m_hostReady;
};
} // namespace

void* CreateSelectWaiter()
{
    return new EpollWaiter();
}

void DestroySelectWaiter(void* pWaiter)
{
    delete static_cast<EpollWaiter*>(pWaiter);
}

void BeginSelectWait(void* pWaiter)
{
    static_cast<EpollWaiter*>(pWaiter)->Begin();
}

void WatchGroup(void* pWaiter, OcfSelectableGroup& group)
{
    static_cast<EpollWaiter*>(pWaiter)->WatchGroup(group);
}

void WatchDescriptor(void* pWaiter, int descriptor, unsigned int events)
{
    WatchDescriptor(pWaiter, descriptor, events, DescriptorCloseCount(descriptor));
}

void WatchDescriptor(void* pWaiter, int descriptor, unsigned int events, unsigned int closeCount)
{
    static_cast<EpollWaiter*>(pWaiter)->Watch(descriptor, events, closeCount);
}

int WaitSelectWaiter(void* pWaiter, int timeout, unsigned int& nrEvents)
{
    nrEvents = OcfHostInterfaceEventHelper::GetPendingEventCount();
    return static_cast<EpollWaiter*>(pWaiter)->Wait(timeout);
}

unsigned int ReadySelectEvents(void* pWaiter, int descriptor)
{
    return static_cast<EpollWaiter*>(pWaiter)->Ready(descriptor);
}

bool CanWatchDescriptor(int descriptor)
{
    static const int probe(::epoll_create1(EPOLL_CLOEXEC));
    if ((descriptor < 0) || (probe < 0))
    {
        return false;
    }
    epoll_event event{};
    event.events = EPOLLIN;
    if (0 != EpollControl(probe, EPOLL_CTL_ADD, descriptor, &event))
    {
        return false;
    }
    static_cast<void>(EpollControl(probe, EPOLL_CTL_DEL, descriptor, nullptr));
    return true;
}

unsigned int DescriptorCloseCount(int descriptor)
{
    std::atomic<std::uint32_t>* counter(CloseCounter(descriptor, true));
    return (nullptr == counter) ? 0 : counter->load(std::memory_order_acquire);
}

void NoteDescriptorClosing(int descriptor)
{
    std::atomic<std::uint32_t>* counter(CloseCounter(descriptor, false));
    if (nullptr != counter)
    {
        // After any waiter's call that names the descriptor now.
        std::lock_guard<std::mutex> lock(CloseLock(descriptor));
        counter->fetch_add(1, std::memory_order_acq_rel);
    }
}

EpollControlFunction SetEpollControlFunction(EpollControlFunction function)
{
    return gs_epollControl.exchange((nullptr != function) ? function : &::epoll_ctl);
}

PollFunction SetPollFunction(PollFunction function)
{
    return gs_poll.exchange((nullptr != function) ? function : &::poll);
}

int SelectObjects(int timeout, unsigned int& nrEvents)
{
    nrEvents = OcfHostInterfaceEventHelper::GetPendingEventCount();
    if (TIMEOUT_BLOCK != timeout)
    {
        IOcfThread::ThreadSleep(timeout);
    }
    return 0;
}

void* OcfSelectableSet::CreatePlatformWaiter()
{
    return CreateSelectWaiter();
}

void OcfSelectableSet::DestroyPlatformWaiter(void* platformWaiter)
{
    DestroySelectWaiter(platformWaiter);
}

void OcfSelectableSet::BeginPlatformWait(void* platformWaiter)
{
    BeginSelectWait(platformWaiter);
}

void OcfSelectableSet::WatchInPlatformWait(void* platformWaiter, INT32 descriptor, UINT32 events, UINT32 closeCount)
{
    WatchDescriptor(platformWaiter, descriptor, events, closeCount);
}

void OcfSelectableSet::WatchGroupInPlatformWait(void* platformWaiter, OcfSelectableGroup& group)
{
    WatchGroup(platformWaiter, group);
}

INT32 OcfSelectableSet::PlatformWait(void* platformWaiter, INT32 timeout, UINT32& nrEvents)
{
    unsigned int events = 0;
    const INT32 result = WaitSelectWaiter(platformWaiter, timeout, events);
    nrEvents = events;
    return result;
}

INT32 OcfSelectableSet::PlatformSleep(INT32 timeout, UINT32& nrEvents)
{
    unsigned int events = 0;
    const INT32 result = SelectObjects(timeout, events);
    nrEvents = events;
    return result;
}

INT32 OcfSelectableSet::GetPlatformSelectError()
{
    return HostInterfaceGetLastSelectError();
}

bool OcfSelectableSet::PlatformCanWatch(INT32 descriptor)
{
    return CanWatchDescriptor(descriptor);
}

UINT32 OcfSelectableSet::PlatformCloseCount(INT32 descriptor)
{
    return DescriptorCloseCount(descriptor);
}

UINT32 OcfSelectableSet::PlatformReadyEvents(void* platformWaiter, INT32 descriptor)
{
    return ReadySelectEvents(platformWaiter, descriptor);
}

// ---------------------------------------------------------------------------
// Groups of selectable objects: an epoll instance of their own, whose
// descriptor is readable while a member is ready.

INT32 OcfSelectableGroup::CreatePlatformGroup()
{
    return ::epoll_create1(EPOLL_CLOEXEC);
}

void OcfSelectableGroup::DestroyPlatformGroup(INT32 descriptor)
{
    // A wait's guest, or a wait that watches the group, goes with it.
    NoteDescriptorClosing(descriptor);
    static_cast<void>(::close(descriptor));
}

bool OcfSelectableGroup::PlatformJoin(INT32 group, INT32 descriptor, std::uint64_t key, bool forWriting, bool change)
{
    epoll_event event{};
    event.events = EPOLLIN | (forWriting ? EPOLLOUT : 0u);
    event.data.u64 = key;
    int result = EpollControl(group, change ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, descriptor, &event);
    if ((0 != result) && !change && (EEXIST == errno))
    {
        // Left while its descriptor was closed, now open again.
        result = EpollControl(group, EPOLL_CTL_MOD, descriptor, &event);
    }
    return 0 == result;
}

void OcfSelectableGroup::PlatformLeave(INT32 group, INT32 descriptor)
{
    static_cast<void>(EpollControl(group, EPOLL_CTL_DEL, descriptor, nullptr));
}

bool OcfSelectableGroup::PlatformCollect(INT32 group, std::vector<std::pair<std::uint64_t, UINT32> >& ready)
{
    epoll_event events[256];
    for (;;)
    {
        const int count = ::epoll_wait(group, events, 256, 0);
        if (count < 0)
        {
            return EINTR == errno;
        }
        for (int index = 0; index < count; index++)
        {
            const std::uint32_t mask = events[index].events;
            UINT32 bits = 0;
            if (0 != (mask & (EPOLLIN | EPOLLHUP | EPOLLERR | EPOLLRDHUP)))
            {
                bits |= 1;
            }
            if (0 != (mask & (EPOLLOUT | EPOLLERR | EPOLLHUP)))
            {
                bits |= 2;
            }
            const std::uint64_t key = events[index].data.u64;
            ready.emplace_back(key, bits);
        }
        // Level-triggered: one more call would report the same members again.
        return true;
    }
}
