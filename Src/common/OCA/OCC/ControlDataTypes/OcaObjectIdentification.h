/*
 * Identifies an object by its number together with its class identification, as a record with
 * read-only getters. Fields ties the two members, object number first, for the befriended
 * OcaRecord.
 */
#ifndef OCAOBJECTIDENTIFICATION_H
#define OCAOBJECTIDENTIFICATION_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"

// An object number with the identification of the object's class.
class OcaObjectIdentification : public OcaRecord<OcaObjectIdentification>
{
public:
    OcaObjectIdentification();
    OcaObjectIdentification(OcaONo oNo, const OcaClassIdentification& classIdentification);

    OcaONo GetONo() const
    {
        return m_oNo;
    }

    const OcaClassIdentification& GetClassIdentification() const
    {
        return m_classIdentification;
    }

private:
    friend class OcaRecord<OcaObjectIdentification>;
    // Same order as Fields: object number, then class identification; keep both lists aligned.
    static constexpr const char* FieldNames[] = {"oNo", "classIdentification"};
    auto Fields() const { return std::tie(m_oNo, m_classIdentification); }
    auto Fields() { return std::tie(m_oNo, m_classIdentification); }

    OcaONo m_oNo;
    OcaClassIdentification m_classIdentification;
};

#endif // OCAOBJECTIDENTIFICATION_H
