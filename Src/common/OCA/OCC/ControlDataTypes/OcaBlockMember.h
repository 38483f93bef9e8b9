/*
 * Declares a record that pairs a member object's identification with the object number of the
 * block that contains it. OcaRecord is a friend and reads the private Fields and FieldNames. The
 * std::tie in Fields fixes the wire order, identification first and then the container ONo. Each
 * name in FieldNames must stay at the same position as its member in the tie.
 */
#ifndef OCABLOCKMEMBER_H
#define OCABLOCKMEMBER_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaObjectIdentification.h"

// A member object of a block together with the block that holds it.
class OcaBlockMember : public OcaRecord<OcaBlockMember>
{
public:
    OcaBlockMember();
    OcaBlockMember(const OcaObjectIdentification& memberObjectIdentification, OcaONo containerObjectNumber);

    const OcaObjectIdentification& GetMemberObjectIdentification() const
    {
        return m_memberObjectIdentification;
    }

    OcaONo GetContainerObjectNumber() const
    {
        return m_containerObjectNumber;
    }

private:
    friend class OcaRecord<OcaBlockMember>;
    static constexpr const char* FieldNames[] = {"memberObjectIdentification", "containerONo"};
    auto Fields() const { return std::tie(m_memberObjectIdentification, m_containerObjectNumber); }
    auto Fields() { return std::tie(m_memberObjectIdentification, m_containerObjectNumber); }

    OcaObjectIdentification m_memberObjectIdentification;
    OcaONo m_containerObjectNumber;
};

#endif // OCABLOCKMEMBER_H
