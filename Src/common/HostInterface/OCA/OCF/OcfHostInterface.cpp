/*
 * Brings the platform services up and down. Initialize installs the factory's logger, makes the
 * configuration object and the four pools, and takes two mutexes for itself. Terminate undoes this
 * in reverse and must run before the destructor, whose assertions expect every pointer cleared and
 * the timer list empty. Run holds the first of those mutexes while it drives each listed timer.
 * The logger pointer is static and atomic, so GetLogger works before Initialize and after
 * Terminate by falling back to the printing logger.
 */
#include "common/HostInterface/OCA/OCF/OcfHostInterface.h"

#include "common/HostInterface/OCA/OCF/HostInterfaceFunctions.h"
#include "common/HostInterface/OCA/OCF/OcfConfigurationHelper.h"
#include "common/HostInterface/OCA/OCF/OcfDummyLogger.h"
#include "common/HostInterface/OCA/OCF/OcfMutexLock.h"
#include "common/Utilities/OcaAssert.h"

std::atomic<IOcfLog*> OcfHostInterface::m_pLogger(nullptr);

void OcfHostInterface::FreeInstance()
{
    Singleton<OcfHostInterface>::FreeInstance();
    // The fallback logger is a separate singleton, so it is freed here as well.
    OcfDummyLogger::FreeInstance();
}

IOcfLog& OcfHostInterface::GetLogger()
{
    IOcfLog* pLogger = m_pLogger.load();
    if (nullptr == pLogger)
    {
        return OcfDummyLogger::GetInstance();
    }
    return *pLogger;
}

void OcfHostInterface::SoftReset()
{
    HostInterfaceSoftReset();
}

OcfHostInterface::OcfHostInterface()
    : m_pFactory(nullptr),
      m_pConfiguration(nullptr),
      m_pTimerPool(nullptr),
      m_pEventSemaphorePool(nullptr),
      m_pMutexPool(nullptr),
      m_pThreadPool(nullptr),
      m_timerList(),
      m_pMutex(nullptr),
      m_pApplicationMutex(nullptr)
{
}

OcfHostInterface::~OcfHostInterface()
{
    OCA_ASSERT(nullptr == m_pFactory);
    OCA_ASSERT(nullptr == m_pConfiguration);
    OCA_ASSERT((nullptr == m_pTimerPool) && (nullptr == m_pEventSemaphorePool) && (nullptr == m_pMutexPool) &&
               (nullptr == m_pThreadPool));
    OCA_ASSERT((nullptr == m_pMutex) && (nullptr == m_pApplicationMutex));
    OCA_ASSERT(m_timerList.empty());
}

bool OcfHostInterface::Initialize(const OcfHostInterfaceFactory& rFactory, UINT16 nrTimers, UINT16 nrSemaphores,
                                  UINT16 nrMutexes, UINT16 nrThreads)
{
    m_pFactory = &rFactory;
    // Only one logger may be installed at a time, so Initialize must not run twice without a
    // Terminate in between.
    OCA_ASSERT(nullptr == m_pLogger.load());
    m_pLogger = rFactory.CreateLogger();

    m_pConfiguration.reset(rFactory.CreateConfigurationObject());

    m_pTimerPool = std::make_unique<TimerPool>(*this, nrTimers);
    m_pTimerPool->Initialize();
    m_timerList.reserve(nrTimers);

    m_pEventSemaphorePool = std::make_unique<EventSemaphorePool>(*this, nrSemaphores);
    m_pEventSemaphorePool->Initialize();

    // Room for the host interface's own two mutexes.
    m_pMutexPool = std::make_unique<MutexPool>(*this, (0 != nrMutexes) ? static_cast<UINT16>(nrMutexes + 2) : 0);
    // With nrMutexes 4 the pool holds 6, so after the two retrieved below all 4 remain for
    // callers; 0 stays 0, which means mutexes are made on demand.
    m_pMutexPool->Initialize();
    m_pMutex = m_pMutexPool->RetrieveObject();
    m_pApplicationMutex = m_pMutexPool->RetrieveObject();

    m_pThreadPool = std::make_unique<ThreadPool>(*this, nrThreads);
    m_pThreadPool->Initialize();

    // The pools are set up even when this yields false, so a failed Initialize still needs
    // Terminate to release them.
    bool result = (nullptr != m_pConfiguration) && m_pConfiguration->Initialize();
    if (result)
    {
        result = OcfConfigurationHelper::Initialize();
    }
    return result;
}

void OcfHostInterface::Terminate()
{
    OcfConfigurationHelper::Shutdown();

    if (nullptr != m_pConfiguration)
    {
        m_pConfiguration->Terminate();
        m_pConfiguration.reset();
    }

    ShutdownAndDeletePool(m_pThreadPool);

    if (nullptr != m_pMutexPool)
    {
        // Both mutexes go back to the pool before it is deleted.
        m_pMutexPool->ReturnObject(m_pMutex);
        m_pMutexPool->ReturnObject(m_pApplicationMutex);
    }
    m_pMutex = nullptr;
    m_pApplicationMutex = nullptr;
    ShutdownAndDeletePool(m_pMutexPool);

    ShutdownAndDeletePool(m_pEventSemaphorePool);
    ShutdownAndDeletePool(m_pTimerPool);
    m_timerList.clear();

    // The pointer is cleared before the logger is deleted, so GetLogger calls made afterwards fall
    // back to the printing logger.
    IOcfLog* pLogger = m_pLogger.exchange(nullptr);
    delete pLogger;
    // This is cleared last because the pools create their objects and mutexes through this
    // pointer.
    m_pFactory = nullptr;
}

IOcfConfigure* OcfHostInterface::GetConfigurationObject()
{
    return m_pConfiguration.get();
}

IOcfEventSemaphore* OcfHostInterface::RetrieveEventSemaphore()
{
    // Null before Initialize and after Terminate, when no pool exists.
    return (nullptr == m_pEventSemaphorePool) ? nullptr : m_pEventSemaphorePool->RetrieveObject();
}

void OcfHostInterface::ReleaseEventSemaphore(IOcfEventSemaphore* pSemaphore)
{
    if (nullptr != m_pEventSemaphorePool)
    {
        m_pEventSemaphorePool->ReturnObject(pSemaphore);
    }
}

IOcfMutex* OcfHostInterface::RetrieveMutex()
{
    return (nullptr == m_pMutexPool) ? nullptr : m_pMutexPool->RetrieveObject();
}

void OcfHostInterface::ReleaseMutex(IOcfMutex* pMutex)
{
    if (nullptr != m_pMutexPool)
    {
        m_pMutexPool->ReturnObject(pMutex);
    }
}

IOcfThread* OcfHostInterface::RetrieveThread()
{
    return (nullptr == m_pThreadPool) ? nullptr : m_pThreadPool->RetrieveObject();
}

void OcfHostInterface::ReleaseThread(IOcfThread* pThread)
{
    if (nullptr != m_pThreadPool)
    {
        m_pThreadPool->ReturnObject(pThread);
    }
}

void OcfHostInterface::Run()
{
    // Without the mutex, that is before Initialize or after Terminate, no timer runs.
    if (nullptr == m_pMutex)
    {
        return;
    }
    OcfMutexLock lock(m_pMutex);
    for (IOcfTimer* pTimer : m_timerList)
    {
        pTimer->Run();
    }
}
