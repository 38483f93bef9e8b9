#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSecurityManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"
#include "common/OCA/OCF/OcaDeviceBuilder.h"
#include "common/OCA/OCF/OcaDirector.h"
#include "support/ScopedHostInterface.h"

namespace
{

// An application's builder: the device steps plus its own firmware steps.
class ApplicationBuilder : public OcaDeviceBuilder
{
public:
    bool BuildFirmwareManager() override { return true; }
    bool DestroyFirmwareManager() override { return true; }
};

const OcaEventID gs_propertyChanged(1, 1);
const OcaMethod gs_subscriber(0x4001, OcaMethodID(3, 1));

class OcaDeviceBuilderTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Whatever a failed test left initialised is shut down before it is
        // freed.
        (void)OcaSubscriptionManager::GetInstance().Shutdown();
        OcaSubscriptionManager::FreeInstance();
        (void)OcaSecurityManager::GetInstance().Shutdown();
        OcaSecurityManager::FreeInstance();
        OcaBlock::FreeRootBlock();
        OcaNetworkManager::FreeInstance();
        OcaDeviceManager::FreeInstance();
    }

    static OcaStatus Subscribe(OcaONo emitter)
    {
        return OcaSubscriptionManager::GetInstance().AddSubscription(
            2, OcaEvent(emitter, gs_propertyChanged), gs_subscriber, OcaBlob(), OCANOTIFICATIONDELIVERYMODE_RELIABLE,
            OcaNetworkAddress());
    }

    ScopedHostInterface m_host;
};

} // namespace

TEST_F(OcaDeviceBuilderTest, BuildsTheTreeAndTearsItDownAgain)
{
    ApplicationBuilder builder;
    OcaDirector director(builder, 1, false, true);
    ASSERT_TRUE(director.ConstructObjects());

    EXPECT_EQ(&OcaBlock::GetRootBlock(), OcaBlock::GetRootBlock().GetObject(OCA_ROOT_BLOCK_ONO));
    OcaDeviceManager& deviceManager(OcaDeviceManager::GetInstance());
    EXPECT_EQ(&deviceManager, deviceManager.GetManager(OcaDeviceManager::OBJECT_NUMBER));
    EXPECT_EQ(&OcaSecurityManager::GetInstance(), deviceManager.GetManager(OcaSecurityManager::OBJECT_NUMBER));
    EXPECT_EQ(&OcaSubscriptionManager::GetInstance(),
              deviceManager.GetManager(OcaSubscriptionManager::OBJECT_NUMBER));
    EXPECT_EQ(&OcaNetworkManager::GetInstance(), deviceManager.GetManager(OcaNetworkManager::OBJECT_NUMBER));

    // The settings reached the managers before they were initialised, and
    // are fixed now.
    EXPECT_TRUE(OcaSecurityManager::GetInstance().AllowSecureControlData());
    EXPECT_FALSE(OcaSecurityManager::GetInstance().SetAllowSecureControlData(false));
    EXPECT_FALSE(OcaSubscriptionManager::GetInstance().SetNrEvents(5));
    // One event controller: a second distinct event finds none.
    EXPECT_EQ(OCASTATUS_OK, Subscribe(OcaSecurityManager::OBJECT_NUMBER));
    EXPECT_EQ(OCASTATUS_DEVICE_ERROR, Subscribe(OcaNetworkManager::OBJECT_NUMBER));

    // Shutting down with a live subscription gives its controller back.
    EXPECT_TRUE(director.DestructObjects());
    // The managers were freed: asking again makes a new device manager that
    // knows no managers, and new managers that are not initialised.
    OcaDeviceManager& fresh(OcaDeviceManager::GetInstance());
    EXPECT_EQ(nullptr, fresh.GetManager(OcaSecurityManager::OBJECT_NUMBER));
    EXPECT_EQ(nullptr, fresh.GetManager(OcaSubscriptionManager::OBJECT_NUMBER));
    EXPECT_EQ(nullptr, fresh.GetManager(OcaNetworkManager::OBJECT_NUMBER));
    EXPECT_FALSE(OcaSecurityManager::GetInstance().AllowSecureControlData());
    EXPECT_TRUE(OcaSecurityManager::GetInstance().SetAllowSecureControlData(false));
    EXPECT_TRUE(OcaSubscriptionManager::GetInstance().SetNrEvents(5));
}

TEST_F(OcaDeviceBuilderTest, StepsOfAnAlreadyInitialisedManagerFailWithoutInitialisingAgain)
{
    ASSERT_TRUE(OcaDeviceManager::GetInstance().Initialize());
    ASSERT_TRUE(OcaSecurityManager::GetInstance().Initialize());
    ASSERT_TRUE(OcaSubscriptionManager::GetInstance().Initialize());
    m_host.Sink().Clear();

    ApplicationBuilder builder;
    EXPECT_FALSE(builder.BuildSecurityManager(true));
    EXPECT_FALSE(OcaSecurityManager::GetInstance().AllowSecureControlData());
    EXPECT_FALSE(builder.BuildSubscriptionManager(3, 3));
    // A second Initialize would have tried to register the manager again.
    EXPECT_FALSE(m_host.Sink().Contains("Failed to add the manager"));
    EXPECT_EQ(0u, m_host.Sink().Count());

    EXPECT_TRUE(builder.DestroySubscriptionManager());
    EXPECT_TRUE(builder.DestroySecurityManager());
    EXPECT_TRUE(builder.DestroyDeviceManager());
}
