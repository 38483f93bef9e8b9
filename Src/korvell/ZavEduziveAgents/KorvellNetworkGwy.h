/*
 * Class identity, under the agent class, of a gateway's vendor network agent; methods 1 and 2 get
 * and set the gateway role, and 3 gets peer info.
 */
#ifndef KORVELLNETWORKGWY_H
#define KORVELLNETWORKGWY_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "korvell/KorvellClassIdentity.h"

#define KORVELL_NETWORK_GWY_CLASSID OCA_AGENT_CLASSID, 32774

// The vendor network agent of a gateway.
class KorvellNetworkGwy
{
public:
    KORVELL_CLASS_IDENTITY_MEMBERS(OcaAgent, KORVELL_NETWORK_GWY_CLASSID)

    enum MethodIndex
    {
        GET_GATEWAY_ROLE = 1,
        SET_GATEWAY_ROLE = 2,
        GET_PEER_INFO = 3
    };
};

#endif // KORVELLNETWORKGWY_H
