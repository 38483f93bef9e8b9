#ifndef KORVELLFIRMWARERPROXY_H
#define KORVELLFIRMWARERPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Managers/OcaManagerProxy.h"
#include "korvell/ZavEduziveManagers/KorvellFirmwarerDeclaration.h"

// Proxy of a device's firmware manager (object 3) with the vendor methods
// the devices add after the standard eight. Every operation targets the
// firmware manager, so none takes an object number.
class KorvellFirmwarerProxy : public OcaManagerProxy
{
public:
    // Asks the device to fetch an update file for one component from a
    // server.
    static constexpr OcaProxyFixedTargetOperation<OcaFirmwareManagerDeclaration::BeginPassiveComponentUpdate>
        BeginPassiveComponentUpdate{};
    static constexpr OcaProxyFixedTargetOperation<KorvellFirmwarerDeclaration::GetFwRevNo> GetFwRevNo{};
    static constexpr OcaProxyFixedTargetOperation<KorvellFirmwarerDeclaration::BoardReset> BoardReset{};
    static constexpr OcaProxyFixedTargetOperation<KorvellFirmwarerDeclaration::GetFwUpdStatus> GetFwUpdStatus{};
    static constexpr OcaProxyFixedTargetOperation<KorvellFirmwarerDeclaration::FactoryDefaultReset>
        FactoryDefaultReset{};

protected:
    KorvellFirmwarerProxy() = delete;
};

#endif // KORVELLFIRMWARERPROXY_H
