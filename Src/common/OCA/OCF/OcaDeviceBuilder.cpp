/*
 * Builds and tears down the root block and the managers every device has, reaching each manager
 * through its GetInstance. Settings go in before Initialize, and teardown shuts a manager down and
 * then frees it.
 */
#include "common/OCA/OCF/OcaDeviceBuilder.h"

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaNetworkManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSecurityManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSubscriptionManager.h"
#include "common/OCA/OCC/ControlClasses/Workers/BlocksAndMatrices/OcaBlock.h"

namespace
{
// A later GetInstance makes a new, uninitialised manager.
template <class Manager>
bool ShutdownAndFree()
{
    // The manager is freed even when Shutdown fails; only the returned result reports the failure.
    const bool result(Manager::GetInstance().Shutdown());
    Manager::FreeInstance();
    return result;
}
} // namespace

bool OcaDeviceBuilder::BuildDeviceManager()
{
    return OcaDeviceManager::GetInstance().Initialize();
}

bool OcaDeviceBuilder::BuildSecurityManager(OcaBoolean allowSecureControlData)
{
    OcaSecurityManager& manager(OcaSecurityManager::GetInstance());
    return manager.SetAllowSecureControlData(allowSecureControlData) && manager.Initialize();
}

bool OcaDeviceBuilder::BuildSubscriptionManager(OcaUint16 nrEvents, OcaUint16 nrEventAddressDestinations)
{
    OcaSubscriptionManager& manager(OcaSubscriptionManager::GetInstance());
    // A refused first setting skips both the second setting and Initialize.
    return manager.SetNrEvents(nrEvents) && manager.SetNrEventAddressDestinations(nrEventAddressDestinations) &&
           manager.Initialize();
}

bool OcaDeviceBuilder::BuildNetworkManager()
{
    return OcaNetworkManager::GetInstance().Initialize();
}

bool OcaDeviceBuilder::BuildRootBlock()
{
    (void)OcaBlock::GetRootBlock();
    // The returned block is unused, and this step reports no failure.
    return true;
}

bool OcaDeviceBuilder::DestroyRootBlock()
{
    OcaBlock::FreeRootBlock();
    // Freeing the root block reports nothing, so this step always succeeds.
    return true;
}

bool OcaDeviceBuilder::DestroyNetworkManager()
{
    return ShutdownAndFree<OcaNetworkManager>();
}

bool OcaDeviceBuilder::DestroySubscriptionManager()
{
    return ShutdownAndFree<OcaSubscriptionManager>();
}

bool OcaDeviceBuilder::DestroySecurityManager()
{
    return ShutdownAndFree<OcaSecurityManager>();
}

bool OcaDeviceBuilder::DestroyDeviceManager()
{
    return ShutdownAndFree<OcaDeviceManager>();
}
