/*
 * Declares the record for one block-search hit: object number, class identification, container
 * path, role and label. OcaRecord walks the tuple returned by Fields() to encode, decode, size,
 * compare and print it. The order in Fields() is therefore the wire order, and FieldNames must
 * match it position for position.
 */
#ifndef OCAOBJECTSEARCHRESULT_H
#define OCAOBJECTSEARCHRESULT_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaBlockMatrixDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassIdentification.h"

// One object found by a block search. All five fields always travel,
// whichever of them the search asked for.
class OcaObjectSearchResult : public OcaRecord<OcaObjectSearchResult>
{
public:
    OcaObjectSearchResult();
    OcaObjectSearchResult(OcaONo oNo, const OcaClassIdentification& classIdentification, const OcaONoPath& containerPath, const OcaString& role, const OcaString& label);

    OcaONo GetONo() const
    {
        return m_oNo;
    }

    const OcaClassIdentification& GetClassIdentification() const
    {
        return m_classIdentification;
    }

    const OcaONoPath& GetContainerPath() const
    {
        return m_containerPath;
    }

    const OcaString& GetRole() const
    {
        return m_role;
    }

    const OcaString& GetLabel() const
    {
        return m_label;
    }

private:
    // Lets the OcaRecord base reach the private Fields() overloads and FieldNames.
    friend class OcaRecord<OcaObjectSearchResult>;
    static constexpr const char* FieldNames[] = {"oNo", "classIdentification", "containerPath", "role", "label"};
    auto Fields() const { return std::tie(m_oNo, m_classIdentification, m_containerPath, m_role, m_label); }
    // Decoding writes through this non-const tie, so it must list the same members in the same
    // order as the const one.
    auto Fields() { return std::tie(m_oNo, m_classIdentification, m_containerPath, m_role, m_label); }

    OcaONo m_oNo;
    OcaClassIdentification m_classIdentification;
    OcaONoPath m_containerPath;
    OcaString m_role;
    OcaString m_label;
};

#endif // OCAOBJECTSEARCHRESULT_H
