#include "common/OCA/OCC/ControlDataTypes/OcaPort.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaPort::OcaPort()
    : m_owner(GetDefaultValue<OcaONo>()),
      m_id(),
      m_name()
{
}

OcaPort::OcaPort(OcaONo owner, const OcaPortID& id, const OcaString& name)
    : m_owner(owner),
      m_id(id),
      m_name(name)
{
}

bool OcaPort::operator==(const OcaPort& rhs) const
{
    return (m_owner == rhs.m_owner) &&
           (m_id == rhs.m_id);
}

OcaString OcaPort::ToString() const
{
    return OcaString("owner: " + FieldText(m_owner) +
                     ",id: {" + FieldText(m_id) + "}" +
                     ",name: " + FieldText(m_name));
}

void OcaPort::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_owner, m_id, m_name);
}

bool OcaPort::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_owner, m_id, m_name));
    if (!result)
    {
        *this = OcaPort();
    }
    return result;
}

OcaUint32 OcaPort::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_owner, m_id, m_name);
}
