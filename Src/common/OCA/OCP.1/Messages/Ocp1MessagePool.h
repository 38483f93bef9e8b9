#ifndef OCP1MESSAGEPOOL_H
#define OCP1MESSAGEPOOL_H

#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"
#include "common/Utilities/ObjectPool.h"

// Common part of the pools of OCP.1 message objects: each pool guards itself
// with a mutex of the OCF host interface and deletes the objects it made;
// the concrete pool says how an object is made.
template <class T>
class Ocp1MessagePool : public ObjectPool<T>
{
public:
    explicit Ocp1MessagePool(UINT16 nrObjects)
        : ObjectPool<T>(nrObjects)
    {
    }

    ~Ocp1MessagePool() override
    {
    }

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
        OcfHostInterface::GetInstance().ReleaseMutex(mutex);
    }
};

#endif // OCP1MESSAGEPOOL_H
