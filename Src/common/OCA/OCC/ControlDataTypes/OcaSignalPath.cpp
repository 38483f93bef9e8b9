#include "common/OCA/OCC/ControlDataTypes/OcaSignalPath.h"

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaSignalPath::OcaSignalPath()
    : m_sourcePort(),
      m_sinkPort()
{
}

OcaSignalPath::OcaSignalPath(const OcaPort& sourcePort, const OcaPort& sinkPort)
    : m_sourcePort(sourcePort),
      m_sinkPort(sinkPort)
{
}

bool OcaSignalPath::operator==(const OcaSignalPath& rhs) const
{
    return (m_sourcePort == rhs.m_sourcePort) &&
           (m_sinkPort == rhs.m_sinkPort);
}

OcaString OcaSignalPath::ToString() const
{
    return OcaString("sourcePort: {" + FieldText(m_sourcePort) + "}" +
                     ",sinkPort: {" + FieldText(m_sinkPort) + "}");
}

void OcaSignalPath::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_sourcePort, m_sinkPort);
}

bool OcaSignalPath::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_sourcePort, m_sinkPort));
    if (!result)
    {
        *this = OcaSignalPath();
    }
    return result;
}

OcaUint32 OcaSignalPath::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_sourcePort, m_sinkPort);
}
