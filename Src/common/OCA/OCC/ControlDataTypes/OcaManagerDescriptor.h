/*
 * Describes one manager as a record with read-only getters over four members. The private Fields
 * overloads tie the object number, name, class ID and version, in that order, for the befriended
 * OcaRecord. The const overload yields const references, and the non-const one lets the record
 * assign to the members.
 */
#ifndef OCAMANAGERDESCRIPTOR_H
#define OCAMANAGERDESCRIPTOR_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Describes one manager of a device: its object number, name and class.
class OcaManagerDescriptor : public OcaRecord<OcaManagerDescriptor>
{
public:
    OcaManagerDescriptor();
    OcaManagerDescriptor(OcaONo objectNumber, const OcaString& name, const OcaClassID& classID,
                         OcaClassVersionNumber classVersion);

    OcaONo GetObjectNumber() const { return m_objectNumber; }
    const OcaString& GetName() const { return m_name; }
    const OcaClassID& GetClassID() const { return m_classID; }
    OcaClassVersionNumber GetClassVersion() const { return m_classVersion; }

private:
    friend class OcaRecord<OcaManagerDescriptor>;
    // Listed in the same order as the members Fields ties; keep both lists aligned when a member
    // is added.
    static constexpr const char* FieldNames[] = {"objectNumber", "name", "classID", "classVersion"};
    auto Fields() const { return std::tie(m_objectNumber, m_name, m_classID, m_classVersion); }
    auto Fields() { return std::tie(m_objectNumber, m_name, m_classID, m_classVersion); }

    OcaONo m_objectNumber;
    OcaString m_name;
    OcaClassID m_classID;
    OcaClassVersionNumber m_classVersion;
};

#endif // OCAMANAGERDESCRIPTOR_H
