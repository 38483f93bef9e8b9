#include "common/OCA/OCC/ControlDataTypes/OcaObjectListEventData.h"

OcaObjectListEventData::OcaObjectListEventData()
    : OcaListEventData<OcaUint32>()
{
}

OcaObjectListEventData::OcaObjectListEventData(const OcaEvent& event, const OcaList<OcaUint32>& objectList)
    : OcaListEventData<OcaUint32>(event, objectList)
{
}

OcaObjectListEventData::OcaObjectListEventData(const OcaObjectListEventData& source)
    : OcaListEventData<OcaUint32>(source)
{
}

OcaObjectListEventData::~OcaObjectListEventData()
{
}

OcaString OcaObjectListEventData::ToString() const
{
    return OcaString(OcaEventData::ToString().GetString() + ",objectList: {" + GetList().ToString().GetString() + "}");
}

OcaEventData* OcaObjectListEventData::Clone() const
{
    return new OcaObjectListEventData(*this);
}
