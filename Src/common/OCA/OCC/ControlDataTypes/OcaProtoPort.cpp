#include "common/OCA/OCC/ControlDataTypes/OcaProtoPort.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaProtoPort::OcaProtoPort()
    : m_owner(GetDefaultValue<OcaProtoONo>()),
      m_protoID(),
      m_name()
{
}

OcaProtoPort::OcaProtoPort(OcaProtoONo owner, const OcaProtoPortID& protoID, const OcaString& name)
    : m_owner(owner),
      m_protoID(protoID),
      m_name(name)
{
}

bool OcaProtoPort::operator==(const OcaProtoPort& rhs) const
{
    return (m_owner == rhs.m_owner) &&
           (m_protoID == rhs.m_protoID) &&
           (m_name == rhs.m_name);
}

OcaString OcaProtoPort::ToString() const
{
    return OcaString("owner: " + FieldText(m_owner) +
                     ",protoID: {" + FieldText(m_protoID) + "}" +
                     ",name: " + FieldText(m_name));
}

void OcaProtoPort::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_owner, m_protoID, m_name);
}

bool OcaProtoPort::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_owner, m_protoID, m_name));
    if (!result)
    {
        *this = OcaProtoPort();
    }
    return result;
}

OcaUint32 OcaProtoPort::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_owner, m_protoID, m_name);
}
