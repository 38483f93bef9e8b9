/*
 * Adds up the transmit and receive error counts that the platform reports for each listed
 * interface, and asks the platform to clear those counts. Both functions visit every interface
 * even after one fails, logging each failure. Each of them succeeds when at least one interface
 * answers.
 */
#include "common/OCA/OCP.1/Ocp1NetworkStatistics.h"

#include "common/HostInterface/OCA/OCF/OcfLog.h"

OcaStatus Ocp1NetworkStatistics::Get(IOcp1Network& platform, const OcaList<Ocp1NetworkSystemInterfaceID>& interfaces,
                                     OcaNetworkStatistics& statistics)
{
    bool answered(false);
    OcaUint32 txErrors(0);
    OcaUint32 rxErrors(0);
    for (OcaUint16 position(0); position < interfaces.GetCount(); ++position)
    {
        const UINT32 interfaceIndex(interfaces.GetItem(position).GetInterfaceIndex());
        UINT32 tx(0);
        UINT32 rx(0);
        // An interface that fails adds nothing to the totals, but the others are still counted.
        if (platform.GetNetworkStatistics(interfaceIndex, tx, rx))
        {
            txErrors += tx;
            rxErrors += rx;
            answered = true;
        }
        else
        {
            OCA_LOG_WARNING_PARAMS("Unable to retrieve statistics for interface %u",
                                   static_cast<unsigned>(interfaceIndex));
        }
    }
    // An empty list also lands here, so it reports a status rather than zero counts.
    if (!answered)
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    // For example, two interfaces that answer 3/1 and 2/0 give 5 transmit errors and 1 receive
    // error.
    statistics = OcaNetworkStatistics(txErrors, rxErrors);
    return OCASTATUS_OK;
}

OcaStatus Ocp1NetworkStatistics::Reset(IOcp1Network& platform, const OcaList<Ocp1NetworkSystemInterfaceID>& interfaces)
{
    bool cleared(false);
    for (OcaUint16 position(0); position < interfaces.GetCount(); ++position)
    {
        const UINT32 interfaceIndex(interfaces.GetItem(position).GetInterfaceIndex());
        if (platform.ClearNetworkStatistics(interfaceIndex))
        {
            cleared = true;
        }
        else
        {
            OCA_LOG_WARNING_PARAMS("Unable to clear statistics for interface %u", static_cast<unsigned>(interfaceIndex));
        }
    }
    // A partial clear counts as success; an empty list, like a list where every interface fails,
    // gives the failure status.
    return cleared ? OCASTATUS_OK : OCASTATUS_PROCESSING_FAILED;
}
