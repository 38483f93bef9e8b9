#ifndef KORVELLGWYMETADATA_H
#define KORVELLGWYMETADATA_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "korvell/KorvellClassIdentity.h"

#define KORVELL_GWY_METADATA_CLASSID OCA_AGENT_CLASSID, 32771

// The metadata agent of a gateway (object number 0x80000000 on the device).
// Its property indexes start at 1001 so that they never collide with the
// endpoint agent's, which shares definition level 3.
class KorvellGwyMetadata
{
public:
    KORVELL_CLASS_IDENTITY_MEMBERS(OcaAgent, KORVELL_GWY_METADATA_CLASSID)

    enum PropertyIndex
    {
        GWY_ZONE_IIR = 1001,
        GWY_GROUP_IIR = 1002,
        GWY_DM_IIR = 1003,
        GWY_CO_IIR = 1004,
        GWY_GROUP_IIR_DELETED = 1005,
        GWY_ZONE_IIR_DELETED = 1006,
        GWY_DM_IIR_DELETED = 1007,
        GWY_CO_DELETED = 1008,
        ZONE_ID_SET = 1009,
        GROUP_ASSIGNED = 1010,
        GROUP_UNASSIGNED = 1011,
        GWY_GRP_GAIN = 1012,
        GWY_ZN_GAIN = 1013,
        GWY_DM_GAIN = 1014,
        GWY_GRP_DLY = 1015,
        GWY_ZN_DLY = 1016,
        GWY_DM_DLY = 1017,
        GWY_GRP_MUTE = 1018,
        GWY_ZN_MUTE = 1019,
        GWY_DSP_MUTE = 1020
    };
};

#endif // KORVELLGWYMETADATA_H
