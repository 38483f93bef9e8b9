#ifndef PROCESSDEVICESERVICES_H
#define PROCESSDEVICESERVICES_H

#include "common/OCA/OCC/ControlClasses/Managers/OcaDeviceManager.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaSecurityManager.h"
#include "common/OCA/OCF/OcaCommandHandler.h"
#include "common/OCA/OCP.1/Ocp1DeviceServices.h"

// What a test's network is handed: this process's command handler and
// managers, as the controller's start hands them.
inline Ocp1DeviceServices ProcessDeviceServices()
{
    return Ocp1DeviceServices{OcaCommandHandler::GetInstance(), OcaDeviceManager::GetInstance(),
                              OcaSecurityManager::GetInstance()};
}

#endif // PROCESSDEVICESERVICES_H
