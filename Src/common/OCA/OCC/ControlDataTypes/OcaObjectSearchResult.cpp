#include "common/OCA/OCC/ControlDataTypes/OcaObjectSearchResult.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaObjectSearchResult::OcaObjectSearchResult()
    : m_oNo(GetDefaultValue<OcaONo>()),
      m_classIdentification(),
      m_containerPath(),
      m_role(),
      m_label()
{
}

OcaObjectSearchResult::OcaObjectSearchResult(OcaONo oNo, const OcaClassIdentification& classIdentification, const OcaONoPath& containerPath, const OcaString& role, const OcaString& label)
    : m_oNo(oNo),
      m_classIdentification(classIdentification),
      m_containerPath(containerPath),
      m_role(role),
      m_label(label)
{
}

bool OcaObjectSearchResult::operator==(const OcaObjectSearchResult& rhs) const
{
    return (m_oNo == rhs.m_oNo) &&
           (m_classIdentification == rhs.m_classIdentification) &&
           (m_containerPath == rhs.m_containerPath) &&
           (m_role == rhs.m_role) &&
           (m_label == rhs.m_label);
}

OcaString OcaObjectSearchResult::ToString() const
{
    return OcaString("oNo: " + FieldText(m_oNo) +
                     ",classIdentification: {" + FieldText(m_classIdentification) + "}" +
                     ",containerPath: {" + FieldText(m_containerPath) + "}" +
                     ",role: " + FieldText(m_role) +
                     ",label: " + FieldText(m_label));
}

void OcaObjectSearchResult::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_oNo, m_classIdentification, m_containerPath, m_role, m_label);
}

bool OcaObjectSearchResult::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_oNo, m_classIdentification, m_containerPath, m_role, m_label));
    if (!result)
    {
        *this = OcaObjectSearchResult();
    }
    return result;
}

OcaUint32 OcaObjectSearchResult::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_oNo, m_classIdentification, m_containerPath, m_role, m_label);
}
