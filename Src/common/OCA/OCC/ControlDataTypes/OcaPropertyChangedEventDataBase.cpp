/*
 * Builds the shared property-changed part, filling in the event from the emitter and the one fixed
 * property-changed event ID.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyChangedEventDataBase.h"

OcaPropertyChangedEventDataBase::OcaPropertyChangedEventDataBase()
    : OcaEventData(),
      m_propertyID()
{
}

OcaPropertyChangedEventDataBase::OcaPropertyChangedEventDataBase(OcaONo emitterONo, const OcaPropertyID& propertyID)
    : OcaEventData(OcaEvent(emitterONo, GetPropertyChangedEventID())),
      m_propertyID(propertyID)
{
}

const OcaEventID& OcaPropertyChangedEventDataBase::GetPropertyChangedEventID()
{
    // A function-local static, built once on the first call and returned by reference to every
    // payload.
    static const OcaEventID propertyChangedEventID(1, 1);
    return propertyChangedEventID;
}
