#ifndef OCAMANAGERDESCRIPTOR_H
#define OCAMANAGERDESCRIPTOR_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaClassID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Describes one manager of a device: its object number, name and class.
class OcaManagerDescriptor : public IOcaMarshal
{
public:
    OcaManagerDescriptor();
    OcaManagerDescriptor(OcaONo objectNumber, const OcaString& name, const OcaClassID& classID,
                         OcaClassVersionNumber classVersion);
    OcaManagerDescriptor(const OcaManagerDescriptor& source);
    virtual ~OcaManagerDescriptor();

    OcaManagerDescriptor& operator=(const OcaManagerDescriptor& source);
    bool operator==(const OcaManagerDescriptor& rhs) const;
    bool operator!=(const OcaManagerDescriptor& rhs) const;

    OcaONo GetObjectNumber() const { return m_objectNumber; }
    const OcaString& GetName() const { return m_name; }
    const OcaClassID& GetClassID() const { return m_classID; }
    OcaClassVersionNumber GetClassVersion() const { return m_classVersion; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual OcaString ToString() const;

private:
    OcaONo m_objectNumber;
    OcaString m_name;
    OcaClassID m_classID;
    OcaClassVersionNumber m_classVersion;
};

#endif // OCAMANAGERDESCRIPTOR_H
