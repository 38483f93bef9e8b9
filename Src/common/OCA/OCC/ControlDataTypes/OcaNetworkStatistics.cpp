#include "common/OCA/OCC/ControlDataTypes/OcaNetworkStatistics.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaNetworkStatistics::OcaNetworkStatistics()
    : IOcaMarshal(),
      m_txPacketErrors(0),
      m_rxPacketErrors(0)
{
}

OcaNetworkStatistics::OcaNetworkStatistics(OcaUint32 txPacketErrors, OcaUint32 rxPacketErrors)
    : IOcaMarshal(),
      m_txPacketErrors(txPacketErrors),
      m_rxPacketErrors(rxPacketErrors)
{
}

OcaNetworkStatistics::OcaNetworkStatistics(const OcaNetworkStatistics& source)
    : IOcaMarshal(source),
      m_txPacketErrors(source.m_txPacketErrors),
      m_rxPacketErrors(source.m_rxPacketErrors)
{
}

OcaNetworkStatistics::~OcaNetworkStatistics()
{
}

OcaNetworkStatistics& OcaNetworkStatistics::operator=(const OcaNetworkStatistics& source)
{
    if (this != &source)
    {
        m_txPacketErrors = source.m_txPacketErrors;
        m_rxPacketErrors = source.m_rxPacketErrors;
    }
    return *this;
}

bool OcaNetworkStatistics::operator==(const OcaNetworkStatistics& rhs) const
{
    return (m_txPacketErrors == rhs.m_txPacketErrors) && (m_rxPacketErrors == rhs.m_rxPacketErrors);
}

bool OcaNetworkStatistics::operator!=(const OcaNetworkStatistics& rhs) const
{
    return !(*this == rhs);
}

void OcaNetworkStatistics::Marshal(OcaUint8** destination, const IOcaWriter& writer) const
{
    OCA_ASSERT(NULL != destination);
    MarshalFields(destination, writer, m_txPacketErrors, m_rxPacketErrors);
}

bool OcaNetworkStatistics::Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader)
{
    OCA_ASSERT(NULL != source);
    const bool result(UnmarshalFields(bytesLeft, source, reader, m_txPacketErrors, m_rxPacketErrors));
    if (!result)
    {
        *this = OcaNetworkStatistics();
    }
    return result;
}

OcaUint32 OcaNetworkStatistics::GetSize(const IOcaWriter& writer) const
{
    return GetSizeFields(writer, m_txPacketErrors, m_rxPacketErrors);
}

OcaString OcaNetworkStatistics::ToString() const
{
    return OcaString(std::string("txErrors: ") + ValueToString<OcaUint32>(m_txPacketErrors).GetString() +
                     ",rxErrors: " + ValueToString<OcaUint32>(m_rxPacketErrors).GetString());
}
