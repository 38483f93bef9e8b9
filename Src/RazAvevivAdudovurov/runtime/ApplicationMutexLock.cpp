/*
 * A scoped holder of the application mutex. Each constructor tries Take once and keeps the mutex
 * only on success; the richer constructors delegate down and then report a refusal.
 */
#include "RazAvevivAdudovurov/runtime/ApplicationMutexLock.h"

#include <cstdio>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "RazAvevivAdudovurov/runtime/ControllerLog.h"

ApplicationMutexLock::ApplicationMutexLock(IOcfMutex* mutex)
    : m_held(((nullptr != mutex) && mutex->Take()) ? mutex : nullptr)
{
}

ApplicationMutexLock::ApplicationMutexLock(IOcfMutex* mutex, const char* refusal) : ApplicationMutexLock(mutex)
{
    if (nullptr == m_held)
    {
        std::fputs(refusal, stdout);
        std::fflush(stdout);
    }
}

ApplicationMutexLock::ApplicationMutexLock(IOcfMutex* mutex, const char* refusal, const char* refusalLog)
    : ApplicationMutexLock(mutex, refusal)
{
    if (nullptr == m_held)
    {
        printToLogFile(refusalLog);
    }
}

ApplicationMutexLock::~ApplicationMutexLock()
{
    Release();
}

void ApplicationMutexLock::Release()
{
    // Clearing m_held turns a second Release, or the destructor after an early Release, into no
    // action.
    if (nullptr != m_held)
    {
        m_held->Release();
        m_held = nullptr;
    }
}
