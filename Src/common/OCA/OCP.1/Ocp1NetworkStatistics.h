#ifndef OCP1NETWORKSTATISTICS_H
#define OCP1NETWORKSTATISTICS_H

#include "common/HostInterface/OCA/OCP.1/IOcp1Network.h"
#include "common/OCA/OCC/ControlDataTypes/OcaFrameworkDataTypes.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaNetworkStatistics.h"
#include "common/OCA/OCP.1/Ocp1NetworkSystemInterfaceID.h"

// The packet error counts of the network's interfaces, added up, as the
// platform keeps them.
class Ocp1NetworkStatistics
{
public:
    // The sums over the interfaces that answer; 8 (and the value unchanged)
    // when none does.
    static OcaStatus Get(IOcp1Network& platform, const OcaList<Ocp1NetworkSystemInterfaceID>& interfaces,
                         OcaNetworkStatistics& statistics);
    // Clears the counts of every interface; 10 when none clears.
    static OcaStatus Reset(IOcp1Network& platform, const OcaList<Ocp1NetworkSystemInterfaceID>& interfaces);
};

#endif // OCP1NETWORKSTATISTICS_H
