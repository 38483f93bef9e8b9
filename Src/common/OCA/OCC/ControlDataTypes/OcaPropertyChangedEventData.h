/*
 * Defines the typed property-changed payload: the event and property ID from the base, then a
 * value of DataType and a change type. Encoding, decoding and sizing walk these four parts in the
 * same fixed order. The value and change type go through MarshalValue, UnmarshalValue and
 * GetSizeValue, so any DataType those helpers support can be carried. Equality requires the same
 * dynamic type, and Clone is the way to copy a payload held through an OcaEventData pointer.
 */
#ifndef OCAPROPERTYCHANGEDEVENTDATA_H
#define OCAPROPERTYCHANGEDEVENTDATA_H

#include <cstddef>
#include <string>
#include <typeinfo>

#include "common/OCA/OCC/ControlDataTypes/OcaEventSubscriptionDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyChangedEventDataBase.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"
#include "common/Utilities/OcaAssert.h"

// Payload of the property-changed event: on the wire the event, the property
// ID, the value in its own encoding and the change type (1 to 6).
template <class DataType>
class OcaPropertyChangedEventData : public OcaPropertyChangedEventDataBase
{
public:
    OcaPropertyChangedEventData()
        : OcaPropertyChangedEventDataBase(),
          m_propertyValue(GetDefaultValue<DataType>()),
          m_changeType(GetDefaultValue<OcaPropertyChangeType>())
    {
    }

    // The base builds the event from the emitter's object number and the fixed property-changed
    // event ID, so callers supply only the emitter.
    OcaPropertyChangedEventData(OcaONo emitterONo, const OcaPropertyID& propertyID, const DataType& propertyValue,
                                OcaPropertyChangeType changeType)
        : OcaPropertyChangedEventDataBase(emitterONo, propertyID),
          m_propertyValue(propertyValue),
          m_changeType(changeType)
    {
        // Together the two asserts bound the change type to 1 through
        // OCAPROPERTYCHANGETYPE_MAXIMUM minus one.
        OCA_ASSERT(m_changeType > 0);
        OCA_ASSERT(m_changeType < OCAPROPERTYCHANGETYPE_MAXIMUM);
    }

    const DataType& GetPropertyValue() const { return m_propertyValue; }
    OcaPropertyChangeType GetChangeType() const { return m_changeType; }

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override
    {
        OCA_ASSERT(nullptr != destination);
        m_event.Marshal(destination, writer);
        m_propertyID.Marshal(destination, writer);
        MarshalValue<DataType>(m_propertyValue, destination, writer);
        MarshalValue<OcaPropertyChangeType>(m_changeType, destination, writer);
    }

    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override
    {
        OCA_ASSERT(nullptr != source);
        // The && chain stops at the first part that fails, so later parts keep whatever they held;
        // the reset below then clears all four.
        bool result = m_event.Unmarshal(bytesLeft, source, reader) &&
                      m_propertyID.Unmarshal(bytesLeft, source, reader) &&
                      UnmarshalValue<DataType>(m_propertyValue, bytesLeft, source, reader) &&
                      UnmarshalValue<OcaPropertyChangeType>(m_changeType, bytesLeft, source, reader);
        if (!result)
        {
            // ResetEvent comes from the base. Each other field goes back to the value the default
            // constructor gives.
            ResetEvent();
            m_propertyID = OcaPropertyID();
            m_propertyValue = GetDefaultValue<DataType>();
            m_changeType = GetDefaultValue<OcaPropertyChangeType>();
        }
        return result;
    }

    OcaUint32 GetSize(const IOcaWriter& writer) const override
    {
        return m_event.GetSize(writer) +
               m_propertyID.GetSize(writer) +
               GetSizeValue<DataType>(m_propertyValue, writer) +
               GetSizeValue<OcaPropertyChangeType>(m_changeType, writer);
    }

    bool operator==(const OcaEventData& rhs) const override
    {
        // Base fields are checked first, then the typeid test. The static_cast below therefore
        // only runs when rhs has exactly this dynamic type, so a payload with another DataType is
        // unequal.
        if (!OcaEventData::operator==(rhs) || (typeid(rhs) != typeid(*this)))
        {
            return false;
        }
        const OcaPropertyChangedEventData& other = static_cast<const OcaPropertyChangedEventData&>(rhs);
        // The value compares through CompareValue, the helper that OcaRecordRules describes as
        // comparing floats within a tolerance.
        return (m_propertyID == other.m_propertyID) &&
               CompareValue<DataType>(m_propertyValue, other.m_propertyValue) &&
               (m_changeType == other.m_changeType);
    }

    OcaString ToString() const override
    {
        // The result is the base text followed by ",propertyID: {…},value: {…},change: …".
        return OcaString(OcaEventData::ToString().GetString() +
                         ",propertyID: {" + m_propertyID.ToString().GetString() +
                         "},value: {" + ValueToString<DataType>(m_propertyValue).GetString() +
                         "},change: " + ValueToString<OcaPropertyChangeType>(m_changeType).GetString());
    }

    std::unique_ptr<OcaEventData> Clone() const override
    {
        // The copy constructor is protected, so that a payload is never copied
        // sliced; make_unique cannot reach it.
        return std::unique_ptr<OcaEventData>(new OcaPropertyChangedEventData(*this));
    }

protected:
    OcaPropertyChangedEventData(const OcaPropertyChangedEventData& source) = default;

private:
    DataType m_propertyValue;
    OcaPropertyChangeType m_changeType;
};

#endif // OCAPROPERTYCHANGEDEVENTDATA_H
