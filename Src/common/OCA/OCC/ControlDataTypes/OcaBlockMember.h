#ifndef OCABLOCKMEMBER_H
#define OCABLOCKMEMBER_H

#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObjectIdentification.h"

// A member object of a block together with the block that holds it.
class OcaBlockMember : public IOcaMarshal
{
public:
    OcaBlockMember();
    OcaBlockMember(const OcaObjectIdentification& memberObjectIdentification, OcaONo containerObjectNumber);
    OcaBlockMember(const OcaBlockMember& source) = default;
    OcaBlockMember& operator=(const OcaBlockMember& source) = default;
    virtual ~OcaBlockMember() {}

    const OcaObjectIdentification& GetMemberObjectIdentification() const
    {
        return m_memberObjectIdentification;
    }

    OcaONo GetContainerObjectNumber() const
    {
        return m_containerObjectNumber;
    }

    bool operator==(const OcaBlockMember& rhs) const;
    bool operator!=(const OcaBlockMember& rhs) const
    {
        return !(*this == rhs);
    }

    // "memberObjectIdentification: {" memberObjectIdentification "},containerONo: " containerObjectNumber
    virtual OcaString ToString() const;

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    // On failure every field goes back to its default.
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;

private:
    OcaObjectIdentification m_memberObjectIdentification;
    OcaONo m_containerObjectNumber;
};

#endif // OCABLOCKMEMBER_H
