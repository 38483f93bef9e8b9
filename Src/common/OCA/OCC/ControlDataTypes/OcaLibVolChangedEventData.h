/*
 * Declares the volume-changed payload as a subclass of OcaEventData that adds a volume ID and a
 * change type, with getters only. It overrides every virtual for wire coding, size, comparison,
 * text and cloning, so each of these covers the two extra fields along with the event.
 */
#ifndef OCALIBVOLCHANGEDEVENTDATA_H
#define OCALIBVOLCHANGEDEVENTDATA_H

#include "common/OCA/OCC/ControlDataTypes/OcaEventData.h"
#include "common/OCA/OCC/ControlDataTypes/OcaEventSubscriptionDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolIdentifier.h"

// Payload of a library's volume-changed event: which volume, and how.
class OcaLibVolChangedEventData : public OcaEventData
{
public:
    // Volume ID 0 and the helpers' default change type.
    OcaLibVolChangedEventData();
    // The change type is taken as given.
    OcaLibVolChangedEventData(const OcaEvent& event, OcaLibVolID volumeID, OcaPropertyChangeType changeType);

    OcaLibVolID GetVolumeID() const { return m_volumeID; }
    OcaPropertyChangeType GetChangeType() const { return m_changeType; }

    void Marshal(OcaUint8** destination, const IOcaWriter& writer) const override;
    bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader) override;
    OcaUint32 GetSize(const IOcaWriter& writer) const override;
    bool operator==(const OcaEventData& rhs) const override;
    OcaString ToString() const override;
    std::unique_ptr<OcaEventData> Clone() const override;

protected:
    OcaLibVolChangedEventData(const OcaLibVolChangedEventData& source) = default;

private:
    OcaLibVolID m_volumeID;
    OcaPropertyChangeType m_changeType;
};

#endif // OCALIBVOLCHANGEDEVENTDATA_H
