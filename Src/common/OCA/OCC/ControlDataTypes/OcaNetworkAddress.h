#ifndef OCANETWORKADDRESS_H
#define OCANETWORKADDRESS_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlob.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Address of a network endpoint; its content is defined by the protocol
// binding, so here it is an opaque blob.
class OcaNetworkAddress : public IOcaMarshal
{
public:
    OcaNetworkAddress();
    explicit OcaNetworkAddress(const OcaBlob& value);
    OcaNetworkAddress(const OcaNetworkAddress& source);
    virtual ~OcaNetworkAddress();

    OcaNetworkAddress& operator=(const OcaNetworkAddress& source);
    bool operator==(const OcaNetworkAddress& rhs) const;
    bool operator!=(const OcaNetworkAddress& rhs) const;

    const OcaBlob& GetValue() const { return m_value; }
    void SetValue(const OcaBlob& value);

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual OcaString ToString() const;

private:
    OcaBlob m_value;
};

#endif // OCANETWORKADDRESS_H
