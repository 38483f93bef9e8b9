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

    // Methods of the agent; the controller sends 1, 2, 3 and 7.
    enum MethodIndex
    {
        GET_PEER_INFO = 1,
        GET_MAC_ADDRESS = 2,
        GET_LAN_STATUS = 3,
        GET_LAN_STREAM_CONNECTIONS = 4,
        GET_LAN_CTRL_AND_LATENCY = 5,
        GET_NUM_OUTPUT_CHANNELS = 7,
        GET_AMP_MODULES_IN_USE = 8
    };
};

#endif // KORVELLNETWORK_H
