#include "common/OCA/OCC/ControlDataTypes/OcaObjectIdentification.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaObjectIdentification::OcaObjectIdentification()
    : m_oNo(GetDefaultValue<OcaONo>()),
      m_classIdentification()
{
}

OcaObjectIdentification::OcaObjectIdentification(OcaONo oNo, const OcaClassIdentification& classIdentification)
    : m_oNo(oNo),
      m_classIdentification(classIdentification)
{
}

bool OcaObjectIdentification::operator==(const OcaObjectIdentification& rhs) const
{
    return (m_oNo == rhs.m_oNo) &&
           (m_classIdentification == rhs.m_classIdentification);
}

OcaString OcaObjectIdentification::ToString() const
{
    return OcaString("oNo: " + FieldText(m_oNo) +
                     ",classIdentification: {" + FieldText(m_classIdentification) + "}");
}

void OcaObjectIdentification::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_oNo, m_classIdentification);
}

bool OcaObjectIdentification::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_oNo, m_classIdentification));
    if (!result)
    {
        *this = OcaObjectIdentification();
    }
    return result;
}

OcaUint32 OcaObjectIdentification::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_oNo, m_classIdentification);
}
