#ifndef KORVELLNETWORK_H
#define KORVELLNETWORK_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "korvell/KorvellClassIdentity.h"

#define KORVELL_NETWORK_CLASSID OCA_AGENT_CLASSID, 32772

// The vendor network agent of an endpoint.
class KorvellNetwork
{
public:
    KORVELL_CLASS_IDENTITY_MEMBERS(OcaAgent, KORVELL_NETWORK_CLASSID)
};

#endif // KORVELLNETWORK_H
