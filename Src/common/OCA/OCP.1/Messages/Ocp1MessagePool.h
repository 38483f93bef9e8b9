#ifndef OCP1MESSAGEPOOL_H
#define OCP1MESSAGEPOOL_H

#include "common/HostInterface/OCA/OCF/OcfHostMutexObjectPool.h"

// Common part of the pools of OCP.1 message objects: each pool guards itself
// with a mutex of the OCF host interface and deletes the objects it made;
// the concrete pool says how an object is made.
template <class T>
class Ocp1MessagePool : public OcfHostMutexObjectPool<T>
{
public:
    explicit Ocp1MessagePool(UINT16 nrObjects)
        : OcfHostMutexObjectPool<T>(nrObjects)
    {
    }
};

#endif // OCP1MESSAGEPOOL_H
