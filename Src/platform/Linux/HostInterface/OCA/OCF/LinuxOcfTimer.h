#ifndef LINUX_OCF_TIMER_H
#define LINUX_OCF_TIMER_H

#include <signal.h>
#include <time.h>

#include "common/HostInterface/OCA/OCF/IOcfTimer.h"

// POSIX timer on the real-time clock; each expiry calls the callback on a
// thread of its own. Stopping waits for callbacks already under way, so the
// timer and its callback object may be freed right afterwards.
class LinuxOcfTimer : public IOcfTimer
{
public:
    LinuxOcfTimer();
    ~LinuxOcfTimer() override;

    bool Initialize(bool autoReset, UINT32 period, IOcfTimerElapse& callbackObject) override;
    void Terminate() override;
    bool Start(void* context) override;
    bool Stop() override;
    void Run() override;
    bool IsRunning() override;

private:
    LinuxOcfTimer(const LinuxOcfTimer&) = delete;
    LinuxOcfTimer& operator=(const LinuxOcfTimer&) = delete;

    static void RunTimer(sigval value);
    void Shutdown();

    IOcfTimerElapse* m_timerElapse;
    UINT32 m_period;
    bool m_autoReset;
    timer_t m_timerId;
    void* m_context;
    // Key under which expiries find this timer; 0 while no timer exists.
    UINT64 m_registrationId;
};

#endif // LINUX_OCF_TIMER_H
