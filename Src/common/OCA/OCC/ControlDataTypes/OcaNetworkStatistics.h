#ifndef OCANETWORKSTATISTICS_H
#define OCANETWORKSTATISTICS_H

#include "common/OCA/OCC/ControlDataTypes/IOcaMarshal.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Packet error counters of a network.
class OcaNetworkStatistics : public IOcaMarshal
{
public:
    OcaNetworkStatistics();
    OcaNetworkStatistics(OcaUint32 txPacketErrors, OcaUint32 rxPacketErrors);
    OcaNetworkStatistics(const OcaNetworkStatistics& source);
    virtual ~OcaNetworkStatistics();

    OcaNetworkStatistics& operator=(const OcaNetworkStatistics& source);
    bool operator==(const OcaNetworkStatistics& rhs) const;
    bool operator!=(const OcaNetworkStatistics& rhs) const;

    OcaUint32 GetTxPacketErrors() const { return m_txPacketErrors; }
    OcaUint32 GetRxPacketErrors() const { return m_rxPacketErrors; }

    virtual void Marshal(OcaUint8** destination, const IOcaWriter& writer) const;
    virtual bool Unmarshal(OcaUint32& bytesLeft, const OcaUint8** source, const IOcaReader& reader);
    virtual OcaUint32 GetSize(const IOcaWriter& writer) const;
    virtual OcaString ToString() const;

private:
    OcaUint32 m_txPacketErrors;
    OcaUint32 m_rxPacketErrors;
};

#endif // OCANETWORKSTATISTICS_H
