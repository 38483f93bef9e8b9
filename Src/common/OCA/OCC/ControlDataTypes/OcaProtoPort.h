#ifndef OCAPROTOPORT_H
#define OCAPROTOPORT_H

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaProtoPortID.h"

// A port of a prototype object inside a block factory; unlike OcaPort the
// name takes part in equality.
class OcaProtoPort : public IOcaMarshal
{
public:
    OcaProtoPort();
    OcaProtoPort(OcaProtoONo owner, const OcaProtoPortID& protoID, const OcaString& name);
    OcaProtoPort(const OcaProtoPort& source) = default;
    OcaProtoPort& operator=(const OcaProtoPort& source) = default;
    virtual ~OcaProtoPort() {}

    OcaProtoONo GetOwner() const
    {
        return m_owner;
    }

    const OcaProtoPortID& GetProtoID() const
    {
        return m_protoID;
    }

    const OcaString& GetName() const
    {
        return m_name;
    }

    bool operator==(const OcaProtoPort& rhs) const;
    bool operator!=(const OcaProtoPort& rhs) const
    {
        return !(*this == rhs);
    }

    // "owner: " owner ",protoID: {" protoID "},name: " name
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    // On failure every field goes back to its default.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaProtoONo m_owner;
    OcaProtoPortID m_protoID;
    OcaString m_name;
};

#endif // OCAPROTOPORT_H
