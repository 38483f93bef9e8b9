#ifndef OCP1NETWORKLOCK_H
#define OCP1NETWORKLOCK_H

// The one lock of an OCP.1 network, as the network lends it to its parts
// that must let it go for a while (to send, to wait).
class IOcp1NetworkLock
{
public:
    virtual void Take() const = 0;
    virtual void Release() const = 0;

protected:
    virtual ~IOcp1NetworkLock() {}
};

// Holds the network's lock for a scope; Release and Take let it go and take
// it again within the scope.
class Ocp1ScopedLock
{
public:
    explicit Ocp1ScopedLock(const IOcp1NetworkLock& lock) : m_lock(lock), m_held(true)
    {
        m_lock.Take();
    }
    ~Ocp1ScopedLock()
    {
        if (m_held)
        {
            m_lock.Release();
        }
    }
    void Release()
    {
        m_lock.Release();
        m_held = false;
    }
    void Take()
    {
        m_lock.Take();
        m_held = true;
    }

private:
    Ocp1ScopedLock(const Ocp1ScopedLock&) = delete;
    Ocp1ScopedLock& operator=(const Ocp1ScopedLock&) = delete;

    const IOcp1NetworkLock& m_lock;
    bool m_held;
};

#endif // OCP1NETWORKLOCK_H
