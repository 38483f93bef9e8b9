/*
 * Declares an event payload that pairs an event with a list of OcaUint32 object numbers. The
 * OcaListEventData<OcaUint32> base stores and serializes both.
 */
#ifndef OCAOBJECTLISTEVENTDATA_H
#define OCAOBJECTLISTEVENTDATA_H

#include "common/OCA/OCC/ControlDataTypes/OcaListEventData.h"

// Payload carrying a list of object numbers after the event.
class OcaObjectListEventData : public OcaListEventData<OcaUint32>
{
public:
    OcaObjectListEventData();
    OcaObjectListEventData(const OcaEvent& event, const OcaList<OcaUint32>& objectList);

    // Forwards to the base's GetList under the object-list name.
    const OcaList<OcaUint32>& GetObjectList() const { return GetList(); }

    OcaString ToString() const override;
    std::unique_ptr<OcaEventData> Clone() const override;

protected:
    OcaObjectListEventData(const OcaObjectListEventData& source) = default;
};

#endif // OCAOBJECTLISTEVENTDATA_H
