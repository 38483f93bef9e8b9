/*
 * Names the set bits of a media connector element value from a table in bit order, PinMap for 0x01
 * through AlignmentGain for 0x10, so table and enum must stay aligned.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaEventSubscriptionDataTypes.h"

namespace
{
const char* const gs_mediaConnectorElementNames[] = {"PinMap", "Connection", "Coding", "AlignmentLevel",
                                                     "AlignmentGain"};
}

OcaString OcaMediaConnectorElementToString(OcaUint16 value)
{
    return OcaBitSetToNamesString(value, gs_mediaConnectorElementNames,
                                  sizeof(gs_mediaConnectorElementNames) / sizeof(gs_mediaConnectorElementNames[0]));
}
