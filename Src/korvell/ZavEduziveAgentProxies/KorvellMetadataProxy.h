/*
 * Client-side access to the devices' metadata agents: a static callable for each listed operation
 * of the endpoint and gateway agents, a wrapper that makes the endpoint filter getters print a
 * notice on failure, and an event handler that turns property-change announcements into typed
 * callbacks. An application calls an operation as Name(session, target, inputs..., outputs...) and
 * checks the returned status; to receive changes, it derives from EventHandler and implements
 * every callback. Both agents share one object number, so the caller must pick the Endpoint or the
 * Gateway operations to match the device behind the session.
 */
#ifndef KORVELLMETADATAPROXY_H
#define KORVELLMETADATAPROXY_H

#include "common/OCA/OCC/ControlClassProxies/Agents/OcaAgentProxy.h"
#include "korvell/ZavEduziveAgents/KorvellGwyMetadataDeclaration.h"
#include "korvell/ZavEduziveAgents/KorvellMetadataDeclaration.h"

// The line a filter getter prints on standard output when it fails, with
// the filter ID it asked for.
enum KorvellFilterNotice
{
    // KorvellPrintFilterNotice uses these values as indexes 0 to 3 into its format table, so the
    // enumerator order here and the string order there must change together.
    KORVELL_ZONE_FILTER_NOTICE,     // "\nNo Zone Filter with ID = %s"
    KORVELL_GROUP_FILTER_NOTICE,    // "\nNo Group Filter with ID = %s"
    KORVELL_DM_FILTER_NOTICE,       // "\nNo DM Filter with ID = %s"
    KORVELL_CROSSOVER_FILTER_NOTICE // "\nNo Cross Over Filter with ID = %s"
};

// Prints with printf and flushes stdout at once. notice must be one of the four enumerators,
// because it selects a table entry by index.
void KorvellPrintFilterNotice(KorvellFilterNotice notice, const OcaString& filterID);

// A proxy operation whose first input is a filter ID and which prints its
// notice with that ID whenever the status is not 0 (the outputs then keep
// their values, as with every operation). Method is the plain operation.
template <class Method, KorvellFilterNotice notice>
class KorvellFilterGetter;

// The only definition: it matches a plain operation whose input list starts with OcaString,
// binding the remaining inputs to In and the results to Out. For an operation whose first input is
// not a string nothing matches, so declaring a getter for it does not compile.
template <class DefiningClass, OcaUint16 methodIndex, class... In, class... Out, KorvellFilterNotice notice>
class KorvellFilterGetter<
    OcaProxyMethod<DefiningClass, methodIndex, OcaProxyInputs<OcaString, In...>, OcaProxyResults<Out...>>, notice>
{
public:
    // Method names the plain operation; Method::Call runs it without the notice, and the getter
    // adds nothing to the call beyond the notice.
    typedef OcaProxyMethod<DefiningClass, methodIndex, OcaProxyInputs<OcaString, In...>, OcaProxyResults<Out...>>
        Method;

    // Reports the plain operation's method ID, so the getter and the plain operation address the
    // same method on the device.
    static OcaMethodID GetMethodID() { return Method::GetMethodID(); }

    // The argument order is that of the plain call: session, target, filter ID, the remaining
    // inputs, then the outputs by reference. filterID stays a reference so the notice can print it
    // after the call returns.
    OcaStatus operator()(OcaSessionID sessionID, OcaONo targetONo, const OcaString& filterID,
                         OcaProxyArgument<In>... inputs, Out&... results) const
    {
        // The status is stored so it can be both tested and returned unchanged.
        const OcaStatus status(Method::Call(sessionID, targetONo, filterID, inputs..., results...));
        // Every status other than OCASTATUS_OK prints, whatever its cause. The line names only the
        // filter ID, not the status, so the output cannot tell a missing filter from any other
        // failure.
        if (OCASTATUS_OK != status)
        {
            // Example: GetGroupIIR asked for ID g7 and answered with a failing status prints a
            // newline followed by "No Group Filter with ID = g7", and the status still goes back
            // to the caller.
            KorvellPrintFilterNotice(notice, filterID);
        }
        // The caller gets Call's status unchanged; printing never turns a failure into success or
        // the reverse.
        return status;
    }
};

// Proxy of the devices' metadata agents, the endpoint's and the gateway's.
// Both sit at the same object number and number their methods from 1, so an
// index means nothing without its class: which class answers depends only on
// the device at the other end of the session. Every operation is (session,
// target, inputs, outputs) -> status at level 3, taken from its agent's
// declaration (KorvellMetadataDeclaration, KorvellGwyMetadataDeclaration).
// Nothing is checked here; the device answers what it is given.
class KorvellMetadataProxy : public OcaAgentProxy
{
public:
    // Endpoint and Gateway name the two declarations from which every operation and every
    // announcement row of this proxy is taken.
    typedef KorvellMetadataDeclaration Endpoint;
    typedef KorvellGwyMetadataDeclaration Gateway;
    // The list and map types come from the endpoint declaration only, yet the gateway callbacks
    // below take them too, so both agents' announcements decode into these same types.
    typedef Endpoint::StringList StringList;
    typedef Endpoint::BoolList BoolList;
    typedef Endpoint::FloatList FloatList;
    typedef Endpoint::IntList IntList;
    typedef Endpoint::FilterMap FilterMap;

    // The endpoint agent. The array operations have sub-array twins 83
    // indexes higher; GetInputDMGain and GetInputDMDelayTime accept an answer
    // without its result (giving 0); the filter getters print their notice on
    // failure.
    static constexpr OcaProxyOperation<Endpoint::SetZoneID> SetZoneID{};
    static constexpr OcaProxyOperation<Endpoint::GetZoneID> GetZoneID{};
    static constexpr OcaProxyOperation<Endpoint::AddGroup> AddGroup{};
    static constexpr OcaProxyOperation<Endpoint::RemoveGroup> RemoveGroup{};
    static constexpr OcaProxyOperation<Endpoint::GetGroupList> GetGroupList{};
    // The rig-level data calls come as one setter and one getter for each value kind: string,
    // float, point, bool, int, reference axis and reference location.
    static constexpr OcaProxyOperation<Endpoint::SetYArrayStrData> SetYArrayStrData{};
    static constexpr OcaProxyOperation<Endpoint::SetYArrayFltData> SetYArrayFltData{};
    static constexpr OcaProxyOperation<Endpoint::SetYArrayPointData> SetYArrayPointData{};
    static constexpr OcaProxyOperation<Endpoint::SetYArrayBoolData> SetYArrayBoolData{};
    static constexpr OcaProxyOperation<Endpoint::SetYArrayIntData> SetYArrayIntData{};
    static constexpr OcaProxyOperation<Endpoint::SetYArrayRefAxisData> SetYArrayRefAxisData{};
    static constexpr OcaProxyOperation<Endpoint::SetYArrayRefLocData> SetYArrayRefLocData{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayStrData> GetYArrayStrData{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayFltData> GetYArrayFltData{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayPointData> GetYArrayPointData{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayBoolData> GetYArrayBoolData{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayIntData> GetYArrayIntData{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayRefAxisData> GetYArrayRefAxisData{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayRefLocData> GetYArrayRefLocData{};
    // Per-box data calls: the same kinds as the rig-level ones, except that Angle takes the place
    // of the two reference kinds.
    static constexpr OcaProxyOperation<Endpoint::SetYArrayBoxStrData> SetYArrayBoxStrData{};
    static constexpr OcaProxyOperation<Endpoint::SetYArrayBoxFltData> SetYArrayBoxFltData{};
    static constexpr OcaProxyOperation<Endpoint::SetYArrayBoxPointData> SetYArrayBoxPointData{};
    static constexpr OcaProxyOperation<Endpoint::SetYArrayBoxBoolData> SetYArrayBoxBoolData{};
    static constexpr OcaProxyOperation<Endpoint::SetYArrayBoxIntData> SetYArrayBoxIntData{};
    static constexpr OcaProxyOperation<Endpoint::SetYArrayBoxAngleData> SetYArrayBoxAngleData{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayBoxStrData> GetYArrayBoxStrData{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayBoxFltData> GetYArrayBoxFltData{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayBoxPointData> GetYArrayBoxPointData{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayBoxBoolData> GetYArrayBoxBoolData{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayBoxIntData> GetYArrayBoxIntData{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayBoxAngleData> GetYArrayBoxAngleData{};
    static constexpr OcaProxyOperation<Endpoint::ClearYArrayBoxes> ClearYArrayBoxes{};
    static constexpr OcaProxyOperation<Endpoint::GetYArrayNumBoxes> GetYArrayNumBoxes{};
    static constexpr OcaProxyOperation<Endpoint::SetPresetVersion> SetPresetVersion{};
    static constexpr OcaProxyOperation<Endpoint::GetPresetVersion> GetPresetVersion{};
    static constexpr OcaProxyOperation<Endpoint::FlashLED> FlashLED{};
    static constexpr OcaProxyOperation<Endpoint::SetInputDMGain> SetInputDMGain{};
    // Because an answer without the result yields 0, the value alone cannot tell an answered 0
    // from an omitted one.
    static constexpr OcaProxyOptionalResultOperation<Endpoint::GetInputDMGain> GetInputDMGain{};
    static constexpr OcaProxyOperation<Endpoint::SetInputDMDelayTime> SetInputDMDelayTime{};
    static constexpr OcaProxyOptionalResultOperation<Endpoint::GetInputDMDelayTime> GetInputDMDelayTime{};
    static constexpr OcaProxyOperation<Endpoint::SetZoneGain> SetZoneGain{};
    static constexpr OcaProxyOperation<Endpoint::GetZoneGain> GetZoneGain{};
    static constexpr OcaProxyOperation<Endpoint::SetGroupGain> SetGroupGain{};
    static constexpr OcaProxyOperation<Endpoint::GetGroupGain> GetGroupGain{};
    static constexpr OcaProxyOperation<Endpoint::SetZoneDelay> SetZoneDelay{};
    static constexpr OcaProxyOperation<Endpoint::GetZoneDelay> GetZoneDelay{};
    static constexpr OcaProxyOperation<Endpoint::SetGroupDelay> SetGroupDelay{};
    static constexpr OcaProxyOperation<Endpoint::GetGroupDelay> GetGroupDelay{};
    static constexpr OcaProxyOperation<Endpoint::CreateZoneIIR> CreateZoneIIR{};
    // Called exactly like the plain GetZoneIIR; on failure it also prints the zone notice with the
    // requested ID. The Create operations beside it are plain and print nothing.
    static constexpr KorvellFilterGetter<OcaProxyOperation<Endpoint::GetZoneIIR>, KORVELL_ZONE_FILTER_NOTICE>
        GetZoneIIR{};
    static constexpr OcaProxyOperation<Endpoint::CreateGroupIIR> CreateGroupIIR{};
    static constexpr KorvellFilterGetter<OcaProxyOperation<Endpoint::GetGroupIIR>, KORVELL_GROUP_FILTER_NOTICE>
        GetGroupIIR{};
    static constexpr OcaProxyOperation<Endpoint::CreateEPIIR> CreateEPIIR{};
    // GetEPIIR and GetEPFIR print the DM notice; the enum has no separate endpoint notice.
    static constexpr KorvellFilterGetter<OcaProxyOperation<Endpoint::GetEPIIR>, KORVELL_DM_FILTER_NOTICE> GetEPIIR{};
    static constexpr OcaProxyOperation<Endpoint::CreateCOIIR> CreateCOIIR{};
    static constexpr OcaProxyOperation<Endpoint::CreateZoneFIR> CreateZoneFIR{};
    static constexpr KorvellFilterGetter<OcaProxyOperation<Endpoint::GetZoneFIR>, KORVELL_ZONE_FILTER_NOTICE>
        GetZoneFIR{};
    static constexpr OcaProxyOperation<Endpoint::CreateGroupFIR> CreateGroupFIR{};
    static constexpr KorvellFilterGetter<OcaProxyOperation<Endpoint::GetGroupFIR>, KORVELL_GROUP_FILTER_NOTICE>
        GetGroupFIR{};
    static constexpr OcaProxyOperation<Endpoint::CreateEPFIR> CreateEPFIR{};
    static constexpr KorvellFilterGetter<OcaProxyOperation<Endpoint::GetEPFIR>, KORVELL_DM_FILTER_NOTICE> GetEPFIR{};
    static constexpr OcaProxyOperation<Endpoint::CreateCOFIR> CreateCOFIR{};
    // Crossover getter; on failure it prints the Cross Over notice.
    static constexpr KorvellFilterGetter<OcaProxyOperation<Endpoint::GetCOFIR>, KORVELL_CROSSOVER_FILTER_NOTICE>
        GetCOFIR{};
    // Deletes and clears, like every operation not wrapped in KorvellFilterGetter, report failure
    // only through their status.
    static constexpr OcaProxyOperation<Endpoint::DeleteGroupFilter> DeleteGroupFilter{};
    static constexpr OcaProxyOperation<Endpoint::DeleteZoneFilter> DeleteZoneFilter{};
    static constexpr OcaProxyOperation<Endpoint::DeleteEPFilter> DeleteEPFilter{};
    static constexpr OcaProxyOperation<Endpoint::ClearZoneFilters> ClearZoneFilters{};
    static constexpr OcaProxyOperation<Endpoint::ClearGroupFilters> ClearGroupFilters{};
    static constexpr OcaProxyOperation<Endpoint::ClearDMFilters> ClearDMFilters{};
    static constexpr OcaProxyOperation<Endpoint::ClearCOFilters> ClearCOFilters{};
    // The level-wide filter lists are plain operations as well: a failing GetZoneFilters prints
    // nothing.
    static constexpr OcaProxyOperation<Endpoint::GetZoneFilters> GetZoneFilters{};
    static constexpr OcaProxyOperation<Endpoint::GetGroupFilters> GetGroupFilters{};
    static constexpr OcaProxyOperation<Endpoint::GetDMFilters> GetDMFilters{};
    static constexpr OcaProxyOperation<Endpoint::GetCOFilters> GetCOFilters{};
    static constexpr OcaProxyOperation<Endpoint::SetZoneMuted> SetZoneMuted{};
    static constexpr OcaProxyOperation<Endpoint::GetZoneMuted> GetZoneMuted{};
    static constexpr OcaProxyOperation<Endpoint::SetGroupMuted> SetGroupMuted{};
    static constexpr OcaProxyOperation<Endpoint::GetGroupMuted> GetGroupMuted{};
    static constexpr OcaProxyOperation<Endpoint::SetBoxIdx> SetBoxIdx{};
    static constexpr OcaProxyOperation<Endpoint::GetBoxIdx> GetBoxIdx{};
    static constexpr OcaProxyOperation<Endpoint::SetYArray> SetYArray{};
    static constexpr OcaProxyOperation<Endpoint::GetYArray> GetYArray{};
    // GetCoIirObj, and GetEPIIRObj further down, are plain operations, so unlike GetEPIIR they
    // print no notice when they fail.
    static constexpr OcaProxyOperation<Endpoint::GetCoIirObj> GetCoIirObj{};
    // Subwoofer twins of the line-array operations, in the same order and with the same value
    // kinds, from here to GetSub.
    static constexpr OcaProxyOperation<Endpoint::SetSubStrData> SetSubStrData{};
    static constexpr OcaProxyOperation<Endpoint::SetSubFltData> SetSubFltData{};
    static constexpr OcaProxyOperation<Endpoint::SetSubPointData> SetSubPointData{};
    static constexpr OcaProxyOperation<Endpoint::SetSubBoolData> SetSubBoolData{};
    static constexpr OcaProxyOperation<Endpoint::SetSubIntData> SetSubIntData{};
    static constexpr OcaProxyOperation<Endpoint::SetSubRefAxisData> SetSubRefAxisData{};
    static constexpr OcaProxyOperation<Endpoint::SetSubRefLocData> SetSubRefLocData{};
    static constexpr OcaProxyOperation<Endpoint::GetSubStrData> GetSubStrData{};
    static constexpr OcaProxyOperation<Endpoint::GetSubFltData> GetSubFltData{};
    static constexpr OcaProxyOperation<Endpoint::GetSubPointData> GetSubPointData{};
    static constexpr OcaProxyOperation<Endpoint::GetSubBoolData> GetSubBoolData{};
    static constexpr OcaProxyOperation<Endpoint::GetSubIntData> GetSubIntData{};
    static constexpr OcaProxyOperation<Endpoint::GetSubRefAxisData> GetSubRefAxisData{};
    static constexpr OcaProxyOperation<Endpoint::GetSubRefLocData> GetSubRefLocData{};
    static constexpr OcaProxyOperation<Endpoint::SetSubBoxStrData> SetSubBoxStrData{};
    static constexpr OcaProxyOperation<Endpoint::SetSubBoxFltData> SetSubBoxFltData{};
    static constexpr OcaProxyOperation<Endpoint::SetSubBoxPointData> SetSubBoxPointData{};
    static constexpr OcaProxyOperation<Endpoint::SetSubBoxBoolData> SetSubBoxBoolData{};
    static constexpr OcaProxyOperation<Endpoint::SetSubBoxIntData> SetSubBoxIntData{};
    static constexpr OcaProxyOperation<Endpoint::SetSubBoxAngleData> SetSubBoxAngleData{};
    static constexpr OcaProxyOperation<Endpoint::GetSubBoxStrData> GetSubBoxStrData{};
    static constexpr OcaProxyOperation<Endpoint::GetSubBoxFltData> GetSubBoxFltData{};
    static constexpr OcaProxyOperation<Endpoint::GetSubBoxPointData> GetSubBoxPointData{};
    static constexpr OcaProxyOperation<Endpoint::GetSubBoxBoolData> GetSubBoxBoolData{};
    static constexpr OcaProxyOperation<Endpoint::GetSubBoxIntData> GetSubBoxIntData{};
    static constexpr OcaProxyOperation<Endpoint::GetSubBoxAngleData> GetSubBoxAngleData{};
    static constexpr OcaProxyOperation<Endpoint::ClearSubBoxes> ClearSubBoxes{};
    static constexpr OcaProxyOperation<Endpoint::GetSubNumBoxes> GetSubNumBoxes{};
    static constexpr OcaProxyOperation<Endpoint::SetSub> SetSub{};
    static constexpr OcaProxyOperation<Endpoint::GetSub> GetSub{};
    static constexpr OcaProxyOperation<Endpoint::GetCabinetType> GetCabinetType{};
    static constexpr OcaProxyOperation<Endpoint::GetEPIIRObj> GetEPIIRObj{};
    static constexpr OcaProxyOperation<Endpoint::SetPoint> SetPoint{};
    static constexpr OcaProxyOperation<Endpoint::GetPoint> GetPoint{};
    static constexpr OcaProxyOperation<Endpoint::SetPointBoxStrData> SetPointBoxStrData{};
    static constexpr OcaProxyOperation<Endpoint::SetPrevZoneID> SetPrevZoneID{};
    static constexpr OcaProxyOperation<Endpoint::GetPrevZoneID> GetPrevZoneID{};
    static constexpr OcaProxyOperation<Endpoint::SetNextZoneID> SetNextZoneID{};
    static constexpr OcaProxyOperation<Endpoint::GetNextZoneID> GetNextZoneID{};
    static constexpr OcaProxyOperation<Endpoint::SetZoneActiveFilterIdx> SetZoneActiveFilterIdx{};
    static constexpr OcaProxyOperation<Endpoint::GetZoneActiveFilterIdx> GetZoneActiveFilterIdx{};
    static constexpr OcaProxyOperation<Endpoint::GetPdsPatch> GetPdsPatch{};
    static constexpr OcaProxyOperation<Endpoint::SetPdsPatch> SetPdsPatch{};
    static constexpr OcaProxyOperation<Endpoint::RemovePdsPatch> RemovePdsPatch{};
    // Setters for input and output DM mute, gain and delay. Of these values, only the input gain
    // and delay are read back here, through the optional-result getters above.
    static constexpr OcaProxyOperation<Endpoint::SetInputDmMuted> SetInputDmMuted{};
    static constexpr OcaProxyOperation<Endpoint::SetOutputDmMuted> SetOutputDmMuted{};
    static constexpr OcaProxyOperation<Endpoint::SetOutputDMGain> SetOutputDMGain{};
    static constexpr OcaProxyOperation<Endpoint::SetOutputDMDelayTime> SetOutputDMDelayTime{};
    static constexpr OcaProxyOperation<Endpoint::BeginDataExport> BeginDataExport{};
    static constexpr OcaProxyOperation<Endpoint::EndDataExport> EndDataExport{};
    static constexpr OcaProxyOperation<Endpoint::BeginDataImport> BeginDataImport{};
    static constexpr OcaProxyOperation<Endpoint::EndDataImport> EndDataImport{};

    // The gateway agent, whose operations address a DSP engine where the
    // endpoint's address a channel.
    static constexpr OcaProxyOperation<Gateway::SetGwyZoneID> SetGwyZoneID{};
    static constexpr OcaProxyOperation<Gateway::GetGwyZoneID> GetGwyZoneID{};
    static constexpr OcaProxyOperation<Gateway::RemoveGwyZone> RemoveGwyZone{};
    static constexpr OcaProxyOperation<Gateway::DeleteGwyGroup> DeleteGwyGroup{};
    static constexpr OcaProxyOperation<Gateway::RelateGwyGroup> RelateGwyGroup{};
    static constexpr OcaProxyOperation<Gateway::UnRelateGwyGroup> UnRelateGwyGroup{};
    static constexpr OcaProxyOperation<Gateway::ClearGwyZoneGroupData> ClearGwyZoneGroupData{};
    static constexpr OcaProxyOperation<Gateway::GetGwyGroupList> GetGwyGroupList{};
    static constexpr OcaProxyOperation<Gateway::GetGwyMacAddress> GetGwyMacAddress{};
    // Gateway gain, delay and mute each have a set and a get at DM, zone and group level; the DSP
    // mute, SetGwyDspMuted further down, has a setter only.
    static constexpr OcaProxyOperation<Gateway::SetGwyDMGain> SetGwyDMGain{};
    static constexpr OcaProxyOperation<Gateway::GetGwyDMGain> GetGwyDMGain{};
    static constexpr OcaProxyOperation<Gateway::SetGwyDMDelay> SetGwyDMDelay{};
    static constexpr OcaProxyOperation<Gateway::GetGwyDMDelay> GetGwyDMDelay{};
    static constexpr OcaProxyOperation<Gateway::SetGwyZoneGain> SetGwyZoneGain{};
    static constexpr OcaProxyOperation<Gateway::GetGwyZoneGain> GetGwyZoneGain{};
    static constexpr OcaProxyOperation<Gateway::SetGwyGroupGain> SetGwyGroupGain{};
    static constexpr OcaProxyOperation<Gateway::GetGwyGroupGain> GetGwyGroupGain{};
    static constexpr OcaProxyOperation<Gateway::SetGwyZoneDelay> SetGwyZoneDelay{};
    static constexpr OcaProxyOperation<Gateway::GetGwyZoneDelay> GetGwyZoneDelay{};
    static constexpr OcaProxyOperation<Gateway::SetGwyGroupDelay> SetGwyGroupDelay{};
    static constexpr OcaProxyOperation<Gateway::GetGwyGroupDelay> GetGwyGroupDelay{};
    static constexpr OcaProxyOperation<Gateway::SetGwyZoneMuted> SetGwyZoneMuted{};
    static constexpr OcaProxyOperation<Gateway::GetGwyZoneMuted> GetGwyZoneMuted{};
    static constexpr OcaProxyOperation<Gateway::SetGwyGroupMuted> SetGwyGroupMuted{};
    static constexpr OcaProxyOperation<Gateway::GetGwyGroupMuted> GetGwyGroupMuted{};
    // ID list of the DM filters; the zone and group lists are GetGwyZnIIRIDList and
    // GetGwyGrpIIRIDList further down.
    static constexpr OcaProxyOperation<Gateway::GetGwyDmIIRIDList> GetGwyDmIIRIDList{};
    static constexpr OcaProxyOperation<Gateway::ClearAllGwyFilters> ClearAllGwyFilters{};
    // Gateway filters are IIR only. Each of the crossover, zone, group and DM levels has a create,
    // a delete and a get, and zones also have CreateGwyZoneIIRSvr.
    static constexpr OcaProxyOperation<Gateway::CreateGwyCOIIR> CreateGwyCOIIR{};
    static constexpr OcaProxyOperation<Gateway::CreateGwyZoneIIR> CreateGwyZoneIIR{};
    static constexpr OcaProxyOperation<Gateway::CreateGwyGroupIIR> CreateGwyGroupIIR{};
    static constexpr OcaProxyOperation<Gateway::CreateGwyDMIIR> CreateGwyDMIIR{};
    static constexpr OcaProxyOperation<Gateway::DeleteGwyZoneFilter> DeleteGwyZoneFilter{};
    static constexpr OcaProxyOperation<Gateway::DeleteGwyGroupFilter> DeleteGwyGroupFilter{};
    static constexpr OcaProxyOperation<Gateway::DeleteGwyDMFilter> DeleteGwyDMFilter{};
    static constexpr OcaProxyOperation<Gateway::DeleteGwyCOIIR> DeleteGwyCOIIR{};
    // Unlike the endpoint filter getters, these are plain operations: a failure prints no notice,
    // and the caller sees only the status.
    static constexpr OcaProxyOperation<Gateway::GetGwyZoneIIR> GetGwyZoneIIR{};
    static constexpr OcaProxyOperation<Gateway::GetGwyGroupIIR> GetGwyGroupIIR{};
    static constexpr OcaProxyOperation<Gateway::GetGwyDMIIR> GetGwyDMIIR{};
    static constexpr OcaProxyOperation<Gateway::GetGwyCOIIR> GetGwyCOIIR{};
    static constexpr OcaProxyOperation<Gateway::CreateGwyZoneIIRSvr> CreateGwyZoneIIRSvr{};
    static constexpr OcaProxyOperation<Gateway::GetGwyZnIIRIDList> GetGwyZnIIRIDList{};
    static constexpr OcaProxyOperation<Gateway::GetGwyGrpIIRIDList> GetGwyGrpIIRIDList{};
    static constexpr OcaProxyOperation<Gateway::SetGwyDspMuted> SetGwyDspMuted{};
    static constexpr OcaProxyOperation<Gateway::BeginGwyDataExport> BeginGwyDataExport{};
    static constexpr OcaProxyOperation<Gateway::EndGwyDataExport> EndGwyDataExport{};
    static constexpr OcaProxyOperation<Gateway::BeginGwyDataImport> BeginGwyDataImport{};
    static constexpr OcaProxyOperation<Gateway::EndGwyDataImport> EndGwyDataImport{};
    static constexpr OcaProxyOperation<Gateway::ClearGwyZoneFilters> ClearGwyZoneFilters{};
    static constexpr OcaProxyOperation<Gateway::ClearGwyGroupFilters> ClearGwyGroupFilters{};
    static constexpr OcaProxyOperation<Gateway::GetGwyGroupFilters> GetGwyGroupFilters{};

    // Turns each change of a metadata property (level 3: indexes 1-24 of an
    // endpoint agent, 1001-1020 of a gateway agent) into one typed callback.
    // The callbacks are declared in a fixed order that is not the order of
    // the indexes; what each list holds is the sender's business and is
    // passed on unchanged. Callbacks taking their value by value get a copy
    // of their own; a reference is valid only during the call.
    // A change decodes to 0 when a callback was called; 6 for an index that
    // is not in the table, a parameter count other than two, or a payload
    // that does not decode exactly. Other levels go to the agent handler.
    class EventHandler
        : public OcaProxyPropertyDecoder<EventHandler, OcaAgentProxy::EventHandler, Endpoint::LEVEL>
    {
    public:
        using OcaProxyPropertyDecoder::OcaProxyPropertyDecoder;

        // The announcements of both agents, each with its callback.
        static Rows PropertyRows();

        // Each callback receives the session the change arrived on, the handler's context blob,
        // the emitter's object number, the decoded value and the change type. All 44 are pure, so
        // a subclass must override every one of them before it can be instantiated.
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
        // The endpoint's gain, delay and mute changes at group, zone and endpoint level arrive as
        // StringList by const reference, the same form as the gateway's.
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
        // The filter callbacks take FilterMap by value, so an override owns its copy and may keep
        // or move it after returning.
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
        // OnZoneIdSet is the only endpoint callback that takes a StringList by value;
        // OnGwyZoneIdSet takes a reference, so only this one may keep its list without copying it.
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
        // The four gateway deletion callbacks take their list by value; the endpoint deletion
        // callbacks below take it by const reference and must copy it to keep it.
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
        // Endpoint group membership changes. The gateway's arrive through OnGwyGroupAssigned and
        // OnGwyGroupUnAssigned, whose rows have their own indexes.
        virtual void OnGroupAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                     const StringList& values, OcaPropertyChangeType changeType) = 0;
        virtual void OnGroupUnAssigned(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                       const StringList& values, OcaPropertyChangeType changeType) = 0;
        // The active filter index arrives in the same StringList type as the gain, delay and mute
        // changes, not as an integer.
        virtual void OnActiveFilterIdxSet(OcaSessionID sessionID, const OcaBlob& context, OcaONo emitterONo,
                                          const StringList& values, OcaPropertyChangeType changeType) = 0;
    };

protected:
    // The deleted constructor keeps code from default-constructing the proxy; everything it offers
    // is static or a nested type.
    KorvellMetadataProxy() = delete;
};

#endif // KORVELLMETADATAPROXY_H
