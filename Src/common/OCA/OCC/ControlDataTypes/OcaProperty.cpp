#include "common/OCA/OCC/ControlDataTypes/OcaProperty.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaProperty::OcaProperty()
    : m_oNo(GetDefaultValue<OcaONo>()),
      m_descriptor()
{
}

OcaProperty::OcaProperty(OcaONo oNo, const OcaPropertyDescriptor& descriptor)
    : m_oNo(oNo),
      m_descriptor(descriptor)
{
}

bool OcaProperty::operator==(const OcaProperty& rhs) const
{
    return (m_oNo == rhs.m_oNo) &&
           (m_descriptor == rhs.m_descriptor);
}

OcaString OcaProperty::ToString() const
{
    return OcaString("ono: " + FieldText(m_oNo) +
                     ",descriptor: {" + FieldText(m_descriptor) + "}");
}

void OcaProperty::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_oNo, m_descriptor);
}

bool OcaProperty::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_oNo, m_descriptor));
    if (!result)
    {
        *this = OcaProperty();
    }
    return result;
}

OcaUint32 OcaProperty::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_oNo, m_descriptor);
}
