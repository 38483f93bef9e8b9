#ifndef OCALIBVOLIDENTIFIER_H
#define OCALIBVOLIDENTIFIER_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Number of a volume within its library object.
typedef OcaUint32 OcaLibVolID;

// Identifies one volume: the library object and the volume within it.
class OcaLibVolIdentifier : public IOcaMarshal
{
public:
    OcaLibVolIdentifier();
    OcaLibVolIdentifier(OcaONo library, OcaLibVolID id);
    OcaLibVolIdentifier(const OcaLibVolIdentifier& source);
    virtual ~OcaLibVolIdentifier();

    OcaLibVolIdentifier& operator=(const OcaLibVolIdentifier& source);
    bool operator==(const OcaLibVolIdentifier& rhs) const;
    bool operator!=(const OcaLibVolIdentifier& rhs) const;

    OcaONo GetLibrary() const { return m_library; }
    OcaLibVolID GetID() const { return m_id; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual OcaString ToString() const;

private:
    OcaONo m_library;
    OcaLibVolID m_id;
};

#endif // OCALIBVOLIDENTIFIER_H
