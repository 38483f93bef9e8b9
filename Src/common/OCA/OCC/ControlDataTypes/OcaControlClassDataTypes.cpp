/*
 * Names the set bits of a device state value from a table in bit order, Operational for 0x0001
 * through Updating for 0x0010.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaControlClassDataTypes.h"

namespace
{
const char* const gs_deviceStateNames[] = {"Operational", "Disabled", "Error", "Initializing", "Updating"};
}

OcaString OcaDeviceStateToString(OcaUint16 value)
{
    return OcaBitSetToNamesString(value, gs_deviceStateNames,
                                  sizeof(gs_deviceStateNames) / sizeof(gs_deviceStateNames[0]));
}
