/*
 * Routes the device builder's firmware-manager steps to the controller's singleton manager:
 * building initializes it, and destroying shuts it down, then frees it.
 */
#include "RazAvevivAdudovurov/runtime/QuentaControllerBuilder.h"

#include "RazAvevivAdudovurov/runtime/QuentaControllerFirmwareManager.h"

bool QuentaControllerBuilder::BuildFirmwareManager()
{
    return QuentaControllerFirmwareManager::GetInstance().Initialize();
}

bool QuentaControllerBuilder::DestroyFirmwareManager()
{
    const bool success(QuentaControllerFirmwareManager::GetInstance().Shutdown());
    // Freed whatever Shutdown reported; the caller still gets the shutdown's result.
    QuentaControllerFirmwareManager::FreeInstance();
    return success;
}
