#ifndef OCALIBVOLMETADATA_H
#define OCALIBVOLMETADATA_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibVolType.h"
#include "common/OCA/OCC/ControlDataTypes/OcaLibraryDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "common/OCA/OCC/ControlDataTypes/OcaTimePTP.h"

// Description of a library volume: name, type, access, version, creator and
// the time of its last change.
class OcaLibVolMetadata : public IOcaMarshal
{
public:
    OcaLibVolMetadata();
    // Volumes built locally are either read-only or fully accessible.
    OcaLibVolMetadata(const OcaString& name, const OcaLibVolType& type, OcaLibAccess access, OcaUint32 version,
                      const OcaString& creator, const OcaTimePTP& update);
    OcaLibVolMetadata(const OcaLibVolMetadata& source);
    virtual ~OcaLibVolMetadata();

    OcaLibVolMetadata& operator=(const OcaLibVolMetadata& source);
    bool operator==(const OcaLibVolMetadata& rhs) const;
    bool operator!=(const OcaLibVolMetadata& rhs) const;

    const OcaString& GetName() const { return m_name; }
    const OcaLibVolType& GetType() const { return m_type; }
    OcaLibAccess GetAccess() const { return m_access; }
    OcaUint32 GetVersion() const { return m_version; }
    const OcaString& GetCreator() const { return m_creator; }
    const OcaTimePTP& GetUpdate() const { return m_update; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual OcaString ToString() const;

private:
    OcaString m_name;
    OcaLibVolType m_type;
    OcaLibAccess m_access;
    OcaUint32 m_version;
    OcaString m_creator;
    OcaTimePTP m_update;
};

#endif // OCALIBVOLMETADATA_H
