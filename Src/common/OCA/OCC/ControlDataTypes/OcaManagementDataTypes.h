#ifndef OCAMANAGEMENTDATATYPES_H
#define OCAMANAGEMENTDATATYPES_H

#include "common/OCA/OCC/ControlDataTypes/OcaBitSetHelpers.h"

// Component number of the firmware manager; one OcaUint16, any value.
enum OcaComponent : int
{
    OCACOMPONENT_BOOT_LOADER = 0
};

// "BootLoader" for 0, else the whole 16-bit number in decimal.
OcaString OcaComponentToString(OcaUint16 value);

OCA_ENUM16_VALUE_HELPERS(OcaComponent, OcaComponentToString)

#endif // OCAMANAGEMENTDATATYPES_H
