#ifndef KORVELLDSPFILTER_H
#define KORVELLDSPFILTER_H

#include <tuple>

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "korvell/KorvellRecord.h"

// One filter of a zone, group, endpoint or crossover as the metadata agents
// store it: eight floats, four texts, four integers on the wire.
class KorvellDSPFilter : public KorvellRecord<KorvellDSPFilter>
{
public:
    KorvellDSPFilter() = default;
    KorvellDSPFilter(const OcaString& filterID_, OcaInt32 filterType_, OcaFrequency freq_, OcaInt32 isBypass,
                     OcaInt32 channel_);
    KorvellDSPFilter(const OcaString& filterID_, const OcaString& b_filterID_, const OcaString& zoneID_,
                     const OcaString& groupID_, OcaInt32 isBypass, OcaInt32 channel_);

    OcaFrequency freq{0.0F};
    OcaDB gain{0.0F};
    OcaFloat32 q{0.0F};
    OcaFloat32 q1{0.0F};
    OcaFloat32 q2{0.0F};
    OcaFloat32 w1{0.0F};
    OcaFloat32 w2{0.0F};
    OcaFloat32 firDelay{0.0F};
    OcaString filterID;
    OcaString b_filterID;
    OcaString zoneID;
    OcaString groupID;
    OcaInt32 filterType{0}; // a filter-type code, 0 for none
    OcaInt32 byPass{0};     // non-zero: bypassed
    OcaInt32 channel{0};
    OcaInt32 msgID{0};

    auto Fields() const { return std::tie(freq, gain, q, q1, q2, w1, w2, firDelay, filterID, b_filterID, zoneID,
                                          groupID, filterType, byPass, channel, msgID); }
    auto Fields() { return std::tie(freq, gain, q, q1, q2, w1, w2, firDelay, filterID, b_filterID, zoneID, groupID,
                                    filterType, byPass, channel, msgID); }

    // Equal filters describe the same filter: the second identifier and the
    // message number are bookkeeping of the sender and take no part. Floats
    // compare as numbers, so a NaN is never equal and 0 equals -0. Maps of
    // filters, and the events carrying them, compare by this.
    bool operator==(const KorvellDSPFilter& rhs) const;
    bool operator!=(const KorvellDSPFilter& rhs) const { return !(*this == rhs); }

    // "filterID: " and the filter ID.
    OcaString ToString() const override;

private:
    auto ComparedFields() const { return std::tie(freq, gain, q, q1, q2, w1, w2, firDelay, filterID, zoneID, groupID,
                                                  filterType, byPass, channel); }
};

#endif // KORVELLDSPFILTER_H
