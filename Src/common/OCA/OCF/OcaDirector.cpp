/*
 * Runs a builder's build and destroy steps in a fixed order, joined with && so the first failure
 * stops the rest.
 */
#include "common/OCA/OCF/OcaDirector.h"

// The builder is held by reference, so it must outlive the director.
OcaDirector::OcaDirector(OcaBuilder& concreteBuilder, OcaUint16 nrEvents, OcaBoolean canCreateLibraries,
                         OcaBoolean allowSecureControlData)
    : m_concreteBuilder(concreteBuilder),
      m_nrEvents(nrEvents),
      m_nrEventAddressDestinations(0),
      m_canCreateLibraries(canCreateLibraries),
      m_allowSecureControlData(allowSecureControlData)
{
}

bool OcaDirector::ConstructObjects() const
{
    // Settings reach each manager before its Initialize; a manager refuses
    // them afterwards, so a refused setting ends the construction here.
    OcaBuilder& builder(m_concreteBuilder);
    // Example: if BuildFirmwareManager fails, the subscription manager and every later step are
    // never built, while the root block, device and security managers stay built.
    return builder.BuildRootBlock() && builder.BuildDeviceManager() &&
           builder.BuildSecurityManager(m_allowSecureControlData) && builder.BuildFirmwareManager() &&
           builder.BuildSubscriptionManager(m_nrEvents, m_nrEventAddressDestinations) &&
           builder.BuildPowerManager() && builder.BuildNetworkManager() && builder.BuildMediaClockManager() &&
           builder.BuildLibraryManager(m_canCreateLibraries) && builder.BuildAudioProcessingManager() &&
           builder.BuildDeviceTimeManager() && builder.BuildTaskManager() && builder.BuildCodingManager() &&
           builder.BuildDiagnosticManager();
}

bool OcaDirector::DestructObjects() const
{
    OcaBuilder& builder(m_concreteBuilder);
    // Mirrors ConstructObjects. If a step fails, that manager and everything after it in this
    // list, ending with the root block, remain.
    return builder.DestroyDiagnosticManager() && builder.DestroyCodingManager() && builder.DestroyTaskManager() &&
           builder.DestroyDeviceTimeManager() && builder.DestroyAudioProcessingManager() &&
           builder.DestroyLibraryManager() && builder.DestroyMediaClockManager() &&
           builder.DestroyNetworkManager() && builder.DestroyPowerManager() &&
           builder.DestroySubscriptionManager() && builder.DestroyFirmwareManager() &&
           builder.DestroySecurityManager() && builder.DestroyDeviceManager() && builder.DestroyRootBlock();
}
