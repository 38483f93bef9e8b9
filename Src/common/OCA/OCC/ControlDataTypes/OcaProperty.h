#ifndef OCAPROPERTY_H
#define OCAPROPERTY_H

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyDescriptor.h"

// Address of a property: object number and property descriptor.
class OcaProperty : public IOcaMarshal
{
public:
    OcaProperty();
    OcaProperty(OcaONo oNo, const OcaPropertyDescriptor& descriptor);
    OcaProperty(const OcaProperty& source) = default;
    OcaProperty& operator=(const OcaProperty& source) = default;
    virtual ~OcaProperty() {}

    OcaONo GetONo() const
    {
        return m_oNo;
    }

    const OcaPropertyDescriptor& GetDescriptor() const
    {
        return m_descriptor;
    }

    bool operator==(const OcaProperty& rhs) const;
    bool operator!=(const OcaProperty& rhs) const
    {
        return !(*this == rhs);
    }

    // "ono: " oNo ",descriptor: {" descriptor "}"
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    // On failure every field goes back to its default.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaONo m_oNo;
    OcaPropertyDescriptor m_descriptor;
};

#endif // OCAPROPERTY_H
