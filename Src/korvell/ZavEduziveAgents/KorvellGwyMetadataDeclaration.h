/*
 * Describes the gateway metadata agent's operations and announcements as typed rows built from the
 * shared metadata shapes, then gathers them into the class row registered under
 * OcaAgentDeclaration. A Set row carries a method index, its parameter types and, optionally, the
 * property it announces. A Get row carries a method index, its input types, its output types and,
 * for readable settings, the index of the matching Set. DSP-engine operations take an OcaInt32,
 * while zone and group operations take an OcaString name. The method and property tables must each
 * list every row once for the class row to cover the whole agent.
 */
#ifndef KORVELLGWYMETADATADECLARATION_H
#define KORVELLGWYMETADATADECLARATION_H

#include "korvell/ZavEduziveAgents/KorvellGwyMetadata.h"
#include "korvell/ZavEduziveAgents/KorvellMetadataDeclaration.h"

// The gateway's metadata agent (see OcaDeclaration.h and
// KorvellMetadataShapes): its operations address a DSP engine where the
// endpoint's address a channel.
struct KorvellGwyMetadataDeclaration : KorvellMetadataShapes<KorvellGwyMetadata>
{
    // Shortens the many index references below to G::.
    typedef KorvellGwyMetadata G;

    // Announcements.
    typedef Property<G::GWY_ZONE_IIR, FilterMap> GwyZoneIIR;
    // Four filter announcements carry a FilterMap. The other sixteen carry a StringList.
    typedef Property<G::GWY_GROUP_IIR, FilterMap> GwyGroupIIR;
    typedef Property<G::GWY_DM_IIR, FilterMap> GwyDMIIR;
    typedef Property<G::GWY_CO_IIR, FilterMap> GwyCOIIR;
    typedef Property<G::GWY_GROUP_IIR_DELETED, StringList> GwyGroupIIRDeleted;
    typedef Property<G::GWY_ZONE_IIR_DELETED, StringList> GwyZoneIIRDeleted;
    typedef Property<G::GWY_DM_IIR_DELETED, StringList> GwyDmIIRDeleted;
    typedef Property<G::GWY_CO_DELETED, StringList> GwyCODeleted;
    typedef Property<G::ZONE_ID_SET, StringList> GwyZoneIdSet;
    typedef Property<G::GROUP_ASSIGNED, StringList> GwyGroupAssigned;
    typedef Property<G::GROUP_UNASSIGNED, StringList> GwyGroupUnAssigned;
    typedef Property<G::GWY_GRP_GAIN, StringList> GwyGrpGainSet;
    typedef Property<G::GWY_ZN_GAIN, StringList> GwyZnGainSet;
    typedef Property<G::GWY_DM_GAIN, StringList> GwyDmGainSet;
    typedef Property<G::GWY_GRP_DLY, StringList> GwyGrpDlySet;
    typedef Property<G::GWY_ZN_DLY, StringList> GwyZnDlySet;
    typedef Property<G::GWY_DM_DLY, StringList> GwyDmDlySet;
    typedef Property<G::GWY_GRP_MUTE, StringList> GwyGrpMuteSet;
    typedef Property<G::GWY_ZN_MUTE, StringList> GwyZnMuteSet;
    typedef Property<G::GWY_DSP_MUTE, StringList> GwyDspMuteSet;

    // Zones and groups.
    typedef Set<G::SET_ZONE_ID, OcaTypes<OcaInt32, OcaString, OcaString>, G::ZONE_ID_SET> SetGwyZoneID;
    // The fourth argument, G::SET_ZONE_ID, ties this read to the Set that writes the same value.
    // The level getters below follow the same pattern.
    typedef Get<G::GET_ZONE_ID, OcaTypes<OcaInt32>, OcaTypes<OcaString>, G::SET_ZONE_ID> GetGwyZoneID;
    // These two name no property, so unlike SetGwyZoneID and the group assignments, no
    // announcement is declared for them.
    typedef Set<G::DELETE_ZONE_ID, OcaTypes<OcaString>> RemoveGwyZone;
    typedef Set<G::DELETE_GROUP_ID, OcaTypes<OcaString>> DeleteGwyGroup;
    typedef Set<G::ASSIGN_GROUP, OcaTypes<OcaString, OcaString, OcaString>, G::GROUP_ASSIGNED> RelateGwyGroup;
    typedef Set<G::UNASSIGN_GROUP, OcaTypes<OcaString, OcaString, OcaString>, G::GROUP_UNASSIGNED> UnRelateGwyGroup;
    typedef Set<G::CLEAR_ZONE_GROUP_DATA, OcaTypes<>> ClearGwyZoneGroupData;
    typedef Get<G::GET_GROUP_LIST, OcaTypes<OcaString>, OcaTypes<StringList>> GetGwyGroupList;
    typedef Get<G::GET_MAC_ADDRESS, OcaTypes<OcaString>, OcaTypes<OcaString>> GetGwyMacAddress;

    // Levels.
    typedef Set<G::SET_DM_GAIN, OcaTypes<OcaInt32, OcaDB, OcaString>, G::GWY_DM_GAIN> SetGwyDMGain;
    // DM gain and delay are addressed by an OcaInt32. Zone and group levels below are addressed by
    // an OcaString name.
    typedef Get<G::GET_DM_GAIN, OcaTypes<OcaInt32>, OcaTypes<OcaDB>, G::SET_DM_GAIN> GetGwyDMGain;
    typedef Set<G::SET_DM_DLY, OcaTypes<OcaInt32, OcaTimeInterval, OcaString>, G::GWY_DM_DLY> SetGwyDMDelay;
    typedef Get<G::GET_DM_DLY, OcaTypes<OcaInt32>, OcaTypes<OcaTimeInterval>, G::SET_DM_DLY> GetGwyDMDelay;
    // Zone and group gains use the same three-argument shape as the DM gain and announce separate
    // properties: 1013 for zones and 1012 for groups.
    typedef Set<G::SET_ZONE_GAIN, OcaTypes<OcaString, OcaDB, OcaString>, G::GWY_ZN_GAIN> SetGwyZoneGain;
    typedef Get<G::GET_ZONE_GAIN, OcaTypes<OcaString>, OcaTypes<OcaDB>, G::SET_ZONE_GAIN> GetGwyZoneGain;
    typedef Set<G::SET_GROUP_GAIN, OcaTypes<OcaString, OcaDB, OcaString>, G::GWY_GRP_GAIN> SetGwyGroupGain;
    typedef Get<G::GET_GROUP_GAIN, OcaTypes<OcaString>, OcaTypes<OcaDB>, G::SET_GROUP_GAIN> GetGwyGroupGain;
    typedef Set<G::SET_ZONE_DELAY, OcaTypes<OcaString, OcaTimeInterval, OcaString>, G::GWY_ZN_DLY> SetGwyZoneDelay;
    typedef Get<G::GET_ZONE_DELAY, OcaTypes<OcaString>, OcaTypes<OcaTimeInterval>, G::SET_ZONE_DELAY>
        GetGwyZoneDelay;
    typedef Set<G::SET_GROUP_DELAY, OcaTypes<OcaString, OcaTimeInterval, OcaString>, G::GWY_GRP_DLY>
        SetGwyGroupDelay;
    typedef Get<G::GET_GROUP_DELAY, OcaTypes<OcaString>, OcaTypes<OcaTimeInterval>, G::SET_GROUP_DELAY>
        GetGwyGroupDelay;
    typedef Set<G::SET_ZONE_MUTED, OcaTypes<OcaString, OcaBoolean, OcaString>, G::GWY_ZN_MUTE> SetGwyZoneMuted;
    typedef Get<G::GET_ZONE_MUTED, OcaTypes<OcaString>, OcaTypes<OcaBoolean>, G::SET_ZONE_MUTED> GetGwyZoneMuted;
    typedef Set<G::SET_GROUP_MUTED, OcaTypes<OcaString, OcaBoolean, OcaString>, G::GWY_GRP_MUTE> SetGwyGroupMuted;
    typedef Get<G::GET_GROUP_MUTED, OcaTypes<OcaString>, OcaTypes<OcaBoolean>, G::SET_GROUP_MUTED> GetGwyGroupMuted;
    // The DSP mute can be set and announced, but no Get row reads it back.
    typedef Set<G::SET_DSP_MUTE, OcaTypes<OcaInt32, OcaBoolean, OcaString>, G::GWY_DSP_MUTE> SetGwyDspMuted;

    // Filters, kept whole.
    typedef Set<G::CREATE_GWY_CO_IIR, OcaTypes<KorvellDSPFilter, OcaString, OcaString>, G::GWY_CO_IIR>
        CreateGwyCOIIR;
    // Zone, group and DM filters take two arguments, while the crossover create before them takes
    // an extra OcaString.
    typedef Set<G::CREATE_GWY_ZONE_IIR, OcaTypes<KorvellDSPFilter, OcaString>, G::GWY_ZONE_IIR> CreateGwyZoneIIR;
    typedef Set<G::CREATE_GWY_GROUP_IIR, OcaTypes<KorvellDSPFilter, OcaString>, G::GWY_GROUP_IIR> CreateGwyGroupIIR;
    typedef Set<G::CREATE_GWY_DM_IIR, OcaTypes<KorvellDSPFilter, OcaString>, G::GWY_DM_IIR> CreateGwyDMIIR;
    // Takes two IntLists besides the filter and announces the same GWY_ZONE_IIR property as
    // CreateGwyZoneIIR. Subscribers therefore see both creations as one kind of change.
    typedef Set<G::CREATE_GWY_ZONE_IIR_SVR, OcaTypes<KorvellDSPFilter, IntList, IntList, OcaString>, G::GWY_ZONE_IIR>
        CreateGwyZoneIIRSvr;
    // Each deletion takes an OcaInt32 and two OcaStrings and announces its own deleted-list
    // property, 1005 to 1008, apart from the create announcements.
    typedef Set<G::DELETE_GWY_ZONE_IIR, OcaTypes<OcaInt32, OcaString, OcaString>, G::GWY_ZONE_IIR_DELETED>
        DeleteGwyZoneFilter;
    typedef Set<G::DELETE_GWY_GROUP_IIR, OcaTypes<OcaInt32, OcaString, OcaString>, G::GWY_GROUP_IIR_DELETED>
        DeleteGwyGroupFilter;
    typedef Set<G::DELETE_GWY_DM_IIR, OcaTypes<OcaInt32, OcaString, OcaString>, G::GWY_DM_IIR_DELETED>
        DeleteGwyDMFilter;
    typedef Set<G::DELETE_GWY_CO_IIR, OcaTypes<OcaInt32, OcaString, OcaString>, G::GWY_CO_DELETED> DeleteGwyCOIIR;
    // Read one filter back whole as a KorvellDSPFilter, taking the same OcaInt32 and OcaString
    // pair for every filter kind. They name no paired Set.
    typedef Get<G::GET_GWY_ZONE_IIR_OBJ, OcaTypes<OcaInt32, OcaString>, OcaTypes<KorvellDSPFilter>> GetGwyZoneIIR;
    typedef Get<G::GET_GWY_GROUP_IIR_OBJ, OcaTypes<OcaInt32, OcaString>, OcaTypes<KorvellDSPFilter>> GetGwyGroupIIR;
    typedef Get<G::GET_GWY_DM_IIR_OBJ, OcaTypes<OcaInt32, OcaString>, OcaTypes<KorvellDSPFilter>> GetGwyDMIIR;
    typedef Get<G::GET_GWY_CO_IIR_OBJ, OcaTypes<OcaInt32, OcaString>, OcaTypes<KorvellDSPFilter>> GetGwyCOIIR;
    // Return a StringList for an OcaInt32. GetGwyGroupFilters below also takes an OcaString.
    typedef Get<G::GET_DM_IIR_IDX, OcaTypes<OcaInt32>, OcaTypes<StringList>> GetGwyDmIIRIDList;
    typedef Get<G::GET_ZONE_IIR_IDX, OcaTypes<OcaInt32>, OcaTypes<StringList>> GetGwyZnIIRIDList;
    typedef Get<G::GET_GROUP_IIR_IDX, OcaTypes<OcaInt32>, OcaTypes<StringList>> GetGwyGrpIIRIDList;
    typedef Get<G::GET_GROUP_FILTERS, OcaTypes<OcaInt32, OcaString>, OcaTypes<StringList>> GetGwyGroupFilters;
    // The clears take no value or just one name and announce nothing.
    typedef Set<G::CLEAR_ALL_FILTERS, OcaTypes<>> ClearAllGwyFilters;
    typedef Set<G::CLEAR_ZONE_FILTERS, OcaTypes<OcaString>> ClearGwyZoneFilters;
    typedef Set<G::CLEAR_GROUP_FILTERS, OcaTypes<OcaString>> ClearGwyGroupFilters;

    // Markers around a data export or import.
    typedef Set<G::BEGIN_EXPORTING_DATA, OcaTypes<>> BeginGwyDataExport;
    // The begin and end markers for export and import carry no parameters and no announcement.
    typedef Set<G::END_EXPORTING_DATA, OcaTypes<>> EndGwyDataExport;
    typedef Set<G::BEGIN_IMPORTING_DATA, OcaTypes<>> BeginGwyDataImport;
    typedef Set<G::END_IMPORTING_DATA, OcaTypes<>> EndGwyDataImport;

    // Holds 50 rows, one for each MethodIndex value from 1 to 50. They are grouped as the typedefs
    // above rather than in index order; for example, SetGwyDspMuted (43) follows GetGwyGroupMuted
    // (25).
    static constexpr OcaMethodRow METHODS[] = {
        SetGwyZoneID::ROW,        GetGwyZoneID::ROW,        RemoveGwyZone::ROW,       DeleteGwyGroup::ROW,
        RelateGwyGroup::ROW,      UnRelateGwyGroup::ROW,    ClearGwyZoneGroupData::ROW, GetGwyGroupList::ROW,
        GetGwyMacAddress::ROW,    SetGwyDMGain::ROW,        GetGwyDMGain::ROW,        SetGwyDMDelay::ROW,
        GetGwyDMDelay::ROW,       SetGwyZoneGain::ROW,      GetGwyZoneGain::ROW,      SetGwyGroupGain::ROW,
        GetGwyGroupGain::ROW,     SetGwyZoneDelay::ROW,     GetGwyZoneDelay::ROW,     SetGwyGroupDelay::ROW,
        GetGwyGroupDelay::ROW,    SetGwyZoneMuted::ROW,     GetGwyZoneMuted::ROW,     SetGwyGroupMuted::ROW,
        GetGwyGroupMuted::ROW,    SetGwyDspMuted::ROW,      CreateGwyCOIIR::ROW,      CreateGwyZoneIIR::ROW,
        CreateGwyGroupIIR::ROW,   CreateGwyDMIIR::ROW,      CreateGwyZoneIIRSvr::ROW, DeleteGwyZoneFilter::ROW,
        DeleteGwyGroupFilter::ROW, DeleteGwyDMFilter::ROW,  DeleteGwyCOIIR::ROW,      GetGwyZoneIIR::ROW,
        GetGwyGroupIIR::ROW,      GetGwyDMIIR::ROW,         GetGwyCOIIR::ROW,         GetGwyDmIIRIDList::ROW,
        GetGwyZnIIRIDList::ROW,   GetGwyGrpIIRIDList::ROW,  GetGwyGroupFilters::ROW,  ClearAllGwyFilters::ROW,
        ClearGwyZoneFilters::ROW, ClearGwyGroupFilters::ROW, BeginGwyDataExport::ROW, EndGwyDataExport::ROW,
        BeginGwyDataImport::ROW,  EndGwyDataImport::ROW};
    // Holds 20 rows, one for each PropertyIndex value from 1001 to 1020, in index order.
    static constexpr OcaPropertyRow PROPERTIES[] = {
        GwyZoneIIR::ROW,     GwyGroupIIR::ROW,    GwyDMIIR::ROW,         GwyCOIIR::ROW,
        GwyGroupIIRDeleted::ROW, GwyZoneIIRDeleted::ROW, GwyDmIIRDeleted::ROW, GwyCODeleted::ROW,
        GwyZoneIdSet::ROW,   GwyGroupAssigned::ROW, GwyGroupUnAssigned::ROW, GwyGrpGainSet::ROW,
        GwyZnGainSet::ROW,   GwyDmGainSet::ROW,   GwyGrpDlySet::ROW,     GwyZnDlySet::ROW,
        GwyDmDlySet::ROW,    GwyGrpMuteSet::ROW,  GwyZnMuteSet::ROW,     GwyDspMuteSet::ROW};
    // Joins the class name, LEVEL, both tables and an empty event list, with
    // OcaAgentDeclaration::CLASS as the parent row.
    static constexpr OcaClassRow CLASS{"KorvellGwyMetadata", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaAgentDeclaration::CLASS};
};

#endif // KORVELLGWYMETADATADECLARATION_H
