#ifndef OCAPROPERTYDESCRIPTOR_H
#define OCAPROPERTYDESCRIPTOR_H

#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyID.h"

// Describes a property: its ID, base data type and the methods that get
// and set it.
class OcaPropertyDescriptor : public IOcaMarshal
{
public:
    OcaPropertyDescriptor();
    OcaPropertyDescriptor(const OcaPropertyID& propertyID, OcaBaseDataType baseDataType, const OcaMethodID& getterMethodID, const OcaMethodID& setterMethodID);
    OcaPropertyDescriptor(const OcaPropertyDescriptor& source) = default;
    OcaPropertyDescriptor& operator=(const OcaPropertyDescriptor& source) = default;
    virtual ~OcaPropertyDescriptor() {}

    const OcaPropertyID& GetPropertyID() const
    {
        return m_propertyID;
    }

    OcaBaseDataType GetBaseDataType() const
    {
        return m_baseDataType;
    }

    const OcaMethodID& GetGetterMethodID() const
    {
        return m_getterMethodID;
    }

    const OcaMethodID& GetSetterMethodID() const
    {
        return m_setterMethodID;
    }

    bool operator==(const OcaPropertyDescriptor& rhs) const;
    bool operator!=(const OcaPropertyDescriptor& rhs) const
    {
        return !(*this == rhs);
    }

    // "propertyID: {" propertyID "},baseDataType: " baseDataType ",getterMethodID: {" getterMethodID "},setterMethodID: {" setterMethodID "}"
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    // On failure every field goes back to its default.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaPropertyID m_propertyID;
    OcaBaseDataType m_baseDataType;
    OcaMethodID m_getterMethodID;
    OcaMethodID m_setterMethodID;
};

#endif // OCAPROPERTYDESCRIPTOR_H
