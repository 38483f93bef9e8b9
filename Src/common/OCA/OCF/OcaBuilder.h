#ifndef OCABUILDER_H
#define OCABUILDER_H

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"

// The steps that build and tear down the local object tree: the root block
// and one step per AES70 manager. Every step succeeds without doing anything
// unless a subclass overrides it; the firmware-manager steps have no default,
// since every application brings its own firmware manager. The order of the
// steps is the director's.
class OcaBuilder
{
public:
    OcaBuilder() {}
    virtual ~OcaBuilder() {}

    virtual bool BuildDeviceManager();
    virtual bool BuildSecurityManager(OcaBoolean allowSecureControlData);
    virtual bool BuildFirmwareManager() = 0;
    virtual bool BuildSubscriptionManager(OcaUint16 nrEvents, OcaUint16 nrEventAddressDestinations);
    virtual bool BuildPowerManager();
    virtual bool BuildNetworkManager();
    virtual bool BuildMediaClockManager();
    virtual bool BuildLibraryManager(OcaBoolean canCreateLibraries);
    virtual bool BuildAudioProcessingManager();
    virtual bool BuildDeviceTimeManager();
    virtual bool BuildTaskManager();
    virtual bool BuildCodingManager();
    virtual bool BuildDiagnosticManager();
    virtual bool BuildRootBlock();

    virtual bool DestroyRootBlock();
    virtual bool DestroyDiagnosticManager();
    virtual bool DestroyCodingManager();
    virtual bool DestroyTaskManager();
    virtual bool DestroyDeviceTimeManager();
    virtual bool DestroyAudioProcessingManager();
    virtual bool DestroyLibraryManager();
    virtual bool DestroyMediaClockManager();
    virtual bool DestroyNetworkManager();
    virtual bool DestroyPowerManager();
    virtual bool DestroySubscriptionManager();
    virtual bool DestroyFirmwareManager() = 0;
    virtual bool DestroySecurityManager();
    virtual bool DestroyDeviceManager();

private:
    OcaBuilder(const OcaBuilder&) = delete;
    OcaBuilder& operator=(const OcaBuilder&) = delete;
};

#endif // OCABUILDER_H
