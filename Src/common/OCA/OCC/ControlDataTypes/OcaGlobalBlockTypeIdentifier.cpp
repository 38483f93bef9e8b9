#include "common/OCA/OCC/ControlDataTypes/OcaGlobalBlockTypeIdentifier.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaGlobalBlockTypeIdentifier::OcaGlobalBlockTypeIdentifier()
    : m_authority(),
      m_id(GetDefaultValue<OcaUint32>())
{
}

OcaGlobalBlockTypeIdentifier::OcaGlobalBlockTypeIdentifier(const OcaOrganizationID& authority, OcaUint32 id)
    : m_authority(authority),
      m_id(id)
{
}

bool OcaGlobalBlockTypeIdentifier::operator==(const OcaGlobalBlockTypeIdentifier& rhs) const
{
    return (m_authority == rhs.m_authority) &&
           (m_id == rhs.m_id);
}

OcaString OcaGlobalBlockTypeIdentifier::ToString() const
{
    return OcaString("authority: {" + FieldText(m_authority) + "}" +
                     ",id: " + FieldText(m_id));
}

void OcaGlobalBlockTypeIdentifier::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_authority, m_id);
}

bool OcaGlobalBlockTypeIdentifier::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_authority, m_id));
    if (!result)
    {
        *this = OcaGlobalBlockTypeIdentifier();
    }
    return result;
}

OcaUint32 OcaGlobalBlockTypeIdentifier::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_authority, m_id);
}
