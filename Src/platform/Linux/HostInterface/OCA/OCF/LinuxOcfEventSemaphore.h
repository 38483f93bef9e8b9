/*
 * Declares the Linux event semaphore; the flag records whether sem_init succeeded, because the
 * handle must not be used or destroyed otherwise.
 */
#ifndef LINUX_OCF_EVENT_SEMAPHORE_H
#define LINUX_OCF_EVENT_SEMAPHORE_H

#include <semaphore.h>

#include "common/HostInterface/OCA/OCF/IOcfEventSemaphore.h"

// Unnamed POSIX counting semaphore, private to the process.
class LinuxOcfEventSemaphore : public IOcfEventSemaphore
{
public:
    LinuxOcfEventSemaphore();
    ~LinuxOcfEventSemaphore() override;

    bool Wait(INT32 timeout) override;
    bool Signal() override;

private:
    LinuxOcfEventSemaphore(const LinuxOcfEventSemaphore&) = delete;
    LinuxOcfEventSemaphore& operator=(const LinuxOcfEventSemaphore&) = delete;

    sem_t m_eventHandle;
    // False when sem_init failed; the destructor, Wait and Signal all check it before touching the
    // handle.
    bool m_eventInitialized;
};

#endif // LINUX_OCF_EVENT_SEMAPHORE_H
