#ifndef RAZAVEVIVADUDOVUROV_QUENTACONTROLLERBUILDER_H
#define RAZAVEVIVADUDOVUROV_QUENTACONTROLLERBUILDER_H

#include "common/OCA/OCF/OcaDeviceBuilder.h"

// Builds the controller's own small device: every standard step of the
// device builder plus the controller's firmware manager.
class QuentaControllerBuilder : public OcaDeviceBuilder
{
public:
    QuentaControllerBuilder() = default;

    bool BuildFirmwareManager() override;
    bool DestroyFirmwareManager() override;
};

#endif // RAZAVEVIVADUDOVUROV_QUENTACONTROLLERBUILDER_H
