/*
 * Formats a six-byte MAC address as text for logs and strings.
 */
#include "common/OCA/OCP.1/Ocp1DataTypes.h"

#include <cstdio>

OcaString ValueToMacAddressString(const OcaBlobFixedLen<MAC_ADDRESS_LENGTH>& macAddress)
{
    const OcaUint8* bytes(macAddress.GetValue());
    // Six pairs and five colons make 17 characters, plus the terminator.
    char text[18];
    static_cast<void>(std::snprintf(text, sizeof(text), "%02X:%02X:%02X:%02X:%02X:%02X",
                                    bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                                    bytes[5]));
    return OcaString(text);
}
