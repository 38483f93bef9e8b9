#ifndef OCAEVENT_H
#define OCAEVENT_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Identity of an event: the emitting object and the event ID.
class OcaEvent : public IOcaMarshal
{
public:
    OcaEvent();
    OcaEvent(OcaONo emitterONo, const OcaEventID& eventID);
    OcaEvent(const OcaEvent& source);
    virtual ~OcaEvent();

    OcaEvent& operator=(const OcaEvent& source);
    bool operator==(const OcaEvent& rhs) const;
    bool operator!=(const OcaEvent& rhs) const;

    OcaONo GetEmitterONo() const { return m_emitterONo; }
    const OcaEventID& GetEventID() const { return m_eventID; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual OcaString ToString() const;

private:
    OcaONo m_emitterONo;
    OcaEventID m_eventID;
};

#endif // OCAEVENT_H
