#include "common/OCA/OCC/ControlDataTypes/OcaProtoObjectIdentification.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaProtoObjectIdentification::OcaProtoObjectIdentification()
    : m_protoONo(GetDefaultValue<OcaProtoONo>()),
      m_classIdentification()
{
}

OcaProtoObjectIdentification::OcaProtoObjectIdentification(OcaProtoONo protoONo, const OcaClassIdentification& classIdentification)
    : m_protoONo(protoONo),
      m_classIdentification(classIdentification)
{
}

bool OcaProtoObjectIdentification::operator==(const OcaProtoObjectIdentification& rhs) const
{
    return (m_protoONo == rhs.m_protoONo) &&
           (m_classIdentification == rhs.m_classIdentification);
}

OcaString OcaProtoObjectIdentification::ToString() const
{
    return OcaString("protoONo: " + FieldText(m_protoONo) +
                     ",classIdentification: {" + FieldText(m_classIdentification) + "}");
}

void OcaProtoObjectIdentification::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_protoONo, m_classIdentification);
}

bool OcaProtoObjectIdentification::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_protoONo, m_classIdentification));
    if (!result)
    {
        *this = OcaProtoObjectIdentification();
    }
    return result;
}

OcaUint32 OcaProtoObjectIdentification::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_protoONo, m_classIdentification);
}
