/*
 * Declares an event payload that pairs an event with a list of OcaFloat64 readings. The
 * OcaListEventData<OcaFloat64> base holds and serializes both; this class adds the readings
 * accessor, its text form and cloning.
 */
#ifndef OCAOBSERVATIONLISTEVENTDATA_H
#define OCAOBSERVATIONLISTEVENTDATA_H

#include "common/OCA/OCC/ControlDataTypes/OcaListEventData.h"

// Payload of an observer list's observations: the readings after the event.
class OcaObservationListEventData : public OcaListEventData<OcaFloat64>
{
public:
    OcaObservationListEventData();
    OcaObservationListEventData(const OcaEvent& event, const OcaList<OcaFloat64>& readings);

    const OcaList<OcaFloat64>& GetReadings() const { return GetList(); }

    OcaString ToString() const override;
    std::unique_ptr<OcaEventData> Clone() const override;

protected:
    OcaObservationListEventData(const OcaObservationListEventData& source) = default;
};

#endif // OCAOBSERVATIONLISTEVENTDATA_H
