#include "common/OCA/OCC/ControlDataTypes/OcaNetworkAddress.h"

#include <cstddef>
#include <string>

#include "common/Utilities/OcaAssert.h"

OcaNetworkAddress::OcaNetworkAddress()
    : IOcaMarshal(),
      m_value()
{
}

OcaNetworkAddress::OcaNetworkAddress(const OcaBlob& value)
    : IOcaMarshal(),
      m_value(value)
{
}

OcaNetworkAddress::OcaNetworkAddress(const OcaNetworkAddress& source)
    : IOcaMarshal(source),
      m_value(source.m_value)
{
}

OcaNetworkAddress::~OcaNetworkAddress()
{
}

OcaNetworkAddress& OcaNetworkAddress::operator=(const OcaNetworkAddress& source)
{
    if (this != &source)
    {
        m_value = source.m_value;
    }
    return *this;
}

bool OcaNetworkAddress::operator==(const OcaNetworkAddress& rhs) const
{
    return m_value == rhs.m_value;
}

bool OcaNetworkAddress::operator!=(const OcaNetworkAddress& rhs) const
{
    return !(*this == rhs);
}

void OcaNetworkAddress::SetValue(const OcaBlob& value)
{
    m_value = value;
}

void OcaNetworkAddress::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    m_value.Marshal(destination, writer);
}

bool OcaNetworkAddress::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    // The blob empties itself when it cannot be read.
    return m_value.Unmarshal(bytesLeft, source, reader);
}

OcaUint32 OcaNetworkAddress::GetSize(const IOcaWriter& writer) const
{
    return m_value.GetSize(writer);
}

OcaString OcaNetworkAddress::ToString() const
{
    return OcaString(std::string("value: {") + m_value.ToString().GetString() + "}");
}
