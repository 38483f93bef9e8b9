#ifndef OCAEVENTID_H
#define OCAEVENTID_H

#include "common/OCA/OCC/ControlDataTypes/OcaMemberID.h"

// Names a event of a class: definition level and event index; four
// bytes on the wire, level first.
class OcaEventID : public OcaMemberID
{
public:
    OcaEventID() {}

    OcaEventID(OcaUint16 defLevel, OcaUint16 eventIndex)
        : OcaMemberID(defLevel, eventIndex)
    {
    }

    OcaUint16 GetEventIndex() const
    {
        return GetIndex();
    }

    bool operator==(const OcaEventID& rhs) const
    {
        return IsEqual(rhs);
    }

    bool operator!=(const OcaEventID& rhs) const
    {
        return !IsEqual(rhs);
    }
};

#endif // OCAEVENTID_H
