/*
 * Turns a component number into text, naming only the boot loader.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaManagementDataTypes.h"

OcaString OcaComponentToString(OcaUint16 value)
{
    if (OCACOMPONENT_BOOT_LOADER == value)
    {
        return OcaString("BootLoader");
    }
    return ValueToString<OcaUint16>(value);
}
