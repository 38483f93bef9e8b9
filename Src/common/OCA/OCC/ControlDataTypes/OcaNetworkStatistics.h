/*
 * Holds the transmit and receive packet error counts of a network as a record with getters. Fields
 * ties them, transmit first, for the befriended OcaRecord.
 */
#ifndef OCANETWORKSTATISTICS_H
#define OCANETWORKSTATISTICS_H

#include "common/OCA/OCC/ControlDataTypes/OcaRecord.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"

// Packet error counters of a network.
class OcaNetworkStatistics : public OcaRecord<OcaNetworkStatistics>
{
public:
    OcaNetworkStatistics();
    OcaNetworkStatistics(OcaUint32 txPacketErrors, OcaUint32 rxPacketErrors);

    OcaUint32 GetTxPacketErrors() const { return m_txPacketErrors; }
    OcaUint32 GetRxPacketErrors() const { return m_rxPacketErrors; }

private:
    friend class OcaRecord<OcaNetworkStatistics>;
    // Shorter than the member names, in the order Fields ties the two counters: transmit, then
    // receive.
    static constexpr const char* FieldNames[] = {"txErrors", "rxErrors"};
    auto Fields() const { return std::tie(m_txPacketErrors, m_rxPacketErrors); }
    auto Fields() { return std::tie(m_txPacketErrors, m_rxPacketErrors); }

    OcaUint32 m_txPacketErrors;
    OcaUint32 m_rxPacketErrors;
};

#endif // OCANETWORKSTATISTICS_H
