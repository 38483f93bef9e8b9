/*
 * Implements the payload of a volume-changed event: the base event plus a volume ID and a change
 * type. Marshal, Unmarshal and GetSize pass the same three fields in the same order (event, volume
 * ID, change type) to the field helpers, so the computed size matches the bytes written. A failed
 * read resets every field. Equality and Clone both work on the dynamic type.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolChangedEventData.h"

#include <cstddef>
#include <typeinfo>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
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

void OcaLibVolChangedEventData::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(nullptr != destination);
    // This field order must stay identical in Unmarshal and GetSize, or the layout and the size no
    // longer agree.
    MarshalFields(destination, writer, m_event, m_volumeID, m_changeType);
}

bool OcaLibVolChangedEventData::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(nullptr != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_event, m_volumeID, m_changeType));
    if (!result)
    {
        // A partial read may already have filled some fields. Resetting all three discards them,
        // and the volume ID and change type return to their constructor defaults.
        ResetEvent();
        m_volumeID = 0;
        m_changeType = GetDefaultValue<OcaPropertyChangeType>();
    }
    return result;
}

OcaUint32 OcaLibVolChangedEventData::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_event, m_volumeID, m_changeType);
}

bool OcaLibVolChangedEventData::operator==(const OcaEventData& rhs) const
{
    // The base comparison runs first. The typeid check then ensures the static_cast below only
    // sees an object of this exact class, so another payload type with an equal event compares
    // unequal.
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

std::unique_ptr<OcaEventData> OcaLibVolChangedEventData::Clone() const
{
    // The copy constructor is protected, so that a payload is never copied
    // sliced; make_unique cannot reach it.
    return std::unique_ptr<OcaEventData>(new OcaLibVolChangedEventData(*this));
}
