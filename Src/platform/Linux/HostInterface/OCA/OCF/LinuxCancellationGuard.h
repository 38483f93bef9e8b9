#ifndef LINUX_CANCELLATION_GUARD_H
#define LINUX_CANCELLATION_GUARD_H

// Keeps thread cancellation off while the calling thread holds platform locks
// or is inside the logger: a thread cancelled there would leave a lock taken
// for ever. A pending cancel acts at the next cancellation point after the
// outermost region has been left. Regions nest per thread.
class LinuxCancellationGuard
{
public:
    LinuxCancellationGuard();
    ~LinuxCancellationGuard();

    // For regions that do not follow a scope (a mutex taken in one call and
    // released in another); every Enter needs one Leave on the same thread.
    static void Enter();
    static void Leave();

private:
    LinuxCancellationGuard(const LinuxCancellationGuard&) = delete;
    LinuxCancellationGuard& operator=(const LinuxCancellationGuard&) = delete;
};

#endif // LINUX_CANCELLATION_GUARD_H
