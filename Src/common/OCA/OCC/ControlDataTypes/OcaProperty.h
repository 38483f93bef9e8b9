/*
 * Declares the property address record: object number, then descriptor. It is an OcaRecord, so its
 * wire form, size, comparison and text all follow the Fields() tie.
 */
#ifndef OCAPROPERTY_H
#define OCAPROPERTY_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaPropertyDescriptor.h"

// Address of a property: object number and property descriptor.
class OcaProperty : public OcaRecord<OcaProperty>
{
public:
    OcaProperty();
    OcaProperty(OcaONo oNo, const OcaPropertyDescriptor& descriptor);

    OcaONo GetONo() const
    {
        return m_oNo;
    }

    const OcaPropertyDescriptor& GetDescriptor() const
    {
        return m_descriptor;
    }

private:
    friend class OcaRecord<OcaProperty>;
    // Listed in the same order as Fields(), since the text pairs each name with a field by
    // position.
    static constexpr const char* FieldNames[] = {"ono", "descriptor"};
    auto Fields() const { return std::tie(m_oNo, m_descriptor); }
    auto Fields() { return std::tie(m_oNo, m_descriptor); }

    OcaONo m_oNo;
    OcaPropertyDescriptor m_descriptor;
};

#endif // OCAPROPERTY_H
