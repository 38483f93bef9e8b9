#include "common/OCA/OCC/ControlDataTypes/OcaObservationListEventData.h"

OcaObservationListEventData::OcaObservationListEventData()
    : OcaListEventData<OcaFloat64>()
{
}

OcaObservationListEventData::OcaObservationListEventData(const OcaEvent& event, const OcaList<OcaFloat64>& readings)
    : OcaListEventData<OcaFloat64>(event, readings)
{
}

OcaString OcaObservationListEventData::ToString() const
{
    return OcaString(OcaEventData::ToString().GetString() + ",readings: {" + GetList().ToString().GetString() + "}");
}

std::unique_ptr<OcaEventData> OcaObservationListEventData::Clone() const
{
    // The copy constructor is protected, so that a payload is never copied
    // sliced; make_unique cannot reach it.
    return std::unique_ptr<OcaEventData>(new OcaObservationListEventData(*this));
}
