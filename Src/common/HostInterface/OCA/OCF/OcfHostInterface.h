#ifndef OCF_HOST_INTERFACE_H
#define OCF_HOST_INTERFACE_H

#include <atomic>
#include <memory>
#include <vector>

#include "common/HostInterface/OCA/OCF/IOcfConfigure.h"
#include "common/HostInterface/OCA/OCF/IOcfEventSemaphore.h"
#include "common/HostInterface/OCA/OCF/IOcfLog.h"
#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/HostInterface/OCA/OCF/IOcfThread.h"
#include "common/HostInterface/OCA/OCF/IOcfTimer.h"
#include "common/HostInterface/OCA/OCF/OcfHostInterfaceFactory.h"
#include "common/Utilities/ObjectPool.h"
#include "common/Utilities/Singleton.h"

// Process-wide entry to the platform services of the control framework: the
// logger, the configuration object and the pools of timers, event semaphores,
// mutexes and threads, all made through the factory given at Initialize.
class OcfHostInterface : public Singleton<OcfHostInterface>
{
public:
    // Also frees the fallback logger.
    static void FreeInstance();

    // The host interface's logger; the fallback logger while there is none.
    static IOcfLog& GetLogger();

    // Flushes the file systems and restarts the machine.
    static void SoftReset();

    // Each count is a pool capacity (0: objects made on demand). The factory
    // must stay alive until Terminate.
    bool Initialize(const OcfHostInterfaceFactory& rFactory, UINT16 nrTimers, UINT16 nrSemaphores,
                    UINT16 nrMutexes, UINT16 nrThreads);
    // Every retrieved object must be back before this.
    void Terminate();

    IOcfConfigure* GetConfigurationObject();

    IOcfEventSemaphore* RetrieveEventSemaphore();
    void ReleaseEventSemaphore(IOcfEventSemaphore* pSemaphore);
    IOcfMutex* RetrieveMutex();
    void ReleaseMutex(IOcfMutex* pMutex);
    IOcfThread* RetrieveThread();
    void ReleaseThread(IOcfThread* pThread);

    // One pass of the host interface: drives its timers.
    void Run();

    virtual ~OcfHostInterface();

private:
    friend class Singleton<OcfHostInterface>;
    OcfHostInterface();
    OcfHostInterface(const OcfHostInterface&) = delete;
    OcfHostInterface& operator=(const OcfHostInterface&) = delete;

    // Pool whose objects and guard mutex come from the host interface's factory.
    template <class T, T* (OcfHostInterfaceFactory::*Create)() const>
    class FactoryPool : public ObjectPool<T>
    {
    public:
        FactoryPool(OcfHostInterface& hostInterface, UINT16 nrObjects)
            : ObjectPool<T>(nrObjects), m_hostInterface(hostInterface)
        {
        }

    protected:
        T* CreateObject() const override
        {
            const OcfHostInterfaceFactory* pFactory = m_hostInterface.m_pFactory;
            return (nullptr == pFactory) ? nullptr : (pFactory->*Create)();
        }
        void DestroyObject(T* object) const override
        {
            delete object;
        }
        IOcfMutex* CreateMutex() const override
        {
            const OcfHostInterfaceFactory* pFactory = m_hostInterface.m_pFactory;
            return (nullptr == pFactory) ? nullptr : pFactory->CreateMutex();
        }
        void DestroyMutex(IOcfMutex* mutex) const override
        {
            delete mutex;
        }

    private:
        OcfHostInterface& m_hostInterface;
    };

public:
    typedef FactoryPool<IOcfTimer, &OcfHostInterfaceFactory::CreateTimer> TimerPool;
    typedef FactoryPool<IOcfEventSemaphore, &OcfHostInterfaceFactory::CreateEventSemaphore> EventSemaphorePool;
    typedef FactoryPool<IOcfMutex, &OcfHostInterfaceFactory::CreateMutex> MutexPool;
    typedef FactoryPool<IOcfThread, &OcfHostInterfaceFactory::CreateThread> ThreadPool;

private:
    static std::atomic<IOcfLog*> m_pLogger;

    const OcfHostInterfaceFactory* m_pFactory;
    std::unique_ptr<IOcfConfigure> m_pConfiguration;
    std::unique_ptr<TimerPool> m_pTimerPool;
    std::unique_ptr<EventSemaphorePool> m_pEventSemaphorePool;
    std::unique_ptr<MutexPool> m_pMutexPool;
    std::unique_ptr<ThreadPool> m_pThreadPool;
    std::vector<IOcfTimer*> m_timerList;
    IOcfMutex* m_pMutex;
    IOcfMutex* m_pApplicationMutex;
};

#endif // OCF_HOST_INTERFACE_H
