/*
 * Formats the three bytes of an organization ID as colon-separated hex text.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaOrganizationID.h"

#include <cstdio>

OcaString OcaOrganizationID::ToString() const
{
    const OcaUint8* value(GetValue());
    // Sized for the longest result: eight characters plus the terminating null.
    char text[sizeof("ff:ff:ff")];
    std::snprintf(text, sizeof(text), "%02x:%02x:%02x", static_cast<unsigned int>(value[0]),
                  static_cast<unsigned int>(value[1]), static_cast<unsigned int>(value[2]));
    return OcaString(text);
}
