/*
 * Wraps a POSIX interval timer whose expiries each run the callback on a thread of their own, plus
 * the millisecond tick and wall-clock helpers of the interface. Initialize creates the timer and
 * registers it under a numeric id, Start arms it, and Stop deletes it and unregisters. An expiry
 * looks its timer up by that id in the shared registry and counts itself in flight, so Stop can
 * wait for running callbacks. Start needs a prior successful Initialize.
 */
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfTimer.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

#include "common/HostInterface/OCA/OCF/OcfLog.h"
#include "common/Utilities/OcaAssert.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfClockSource.h"

namespace
{
// Expiries reach their timer through this registry rather than a raw pointer:
// an expiry that arrives after its timer was stopped finds nothing, and Stop
// waits until the callbacks under way have returned.
struct Registration
{
    LinuxOcfTimer* pTimer;
    unsigned inFlight;
};

std::mutex gs_registryMutex;
std::condition_variable gs_registryChanged;
std::map<UINT64, Registration> gs_registry;
UINT64 gs_nextRegistrationId = 1;
// Set only on a thread that is running a callback, so Unregister can tell that Stop was called
// from inside that timer's own callback.
thread_local const LinuxOcfTimer* gs_pCallingTimer = nullptr;

UINT64 Register(LinuxOcfTimer* pTimer)
{
    std::lock_guard<std::mutex> lock(gs_registryMutex);
    // Ids start at 1 and only grow, so 0 can mark a timer with no registration, and an id is not
    // reused for a later timer.
    const UINT64 id = gs_nextRegistrationId++;
    gs_registry[id] = Registration{pTimer, 0};
    return id;
}

void Unregister(UINT64 id, const LinuxOcfTimer* pTimer)
{
    std::unique_lock<std::mutex> lock(gs_registryMutex);
    // A callback that stops its own timer does not wait for itself.
    const unsigned own = (gs_pCallingTimer == pTimer) ? 1u : 0u;
    // Waits while other threads are still inside this timer's callback; with own = 1 the calling
    // callback may remain, so stopping from within it returns instead of waiting for itself.
    gs_registryChanged.wait(lock, [id, own] {
        std::map<UINT64, Registration>::const_iterator found = gs_registry.find(id);
        return (gs_registry.end() == found) || (found->second.inFlight <= own);
    });
    gs_registry.erase(id);
}
}

UINT32 IOcfTimer::GetTimerTickCount()
{
    UINT64 seconds = 0;
    UINT32 nanoSeconds = 0;
    if (!LinuxOcfClockSource::GetCurrent().GetMonotonicTime(seconds, nanoSeconds))
    {
        return 0;
    }
    // Truncating to 32 bits makes the tick wrap about every 49.7 days, so ticks are compared by
    // unsigned difference, as IsTimerElapsed does.
    return static_cast<UINT32>(seconds * 1000u + nanoSeconds / 1000000u);
}

bool IOcfTimer::GetTimeNow(UINT64& seconds, UINT32& nanoSeconds)
{
    UINT64 nowSeconds = 0;
    UINT32 nowNanoSeconds = 0;
    if (!LinuxOcfClockSource::GetCurrent().GetRealTime(nowSeconds, nowNanoSeconds))
    {
        OCA_LOG_ERROR_PARAMS("Reading the real-time clock failed, errorcode=%d", errno);
        return false;
    }
    seconds = nowSeconds;
    nanoSeconds = nowNanoSeconds;
    return true;
}

bool IOcfTimer::IsTimerElapsed(UINT32 startTime, UINT32 period)
{
    OCA_ASSERT(period < 0xFFFFFFFF);
    // Unsigned subtraction stays right across the wrap: start 0xFFFFFF00 and now 0x100 give
    // elapsed 0x200, that is 512 ms.
    const UINT32 elapsed = static_cast<UINT32>(GetTimerTickCount() - startTime);
    return elapsed >= period;
}

LinuxOcfTimer::LinuxOcfTimer()
    : m_timerElapse(nullptr), m_period(0), m_autoReset(false), m_timerId(nullptr), m_context(nullptr),
      m_registrationId(0)
{
}

LinuxOcfTimer::~LinuxOcfTimer()
{
    Shutdown();
}

bool LinuxOcfTimer::Initialize(bool autoReset, UINT32 period, IOcfTimerElapse& callbackObject)
{
    if (0 == period)
    {
        return false;
    }
    // Re-initializing deletes the previous timer and waits for its callbacks before the new
    // callback object is stored.
    if (nullptr != m_timerId)
    {
        Shutdown();
    }
    m_autoReset = autoReset;
    m_period = period;
    m_timerElapse = &callbackObject;
    // Registered before timer_create because the id must go into the notification; it is removed
    // again if creation fails.
    const UINT64 registrationId = Register(this);
    sigevent notification;
    std::memset(&notification, 0, sizeof(notification));
    notification.sigev_notify = SIGEV_THREAD;
    // The id, not this, travels with each expiry, so an expiry that outlives Stop finds no entry
    // rather than a freed object.
    notification.sigev_value.sival_ptr = reinterpret_cast<void*>(static_cast<std::uintptr_t>(registrationId));
    notification.sigev_notify_function = &LinuxOcfTimer::RunTimer;
    timer_t timerId = nullptr;
    if (0 != ::timer_create(CLOCK_REALTIME, &notification, &timerId))
    {
        OCA_LOG_ERROR_PARAMS("Creating the timer failed, errorcode=%d", errno);
        Unregister(registrationId, this);
        m_timerId = nullptr;
        return false;
    }
    m_timerId = timerId;
    m_registrationId = registrationId;
    return true;
}

void LinuxOcfTimer::Terminate()
{
    Shutdown();
}

bool LinuxOcfTimer::Start(void* context)
{
    if (nullptr == m_timerId)
    {
        OCA_LOG_WARNING("Trying to start an uninitialized timer");
        return false;
    }
    OCA_ASSERT(m_period > 0);
    OCA_ASSERT(nullptr != m_timerElapse);
    m_context = context;
    itimerspec schedule;
    std::memset(&schedule, 0, sizeof(schedule));
    // For example, a period of 1500 ms gives 1 s and 500000000 ns.
    schedule.it_value.tv_sec = m_period / 1000;
    schedule.it_value.tv_nsec = static_cast<long>(m_period % 1000) * 1000000L;
    if (m_autoReset)
    {
        // An equal interval makes the timer repeat; without it the timer fires once. Flags 0 make
        // the schedule relative to now.
        schedule.it_interval = schedule.it_value;
    }
    if (0 != ::timer_settime(m_timerId, 0, &schedule, nullptr))
    {
        OCA_LOG_ERROR_PARAMS("Starting the waitable timer failed, errorcode=%d", errno);
        return false;
    }
    return true;
}

bool LinuxOcfTimer::Stop()
{
    OCA_ASSERT(nullptr != m_timerId);
    if (0 != ::timer_delete(m_timerId))
    {
        OCA_LOG_ERROR_PARAMS("Deleting the timer failed, errorcode=%d", errno);
        return false;
    }
    // Deleting first stops further expiries; Unregister then waits for those already running.
    m_timerId = nullptr;
    Unregister(m_registrationId, this);
    m_registrationId = 0;
    return true;
}

void LinuxOcfTimer::Run()
{
}

bool LinuxOcfTimer::IsRunning()
{
    return nullptr != m_timerId;
}

void LinuxOcfTimer::Shutdown()
{
    if (nullptr != m_timerId)
    {
        static_cast<void>(Stop());
    }
    m_timerElapse = nullptr;
    m_context = nullptr;
}

void LinuxOcfTimer::RunTimer(sigval value)
{
    OCA_ASSERT(nullptr != value.sival_ptr);
    const UINT64 id = static_cast<UINT64>(reinterpret_cast<std::uintptr_t>(value.sival_ptr));
    LinuxOcfTimer* pTimer = nullptr;
    {
        std::lock_guard<std::mutex> lock(gs_registryMutex);
        std::map<UINT64, Registration>::iterator found = gs_registry.find(id);
        if (gs_registry.end() == found)
        {
            return;  // the timer was stopped after this expiry was sent
        }
        // Counted under the lock before the callback runs, so a concurrent Unregister sees this
        // call and waits for it.
        ++found->second.inFlight;
        pTimer = found->second.pTimer;
    }
    OCA_ASSERT(nullptr != pTimer->m_timerElapse);
    gs_pCallingTimer = pTimer;
    pTimer->m_timerElapse->OnTimerElapsed(pTimer->m_context);
    gs_pCallingTimer = nullptr;
    {
        std::lock_guard<std::mutex> lock(gs_registryMutex);
        std::map<UINT64, Registration>::iterator found = gs_registry.find(id);
        // The entry is gone when the callback stopped its own timer, since Unregister then did not
        // wait for this call.
        if (gs_registry.end() != found)
        {
            --found->second.inFlight;
        }
    }
    gs_registryChanged.notify_all();
}
