#include "common/OCA/OCC/ControlDataTypes/OcaPortID.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaPortID::OcaPortID()
    : m_mode(GetDefaultValue<OcaPortMode>()),
      m_index(GetDefaultValue<OcaUint16>())
{
}

OcaPortID::OcaPortID(OcaPortMode mode, OcaUint16 index)
    : m_mode(mode),
      m_index(index)
{
    OCA_ASSERT(m_mode > 0);
    OCA_ASSERT(m_mode < OCAPORTMODE_MAXIMUM);
}

bool OcaPortID::operator==(const OcaPortID& rhs) const
{
    return (m_mode == rhs.m_mode) &&
           (m_index == rhs.m_index);
}

OcaString OcaPortID::ToString() const
{
    return OcaString("mode: " + FieldText(m_mode) +
                     ",index: " + FieldText(m_index));
}

void OcaPortID::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_mode, m_index);
}

bool OcaPortID::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_mode, m_index));
    if (!result)
    {
        *this = OcaPortID();
    }
    return result;
}

OcaUint32 OcaPortID::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_mode, m_index);
}
