/*
 * Declares the event identity record: emitter ONo and event ID. OcaRecord is a friend and uses
 * Fields for the wire order, emitter first, and FieldNames for the text. The default constructor
 * leaves the emitter as the invalid ONo, which the other constructor asserts against.
 */
#ifndef OCAEVENT_H
#define OCAEVENT_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Identity of an event: the emitting object and the event ID.
class OcaEvent : public OcaRecord<OcaEvent>
{
public:
    OcaEvent();
    OcaEvent(OcaONo emitterONo, const OcaEventID& eventID);

    OcaONo GetEmitterONo() const { return m_emitterONo; }
    const OcaEventID& GetEventID() const { return m_eventID; }

private:
    friend class OcaRecord<OcaEvent>;
    static constexpr const char* FieldNames[] = {"emitterONo", "eventID"};
    auto Fields() const { return std::tie(m_emitterONo, m_eventID); }
    auto Fields() { return std::tie(m_emitterONo, m_eventID); }

    OcaONo m_emitterONo;
    OcaEventID m_eventID;
};

#endif // OCAEVENT_H
