#ifndef OCAMETHODID_H
#define OCAMETHODID_H

#include "common/OCA/OCC/ControlDataTypes/OcaMemberID.h"

// Names a method of a class: definition level and method index; four
// bytes on the wire, level first.
class OcaMethodID : public OcaMemberID
{
public:
    OcaMethodID() {}

    OcaMethodID(OcaUint16 defLevel, OcaUint16 methodIndex)
        : OcaMemberID(defLevel, methodIndex)
    {
    }

    OcaUint16 GetMethodIndex() const
    {
        return GetIndex();
    }

    bool operator==(const OcaMethodID& rhs) const
    {
        return IsEqual(rhs);
    }

    bool operator!=(const OcaMethodID& rhs) const
    {
        return !IsEqual(rhs);
    }
};

#endif // OCAMETHODID_H
