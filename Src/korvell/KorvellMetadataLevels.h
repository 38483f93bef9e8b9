#ifndef KORVELLMETADATALEVELS_H
#define KORVELLMETADATALEVELS_H

#include "common/OCA/OCC/ControlDataTypes/OcaBaseDataTypes.h"

// The level at which a gain, delay, mute or filter applies, as the
// application and the devices' metadata agents name it.
constexpr OcaInt32 METADATA_INPUT_TOTAL = 0; // the live object, which applies the total of all levels
constexpr OcaInt32 METADATA_ZONE = 1;
constexpr OcaInt32 METADATA_GROUP = 2;
constexpr OcaInt32 METADATA_EP = 3;
constexpr OcaInt32 METADATA_GWY = 4;
constexpr OcaInt32 METADATA_INPUT = 5;
constexpr OcaInt32 METADATA_OUTPUT = 6;

// Channels at the metadata level: the input is 0, output n is n.
constexpr OcaInt32 METADATA_CHANNEL_INPUT = 0;

constexpr OcaInt32 METADATA_CHANNEL_OUTPUT(OcaInt32 n)
{
    return n;
}

#endif // KORVELLMETADATALEVELS_H
