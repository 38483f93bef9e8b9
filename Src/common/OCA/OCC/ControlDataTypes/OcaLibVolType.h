#ifndef OCALIBVOLTYPE_H
#define OCALIBVOLTYPE_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaOrganizationID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Type of a library volume: the organization that defines it and its number
// there. An all-zero authority means a standard type (OcaLibVolStandardTypeID).
class OcaLibVolType : public IOcaMarshal
{
public:
    OcaLibVolType();
    OcaLibVolType(const OcaOrganizationID& authority, OcaUint32 id);
    OcaLibVolType(const OcaLibVolType& source);
    virtual ~OcaLibVolType();

    OcaLibVolType& operator=(const OcaLibVolType& source);
    bool operator==(const OcaLibVolType& rhs) const;
    bool operator!=(const OcaLibVolType& rhs) const;

    const OcaOrganizationID& GetAuthority() const { return m_authority; }
    OcaUint32 GetID() const { return m_id; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual OcaString ToString() const;

private:
    OcaOrganizationID m_authority;
    OcaUint32 m_id;
};

#endif // OCALIBVOLTYPE_H
