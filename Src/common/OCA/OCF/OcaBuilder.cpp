/*
 * Every build and destroy step here does nothing and reports success, so a caller running the
 * sequence always goes through every step. Builds run from the device manager to the root block;
 * the destroys are listed in the reverse order. The flag and count arguments are ignored.
 */
#include "common/OCA/OCF/OcaBuilder.h"

bool OcaBuilder::BuildDeviceManager() { return true; }
bool OcaBuilder::BuildSecurityManager(OcaBoolean) { return true; }
// Both counts are accepted and ignored.
bool OcaBuilder::BuildSubscriptionManager(OcaUint16, OcaUint16) { return true; }
bool OcaBuilder::BuildPowerManager() { return true; }
bool OcaBuilder::BuildNetworkManager() { return true; }
bool OcaBuilder::BuildMediaClockManager() { return true; }
bool OcaBuilder::BuildLibraryManager(OcaBoolean) { return true; }
bool OcaBuilder::BuildAudioProcessingManager() { return true; }
bool OcaBuilder::BuildDeviceTimeManager() { return true; }
bool OcaBuilder::BuildTaskManager() { return true; }
bool OcaBuilder::BuildCodingManager() { return true; }
bool OcaBuilder::BuildDiagnosticManager() { return true; }
bool OcaBuilder::BuildRootBlock() { return true; }

// Teardown starts with the root block, the reverse of the build order.
bool OcaBuilder::DestroyRootBlock() { return true; }
bool OcaBuilder::DestroyDiagnosticManager() { return true; }
bool OcaBuilder::DestroyCodingManager() { return true; }
bool OcaBuilder::DestroyTaskManager() { return true; }
bool OcaBuilder::DestroyDeviceTimeManager() { return true; }
bool OcaBuilder::DestroyAudioProcessingManager() { return true; }
bool OcaBuilder::DestroyLibraryManager() { return true; }
bool OcaBuilder::DestroyMediaClockManager() { return true; }
bool OcaBuilder::DestroyNetworkManager() { return true; }
bool OcaBuilder::DestroyPowerManager() { return true; }
bool OcaBuilder::DestroySubscriptionManager() { return true; }
bool OcaBuilder::DestroySecurityManager() { return true; }
// The device manager is destroyed last, mirroring its place as the first build.
bool OcaBuilder::DestroyDeviceManager() { return true; }
