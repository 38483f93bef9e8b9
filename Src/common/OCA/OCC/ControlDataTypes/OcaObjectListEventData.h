#ifndef OCAOBJECTLISTEVENTDATA_H
#define OCAOBJECTLISTEVENTDATA_H

#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"

// Payload carrying a list of object numbers after the event.
class OcaObjectListEventData : public OcaEventData
{
public:
    OcaObjectListEventData();
    OcaObjectListEventData(const OcaEvent& event, const OcaList<OcaUint32>& objectList);
    virtual ~OcaObjectListEventData();

    const OcaList<OcaUint32>& GetObjectList() const { return m_objectList; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual bool operator==(const OcaEventData& rhs) const;
    virtual OcaString ToString() const;
    virtual OcaEventData* Clone() const;

protected:
    OcaObjectListEventData(const OcaObjectListEventData& source);

private:
    OcaList<OcaUint32> m_objectList;
};

#endif // OCAOBJECTLISTEVENTDATA_H
