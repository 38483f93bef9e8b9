#include "common/OCA/OCC/ControlDataTypes/OcaProtoPortID.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaProtoPortID::OcaProtoPortID()
    : m_mode(GetDefaultValue<OcaPortMode>()),
      m_index(GetDefaultValue<OcaUint16>())
{
}

OcaProtoPortID::OcaProtoPortID(OcaPortMode mode, OcaUint16 index)
    : m_mode(mode),
      m_index(index)
{
}

bool OcaProtoPortID::operator==(const OcaProtoPortID& rhs) const
{
    return (m_mode == rhs.m_mode) &&
           (m_index == rhs.m_index);
}

OcaString OcaProtoPortID::ToString() const
{
    return OcaString("mode: " + FieldText(m_mode) +
                     ",index: " + FieldText(m_index));
}

void OcaProtoPortID::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_mode, m_index);
}

bool OcaProtoPortID::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_mode, m_index));
    if (!result)
    {
        *this = OcaProtoPortID();
    }
    return result;
}

OcaUint32 OcaProtoPortID::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_mode, m_index);
}
