#ifndef OCAOBSERVATIONLISTEVENTDATA_H
#define OCAOBSERVATIONLISTEVENTDATA_H

#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"

// Payload of an observer list's observations: the readings after the event.
class OcaObservationListEventData : public OcaEventData
{
public:
    OcaObservationListEventData();
    OcaObservationListEventData(const OcaEvent& event, const OcaList<OcaFloat64>& readings);
    virtual ~OcaObservationListEventData();

    const OcaList<OcaFloat64>& GetReadings() const { return m_readings; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual bool operator==(const OcaEventData& rhs) const;
    virtual OcaString ToString() const;
    virtual OcaEventData* Clone() const;

protected:
    OcaObservationListEventData(const OcaObservationListEventData& source);

private:
    OcaList<OcaFloat64> m_readings;
};

#endif // OCAOBSERVATIONLISTEVENTDATA_H
