#include <gtest/gtest.h>

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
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

class OcaDeviceBuilderTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        OcaBlock::FreeRootBlock();
        OcaNetworkManager::FreeInstance();
        OcaDeviceManager::FreeInstance();
    }

    ScopedHostInterface m_host;
};

} // namespace

TEST_F(OcaDeviceBuilderTest, BuildsTheTreeAndTearsItDownAgain)
{
    ApplicationBuilder builder;
    OcaDirector director(builder, 0, false, false);
    ASSERT_TRUE(director.ConstructObjects());

    EXPECT_EQ(&OcaBlock::GetRootBlock(), OcaBlock::GetRootBlock().GetObject(OCA_ROOT_BLOCK_ONO));
    OcaDeviceManager& deviceManager(OcaDeviceManager::GetInstance());
    EXPECT_EQ(&deviceManager, deviceManager.GetManager(OcaDeviceManager::OBJECT_NUMBER));
    EXPECT_EQ(&OcaNetworkManager::GetInstance(), deviceManager.GetManager(OcaNetworkManager::OBJECT_NUMBER));

    EXPECT_TRUE(director.DestructObjects());
    // The managers were freed: asking again makes a new device manager that
    // knows no managers.
    EXPECT_EQ(NULL, OcaDeviceManager::GetInstance().GetManager(OcaNetworkManager::OBJECT_NUMBER));
}
