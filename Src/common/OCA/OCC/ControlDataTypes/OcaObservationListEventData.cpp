#include "common/OCA/OCC/ControlDataTypes/OcaObservationListEventData.h"

OcaObservationListEventData::OcaObservationListEventData()
    : OcaListEventData<OcaFloat64>()
{
}

OcaObservationListEventData::OcaObservationListEventData(const OcaEvent& event, const OcaList<OcaFloat64>& readings)
    : OcaListEventData<OcaFloat64>(event, readings)
{
}

OcaObservationListEventData::OcaObservationListEventData(const OcaObservationListEventData& source)
    : OcaListEventData<OcaFloat64>(source)
{
}

OcaObservationListEventData::~OcaObservationListEventData()
{
}

OcaString OcaObservationListEventData::ToString() const
{
    return OcaString(OcaEventData::ToString().GetString() + ",readings: {" + GetList().ToString().GetString() + "}");
}

OcaEventData* OcaObservationListEventData::Clone() const
{
    return new OcaObservationListEventData(*this);
}
