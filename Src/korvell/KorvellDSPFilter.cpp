/*
 * One constructor builds a plain filter (type and frequency), the other a linked filter (second
 * ID, zone and group). Every field a constructor does not set keeps its default. Equality compares
 * the ComparedFields tuples.
 */
#include "korvell/KorvellDSPFilter.h"

#include <string>

// The gain, the q and w values, firDelay and msgID keep their zero defaults.
KorvellDSPFilter::KorvellDSPFilter(const OcaString& filterID_, OcaInt32 filterType_, OcaFrequency freq_,
                                   OcaInt32 isBypass, OcaInt32 channel_)
    : freq(freq_), filterID(filterID_), filterType(filterType_), byPass(isBypass), channel(channel_)
{
}

KorvellDSPFilter::KorvellDSPFilter(const OcaString& filterID_, const OcaString& b_filterID_, const OcaString& zoneID_,
                                   const OcaString& groupID_, OcaInt32 isBypass, OcaInt32 channel_)
    : filterID(filterID_), b_filterID(b_filterID_), zoneID(zoneID_), groupID(groupID_), byPass(isBypass),
      channel(channel_)
{
}

// Tuple comparison checks field by field with each field's own ==, stopping at the first mismatch.
bool KorvellDSPFilter::operator==(const KorvellDSPFilter& rhs) const
{
    return ComparedFields() == rhs.ComparedFields();
}

OcaString KorvellDSPFilter::ToString() const
{
    // Only the filter ID is shown, so two filters sharing an ID print alike.
    return OcaString(std::string("filterID: ") + filterID.GetString());
}
