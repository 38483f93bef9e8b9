#ifndef OCAPROTOOBJECTIDENTIFICATION_H
#define OCAPROTOOBJECTIDENTIFICATION_H

#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"

// A prototype object number (inside a block factory) with the
// identification of the object's class.
class OcaProtoObjectIdentification : public IOcaMarshal
{
public:
    OcaProtoObjectIdentification();
    OcaProtoObjectIdentification(OcaProtoONo protoONo, const OcaClassIdentification& classIdentification);
    OcaProtoObjectIdentification(const OcaProtoObjectIdentification& source) = default;
    OcaProtoObjectIdentification& operator=(const OcaProtoObjectIdentification& source) = default;
    virtual ~OcaProtoObjectIdentification() {}

    OcaProtoONo GetPONo() const
    {
        return m_protoONo;
    }

    const OcaClassIdentification& GetClassIdentification() const
    {
        return m_classIdentification;
    }

    bool operator==(const OcaProtoObjectIdentification& rhs) const;
    bool operator!=(const OcaProtoObjectIdentification& rhs) const
    {
        return !(*this == rhs);
    }

    // "protoONo: " protoONo ",classIdentification: {" classIdentification "}"
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    // On failure every field goes back to its default.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaProtoONo m_protoONo;
    OcaClassIdentification m_classIdentification;
};

#endif // OCAPROTOOBJECTIDENTIFICATION_H
