/*
 * Declares the property descriptor record. Its four fields are tied in wire order: property ID,
 * base data type, getter method ID, setter method ID. OcaRecord builds encoding, decoding, size,
 * equality and the named text form from that tie, and a failed decode resets the whole descriptor
 * to its default.
 */
#ifndef OCAPROPERTYDESCRIPTOR_H
#define OCAPROPERTYDESCRIPTOR_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMethodID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyID.h"

// Describes a property: its ID, base data type and the methods that get
// and set it.
class OcaPropertyDescriptor : public OcaRecord<OcaPropertyDescriptor>
{
public:
    OcaPropertyDescriptor();
    OcaPropertyDescriptor(const OcaPropertyID& propertyID, OcaBaseDataType baseDataType, const OcaMethodID& getterMethodID, const OcaMethodID& setterMethodID);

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

private:
    // Grants OcaRecord access to the private Fields() overloads and FieldNames.
    friend class OcaRecord<OcaPropertyDescriptor>;
    static constexpr const char* FieldNames[] = {"propertyID", "baseDataType", "getterMethodID", "setterMethodID"};
    auto Fields() const { return std::tie(m_propertyID, m_baseDataType, m_getterMethodID, m_setterMethodID); }
    // Decoding writes through this non-const tie, so adding a member here and in the const one
    // changes the wire form.
    auto Fields() { return std::tie(m_propertyID, m_baseDataType, m_getterMethodID, m_setterMethodID); }

    OcaPropertyID m_propertyID;
    OcaBaseDataType m_baseDataType;
    OcaMethodID m_getterMethodID;
    OcaMethodID m_setterMethodID;
};

#endif // OCAPROPERTYDESCRIPTOR_H
