/*
 * Declares, as compile-time tables, the methods and announced properties of the endpoint metadata
 * agent, so the generic OCA declaration code can encode and decode its calls.
 * KorvellMetadataShapes holds the shared list and tuple types, plus two aliases over Base::Method.
 * Set returns nothing and may name the property it changes. Get returns results and may name the
 * setter whose value it reads. KorvellMetadataDeclaration binds each KorvellMetadata index to one
 * of these shapes, collects the rows into METHODS and PROPERTIES, and ties them into CLASS under
 * the OcaAgent declaration.
 */
#ifndef KORVELLMETADATADECLARATION_H
#define KORVELLMETADATADECLARATION_H

#include "common/OCA/OCC/ControlClasses/Agents/OcaAgentDeclarations.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "korvell/KorvellDSPFilter.h"
#include "korvell/KorvellPdsPatch.h"
#include "korvell/KorvellPoint.h"
#include "korvell/KorvellSub.h"
#include "korvell/KorvellYArray.h"
#include "korvell/ZavEduziveAgents/KorvellMetadata.h"

// What the two metadata agents' declarations share: the value types of their
// methods and announcements, and the two shapes of their methods. Their
// properties are announcements only: a setter names the one it raises
// (Set<index, parameters, announcement>), a getter the setter whose kept
// value it answers (Get<index, parameters, results, setter>).
template <class Agent>
struct KorvellMetadataShapes : OcaClassDeclaration<Agent>
{
    // Base is the generic per-class declaration. Set and Get are thin wrappers over its Method
    // template, so every method row in the derived declaration ends up in the same Method form.
    typedef OcaClassDeclaration<Agent> Base;
    // StringList is the payload of 16 of the 24 announcements; only the eight filter announcements
    // carry something else. It is also the kind list and ID list of FilterList.
    typedef OcaList<OcaString> StringList;
    // BoolList appears only in the reference-axis triple (StringList, BoolList, FloatList).
    // FloatList also serves alone as the reference location and as the FIR parameter field.
    typedef OcaList<OcaBoolean> BoolList;
    typedef OcaList<OcaFloat32> FloatList;
    // IntList appears only as the last field of IirFields and FirFields.
    typedef OcaList<OcaInt32> IntList;
    // One announced filter: {originator: record}.
    typedef OcaMap<OcaString, KorvellDSPFilter> FilterMap;
    // The list-based filter forms: frequency, gain, then IIR quality or FIR
    // parameters, texts and integers.
    typedef OcaTypes<OcaFrequency, OcaDB, OcaFloat32, StringList, IntList> IirFields;
    // FirFields differs from IirFields only in its third field: a FloatList where the IIR form has
    // a single OcaFloat32. A create or get method declared with one form therefore cannot carry
    // the other.
    typedef OcaTypes<OcaFrequency, OcaDB, FloatList, StringList, IntList> FirFields;
    // The two lists of a filter list: IDs and kinds.
    typedef OcaTypes<StringList, StringList> FilterList;
    // Three floats answered by the point and angle getters. For example, SetYArrayBoxAngleData
    // sends a box index and then three floats, and GetYArrayBoxAngleData, given that box index,
    // answers those three floats as a Point.
    typedef OcaTypes<OcaFloat32, OcaFloat32, OcaFloat32> Point;

    // Results are fixed to an empty OcaTypes<>, and the announced index is wrapped in OcaChanges.
    // With the default 0 the setter raises no announcement, as for SetPrevZoneID and all the array
    // field setters.
    template <OcaUint16 index, class Parameters, OcaUint16 announces = 0>
    using Set = typename Base::template Method<index, Parameters, OcaTypes<>, OcaChanges<announces>>;
    // keptBy is wrapped in OcaReads after a leading 0. With the default 0 no setter is named, as
    // for GetGroupList, GetCabinetType and every filter getter. Getters that need a third OcaReads
    // argument use Method directly instead.
    template <OcaUint16 index, class Parameters, class Results, OcaUint16 keptBy = 0>
    using Get = typename Base::template Method<index, Parameters, Results, OcaReads<0, keptBy>>;
};

// The endpoint's metadata agent (see OcaDeclaration.h and
// KorvellMetadataShapes). The array accessors have sub-array twins 83
// indexes higher. Indexes of KorvellMetadata::MethodIndex that are not
// declared here have no operation.
struct KorvellMetadataDeclaration : KorvellMetadataShapes<KorvellMetadata>
{
    // Every method and property index used below comes through this alias from KorvellMetadata.
    typedef KorvellMetadata M;

    // Announcements.
    typedef Property<M::GROUP_ASSIGNED, StringList> GroupAssigned;
    // Each Property pairs a PropertyIndex value with the type its announcement carries. A setter
    // raises it by giving the same index as Set's third argument; for example, RemoveGroup names
    // M::GROUP_UNASSIGNED (2), so its change is announced as GroupUnAssigned with a StringList.
    typedef Property<M::GROUP_UNASSIGNED, StringList> GroupUnAssigned;
    // The eight filter announcements carry a FilterMap rather than a StringList, one per create
    // method. CreateZoneIIR raises ZoneIIR, and so on down to CreateCOFIR, which raises COFIR.
    typedef Property<M::ZONE_IIR, FilterMap> ZoneIIR;
    typedef Property<M::ZONE_FIR, FilterMap> ZoneFIR;
    typedef Property<M::GROUP_IIR, FilterMap> GroupIIR;
    typedef Property<M::GROUP_FIR, FilterMap> GroupFIR;
    typedef Property<M::EP_IIR, FilterMap> EPIIR;
    typedef Property<M::EP_FIR, FilterMap> EPFIR;
    typedef Property<M::CO_IIR, FilterMap> COIIR;
    typedef Property<M::CO_FIR, FilterMap> COFIR;
    // These are raised only by the three Delete methods. None of the four Clear methods names an
    // announcement, so clearing filters raises none of them.
    typedef Property<M::ZONE_FILTER_DELETED, StringList> ZoneFilterDeleted;
    typedef Property<M::GROUP_FILTER_DELETED, StringList> GroupFilterDeleted;
    typedef Property<M::EP_FILTER_DELETED, StringList> EpFilterDeleted;
    // Raised only by SetZoneID. SetPrevZoneID and SetNextZoneID name no announcement.
    typedef Property<M::ZONE_ID_SET, StringList> ZoneIdSet;
    // Gain, delay and mute announcements are split by scope, and the endpoint ones are shared.
    // EpGainSet is named by both SetInputDMGain and SetOutputDMGain, EpDlySet by both DM delay
    // setters, and EpMuteSet by both DM mute setters, so the index alone does not tell input from
    // output.
    typedef Property<M::GRP_GAIN_SET, StringList> GrpGainSet;
    typedef Property<M::ZN_GAIN_SET, StringList> ZnGainSet;
    typedef Property<M::EP_GAIN_SET, StringList> EpGainSet;
    typedef Property<M::GRP_DLY_SET, StringList> GrpDlySet;
    typedef Property<M::ZN_DLY_SET, StringList> ZnDlySet;
    typedef Property<M::EP_DLY_SET, StringList> EpDlySet;
    typedef Property<M::GRP_MUTE_SET, StringList> GrpMuteSet;
    typedef Property<M::ZN_MUTE_SET, StringList> ZnMuteSet;
    typedef Property<M::EP_MUTE_SET, StringList> EpMuteSet;
    // Raised only by SetZoneActiveFilterIdx.
    typedef Property<M::ACTIVE_FILTER_IDX_SET, StringList> ActiveFilterIdxSet;

    // Zone and groups.
    typedef Set<M::SET_ZONE_ID, OcaTypes<OcaString, OcaString>, M::ZONE_ID_SET> SetZoneID;
    // Takes nothing and answers a single string, although SetZoneID, the setter it names, sends
    // two strings.
    typedef Get<M::GET_ZONE_ID, OcaTypes<>, OcaTypes<OcaString>, M::SET_ZONE_ID> GetZoneID;
    // AddGroup and RemoveGroup take the same two strings and differ only in the announcement they
    // raise.
    typedef Set<M::ADD_GROUP, OcaTypes<OcaString, OcaString>, M::GROUP_ASSIGNED> AddGroup;
    typedef Set<M::REMOVE_GROUP, OcaTypes<OcaString, OcaString>, M::GROUP_UNASSIGNED> RemoveGroup;
    // Names no setter: the group list is changed by AddGroup and RemoveGroup rather than by a
    // single Set.
    typedef Get<M::GET_GROUP_LIST, OcaTypes<>, OcaTypes<StringList>> GetGroupList;
    // The previous and next zone IDs are stored strings: each is set without an announcement and
    // read back by a getter that names its own setter.
    typedef Set<M::SET_PREV_ZONE_ID, OcaTypes<OcaString>> SetPrevZoneID;
    typedef Get<M::GET_PREV_ZONE_ID, OcaTypes<>, OcaTypes<OcaString>, M::SET_PREV_ZONE_ID> GetPrevZoneID;
    typedef Set<M::SET_NEXT_ZONE_ID, OcaTypes<OcaString>> SetNextZoneID;
    typedef Get<M::GET_NEXT_ZONE_ID, OcaTypes<>, OcaTypes<OcaString>, M::SET_NEXT_ZONE_ID> GetNextZoneID;
    // Sends an OcaInt32 index followed by a string. Its getter below answers only the OcaInt32.
    typedef Set<M::SET_ZONE_ACTIVE_FILTER_IDX, OcaTypes<OcaInt32, OcaString>, M::ACTIVE_FILTER_IDX_SET>
        SetZoneActiveFilterIdx;
    typedef Get<M::GET_ZONE_ACTIVE_FILTER_IDX, OcaTypes<>, OcaTypes<OcaInt32>, M::SET_ZONE_ACTIVE_FILTER_IDX>
        GetZoneActiveFilterIdx;

    // Array fields (by field name) and reference axis and location.
    typedef Set<M::SET_YARRAY_STR_DATA, OcaTypes<OcaString, OcaString>> SetYArrayStrData;
    // Each field setter takes a field-name string and then one value of its type. The getter of
    // the same type takes that name and is declared as reading what this setter keeps; for
    // example, a name sent with 2.5 through SetYArrayFltData is read back through GetYArrayFltData
    // with that name.
    typedef Set<M::SET_YARRAY_FLT_DATA, OcaTypes<OcaString, OcaFloat32>> SetYArrayFltData;
    typedef Set<M::SET_YARRAY_POINT_DATA, OcaTypes<OcaString, OcaFloat32, OcaFloat32, OcaFloat32>>
        SetYArrayPointData;
    typedef Set<M::SET_YARRAY_BOOL_DATA, OcaTypes<OcaString, OcaBoolean>> SetYArrayBoolData;
    typedef Set<M::SET_YARRAY_INT_DATA, OcaTypes<OcaString, OcaInt32>> SetYArrayIntData;
    // The reference axis is three parallel lists and the reference location one FloatList. Neither
    // takes a field name, so their getters below take no parameters and answer the same types.
    typedef Set<M::SET_YARRAY_REF_AXIS, OcaTypes<StringList, BoolList, FloatList>> SetYArrayRefAxisData;
    typedef Set<M::SET_YARRAY_REF_LOC, OcaTypes<FloatList>> SetYArrayRefLocData;
    typedef Get<M::GET_YARRAY_STR_DATA, OcaTypes<OcaString>, OcaTypes<OcaString>, M::SET_YARRAY_STR_DATA>
        GetYArrayStrData;
    typedef Get<M::GET_YARRAY_FLT_DATA, OcaTypes<OcaString>, OcaTypes<OcaFloat32>, M::SET_YARRAY_FLT_DATA>
        GetYArrayFltData;
    typedef Get<M::GET_YARRAY_POINT_DATA, OcaTypes<OcaString>, Point, M::SET_YARRAY_POINT_DATA> GetYArrayPointData;
    typedef Get<M::GET_YARRAY_BOOL_DATA, OcaTypes<OcaString>, OcaTypes<OcaBoolean>, M::SET_YARRAY_BOOL_DATA>
        GetYArrayBoolData;
    typedef Get<M::GET_YARRAY_INT_DATA, OcaTypes<OcaString>, OcaTypes<OcaInt32>, M::SET_YARRAY_INT_DATA>
        GetYArrayIntData;
    typedef Get<M::GET_YARRAY_REF_AXIS, OcaTypes<>, OcaTypes<StringList, BoolList, FloatList>, M::SET_YARRAY_REF_AXIS>
        GetYArrayRefAxisData;
    typedef Get<M::GET_YARRAY_REF_LOC, OcaTypes<>, OcaTypes<FloatList>, M::SET_YARRAY_REF_LOC> GetYArrayRefLocData;

    // Array boxes (by box index and field name).
    typedef Set<M::SET_YARRAY_BOX_STR_DATA, OcaTypes<OcaInt32, OcaString, OcaString>> SetYArrayBoxStrData;
    // Each box setter puts an OcaInt32 box index before the field setter's parameters. Each box
    // getter takes the box index and the field name.
    typedef Set<M::SET_YARRAY_BOX_FLT_DATA, OcaTypes<OcaInt32, OcaString, OcaFloat32>> SetYArrayBoxFltData;
    typedef Set<M::SET_YARRAY_BOX_POINT_DATA, OcaTypes<OcaInt32, OcaString, OcaFloat32, OcaFloat32, OcaFloat32>>
        SetYArrayBoxPointData;
    typedef Set<M::SET_YARRAY_BOX_BOOL_DATA, OcaTypes<OcaInt32, OcaString, OcaBoolean>> SetYArrayBoxBoolData;
    typedef Set<M::SET_YARRAY_BOX_INT_DATA, OcaTypes<OcaInt32, OcaString, OcaInt32>> SetYArrayBoxIntData;
    // The angle pair is keyed by box index alone: no field name, just three floats.
    typedef Set<M::SET_YARRAY_BOX_ANGLE, OcaTypes<OcaInt32, OcaFloat32, OcaFloat32, OcaFloat32>>
        SetYArrayBoxAngleData;
    typedef Get<M::GET_YARRAY_BOX_STR_DATA, OcaTypes<OcaInt32, OcaString>, OcaTypes<OcaString>,
                M::SET_YARRAY_BOX_STR_DATA>
        GetYArrayBoxStrData;
    typedef Get<M::GET_YARRAY_BOX_FLT_DATA, OcaTypes<OcaInt32, OcaString>, OcaTypes<OcaFloat32>,
                M::SET_YARRAY_BOX_FLT_DATA>
        GetYArrayBoxFltData;
    typedef Get<M::GET_YARRAY_BOX_POINT_DATA, OcaTypes<OcaInt32, OcaString>, Point, M::SET_YARRAY_BOX_POINT_DATA>
        GetYArrayBoxPointData;
    typedef Get<M::GET_YARRAY_BOX_BOOL_DATA, OcaTypes<OcaInt32, OcaString>, OcaTypes<OcaBoolean>,
                M::SET_YARRAY_BOX_BOOL_DATA>
        GetYArrayBoxBoolData;
    typedef Get<M::GET_YARRAY_BOX_INT_DATA, OcaTypes<OcaInt32, OcaString>, OcaTypes<OcaInt32>,
                M::SET_YARRAY_BOX_INT_DATA>
        GetYArrayBoxIntData;
    typedef Get<M::GET_YARRAY_BOX_ANGLE, OcaTypes<OcaInt32>, Point, M::SET_YARRAY_BOX_ANGLE> GetYArrayBoxAngleData;
    // Takes and announces nothing. GetYArrayNumBoxes, below, names no setter.
    typedef Set<M::CLEAR_YARRAY_BOXES, OcaTypes<>> ClearYArrayBoxes;
    typedef Get<M::GET_YARRAY_NUM_BOXES, OcaTypes<>, OcaTypes<OcaInt32>> GetYArrayNumBoxes;

    // Sub-array fields and boxes.
    typedef Set<M::SET_SUB_STR_DATA, OcaTypes<OcaString, OcaString>> SetSubStrData;
    // The sub-array field accessors repeat the array field accessors' parameter and result types
    // one for one.
    typedef Set<M::SET_SUB_FLT_DATA, OcaTypes<OcaString, OcaFloat32>> SetSubFltData;
    typedef Set<M::SET_SUB_POINT_DATA, OcaTypes<OcaString, OcaFloat32, OcaFloat32, OcaFloat32>> SetSubPointData;
    typedef Set<M::SET_SUB_BOOL_DATA, OcaTypes<OcaString, OcaBoolean>> SetSubBoolData;
    typedef Set<M::SET_SUB_INT_DATA, OcaTypes<OcaString, OcaInt32>> SetSubIntData;
    typedef Set<M::SET_SUB_REF_AXIS, OcaTypes<StringList, BoolList, FloatList>> SetSubRefAxisData;
    typedef Set<M::SET_SUB_REF_LOC, OcaTypes<FloatList>> SetSubRefLocData;
    typedef Get<M::GET_SUB_STR_DATA, OcaTypes<OcaString>, OcaTypes<OcaString>, M::SET_SUB_STR_DATA> GetSubStrData;
    typedef Get<M::GET_SUB_FLT_DATA, OcaTypes<OcaString>, OcaTypes<OcaFloat32>, M::SET_SUB_FLT_DATA> GetSubFltData;
    typedef Get<M::GET_SUB_POINT_DATA, OcaTypes<OcaString>, Point, M::SET_SUB_POINT_DATA> GetSubPointData;
    typedef Get<M::GET_SUB_BOOL_DATA, OcaTypes<OcaString>, OcaTypes<OcaBoolean>, M::SET_SUB_BOOL_DATA>
        GetSubBoolData;
    typedef Get<M::GET_SUB_INT_DATA, OcaTypes<OcaString>, OcaTypes<OcaInt32>, M::SET_SUB_INT_DATA> GetSubIntData;
    typedef Get<M::GET_SUB_REF_AXIS, OcaTypes<>, OcaTypes<StringList, BoolList, FloatList>, M::SET_SUB_REF_AXIS>
        GetSubRefAxisData;
    typedef Get<M::GET_SUB_REF_LOC, OcaTypes<>, OcaTypes<FloatList>, M::SET_SUB_REF_LOC> GetSubRefLocData;
    // The sub-array box accessors likewise repeat the array box accessors, including the angle
    // pair keyed by index alone.
    typedef Set<M::SET_SUB_BOX_STR_DATA, OcaTypes<OcaInt32, OcaString, OcaString>> SetSubBoxStrData;
    typedef Set<M::SET_SUB_BOX_FLT_DATA, OcaTypes<OcaInt32, OcaString, OcaFloat32>> SetSubBoxFltData;
    typedef Set<M::SET_SUB_BOX_POINT_DATA, OcaTypes<OcaInt32, OcaString, OcaFloat32, OcaFloat32, OcaFloat32>>
        SetSubBoxPointData;
    typedef Set<M::SET_SUB_BOX_BOOL_DATA, OcaTypes<OcaInt32, OcaString, OcaBoolean>> SetSubBoxBoolData;
    typedef Set<M::SET_SUB_BOX_INT_DATA, OcaTypes<OcaInt32, OcaString, OcaInt32>> SetSubBoxIntData;
    typedef Set<M::SET_SUB_BOX_ANGLE, OcaTypes<OcaInt32, OcaFloat32, OcaFloat32, OcaFloat32>> SetSubBoxAngleData;
    typedef Get<M::GET_SUB_BOX_STR_DATA, OcaTypes<OcaInt32, OcaString>, OcaTypes<OcaString>, M::SET_SUB_BOX_STR_DATA>
        GetSubBoxStrData;
    typedef Get<M::GET_SUB_BOX_FLT_DATA, OcaTypes<OcaInt32, OcaString>, OcaTypes<OcaFloat32>,
                M::SET_SUB_BOX_FLT_DATA>
        GetSubBoxFltData;
    typedef Get<M::GET_SUB_BOX_POINT_DATA, OcaTypes<OcaInt32, OcaString>, Point, M::SET_SUB_BOX_POINT_DATA>
        GetSubBoxPointData;
    typedef Get<M::GET_SUB_BOX_BOOL_DATA, OcaTypes<OcaInt32, OcaString>, OcaTypes<OcaBoolean>,
                M::SET_SUB_BOX_BOOL_DATA>
        GetSubBoxBoolData;
    typedef Get<M::GET_SUB_BOX_INT_DATA, OcaTypes<OcaInt32, OcaString>, OcaTypes<OcaInt32>, M::SET_SUB_BOX_INT_DATA>
        GetSubBoxIntData;
    typedef Get<M::GET_SUB_BOX_ANGLE, OcaTypes<OcaInt32>, Point, M::SET_SUB_BOX_ANGLE> GetSubBoxAngleData;
    // These mirror ClearYArrayBoxes and GetYArrayNumBoxes: no parameters, no announcement, and no
    // named setter for the count.
    typedef Set<M::CLEAR_SUB_BOXES, OcaTypes<>> ClearSubBoxes;
    typedef Get<M::GET_SUB_NUM_BOXES, OcaTypes<>, OcaTypes<OcaInt32>> GetSubNumBoxes;

    // Whole records and single values.
    typedef Set<M::SET_BOX_IDX, OcaTypes<OcaInt32>> SetBoxIdx;
    // One OcaInt32 stored by SetBoxIdx and read back, with no parameters, by GetBoxIdx.
    typedef Get<M::GET_BOX_IDX, OcaTypes<>, OcaTypes<OcaInt32>, M::SET_BOX_IDX> GetBoxIdx;
    // Each whole-record setter sends a single KorvellYArray, KorvellSub or KorvellPoint. Its
    // getter takes no parameters and names that setter.
    typedef Set<M::SET_YARRAY, OcaTypes<KorvellYArray>> SetYArray;
    typedef Get<M::GET_YARRAY, OcaTypes<>, OcaTypes<KorvellYArray>, M::SET_YARRAY> GetYArray;
    typedef Set<M::SET_SUB, OcaTypes<KorvellSub>> SetSub;
    typedef Get<M::GET_SUB, OcaTypes<>, OcaTypes<KorvellSub>, M::SET_SUB> GetSub;
    typedef Set<M::SET_POINT, OcaTypes<KorvellPoint>> SetPoint;
    typedef Get<M::GET_POINT, OcaTypes<>, OcaTypes<KorvellPoint>, M::SET_POINT> GetPoint;
    // Takes two strings and no box index, and no getter in this declaration names it as its
    // setter.
    typedef Set<M::SET_POINT_BOX_STR_DATA, OcaTypes<OcaString, OcaString>> SetPointBoxStrData;
    // Names no setter, unlike the preset version getter below.
    typedef Get<M::GET_CABINET_TYPE, OcaTypes<>, OcaTypes<OcaString>> GetCabinetType;
    typedef Set<M::SET_PRESET_VERSION, OcaTypes<OcaString>> SetPresetVersion;
    typedef Get<M::GET_PRESET_VERSION, OcaTypes<>, OcaTypes<OcaString>, M::SET_PRESET_VERSION> GetPresetVersion;
    // Takes and returns nothing and raises no announcement.
    typedef Set<M::FLASH_LED, OcaTypes<>> FlashLED;

    // Levels: the input's getters may answer without their value.
    typedef Set<M::SET_INPUT_DM_GAIN, OcaTypes<OcaDB, OcaString>, M::EP_GAIN_SET> SetInputDMGain;
    // Uses Method directly so it can pass a third OcaReads argument (0), which the Get alias
    // cannot express. GetInputDMDelayTime does the same.
    typedef Method<M::GET_INPUT_DM_GAIN, OcaTypes<>, OcaTypes<OcaDB>, OcaReads<0, M::SET_INPUT_DM_GAIN, 0>>
        GetInputDMGain;
    // Parameter order differs by scope. Input setters send the value then a string; zone and group
    // setters send a string key, the value, then a string; output setters put an OcaInt32 before
    // the value.
    typedef Set<M::SET_INPUT_DM_DLY, OcaTypes<OcaTimeInterval, OcaString>, M::EP_DLY_SET> SetInputDMDelayTime;
    typedef Method<M::GET_INPUT_DM_DLY, OcaTypes<>, OcaTypes<OcaTimeInterval>, OcaReads<0, M::SET_INPUT_DM_DLY, 0>>
        GetInputDMDelayTime;
    typedef Set<M::SET_ZONE_GAIN, OcaTypes<OcaString, OcaDB, OcaString>, M::ZN_GAIN_SET> SetZoneGain;
    // The zone and group getters take only the first, key string of their setter's three
    // parameters.
    typedef Get<M::GET_ZONE_GAIN, OcaTypes<OcaString>, OcaTypes<OcaDB>, M::SET_ZONE_GAIN> GetZoneGain;
    typedef Set<M::SET_GROUP_GAIN, OcaTypes<OcaString, OcaDB, OcaString>, M::GRP_GAIN_SET> SetGroupGain;
    typedef Get<M::GET_GROUP_GAIN, OcaTypes<OcaString>, OcaTypes<OcaDB>, M::SET_GROUP_GAIN> GetGroupGain;
    typedef Set<M::SET_ZONE_DELAY, OcaTypes<OcaString, OcaTimeInterval, OcaString>, M::ZN_DLY_SET> SetZoneDelay;
    typedef Get<M::GET_ZONE_DELAY, OcaTypes<OcaString>, OcaTypes<OcaTimeInterval>, M::SET_ZONE_DELAY> GetZoneDelay;
    typedef Set<M::SET_GROUP_DELAY, OcaTypes<OcaString, OcaTimeInterval, OcaString>, M::GRP_DLY_SET> SetGroupDelay;
    typedef Get<M::GET_GROUP_DELAY, OcaTypes<OcaString>, OcaTypes<OcaTimeInterval>, M::SET_GROUP_DELAY>
        GetGroupDelay;
    typedef Set<M::SET_ZONE_MUTED, OcaTypes<OcaString, OcaBoolean, OcaString>, M::ZN_MUTE_SET> SetZoneMuted;
    typedef Get<M::GET_ZONE_MUTED, OcaTypes<OcaString>, OcaTypes<OcaBoolean>, M::SET_ZONE_MUTED> GetZoneMuted;
    typedef Set<M::SET_GROUP_MUTED, OcaTypes<OcaString, OcaBoolean, OcaString>, M::GRP_MUTE_SET> SetGroupMuted;
    typedef Get<M::GET_GROUP_MUTED, OcaTypes<OcaString>, OcaTypes<OcaBoolean>, M::SET_GROUP_MUTED> GetGroupMuted;
    // Neither DM mute setter is named by any getter here; both raise EpMuteSet.
    typedef Set<M::SET_INPUT_DM_MUTE, OcaTypes<OcaBoolean, OcaString>, M::EP_MUTE_SET> SetInputDmMuted;
    typedef Set<M::SET_OUTPUT_DM_MUTE, OcaTypes<OcaInt32, OcaBoolean, OcaString>, M::EP_MUTE_SET> SetOutputDmMuted;
    // The output DM gain and delay setters also have no getter naming them.
    typedef Set<M::SET_OUTPUT_DM_GAIN, OcaTypes<OcaInt32, OcaDB, OcaString>, M::EP_GAIN_SET> SetOutputDMGain;
    typedef Set<M::SET_OUTPUT_DM_DLY, OcaTypes<OcaInt32, OcaTimeInterval, OcaString>, M::EP_DLY_SET>
        SetOutputDMDelayTime;

    // Filters: created from their fields or whole, read by ID (and channel),
    // deleted, cleared and listed.
    typedef Set<M::CREATE_ZONE_IIR, IirFields, M::ZONE_IIR> CreateZoneIIR;
    // Filter getters take the filter's string key, and the endpoint and CO getters also take an
    // OcaInt32. Each answers the same field tuple its create method sends, but names no setter.
    typedef Get<M::GET_ZONE_IIR, OcaTypes<OcaString>, IirFields> GetZoneIIR;
    typedef Set<M::CREATE_GROUP_IIR, IirFields, M::GROUP_IIR> CreateGroupIIR;
    typedef Get<M::GET_GROUP_IIR, OcaTypes<OcaString>, IirFields> GetGroupIIR;
    typedef Set<M::CREATE_EP_IIR, IirFields, M::EP_IIR> CreateEPIIR;
    typedef Get<M::GET_EP_IIR, OcaTypes<OcaString, OcaInt32>, IirFields> GetEPIIR;
    // Unlike the other creators, this one sends a whole KorvellDSPFilter and two strings. A CO IIR
    // filter is read back as a record through GetCoIirObj, since no field-form CO IIR getter is
    // declared.
    typedef Set<M::CREATE_CO_IIR, OcaTypes<KorvellDSPFilter, OcaString, OcaString>, M::CO_IIR> CreateCOIIR;
    typedef Set<M::CREATE_ZONE_FIR, FirFields, M::ZONE_FIR> CreateZoneFIR;
    typedef Get<M::GET_ZONE_FIR, OcaTypes<OcaString>, FirFields> GetZoneFIR;
    typedef Set<M::CREATE_GROUP_FIR, FirFields, M::GROUP_FIR> CreateGroupFIR;
    typedef Get<M::GET_GROUP_FIR, OcaTypes<OcaString>, FirFields> GetGroupFIR;
    typedef Set<M::CREATE_EP_FIR, FirFields, M::EP_FIR> CreateEPFIR;
    typedef Get<M::GET_EP_FIR, OcaTypes<OcaString, OcaInt32>, FirFields> GetEPFIR;
    typedef Set<M::CREATE_CO_FIR, FirFields, M::CO_FIR> CreateCOFIR;
    typedef Get<M::GET_CO_FIR, OcaTypes<OcaString, OcaInt32>, FirFields> GetCOFIR;
    // Both record getters take a string and an OcaInt32 and answer a single KorvellDSPFilter.
    typedef Get<M::GET_CO_IIR_OBJ, OcaTypes<OcaString, OcaInt32>, OcaTypes<KorvellDSPFilter>> GetCoIirObj;
    typedef Get<M::GET_EP_IIR_OBJ, OcaTypes<OcaString, OcaInt32>, OcaTypes<KorvellDSPFilter>> GetEPIIRObj;
    // Zone and group deletes take three strings; the endpoint delete takes a string, an OcaInt32
    // and a string.
    typedef Set<M::DELETE_GROUP_FILTER, OcaTypes<OcaString, OcaString, OcaString>, M::GROUP_FILTER_DELETED>
        DeleteGroupFilter;
    typedef Set<M::DELETE_ZONE_FILTER, OcaTypes<OcaString, OcaString, OcaString>, M::ZONE_FILTER_DELETED>
        DeleteZoneFilter;
    typedef Set<M::DELETE_EP_FILTER, OcaTypes<OcaString, OcaInt32, OcaString>, M::EP_FILTER_DELETED> DeleteEPFilter;
    // Zone and CO clears take no parameters; group and DM clears take one string.
    typedef Set<M::CLEAR_ZONE_FILTERS, OcaTypes<>> ClearZoneFilters;
    typedef Set<M::CLEAR_GROUP_FILTERS, OcaTypes<OcaString>> ClearGroupFilters;
    typedef Set<M::CLEAR_DM_FILTERS, OcaTypes<OcaString>> ClearDMFilters;
    typedef Set<M::CLEAR_CO_FILTERS, OcaTypes<>> ClearCOFilters;
    // All four list getters answer the FilterList pair. Only the zone list takes no parameter.
    typedef Get<M::GET_ZONE_FILTERS, OcaTypes<>, FilterList> GetZoneFilters;
    typedef Get<M::GET_GROUP_FILTERS, OcaTypes<OcaString>, FilterList> GetGroupFilters;
    typedef Get<M::GET_DM_FILTERS, OcaTypes<OcaString>, FilterList> GetDMFilters;
    typedef Get<M::GET_CO_FILTERS, OcaTypes<OcaString>, FilterList> GetCOFilters;

    // Patches of the power distribution, by channel.
    typedef Get<M::GET_PDS_PATCH, OcaTypes<OcaInt32>, OcaTypes<KorvellPdsPatch>> GetPdsPatch;
    // A patch is set as one KorvellPdsPatch record, while the get and remove methods take just an
    // OcaInt32. None of these three names another method or raises an announcement.
    typedef Set<M::SET_PDS_PATCH, OcaTypes<KorvellPdsPatch>> SetPdsPatch;
    typedef Set<M::REMOVE_PDS_PATCH, OcaTypes<OcaInt32>> RemovePdsPatch;

    // Markers around a data export or import.
    typedef Set<M::BEGIN_EXPORTING_DATA, OcaTypes<>> BeginDataExport;
    // The four markers take, return and announce nothing.
    typedef Set<M::END_EXPORTING_DATA, OcaTypes<>> EndDataExport;
    typedef Set<M::BEGIN_IMPORTING_DATA, OcaTypes<>> BeginDataImport;
    typedef Set<M::END_IMPORTING_DATA, OcaTypes<>> EndDataImport;

    // The table holds 135 rows, one for each method type declared above, in declaration order.
    static constexpr OcaMethodRow METHODS[] = {
        SetZoneID::ROW,           GetZoneID::ROW,            AddGroup::ROW,
        RemoveGroup::ROW,         GetGroupList::ROW,         SetPrevZoneID::ROW,
        GetPrevZoneID::ROW,       SetNextZoneID::ROW,        GetNextZoneID::ROW,
        SetZoneActiveFilterIdx::ROW, GetZoneActiveFilterIdx::ROW, SetYArrayStrData::ROW,
        SetYArrayFltData::ROW,    SetYArrayPointData::ROW,   SetYArrayBoolData::ROW,
        SetYArrayIntData::ROW,    SetYArrayRefAxisData::ROW, SetYArrayRefLocData::ROW,
        GetYArrayStrData::ROW,    GetYArrayFltData::ROW,     GetYArrayPointData::ROW,
        GetYArrayBoolData::ROW,   GetYArrayIntData::ROW,     GetYArrayRefAxisData::ROW,
        GetYArrayRefLocData::ROW, SetYArrayBoxStrData::ROW,  SetYArrayBoxFltData::ROW,
        SetYArrayBoxPointData::ROW, SetYArrayBoxBoolData::ROW, SetYArrayBoxIntData::ROW,
        SetYArrayBoxAngleData::ROW, GetYArrayBoxStrData::ROW, GetYArrayBoxFltData::ROW,
        GetYArrayBoxPointData::ROW, GetYArrayBoxBoolData::ROW, GetYArrayBoxIntData::ROW,
        GetYArrayBoxAngleData::ROW, ClearYArrayBoxes::ROW,   GetYArrayNumBoxes::ROW,
        SetSubStrData::ROW,       SetSubFltData::ROW,        SetSubPointData::ROW,
        SetSubBoolData::ROW,      SetSubIntData::ROW,        SetSubRefAxisData::ROW,
        SetSubRefLocData::ROW,    GetSubStrData::ROW,        GetSubFltData::ROW,
        GetSubPointData::ROW,     GetSubBoolData::ROW,       GetSubIntData::ROW,
        GetSubRefAxisData::ROW,   GetSubRefLocData::ROW,     SetSubBoxStrData::ROW,
        SetSubBoxFltData::ROW,    SetSubBoxPointData::ROW,   SetSubBoxBoolData::ROW,
        SetSubBoxIntData::ROW,    SetSubBoxAngleData::ROW,   GetSubBoxStrData::ROW,
        GetSubBoxFltData::ROW,    GetSubBoxPointData::ROW,   GetSubBoxBoolData::ROW,
        GetSubBoxIntData::ROW,    GetSubBoxAngleData::ROW,   ClearSubBoxes::ROW,
        GetSubNumBoxes::ROW,      SetBoxIdx::ROW,            GetBoxIdx::ROW,
        SetYArray::ROW,           GetYArray::ROW,            SetSub::ROW,
        GetSub::ROW,              SetPoint::ROW,             GetPoint::ROW,
        SetPointBoxStrData::ROW,  GetCabinetType::ROW,       SetPresetVersion::ROW,
        GetPresetVersion::ROW,    FlashLED::ROW,             SetInputDMGain::ROW,
        GetInputDMGain::ROW,      SetInputDMDelayTime::ROW,  GetInputDMDelayTime::ROW,
        SetZoneGain::ROW,         GetZoneGain::ROW,          SetGroupGain::ROW,
        GetGroupGain::ROW,        SetZoneDelay::ROW,         GetZoneDelay::ROW,
        SetGroupDelay::ROW,       GetGroupDelay::ROW,        SetZoneMuted::ROW,
        GetZoneMuted::ROW,        SetGroupMuted::ROW,        GetGroupMuted::ROW,
        SetInputDmMuted::ROW,     SetOutputDmMuted::ROW,     SetOutputDMGain::ROW,
        SetOutputDMDelayTime::ROW, CreateZoneIIR::ROW,       GetZoneIIR::ROW,
        CreateGroupIIR::ROW,      GetGroupIIR::ROW,          CreateEPIIR::ROW,
        GetEPIIR::ROW,            CreateCOIIR::ROW,          CreateZoneFIR::ROW,
        GetZoneFIR::ROW,          CreateGroupFIR::ROW,       GetGroupFIR::ROW,
        CreateEPFIR::ROW,         GetEPFIR::ROW,             CreateCOFIR::ROW,
        GetCOFIR::ROW,            GetCoIirObj::ROW,          GetEPIIRObj::ROW,
        DeleteGroupFilter::ROW,   DeleteZoneFilter::ROW,     DeleteEPFilter::ROW,
        ClearZoneFilters::ROW,    ClearGroupFilters::ROW,    ClearDMFilters::ROW,
        ClearCOFilters::ROW,      GetZoneFilters::ROW,       GetGroupFilters::ROW,
        GetDMFilters::ROW,        GetCOFilters::ROW,         GetPdsPatch::ROW,
        SetPdsPatch::ROW,         RemovePdsPatch::ROW,       BeginDataExport::ROW,
        EndDataExport::ROW,       BeginDataImport::ROW,      EndDataImport::ROW};
    // The table holds 24 rows, in PropertyIndex order from 1 to 24.
    static constexpr OcaPropertyRow PROPERTIES[] = {
        GroupAssigned::ROW,     GroupUnAssigned::ROW,    ZoneIIR::ROW,         ZoneFIR::ROW,
        GroupIIR::ROW,          GroupFIR::ROW,           EPIIR::ROW,           EPFIR::ROW,
        COIIR::ROW,             COFIR::ROW,              ZoneFilterDeleted::ROW, GroupFilterDeleted::ROW,
        EpFilterDeleted::ROW,   ZoneIdSet::ROW,          GrpGainSet::ROW,      ZnGainSet::ROW,
        EpGainSet::ROW,         GrpDlySet::ROW,          ZnDlySet::ROW,        EpDlySet::ROW,
        GrpMuteSet::ROW,        ZnMuteSet::ROW,          EpMuteSet::ROW,       ActiveFilterIdxSet::ROW};
    // Combines both tables with NoEvents() and points to the OcaAgent declaration's class row as
    // its parent, matching the OcaAgent base named in KorvellMetadata's class identity.
    static constexpr OcaClassRow CLASS{"KorvellMetadata", LEVEL, Rows(METHODS), Rows(PROPERTIES), NoEvents(),
                                       &OcaAgentDeclaration::CLASS};
};

#endif // KORVELLMETADATADECLARATION_H
