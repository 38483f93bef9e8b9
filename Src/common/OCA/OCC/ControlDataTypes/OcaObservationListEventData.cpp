#include "common/OCA/OCC/ControlDataTypes/OcaObservationListEventData.h"

#include <cstddef>
#include <typeinfo>

#include "common/Utilities/OcaAssert.h"

OcaObservationListEventData::OcaObservationListEventData()
    : OcaEventData(),
      m_readings()
{
}

OcaObservationListEventData::OcaObservationListEventData(const OcaEvent& event, const OcaList<OcaFloat64>& readings)
    : OcaEventData(event),
      m_readings(readings)
{
}

OcaObservationListEventData::OcaObservationListEventData(const OcaObservationListEventData& source)
    : OcaEventData(source),
      m_readings(source.m_readings)
{
}

OcaObservationListEventData::~OcaObservationListEventData()
{
}

void OcaObservationListEventData::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    m_event.Marshal(destination, writer);
    m_readings.Marshal(destination, writer);
}

bool OcaObservationListEventData::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    bool result = m_event.Unmarshal(bytesLeft, source, reader) &&
                  m_readings.Unmarshal(bytesLeft, source, reader);
    if (!result)
    {
        ResetEvent();
        m_readings.Clear();
    }
    return result;
}

OcaUint32 OcaObservationListEventData::GetSize(const IOcaWriter& writer) const
{
    return m_event.GetSize(writer) + m_readings.GetSize(writer);
}

bool OcaObservationListEventData::operator==(const OcaEventData& rhs) const
{
    if (!OcaEventData::operator==(rhs) || (typeid(rhs) != typeid(*this)))
    {
        return false;
    }
    return m_readings == static_cast<const OcaObservationListEventData&>(rhs).m_readings;
}

OcaString OcaObservationListEventData::ToString() const
{
    return OcaString(OcaEventData::ToString().GetString() +
                     ",readings: {" + m_readings.ToString().GetString() + "}");
}

OcaEventData* OcaObservationListEventData::Clone() const
{
    return new OcaObservationListEventData(*this);
}
