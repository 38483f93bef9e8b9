#ifndef OCAGLOBALBLOCKTYPEIDENTIFIER_H
#define OCAGLOBALBLOCKTYPEIDENTIFIER_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaOrganizationID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"

// Names a block type worldwide: the authority that defined it and its ID
// there; always seven bytes on the wire.
class OcaGlobalBlockTypeIdentifier : public OcaRecord<OcaGlobalBlockTypeIdentifier>
{
public:
    OcaGlobalBlockTypeIdentifier();
    OcaGlobalBlockTypeIdentifier(const OcaOrganizationID& authority, OcaUint32 id);

    const OcaOrganizationID& GetAuthority() const
    {
        return m_authority;
    }

    OcaUint32 GetID() const
    {
        return m_id;
    }

private:
    friend class OcaRecord<OcaGlobalBlockTypeIdentifier>;
    static constexpr const char* FieldNames[] = {"authority", "id"};
    auto Fields() const { return std::tie(m_authority, m_id); }
    auto Fields() { return std::tie(m_authority, m_id); }

    OcaOrganizationID m_authority;
    OcaUint32 m_id;
};

#endif // OCAGLOBALBLOCKTYPEIDENTIFIER_H
