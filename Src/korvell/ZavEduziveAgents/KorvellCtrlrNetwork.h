#ifndef KORVELLCTRLRNETWORK_H
#define KORVELLCTRLRNETWORK_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "korvell/KorvellClassIdentity.h"

#define KORVELL_CTRLR_NETWORK_CLASSID OCA_AGENT_CLASSID, 32775

// The controller-network agent through which the controllers of one
// installation talk to each other.
class KorvellCtrlrNetwork
{
public:
    KORVELL_CLASS_IDENTITY_MEMBERS(OcaAgent, KORVELL_CTRLR_NETWORK_CLASSID)
};

#endif // KORVELLCTRLRNETWORK_H
