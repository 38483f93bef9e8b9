#ifndef OCAGLOBALBLOCKTYPEIDENTIFIER_H
#define OCAGLOBALBLOCKTYPEIDENTIFIER_H

#include "common/OCA/OCC/ControlDataTypes/OcaOrganizationID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTemplateHelpers.h"

// Names a block type worldwide: the authority that defined it and its ID
// there; always seven bytes on the wire.
class OcaGlobalBlockTypeIdentifier : public IOcaMarshal
{
public:
    OcaGlobalBlockTypeIdentifier();
    OcaGlobalBlockTypeIdentifier(const OcaOrganizationID& authority, OcaUint32 id);
    OcaGlobalBlockTypeIdentifier(const OcaGlobalBlockTypeIdentifier& source) = default;
    OcaGlobalBlockTypeIdentifier& operator=(const OcaGlobalBlockTypeIdentifier& source) = default;
    virtual ~OcaGlobalBlockTypeIdentifier() {}

    const OcaOrganizationID& GetAuthority() const
    {
        return m_authority;
    }

    OcaUint32 GetID() const
    {
        return m_id;
    }

    bool operator==(const OcaGlobalBlockTypeIdentifier& rhs) const;
    bool operator!=(const OcaGlobalBlockTypeIdentifier& rhs) const
    {
        return !(*this == rhs);
    }

    // "authority: {" authority "},id: " id
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    // On failure every field goes back to its default.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaOrganizationID m_authority;
    OcaUint32 m_id;
};

#endif // OCAGLOBALBLOCKTYPEIDENTIFIER_H
