#ifndef OCADEVICEBUILDER_H
#define OCADEVICEBUILDER_H

#include "common/OCA/OCF/OcaBuilder.h"

// The builder of a device: builds the root block and initialises the
// managers every device has, and shuts them down and frees them again. An
// application derives its own builder from it and supplies at least the
// firmware-manager steps.
class OcaDeviceBuilder : public OcaBuilder
{
public:
    OcaDeviceBuilder() {}
    virtual ~OcaDeviceBuilder() {}

    bool BuildDeviceManager() override;
    // The settings go in before Initialize, which is skipped when a manager
    // refuses them (it does so once it is initialised).
    bool BuildSecurityManager(OcaBoolean allowSecureControlData) override;
    bool BuildSubscriptionManager(OcaUint16 nrEvents, OcaUint16 nrEventAddressDestinations) override;
    bool BuildNetworkManager() override;
    bool BuildRootBlock() override;

    bool DestroyRootBlock() override;
    bool DestroyNetworkManager() override;
    bool DestroySubscriptionManager() override;
    bool DestroySecurityManager() override;
    bool DestroyDeviceManager() override;
};

#endif // OCADEVICEBUILDER_H
