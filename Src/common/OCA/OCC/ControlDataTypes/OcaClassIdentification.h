#ifndef OCACLASSIDENTIFICATION_H
#define OCACLASSIDENTIFICATION_H

#include "common/OCA/OCC/ControlDataTypes/OcaClassID.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"

// A class ID with the version of the class.
class OcaClassIdentification : public IOcaMarshal
{
public:
    OcaClassIdentification();
    OcaClassIdentification(const OcaClassID& classID, OcaClassVersionNumber classVersion);
    OcaClassIdentification(const OcaClassIdentification& source) = default;
    OcaClassIdentification& operator=(const OcaClassIdentification& source) = default;
    virtual ~OcaClassIdentification() {}

    const OcaClassID& GetClassID() const
    {
        return m_classID;
    }

    OcaClassVersionNumber GetClassVersion() const
    {
        return m_classVersion;
    }

    bool operator==(const OcaClassIdentification& rhs) const;
    bool operator!=(const OcaClassIdentification& rhs) const
    {
        return !(*this == rhs);
    }

    // "classID: {" class ID "},version: " version
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaClassID m_classID;
    OcaClassVersionNumber m_classVersion;
};

#endif // OCACLASSIDENTIFICATION_H
