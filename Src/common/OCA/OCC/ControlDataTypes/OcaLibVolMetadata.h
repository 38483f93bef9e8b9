#ifndef OCALIBVOLMETADATA_H
#define OCALIBVOLMETADATA_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolType.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibraryDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTimePTP.h"

// Description of a library volume: name, type, access, version, creator and
// the time of its last change.
class OcaLibVolMetadata : public OcaRecord<OcaLibVolMetadata>
{
public:
    OcaLibVolMetadata();
    // Volumes built locally are either read-only or fully accessible.
    OcaLibVolMetadata(const OcaString& name, const OcaLibVolType& type, OcaLibAccess access, OcaUint32 version,
                      const OcaString& creator, const OcaTimePTP& update);

    const OcaString& GetName() const { return m_name; }
    const OcaLibVolType& GetType() const { return m_type; }
    OcaLibAccess GetAccess() const { return m_access; }
    OcaUint32 GetVersion() const { return m_version; }
    const OcaString& GetCreator() const { return m_creator; }
    const OcaTimePTP& GetUpdate() const { return m_update; }

    OcaString ToString() const override;

private:
    friend class OcaRecord<OcaLibVolMetadata>;
    // Names for the plain text form; ToString writes its own.
    static constexpr const char* FieldNames[] = {"name", "type", "access", "version", "creator", "update"};
    auto Fields() const { return std::tie(m_name, m_type, m_access, m_version, m_creator, m_update); }
    auto Fields() { return std::tie(m_name, m_type, m_access, m_version, m_creator, m_update); }

    OcaString m_name;
    OcaLibVolType m_type;
    OcaLibAccess m_access;
    OcaUint32 m_version;
    OcaString m_creator;
    OcaTimePTP m_update;
};

#endif // OCALIBVOLMETADATA_H
