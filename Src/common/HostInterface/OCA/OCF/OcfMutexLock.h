#ifndef OCF_MUTEX_LOCK_H
#define OCF_MUTEX_LOCK_H

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"

// Holds a platform mutex for a scope. A null mutex (its maker failed) is
// run without rather than not at all, as the pools do.
class OcfMutexLock
{
public:
    explicit OcfMutexLock(IOcfMutex* mutex) : m_pMutex(mutex), m_taken((nullptr != mutex) && mutex->Take()) {}
    ~OcfMutexLock()
    {
        if (m_taken)
        {
            m_pMutex->Release();
        }
    }

private:
    OcfMutexLock(const OcfMutexLock&) = delete;
    OcfMutexLock& operator=(const OcfMutexLock&) = delete;

    IOcfMutex* m_pMutex;
    bool m_taken;
};

#endif // OCF_MUTEX_LOCK_H
