#include "common/OCA/OCC/ControlDataTypes/OcaLibVolChangedEventData.h"

#include <cstddef>
#include <typeinfo>

#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaLibVolChangedEventData::OcaLibVolChangedEventData()
    : OcaEventData(),
      m_volumeID(0),
      m_changeType(GetDefaultValue<OcaPropertyChangeType>())
{
}

OcaLibVolChangedEventData::OcaLibVolChangedEventData(const OcaEvent& event, OcaLibVolID volumeID,
                                                     OcaPropertyChangeType changeType)
    : OcaEventData(event),
      m_volumeID(volumeID),
      m_changeType(changeType)
{
}

OcaLibVolChangedEventData::OcaLibVolChangedEventData(const OcaLibVolChangedEventData& source)
    : OcaEventData(source),
      m_volumeID(source.m_volumeID),
      m_changeType(source.m_changeType)
{
}

OcaLibVolChangedEventData::~OcaLibVolChangedEventData()
{
}

void OcaLibVolChangedEventData::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    m_event.Marshal(destination, writer);
    MarshalValue<OcaLibVolID>(m_volumeID, destination, writer);
    MarshalValue<OcaPropertyChangeType>(m_changeType, destination, writer);
}

bool OcaLibVolChangedEventData::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    bool result = m_event.Unmarshal(bytesLeft, source, reader) &&
                  UnmarshalValue<OcaLibVolID>(m_volumeID, bytesLeft, source, reader) &&
                  UnmarshalValue<OcaPropertyChangeType>(m_changeType, bytesLeft, source, reader);
    if (!result)
    {
        ResetEvent();
        m_volumeID = 0;
        m_changeType = GetDefaultValue<OcaPropertyChangeType>();
    }
    return result;
}

OcaUint32 OcaLibVolChangedEventData::GetSize(const IOcaWriter& writer) const
{
    return m_event.GetSize(writer) +
           GetSizeValue<OcaLibVolID>(m_volumeID, writer) +
           GetSizeValue<OcaPropertyChangeType>(m_changeType, writer);
}

bool OcaLibVolChangedEventData::operator==(const OcaEventData& rhs) const
{
    if (!OcaEventData::operator==(rhs) || (typeid(rhs) != typeid(*this)))
    {
        return false;
    }
    const OcaLibVolChangedEventData& other = static_cast<const OcaLibVolChangedEventData&>(rhs);
    return (m_volumeID == other.m_volumeID) && (m_changeType == other.m_changeType);
}

OcaString OcaLibVolChangedEventData::ToString() const
{
    // A separator before the change keeps the volume ID readable.
    return OcaString(OcaEventData::ToString().GetString() +
                     ",volumeID: " + ValueToString<OcaLibVolID>(m_volumeID).GetString() +
                     ",change: " + ValueToString<OcaPropertyChangeType>(m_changeType).GetString());
}

OcaEventData* OcaLibVolChangedEventData::Clone() const
{
    return new OcaLibVolChangedEventData(*this);
}
