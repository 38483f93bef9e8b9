#ifndef TESTS_COMMON_OCA_OCF_TESTCONTROLLER_H
#define TESTS_COMMON_OCA_OCF_TESTCONTROLLER_H

#include <chrono>
#include <cstddef>
#include <memory>

#include <gtest/gtest.h>

#include "common/HostInterface/OCA/OCF/IOcfEventSemaphore.h"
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

    void SetLastHandle(OcaUint32 handle)
    {
        TakeMutex();
        m_lastHandle = handle;
        ReleaseMutex();
    }

    // The handle a command got last: a caller that has it passed the checks
    // at the start of its call.
    OcaUint32 LastHandle()
    {
        TakeMutex();
        const OcaUint32 handle(m_lastHandle);
        ReleaseMutex();
        return handle;
    }

    bool HasRecord(OcaSessionID sessionID)
    {
        TakeMutex();
        const bool found(m_synchronousMessageList.end() != m_synchronousMessageList.find(sessionID));
        ReleaseMutex();
        return found;
    }

    bool IsActiveConnected(OcaSessionID sessionID)
    {
        TakeMutex();
        const NetworkSessionInfo* pInfo(FindOcaNetworkSession(sessionID));
        const bool active((nullptr != pInfo) && pInfo->m_bActiveConnected);
        ReleaseMutex();
        return active;
    }

    std::size_t QueuedDisconnects()
    {
        TakeMutex();
        const std::size_t count(m_deviceDisconnectRequests.size());
        ReleaseMutex();
        return count;
    }

    bool ShuttingDown()
    {
        TakeMutex();
        const bool shuttingDown(m_bShuttingDown);
        ReleaseMutex();
        return shuttingDown;
    }

    // The signal a response leaves behind when it is stored just after its
    // caller's wait timed out.
    void LeaveStaleSignal(OcaSessionID sessionID)
    {
        TakeMutex();
        ASSERT_NE(m_synchronousMessageList.end(), m_synchronousMessageList.find(sessionID));
        EXPECT_TRUE(m_synchronousMessageList.find(sessionID)->second.GetEventSemaphore()->Signal());
        ReleaseMutex();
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
