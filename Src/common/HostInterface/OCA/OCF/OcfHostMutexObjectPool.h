#ifndef OCF_HOST_MUTEX_OBJECT_POOL_H
#define OCF_HOST_MUTEX_OBJECT_POOL_H

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/Utilities/ObjectPool.h"

// Pool of heap objects whose guard mutex is lent by the OCF host interface's
// mutex pool. Subclasses say only how an object is made. Such a pool must be
// shut down before the host interface is terminated.
template <class T>
class OcfHostMutexObjectPool : public ObjectPool<T>
{
public:
    explicit OcfHostMutexObjectPool(UINT16 nrObjects)
        : ObjectPool<T>(nrObjects)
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
        return OcfHostInterface::GetInstance().RetrieveMutex();
    }

    void DestroyMutex(IOcfMutex* mutex) const override
    {
        if (nullptr != mutex)
        {
            OcfHostInterface::GetInstance().ReleaseMutex(mutex);
        }
    }
};

#endif // OCF_HOST_MUTEX_OBJECT_POOL_H
