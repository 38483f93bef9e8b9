#include "common/OCA/OCC/ControlDataTypes/OcaProtoSignalPath.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaProtoSignalPath::OcaProtoSignalPath()
    : m_sourceProtoPort(),
      m_sinkProtoPort()
{
}

OcaProtoSignalPath::OcaProtoSignalPath(const OcaProtoPort& sourceProtoPort, const OcaProtoPort& sinkProtoPort)
    : m_sourceProtoPort(sourceProtoPort),
      m_sinkProtoPort(sinkProtoPort)
{
}

bool OcaProtoSignalPath::operator==(const OcaProtoSignalPath& rhs) const
{
    return (m_sourceProtoPort == rhs.m_sourceProtoPort) &&
           (m_sinkProtoPort == rhs.m_sinkProtoPort);
}

OcaString OcaProtoSignalPath::ToString() const
{
    return OcaString("sourceProtoPort: {" + FieldText(m_sourceProtoPort) + "}" +
                     ",sinkProtoPort: {" + FieldText(m_sinkProtoPort) + "}");
}

void OcaProtoSignalPath::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_sourceProtoPort, m_sinkProtoPort);
}

bool OcaProtoSignalPath::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_sourceProtoPort, m_sinkProtoPort));
    if (!result)
    {
        *this = OcaProtoSignalPath();
    }
    return result;
}

OcaUint32 OcaProtoSignalPath::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_sourceProtoPort, m_sinkProtoPort);
}
