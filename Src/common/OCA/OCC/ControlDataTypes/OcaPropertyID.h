#ifndef OCAPROPERTYID_H
#define OCAPROPERTYID_H

#include "common/OCA/OCC/ControlDataTypes/OcaMemberID.h"

// Names a property of a class: definition level and property index; four
// bytes on the wire, level first.
class OcaPropertyID : public OcaMemberID
{
public:
    OcaPropertyID() {}

    OcaPropertyID(OcaUint16 defLevel, OcaUint16 propertyIndex)
        : OcaMemberID(defLevel, propertyIndex)
    {
    }

    OcaUint16 GetPropertyIndex() const
    {
        return GetIndex();
    }

    bool operator==(const OcaPropertyID& rhs) const
    {
        return IsEqual(rhs);
    }

    bool operator!=(const OcaPropertyID& rhs) const
    {
        return !IsEqual(rhs);
    }
};

#endif // OCAPROPERTYID_H
