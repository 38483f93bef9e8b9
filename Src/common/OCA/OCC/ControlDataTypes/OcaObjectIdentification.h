#ifndef OCAOBJECTIDENTIFICATION_H
#define OCAOBJECTIDENTIFICATION_H

#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"

// An object number with the identification of the object's class.
class OcaObjectIdentification : public IOcaMarshal
{
public:
    OcaObjectIdentification();
    OcaObjectIdentification(OcaONo oNo, const OcaClassIdentification& classIdentification);
    OcaObjectIdentification(const OcaObjectIdentification& source) = default;
    OcaObjectIdentification& operator=(const OcaObjectIdentification& source) = default;
    virtual ~OcaObjectIdentification() {}

    OcaONo GetONo() const
    {
        return m_oNo;
    }

    const OcaClassIdentification& GetClassIdentification() const
    {
        return m_classIdentification;
    }

    bool operator==(const OcaObjectIdentification& rhs) const;
    bool operator!=(const OcaObjectIdentification& rhs) const
    {
        return !(*this == rhs);
    }

    // "oNo: " oNo ",classIdentification: {" classIdentification "}"
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    // On failure every field goes back to its default.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaONo m_oNo;
    OcaClassIdentification m_classIdentification;
};

#endif // OCAOBJECTIDENTIFICATION_H
