/*
 * Declares a record pairing a prototype object number with a class identification. OcaRecord
 * encodes, decodes, compares and prints the two in the order of Fields().
 */
#ifndef OCAPROTOOBJECTIDENTIFICATION_H
#define OCAPROTOOBJECTIDENTIFICATION_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"

// A prototype object number (inside a block factory) with the
// identification of the object's class.
class OcaProtoObjectIdentification : public OcaRecord<OcaProtoObjectIdentification>
{
public:
    OcaProtoObjectIdentification();
    OcaProtoObjectIdentification(OcaProtoONo protoONo, const OcaClassIdentification& classIdentification);

    OcaProtoONo GetPONo() const
    {
        return m_protoONo;
    }

    const OcaClassIdentification& GetClassIdentification() const
    {
        return m_classIdentification;
    }

private:
    friend class OcaRecord<OcaProtoObjectIdentification>;
    // Text field names follow the Fields() tie, so the output reads protoONo first, then
    // classIdentification.
    static constexpr const char* FieldNames[] = {"protoONo", "classIdentification"};
    auto Fields() const { return std::tie(m_protoONo, m_classIdentification); }
    auto Fields() { return std::tie(m_protoONo, m_classIdentification); }

    OcaProtoONo m_protoONo;
    OcaClassIdentification m_classIdentification;
};

#endif // OCAPROTOOBJECTIDENTIFICATION_H
