#ifndef OCANETWORKNODEID_H
#define OCANETWORKNODEID_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Identity of a node on a network; its content is defined by the protocol
// binding, so here it is an opaque blob.
class OcaNetworkNodeID : public IOcaMarshal
{
public:
    OcaNetworkNodeID();
    explicit OcaNetworkNodeID(const OcaBlob& value);
    OcaNetworkNodeID(const OcaNetworkNodeID& source);
    virtual ~OcaNetworkNodeID();

    OcaNetworkNodeID& operator=(const OcaNetworkNodeID& source);
    bool operator==(const OcaNetworkNodeID& rhs) const;
    bool operator!=(const OcaNetworkNodeID& rhs) const;

    const OcaBlob& GetValue() const { return m_value; }
    void SetValue(const OcaBlob& value);

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual OcaString ToString() const;

private:
    OcaBlob m_value;
};

#endif // OCANETWORKNODEID_H
