#ifndef OCF_HOST_INTERFACE_FACTORY_H
#define OCF_HOST_INTERFACE_FACTORY_H

class IOcfConfigure;
class IOcfTimer;
class IOcfLog;
class IOcfEventSemaphore;
class IOcfMutex;
class IOcfThread;

// Makes the platform objects of the host interface; the receiver owns and
// deletes each object.
class OcfHostInterfaceFactory
{
public:
    virtual ~OcfHostInterfaceFactory() {}

    virtual IOcfConfigure* CreateConfigurationObject() const = 0;
    virtual IOcfTimer* CreateTimer() const = 0;
    virtual IOcfLog* CreateLogger() const = 0;
    virtual IOcfEventSemaphore* CreateEventSemaphore() const = 0;
    virtual IOcfMutex* CreateMutex() const = 0;
    virtual IOcfThread* CreateThread() const = 0;
};

#endif // OCF_HOST_INTERFACE_FACTORY_H
