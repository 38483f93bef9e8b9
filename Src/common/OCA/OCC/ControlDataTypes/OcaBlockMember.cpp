#include "common/OCA/OCC/ControlDataTypes/OcaBlockMember.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaBlockMember::OcaBlockMember()
    : m_memberObjectIdentification(),
      m_containerObjectNumber(GetDefaultValue<OcaONo>())
{
}

OcaBlockMember::OcaBlockMember(const OcaObjectIdentification& memberObjectIdentification, OcaONo containerObjectNumber)
    : m_memberObjectIdentification(memberObjectIdentification),
      m_containerObjectNumber(containerObjectNumber)
{
}

bool OcaBlockMember::operator==(const OcaBlockMember& rhs) const
{
    return (m_memberObjectIdentification == rhs.m_memberObjectIdentification) &&
           (m_containerObjectNumber == rhs.m_containerObjectNumber);
}

OcaString OcaBlockMember::ToString() const
{
    return OcaString("memberObjectIdentification: {" + FieldText(m_memberObjectIdentification) + "}" +
                     ",containerONo: " + FieldText(m_containerObjectNumber));
}

void OcaBlockMember::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_memberObjectIdentification, m_containerObjectNumber);
}

bool OcaBlockMember::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_memberObjectIdentification, m_containerObjectNumber));
    if (!result)
    {
        *this = OcaBlockMember();
    }
    return result;
}

OcaUint32 OcaBlockMember::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_memberObjectIdentification, m_containerObjectNumber);
}
