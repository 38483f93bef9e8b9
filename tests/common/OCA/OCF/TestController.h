#ifndef TESTS_COMMON_OCA_OCF_TESTCONTROLLER_H
#define TESTS_COMMON_OCA_OCF_TESTCONTROLLER_H

#include <chrono>
#include <cstddef>
#include <memory>

#include <gtest/gtest.h>

#include "common/HostInterface/OCA/OCF/IOcfEventSemaphore.h"
#include "common/HostInterface/OCA/OCF/OcfMutexLock.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCC/ControlClasses/OcaObjectDirectory.h"
#include "common/OCA/OCF/OcaCommandHandlerController.h"

// What the controller's tests of this folder share: the fake network's
// object number, a command's target and method, the buffer size, and the
// bound of every wait (far beyond what a passing test needs).
const OcaONo gs_networkONo(9000);
const OcaONo gs_targetONo(5001);
const OcaMethodID gs_method(2, 7);
const OcaUint32 gs_bufferSize(1024);
const std::chrono::seconds gs_bound(5);

// The controller's command handler for the tests of this folder: it makes
// itself the instance, as GetInstance would, and opens what the tests look
// at or inject.
class TestController : public OcaCommandHandlerController
{
public:
    static TestController& Install()
    {
        TestController* pController(new TestController());
        m_pSingleton = pController;
        m_pSingletonController = pController;
        OcaSubscriptionManager::SetNotificationSink(&pController->GetNotificationSink());
        return *pController;
    }

    // Ends what a test set up around the instance: it shuts down and goes,
    // the network leaves the root block and is destroyed, then the root
    // block and the managers go.
    template <class Network>
    static void Uninstall(std::unique_ptr<Network>& network)
    {
        OcaCommandHandlerController::GetInstance().Shutdown();
        OcaCommandHandlerController::FreeInstance();
        OcaBlock::GetRootBlock().RemoveObject(gs_networkONo);
        network.reset();
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
        OcaNetworkManager::FreeInstance();
    }

    // Each of these holds the state mutex for its look, as the handler does.
    void SetLastHandle(OcaUint32 handle)
    {
        OcfMutexLock lock(m_pMutex);
        m_lastHandle = handle;
    }

    // The handle a command got last: a caller that has it passed the checks
    // at the start of its call.
    OcaUint32 LastHandle()
    {
        OcfMutexLock lock(m_pMutex);
        return m_lastHandle;
    }

    bool HasRecord(OcaSessionID sessionID)
    {
        OcfMutexLock lock(m_pMutex);
        return m_synchronousMessageList.end() != m_synchronousMessageList.find(sessionID);
    }

    bool IsActiveConnected(OcaSessionID sessionID)
    {
        OcfMutexLock lock(m_pMutex);
        const NetworkSessionInfo* pInfo(FindOcaNetworkSession(sessionID));
        return (nullptr != pInfo) && pInfo->m_bActiveConnected;
    }

    std::size_t QueuedDisconnects()
    {
        OcfMutexLock lock(m_pMutex);
        return m_deviceDisconnectRequests.size();
    }

    bool ShuttingDown()
    {
        OcfMutexLock lock(m_pMutex);
        return m_bShuttingDown;
    }

    // The signal a response leaves behind when it is stored just after its
    // caller's wait timed out. A failed look leaves the mutex free.
    void LeaveStaleSignal(OcaSessionID sessionID)
    {
        OcfMutexLock lock(m_pMutex);
        const SynchronousMessageInfoList::iterator record(m_synchronousMessageList.find(sessionID));
        ASSERT_NE(m_synchronousMessageList.end(), record);
        EXPECT_TRUE(record->second.GetEventSemaphore()->Signal());
    }

private:
    TestController() : OcaCommandHandlerController(Directory()) {}

    static OcaObjectDirectory& Directory()
    {
        static OcaObjectDirectory directory;
        return directory;
    }
};

#endif // TESTS_COMMON_OCA_OCF_TESTCONTROLLER_H
