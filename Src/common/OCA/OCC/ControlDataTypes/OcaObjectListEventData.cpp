#include "common/OCA/OCC/ControlDataTypes/OcaObjectListEventData.h"

#include <cstddef>
#include <typeinfo>

#include "common/Utilities/OcaAssert.h"

OcaObjectListEventData::OcaObjectListEventData()
    : OcaEventData(),
      m_objectList()
{
}

OcaObjectListEventData::OcaObjectListEventData(const OcaEvent& event, const OcaList<OcaUint32>& objectList)
    : OcaEventData(event),
      m_objectList(objectList)
{
}

OcaObjectListEventData::OcaObjectListEventData(const OcaObjectListEventData& source)
    : OcaEventData(source),
      m_objectList(source.m_objectList)
{
}

OcaObjectListEventData::~OcaObjectListEventData()
{
}

void OcaObjectListEventData::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    m_event.Marshal(destination, writer);
    m_objectList.Marshal(destination, writer);
}

bool OcaObjectListEventData::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    bool result = m_event.Unmarshal(bytesLeft, source, reader) &&
                  m_objectList.Unmarshal(bytesLeft, source, reader);
    if (!result)
    {
        ResetEvent();
        m_objectList.Clear();
    }
    return result;
}

OcaUint32 OcaObjectListEventData::GetSize(const IOcaWriter& writer) const
{
    return m_event.GetSize(writer) + m_objectList.GetSize(writer);
}

bool OcaObjectListEventData::operator==(const OcaEventData& rhs) const
{
    if (!OcaEventData::operator==(rhs) || (typeid(rhs) != typeid(*this)))
    {
        return false;
    }
    return m_objectList == static_cast<const OcaObjectListEventData&>(rhs).m_objectList;
}

OcaString OcaObjectListEventData::ToString() const
{
    return OcaString(OcaEventData::ToString().GetString() +
                     ",objectList: {" + m_objectList.ToString().GetString() + "}");
}

OcaEventData* OcaObjectListEventData::Clone() const
{
    return new OcaObjectListEventData(*this);
}
