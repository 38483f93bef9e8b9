#ifndef RAZAVEVIVADUDOVUROV_APPLICATIONMUTEXLOCK_H
#define RAZAVEVIVADUDOVUROV_APPLICATIONMUTEXLOCK_H

class IOcfMutex;

// Holds the application mutex for a scope and gives it back on every path.
// A mutex that is missing (no controller running) or cannot be taken is a
// refusal: the call site says so in its own words, or not at all, and goes
// on without it.
class ApplicationMutexLock
{
public:
    // A refusal is silent.
    explicit ApplicationMutexLock(IOcfMutex* mutex);
    // A refusal writes refusal to standard output (flushed).
    ApplicationMutexLock(IOcfMutex* mutex, const char* refusal);
    // A refusal writes refusal to standard output (flushed) and refusalLog
    // to the controller log.
    ApplicationMutexLock(IOcfMutex* mutex, const char* refusal, const char* refusalLog);
    ~ApplicationMutexLock();

    ApplicationMutexLock(const ApplicationMutexLock&) = delete;
    ApplicationMutexLock& operator=(const ApplicationMutexLock&) = delete;

    // Whether the mutex is held.
    explicit operator bool() const { return nullptr != m_held; }

    // Gives the mutex back before the scope ends.
    void Release();

private:
    IOcfMutex* m_held;
};

#endif // RAZAVEVIVADUDOVUROV_APPLICATIONMUTEXLOCK_H
