#ifndef OCAPROPERTYCHANGEDEVENTDATABASE_H
#define OCAPROPERTYCHANGEDEVENTDATABASE_H

#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyID.h"

// The part that every property-changed payload shares whatever its value
// type: the event and the changed property's ID. Receivers that filter by
// property reach the ID of any such payload through this class.
class OcaPropertyChangedEventDataBase : public OcaEventData
{
public:

    const OcaPropertyID& GetPropertyID() const { return m_propertyID; }

    // The property-changed event: definition level 1, index 1.
    static const OcaEventID& GetPropertyChangedEventID();

protected:
    OcaPropertyChangedEventDataBase();
    OcaPropertyChangedEventDataBase(OcaONo emitterONo, const OcaPropertyID& propertyID);
    OcaPropertyChangedEventDataBase(const OcaPropertyChangedEventDataBase& source) = default;
    OcaPropertyChangedEventDataBase& operator=(const OcaPropertyChangedEventDataBase& source) = default;
    OcaPropertyChangedEventDataBase(OcaPropertyChangedEventDataBase&& source) = default;
    OcaPropertyChangedEventDataBase& operator=(OcaPropertyChangedEventDataBase&& source) = default;

    OcaPropertyID m_propertyID;
};

#endif // OCAPROPERTYCHANGEDEVENTDATABASE_H
