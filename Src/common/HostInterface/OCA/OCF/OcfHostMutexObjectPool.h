#ifndef OCF_HOST_MUTEX_OBJECT_POOL_H
#define OCF_HOST_MUTEX_OBJECT_POOL_H

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/Utilities/ObjectPool.h"

// Pool of heap objects whose guard mutex is lent by the OCF host interface's
// mutex pool. Subclasses say only how an object is made. Such a pool must be
// shut down before the host interface is terminated. A user that must not
// depend on the host interface hands in a guard of its own instead, which
// it keeps until the pool is shut down.
template <class T>
class OcfHostMutexObjectPool : public ObjectPool<T>
{
public:
    explicit OcfHostMutexObjectPool(UINT16 nrObjects, IOcfMutex* guard = nullptr)
        : ObjectPool<T>(nrObjects), m_guard(guard)
    {
    }

    virtual ~OcfHostMutexObjectPool() {}

protected:
    void DestroyObject(T* object) const override
    {
        delete object;
    }

    IOcfMutex* CreateMutex() const override
    {
        return (nullptr != m_guard) ? m_guard : OcfHostInterface::GetInstance().RetrieveMutex();
    }

    void DestroyMutex(IOcfMutex* mutex) const override
    {
        if ((nullptr != mutex) && (mutex != m_guard))
        {
            OcfHostInterface::GetInstance().ReleaseMutex(mutex);
        }
    }

private:
    IOcfMutex* const m_guard;
};

#endif // OCF_HOST_MUTEX_OBJECT_POOL_H
