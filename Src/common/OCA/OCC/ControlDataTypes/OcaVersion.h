/*
 * Declares the version record, whose private fields OcaRecord reaches through friendship:
 * FieldNames and both Fields overloads list major, minor, build and component in the same order,
 * so a field added to one must be added to the others at the same position.
 */
#ifndef OCAVERSION_H
#define OCAVERSION_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaManagementDataTypes.h"

// Version of one component of a device: major.minor.build.
class OcaVersion : public OcaRecord<OcaVersion>
{
public:
    OcaVersion();
    OcaVersion(OcaUint32 major, OcaUint32 minor, OcaUint32 build, OcaComponent component);

    OcaUint32 GetMajor() const { return m_major; }
    OcaUint32 GetMinor() const { return m_minor; }
    OcaUint32 GetBuild() const { return m_build; }
    OcaComponent GetComponent() const { return m_component; }

    OcaString ToString() const override;

private:
    friend class OcaRecord<OcaVersion>;
    // Names for the plain text form; ToString writes its own.
    static constexpr const char* FieldNames[] = {"major", "minor", "build", "component"};
    // std::tie yields references, the const overload for reading the members and the other for
    // writing them in place.
    auto Fields() const { return std::tie(m_major, m_minor, m_build, m_component); }
    auto Fields() { return std::tie(m_major, m_minor, m_build, m_component); }

    OcaUint32 m_major;
    OcaUint32 m_minor;
    OcaUint32 m_build;
    OcaComponent m_component;
};

#endif // OCAVERSION_H
