#ifndef OCAEVENTDATA_H
#define OCAEVENTDATA_H

#include <memory>

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEvent.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Base of every event payload, and itself the payload of an event that
// carries nothing but its identity. Every payload starts with its event on
// the wire. Payloads are copied through Clone.
class OcaEventData : public IOcaMarshal
{
public:
    OcaEventData();
    explicit OcaEventData(const OcaEvent& event);

    const OcaEvent& GetEvent() const { return m_event; }

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override;
    OcaUint32 GetSize(const IOcaWriter& writer) const override;

    // Compares the events only, whatever the class of rhs; payload classes
    // also require rhs to be of their own class.
    virtual bool operator==(const OcaEventData& rhs) const;
    bool operator!=(const OcaEventData& rhs) const;

    virtual OcaString ToString() const;

    // A new heap copy of the same class; the caller owns it.
    virtual std::unique_ptr<OcaEventData> Clone() const;

protected:
    OcaEventData(const OcaEventData& source) = default;
    OcaEventData& operator=(const OcaEventData& source) = default;
    OcaEventData(OcaEventData&& source) = default;
    OcaEventData& operator=(OcaEventData&& source) = default;

    // Resets the event after a failed decode of a payload.
    void ResetEvent();

    OcaEvent m_event;
};

#endif // OCAEVENTDATA_H
