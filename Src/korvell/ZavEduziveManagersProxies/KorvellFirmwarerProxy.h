#ifndef KORVELLFIRMWARERPROXY_H
#define KORVELLFIRMWARERPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Managers/OcaManagerProxy.h"
#include "common/OCA/OCC/ControlClasses/Managers/OcaFirmwareManager.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagementDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Proxy of a device's firmware manager (object 3) with the vendor methods
// the devices add after the standard eight. Every operation targets the
// firmware manager, so none takes an object number.
class KorvellFirmwarerProxy : public OcaManagerProxy
{
public:
    enum VendorMethodIndex
    {
        GET_FW_REV_NO = 9,
        BOARD_RESET = 10,
        GET_FW_UPD_STATUS = 11,
        FACTORY_DEFAULT_RESET = 12
    };

    // Asks the device to fetch an update file for one component from a
    // server.
    static constexpr OcaProxyFixedTargetMethod<OcaFirmwareManager,
                                               OcaFirmwareManager::BEGIN_PASSIVE_COMPONENT_UPDATE,
                                               OcaProxyInputs<OcaComponent, OcaNetworkAddress, OcaString>>
        BeginPassiveComponentUpdate{};
    static constexpr OcaProxyFixedTargetMethod<OcaFirmwareManager, GET_FW_REV_NO, OcaProxyInputs<>,
                                               OcaProxyResults<OcaString>>
        GetFwRevNo{};
    static constexpr OcaProxyFixedTargetMethod<OcaFirmwareManager, BOARD_RESET> BoardReset{};
    // status, tftRetCode, flashRetCode, percentComplete: the device's codes.
    static constexpr OcaProxyFixedTargetMethod<OcaFirmwareManager, GET_FW_UPD_STATUS, OcaProxyInputs<>,
                                               OcaProxyResults<OcaInt32, OcaInt32, OcaInt32, OcaInt32>>
        GetFwUpdStatus{};
    static constexpr OcaProxyFixedTargetMethod<OcaFirmwareManager, FACTORY_DEFAULT_RESET> FactoryDefaultReset{};

protected:
    KorvellFirmwarerProxy() = delete;
};

#endif // KORVELLFIRMWARERPROXY_H
