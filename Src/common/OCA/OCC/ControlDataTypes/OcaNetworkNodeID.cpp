#include "common/OCA/OCC/ControlDataTypes/OcaNetworkNodeID.h"

#include <cstddef>
#include <string>

#include "common/Utilities/OcaAssert.h"

OcaNetworkNodeID::OcaNetworkNodeID()
    : IOcaMarshal(),
      m_value()
{
}

OcaNetworkNodeID::OcaNetworkNodeID(const OcaBlob& value)
    : IOcaMarshal(),
      m_value(value)
{
}

OcaNetworkNodeID::OcaNetworkNodeID(const OcaNetworkNodeID& source)
    : IOcaMarshal(source),
      m_value(source.m_value)
{
}

OcaNetworkNodeID::~OcaNetworkNodeID()
{
}

OcaNetworkNodeID& OcaNetworkNodeID::operator=(const OcaNetworkNodeID& source)
{
    if (this != &source)
    {
        m_value = source.m_value;
    }
    return *this;
}

bool OcaNetworkNodeID::operator==(const OcaNetworkNodeID& rhs) const
{
    return m_value == rhs.m_value;
}

bool OcaNetworkNodeID::operator!=(const OcaNetworkNodeID& rhs) const
{
    return !(*this == rhs);
}

void OcaNetworkNodeID::SetValue(const OcaBlob& value)
{
    m_value = value;
}

void OcaNetworkNodeID::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    m_value.Marshal(destination, writer);
}

bool OcaNetworkNodeID::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    // The blob empties itself when it cannot be read.
    return m_value.Unmarshal(bytesLeft, source, reader);
}

OcaUint32 OcaNetworkNodeID::GetSize(const IOcaWriter& writer) const
{
    return m_value.GetSize(writer);
}

OcaString OcaNetworkNodeID::ToString() const
{
    return OcaString(std::string("value: {") + m_value.ToString().GetString() + "}");
}
