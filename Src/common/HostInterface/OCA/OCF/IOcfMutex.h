#ifndef IOCF_MUTEX_H
#define IOCF_MUTEX_H

// A platform mutex; not recursive.
class IOcfMutex
{
public:
    virtual ~IOcfMutex() {}

    virtual bool Take() = 0;
    virtual void Release() = 0;
};

#endif // IOCF_MUTEX_H
