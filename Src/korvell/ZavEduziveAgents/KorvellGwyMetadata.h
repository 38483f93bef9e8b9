/*
 * Declares the gateway metadata agent's identity and its numbering: a class id, 50 method indexes
 * and 20 property indexes, with no members of its own. KorvellGwyMetadataDeclaration binds each
 * method index to a parameter shape and each announcing property index to a value type, so both
 * must change together. Method indexes run 1 to 50 without gaps, and property indexes run 1001 to
 * 1020.
 */
#ifndef KORVELLGWYMETADATA_H
#define KORVELLGWYMETADATA_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgent.h"
#include "korvell/KorvellClassIdentity.h"

// Extends the agent class id by one field, 32771. The controller-network agent sits beside it with
// 32775, so each agent class keeps its own value.
#define KORVELL_GWY_METADATA_CLASSID OCA_AGENT_CLASSID, 32771

// The metadata agent of a gateway (object number 0x80000000 on the device).
// Its property indexes start at 1001 so that they never collide with the
// endpoint agent's, which shares definition level 3.
class KorvellGwyMetadata
{
public:
    // Supplies the class identity, definition level included, that the declaration's CLASS row
    // reads.
    KORVELL_CLASS_IDENTITY_MEMBERS(OcaAgent, KORVELL_GWY_METADATA_CLASSID)

    // Methods of the agent.
    enum MethodIndex
    {
        // Each value is the method index on the wire. Renumbering one breaks callers that already
        // use the old number.
        SET_ZONE_ID = 1,
        GET_ZONE_ID = 2,
        DELETE_ZONE_ID = 3,
        DELETE_GROUP_ID = 4,
        ASSIGN_GROUP = 5,
        UNASSIGN_GROUP = 6,
        CLEAR_ZONE_GROUP_DATA = 7,
        GET_GROUP_LIST = 8,
        GET_MAC_ADDRESS = 9,
        SET_DM_GAIN = 10,
        GET_DM_GAIN = 11,
        SET_DM_DLY = 12,
        GET_DM_DLY = 13,
        SET_ZONE_GAIN = 14,
        GET_ZONE_GAIN = 15,
        SET_GROUP_GAIN = 16,
        GET_GROUP_GAIN = 17,
        SET_ZONE_DELAY = 18,
        GET_ZONE_DELAY = 19,
        SET_GROUP_DELAY = 20,
        GET_GROUP_DELAY = 21,
        SET_ZONE_MUTED = 22,
        GET_ZONE_MUTED = 23,
        SET_GROUP_MUTED = 24,
        GET_GROUP_MUTED = 25,
        GET_DM_IIR_IDX = 26,
        CLEAR_ALL_FILTERS = 27,
        CREATE_GWY_CO_IIR = 28,
        CREATE_GWY_ZONE_IIR = 29,
        CREATE_GWY_GROUP_IIR = 30,
        CREATE_GWY_DM_IIR = 31,
        DELETE_GWY_ZONE_IIR = 32,
        DELETE_GWY_GROUP_IIR = 33,
        DELETE_GWY_DM_IIR = 34,
        DELETE_GWY_CO_IIR = 35,
        GET_GWY_ZONE_IIR_OBJ = 36,
        GET_GWY_GROUP_IIR_OBJ = 37,
        GET_GWY_DM_IIR_OBJ = 38,
        GET_GWY_CO_IIR_OBJ = 39,
        CREATE_GWY_ZONE_IIR_SVR = 40,
        GET_ZONE_IIR_IDX = 41,
        GET_GROUP_IIR_IDX = 42,
        SET_DSP_MUTE = 43,
        BEGIN_EXPORTING_DATA = 44,
        END_EXPORTING_DATA = 45,
        BEGIN_IMPORTING_DATA = 46,
        END_IMPORTING_DATA = 47,
        CLEAR_ZONE_FILTERS = 48,
        CLEAR_GROUP_FILTERS = 49,
        GET_GROUP_FILTERS = 50
    };

    enum PropertyIndex
    {
        // Every value here is named by exactly one Property row in the declaration. A set or
        // create operation names it as the change it announces.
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
