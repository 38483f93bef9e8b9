#ifndef OCALIBVOLTYPE_H
#define OCALIBVOLTYPE_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaOrganizationID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Type of a library volume: the organization that defines it and its number
// there. An all-zero authority means a standard type (OcaLibVolStandardTypeID).
class OcaLibVolType : public OcaRecord<OcaLibVolType>
{
public:
    OcaLibVolType();
    OcaLibVolType(const OcaOrganizationID& authority, OcaUint32 id);

    const OcaOrganizationID& GetAuthority() const { return m_authority; }
    OcaUint32 GetID() const { return m_id; }

    OcaString ToString() const override;

private:
    friend class OcaRecord<OcaLibVolType>;
    // Names for the plain text form; ToString writes its own.
    static constexpr const char* FieldNames[] = {"authority", "id"};
    auto Fields() const { return std::tie(m_authority, m_id); }
    auto Fields() { return std::tie(m_authority, m_id); }

    OcaOrganizationID m_authority;
    OcaUint32 m_id;
};

#endif // OCALIBVOLTYPE_H
