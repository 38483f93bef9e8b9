#ifndef KORVELLMETADATAPROXY_H
#define KORVELLMETADATAPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaAgentProxy.h"
#include "common/OCA/OCC/ControlDataTypes/OcaList.h"
#include "common/OCA/OCC/ControlDataTypes/OcaMap.h"
#include "common/OCA/OCC/ControlDataTypes/OcaString.h"
#include "korvell/KorvellDSPFilter.h"
#include "korvell/KorvellPdsPatch.h"
#include "korvell/KorvellPoint.h"
#include "korvell/KorvellSub.h"
#include "korvell/KorvellYArray.h"
#include "korvell/ZavEduziveAgents/KorvellGwyMetadata.h"
#include "korvell/ZavEduziveAgents/KorvellMetadata.h"

// The line a filter getter prints on standard output when it fails, with
// the filter ID it asked for.
enum KorvellFilterNotice
{
    KORVELL_ZONE_FILTER_NOTICE,     // "\nNo Zone Filter with ID = %s"
    KORVELL_GROUP_FILTER_NOTICE,    // "\nNo Group Filter with ID = %s"
    KORVELL_DM_FILTER_NOTICE,       // "\nNo DM Filter with ID = %s"
    KORVELL_CROSSOVER_FILTER_NOTICE // "\nNo Cross Over Filter with ID = %s"
};

void KorvellPrintFilterNotice(KorvellFilterNotice notice, const OcaString& filterID);

// A proxy operation whose first input is a filter ID and which prints its
// notice with that ID whenever the status is not 0 (the outputs then keep
// their values, as with every operation). Method is the plain operation.
template <class Method, KorvellFilterNotice notice>
class KorvellFilterGetter;

template <class DefiningClass, OcaUint16 methodIndex, class... In, class... Out, KorvellFilterNotice notice>
class KorvellFilterGetter<
    OcaProxyMethod<DefiningClass, methodIndex, OcaProxyInputs<OcaString, In...>, OcaProxyResults<Out...>>, notice>
{
public:
    typedef OcaProxyMethod<DefiningClass, methodIndex, OcaProxyInputs<OcaString, In...>, OcaProxyResults<Out...>>
        Method;

    static OcaMethodID GetMethodID() { return Method::GetMethodID(); }

    OcaStatus operator()(OcaSessionID sessionID, OcaONo targetONo, const OcaString& filterID,
                         OcaProxyArgument<In>... inputs, Out&... results) const
    {
        const OcaStatus status(Method::Call(sessionID, targetONo, filterID, inputs..., results...));
        if (OCASTATUS_OK != status)
        {
            KorvellPrintFilterNotice(notice, filterID);
        }
        return status;
    }
};

// Proxy of the devices' metadata agents, the endpoint's and the gateway's.
// Both sit at the same object number and number their methods from 1, so an
// index means nothing without its class: which class answers depends only on
// the device at the other end of the session. Every operation is (session,
// target, inputs, outputs) -> status at level 3, one row of the tables below:
// the method index, the inputs in wire order and the results in order. Nothing
// is checked here; the device answers what it is given.
class KorvellMetadataProxy : public OcaAgentProxy
{
public:
    typedef OcaList<OcaString> StringList;
    typedef OcaList<bool> BoolList;
    typedef OcaList<float> FloatList;
    typedef OcaList<int> IntList;
    typedef OcaMap<OcaString, KorvellDSPFilter> FilterMap;

private:
    template <OcaUint16 methodIndex, class Inputs = OcaProxyInputs<>, class Results = OcaProxyResults<>>
    using Endpoint = OcaProxyMethod<KorvellMetadata, methodIndex, Inputs, Results>;
    template <OcaUint16 methodIndex, class Inputs = OcaProxyInputs<>, class Results = OcaProxyResults<>>
    using Gateway = OcaProxyMethod<KorvellGwyMetadata, methodIndex, Inputs, Results>;
    template <class... Types>
    using In = OcaProxyInputs<Types...>;
    template <class... Types>
    using Out = OcaProxyResults<Types...>;

public:
    // The endpoint agent. The array operations have sub-array twins 83
    // indexes higher; GetInputDMGain and GetInputDMDelayTime accept an answer
    // without its result (giving 0); the filter getters print their notice on
    // failure.
    static constexpr Endpoint<KorvellMetadata::SET_ZONE_ID, In<OcaString, OcaString>> SetZoneID{};
    static constexpr Endpoint<KorvellMetadata::GET_ZONE_ID, In<>, Out<OcaString>> GetZoneID{};
    static constexpr Endpoint<KorvellMetadata::ADD_GROUP, In<OcaString, OcaString>> AddGroup{};
    static constexpr Endpoint<KorvellMetadata::REMOVE_GROUP, In<OcaString, OcaString>> RemoveGroup{};
    static constexpr Endpoint<KorvellMetadata::GET_GROUP_LIST, In<>, Out<StringList>> GetGroupList{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY_STR_DATA, In<OcaString, OcaString>> SetYArrayStrData{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY_FLT_DATA, In<OcaString, OcaFloat32>> SetYArrayFltData{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY_POINT_DATA, In<OcaString, OcaFloat32, OcaFloat32, OcaFloat32>>
        SetYArrayPointData{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY_BOOL_DATA, In<OcaString, OcaBoolean>> SetYArrayBoolData{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY_INT_DATA, In<OcaString, OcaInt32>> SetYArrayIntData{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY_REF_AXIS, In<StringList, BoolList, FloatList>>
        SetYArrayRefAxisData{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY_REF_LOC, In<FloatList>> SetYArrayRefLocData{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_STR_DATA, In<OcaString>, Out<OcaString>> GetYArrayStrData{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_FLT_DATA, In<OcaString>, Out<OcaFloat32>> GetYArrayFltData{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_POINT_DATA, In<OcaString>,
                              Out<OcaFloat32, OcaFloat32, OcaFloat32>>
        GetYArrayPointData{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_BOOL_DATA, In<OcaString>, Out<OcaBoolean>>
        GetYArrayBoolData{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_INT_DATA, In<OcaString>, Out<OcaInt32>> GetYArrayIntData{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_REF_AXIS, In<>, Out<StringList, BoolList, FloatList>>
        GetYArrayRefAxisData{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_REF_LOC, In<>, Out<FloatList>> GetYArrayRefLocData{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY_BOX_STR_DATA, In<OcaInt32, OcaString, OcaString>>
        SetYArrayBoxStrData{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY_BOX_FLT_DATA, In<OcaInt32, OcaString, OcaFloat32>>
        SetYArrayBoxFltData{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY_BOX_POINT_DATA,
                              In<OcaInt32, OcaString, OcaFloat32, OcaFloat32, OcaFloat32>>
        SetYArrayBoxPointData{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY_BOX_BOOL_DATA, In<OcaInt32, OcaString, OcaBoolean>>
        SetYArrayBoxBoolData{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY_BOX_INT_DATA, In<OcaInt32, OcaString, OcaInt32>>
        SetYArrayBoxIntData{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY_BOX_ANGLE, In<OcaInt32, OcaFloat32, OcaFloat32, OcaFloat32>>
        SetYArrayBoxAngleData{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_BOX_STR_DATA, In<OcaInt32, OcaString>, Out<OcaString>>
        GetYArrayBoxStrData{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_BOX_FLT_DATA, In<OcaInt32, OcaString>, Out<OcaFloat32>>
        GetYArrayBoxFltData{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_BOX_POINT_DATA, In<OcaInt32, OcaString>,
                              Out<OcaFloat32, OcaFloat32, OcaFloat32>>
        GetYArrayBoxPointData{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_BOX_BOOL_DATA, In<OcaInt32, OcaString>, Out<OcaBoolean>>
        GetYArrayBoxBoolData{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_BOX_INT_DATA, In<OcaInt32, OcaString>, Out<OcaInt32>>
        GetYArrayBoxIntData{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_BOX_ANGLE, In<OcaInt32>,
                              Out<OcaFloat32, OcaFloat32, OcaFloat32>>
        GetYArrayBoxAngleData{};
    static constexpr Endpoint<KorvellMetadata::CLEAR_YARRAY_BOXES> ClearYArrayBoxes{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY_NUM_BOXES, In<>, Out<OcaInt32>> GetYArrayNumBoxes{};
    static constexpr Endpoint<KorvellMetadata::SET_PRESET_VERSION, In<OcaString>> SetPresetVersion{};
    static constexpr Endpoint<KorvellMetadata::GET_PRESET_VERSION, In<>, Out<OcaString>> GetPresetVersion{};
    static constexpr Endpoint<KorvellMetadata::FLASH_LED> FlashLED{};
    static constexpr Endpoint<KorvellMetadata::SET_INPUT_DM_GAIN, In<OcaDB, OcaString>> SetInputDMGain{};
    static constexpr OcaProxyOptionalResultGetter<KorvellMetadata, KorvellMetadata::GET_INPUT_DM_GAIN, OcaDB>
        GetInputDMGain{};
    static constexpr Endpoint<KorvellMetadata::SET_INPUT_DM_DLY, In<OcaTimeInterval, OcaString>> SetInputDMDelayTime{};
    static constexpr OcaProxyOptionalResultGetter<KorvellMetadata, KorvellMetadata::GET_INPUT_DM_DLY, OcaTimeInterval>
        GetInputDMDelayTime{};
    static constexpr Endpoint<KorvellMetadata::SET_ZONE_GAIN, In<OcaString, OcaDB, OcaString>> SetZoneGain{};
    static constexpr Endpoint<KorvellMetadata::GET_ZONE_GAIN, In<OcaString>, Out<OcaDB>> GetZoneGain{};
    static constexpr Endpoint<KorvellMetadata::SET_GROUP_GAIN, In<OcaString, OcaDB, OcaString>> SetGroupGain{};
    static constexpr Endpoint<KorvellMetadata::GET_GROUP_GAIN, In<OcaString>, Out<OcaDB>> GetGroupGain{};
    static constexpr Endpoint<KorvellMetadata::SET_ZONE_DELAY, In<OcaString, OcaTimeInterval, OcaString>>
        SetZoneDelay{};
    static constexpr Endpoint<KorvellMetadata::GET_ZONE_DELAY, In<OcaString>, Out<OcaTimeInterval>> GetZoneDelay{};
    static constexpr Endpoint<KorvellMetadata::SET_GROUP_DELAY, In<OcaString, OcaTimeInterval, OcaString>>
        SetGroupDelay{};
    static constexpr Endpoint<KorvellMetadata::GET_GROUP_DELAY, In<OcaString>, Out<OcaTimeInterval>> GetGroupDelay{};
    static constexpr Endpoint<KorvellMetadata::CREATE_ZONE_IIR,
                              In<OcaFrequency, OcaDB, OcaFloat32, StringList, IntList>>
        CreateZoneIIR{};
    static constexpr KorvellFilterGetter<Endpoint<KorvellMetadata::GET_ZONE_IIR, In<OcaString>,
                                                  Out<OcaFrequency, OcaDB, OcaFloat32, StringList, IntList>>,
                                         KORVELL_ZONE_FILTER_NOTICE>
        GetZoneIIR{};
    static constexpr Endpoint<KorvellMetadata::CREATE_GROUP_IIR,
                              In<OcaFrequency, OcaDB, OcaFloat32, StringList, IntList>>
        CreateGroupIIR{};
    static constexpr KorvellFilterGetter<Endpoint<KorvellMetadata::GET_GROUP_IIR, In<OcaString>,
                                                  Out<OcaFrequency, OcaDB, OcaFloat32, StringList, IntList>>,
                                         KORVELL_GROUP_FILTER_NOTICE>
        GetGroupIIR{};
    static constexpr Endpoint<KorvellMetadata::CREATE_EP_IIR, In<OcaFrequency, OcaDB, OcaFloat32, StringList, IntList>>
        CreateEPIIR{};
    static constexpr KorvellFilterGetter<Endpoint<KorvellMetadata::GET_EP_IIR, In<OcaString, OcaInt32>,
                                                  Out<OcaFrequency, OcaDB, OcaFloat32, StringList, IntList>>,
                                         KORVELL_DM_FILTER_NOTICE>
        GetEPIIR{};
    static constexpr Endpoint<KorvellMetadata::CREATE_CO_IIR, In<KorvellDSPFilter, OcaString, OcaString>> CreateCOIIR{};
    static constexpr Endpoint<KorvellMetadata::CREATE_ZONE_FIR, In<OcaFrequency, OcaDB, FloatList, StringList, IntList>>
        CreateZoneFIR{};
    static constexpr KorvellFilterGetter<Endpoint<KorvellMetadata::GET_ZONE_FIR, In<OcaString>,
                                                  Out<OcaFrequency, OcaDB, FloatList, StringList, IntList>>,
                                         KORVELL_ZONE_FILTER_NOTICE>
        GetZoneFIR{};
    static constexpr Endpoint<KorvellMetadata::CREATE_GROUP_FIR,
                              In<OcaFrequency, OcaDB, FloatList, StringList, IntList>>
        CreateGroupFIR{};
    static constexpr KorvellFilterGetter<Endpoint<KorvellMetadata::GET_GROUP_FIR, In<OcaString>,
                                                  Out<OcaFrequency, OcaDB, FloatList, StringList, IntList>>,
                                         KORVELL_GROUP_FILTER_NOTICE>
        GetGroupFIR{};
    static constexpr Endpoint<KorvellMetadata::CREATE_EP_FIR, In<OcaFrequency, OcaDB, FloatList, StringList, IntList>>
        CreateEPFIR{};
    static constexpr KorvellFilterGetter<Endpoint<KorvellMetadata::GET_EP_FIR, In<OcaString, OcaInt32>,
                                                  Out<OcaFrequency, OcaDB, FloatList, StringList, IntList>>,
                                         KORVELL_DM_FILTER_NOTICE>
        GetEPFIR{};
    static constexpr Endpoint<KorvellMetadata::CREATE_CO_FIR, In<OcaFrequency, OcaDB, FloatList, StringList, IntList>>
        CreateCOFIR{};
    static constexpr KorvellFilterGetter<Endpoint<KorvellMetadata::GET_CO_FIR, In<OcaString, OcaInt32>,
                                                  Out<OcaFrequency, OcaDB, FloatList, StringList, IntList>>,
                                         KORVELL_CROSSOVER_FILTER_NOTICE>
        GetCOFIR{};
    static constexpr Endpoint<KorvellMetadata::DELETE_GROUP_FILTER, In<OcaString, OcaString, OcaString>>
        DeleteGroupFilter{};
    static constexpr Endpoint<KorvellMetadata::DELETE_ZONE_FILTER, In<OcaString, OcaString, OcaString>>
        DeleteZoneFilter{};
    static constexpr Endpoint<KorvellMetadata::DELETE_EP_FILTER, In<OcaString, OcaInt32, OcaString>> DeleteEPFilter{};
    static constexpr Endpoint<KorvellMetadata::CLEAR_ZONE_FILTERS> ClearZoneFilters{};
    static constexpr Endpoint<KorvellMetadata::CLEAR_GROUP_FILTERS, In<OcaString>> ClearGroupFilters{};
    static constexpr Endpoint<KorvellMetadata::CLEAR_DM_FILTERS, In<OcaString>> ClearDMFilters{};
    static constexpr Endpoint<KorvellMetadata::CLEAR_CO_FILTERS> ClearCOFilters{};
    static constexpr Endpoint<KorvellMetadata::GET_ZONE_FILTERS, In<>, Out<StringList, StringList>> GetZoneFilters{};
    static constexpr Endpoint<KorvellMetadata::GET_GROUP_FILTERS, In<OcaString>, Out<StringList, StringList>>
        GetGroupFilters{};
    static constexpr Endpoint<KorvellMetadata::GET_DM_FILTERS, In<OcaString>, Out<StringList, StringList>>
        GetDMFilters{};
    static constexpr Endpoint<KorvellMetadata::GET_CO_FILTERS, In<OcaString>, Out<StringList, StringList>>
        GetCOFilters{};
    static constexpr Endpoint<KorvellMetadata::SET_ZONE_MUTED, In<OcaString, OcaBoolean, OcaString>> SetZoneMuted{};
    static constexpr Endpoint<KorvellMetadata::GET_ZONE_MUTED, In<OcaString>, Out<OcaBoolean>> GetZoneMuted{};
    static constexpr Endpoint<KorvellMetadata::SET_GROUP_MUTED, In<OcaString, OcaBoolean, OcaString>> SetGroupMuted{};
    static constexpr Endpoint<KorvellMetadata::GET_GROUP_MUTED, In<OcaString>, Out<OcaBoolean>> GetGroupMuted{};
    static constexpr Endpoint<KorvellMetadata::SET_BOX_IDX, In<OcaInt32>> SetBoxIdx{};
    static constexpr Endpoint<KorvellMetadata::GET_BOX_IDX, In<>, Out<OcaInt32>> GetBoxIdx{};
    static constexpr Endpoint<KorvellMetadata::SET_YARRAY, In<KorvellYArray>> SetYArray{};
    static constexpr Endpoint<KorvellMetadata::GET_YARRAY, In<>, Out<KorvellYArray>> GetYArray{};
    static constexpr Endpoint<KorvellMetadata::GET_CO_IIR_OBJ, In<OcaString, OcaInt32>, Out<KorvellDSPFilter>>
        GetCoIirObj{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB_STR_DATA, In<OcaString, OcaString>> SetSubStrData{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB_FLT_DATA, In<OcaString, OcaFloat32>> SetSubFltData{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB_POINT_DATA, In<OcaString, OcaFloat32, OcaFloat32, OcaFloat32>>
        SetSubPointData{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB_BOOL_DATA, In<OcaString, OcaBoolean>> SetSubBoolData{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB_INT_DATA, In<OcaString, OcaInt32>> SetSubIntData{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB_REF_AXIS, In<StringList, BoolList, FloatList>>
        SetSubRefAxisData{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB_REF_LOC, In<FloatList>> SetSubRefLocData{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_STR_DATA, In<OcaString>, Out<OcaString>> GetSubStrData{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_FLT_DATA, In<OcaString>, Out<OcaFloat32>> GetSubFltData{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_POINT_DATA, In<OcaString>,
                              Out<OcaFloat32, OcaFloat32, OcaFloat32>>
        GetSubPointData{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_BOOL_DATA, In<OcaString>, Out<OcaBoolean>> GetSubBoolData{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_INT_DATA, In<OcaString>, Out<OcaInt32>> GetSubIntData{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_REF_AXIS, In<>, Out<StringList, BoolList, FloatList>>
        GetSubRefAxisData{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_REF_LOC, In<>, Out<FloatList>> GetSubRefLocData{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB_BOX_STR_DATA, In<OcaInt32, OcaString, OcaString>>
        SetSubBoxStrData{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB_BOX_FLT_DATA, In<OcaInt32, OcaString, OcaFloat32>>
        SetSubBoxFltData{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB_BOX_POINT_DATA,
                              In<OcaInt32, OcaString, OcaFloat32, OcaFloat32, OcaFloat32>>
        SetSubBoxPointData{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB_BOX_BOOL_DATA, In<OcaInt32, OcaString, OcaBoolean>>
        SetSubBoxBoolData{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB_BOX_INT_DATA, In<OcaInt32, OcaString, OcaInt32>>
        SetSubBoxIntData{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB_BOX_ANGLE, In<OcaInt32, OcaFloat32, OcaFloat32, OcaFloat32>>
        SetSubBoxAngleData{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_BOX_STR_DATA, In<OcaInt32, OcaString>, Out<OcaString>>
        GetSubBoxStrData{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_BOX_FLT_DATA, In<OcaInt32, OcaString>, Out<OcaFloat32>>
        GetSubBoxFltData{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_BOX_POINT_DATA, In<OcaInt32, OcaString>,
                              Out<OcaFloat32, OcaFloat32, OcaFloat32>>
        GetSubBoxPointData{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_BOX_BOOL_DATA, In<OcaInt32, OcaString>, Out<OcaBoolean>>
        GetSubBoxBoolData{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_BOX_INT_DATA, In<OcaInt32, OcaString>, Out<OcaInt32>>
        GetSubBoxIntData{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_BOX_ANGLE, In<OcaInt32>, Out<OcaFloat32, OcaFloat32, OcaFloat32>>
        GetSubBoxAngleData{};
    static constexpr Endpoint<KorvellMetadata::CLEAR_SUB_BOXES> ClearSubBoxes{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB_NUM_BOXES, In<>, Out<OcaInt32>> GetSubNumBoxes{};
    static constexpr Endpoint<KorvellMetadata::SET_SUB, In<KorvellSub>> SetSub{};
    static constexpr Endpoint<KorvellMetadata::GET_SUB, In<>, Out<KorvellSub>> GetSub{};
    static constexpr Endpoint<KorvellMetadata::GET_CABINET_TYPE, In<>, Out<OcaString>> GetCabinetType{};
    static constexpr Endpoint<KorvellMetadata::GET_EP_IIR_OBJ, In<OcaString, OcaInt32>, Out<KorvellDSPFilter>>
        GetEPIIRObj{};
    static constexpr Endpoint<KorvellMetadata::SET_POINT, In<KorvellPoint>> SetPoint{};
    static constexpr Endpoint<KorvellMetadata::GET_POINT, In<>, Out<KorvellPoint>> GetPoint{};
    static constexpr Endpoint<KorvellMetadata::SET_POINT_BOX_STR_DATA, In<OcaString, OcaString>> SetPointBoxStrData{};
    static constexpr Endpoint<KorvellMetadata::SET_PREV_ZONE_ID, In<OcaString>> SetPrevZoneID{};
    static constexpr Endpoint<KorvellMetadata::GET_PREV_ZONE_ID, In<>, Out<OcaString>> GetPrevZoneID{};
    static constexpr Endpoint<KorvellMetadata::SET_NEXT_ZONE_ID, In<OcaString>> SetNextZoneID{};
    static constexpr Endpoint<KorvellMetadata::GET_NEXT_ZONE_ID, In<>, Out<OcaString>> GetNextZoneID{};
    static constexpr Endpoint<KorvellMetadata::SET_ZONE_ACTIVE_FILTER_IDX, In<OcaInt32, OcaString>>
        SetZoneActiveFilterIdx{};
    static constexpr Endpoint<KorvellMetadata::GET_ZONE_ACTIVE_FILTER_IDX, In<>, Out<OcaInt32>>
        GetZoneActiveFilterIdx{};
    static constexpr Endpoint<KorvellMetadata::GET_PDS_PATCH, In<OcaInt32>, Out<KorvellPdsPatch>> GetPdsPatch{};
    static constexpr Endpoint<KorvellMetadata::SET_PDS_PATCH, In<KorvellPdsPatch>> SetPdsPatch{};
    static constexpr Endpoint<KorvellMetadata::REMOVE_PDS_PATCH, In<OcaInt32>> RemovePdsPatch{};
    static constexpr Endpoint<KorvellMetadata::SET_INPUT_DM_MUTE, In<OcaBoolean, OcaString>> SetInputDmMuted{};
    static constexpr Endpoint<KorvellMetadata::SET_OUTPUT_DM_MUTE, In<OcaInt32, OcaBoolean, OcaString>>
        SetOutputDmMuted{};
    static constexpr Endpoint<KorvellMetadata::SET_OUTPUT_DM_GAIN, In<OcaInt32, OcaDB, OcaString>> SetOutputDMGain{};
    static constexpr Endpoint<KorvellMetadata::SET_OUTPUT_DM_DLY, In<OcaInt32, OcaTimeInterval, OcaString>>
        SetOutputDMDelayTime{};
    static constexpr Endpoint<KorvellMetadata::BEGIN_EXPORTING_DATA> BeginDataExport{};
    static constexpr Endpoint<KorvellMetadata::END_EXPORTING_DATA> EndDataExport{};
    static constexpr Endpoint<KorvellMetadata::BEGIN_IMPORTING_DATA> BeginDataImport{};
    static constexpr Endpoint<KorvellMetadata::END_IMPORTING_DATA> EndDataImport{};

    // The gateway agent, whose operations address a DSP engine where the
    // endpoint's address a channel.
    static constexpr Gateway<KorvellGwyMetadata::SET_ZONE_ID, In<OcaInt32, OcaString, OcaString>> SetGwyZoneID{};
    static constexpr Gateway<KorvellGwyMetadata::GET_ZONE_ID, In<OcaInt32>, Out<OcaString>> GetGwyZoneID{};
    static constexpr Gateway<KorvellGwyMetadata::DELETE_ZONE_ID, In<OcaString>> RemoveGwyZone{};
    static constexpr Gateway<KorvellGwyMetadata::DELETE_GROUP_ID, In<OcaString>> DeleteGwyGroup{};
    static constexpr Gateway<KorvellGwyMetadata::ASSIGN_GROUP, In<OcaString, OcaString, OcaString>> RelateGwyGroup{};
    static constexpr Gateway<KorvellGwyMetadata::UNASSIGN_GROUP, In<OcaString, OcaString, OcaString>>
        UnRelateGwyGroup{};
    static constexpr Gateway<KorvellGwyMetadata::CLEAR_ZONE_GROUP_DATA> ClearGwyZoneGroupData{};
    static constexpr Gateway<KorvellGwyMetadata::GET_GROUP_LIST, In<OcaString>, Out<StringList>> GetGwyGroupList{};
    static constexpr Gateway<KorvellGwyMetadata::GET_MAC_ADDRESS, In<OcaString>, Out<OcaString>> GetGwyMacAddress{};
    static constexpr Gateway<KorvellGwyMetadata::SET_DM_GAIN, In<OcaInt32, OcaDB, OcaString>> SetGwyDMGain{};
    static constexpr Gateway<KorvellGwyMetadata::GET_DM_GAIN, In<OcaInt32>, Out<OcaDB>> GetGwyDMGain{};
    static constexpr Gateway<KorvellGwyMetadata::SET_DM_DLY, In<OcaInt32, OcaTimeInterval, OcaString>> SetGwyDMDelay{};
    static constexpr Gateway<KorvellGwyMetadata::GET_DM_DLY, In<OcaInt32>, Out<OcaTimeInterval>> GetGwyDMDelay{};
    static constexpr Gateway<KorvellGwyMetadata::SET_ZONE_GAIN, In<OcaString, OcaDB, OcaString>> SetGwyZoneGain{};
    static constexpr Gateway<KorvellGwyMetadata::GET_ZONE_GAIN, In<OcaString>, Out<OcaDB>> GetGwyZoneGain{};
    static constexpr Gateway<KorvellGwyMetadata::SET_GROUP_GAIN, In<OcaString, OcaDB, OcaString>> SetGwyGroupGain{};
    static constexpr Gateway<KorvellGwyMetadata::GET_GROUP_GAIN, In<OcaString>, Out<OcaDB>> GetGwyGroupGain{};
    static constexpr Gateway<KorvellGwyMetadata::SET_ZONE_DELAY, In<OcaString, OcaTimeInterval, OcaString>>
        SetGwyZoneDelay{};
    static constexpr Gateway<KorvellGwyMetadata::GET_ZONE_DELAY, In<OcaString>, Out<OcaTimeInterval>> GetGwyZoneDelay{};
    static constexpr Gateway<KorvellGwyMetadata::SET_GROUP_DELAY, In<OcaString, OcaTimeInterval, OcaString>>
        SetGwyGroupDelay{};
    static constexpr Gateway<KorvellGwyMetadata::GET_GROUP_DELAY, In<OcaString>, Out<OcaTimeInterval>>
        GetGwyGroupDelay{};
    static constexpr Gateway<KorvellGwyMetadata::SET_ZONE_MUTED, In<OcaString, OcaBoolean, OcaString>>
        SetGwyZoneMuted{};
    static constexpr Gateway<KorvellGwyMetadata::GET_ZONE_MUTED, In<OcaString>, Out<OcaBoolean>> GetGwyZoneMuted{};
    static constexpr Gateway<KorvellGwyMetadata::SET_GROUP_MUTED, In<OcaString, OcaBoolean, OcaString>>
        SetGwyGroupMuted{};
    static constexpr Gateway<KorvellGwyMetadata::GET_GROUP_MUTED, In<OcaString>, Out<OcaBoolean>> GetGwyGroupMuted{};
    static constexpr Gateway<KorvellGwyMetadata::GET_DM_IIR_IDX, In<OcaInt32>, Out<StringList>> GetGwyDmIIRIDList{};
    static constexpr Gateway<KorvellGwyMetadata::CLEAR_ALL_FILTERS> ClearAllGwyFilters{};
    static constexpr Gateway<KorvellGwyMetadata::CREATE_GWY_CO_IIR, In<KorvellDSPFilter, OcaString, OcaString>>
        CreateGwyCOIIR{};
    static constexpr Gateway<KorvellGwyMetadata::CREATE_GWY_ZONE_IIR, In<KorvellDSPFilter, OcaString>>
        CreateGwyZoneIIR{};
    static constexpr Gateway<KorvellGwyMetadata::CREATE_GWY_GROUP_IIR, In<KorvellDSPFilter, OcaString>>
        CreateGwyGroupIIR{};
    static constexpr Gateway<KorvellGwyMetadata::CREATE_GWY_DM_IIR, In<KorvellDSPFilter, OcaString>> CreateGwyDMIIR{};
    static constexpr Gateway<KorvellGwyMetadata::DELETE_GWY_ZONE_IIR, In<OcaInt32, OcaString, OcaString>>
        DeleteGwyZoneFilter{};
    static constexpr Gateway<KorvellGwyMetadata::DELETE_GWY_GROUP_IIR, In<OcaInt32, OcaString, OcaString>>
        DeleteGwyGroupFilter{};
    static constexpr Gateway<KorvellGwyMetadata::DELETE_GWY_DM_IIR, In<OcaInt32, OcaString, OcaString>>
        DeleteGwyDMFilter{};
    static constexpr Gateway<KorvellGwyMetadata::DELETE_GWY_CO_IIR, In<OcaInt32, OcaString, OcaString>>
        DeleteGwyCOIIR{};
    static constexpr Gateway<KorvellGwyMetadata::GET_GWY_ZONE_IIR_OBJ, In<OcaInt32, OcaString>, Out<KorvellDSPFilter>>
        GetGwyZoneIIR{};
    static constexpr Gateway<KorvellGwyMetadata::GET_GWY_GROUP_IIR_OBJ, In<OcaInt32, OcaString>, Out<KorvellDSPFilter>>
        GetGwyGroupIIR{};
    static constexpr Gateway<KorvellGwyMetadata::GET_GWY_DM_IIR_OBJ, In<OcaInt32, OcaString>, Out<KorvellDSPFilter>>
        GetGwyDMIIR{};
    static constexpr Gateway<KorvellGwyMetadata::GET_GWY_CO_IIR_OBJ, In<OcaInt32, OcaString>, Out<KorvellDSPFilter>>
        GetGwyCOIIR{};
    static constexpr Gateway<KorvellGwyMetadata::CREATE_GWY_ZONE_IIR_SVR,
                             In<KorvellDSPFilter, IntList, IntList, OcaString>>
        CreateGwyZoneIIRSvr{};
    static constexpr Gateway<KorvellGwyMetadata::GET_ZONE_IIR_IDX, In<OcaInt32>, Out<StringList>> GetGwyZnIIRIDList{};
    static constexpr Gateway<KorvellGwyMetadata::GET_GROUP_IIR_IDX, In<OcaInt32>, Out<StringList>> GetGwyGrpIIRIDList{};
    static constexpr Gateway<KorvellGwyMetadata::SET_DSP_MUTE, In<OcaInt32, OcaBoolean, OcaString>> SetGwyDspMuted{};
    static constexpr Gateway<KorvellGwyMetadata::BEGIN_EXPORTING_DATA> BeginGwyDataExport{};
    static constexpr Gateway<KorvellGwyMetadata::END_EXPORTING_DATA> EndGwyDataExport{};
    static constexpr Gateway<KorvellGwyMetadata::BEGIN_IMPORTING_DATA> BeginGwyDataImport{};
    static constexpr Gateway<KorvellGwyMetadata::END_IMPORTING_DATA> EndGwyDataImport{};
    static constexpr Gateway<KorvellGwyMetadata::CLEAR_ZONE_FILTERS, In<OcaString>> ClearGwyZoneFilters{};
    static constexpr Gateway<KorvellGwyMetadata::CLEAR_GROUP_FILTERS, In<OcaString>> ClearGwyGroupFilters{};
    static constexpr Gateway<KorvellGwyMetadata::GET_GROUP_FILTERS, In<OcaInt32, OcaString>, Out<StringList>>
        GetGwyGroupFilters{};

    // Turns each change of a metadata property (level 3: indexes 1-24 of an
    // endpoint agent, 1001-1020 of a gateway agent) into one typed callback.
    // The callbacks are declared in a fixed order that is not the order of
    // the indexes; what each list holds is the sender's business and is
    // passed on unchanged. Callbacks taking their value by value get a copy
    // of their own; a reference is valid only during the call.
    class EventHandler : public OcaAgentProxy::EventHandler
    {
    public:
        EventHandler(OcaONo objectNumber, OcaBoolean lockable, const OcaString& role);
        ~EventHandler() override;

        // 0 when a callback was called; 6 for an index that is not in the
        // table, a parameter count other than two, or a payload that does
        // not decode exactly. Other levels go to the agent handler.
        OcaStatus OnPropertyChangedEvent(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const OcaPropertyID& propertyID, const IOcaReader& reader,
                                         const IOcaWriter& writer, const OcaMessageParameters& parmsIn) override;

        virtual void OnGwyGrpMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                     const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyZnMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyGrpDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyZnDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                   const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyDmDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                   const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyDmGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyDspMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                     const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyZnGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGrpDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                 const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnZnDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnEpDlySet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGrpGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                  const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnZnGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                 const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnEpGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                 const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGrpMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                  const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnZnMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                 const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnEpMuteSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                 const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyGrpGainSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                     const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyGroupAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                        const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyGroupUnAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                          const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyZoneIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                  FilterMap filters, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyGroupIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                   FilterMap filters, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyDMIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                FilterMap filters, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyCOIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                FilterMap filters, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyZoneIdSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnZoneIdSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                 StringList values, OcaPropertyChangeType changeType) = 0;
        virtual void OnCOFIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                             OcaPropertyChangeType changeType) = 0;
        virtual void OnCOIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                             OcaPropertyChangeType changeType) = 0;
        virtual void OnEPFIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                             OcaPropertyChangeType changeType) = 0;
        virtual void OnEPIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                             OcaPropertyChangeType changeType) = 0;
        virtual void OnZoneFIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                               OcaPropertyChangeType changeType) = 0;
        virtual void OnZoneIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                               OcaPropertyChangeType changeType) = 0;
        virtual void OnGroupFIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                                OcaPropertyChangeType changeType) = 0;
        virtual void OnGroupIIR(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo, FilterMap filters,
                                OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyZoneIIRDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         StringList values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyGroupIIRDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                          StringList values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyDmIIRDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                       StringList values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGwyCODeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                    StringList values, OcaPropertyChangeType changeType) = 0;
        virtual void OnZoneFilterDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                         const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGroupFilterDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                          const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnEpFilterDeleted(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                       const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGroupAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                     const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGroupUnAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                       const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnActiveFilterIdxSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                          const StringList& values, OcaPropertyChangeType changeType) = 0;

    private:
        // One row of the dispatch table: a property index and the decoder
        // that calls its callback.
        struct Row
        {
            OcaUint16 index;
            OcaStatus (*deliver)(EventHandler& handler, const PropertyChange& change);
        };

        static const Row* FindRow(OcaUint16 index);

        template <auto Callback>
        static OcaStatus DeliverTo(EventHandler& handler, const PropertyChange& change);
    };

protected:
    KorvellMetadataProxy() = delete;
};

#endif // KORVELLMETADATAPROXY_H
