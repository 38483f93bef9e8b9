#include "common/OCA/OCC/ControlDataTypes/OcaObjectListEventData.h"

OcaObjectListEventData::OcaObjectListEventData()
    : OcaListEventData<OcaUint32>()
{
}

OcaObjectListEventData::OcaObjectListEventData(const OcaEvent& event, const OcaList<OcaUint32>& objectList)
    : OcaListEventData<OcaUint32>(event, objectList)
{
}

OcaString OcaObjectListEventData::ToString() const
{
    return OcaString(OcaEventData::ToString().GetString() + ",objectList: {" + GetList().ToString().GetString() + "}");
}

std::unique_ptr<OcaEventData> OcaObjectListEventData::Clone() const
{
    // The copy constructor is protected, so that a payload is never copied
    // sliced; make_unique cannot reach it.
    return std::unique_ptr<OcaEventData>(new OcaObjectListEventData(*this));
}
