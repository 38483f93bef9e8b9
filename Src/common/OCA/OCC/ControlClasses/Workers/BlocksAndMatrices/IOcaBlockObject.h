#ifndef IOCABLOCKOBJECT_H
#define IOCABLOCKOBJECT_H

class OcaBlock;

// Anything a block can hold as a member; the block sets and clears the owner.
class IOcaBlockObject
{
public:
    virtual ~IOcaBlockObject() {}

    virtual const OcaBlock* GetOwnerObject() const = 0;
    virtual OcaBlock* GetOwnerObject() = 0;
    virtual void SetOwnerObject(OcaBlock* owner) = 0;
};

#endif // IOCABLOCKOBJECT_H
