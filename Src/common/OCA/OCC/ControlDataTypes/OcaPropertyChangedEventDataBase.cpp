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

OcaPropertyChangedEventDataBase::OcaPropertyChangedEventDataBase(const OcaPropertyChangedEventDataBase& source)
    : OcaEventData(source),
      m_propertyID(source.m_propertyID)
{
}

OcaPropertyChangedEventDataBase::~OcaPropertyChangedEventDataBase()
{
}

OcaPropertyChangedEventDataBase& OcaPropertyChangedEventDataBase::operator=(
    const OcaPropertyChangedEventDataBase& source)
{
    OcaEventData::operator=(source);
    m_propertyID = source.m_propertyID;
    return *this;
}

const OcaEventID& OcaPropertyChangedEventDataBase::GetPropertyChangedEventID()
{
    static const OcaEventID propertyChangedEventID(1, 1);
    return propertyChangedEventID;
}
