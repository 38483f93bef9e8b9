#ifndef KORVELLMETADATA_H
#define KORVELLMETADATA_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "korvell/KorvellClassIdentity.h"

#define KORVELL_METADATA_CLASSID OCA_AGENT_CLASSID, 32768

// The metadata agent of an endpoint (object number 0x80000000 on the
// device). The controller has only its identity and indexes.
class KorvellMetadata
{
public:
    KORVELL_CLASS_IDENTITY_MEMBERS(OcaAgent, KORVELL_METADATA_CLASSID)

    // Properties whose changes the agent announces.
    enum PropertyIndex
    {
        GROUP_ASSIGNED = 1,
        GROUP_UNASSIGNED = 2,
        ZONE_IIR = 3,
        ZONE_FIR = 4,
        GROUP_IIR = 5,
        GROUP_FIR = 6,
        EP_IIR = 7,
        EP_FIR = 8,
        CO_IIR = 9,
        CO_FIR = 10,
        ZONE_FILTER_DELETED = 11,
        GROUP_FILTER_DELETED = 12,
        EP_FILTER_DELETED = 13,
        ZONE_ID_SET = 14,
        GRP_GAIN_SET = 15,
        ZN_GAIN_SET = 16,
        EP_GAIN_SET = 17,
        GRP_DLY_SET = 18,
        ZN_DLY_SET = 19,
        EP_DLY_SET = 20,
        GRP_MUTE_SET = 21,
        ZN_MUTE_SET = 22,
        EP_MUTE_SET = 23,
        ACTIVE_FILTER_IDX_SET = 24
    };
};

#endif // KORVELLMETADATA_H
