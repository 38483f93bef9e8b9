/*
 * Declares a record of a class ID and that class's version. OcaRecord is a friend and takes the
 * field list from Fields and the labels from FieldNames. The class ID precedes the version in the
 * tie. The names must stay at the same positions as the members.
 */
#ifndef OCACLASSIDENTIFICATION_H
#define OCACLASSIDENTIFICATION_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"

// A class ID with the version of the class.
class OcaClassIdentification : public OcaRecord<OcaClassIdentification>
{
public:
    OcaClassIdentification();
    OcaClassIdentification(const OcaClassID& classID, OcaClassVersionNumber classVersion);

    const OcaClassID& GetClassID() const
    {
        return m_classID;
    }

    OcaClassVersionNumber GetClassVersion() const
    {
        return m_classVersion;
    }

private:
    friend class OcaRecord<OcaClassIdentification>;
    static constexpr const char* FieldNames[] = {"classID", "version"};
    auto Fields() const { return std::tie(m_classID, m_classVersion); }
    auto Fields() { return std::tie(m_classID, m_classVersion); }

    OcaClassID m_classID;
    OcaClassVersionNumber m_classVersion;
};

#endif // OCACLASSIDENTIFICATION_H
