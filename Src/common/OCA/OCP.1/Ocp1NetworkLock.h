#ifndef OCP1NETWORKLOCK_H
#define OCP1NETWORKLOCK_H

#include <mutex>

// The one lock of an OCP.1 network, as the network lends it to its parts
// that must let it go for a while (to send, to wait). It is lockable the
// standard way, so that a std::unique_lock holds it for a scope.
class IOcp1NetworkLock
{
public:
    virtual void lock() const = 0;
    virtual void unlock() const = 0;

protected:
    virtual ~IOcp1NetworkLock() {}
};

// Holds the network's lock for a scope; unlock and lock let it go and take
// it again within the scope.
typedef std::unique_lock<const IOcp1NetworkLock> Ocp1ScopedLock;

#endif // OCP1NETWORKLOCK_H
