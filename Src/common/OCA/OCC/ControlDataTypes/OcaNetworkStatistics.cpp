/*
 * Constructs network statistics; the default starts both packet error counters at zero, and the
 * other takes the transmit count first and the receive count second.
 */
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkStatistics.h"

#include <cstddef>
#include <string>

#include "common/OCA/OCC/ControlDataTypes/OcaFieldHelpers.h"
#include "common/Utilities/OcaAssert.h"

OcaNetworkStatistics::OcaNetworkStatistics()
    : m_txPacketErrors(0),
      m_rxPacketErrors(0)
{
}

OcaNetworkStatistics::OcaNetworkStatistics(OcaUint32 txPacketErrors, OcaUint32 rxPacketErrors)
    : m_txPacketErrors(txPacketErrors),
      m_rxPacketErrors(rxPacketErrors)
{
}
