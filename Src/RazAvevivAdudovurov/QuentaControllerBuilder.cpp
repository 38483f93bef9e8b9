/*
 * Creates and tears down the firmware manager singleton, reporting its Initialize and Shutdown
 * results as a bool.
 */
#include "RazAvevivAdudovurov/QuentaControllerBuilder.h"

#include "RazAvevivAdudovurov/QuentaControllerFirmwareManager.h"

bool QuentaControllerBuilder::BuildFirmwareManager()
{
    return QuentaControllerFirmwareManager::GetInstance().Initialize();
}

bool QuentaControllerBuilder::DestroyFirmwareManager()
{
    const bool success(QuentaControllerFirmwareManager::GetInstance().Shutdown());
    // The instance is freed whether or not Shutdown succeeded, and only Shutdown's result is
    // returned.
    QuentaControllerFirmwareManager::FreeInstance();
    return success;
}
