#include "common/OCA/OCF/OcaDeviceBuilder.h"

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"

bool OcaDeviceBuilder::BuildDeviceManager()
{
    return OcaDeviceManager::GetInstance().Initialize();
}

bool OcaDeviceBuilder::BuildNetworkManager()
{
    return OcaNetworkManager::GetInstance().Initialize();
}

bool OcaDeviceBuilder::BuildRootBlock()
{
    (void)OcaBlock::GetRootBlock();
    return true;
}

bool OcaDeviceBuilder::DestroyRootBlock()
{
    OcaBlock::FreeRootBlock();
    return true;
}

bool OcaDeviceBuilder::DestroyNetworkManager()
{
    const bool result(OcaNetworkManager::GetInstance().Shutdown());
    OcaNetworkManager::FreeInstance();
    return result;
}

bool OcaDeviceBuilder::DestroyDeviceManager()
{
    const bool result(OcaDeviceManager::GetInstance().Shutdown());
    OcaDeviceManager::FreeInstance();
    return result;
}
